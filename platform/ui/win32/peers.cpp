// The peers of the controls: which window each control becomes, how its state reaches the
// window, and which notifications come back as user input.
#include <algorithm>
#include <climits>

#include "platform/ui/win32/native.h"

namespace ui::win32 {

namespace {

// Turns a control object into a native Windows window and keeps the two in step. CreatePeer picks
// a peer class by the control's dynamic type; the peer's Create makes the window and its Apply
// carries a named Change from the object to it. User input travels the other way, through
// OnCommand, OnNotify or OnScroll into the object's own methods, and the handlers that edit a
// value then write the object's answer back, so the object has the last word. Public data fields
// cannot announce a change, so SyncFields compares them with copies kept in the peer.
constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;

// The cast is unchecked. It holds because CreatePeer has already tested the control's type with
// dynamic_cast before it builds the peer that asks for that type.
template <class T>
T& As(Control& c) {
    return static_cast<T&>(c);
}

// A client rectangle starts at 0,0, so callers read right as the width and bottom as the height.
// If the call fails the rectangle stays empty, and drawing with it paints nothing.
RECT FillClient(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    return r;
}

// FillRect leaves out the right and bottom edges, which matches a client rectangle exactly: the
// whole client area is covered with no lost row or column.
void FillWith(HWND h, HDC dc, Color c) {
    RECT r = FillClient(h);
    FillRect(dc, &r, BrushFor(c));
}

// Asks the direct parent only, and a control without a parent gets the button face. Controls that
// want to look see-through paint this colour themselves, as nothing behind them shows through a
// child window.
Color ParentColor(const Control& c) {
    return c.Parent() ? c.Parent()->GetColor() : clBtnFace;
}

// ---------------------------------------------------------------------------------------------
// Buttons, labels, group boxes

class ButtonPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    void Create(HWND parent) override {
        // Remembered before the window is made, so the first SyncFields compares against the style
        // the window was really created with.
        default_ = As<Button>(control_).Default;
        Make(WC_BUTTONW, L"", kChild | WS_TABSTOP | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
             0, parent);
    }
    void OnCommand(HWND, int code) override {
        if (code == BN_CLICKED) control_.UserClick();
    }
    HBRUSH OnCtlColor(HDC) override { return nullptr; }
    // Default is a plain field, so it is polled. Toggling default_ is enough because the two
    // booleans are known to differ here, and BM_SETSTYLE with TRUE redraws the border at once.
    void SyncFields() override {
        if (As<Button>(control_).Default == default_) return;
        default_ = !default_;
        SendMessageW(hwnd_, BM_SETSTYLE, default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }

  private:
    bool default_ = false;
};

// Check boxes and radio buttons keep no state of their own (no BS_AUTO* style): a click asks
// the object, and the object's state comes back through Changed.
class CheckPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    void Create(HWND parent) override {
        // CreatePeer sends radio buttons here through its CheckBox test, so the kind is settled by
        // this second cast. It only chooses the look: both kinds answer Checked() through the same
        // CheckBox interface in Apply.
        const bool radio = dynamic_cast<RadioButton*>(&control_) != nullptr;
        Make(WC_BUTTONW, L"", kChild | WS_TABSTOP | (radio ? BS_RADIOBUTTON : BS_CHECKBOX), 0,
             parent);
    }
    // The check mark is written from the object alone. A click does not move the mark by itself,
    // so a click the object refuses needs no undoing here.
    void Apply(Change what, int index) override {
        if (what == Change::Checked) {
            SendMessageW(hwnd_, BM_SETCHECK,
                         As<CheckBox>(control_).Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        } else {
            NativePeer::Apply(what, index);
        }
    }
    void OnCommand(HWND, int code) override {
        if (code == BN_CLICKED) control_.UserClick();
    }
};

class LabelPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    void Create(HWND parent) override {
        // SS_NOTIFY is what makes a static window report clicks; without it OnCommand would never
        // see STN_CLICKED or STN_DBLCLK.
        Make(WC_STATICW, L"", kChild | SS_LEFTNOWORDWRAP | SS_NOTIFY, 0, parent);
    }
    void OnCommand(HWND, int code) override {
        if (code == STN_CLICKED) control_.UserClick();
        if (code == STN_DBLCLK) UserDblClick(control_);
    }
    // A static control erases itself with the brush returned here, so a transparent label is
    // really one painted in its parent's colour. The transparent background mode keeps the text
    // from drawing its own box in another colour. An opaque label leaves the choice to the base
    // class.
    HBRUSH OnCtlColor(HDC dc) override {
        if (!As<Label>(control_).Transparent) return NativePeer::OnCtlColor(dc);
        SetTextColor(dc, ToColorRef(control_.GetFont().color));
        SetBkMode(dc, TRANSPARENT);
        return BrushFor(ParentColor(control_));
    }
    void SyncFields() override {
        // The flag only matters when the label is painted, so a change needs no message to the
        // window, only a repaint that goes through OnCtlColor again. A label that is opaque from
        // the start differs from the initial true and gets that repaint at the first sync.
        if (As<Label>(control_).Transparent == transparent_) return;
        transparent_ = !transparent_;
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

  private:
    bool transparent_ = true;
};

class GroupBoxPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    void Create(HWND parent) override {
        Make(WC_BUTTONW, L"", kChild | WS_CLIPCHILDREN | BS_GROUPBOX, WS_EX_CONTROLPARENT, parent);
        // Behind its siblings: a box drawn around controls that are not its children.
        SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The box paints only its frame and caption, and the parent clips it out of its own
    // background: the inside is ours to fill.
    bool OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        // For WM_ERASEBKGND the wParam is the device context to draw on, and a nonzero result
        // tells Windows that the background is done.
        if (msg != WM_ERASEBKGND) return NativePeer::OnMessage(h, msg, wp, lp, result);
        FillWith(h, reinterpret_cast<HDC>(wp), control_.GetColor());
        result = 1;
        return true;
    }
};

// ---------------------------------------------------------------------------------------------
// Our own window classes: containers and painted controls

class ContainerPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    // WS_CLIPCHILDREN keeps the container's fill from painting over its children, and
    // WS_EX_CONTROLPARENT lets dialog-style Tab navigation go down into them.
    void Create(HWND parent) override {
        Make(kContainerClass, L"", kChild | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent);
    }
    void Apply(Change what, int index) override {
        NativePeer::Apply(what, index);
        // A container draws its own text in Paint, if at all, so a new text shows only after a
        // repaint. The base class goes first, so the window already has its new state when it
        // paints.
        if (what == Change::Text) InvalidateRect(hwnd_, nullptr, TRUE);
    }
    // Erasing fills the whole client area, then WM_PAINT hands over to the virtual Paint, so a
    // derived class draws on a finished background. BeginPaint and EndPaint must stay paired
    // around Paint: without them the update region stays dirty and WM_PAINT keeps coming.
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
            EndPaint(h, &ps);
            return true;
        }
        if (HandleMouse(h, msg, wp, lp)) return true;
        return NativePeer::OnMessage(h, msg, wp, lp, result);
    }
    virtual void Paint(HDC) {}
    // Relays a change of the pages shown to the children.
    void RefreshChildren() {
        // Bounds goes before Visible, so a page that is about to appear already has its final
        // size. Children without a peer are skipped.
        for (Control* child : control_.Children())
            if (Peer* p = child->GetPeer()) {
                p->Changed(Change::Bounds, -1);
                p->Changed(Change::Visible, -1);
            }
    }
};

