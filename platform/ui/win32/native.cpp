/*
 * Creates the native windows behind the controls and carries state and input between the two. Make
 * registers each window in one in-process map, through which WindowProc and Route find the peer
 * that a message or a child's notification belongs to. Realize creates the windows and replays the
 * control's state through Changed and Apply, while updating_ keeps the resulting echoes from being
 * taken for user input. Windowless controls have only a host window: they are painted after the
 * host's own painting and receive its mouse input through HandleMouse. Detach must run before the
 * windows are destroyed, so that late messages no longer reach the control.
 */
#include "platform/ui/win32/native.h"

#include "platform/ui/ui.h"
#include "platform/ui/win32/peers.h"

#include <windowsx.h>

#include <unordered_map>


namespace ui::win32 {

namespace {

const wchar_t kNameProp[] = L"QuenmarName";  // the control's name, for automation by name

// What the window procedure needs of each of our windows, kept in-process: every message asks,
// and a window property costs a round trip to the window server under Wine.
struct WindowData {
    Control* control = nullptr;  // nullptr once the control forgot the window
    WNDPROC original = nullptr;  // the procedure of a common control we subclassed
};
// The map has no lock, so the windows must be created and served on one thread.
std::unordered_map<HWND, WindowData>& OurWindows() {
    static std::unordered_map<HWND, WindowData> windows;
    return windows;
}

}  // namespace

const wchar_t kFormClass[] = L"QuenmarUiForm";
const wchar_t kContainerClass[] = L"QuenmarUiContainer";
const wchar_t kTimerClass[] = L"QuenmarUiTimer";

// ---------------------------------------------------------------------------------------------
// Texts

std::wstring Wide(std::string_view utf8) {
    // The conversion call fails on a length of zero, so empty text never reaches it.
    if (utf8.empty()) return {};
    // The first call only measures. The length is explicit, so no terminator is counted and
    // embedded zeros survive: the two bytes of "é" give n = 1.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    // Measured in bytes this time: one UTF-16 unit "é" gives n = 2, and a surrogate pair gives 4.
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), s.data(), n,
                        nullptr, nullptr);
    return s;
}

std::wstring WindowTextOf(HWND h) {
    // The extra element is room for the terminator GetWindowTextW writes. The reported length may
    // exceed the real one, so the string is cut to the count copied: "abc" takes a buffer of 4 and
    // ends with size 3.
    std::wstring w(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
    w.resize(static_cast<std::size_t>(GetWindowTextW(h, w.data(), static_cast<int>(w.size()))));
    return w;
}

// ---------------------------------------------------------------------------------------------
// Module, classes

HINSTANCE ModuleInstance() {
    static HINSTANCE instance = [] {
        HMODULE m = nullptr;
        // The module is found by an address inside it, which gives the DLL and not the host
        // program when this code is in a DLL. The reference count stays unchanged, so no
        // FreeLibrary is owed.
        GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&ModuleInstance), &m);
        return m;
    }();
    return instance;
}

namespace {

// No background brush is set, so DefWindowProc erases nothing for these classes and the peers must
// fill their own background.
void Register(const wchar_t* name, UINT style, WNDPROC proc) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = ModuleInstance();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = name;
    if (RegisterClassExW(&wc)) return;
    // A DLL's classes outlive its unloading: a reloaded copy replaces the stale registration.
    if (GetLastError() == ERROR_CLASS_ALREADY_EXISTS && UnregisterClassW(name, wc.hInstance))
        RegisterClassExW(&wc);
}

}  // namespace

void InitOnce() {
    static bool done = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES |
                                                 ICC_TAB_CLASSES | ICC_BAR_CLASSES |
                                                 ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&icc);
        // Without CS_DBLCLKS the system would send a second plain press, and HandleMouse would
        // never see WM_LBUTTONDBLCLK.
        Register(kFormClass, CS_DBLCLKS, WindowProc);
        Register(kContainerClass, CS_DBLCLKS, WindowProc);
        Register(kTimerClass, 0, TimerWindowProc);
        return true;
    }();
    (void)done;
}

// ---------------------------------------------------------------------------------------------
// User input helpers

