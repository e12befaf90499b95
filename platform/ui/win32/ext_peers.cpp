// The peers of the extended controls: panels, notebooks, tab sets, shapes and images.
#include <algorithm>

#include "platform/ui/ui.h"
#include "platform/ui/win32/peers.h"

namespace ui::win32 {

namespace {

// A container that draws its own bevel and centred caption on top of what ContainerPeer provides.
class PanelPeer : public ContainerPeer {
  public:
    using ContainerPeer::ContainerPeer;

  protected:
    void Apply(Change what, int index) override {
        ContainerPeer::Apply(what, index);
        // The bevel and caption exist only as pixels drawn by Paint, so a style change must
        // invalidate the window; TRUE also erases the background, or the old edge would stay
        // visible.
        if (what == Change::Style) InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void Paint(HDC dc) override {
        auto& panel = As<Panel>(control_);
        const Panel::Bevel bevel = panel.BevelOuter;
        RECT r = FillClient(hwnd_);
        // Without BF_ADJUST, DrawEdge leaves r as it was, so the caption below is centred in the
        // whole client area, bevel included.
        if (bevel != Panel::Bevel::None)
            DrawEdge(dc, &r, bevel == Panel::Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER,
                     BF_RECT);
        if (panel.Text().empty()) return;
        std::wstring text = Wide(panel.Text());
        // The font belongs to the shared cache: it is selected here and deselected at the end, but
        // never deleted.
        HGDIOBJ old = SelectObject(dc, FontFor(panel.GetFont()));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ToColorRef(panel.GetFont().color));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
    }
};

// Pages fill the notebook; only the current one shows, and a page's windows are made the first
// time it shows.
class NotebookPeer : public ContainerPeer {
  public:
    using ContainerPeer::ContainerPeer;
    // A page's own bounds are ignored; each page gets the full client area.
    RECT ChildRect(const Control&) const override { return FillClient(hwnd_); }
    bool ShowsChild(const Control& child) const override {
        auto& book = static_cast<const Notebook&>(control_);
        return book.Page(book.PageIndex()) == &child;
    }
    // RealizeTree skips a child for which this is true, so a hidden page has no peer until Apply
    // realizes it.
    bool CreatesLater(const Control& child) const override { return !ShowsChild(child); }

  protected:
    void Apply(Change what, int index) override {
        ContainerPeer::Apply(what, index);
        // A page turned to for the first time has no peer yet, so it is realized before the
        // children are refreshed.
        if (what == Change::Page || what == Change::Bounds) {
            RealizeShownChildren();
            RefreshChildren();
        }
    }
};

// A shape drawn on its parent's window; an image without a picture shows what is behind it.
class ShapePeer : public NativePeer {
  public:
    using NativePeer::NativePeer;
    bool Windowless() const override { return true; }

    void PaintOn(HDC dc, const RECT& r) override {
        // CreateExtPeer also gives this peer to an Image, for which the cast yields null and
        // nothing is drawn.
        auto* shape = dynamic_cast<Shape*>(&control_);
        if (!shape) return;
        HPEN pen = CreatePen(PS_SOLID, 1, ToColorRef(shape->PenColor));
        HGDIOBJ old_pen = SelectObject(dc, pen);
        // Stays null for a solid fill, which uses the cached brush; only a brush made here may be
        // deleted at the end.
        HBRUSH hatch = nullptr;
        if (shape->BrushStyle != Brush::Style::Solid) {
            hatch = CreateBrushFor({shape->BrushStyle, shape->BrushColor});
            // In opaque mode the gaps between hatch lines are filled with the background colour.
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, ToColorRef(shape->BrushBackColor));
        }
        HGDIOBJ old_brush = SelectObject(dc, hatch ? hatch : BrushFor(shape->BrushColor));
        if (shape->ShapeKind == Shape::Kind::Circle) {
            // The largest centred circle: in a rectangle from (0, 0) to (100, 60), d is 60, x is
            // 20 and y is 0, so the ellipse spans (20, 0) to (80, 60).
            const int d = std::min(r.right - r.left, r.bottom - r.top);
            const int x = r.left + (r.right - r.left - d) / 2, y = r.top + (r.bottom - r.top - d) / 2;
            Ellipse(dc, x, y, x + d, y + d);
        } else {
            Rectangle(dc, r.left, r.top, r.right, r.bottom);
        }
        // The old objects go back first, because GDI objects must not be deleted while selected
        // into a DC.
        SelectObject(dc, old_brush);
        SelectObject(dc, old_pen);
        DeleteObject(pen);
        if (hatch) DeleteObject(hatch);
    }

  protected:
    void Create(HWND) override {}
};

class TabSetPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    TabSet& tabs() const { return As<TabSet>(control_); }
    void Create(HWND parent) override { Make(WC_TABCONTROLW, L"", kChild | WS_TABSTOP, 0, parent); }
    void Apply(Change what, int index) override {
        switch (what) {
            case Change::Tabs:
                // Rebuilding the list loses the selection, hence the fall through to select the
                // current tab again.
                SendMessageW(hwnd_, TCM_DELETEALLITEMS, 0, 0);
                for (int i = 0; i < tabs().Count(); ++i) InsertTab(hwnd_, i, tabs().Tabs()[i]);
                [[fallthrough]];
            case Change::Page:
                // TCM_SETCURSEL sends no TCN_SELCHANGE, so this does not come back through
                // OnNotify.
                SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(tabs().TabIndex()), 0);
                break;
            case Change::Text:
                break;
            default:
                NativePeer::Apply(what, index);
        }
    }
    bool OnNotify(NMHDR& hdr, LRESULT& result) override {
        if (hdr.code == TCN_SELCHANGING) {
            // FALSE lets the control go ahead with the switch; the decision is taken afterwards,
            // on TCN_SELCHANGE.
            result = FALSE;
            return true;
        }
        if (hdr.code != TCN_SELCHANGE) return false;
        // The new tab is known only once the control switched: a refused switch goes back.
        tabs().UserSelect(static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)));
        // Apply selects TabIndex() again: if the user clicks tab 2 and the index remains 0, the
        // control returns to tab 0.
        Changed(Change::Page, -1);
        return true;
    }
};

}  // namespace

// The control copies the text during the call, so the local buffer need not outlive it.
void InsertTab(HWND h, int at, const std::string& text) {
    std::wstring w = Wide(text);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = w.data();
    SendMessageW(h, TCM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
}

void SetTabText(HWND h, int at, const std::string& text) {
    std::wstring w = Wide(text);
    TCITEMW item{};
    // Only the text is marked as valid, so the tab's other attributes keep their values.
    item.mask = TCIF_TEXT;
    item.pszText = w.data();
    SendMessageW(h, TCM_SETITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
}

// The first matching cast wins, so a class derived from another one tested here must come before
// it. Null means the control is none of these kinds.
std::unique_ptr<NativePeer> CreateExtPeer(Control& c) {
    if (dynamic_cast<TabSet*>(&c)) return std::make_unique<TabSetPeer>(c);
    if (dynamic_cast<Notebook*>(&c)) return std::make_unique<NotebookPeer>(c);
    if (dynamic_cast<Panel*>(&c)) return std::make_unique<PanelPeer>(c);
    if (dynamic_cast<Shape*>(&c) || dynamic_cast<Image*>(&c)) return std::make_unique<ShapePeer>(c);
    return nullptr;
}

}  // namespace ui::win32