class PanelPeer : public ContainerPeer {
  public:
    using ContainerPeer::ContainerPeer;

  protected:
    void Paint(HDC dc) override {
        auto& panel = As<Panel>(control_);
        // Records the bevel that is actually drawn, so SyncFields compares with what is on the
        // screen and not with what was last asked for.
        bevel_ = panel.BevelOuter;
        // DrawEdge is called without BF_ADJUST, so it leaves this rectangle as it is and the text
        // below is centred in the whole client area, bevel included.
        RECT r = FillClient(hwnd_);
        if (bevel_ != Panel::Bevel::None)
            DrawEdge(dc, &r, bevel_ == Panel::Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER,
                     BF_RECT);
        if (panel.Text().empty()) return;
        std::wstring text = Wide(panel.Text());
        // The old font is put back before returning, because the device context belongs to the
        // caller and must not keep the panel's font selected.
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
    // Compares addresses, so exactly the page object at the current index is shown. If the index
    // has no page, no child matches and all of them stay hidden.
    bool ShowsChild(const Control& child) const override {
        auto& book = static_cast<const Notebook&>(control_);
        return book.Page(book.PageIndex()) == &child;
    }

  protected:
    void Apply(Change what, int index) override {
        ContainerPeer::Apply(what, index);
        // Bounds matters as much as Page: the pages take their rectangle from the notebook's
        // client area, so they have to be laid out again whenever it is resized.
        if (what == Change::Page || what == Change::Bounds) {
            shown_ = Book().Page(Book().PageIndex());
            RefreshChildren();
        }
    }
    // A page deleted before the current one moves another page under the same index.
    void SyncFields() override {
        // With pages A, B, C and index 1, deleting A leaves index 1 pointing at C although the
        // index never changed. Comparing page addresses catches this where comparing indexes would
        // not. shown_ is only compared, never followed, so it may outlive its page.
        if (Book().Page(Book().PageIndex()) != shown_) Changed(Change::Page, -1);
    }

  private:
    const Notebook& Book() const { return static_cast<const Notebook&>(control_); }
    const Control* shown_ = nullptr;
};

class PageControlPeer;

class TabSheetPeer : public ContainerPeer {
  public:
    using ContainerPeer::ContainerPeer;

  protected:
    void Apply(Change what, int index) override;
};

class ShapePeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    void Create(HWND parent) override { Make(kPaintClass, L"", kChild, 0, parent); }
    bool OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        // Erasing is claimed as done without drawing anything, since Paint covers the whole area
        // itself. Filling here as well would make the shape flicker.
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
    // The cached kind and colours are those of the last paint, so a difference means that the
    // screen is out of date. An image has none of these fields, fails the cast and is left alone.
    void SyncFields() override {
        auto* shape = dynamic_cast<Shape*>(&control_);
        if (shape &&
            (shape->ShapeKind != kind_ || shape->PenColor != pen_ || shape->BrushColor != brush_))
            InvalidateRect(hwnd_, nullptr, TRUE);
    }

