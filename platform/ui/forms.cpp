/*
 * Runs the life cycle of forms and timers and passes modal loops and message boxes on to the
 * backend. ShowModal puts the form on a shared stack and hands control to backend::RunModal, which
 * uses FireShow, TakeDriver and FireClose at the bottom of the file around the form's run. Timers
 * keep their own settings and report changes to the backend. If a hooks object is installed, it
 * hears of timers coming and going, supplies drivers and decides how a message box gets its
 * answer.
 */
#include "platform/ui/forms.h"

#include <algorithm>

#include "platform/ui/backend.h"
#include "platform/ui/hooks.h"

namespace ui {

namespace {

// Forms currently in ShowModal, innermost last: the owner of the platform's own boxes.
std::vector<Form*>& ModalStack() {
    static std::vector<Form*> stack;
    return stack;
}

std::uintptr_t g_application_handle = 0;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Forms and timers

Form::Form(Form* owner, std::string name) : Control(nullptr, std::move(name)), owner_(owner) {
    SetVisible(false);
}

Form::~Form() {
    // Done by hand while the form is still whole, because ~Timer hands the hooks and the backend a
    // timer whose Owner() is this form.
    timers_.clear();
    // Otherwise ShowMessageBox could pick a destroyed form as owner.
    std::erase(ModalStack(), this);
}

void Form::SetClientSize(int width, int height) {
    client_width_ = width;
    client_height_ = height;
    Notify(Change::Bounds);
}

int Form::ShowModal() {
    // A result left from an earlier run would make the headless RunModal skip the driver and close
    // at once.
    modal_result_ = mrNone;
    modal_ = true;
    ModalStack().push_back(this);
    int result = mrCancel;
    try {
        result = backend::RunModal(*this);
    } catch (...) {
        // Erasing by value does nothing if the form has already left the stack.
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

// active_ changes before any notification, so an OnExit handler already sees the new control.
// Passing nullptr clears the focus and still fires the previous control's OnExit; setting the same
// control again fires no OnExit.
void Form::SetActiveControl(Control* c) {
    Control* previous = active_;
    active_ = c;
    if (c) c->Notify(Change::Focus);
    if (previous && previous != c && previous->OnExit) previous->OnExit(*previous);
}

Timer& Form::AddTimer(std::string name) {
    timers_.push_back(std::make_unique<Timer>(*this, std::move(name)));
    // The hooks may keep this address: the timer lives on the heap and stays put when timers_
    // grows.
    if (detail::Hooks* hooks = detail::InstalledHooks()) hooks->TimerAdded(*timers_.back());
    return *timers_.back();
}

Timer::~Timer() {
    if (detail::Hooks* hooks = detail::InstalledHooks()) hooks->TimerGone(*this);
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
    // With form A showing form B, the stack is {A, B} and an ownerless box belongs to B.
    if (!owner && !ModalStack().empty()) owner = ModalStack().back();
    Form* form = owner ? owner->ParentForm() : nullptr;
    // Captures the arguments by reference, so it must be called before this function returns.
    auto show = [&] { return backend::ShowMessageBox(owner, text, caption, icon, buttons); };
    if (detail::Hooks* hooks = detail::InstalledHooks())
        return hooks->MessageBox(form ? form->Name() : std::string(), text, caption, icon,
                                 buttons, show);
    return show();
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
    // Hidden only after OnClose, so the handler still finds the form visible.
    f.SetVisible(false);
}

std::function<void(Form&)> TakeDriver() {
    Hooks* hooks = InstalledHooks();
    return hooks ? hooks->TakeDriver() : std::function<void(Form&)>();
}

Hooks* g_hooks = nullptr;
Hooks* InstalledHooks() { return g_hooks; }
void InstallHooks(Hooks* hooks) { g_hooks = hooks; }

}  // namespace detail


}  // namespace ui
