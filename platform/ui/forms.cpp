#include "platform/ui/forms.h"

#include <algorithm>
#include <deque>
#include <set>

#include "platform/ui/backend.h"
#include "platform/ui/testing.h"

namespace ui {

namespace {

std::set<Timer*>& LiveTimers() {
    static std::set<Timer*> timers;
    return timers;
}

// Forms currently in ShowModal, innermost last: the owner of the platform's own boxes.
std::vector<Form*>& ModalStack() {
    static std::vector<Form*> stack;
    return stack;
}

struct TestHooks {
    std::deque<testing::Driver> drivers;
    std::deque<int> answers;
    std::vector<testing::MessageRecord> messages;
};
TestHooks& Hooks() {
    static TestHooks hooks;
    return hooks;
}

std::uintptr_t g_application_handle = 0;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Forms and timers

Form::Form(Form* owner, std::string name) : Control(nullptr, std::move(name)), owner_(owner) {
    SetVisible(false);
}

Form::~Form() {
    timers_.clear();
    std::erase(ModalStack(), this);
}

void Form::SetClientSize(int width, int height) {
    client_width_ = width;
    client_height_ = height;
    Notify(Change::Bounds);
}

int Form::ShowModal() {
    modal_result_ = mrNone;
    modal_ = true;
    ModalStack().push_back(this);
    int result = mrCancel;
    try {
        result = backend::RunModal(*this);
    } catch (...) {
        std::erase(ModalStack(), this);
        modal_ = false;
        throw;
    }
    std::erase(ModalStack(), this);
    modal_ = false;
    return result;
}

void Form::SetModalResult(int r) { modal_result_ = r; }

void Form::Close() {
    if (modal_) SetModalResult(mrCancel);
}

void Form::SetActiveControl(Control* c) {
    Control* previous = active_;
    active_ = c;
    if (c) c->Notify(Change::Focus);
    if (previous && previous != c && previous->OnExit) previous->OnExit(*previous);
}

Timer& Form::AddTimer(std::string name) {
    timers_.push_back(std::make_unique<Timer>(*this, std::move(name)));
    LiveTimers().insert(timers_.back().get());
    return *timers_.back();
}

Timer::~Timer() {
    LiveTimers().erase(this);
    backend::TimerDestroyed(*this);
}

void Timer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    backend::TimerChanged(*this);
}

void Timer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    backend::TimerChanged(*this);
}

void Timer::Fire() {
    Dispatch([&] {
        if (OnTimer) OnTimer(*this);
    });
}

// ---------------------------------------------------------------------------------------------
// Application

void SetApplicationHandle(std::uintptr_t hwnd) { g_application_handle = hwnd; }
std::uintptr_t ApplicationHandle() { return g_application_handle; }

const std::string& ApplicationTitle() {
    static const std::string title = "Quenmar";
    return title;
}

void ProcessMessages() { backend::ProcessMessages(); }

int ShowMessageBox(Control* owner, const std::string& text, const std::string& caption, MsgIcon icon,
               MsgButtons buttons) {
    if (!owner && !ModalStack().empty()) owner = ModalStack().back();
    Form* form = owner ? owner->ParentForm() : nullptr;
    auto& messages = Hooks().messages;
    messages.push_back({form ? form->Name() : std::string(), text, caption, icon, buttons, 0});
    std::size_t at = messages.size() - 1;
    int answer = backend::ShowMessageBox(owner, text, caption, icon, buttons);
    Hooks().messages[at].answer = answer;
    return answer;
}

void ShowMessage(const std::string& text) {
    ShowMessageBox(nullptr, text, ApplicationTitle(), MsgIcon::None, MsgButtons::Ok);
}

// ---------------------------------------------------------------------------------------------
// Shared by the backends

namespace detail {

void FireShow(Form& f) {
    f.SetVisible(true);
    Dispatch([&] {
        if (f.OnShow) f.OnShow(f);
    });
}

void FireClose(Form& f) {
    Dispatch([&] {
        if (f.OnClose) f.OnClose(f);
    });
    f.SetVisible(false);
}

testing::Driver TakeDriver() {
    auto& drivers = Hooks().drivers;
    if (drivers.empty()) return {};
    testing::Driver d = std::move(drivers.front());
    drivers.pop_front();
    return d;
}

int NextQueuedAnswer(MsgButtons buttons) {
    auto& answers = Hooks().answers;
    if (answers.empty()) return buttons == MsgButtons::YesNo ? mrYes : mrOk;
    int a = answers.front();
    answers.pop_front();
    return a;
}

}  // namespace detail

namespace testing {

void PushDriver(Driver driver) { Hooks().drivers.push_back(std::move(driver)); }
std::size_t PendingDrivers() { return Hooks().drivers.size(); }
const std::vector<MessageRecord>& Messages() { return Hooks().messages; }
void ClearMessages() { Hooks().messages.clear(); }
void QueueMessageAnswer(int answer) { Hooks().answers.push_back(answer); }

void RunTimers() {
    std::vector<Timer*> due;
    for (Timer* t : LiveTimers())
        if (t->Enabled()) due.push_back(t);
    for (Timer* t : due)
        if (LiveTimers().count(t) && t->Enabled()) t->Fire();
}

void Reset() {
    Hooks().drivers.clear();
    Hooks().answers.clear();
    Hooks().messages.clear();
}

}  // namespace testing

}  // namespace ui