  private:
    void Paint(HDC dc) {
        // The background comes first and covers everything: with erasing skipped, the corners
        // around a circle would otherwise keep old pixels.
        FillWith(hwnd_, dc, ParentColor(control_));
        auto* shape = dynamic_cast<Shape*>(&control_);
        if (!shape) return;  // an image without a picture shows what is behind it
        kind_ = shape->ShapeKind;
        pen_ = shape->PenColor;
        brush_ = shape->BrushColor;
        RECT r = FillClient(hwnd_);
        HPEN pen = CreatePen(PS_SOLID, 1, ToColorRef(pen_));
        HGDIOBJ old_pen = SelectObject(dc, pen);
        HGDIOBJ old_brush = SelectObject(dc, BrushFor(brush_));
        if (kind_ == Shape::Kind::Circle) {
            // The circle takes the shorter side as its diameter and sits in the middle. A client
            // area of 100 by 60 gives d = 60, x = 20 and y = 0, so the ellipse runs from 20,0 to
            // 80,60.
            const int d = std::min(r.right, r.bottom);
            const int x = (r.right - d) / 2, y = (r.bottom - d) / 2;
            Ellipse(dc, x, y, x + d, y + d);
        } else {
            Rectangle(dc, 0, 0, r.right, r.bottom);
        }
        // The old objects go back before the pen is deleted, since GDI will not delete a pen that
        // is still selected. Only the pen was created here; the brush comes from BrushFor and is
        // not deleted.
        SelectObject(dc, old_brush);
        SelectObject(dc, old_pen);
        DeleteObject(pen);
    }

    Shape::Kind kind_ = Shape::Kind::Rectangle;
    Color pen_ = clBlack, brush_ = clWhite;
};

// ---------------------------------------------------------------------------------------------
// Edits

class EditPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    Edit& edit() const { return As<Edit>(control_); }
    // Null for an ordinary edit. This peer serves both kinds, and the calls through spin() are
    // guarded either by this test or by a notification that only the arrows send.
    SpinEdit* spin() const { return dynamic_cast<SpinEdit*>(&control_); }

    void Create(HWND parent) override {
        DWORD style = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
        if (edit().PasswordChar()) style |= ES_PASSWORD;
        if (edit().ReadOnly()) style |= ES_READONLY;
        Make(WC_EDITW, L"", style, WS_EX_CLIENTEDGE, parent);
        if (spin()) {
            // The arrows are not the edit's buddy: each press goes to the object, whose
            // clamping decides the value, and the arrows keep no position of their own.
            arrows_ = Make(UPDOWN_CLASSW, L"", kChild, 0, parent);
            // The range is as wide as it can be so that the arrows never reach an end of their
            // own. With the position held at 0 there is always room for a step either way, and the
            // limits stay with the object.
            SendMessageW(arrows_, UDM_SETRANGE32, static_cast<WPARAM>(INT_MIN / 2), INT_MAX / 2);
            SendMessageW(arrows_, UDM_SETPOS32, 0, 0);
        }
    }
    void Apply(Change what, int index) override {
        switch (what) {
            case Change::Bounds:
                Place();
                break;
            case Change::Text:
                // Writing only a differing text leaves the caret where it is while the user types,
                // as setting the same text again would send it to the start. The length limit is
                // sent separately because it holds back typing, not text set from code.
                SetTextIfDifferent(hwnd_, edit().Text());
                SendMessageW(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(edit().MaxLength()), 0);
                break;
            case Change::Style:
                // The step through unsigned char keeps a character above 127 from being
                // sign-extended where char is signed: 0xB7 arrives as 183 and not as a huge value.
                // Zero turns masking off, and the edit must be repainted for text already in it to
                // change its look.
                SendMessageW(hwnd_, EM_SETPASSWORDCHAR,
                             static_cast<WPARAM>(static_cast<unsigned char>(edit().PasswordChar())),
                             0);
                SendMessageW(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(edit().MaxLength()), 0);
                InvalidateRect(hwnd_, nullptr, TRUE);
                break;
            case Change::ReadOnly:
                SendMessageW(hwnd_, EM_SETREADONLY, edit().ReadOnly(), 0);
                break;
            case Change::SelectAll:
                // The range 0 to -1 is the edit control's way of saying everything, whatever the
                // length of the text.
                SendMessageW(hwnd_, EM_SETSEL, 0, -1);
                break;
            default:
                NativePeer::Apply(what, index);
        }
    }
    void OnCommand(HWND from, int code) override {
        if (from != hwnd_ || code != EN_CHANGE) return;
        std::string typed = Utf8(WindowTextOf(hwnd_));
        // Text written from the object raises EN_CHANGE too. It then equals the object's text and
        // stops here, so the write in Apply does not come back as user input or start a loop.
        if (typed == edit().Text()) return;
        edit().UserSetText(typed);
        // Refused (read-only, not operable) or cut: the window shows what the object holds.
        Changed(Change::Text, -1);
    }
    bool OnNotify(NMHDR& hdr, LRESULT& result) override {
        if (hdr.hwndFrom != arrows_ || hdr.code != UDN_DELTAPOS) return false;
        spin()->UserSpin(reinterpret_cast<NMUPDOWN&>(hdr).iDelta > 0 ? 1 : -1);
        // A nonzero answer to UDN_DELTAPOS refuses the move, so the arrows stay at position 0 and
        // the next press starts from the same place. Only the sign of iDelta is used, so an
        // accelerated press still counts as one step.
        result = TRUE;
        return true;
    }
    bool OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        bool handled = NativePeer::OnMessage(h, msg, wp, lp, result);
        // The up and down keys step the value just like the arrows. The window check is needed
        // because the arrows are a second window of this peer, and returning true marks the key as
        // used, as a plain edit would move its caret with it.
        if (msg == WM_KEYDOWN && h == hwnd_ && spin() && (wp == VK_UP || wp == VK_DOWN)) {
            spin()->UserSpin(wp == VK_UP ? 1 : -1);
            return true;
        }
        return handled;
    }

  private:
    // Splits the control's rectangle between the edit and the arrows, which sit at the right edge
    // as a separate window. With a width of 100 and a scroll bar width of 17, the edit gets 83 and
    // the arrows the last 17.
    void Place() {
        NativePeer* parent = ParentPeer();
        if (!parent) return;
        RECT r = parent->ChildRect(control_);
        int arrows = arrows_ ? GetSystemMetrics(SM_CXVSCROLL) : 0;
        // In a control narrower than the arrows this keeps the edit's width from going negative:
        // at a width of 10 the arrows take all 10 and the edit 0.
        arrows = std::min(arrows, static_cast<int>(r.right - r.left));
        MoveWindow(hwnd_, r.left, r.top, r.right - r.left - arrows, r.bottom - r.top, TRUE);
        if (arrows_) MoveWindow(arrows_, r.right - arrows, r.top, arrows, r.bottom - r.top, TRUE);
    }

    HWND arrows_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Track bar, time picker

class TrackBarPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    TrackBar& bar() const { return As<TrackBar>(control_); }
    void Create(HWND parent) override {
        Make(TRACKBAR_CLASSW, L"", kChild | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0, parent);
        // The cached values start at -1, so for ordinary settings this first call sends both the
        // tick frequency and the line size to the new window.
        SyncFields();
    }
    void Apply(Change what, int index) override {
        if (what == Change::Range) {
            // The minimum is set without a redraw and the maximum with one, so the bar is painted
            // once, with both ends in place.
            SendMessageW(hwnd_, TBM_SETRANGEMIN, FALSE, bar().Min());
            SendMessageW(hwnd_, TBM_SETRANGEMAX, TRUE, bar().Max());
        } else if (what == Change::Value) {
            SendMessageW(hwnd_, TBM_SETPOS, TRUE, bar().Position());
        } else if (what != Change::Text) {
            NativePeer::Apply(what, index);
        }
    }
    void OnScroll(HWND, int) override {
        const int native = static_cast<int>(SendMessageW(hwnd_, TBM_GETPOS, 0, 0));
        // Dragging sends many scroll messages, and several can report the same position. Stopping
        // here keeps the object from hearing about a move that did not happen.
        if (native == bar().Position()) return;
        bar().UserSetPosition(native);
        // The thumb has already moved in the window. Sending the value back puts it where the
        // object left it, if that limited or refused the move.
        Changed(Change::Value, -1);
    }
    void SyncFields() override {
        if (bar().Frequency != frequency_) {
            frequency_ = bar().Frequency;
            // A frequency of zero or less is sent as 1, while the cache keeps the field's own
            // value. Caching the corrected number instead would make every later sync see a
            // difference.
            SendMessageW(hwnd_, TBM_SETTICFREQ, static_cast<WPARAM>(std::max(1, frequency_)), 0);
        }
        if (bar().LineSize != line_size_) {
            line_size_ = bar().LineSize;
            SendMessageW(hwnd_, TBM_SETLINESIZE, 0, line_size_);
        }
    }

  private:
    int frequency_ = -1, line_size_ = -1;
};

// The object's day number counts from 30 December 1899, as the platform's dates do.
SYSTEMTIME ToSystemTime(int day, int seconds) {
    // Civil date from a day count (Howard Hinnant's algorithm), shifted to 1970-01-01.
    long long z = static_cast<long long>(day) - 25569 + 719468;
    // An era is 400 years, or 146097 days. Integer division rounds toward zero, so a negative z is
    // shifted first to round down, which keeps doe within 0 to 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March here, so mp 0 is March and mp 10 is January. January and
    // February belong to the next civil year, which is why y gains one when m is 2 or less.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2);
    SYSTEMTIME st{};
    // A year below zero would wrap around in the unsigned WORD, so the year is held within a range
    // first. Only the year is limited; month and day stay as computed.
    st.wYear = static_cast<WORD>(std::clamp<long long>(y, 1753, 9999));
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    // Takes seconds since midnight, which must stay below 86400 for a valid hour. 47109 splits
    // into 13 hours, 785 % 60 = 5 minutes and 9 seconds.
    st.wHour = static_cast<WORD>(seconds / 3600);
    st.wMinute = static_cast<WORD>(seconds / 60 % 60);
    st.wSecond = static_cast<WORD>(seconds % 60);
    return st;
}

class TimePickerPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    DateTimePicker& picker() const { return As<DateTimePicker>(control_); }
    void Create(HWND parent) override {
        Make(DATETIMEPICK_CLASSW, L"", kChild | WS_TABSTOP | DTS_TIMEFORMAT | DTS_UPDOWN, 0,
             parent);
    }
    void Apply(Change what, int index) override {
        if (what == Change::Value) {
            // The control shows only the time but takes a full date and time, so the object's day
            // has to be sent along in valid form.
            SYSTEMTIME st = ToSystemTime(picker().Date(), picker().Time());
            SendMessageW(hwnd_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
        } else if (what != Change::Text) {
            NativePeer::Apply(what, index);
        }
    }
    bool OnNotify(NMHDR& hdr, LRESULT& result) override {
        if (hdr.code != DTN_DATETIMECHANGE) return false;
        auto& change = reinterpret_cast<NMDATETIMECHANGE&>(hdr);
        if (change.dwFlags == GDT_VALID) {
            const SYSTEMTIME& st = change.st;
            // The reverse of the split in ToSystemTime: 13:05:09 gives 46800 + 300 + 9 = 47109.
            // The date in the notification is ignored, so a change here never moves the object's
            // day.
            const int seconds = st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
            // The control may report the same time more than once for one change, and the
            // comparison lets only a real difference reach the object.
            if (seconds != picker().Time()) {
                picker().UserSetTime(seconds);
                Changed(Change::Value, -1);
            }
        }
        return true;
    }
};

