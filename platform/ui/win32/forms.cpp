// The Win32 backend of the forms: a form's windows exist while it is shown modally; the modal
// loop, controls added or removed while a form is shown, timers and message boxes.
#include <algorithm>
#include <set>

#include "platform/step_clock.h"
#include "platform/ui/hooks.h"
#include "platform/ui/win32/native.h"

namespace ui::win32 {

namespace {

// Forms in RunModal, innermost last; exactly the forms whose windows exist.
std::vector<Form*>& ModalForms() {
    static std::vector<Form*> forms;
    return forms;
}

// Controls created under a shown form, realized once their constructors have finished.
std::vector<Control*>& Pending() {
    static std::vector<Control*> pending;
    return pending;
}

void FlushPending();

// The form's operable default (Enter) or cancel (Escape) button.
Button* FindButton(Control& c, bool default_button) {
    if (auto* b = dynamic_cast<Button*>(&c);
        b && (default_button ? bool(b->Default) : b->Cancel) && b->Operable())
        return b;
    for (Control* child : c.Children())
        if (Button* b = FindButton(*child, default_button)) return b;
    return nullptr;
}

class FormPeer : public NativePeer {
  public:
    explicit FormPeer(Form& f) : NativePeer(f) {}
    Form& form() const { return static_cast<Form&>(control_); }

    // The next test driver is due once the window is up.
    bool driver_due = false;

    void PlaceOnScreen(HWND owner) {
        SIZE size = OuterSize();
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        RECT around = work;
        if (form().WindowPosition == Form::Position::OwnerFormCenter && owner)
            GetWindowRect(owner, &around);
        int x = around.left + (around.right - around.left - size.cx) / 2;
        int y = around.top + (around.bottom - around.top - size.cy) / 2;
        if (form().WindowPosition == Form::Position::Designed) {
            x = form().Left();
            y = form().Top();
        } else {
            x = std::max<int>(work.left, std::min<int>(x, work.right - size.cx));
            y = std::max<int>(work.top, std::min<int>(y, work.bottom - size.cy));
        }
        SetWindowPos(hwnd_, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Focus to the form's active control, else to its first control that takes focus.
    bool FocusActive() {
        Control* active = form().ActiveControl();
        HWND target = active ? HandleOf(*active) : nullptr;
        if (!target || !IsWindowVisible(target) || !IsWindowEnabled(target))
            target = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
        if (target) SetFocus(target);
        return target != nullptr;
    }

  protected:
    void Create(HWND owner) override {
        Form& f = form();
        DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN | (f.CloseBox ? WS_SYSMENU : 0);
        DWORD ex = WS_EX_CONTROLPARENT;
        if (f.BorderStyle == Form::Border::Dialog) ex |= WS_EX_DLGMODALFRAME;
        if (f.BorderStyle == Form::Border::Sizeable) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
        Make(kFormClass, Wide(f.Text()), style, ex, owner);
    }
    void Apply(Change what, int index) override {
        switch (what) {
            case Change::Bounds: {
                SIZE size = OuterSize();
                SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            }
            case Change::Visible:  // RunModal shows and hides the form
            case Change::Focus:
                break;
            default:
                NativePeer::Apply(what, index);
        }
    }
    bool OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        switch (msg) {
            case WM_CLOSE:
                Dispatch([&] { form().Close(); });
                return true;
            case WM_ERASEBKGND: {
                RECT r;
                GetClientRect(h, &r);
                FillRect(reinterpret_cast<HDC>(wp), &r, BrushFor(form().GetColor()));
                result = 1;
                return true;
            }
            case WM_PAINT: {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(h, &ps);
                PaintWindowless(dc);
                EndPaint(h, &ps);
                return true;
            }
            case WM_ACTIVATE:
                // Without a control to take it, the focus stays with the form itself.
                if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp) && !FocusActive()) SetFocus(h);
                return true;
            case WM_SETFOCUS:
                FocusActive();
                return true;
            case WM_COMMAND:
                // Enter and Escape, as the dialog manager reports them.
                if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
                    Button* b = FindButton(form(), LOWORD(wp) == IDOK);
                    if (b) b->UserClick();
                    return true;
                }
                return false;
            case kRunDriverMessage: {
                if (!driver_due) return true;
                driver_due = false;
                std::function<void(Form&)> driver = detail::TakeDriver();
                Form& f = form();
                if (driver && f.ModalResult() == mrNone) Dispatch([&] { driver(f); });
                return true;
            }
            case kRealizeMessage:
                FlushPending();
                return true;
        }
        if (HandleMouse(h, msg, wp, lp)) return true;
        return NativePeer::OnMessage(h, msg, wp, lp, result);
    }

