// The Win32 backend of the graphics: colours, brushes and fonts, and drawing on a control's
// window.
#include <map>
#include <tuple>

#include "platform/ui/ui.h"
#include "platform/ui/win32/native.h"

namespace ui::win32 {

// A colour carrying the clSystem bit holds a GetSysColor index in its low byte, so clSystem | 5
// reads system colour 5 as it is now. Any other colour keeps its low 24 bits, and higher bits are
// dropped because COLORREF needs a zero top byte.
COLORREF ToColorRef(Color c) {
    if (c & clSystem) return GetSysColor(static_cast<int>(c & 0xFF));
    return c & 0xFFFFFF;
}

// Callers must not delete the result: it is either the system's own brush or one shared through
// the map. System colours skip the map so that a change of theme is followed. A failed creation
// leaves a null entry, which the next call tries again.
HBRUSH BrushFor(Color c) {
    if (c & clSystem) return GetSysColorBrush(static_cast<int>(c & 0xFF));
    static std::map<Color, HBRUSH> brushes;
    HBRUSH& b = brushes[c];
    if (!b) b = CreateSolidBrush(ToColorRef(c));
    return b;
}

HFONT FontFor(const Font& f) {
    static std::map<std::tuple<std::string, int, bool>, HFONT> fonts;
    // The key leaves out the font's colour, which an HFONT cannot hold; OnCtlColor applies it to
    // the DC instead.
    HFONT& h = fonts[{f.name, f.height, f.bold}];
    if (!h) {
        // A negative height asks for the character height without internal leading: 13 is passed
        // as -13.
        h = CreateFontW(-f.height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, Wide(f.name).c_str());
    }
    return h;
}

HBRUSH CreateBrushFor(const Brush& b) {
    const COLORREF color = ToColorRef(b.color);
    switch (b.style) {
        case Brush::Style::Solid:
            return CreateSolidBrush(color);
        case Brush::Style::DiagCross:
            return CreateHatchBrush(HS_DIAGCROSS, color);
        case Brush::Style::Cross:
            return CreateHatchBrush(HS_CROSS, color);
        case Brush::Style::Horizontal:
            return CreateHatchBrush(HS_HORIZONTAL, color);
        case Brush::Style::Vertical:
            return CreateHatchBrush(HS_VERTICAL, color);
        case Brush::Style::FDiagonal:
            return CreateHatchBrush(HS_FDIAGONAL, color);
        case Brush::Style::BDiagonal:
            return CreateHatchBrush(HS_BDIAGONAL, color);
    }
    return CreateSolidBrush(color);
}

namespace {

// The window is kept beside the DC because ReleaseDC needs both.
struct CanvasState {
    HWND window;
    HDC dc;
};


}  // namespace

}  // namespace ui::win32

namespace ui::backend {

using namespace ui::win32;

void* CanvasBegin(Control& c) {
    HWND window = HandleOf(c);
    auto* peer = static_cast<NativePeer*>(c.GetPeer());
    if (!window && peer && peer->Realized() && peer->Windowless()) {
        // A windowless control draws on its host, in its own coordinates and inside itself.
        window = peer->HostHandle();
        if (!window || !IsWindow(window)) return nullptr;
        HDC dc = GetDC(window);
        if (!dc) return nullptr;
        const RECT r = peer->HostRect();
        // The clip is set while the origin is still the host's, since r is in host coordinates.
        // Moving the origin first would shift the clip by r.left and r.top a second time.
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        SetViewportOrgEx(dc, r.left, r.top, nullptr);
        return new CanvasState{window, dc};
    }
    if (!window || !IsWindow(window)) return nullptr;
    // The window DC starts at the window's outer corner, so (0, 0) lies on the border if there is
    // one.
    HDC dc = GetWindowDC(window);
    return dc ? new CanvasState{window, dc} : nullptr;
}

void CanvasOp(Control&, void* state, const Canvas::Op& op) {
    if (!state) return;
    HDC dc = static_cast<CanvasState*>(state)->dc;
    if (op.kind == Canvas::Op::Kind::BkColor) {
        SetBkColor(dc, ToColorRef(op.color));
        return;
    }
    // A hatch's gaps take the background colour set before.
    SetBkMode(dc, OPAQUE);
    RECT r{op.rect.left, op.rect.top, op.rect.right, op.rect.bottom};
    HBRUSH brush = CreateBrushFor(op.brush);
    if (op.kind == Canvas::Op::Kind::Fill)
        FillRect(dc, &r, brush);
    else
        FrameRect(dc, &r, brush);
    // FillRect and FrameRect take the brush as an argument and never select it into the DC, so it
    // can be deleted at once.
    DeleteObject(brush);
}

void CanvasEnd(Control&, void* state) {
    auto* s = static_cast<CanvasState*>(state);
    if (!s) return;
    ReleaseDC(s->window, s->dc);
    delete s;
}

}  // namespace ui::backend