// ---------------------------------------------------------------------------------------------
// Lists

class ComboPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    ComboBox& combo() const { return As<ComboBox>(control_); }
    void Create(HWND parent) override {
        Make(WC_COMBOBOXW, L"", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, parent);
        // Place reads this copy and not the field, so it has to be filled before the first Bounds
        // arrives.
        drop_down_count_ = combo().DropDownCount;
    }
    void Apply(Change what, int index) override {
        switch (what) {
            case Change::Items:
                // Clearing the list also drops the selection, so the item case must run into the
                // ItemIndex case to set it again. CB_ADDSTRING copies the text, which is why a
                // temporary string is enough.
                SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
                for (const std::string& item : combo().Items())
                    SendMessageW(hwnd_, CB_ADDSTRING, 0,
                                 reinterpret_cast<LPARAM>(Wide(item).c_str()));
                [[fallthrough]];
            case Change::ItemIndex:
                // An index of -1 clears the selection, so an object with nothing selected needs no
                // case of its own.
                SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(combo().ItemIndex()), 0);
                break;
            case Change::Bounds:
            case Change::Font:
                // The base class sizes the window first and Place then corrects its height. A new
                // font needs this too, because the item and field heights that Place reads follow
                // from it.
                NativePeer::Apply(what, index);
                Place();
                break;
            case Change::Text:  // the selected item's text, shown by the selection
                break;
            default:
                NativePeer::Apply(what, index);
        }
    }
    HBRUSH OnCtlColor(HDC) override { return nullptr; }
    void OnCommand(HWND, int code) override {
        if (code != CBN_SELCHANGE) return;
        combo().UserSelect(static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)));
        // The window has already switched to the picked item. If the object kept or chose another
        // one, the two indexes differ and the selection is written back.
        if (SendMessageW(hwnd_, CB_GETCURSEL, 0, 0) != combo().ItemIndex())
            Changed(Change::ItemIndex, -1);
    }
    void SyncFields() override {
        if (combo().DropDownCount == drop_down_count_) return;
        drop_down_count_ = combo().DropDownCount;
        Place();
    }

  private:
    // The window's height covers the dropped-down list; the selection field sizes itself.
    void Place() {
        NativePeer* parent = ParentPeer();
        if (!parent) return;
        RECT r = parent->ChildRect(control_);
        const int item = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0));
        const int field = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, WPARAM(-1), 0));
        // With a field height of 18, items of 16 and a drop-down count of 8 this gives 18 + 8 +
        // 128 + 2 = 156. The count is taken as at least 1, so the list never opens without a row.
        const int height = field + 8 + std::max(1, drop_down_count_) * item + 2;
        MoveWindow(hwnd_, r.left, r.top, r.right - r.left, height, TRUE);
    }
    int drop_down_count_ = 8;
};

class ListBoxPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    ListBox& list() const { return As<ListBox>(control_); }
    void Create(HWND parent) override {
        // Fixed for the life of the window, because a list box cannot change its selection style
        // after it is created. The code below tests this copy, so the messages sent always fit the
        // kind of window that exists.
        multi_ = list().MultiSelect;
        Make(WC_LISTBOXW, L"",
             kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                 (multi_ ? LBS_EXTENDEDSEL : 0),
             WS_EX_CLIENTEDGE, parent);
    }
    void Apply(Change what, int index) override {
        switch (what) {
            case Change::Items:
                SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
                for (const std::string& item : list().Items())
                    SendMessageW(hwnd_, LB_ADDSTRING, 0,
                                 reinterpret_cast<LPARAM>(Wide(item).c_str()));
                [[fallthrough]];
            case Change::ItemIndex:
            case Change::Selection:
                // The two kinds need different messages: LB_SETCURSEL works only on a
                // single-selection list and LB_SETSEL only on a multi-selection one. Refilling the
                // list loses the selection, so the Items case ends here as well.
                if (!multi_) {
                    SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(list().ItemIndex()), 0);
                    break;
                }
                for (int i = 0; i < list().Count(); ++i)
                    SendMessageW(hwnd_, LB_SETSEL, list().Selected(i), i);
                // A multi-selection list has no single selected row, so the object's current row
                // is shown as the caret. It is the same row that OnCommand reads back as the item
                // index.
                SendMessageW(hwnd_, LB_SETCARETINDEX, static_cast<WPARAM>(list().ItemIndex()),
                             FALSE);
                break;
            case Change::Text:
                break;
            default:
                NativePeer::Apply(what, index);
        }
    }
    // The object's colour of a list is the button face it never changes: lists keep the
    // system's window colours.
    HBRUSH OnCtlColor(HDC) override { return nullptr; }
    void OnCommand(HWND, int code) override {
        if (code == LBN_DBLCLK) UserDblClick(control_);
        if (code != LBN_SELCHANGE) return;
        if (!multi_) {
            const int row = static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0));
            // LB_GETCURSEL answers -1 when nothing is selected, and that must not reach the object
            // as a row.
            if (row >= 0) list().UserSelect(row);
        } else {
            // Shift and control clicks: the caret row becomes current, every row keeps what
            // the window shows.
            const bool ok = UserInput(list(), [&] {
                list().SetItemIndex(static_cast<int>(SendMessageW(hwnd_, LB_GETCARETINDEX, 0, 0)));
                for (int i = 0; i < list().Count(); ++i)
                    list().SetSelected(i, SendMessageW(hwnd_, LB_GETSEL, i, 0) > 0);
            });
            if (ok) list().UserClick();
        }
        // Runs after both branches, so a selection the object refused or altered is replaced in
        // the window by the one it holds.
        Changed(Change::Selection, -1);
    }

  private:
    bool multi_ = false;
};

class ListViewPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    ListView& view() const { return As<ListView>(control_); }

    void Create(HWND parent) override {
        Make(WC_LISTVIEWW, L"", kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | Style(),
             WS_EX_CLIENTEDGE, parent);
        SyncFields();
    }
    void Apply(Change what, int index) override {
        switch (what) {
            case Change::Columns:
                // Deleting column 0 moves the next one into its place, so the loop repeats until
                // the window reports that there is nothing left to delete.
                while (SendMessageW(hwnd_, LVM_DELETECOLUMN, 0, 0)) {
                }
                for (int i = 0; i < view().ColumnCount(); ++i) {
                    std::wstring caption = Wide(view().Columns()[i].caption);
                    LVCOLUMNW col{};
                    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
                    col.pszText = caption.data();
                    col.cx = view().Columns()[i].width;
                    col.iSubItem = i;
                    SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
                }
                // The cells are filled by visible column, so a new set of columns needs every row
                // written again.
                Rebuild();
                break;
            case Change::Rows: {
                // Rows are only ever appended one at a time, deleted or cleared, and every
                // change is mirrored at once: one more row than the window has is an append.
                const int shown = static_cast<int>(SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0));
                if (view().Count() == shown + 1) {
                    Insert(shown);
                } else {
                    Rebuild();
                }
                break;
            }
            case Change::Row:
                // The row index comes from outside, and one that the object no longer has is
                // dropped here.
                if (index >= 0 && index < view().Count()) Update(index);
                break;
            case Change::Text:
                break;
            default:
                NativePeer::Apply(what, index);
        }
    }
    bool OnNotify(NMHDR& hdr, LRESULT& result) override {
        switch (hdr.code) {
            case LVN_ITEMCHANGED: {
                auto& nm = reinterpret_cast<NMLISTVIEW&>(hdr);
                // Rows also report changes of text or image. Only a state change can carry a
                // selection or a check mark, so the others end here.
                if (!(nm.uChanged & LVIF_STATE)) return true;
                if (nm.iItem >= 0) {
                    FromWindow(nm.iItem);
                } else {
                    // An index of -1 means that the change applies to all rows at once, so each
                    // one is compared with the object.
                    for (int i = 0; i < view().Count(); ++i) FromWindow(i);
                }
                return true;
            }
            case LVN_ENDLABELEDITW: {
                auto& nm = reinterpret_cast<NMLVDISPINFOW&>(hdr);
                // The text is null when the user cancels the label edit, and the object then keeps
                // its caption.
                if (nm.item.pszText && nm.item.iItem >= 0 && nm.item.iItem < view().Count()) {
                    const int row = nm.item.iItem;
                    std::string text = Utf8(nm.item.pszText);
                    UserInput(view(), [&] { view().SetItemCaption(row, text); });
                }
                result = FALSE;  // the caption came back through the row's change
                return true;
            }
            case NM_CLICK:
                control_.UserClick();
                return true;
            case NM_DBLCLK:
                UserDblClick(control_);
                return true;
        }
        return false;
    }
    void SyncFields() override {
        DWORD ex = (view().Checkboxes ? LVS_EX_CHECKBOXES : 0) |
                   (view().GridLines ? LVS_EX_GRIDLINES : 0) |
                   (view().RowSelect ? LVS_EX_FULLROWSELECT : 0);
        const DWORD mask = LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
        // The first call always gets in: ex can hold no more than three bits, so it never equals
        // the starting value of all ones.
        if (ex != ex_style_) {
            bool was = updating_;
            updating_ = true;
            ex_style_ = ex;
            SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, mask, ex);
            // Turning check boxes on gives every row an unticked box: put the marks back.
            for (int i = 0; i < view().Count(); ++i) SetStates(i);
            // Puts back the earlier value instead of false, so a call made while an outer update
            // is running does not end that update early.
            updating_ = was;
        }
        const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
        // Clears just the two bits that Style decides and sets them anew, so the report view,
        // border and other style bits stay as they are.
        const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(LVS_SINGLESEL | LVS_EDITLABELS)) |
                                static_cast<LONG_PTR>(Style());
        if (wanted != style) SetWindowLongPtrW(hwnd_, GWL_STYLE, wanted);
    }

  private:
    DWORD Style() const {
        return (view().MultiSelect ? 0 : LVS_SINGLESEL) |
               (view().ReadOnlyCaptions ? 0 : LVS_EDITLABELS);
    }
    // Texts of the visible columns only; the object keeps every sub-item.
    void SetTexts(int row) {
        const ListItem& item = view().Item(row);
        std::wstring caption = Wide(item.caption);
        SendMessageW(hwnd_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(Text(0, caption)));
        // Window column 0 is the caption and column n holds sub-item n - 1, so column 2 shows
        // SubItem(row, 1). Sub-items beyond the last column are skipped.
        for (int col = 1; col < view().ColumnCount(); ++col) {
            std::wstring sub = Wide(view().SubItem(row, col - 1));
            SendMessageW(hwnd_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(Text(col, sub)));
        }
    }
    // Returns a pointer to the shared member item_, which points into the caller's string. It is
    // good only for the message sent at once: the next call overwrites it, and the string must
    // still be alive.
    LVITEMW* Text(int col, std::wstring& text) {
        item_ = LVITEMW{};
        item_.iSubItem = col;
        item_.pszText = text.data();
        return &item_;
    }
    void SetStates(int row) {
        LVITEMW st{};
        // The mask limits what is written. The check image is touched only when check boxes are
        // on, and the focus mark is never changed.
        st.stateMask = LVIS_SELECTED | (view().Checkboxes ? LVIS_STATEIMAGEMASK : 0);
        st.state = States(row);
        SendMessageW(hwnd_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&st));
    }
    void Insert(int row) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        std::wstring caption = Wide(view().Item(row).caption);
        item.pszText = caption.data();
        SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // The insert carries only the caption, so Update follows with the sub-items, selection and
        // check mark. It writes by row number and therefore needs the row to exist first.
        Update(row);
    }
    void Update(int row) {
        SetTexts(row);
        SetStates(row);
    }
    void Rebuild() {
        // Drawing is switched off so that a long list does not repaint for each row. Switching it
        // on again does not repaint by itself, hence the InvalidateRect at the end.
        SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0);
        for (int i = 0; i < view().Count(); ++i) Insert(i);
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    // The user changed a row's check mark or selection in the window: the object's setters,
    // then the window shows whatever the object decided.
    void FromWindow(int row) {
        // A notification can name a row that the window still has and the object does not, so the
        // row is checked before it is used.
        if (row >= view().Count()) return;
        const UINT state = static_cast<UINT>(
            SendMessageW(hwnd_, LVM_GETITEMSTATE, row, LVIS_SELECTED | LVIS_STATEIMAGEMASK));
        if (view().Checkboxes) {
            // The check mark is stored as a state image number in bits 12 to 15: 1 is an empty
            // box, 2 a ticked one and 0 no box yet. A state of 0x2002 is a selected row with image
            // 2. Zero is skipped so that a row still without a box does not count as unticked.
            const UINT image = (state & LVIS_STATEIMAGEMASK) >> 12;
            if (image != 0 && (image == 2) != view().Checked(row))
                view().UserCheck(row, image == 2);
        }
        const bool selected = (state & LVIS_SELECTED) != 0;
        if (selected != view().Selected(row))
            UserInput(view(), [&] { view().SetSelected(row, selected); });
        // States gives what the object settled on. The row is written again only where the window
        // differs, with updating_ set so that this write is marked as the peer's own.
        if (row < view().Count() && state != States(row)) {
            bool was = updating_;
            updating_ = true;
            SetStates(row);
            updating_ = was;
        }
    }
    // Builds the same bits that FromWindow reads, so the two can be compared directly. A selected
    // and ticked row gives 0x0002 + 0x2000 = 0x2002.
    UINT States(int row) const {
        return (view().Selected(row) ? LVIS_SELECTED : 0) |
               (view().Checkboxes ? INDEXTOSTATEIMAGEMASK(view().Checked(row) ? 2 : 1) : 0);
    }

    DWORD ex_style_ = 0xFFFFFFFF;
    LVITEMW item_{};
};