bool UserInput(Control& c, const std::function<void()>& fn) {
    if (!c.Operable()) return false;
    return Dispatch(fn);
}

void UserDblClick(Control& c) {
    if (c.OnDblClick) UserInput(c, [&] { c.OnDblClick(c); });
}

unsigned KeyShiftState() {
    unsigned s = ssNone;
    // GetKeyState sets the high bit of a held key, which makes its SHORT negative. It gives the
    // state as of the message being handled, not of this instant.
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
    return s;
}

// ---------------------------------------------------------------------------------------------
// The window procedure

NativePeer* PeerOf(HWND h) {
    if (!h) return nullptr;
    auto it = OurWindows().find(h);
    Control* c = it == OurWindows().end() ? nullptr : it->second.control;
    return c ? static_cast<NativePeer*>(c->GetPeer()) : nullptr;
}

namespace {

// Tries the message as a child's notification first, then as a message to h itself. True means
// that result is final and the window's own procedure must not run.
bool Route(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_COMMAND:
            // Commands from menus and accelerators have a zero lp, so no peer is found and they go
            // on to h's own peer.
            if (NativePeer* p = PeerOf(reinterpret_cast<HWND>(lp))) {
                // While the peer mirrors a change, the notification is its echo: it is swallowed,
                // still counting as handled.
                if (!p->Updating()) p->OnCommand(reinterpret_cast<HWND>(lp), HIWORD(wp));
                result = 0;
                return true;
            }
            break;
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<NMHDR*>(lp);
            if (NativePeer* p = PeerOf(hdr->hwndFrom)) {
                result = 0;
                // An echo is reported as handled with result 0; otherwise the peer decides and may
                // set result itself.
                return p->Updating() || p->OnNotify(*hdr, result);
            }
            break;
        }
        case WM_HSCROLL:
        case WM_VSCROLL:
            // A window's built-in scroll bar sends a zero lp and so is left to h's own peer; only
            // scroll controls name themselves here.
            if (NativePeer* p = PeerOf(reinterpret_cast<HWND>(lp))) {
                if (!p->Updating()) p->OnScroll(reinterpret_cast<HWND>(lp), LOWORD(wp));
                result = 0;
                return true;
            }
            break;
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSTATIC:
            if (NativePeer* p = PeerOf(reinterpret_cast<HWND>(lp))) {
                // A null brush means that the peer has no colours to give, and the message goes on
                // to the parent window.
                if (HBRUSH b = p->OnCtlColor(reinterpret_cast<HDC>(wp))) {
                    result = reinterpret_cast<LRESULT>(b);
                    return true;
                }
            }
            break;
    }
    if (NativePeer* p = PeerOf(h)) return p->OnMessage(h, msg, wp, lp, result);
    return false;
}

}  // namespace

