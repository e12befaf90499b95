// Private to the Win32 backend: what the peers of the control families share, and each
// family's peer factory.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/win32/native.h"

namespace ui::win32 {

constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;

template <class T>
T& As(Control& c) {
    return static_cast<T&>(c);
}

inline RECT FillClient(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    return r;
}

inline void FillWith(HWND h, HDC dc, Color c) {
    RECT r = FillClient(h);
    FillRect(dc, &r, BrushFor(c));
}

inline Color ParentColor(const Control& c) {
    return c.Parent() ? c.Parent()->GetColor() : clBtnFace;
}

// Our own container window: fills itself with the control's colour, paints what Paint draws,
// and turns mouse messages into the control's events.
class ContainerPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    void Create(HWND parent) override {
        Make(kContainerClass, L"", kChild | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent);
    }
    void Apply(Change what, int index) override {
        NativePeer::Apply(what, index);
        if (what == Change::Text) InvalidateRect(hwnd_, nullptr, TRUE);
    }
    bool OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_ERASEBKGND) {
            FillWith(h, reinterpret_cast<HDC>(wp), control_.GetColor());
            result = 1;
            return true;
        }
        if (msg == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            Paint(dc);
            PaintWindowless(dc);
            EndPaint(h, &ps);
            return true;
        }
        if (HandleMouse(h, msg, wp, lp)) return true;
        return NativePeer::OnMessage(h, msg, wp, lp, result);
    }
    virtual void Paint(HDC) {}
    // Relays a change of the pages shown to the children.
    void RefreshChildren() {
        for (Control* child : control_.Children())
            if (Peer* p = child->GetPeer()) {
                p->Changed(Change::Bounds, -1);
                p->Changed(Change::Visible, -1);
            }
    }
};

// Appends a tab to a tab control window.
void InsertTab(HWND h, int at, const std::string& text);
void SetTabText(HWND h, int at, const std::string& text);

// The peer of a control of that family, or nullptr when the control is of another one.
std::unique_ptr<NativePeer> CreateStdPeer(Control& c);
std::unique_ptr<NativePeer> CreateExtPeer(Control& c);
std::unique_ptr<NativePeer> CreateComPeer(Control& c);

}  // namespace ui::win32