  private:
    SIZE OuterSize() const {
        const Form& f = form();
        if (f.ClientWidth() <= 0 || f.ClientHeight() <= 0) return {f.Width(), f.Height()};
        RECT r{0, 0, f.ClientWidth(), f.ClientHeight()};
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
        return {r.right - r.left, r.bottom - r.top};
    }
};

FormPeer* FormPeerOf(Form& f) {
    return static_cast<FormPeer*>(f.GetPeer());
}

// Destroys the windows of c's subtree. Their controls are forgotten first, so nothing the
// destruction sends reaches an object.
void Unrealize(Control& c) {
    std::vector<HWND> windows;
    ForEachPeer(c, [&](NativePeer& p) {
        std::vector<HWND> w = p.Detach();
        windows.insert(windows.end(), w.begin(), w.end());
    });
    for (HWND h : windows)
        if (IsWindow(h)) DestroyWindow(h);
}

void DropPeers(Control& c) {
    c.SetPeer(nullptr);
    for (Control* child : c.Children()) DropPeers(*child);
}

void FlushPending() {
    while (!Pending().empty()) {
        std::vector<Control*> batch;
        batch.swap(Pending());
        // Parents were created before their children: a parent realized here takes its
        // children with it.
        for (Control* c : batch) {
            if (c->GetPeer() || !c->Parent()) continue;
            auto* parent = static_cast<NativePeer*>(c->Parent()->GetPeer());
            if (!parent || !parent->Handle()) continue;
            if (!parent->CreatesLater(*c)) RealizeTree(*c, parent->ContainerHandle());
            parent->ChildAdded(*c);
        }
    }
}

// The window a modal form disables and stays above: its owner form's, else the innermost
// modal form's (a form made without owner inside another one's loop), else the host's.
HWND OwnerWindow(Form& form) {
    if (form.Owner() && HandleOf(*form.Owner())) return HandleOf(*form.Owner());
    for (auto it = ModalForms().rbegin(); it != ModalForms().rend(); ++it)
        if (*it != &form && HandleOf(**it)) return HandleOf(**it);
    return reinterpret_cast<HWND>(ApplicationHandle());
}

// ---------------------------------------------------------------------------------------------
// Timers

std::set<Timer*>& RunningTimers() {
    static std::set<Timer*> timers;
    return timers;
}

// A message-only window of our own: timers run whether or not their form is shown, and the
// window goes with the library (a DLL unloaded must leave no window on its procedure).
HWND TimerWindow() {
    static struct Window {
        HWND h = nullptr;
        ~Window() {
            if (h && IsWindow(h) && GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId())
                DestroyWindow(h);
        }
    } window;
    if (!window.h || !IsWindow(window.h)) {
        InitOnce();
        window.h = CreateWindowExW(0, kTimerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   ModuleInstance(), nullptr);
    }
    return window.h;
}

void StopTimer(Timer& t) {
    if (RunningTimers().erase(&t)) KillTimer(TimerWindow(), reinterpret_cast<UINT_PTR>(&t));
    t.native = 0;
}

}  // namespace

void RealizeTree(Control& c, HWND parent) {
    auto peer = CreatePeer(c);
    NativePeer* p = peer.get();
    c.SetPeer(std::move(peer));
    p->Realize(parent);
    // Nothing is drawn on a windowless control: its children would have no window to go on.
    if (p->Windowless()) return;
    HWND container = p->ContainerHandle();
    for (Control* child : c.Children())
        if (!child->GetPeer() && !p->CreatesLater(*child)) RealizeTree(*child, container);
}

std::unique_ptr<NativePeer> CreateFormPeer(Form& f) {
    return std::make_unique<FormPeer>(f);
}

void WakeFinishedModalLoops() {
    for (Form* f : ModalForms())
        if (f->ModalResult() != mrNone && HandleOf(*f)) PostMessageW(HandleOf(*f), WM_NULL, 0, 0);
}

LRESULT CALLBACK TimerWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_TIMER) {
        auto* t = reinterpret_cast<Timer*>(wp);
        if (RunningTimers().count(t)) {
            try {
                t->Fire();
            } catch (...) {
            }
        }
        return 0;
    }
    return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace ui::win32