LRESULT CALLBACK WindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto known = OurWindows().find(h);
    // Copied out before routing: a handler may create or destroy windows, which can invalidate the
    // iterator.
    const WNDPROC original = known == OurWindows().end() ? nullptr : known->second.original;
    LRESULT result = 0;
    bool handled = false;
    // The peers reach object code only through Dispatch; this catches what our own code might
    // throw (out of memory), since nothing may unwind through the system's frames.
    try {
        handled = Route(h, msg, wp, lp, result);
    } catch (...) {
    }
    // A message sent from another thread is handled inside GetMessage, which returns only for
    // posted ones: a modal result it set must still end the loop.
    if (InSendMessage()) WakeFinishedModalLoops();
    if (handled) return result;
    // This is the last message a window gets. The entry must go now because the system may reuse
    // the handle for another window.
    if (msg == WM_NCDESTROY) {
        OurWindows().erase(h);
        RemovePropW(h, kNameProp);
    }
    // Windows of our own classes have no original procedure, and neither do those still inside
    // CreateWindowExW, whose entry Make has not yet added.
    if (!original) return DefWindowProcW(h, msg, wp, lp);
    result = CallWindowProcW(original, h, msg, wp, lp);
    // A common control that holds windowless children (a group box's labels): they go on top
    // of what it painted.
    if (msg == WM_PAINT && !wp) {
        // The peer is looked up only now because the original procedure may have changed things.
        // With a DC in wp the control paints into that DC, so nothing is added on the window.
        if (NativePeer* p = PeerOf(h); p && p->ContainerHandle() == h) {
            // The original procedure has already validated the update region, so BeginPaint would
            // clip everything away; GetDC does not.
            HDC dc = GetDC(h);
            try {
                p->PaintWindowless(dc);
            } catch (...) {
            }
            ReleaseDC(h, dc);
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// NativePeer

void NativePeer::Changed(Change what, int index) {
    // Nothing is lost by ignoring earlier changes, since Realize replays the whole state.
    if (!realized_) return;
    if (Windowless()) {
        // Whatever changed, the host draws it again; the window-only changes have no effect.
        if (what != Change::Focus && what != Change::SelectAll && what != Change::Cursor)
            InvalidateDrawn();
        return;
    }
    // The old value is restored instead of false, so that a nested change does not end the outer
    // one's protection: inside another Changed, was is true and updating_ stays true.
    bool was = updating_;
    updating_ = true;
    Apply(what, index);
    updating_ = was;
}

void NativePeer::Realize(HWND parent) {
    if (Windowless()) {
        host_ = parent;
        realized_ = parent != nullptr;
        // Nothing has been drawn on this host yet, so the first invalidation covers only the new
        // place.
        drawn_ = RECT{};
        InvalidateDrawn();
        return;
    }
    // Notifications sent during creation are not the user's doing and must be ignored.
    updating_ = true;
    Create(parent);
    updating_ = false;
    // Set before the loop below, because Changed returns early on an unrealized peer.
    realized_ = hwnd_ != nullptr;
    control_.SetNativeHandle(reinterpret_cast<std::uintptr_t>(hwnd_));
    // Ranges before values, items and columns before what selects among them; showing last.
    for (Change c : {Change::Font, Change::Bounds, Change::Text, Change::Color, Change::ReadOnly,
                     Change::Style, Change::Range, Change::Value, Change::Items, Change::ItemIndex,
                     Change::Selection, Change::Checked, Change::Columns, Change::Rows,
                     Change::Tabs, Change::Page, Change::Enabled, Change::Visible})
        Changed(c, -1);
}

std::vector<HWND> NativePeer::Detach() {
    // The entries stay in the map with the control cleared, since the windows still need their
    // original procedure until WM_NCDESTROY.
    for (HWND h : windows_)
        if (auto it = OurWindows().find(h); it != OurWindows().end()) it->second.control = nullptr;
    std::vector<HWND> gone;
    // Emptying windows_ also makes the next window from Make the main one again.
    gone.swap(windows_);
    if (host_ && IsWindow(host_)) InvalidateRect(host_, &drawn_, TRUE);
    host_ = nullptr;
    realized_ = false;
    hwnd_ = nullptr;
    control_.SetNativeHandle(0);
    return gone;
}

HWND NativePeer::Make(const wchar_t* cls, const std::wstring& text, DWORD style, DWORD ex_style,
                      HWND parent) {
    static int next_id = 1000;  // clear of IDOK, IDCANCEL and the message box's 0xFFFF
    // For a child window this argument is its id; for a top-level one it would be a menu handle,
    // so it is null.
    HMENU id =
        (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(next_id++)) : nullptr;
    // Created with no size: the Bounds change that Realize replays sets the place.
    HWND h = CreateWindowExW(ex_style, cls, text.c_str(), style, 0, 0, 0, 0, parent, id,
                             ModuleInstance(), nullptr);
    if (!h) return nullptr;
    // Our own classes already run WindowProc. Any other class is subclassed and its procedure
    // kept, or the common control would lose its behaviour.
    if (static_cast<LONG_PTR>(GetClassLongPtrW(h, GCLP_WNDPROC)) !=
        reinterpret_cast<LONG_PTR>(&WindowProc)) {
        LONG_PTR original =
            SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
        OurWindows()[h].original = reinterpret_cast<WNDPROC>(original);
    }
    // The entry gets its control only after creation, so messages sent by CreateWindowExW do not
    // reach the peer.
    OurWindows()[h].control = &control_;
    if (windows_.empty()) {
        // The property stores only the pointer, so the text is held in name_, which must not
        // change while the window has the property.
        name_ = Wide(control_.Name());
        SetPropW(h, kNameProp, const_cast<wchar_t*>(name_.c_str()));
        hwnd_ = h;
    }
    windows_.push_back(h);
    return h;
}

// Null both for a control without a parent and for one whose parent has no peer yet.
NativePeer* NativePeer::ParentPeer() const {
    return control_.Parent() ? static_cast<NativePeer*>(control_.Parent()->GetPeer()) : nullptr;
}

// Children that already have a peer are skipped, so this can be called each time another page is
// shown.
void NativePeer::RealizeShownChildren() {
    if (!hwnd_) return;
    for (Control* child : control_.Children())
        if (!child->GetPeer() && ShowsChild(*child)) RealizeTree(*child, ContainerHandle());
}

RECT NativePeer::HostRect() const {
    NativePeer* parent = ParentPeer();
    return parent ? parent->ChildRect(control_) : RECT{};
}

// Both places are invalidated: the old one to erase the drawing, the new one to paint it. A label
// moved from x = 10 to x = 80 repaints both spots; a hidden one gets an empty rectangle, so only
// the old spot is repainted.
void NativePeer::InvalidateDrawn() {
    if (!host_) return;
    InvalidateRect(host_, &drawn_, TRUE);
    drawn_ = ShouldShow() ? HostRect() : RECT{};
    InvalidateRect(host_, &drawn_, TRUE);
}

namespace {
NativePeer* RealizedPeer(const Control& c) {
    auto* p = static_cast<NativePeer*>(c.GetPeer());
    return p && p->Realized() ? p : nullptr;
}
}  // namespace

void NativePeer::PaintWindowless(HDC dc) {
    RECT clip{};
    // If the clip box cannot be read, every shown child is painted instead of none.
    const bool clipped = GetClipBox(dc, &clip) != ERROR;
    for (Control* child : control_.Children()) {
        NativePeer* p = RealizedPeer(*child);
        if (!p || !p->Windowless() || !p->ShouldShow()) continue;
        RECT r = ChildRect(*child), overlap;
        if (clipped && !IntersectRect(&overlap, &r, &clip)) continue;
        // Saved and restored for each child, so that one child's clip, font or colours do not
        // carry over to the next.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        p->PaintOn(dc, r);
        RestoreDC(dc, saved);
    }
}

Control* NativePeer::WindowlessAt(int x, int y, POINT& origin) const {
    const auto& children = control_.Children();
    // Later children are painted over earlier ones, so the search runs backwards to find the
    // topmost first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        NativePeer* p = RealizedPeer(**it);
        if (!p || !p->ShouldShow()) continue;
        const RECT r = ChildRect(**it);
        if (!PtInRect(&r, {x, y})) continue;
        if (p->Windowless()) {
            // A disabled one leaves the input to the control below it.
            if (!(*it)->Enabled()) continue;
            origin = {r.left, r.top};
            return *it;
        }
        // A child with its own window covers what lies below it, unless it lets the mouse through.
        // In that case its own children are searched, and then the siblings beneath.
        if (!p->PassesMouse()) return nullptr;
        POINT inner{};
        // The search inside uses the child's coordinates and the origin is converted back. For
        // (50, 40) over a child at (20, 10) it looks at (30, 30); a label found there at (5, 5)
        // gives the origin (25, 15).
        if (Control* c = p->WindowlessAt(x - r.left, y - r.top, inner)) {
            origin = {r.left + inner.x, r.top + inner.y};
            return c;
        }
    }
    return nullptr;
}

namespace {
// The windowless control pressed on, while the button is down: it gets the moves and the
// release wherever they are.
Control* g_mouse_target = nullptr;
// The pressed control's corner at the time of the press, in the host's coordinates; it is not
// updated if the control moves during the drag.
POINT g_mouse_origin{};
HWND g_mouse_host = nullptr;
}  // namespace

// The target is a bare pointer, so this must run before the control is destroyed.
void ForgetMouseTarget(const Control& c) {
    if (g_mouse_target == &c) g_mouse_target = nullptr;
}

RECT NativePeer::ChildRect(const Control& child) const {
    return {child.Left(), child.Top(), child.Left() + child.Width(), child.Top() + child.Height()};
}

// Only the direct parent is asked: the system hides a child window along with its ancestors.
bool NativePeer::ShouldShow() const {
    NativePeer* parent = ParentPeer();
    return control_.Visible() && (!parent || parent->ShowsChild(control_));
}

// Setting equal text again would still move an edit's caret to the start and send a change
// notification.
void NativePeer::SetTextIfDifferent(HWND h, const std::string& text) {
    std::wstring w = Wide(text);
    if (WindowTextOf(h) != w) SetWindowTextW(h, w.c_str());
}

void NativePeer::Apply(Change what, int) {
    switch (what) {
        case Change::Bounds:
            // Without a parent peer there is no container to place the control in, so its bounds
            // are not handled here.
            if (NativePeer* parent = ParentPeer()) {
                RECT r = parent->ChildRect(control_);
                MoveWindow(hwnd_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            }
            break;
        case Change::Text:
            SetTextIfDifferent(hwnd_, control_.Text());
            break;
        case Change::Enabled:
            // Applied to the helper windows too, so that they never differ from the main one.
            for (HWND h : windows_) EnableWindow(h, control_.Enabled());
            break;
        case Change::Visible:
            // SW_SHOWNA shows the window without activating it, so the user's focus stays where it
            // is.
            for (HWND h : windows_) ShowWindow(h, ShouldShow() ? SW_SHOWNA : SW_HIDE);
            break;
        case Change::Font:
            for (HWND h : windows_)
                SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control_.GetFont())),
                             TRUE);
            break;
        case Change::Color:
            InvalidateRect(hwnd_, nullptr, TRUE);
            break;
        case Change::Focus:
            // A hidden or disabled window is not given the focus, and one that has it already gets
            // no second round of focus messages.
            if (IsWindowVisible(hwnd_) && IsWindowEnabled(hwnd_) && GetFocus() != hwnd_)
                SetFocus(hwnd_);
            break;
        default:
            break;
    }
}

