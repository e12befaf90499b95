// The peers of the extended controls: panels, notebooks, tab sets, shapes and images.
#include <algorithm>

#include "platform/ui/ui.h"
#include "platform/ui/win32/peers.h"

namespace ui::win32 {

namespace {

class PanelPeer : public ContainerPeer {
  public:
    using ContainerPeer::ContainerPeer;

  protected:
    void Paint(HDC dc) override {
        auto& panel = As<Panel>(control_);
        bevel_ = panel.BevelOuter;
        RECT r = FillClient(hwnd_);
        if (bevel_ != Panel::Bevel::None)
            DrawEdge(dc, &r, bevel_ == Panel::Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER,
                     BF_RECT);
        if (panel.Text().empty()) return;
        std::wstring text = Wide(panel.Text());
        HGDIOBJ old = SelectObject(dc, FontFor(panel.GetFont()));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ToColorRef(panel.GetFont().color));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
    }
    void SyncFields() override {
        if (As<Panel>(control_).BevelOuter != bevel_) InvalidateRect(hwnd_, nullptr, TRUE);
    }

  private:
    Panel::Bevel bevel_ = Panel::Bevel::Raised;
};

// Pages fill the notebook; only the current one shows.
class NotebookPeer : public ContainerPeer {
  public:
    using ContainerPeer::ContainerPeer;
    RECT ChildRect(const Control&) const override { return FillClient(hwnd_); }
    bool ShowsChild(const Control& child) const override {
        auto& book = static_cast<const Notebook&>(control_);
        return book.Page(book.PageIndex()) == &child;
    }

  protected:
    void Apply(Change what, int index) override {
        ContainerPeer::Apply(what, index);
        if (what == Change::Page || what == Change::Bounds) {
            shown_ = Book().Page(Book().PageIndex());
            RefreshChildren();
        }
    }
    // A page deleted before the current one moves another page under the same index.
    void SyncFields() override {
        if (Book().Page(Book().PageIndex()) != shown_) Changed(Change::Page, -1);
    }

  private:
    const Notebook& Book() const { return static_cast<const Notebook&>(control_); }
    const Control* shown_ = nullptr;
};

class ShapePeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    void Create(HWND parent) override { Make(kPaintClass, L"", kChild, 0, parent); }
    bool OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_ERASEBKGND) {
            result = 1;
            return true;
        }
        if (msg == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            Paint(dc);
            EndPaint(h, &ps);
            return true;
        }
        if (HandleMouse(h, msg, wp, lp)) return true;
        return NativePeer::OnMessage(h, msg, wp, lp, result);
    }
    void SyncFields() override {
        auto* shape = dynamic_cast<Shape*>(&control_);
        if (shape && (shape->ShapeKind != kind_ || shape->PenColor != pen_ ||
                      shape->BrushColor != brush_ || shape->BrushStyle != style_ ||
                      shape->BrushBackColor != back_))
            InvalidateRect(hwnd_, nullptr, TRUE);
    }

  private:
    void Paint(HDC dc) {
        FillWith(hwnd_, dc, ParentColor(control_));
        auto* shape = dynamic_cast<Shape*>(&control_);
        if (!shape) return;  // an image without a picture shows what is behind it
        kind_ = shape->ShapeKind;
        pen_ = shape->PenColor;
        brush_ = shape->BrushColor;
        style_ = shape->BrushStyle;
        back_ = shape->BrushBackColor;
        RECT r = FillClient(hwnd_);
        HPEN pen = CreatePen(PS_SOLID, 1, ToColorRef(pen_));
        HGDIOBJ old_pen = SelectObject(dc, pen);
        HBRUSH hatch = nullptr;
        if (style_ != Brush::Style::Solid) {
            hatch = CreateBrushFor({style_, brush_});
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, ToColorRef(back_));
        }
        HGDIOBJ old_brush = SelectObject(dc, hatch ? hatch : BrushFor(brush_));
        if (kind_ == Shape::Kind::Circle) {
            const int d = std::min(r.right, r.bottom);
            const int x = (r.right - d) / 2, y = (r.bottom - d) / 2;
            Ellipse(dc, x, y, x + d, y + d);
        } else {
            Rectangle(dc, 0, 0, r.right, r.bottom);
        }
        SelectObject(dc, old_brush);
        SelectObject(dc, old_pen);
        DeleteObject(pen);
        if (hatch) DeleteObject(hatch);
    }

    Shape::Kind kind_ = Shape::Kind::Rectangle;
    Color pen_ = clBlack, brush_ = clWhite, back_ = clBlack;
    Brush::Style style_ = Brush::Style::Solid;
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
                SendMessageW(hwnd_, TCM_DELETEALLITEMS, 0, 0);
                for (int i = 0; i < tabs().Count(); ++i) InsertTab(hwnd_, i, tabs().Tabs()[i]);
                [[fallthrough]];
            case Change::Page:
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
            result = FALSE;
            return true;
        }
        if (hdr.code != TCN_SELCHANGE) return false;
        // The new tab is known only once the control switched: a refused switch goes back.
        tabs().UserSelect(static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)));
        Changed(Change::Page, -1);
        return true;
    }
};

}  // namespace

void InsertTab(HWND h, int at, const std::string& text) {
    std::wstring w = Wide(text);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = w.data();
    SendMessageW(h, TCM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
}

std::unique_ptr<NativePeer> CreateExtPeer(Control& c) {
    if (dynamic_cast<TabSet*>(&c)) return std::make_unique<TabSetPeer>(c);
    if (dynamic_cast<Notebook*>(&c)) return std::make_unique<NotebookPeer>(c);
    if (dynamic_cast<Panel*>(&c)) return std::make_unique<PanelPeer>(c);
    if (dynamic_cast<Shape*>(&c) || dynamic_cast<Image*>(&c)) return std::make_unique<ShapePeer>(c);
    return nullptr;
}

}  // namespace ui::win32