namespace ui::backend {

using namespace ui::win32;

int RunModal(Form& form) {
    InitOnce();
    HWND owner = OwnerWindow(form);
    if (form.GetPeer()) {
        Unrealize(form);
        DropPeers(form);
    }
    RealizeTree(form, owner);
    platform::MarkStep("native windows made");
    FormPeer* peer = FormPeerOf(form);
    HWND window = peer->Handle();
    ModalForms().push_back(&form);
    peer->PlaceOnScreen(owner);
    const bool owner_disabled = owner && IsWindowEnabled(owner);
    if (owner_disabled) EnableWindow(owner, FALSE);
    // The show handler fills the controls before the window appears, so that its first frame
    // already holds what was loaded.
    detail::FireShow(form);
    platform::MarkStep("show handler");
    ShowWindow(window, SW_SHOWNORMAL);
    platform::MarkStep("ShowWindow");
    UpdateWindow(window);
    platform::MarkStep("first paint");
    peer->FocusActive();
    // A test build's driver runs once the window is up.
    if (detail::InstalledHooks()) {
        peer->driver_due = true;
        PostMessageW(window, kRunDriverMessage, 0, 0);
    }

    bool quit = false;
    WPARAM quit_code = 0;
    while (form.ModalResult() == mrNone) {
        FlushPending();
        MSG msg;
        if (form.ModalResult() != mrNone) break;
        if (!window || !IsWindow(window)) {
            form.SetModalResult(mrCancel);
            break;
        }
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            quit = got == 0;
            quit_code = msg.wParam;
            form.SetModalResult(mrCancel);
            break;
        }
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The driver queued for this form is used up even when the form ended before it ran.
    if (peer->driver_due) detail::TakeDriver();

    std::erase(ModalForms(), &form);
    detail::FireClose(form);
    // Enabled again before the form goes, so that activation returns to the owner.
    if (owner_disabled) EnableWindow(owner, TRUE);
    if (window && IsWindow(window)) ShowWindow(window, SW_HIDE);
    Unrealize(form);
    DropPeers(form);
    if (quit) PostQuitMessage(static_cast<int>(quit_code));
    return form.ModalResult();
}

void ControlAdded(Control& c) {
    Form* f = c.ParentForm();
    if (!f || !HandleOf(*f)) return;
    Pending().push_back(&c);
    PostMessageW(HandleOf(*f), kRealizeMessage, 0, 0);
}

void ControlRemoved(Control& c) {
    std::erase(Pending(), &c);
    std::erase(ModalForms(), &c);
    ForgetMouseTarget(c);
    // A page that was never shown has no peer, but its tab goes all the same.
    if (c.Parent())
        if (auto* parent = static_cast<NativePeer*>(c.Parent()->GetPeer());
            parent && parent->Realized())
            parent->ChildRemoved(c);
    auto* peer = static_cast<NativePeer*>(c.GetPeer());
    if (!peer || !peer->Realized()) return;
    Unrealize(c);
}

void TimerChanged(Timer& t) {
    if (!t.Enabled() || t.Interval() <= 0) {
        StopTimer(t);
        return;
    }
    HWND window = TimerWindow();
    if (window && SetTimer(window, reinterpret_cast<UINT_PTR>(&t), static_cast<UINT>(t.Interval()),
                           nullptr)) {
        RunningTimers().insert(&t);
        t.native = reinterpret_cast<std::uintptr_t>(&t);
    }
}

void TimerDestroyed(Timer& t) {
    StopTimer(t);
}

int ShowMessageBox(Control* owner, const std::string& text, const std::string& caption, MsgIcon icon,
               MsgButtons buttons) {
    HWND window = nullptr;
    if (owner)
        if (Form* f = owner->ParentForm()) window = HandleOf(*f);
    if (!window && !ModalForms().empty()) window = HandleOf(*ModalForms().back());
    if (!window) window = reinterpret_cast<HWND>(ApplicationHandle());
    UINT flags = buttons == MsgButtons::YesNo ? MB_YESNO : MB_OK;
    switch (icon) {
        case MsgIcon::None:
            break;
        case MsgIcon::Information:
            flags |= MB_ICONINFORMATION;
            break;
        case MsgIcon::Exclamation:
            flags |= MB_ICONEXCLAMATION;
            break;
        case MsgIcon::Question:
            flags |= MB_ICONQUESTION;
            break;
        case MsgIcon::Error:
            flags |= MB_ICONERROR;
            break;
    }
    if (!window) flags |= MB_TASKMODAL;
    const int answer = MessageBoxW(window, Wide(text).c_str(), Wide(caption).c_str(), flags);
    if (answer == IDYES) return mrYes;
    if (answer == IDNO) return mrNo;
    return mrOk;
}

void ProcessMessages() {
    FlushPending();
    HWND dialog = ModalForms().empty() ? nullptr : HandleOf(*ModalForms().back());
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!dialog || !IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    FlushPending();
}

}  // namespace ui::backend