HBRUSH NativePeer::OnCtlColor(HDC dc) {
    SetTextColor(dc, ToColorRef(control_.GetFont().color));
    SetBkColor(dc, ToColorRef(control_.GetColor()));
    return BrushFor(control_.GetColor());
}

bool NativePeer::OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_SETFOCUS:
            // Focus moved by our own SetFocus is skipped. A move by the user makes this control
            // the form's active one, and returning false lets the window still process the focus.
            if (!updating_) {
                if (Form* f = control_.ParentForm(); f && f->ActiveControl() != &control_)
                    Dispatch([&] { f->SetActiveControl(&control_); });
            }
            return false;
        case WM_KEYDOWN:
            // The key is reported but not consumed, so the window's own procedure still handles
            // it.
            control_.UserKeyDown(static_cast<int>(wp), KeyShiftState());
            return false;
        case WM_KEYUP:
            control_.UserKeyUp(static_cast<int>(wp), KeyShiftState());
            return false;
        case WM_SETCURSOR: {
            // Parents receive this message for their child windows too, so only h's own client
            // area is considered; borders keep their resize cursors.
            if (reinterpret_cast<HWND>(wp) != h || LOWORD(lp) != HTCLIENT) return false;
            POINT at{};
            GetCursorPos(&at);
            ScreenToClient(h, &at);
            POINT origin{};
            const Control* under = h == ContainerHandle() ? WindowlessAt(at.x, at.y, origin) : nullptr;
            // Only the hand is set here; every other cursor is left to the default handling. TRUE
            // tells the system that the cursor is settled.
            if ((under ? under : &control_)->GetCursor() == Cursor::Hand) {
                SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
                result = TRUE;
                return true;
            }
            return false;
        }
    }
    return false;
}

