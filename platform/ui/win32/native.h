// Private to the Win32 backend: the peer every control gets while its form is shown, and the
// helpers the peers share.
//
// A peer mirrors its control's state into real windows (Changed) and turns the windows'
// notifications back into the control's own setters and User* methods. A windowless peer
// (labels, shapes, images) has no window: its parent's container window paints it and hands
// it the mouse input over it. The pages of notebooks and page controls get their peers and
// windows the first time they are shown. Every window the backend
// creates, common control or our own class, runs through one window procedure first
// (WindowProc): it finds the control through a window property, hands a parent's WM_COMMAND,
// WM_NOTIFY, WM_HSCROLL and WM_CTLCOLOR* to the peer of the child that sent them, and lets a
// peer see the messages of its own windows. Whatever the peer does not handle goes on to the
// window's own procedure.
#pragma once

// <commctrl.h> needs <windows.h> first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/backend.h"

namespace ui::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
std::wstring WindowTextOf(HWND h);

inline HWND HandleOf(const Control& c) {
    return reinterpret_cast<HWND>(c.NativeHandle());
}

COLORREF ToColorRef(Color c);
// Both caches live as long as the process: forms come and go, the few colours and fonts stay.
HBRUSH BrushFor(Color c);
// A new brush of that style, for the caller to delete.
HBRUSH CreateBrushFor(const Brush& b);
HFONT FontFor(const Font& f);

// The module the library is linked into (the DLL when a host loads it), for the window classes.
HINSTANCE ModuleInstance();
// Common controls and our window classes, once.
void InitOnce();
extern const wchar_t kFormClass[];
extern const wchar_t kContainerClass[];
extern const wchar_t kTimerClass[];
LRESULT CALLBACK WindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// The hidden window that receives every timer's WM_TIMER.
LRESULT CALLBACK TimerWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// Posts a wake-up to every modal loop whose form has its result.
void WakeFinishedModalLoops();

// Builds the peers and windows of c's subtree under `parent`; pages that are not shown wait.
void RealizeTree(Control& c, HWND parent);

// Private messages of our form window.
constexpr UINT kRunDriverMessage = WM_APP + 0x151;
constexpr UINT kRealizeMessage = WM_APP + 0x152;

// fn as the user's action on c: only on a control the user could operate, inside Dispatch.
bool UserInput(Control& c, const std::function<void()>& fn);
void UserDblClick(Control& c);
// The keyboard's shift keys now, as ShiftState bits.
unsigned KeyShiftState();

class NativePeer : public Peer {
  public:
    explicit NativePeer(Control& c) : control_(c) {}
    ~NativePeer() override = default;
    NativePeer(const NativePeer&) = delete;
    NativePeer& operator=(const NativePeer&) = delete;

    // Mirrors one change, with our own windows' echoes of it ignored.
    void Changed(Change what, int index) final;

    Control& Object() const { return control_; }
    HWND Handle() const { return hwnd_; }
    bool Updating() const { return updating_; }
    bool Realized() const { return realized_; }
    // Windowless: the window it is drawn on.
    HWND HostHandle() const { return host_; }
    // Windowless: where it is on its host window.
    RECT HostRect() const;

    // Creates the windows under `parent` (windowless: takes `parent` as the window it is drawn
    // on) and mirrors the whole state into them.
    void Realize(HWND parent);
    // Forgets the windows (they are about to be destroyed) and returns them, the main one first.
    std::vector<HWND> Detach();

    // Drawn on its parent's container window instead of a window of its own.
    virtual bool Windowless() const { return false; }
    // Windowless: draws the control into `r` of its host's DC.
    virtual void PaintOn(HDC dc, const RECT& r) {}
    // Windowless: the part of the host window it covers (now, and where it was last drawn).
    void InvalidateDrawn();
    // Visible as the object sees it and shown by its container.
    bool ShouldShow() const;
    // Paints the windowless children shown on this control's container window, in order.
    void PaintWindowless(HDC dc);
    // The enabled, shown windowless control under (x, y) of the container window, looking
    // into children that let the mouse through; `origin` gets its top left corner there.
    Control* WindowlessAt(int x, int y, POINT& origin) const;
    // Whether the mouse over the window goes to the window below (a group box's).
    virtual bool PassesMouse() const { return false; }
    // Whether that child's windows wait until it is shown (the pages not shown now).
    virtual bool CreatesLater(const Control& child) const { return false; }

    // Where the control's children are created, and where each child sits in it.
    virtual HWND ContainerHandle() const { return hwnd_; }
    virtual RECT ChildRect(const Control& child) const;
    // Whether this container shows that child now (one page of a notebook or page control).
    virtual bool ShowsChild(const Control& child) const { return true; }
    virtual void ChildAdded(Control& child) {}
    // `child` is being destroyed and is still among the children.
    virtual void ChildRemoved(const Control& child) {}

    // Notifications the control's windows sent to their parent.
    virtual void OnCommand(HWND from, int code) {}
    virtual bool OnNotify(NMHDR& hdr, LRESULT& result) { return false; }
    virtual void OnScroll(HWND from, int code) {}
    virtual HBRUSH OnCtlColor(HDC dc);
    // A message to one of the control's own windows; true when it needs no further handling.
    virtual bool OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  protected:
    virtual void Create(HWND parent) = 0;
    virtual void Apply(Change what, int index);
    // Creates one of the control's windows: the first is the control's own (its name and
    // NativeHandle), later ones are helpers (the spin edit's arrows).
    HWND Make(const wchar_t* cls, const std::wstring& text, DWORD style, DWORD ex_style,
              HWND parent);
    NativePeer* ParentPeer() const;
    // Realizes the children of this container that it shows now and that have no peer yet.
    void RealizeShownChildren();
    void SetTextIfDifferent(HWND h, const std::string& text);
    // Mouse messages of our own window classes as the mouse events and clicks of the control,
    // or of the windowless control under the mouse.
    bool HandleMouse(HWND h, UINT msg, WPARAM wp, LPARAM lp);

    Control& control_;
    HWND hwnd_ = nullptr;
    std::vector<HWND> windows_;
    bool updating_ = false;

  private:
    std::wstring name_;
    bool realized_ = false;
    HWND host_ = nullptr;  // windowless: the window it is drawn on
    RECT drawn_{};         // windowless: where on the host it was last drawn
    bool mouse_down_ = false;
};

// The windowless control that has the mouse captured (pressed on it), if any; forgotten when
// the control goes.
void ForgetMouseTarget(const Control& c);

// The peer of one of our windows, or nullptr (not ours, or its control is gone).
NativePeer* PeerOf(HWND h);
std::unique_ptr<NativePeer> CreatePeer(Control& c);
std::unique_ptr<NativePeer> CreateFormPeer(Form& f);

// Calls fn for the peer of every control in c's subtree that has one, parents first.
void ForEachPeer(Control& c, const std::function<void(NativePeer&)>& fn);

}  // namespace ui::win32
