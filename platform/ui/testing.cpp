// The test builds' hooks: queued drivers and message answers, the record of message boxes,
// the canvas log and the timers that RunTimers fires.
#include "platform/ui/testing.h"

#include <deque>
#include <map>
#include <set>

#include "platform/ui/hooks.h"

namespace ui {

namespace {

// Registers itself on construction and withdraws on destruction, so the library calls it only
// while it exists. It does not own the timers and controls it tracks by address; the Gone calls
// remove them.
class TestHooks : public detail::Hooks {
public:
    TestHooks() { detail::InstallHooks(this); }
    ~TestHooks() override { detail::InstallHooks(nullptr); }

    std::function<void(Form&)> TakeDriver() override {
        if (drivers.empty()) return {};
        // Taken off the queue before it runs, so a driver that opens another modal form leaves the
        // next driver to that form.
        testing::Driver d = std::move(drivers.front());
        drivers.pop_front();
        return d;
    }
    int MessageBox(const std::string& owner, const std::string& text, const std::string& caption,
                   MsgIcon icon, MsgButtons buttons, const std::function<int()>& show) override {
        // Recorded before the answer is known, so boxes opened while this one is up come after it.
        // The position is kept instead of a reference because such boxes can make the vector
        // reallocate.
        messages.push_back({owner, text, caption, icon, buttons, 0});
        const std::size_t at = messages.size() - 1;
        int answer;
#ifdef _WIN32
        answer = show();
#else
        if (answers.empty()) {
            answer = show();
        } else {
            answer = answers.front();
            answers.pop_front();
        }
#endif
        // The box's owner may have cleared the record meanwhile.
        if (at < messages.size()) messages[at].answer = answer;
        return answer;
    }
    void CanvasOp(const Control& target, const Canvas::Op& op) override {
        if (keep_canvas) canvas[&target].push_back(op);
    }
    // A later control could be created at the same address and would otherwise inherit this log.
    void ControlGone(const Control& c) override { canvas.erase(&c); }
    void TimerAdded(Timer& t) override { timers.insert(&t); }
    void TimerGone(Timer& t) override { timers.erase(&t); }

    std::deque<testing::Driver> drivers;
    std::deque<int> answers;
    std::vector<testing::MessageRecord> messages;
    std::map<const Control*, std::vector<Canvas::Op>> canvas;
    bool keep_canvas = true;
    std::set<Timer*> timers;
};

// Built on first use, so it also works when another static initialiser gets here before the line
// below.
TestHooks& Hooks() {
    static TestHooks hooks;
    return hooks;
}

// Installed before main, so that the first box or modal form of a test is already seen.
const bool installed = (Hooks(), true);

}  // namespace

// The reference stays valid until the control's log is cleared or the control goes away.
const std::vector<Canvas::Op>& CanvasLog(const Control& c) {
    static const std::vector<Canvas::Op> none;
    auto it = Hooks().canvas.find(&c);
    return it == Hooks().canvas.end() ? none : it->second;
}

void ClearCanvasLog(const Control& c) { Hooks().canvas.erase(&c); }

namespace testing {

void PushDriver(Driver driver) { Hooks().drivers.push_back(std::move(driver)); }
std::size_t PendingDrivers() { return Hooks().drivers.size(); }
const std::vector<MessageRecord>& Messages() { return Hooks().messages; }
void ClearMessages() { Hooks().messages.clear(); }
void QueueMessageAnswer(int answer) { Hooks().answers.push_back(answer); }
void KeepCanvasLog(bool keep) { Hooks().keep_canvas = keep; }

void RunTimers() {
    auto& live = Hooks().timers;
    // Works on a copy, because a handler may create or destroy timers and so change the set during
    // the loop.
    std::vector<Timer*> due;
    for (Timer* t : live)
        if (t->Enabled()) due.push_back(t);
    // Checked again before firing: if the first handler disables or destroys the second timer,
    // that one is skipped.
    for (Timer* t : due)
        if (live.count(t) && t->Enabled()) t->Fire();
}

// Canvas logs, the KeepCanvasLog setting and the known timers stay as they are.
void Reset() {
    Hooks().drivers.clear();
    Hooks().answers.clear();
    Hooks().messages.clear();
}

}  // namespace testing

}  // namespace ui