bool NativePeer::HandleMouse(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CAPTURECHANGED) {
        // The capture a press gave ends: the control pressed on hears it, windowless or not.
        Control* pressed = &control_;
        if (g_mouse_target && g_mouse_host == h) {
            pressed = g_mouse_target;
            // Cleared before the control is told, so that its handler finds the drag already over.
            g_mouse_target = nullptr;
        }
        pressed->UserCaptureLost();
        return true;
    }
    // The range ends before the wheel messages, which are left to others.
    if (msg < WM_MOUSEFIRST || msg > WM_MBUTTONDBLCLK) return false;
    // Read as signed values: during a capture the mouse may be left of or above the window, where
    // a plain LOWORD would turn -5 into 65531.
    int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    // The input over a windowless child is the child's, in its own coordinates.
    Control* target = &control_;
    const bool press = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
                       msg == WM_LBUTTONDBLCLK;
    // All three must hold, so a target left from an earlier press is not used once the capture has
    // moved on.
    const bool captured = g_mouse_target && g_mouse_host == h && GetCapture() == h;
    POINT origin{};
    if (captured && !press) {
        target = g_mouse_target;
        origin = g_mouse_origin;
    } else if (h == ContainerHandle()) {
        if (Control* under = WindowlessAt(x, y, origin)) target = under;
    }
    if (press) {
        // Null when the control itself was pressed, since only a windowless target needs to be
        // remembered.
        g_mouse_target = target == &control_ ? nullptr : target;
        g_mouse_origin = origin;
        g_mouse_host = h;
    }
    // From here on the position is the target's: (50, 40) on a label with its corner at (25, 15)
    // becomes (25, 25).
    x -= origin.x;
    y -= origin.y;
    unsigned shift = ssNone;
    if (wp & MK_SHIFT) shift |= ssShift;
    if (wp & MK_CONTROL) shift |= ssCtrl;
    if (wp & MK_LBUTTON) shift |= ssLeft;
    // Mouse messages carry no Alt flag in wp, so the keyboard is asked.
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    auto button = [msg] {
        switch (msg) {
            case WM_RBUTTONDOWN:
            case WM_RBUTTONUP:
                return MouseButton::Right;
            case WM_MBUTTONDOWN:
            case WM_MBUTTONUP:
                return MouseButton::Middle;
            default:
                return MouseButton::Left;
        }
    };
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            SetCapture(h);
            // Only a left press can lead to a click; a right or middle press in between cancels a
            // pending one.
            mouse_down_ = msg == WM_LBUTTONDOWN;
            target->UserMouseDown(button(), x, y, shift);
            return true;
        case WM_MOUSEMOVE:
            target->UserMouseMove(x, y, shift);
            return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            // ReleaseCapture sends WM_CAPTURECHANGED at once, so UserCaptureLost runs before
            // UserMouseUp. The local target survives the clearing of g_mouse_target there.
            if (GetCapture() == h) ReleaseCapture();
            if (captured) g_mouse_target = nullptr;
            RECT client;
            GetClientRect(h, &client);
            if (target != &control_) client = {0, 0, target->Width(), target->Height()};
            // A click needs the left press and its release inside the target. The right and bottom
            // edges are outside: with a width of 80, x = 79 clicks and x = 80 does not.
            const bool click = msg == WM_LBUTTONUP && mouse_down_ && PtInRect(&client, {x, y});
            mouse_down_ = false;
            target->UserMouseUp(button(), x, y, shift);
            if (click) target->UserClick();
            return true;
        }
        case WM_LBUTTONDBLCLK:
            // The second press of a double click: the press the control would have seen.
            SetCapture(h);
            // Cleared so that the release ending the double click does not count as another click.
            mouse_down_ = false;
            UserDblClick(*target);
            target->UserMouseDown(MouseButton::Left, x, y, shift);
            return true;
    }
    return false;
}

// The first factory that returns a peer wins, so the order matters where several would accept a
// control. A control none of them takes becomes a plain container, so the result is never null.
std::unique_ptr<NativePeer> CreatePeer(Control& c) {
    if (auto* f = dynamic_cast<Form*>(&c)) return CreateFormPeer(*f);
    if (auto p = CreateComPeer(c)) return p;
    if (auto p = CreateExtPeer(c)) return p;
    if (auto p = CreateStdPeer(c)) return p;
    return std::make_unique<ContainerPeer>(c);
}

// A control without a peer is skipped, but its children are still visited.
void ForEachPeer(Control& c, const std::function<void(NativePeer&)>& fn) {
    if (auto* p = static_cast<NativePeer*>(c.GetPeer())) fn(*p);
    for (Control* child : c.Children()) ForEachPeer(*child, fn);
}

}  // namespace ui::win32