// ---------------------------------------------------------------------------------------------
// Tabs

class TabSetPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    TabSet& tabs() const { return As<TabSet>(control_); }
    void Create(HWND parent) override { Make(WC_TABCONTROLW, L"", kChild | WS_TABSTOP, 0, parent); }
    void Apply(Change what, int index) override {
        switch (what) {
            case Change::Tabs:
                // Deleting the tabs loses the current one, so this case runs on into Page, which
                // selects the object's tab again.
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
            // FALSE lets the switch go ahead. The object is asked afterwards, on TCN_SELCHANGE.
            result = FALSE;
            return true;
        }
        if (hdr.code != TCN_SELCHANGE) return false;
        // The new tab is known only once the control switched: a refused switch goes back.
        tabs().UserSelect(static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)));
        Changed(Change::Page, -1);
        return true;
    }

  public:
    // Static and public because the page control fills its own tabs with it. The control copies
    // the text during the message, so the local string may end with the call.
    static void InsertTab(HWND h, int at, const std::string& text) {
        std::wstring w = Wide(text);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = w.data();
        SendMessageW(h, TCM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
    }
};

// Tabs only for the sheets whose tab is visible: tab k is the k-th such sheet.
class PageControlPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

    RECT ChildRect(const Control&) const override {
        RECT r = FillClient(hwnd_);
        // Shrinks the client area to the part below and inside the tabs, which is where the sheets
        // go. The result depends on the tabs and their font, so Layout has to follow a change of
        // either.
        SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // Goes by the active page and not by the selected tab, so an active sheet whose tab is hidden
    // is still shown.
    bool ShowsChild(const Control& child) const override { return pages().ActivePage() == &child; }
    void ChildAdded(Control&) override { Changed(Change::Tabs, -1); }
    void ChildRemoved(const Control& child) override {
        if (!hwnd_) return;
        // The child may still be in the parent's list while it is being removed, so rebuilding the
        // tabs and the layout must pass over it. The pointer is only compared, and it is reset as
        // soon as the rebuild is over.
        removed_ = &child;
        Changed(Change::Tabs, -1);
        removed_ = nullptr;
    }
    void SheetCaptionChanged() { Changed(Change::Tabs, -1); }

  protected:
    PageControl& pages() const { return static_cast<PageControl&>(control_); }
    void Create(HWND parent) override {
        Make(WC_TABCONTROLW, L"", kChild | WS_CLIPCHILDREN | WS_TABSTOP, WS_EX_CONTROLPARENT,
             parent);
    }
    void Apply(Change what, int index) override {
        switch (what) {
            case Change::Tabs:
                tab_sheets_.clear();
                SendMessageW(hwnd_, TCM_DELETEALLITEMS, 0, 0);
                for (int i = 0; i < pages().PageCount(); ++i) {
                    Control* child = pages().Children()[static_cast<std::size_t>(i)];
                    // The removed child is tested first, so its TabVisible is never asked.
                    // Children() and Page() are read with the same index, which relies on the
                    // sheets being the only children and in the same order.
                    if (child == removed_ || !pages().Page(i)->TabVisible()) continue;
                    TabSetPeer::InsertTab(hwnd_, static_cast<int>(tab_sheets_.size()),
                                          child->Text());
                    tab_sheets_.push_back(pages().Page(i));
                }
                SelectActiveTab();
                Layout();
                break;
            case Change::Page:
                SelectActiveTab();
                Layout();
                break;
            case Change::Bounds:
            case Change::Font:
                NativePeer::Apply(what, index);
                Layout();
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
        const int tab = static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
        // A tab number is not a page number once a sheet is hidden. With sheets 0, 1 and 2 and the
        // middle one hidden, tab 1 stands for tab_sheets_[1], whose PageIndex is 2.
        if (tab >= 0 && tab < static_cast<int>(tab_sheets_.size()))
            pages().UserSelect(tab_sheets_[static_cast<std::size_t>(tab)]->PageIndex());
        Changed(Change::Page, -1);  // a refused switch puts the tab back
        return true;
    }

  private:
    void SelectActiveTab() {
        shown_ = pages().ActivePage();
        auto it = std::find(tab_sheets_.begin(), tab_sheets_.end(), shown_);
        // No tab is selected when the active sheet has none, either because its tab is hidden or
        // because it is being removed.
        const int tab = it == tab_sheets_.end() ? -1 : static_cast<int>(it - tab_sheets_.begin());
        SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    }
    void Layout() {
        for (Control* child : control_.Children())
            if (child != removed_)
                if (Peer* p = child->GetPeer()) {
                    p->Changed(Change::Bounds, -1);
                    p->Changed(Change::Visible, -1);
                }
    }

    // The sheets keep their place among the children when one before them goes, the
    // active index does not: the page shown is checked again before the next wait.
    void SyncFields() override {
        // Rebuilds all the tabs and not just the selection, so tab_sheets_ is fresh as well. The
        // rebuild sets shown_ to the active page, which ends the difference.
        if (pages().ActivePage() != shown_) Changed(Change::Tabs, -1);
    }

    std::vector<TabSheet*> tab_sheets_;
    const TabSheet* shown_ = nullptr;
    const Control* removed_ = nullptr;
};

// Defined down here because it needs the complete PageControlPeer. The sheet's caption is the text
// of a tab in the parent's window, so the parent has to redo its tabs. The static_cast relies on a
// sheet having a page control as its parent; a missing parent peer is skipped.
void TabSheetPeer::Apply(Change what, int index) {
    ContainerPeer::Apply(what, index);
    if (what == Change::Text)
        if (auto* owner = static_cast<PageControlPeer*>(ParentPeer())) owner->SheetCaptionChanged();
}

}  // namespace

// The first match wins, so a class derived from another one in this list has to be tested before
// its base. Spin edits and radio buttons have no line of their own: they pass as Edit and
// CheckBox, and their peers tell them apart. A control that matches nothing becomes a plain
// container. The peer works on the control itself, not on a copy, so the control must outlive it.
std::unique_ptr<NativePeer> CreatePeer(Control& c) {
    if (auto* f = dynamic_cast<Form*>(&c)) return CreateFormPeer(*f);
    if (dynamic_cast<PageControl*>(&c)) return std::make_unique<PageControlPeer>(c);
    if (dynamic_cast<TabSheet*>(&c)) return std::make_unique<TabSheetPeer>(c);
    if (dynamic_cast<TabSet*>(&c)) return std::make_unique<TabSetPeer>(c);
    if (dynamic_cast<Notebook*>(&c)) return std::make_unique<NotebookPeer>(c);
    if (dynamic_cast<ListView*>(&c)) return std::make_unique<ListViewPeer>(c);
    if (dynamic_cast<ListBox*>(&c)) return std::make_unique<ListBoxPeer>(c);
    if (dynamic_cast<ComboBox*>(&c)) return std::make_unique<ComboPeer>(c);
    if (dynamic_cast<DateTimePicker*>(&c)) return std::make_unique<TimePickerPeer>(c);
    if (dynamic_cast<TrackBar*>(&c)) return std::make_unique<TrackBarPeer>(c);
    if (dynamic_cast<Edit*>(&c)) return std::make_unique<EditPeer>(c);
    if (dynamic_cast<CheckBox*>(&c)) return std::make_unique<CheckPeer>(c);
    if (dynamic_cast<Button*>(&c)) return std::make_unique<ButtonPeer>(c);
    if (dynamic_cast<Label*>(&c)) return std::make_unique<LabelPeer>(c);
    if (dynamic_cast<GroupBox*>(&c)) return std::make_unique<GroupBoxPeer>(c);
    if (dynamic_cast<Panel*>(&c)) return std::make_unique<PanelPeer>(c);
    if (dynamic_cast<Shape*>(&c) || dynamic_cast<Image*>(&c)) return std::make_unique<ShapePeer>(c);
    return std::make_unique<ContainerPeer>(c);
}

}  // namespace ui::win32
