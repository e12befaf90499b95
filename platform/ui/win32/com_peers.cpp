// The peers of the common controls: track bars, time pickers, list views, page controls and
// their tab sheets.
#include <algorithm>

#include "platform/ui/ui.h"
#include "platform/ui/win32/peers.h"

namespace ui::win32 {

namespace {

// Mirrors a TrackBar into the native control and returns the user's moves through UserSetPosition.
// Text changes are ignored, as the window shows no caption.
class TrackBarPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    TrackBar& bar() const { return As<TrackBar>(control_); }
    void Create(HWND parent) override {
        Make(TRACKBAR_CLASSW, L"", kChild | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0, parent);
    }
    void Apply(Change what, int index) override {
        if (what == Change::Style) {
            // A frequency of 0 or less is sent as 1. The int() turns the property into a plain
            // int, so that both arguments of std::max have one type.
            SendMessageW(hwnd_, TBM_SETTICFREQ, static_cast<WPARAM>(std::max(1, int(bar().Frequency))),
                         0);
            SendMessageW(hwnd_, TBM_SETLINESIZE, 0, bar().LineSize);
        } else if (what == Change::Range) {
            // The first argument is the redraw flag: the bar is redrawn once, when both ends of
            // the range are in.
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
        // Scroll messages also arrive when the position stays put, as when the mouse button is
        // released; those must not reach the object.
        if (native == bar().Position()) return;
        bar().UserSetPosition(native);
        // The setter or a handler may have settled on another position, so the window is told to
        // show the object's value.
        Changed(Change::Value, -1);
    }
};

// The object's day number counts from 30 December 1899, as the platform's dates do.
SYSTEMTIME ToSystemTime(int day, int seconds) {
    // Civil date from a day count (Howard Hinnant's algorithm), shifted to 1970-01-01.
    long long z = static_cast<long long>(day) - 25569 + 719468;
    // z counts days from 1 March of year 0, which puts the leap day at the end of a year. An era
    // is 400 years, or 146097 days; the correction for negative z makes the division round down.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes the leap days out of the day of the era before dividing by 365, giving a year of the
    // era from 0 to 399.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp is the month counted from March as 0, which is why January and February come out as 10
    // and 11 and belong to the next calendar year below.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    // Day 25569 gives z 719468, era 4, day of era 135080, year of era 369, day of year 306 and mp
    // 10: 1 January, and with the added one the year is 369 + 1600 + 1 = 1970.
    const long long y = yoe + era * 400 + (m <= 2);
    SYSTEMTIME st{};
    // Held in range before the cast, as a negative or very large year would wrap in a WORD.
    st.wYear = static_cast<WORD>(std::clamp<long long>(y, 1753, 9999));
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    // 3725 seconds become 1:02:05: 3725 / 3600 is 1, 62 % 60 is 2 and 3725 % 60 is 5.
    st.wHour = static_cast<WORD>(seconds / 3600);
    st.wMinute = static_cast<WORD>(seconds / 60 % 60);
    st.wSecond = static_cast<WORD>(seconds % 60);
    return st;
}

// Shows and edits only the time of day. The object's date travels along because the control takes
// a full SYSTEMTIME, but it is not read back.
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
            SYSTEMTIME st = ToSystemTime(picker().Date(), picker().Time());
            SendMessageW(hwnd_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
        } else if (what != Change::Text) {
            NativePeer::Apply(what, index);
        }
    }
    bool OnNotify(NMHDR& hdr, LRESULT& result) override {
        if (hdr.code != DTN_DATETIMECHANGE) return false;
        auto& change = reinterpret_cast<NMDATETIMECHANGE&>(hdr);
        // A notice without a valid time changes nothing, yet still counts as handled.
        if (change.dwFlags == GDT_VALID) {
            const SYSTEMTIME& st = change.st;
            const int seconds = st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
            // The control can report the same time more than once; only a real change goes to the
            // object, whose resulting value is then shown again.
            if (seconds != picker().Time()) {
                picker().UserSetTime(seconds);
                Changed(Change::Value, -1);
            }
        }
        return true;
    }
};

// Mirrors a ListView in report style. Rows go from the object to the window through Insert, Update
// and Rebuild; the user's ticks and selections come back through FromWindow, which calls the
// object's setters and then corrects the window where the object decided otherwise.
class ListViewPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    ListView& view() const { return As<ListView>(control_); }

    void Create(HWND parent) override {
        Make(WC_LISTVIEWW, L"", kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | Style(),
             WS_EX_CLIENTEDGE, parent);
    }
    void Apply(Change what, int index) override {
        switch (what) {
            case Change::Style:
                ApplyStyles();
                break;
            case Change::Columns:
                // Removing column 0 moves the others down, so the loop repeats until the message
                // fails for want of a column.
                while (SendMessageW(hwnd_, LVM_DELETECOLUMN, 0, 0)) {
                }
                for (int i = 0; i < view().ColumnCount(); ++i) {
                    // A local copy, because pszText wants a writable buffer that stays alive while
                    // the message runs.
                    std::wstring caption = Wide(view().Columns()[i].caption);
                    LVCOLUMNW col{};
                    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
                    col.pszText = caption.data();
                    col.cx = view().Columns()[i].width;
                    col.iSubItem = i;
                    SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
                }
                // The cells are filled per column, so new columns need all rows written again.
                Rebuild();
                break;
            case Change::Rows: {
                // Rows are only ever appended one at a time, deleted or cleared, and every
                // change is mirrored at once: one more row than the window has is an append.
                const int shown = static_cast<int>(SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0));
                // With 3 rows in the window, 4 in the object means a new row 3 and is inserted
                // alone; 2 or 0 means a full refill.
                if (view().Count() == shown + 1) {
                    Insert(shown);
                } else {
                    Rebuild();
                }
                break;
            }
            case Change::Row:
                // An index that no longer names a row is ignored.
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
                // Text changes raise this notice as well; only state changes carry a tick or a
                // selection.
                if (!(nm.uChanged & LVIF_STATE)) return true;
                // An item of -1 means that the change applies to all rows, so each of them is
                // read.
                if (nm.iItem >= 0) {
                    FromWindow(nm.iItem);
                } else {
                    for (int i = 0; i < view().Count(); ++i) FromWindow(i);
                }
                return true;
            }
            case LVN_ENDLABELEDITW: {
                auto& nm = reinterpret_cast<NMLVDISPINFOW&>(hdr);
                // The text is null when the user cancels the edit. Row and text are copied first,
                // so the setter does not depend on the notification's own buffer.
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
    void ApplyStyles() {
        DWORD ex = (view().Checkboxes ? LVS_EX_CHECKBOXES : 0) |
                   (view().GridLines ? LVS_EX_GRIDLINES : 0) |
                   (view().RowSelect ? LVS_EX_FULLROWSELECT : 0);
        // The mask confines the message to these three bits, so other extended styles of the
        // window stay as they are.
        const DWORD mask = LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
        if (ex != ex_style_) {
            // The flag marks the window changes as the peer's own. It returns to its former value
            // rather than to false, so an update around this one stays marked.
            bool was = updating_;
            updating_ = true;
            ex_style_ = ex;
            SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, mask, ex);
            // Turning check boxes on gives every row an unticked box: put the marks back.
            for (int i = 0; i < view().Count(); ++i) SetStates(i);
            updating_ = was;
        }
        // Only the two bits that Style() decides are replaced; the rest, such as visibility, are
        // kept, and an unchanged style is not written.
        const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
        const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(LVS_SINGLESEL | LVS_EDITLABELS)) |
                                static_cast<LONG_PTR>(Style());
        if (wanted != style) SetWindowLongPtrW(hwnd_, GWL_STYLE, wanted);
    }

  private:
    // Both flags are the reverse of the object's properties. Create and ApplyStyles share this, so
    // the window starts with the style that later updates compare against.
    DWORD Style() const {
        return (view().MultiSelect ? 0 : LVS_SINGLESEL) |
               (view().ReadOnlyCaptions ? 0 : LVS_EDITLABELS);
    }
    // Texts of the visible columns only; the object keeps every sub-item.
    void SetTexts(int row) {
        const ListItem& item = view().Item(row);
        std::wstring caption = Wide(item.caption);
        SendMessageW(hwnd_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(Text(0, caption)));
        // Column 0 is the caption, so column col shows sub-item col - 1: three columns show
        // sub-items 0 and 1.
        for (int col = 1; col < view().ColumnCount(); ++col) {
            std::wstring sub = Wide(view().SubItem(row, col - 1));
            SendMessageW(hwnd_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(Text(col, sub)));
        }
    }
    LVITEMW* Text(int col, std::wstring& text) {
        // The returned pointer is to the one member item_, overwritten by the next call, and it
        // borrows the text's buffer: use it for a single message while the string lives.
        item_ = LVITEMW{};
        item_.iSubItem = col;
        item_.pszText = text.data();
        return &item_;
    }
    void SetStates(int row) {
        LVITEMW st{};
        // The mask limits the write to the selection and, with check boxes, the state image; focus
        // and other state bits are untouched.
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
        // An insert can carry only the caption, so the sub-items, the tick and the selection are
        // written afterwards.
        Update(row);
    }
    void Update(int row) {
        SetTexts(row);
        SetStates(row);
    }
    void Rebuild() {
        // Drawing is off during the refill to avoid a repaint for each row. Turning it on again
        // does not repaint by itself, hence the InvalidateRect.
        SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0);
        for (int i = 0; i < view().Count(); ++i) Insert(i);
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    // The user changed a row's check mark or selection in the window: the object's setters,
    // then the window shows whatever the object decided.
    void FromWindow(int row) {
        // The window may still hold a row that the object has already dropped.
        if (row >= view().Count()) return;
        const UINT state = static_cast<UINT>(
            SendMessageW(hwnd_, LVM_GETITEMSTATE, row, LVIS_SELECTED | LVIS_STATEIMAGEMASK));
        if (view().Checkboxes) {
            // The state image number sits in bits 12 to 15: 0x1000 is image 1, unticked, and
            // 0x2000 is image 2, ticked. 0 means that the row has no box yet and says nothing
            // about a tick.
            const UINT image = (state & LVIS_STATEIMAGEMASK) >> 12;
            if (image != 0 && (image == 2) != view().Checked(row))
                view().UserCheck(row, image == 2);
        }
        const bool selected = (state & LVIS_SELECTED) != 0;
        if (selected != view().Selected(row))
            UserInput(view(), [&] { view().SetSelected(row, selected); });
        // The count is tested again because handlers run by the setters may have removed rows. If
        // the user ticks a row and the object refuses, state holds 0x2000 and States gives 0x1000,
        // so the window is set back.
        if (row < view().Count() && state != States(row)) {
            bool was = updating_;
            updating_ = true;
            SetStates(row);
            updating_ = was;
        }
    }
    // The state the window should show, in the same bits that FromWindow reads, so that the two
    // can be compared directly.
    UINT States(int row) const {
        return (view().Selected(row) ? LVIS_SELECTED : 0) |
               (view().Checkboxes ? INDEXTOSTATEIMAGEMASK(view().Checked(row) ? 2 : 1) : 0);
    }

    // Matches no combination of the three styles, so the first ApplyStyles always sends them.
    DWORD ex_style_ = 0xFFFFFFFF;
    LVITEMW item_{};
};

// Tabs only for the sheets whose tab is visible: tab k is the k-th such sheet. A sheet's windows
// are made the first time it shows; its tab is the page control's and is told of every caption.
class PageControlPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

    // Every sheet gets the same area: the client rectangle less what the tabs take, as computed by
    // the tab control.
    RECT ChildRect(const Control&) const override {
        RECT r = FillClient(hwnd_);
        SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    bool ShowsChild(const Control& child) const override { return pages().ActivePage() == &child; }
    bool CreatesLater(const Control& child) const override { return !ShowsChild(child); }
    // Index -1 rules out the caption shortcut in Apply and forces a full rebuild of the tabs.
    void ChildAdded(Control&) override { Changed(Change::Tabs, -1); }
    void ChildRemoved(const Control& child) override {
        if (!hwnd_) return;
        // Makes the rebuild and Layout pass over the departing sheet while it may still be listed
        // among the children. It is cleared right after, so no pointer to a gone control is kept.
        removed_ = &child;
        Changed(Change::Tabs, -1);
        removed_ = nullptr;
    }

  protected:
    PageControl& pages() const { return static_cast<PageControl&>(control_); }
    void Create(HWND parent) override {
        Make(WC_TABCONTROLW, L"", kChild | WS_CLIPCHILDREN | WS_TABSTOP, WS_EX_CONTROLPARENT,
             parent);
    }
    void Apply(Change what, int index) override {
        switch (what) {
            case Change::Tabs:
                // A sheet's new caption, with the same tabs shown: that tab's text alone.
                if (index >= 0 && SameTabs()) {
                    // Page and tab numbers differ once a tab is hidden: with page 1 hidden, page 2
                    // is tab 1. A sheet with a hidden tab is not found and needs no text.
                    const auto at = std::find(tab_sheets_.begin(), tab_sheets_.end(),
                                              pages().Page(index));
                    if (at != tab_sheets_.end())
                        SetTabText(hwnd_, static_cast<int>(at - tab_sheets_.begin()),
                                   pages().Page(index)->Text());
                    break;
                }
                // The list and the window's tabs are emptied and refilled together, as entry k
                // must always be the sheet behind tab k.
                tab_sheets_.clear();
                SendMessageW(hwnd_, TCM_DELETEALLITEMS, 0, 0);
                for (int i = 0; i < pages().PageCount(); ++i) {
                    Control* child = pages().Children()[static_cast<std::size_t>(i)];
                    if (child == removed_ || !pages().Page(i)->TabVisible()) continue;
                    InsertTab(hwnd_, static_cast<int>(tab_sheets_.size()),
                                          child->Text());
                    tab_sheets_.push_back(pages().Page(i));
                }
                // The new tabs carry no choice of their own, so the active one is marked again;
                // Layout follows because the tabs may now take more or less room.
                SelectActiveTab();
                Layout();
                break;
            case Change::Page:
                SelectActiveTab();
                Layout();
                break;
            case Change::Bounds:
            case Change::Font:
                // The base goes first, since the area left for the sheets depends on the new size
                // and font.
                NativePeer::Apply(what, index);
                Layout();
                break;
            case Change::Text:
                break;
            default:
                NativePeer::Apply(what, index);
        }
    }
    // Whether the window's tabs are still those of the sheets whose tab is visible.
    bool SameTabs() const {
        // k counts the visible sheets and must meet the same sheet at the same place in the list.
        // The window's own count is compared too, so a caption is never written to a tab that is
        // not there.
        std::size_t k = 0;
        for (int i = 0; i < pages().PageCount(); ++i) {
            if (!pages().Page(i)->TabVisible()) continue;
            if (k >= tab_sheets_.size() || tab_sheets_[k] != pages().Page(i)) return false;
            ++k;
        }
        return k == tab_sheets_.size() &&
               static_cast<std::size_t>(SendMessageW(hwnd_, TCM_GETITEMCOUNT, 0, 0)) == k;
    }
    bool OnNotify(NMHDR& hdr, LRESULT& result) override {
        if (hdr.code == TCN_SELCHANGING) {
            // FALSE lets the switch go ahead; the object gets its say in the TCN_SELCHANGE that
            // follows.
            result = FALSE;
            return true;
        }
        if (hdr.code != TCN_SELCHANGE) return false;
        const int tab = static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
        if (tab >= 0 && tab < static_cast<int>(tab_sheets_.size()))
            pages().UserSelect(tab_sheets_[static_cast<std::size_t>(tab)]->PageIndex());
        Changed(Change::Page, -1);  // a refused switch puts the tab back
        return true;
    }

  private:
    void SelectActiveTab() {
        auto it = std::find(tab_sheets_.begin(), tab_sheets_.end(), pages().ActivePage());
        // An active page without a visible tab is sent as -1. TCM_SETCURSEL raises no
        // TCN_SELCHANGE, so this does not come back as a user's choice.
        const int tab = it == tab_sheets_.end() ? -1 : static_cast<int>(it - tab_sheets_.begin());
        SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    }
    void Layout() {
        // Must come first: a sheet shown for the first time gets its windows here, and only then
        // has a peer for the loop to place and show.
        RealizeShownChildren();
        for (Control* child : control_.Children())
            if (child != removed_)
                if (Peer* p = child->GetPeer()) {
                    // Told to every sheet that has a peer, not just the active one, so that the
                    // sheet left behind is hidden as well.
                    p->Changed(Change::Bounds, -1);
                    p->Changed(Change::Visible, -1);
                }
    }

    std::vector<TabSheet*> tab_sheets_;
    // Set only while ChildRemoved runs; nullptr at all other times.
    const Control* removed_ = nullptr;
};

}  // namespace

// Chooses the peer by the control's dynamic type, so classes derived from these get the same peer.
// Any other control gives nullptr.
std::unique_ptr<NativePeer> CreateComPeer(Control& c) {
    if (dynamic_cast<PageControl*>(&c)) return std::make_unique<PageControlPeer>(c);
    if (dynamic_cast<TabSheet*>(&c)) return std::make_unique<ContainerPeer>(c);
    if (dynamic_cast<ListView*>(&c)) return std::make_unique<ListViewPeer>(c);
    if (dynamic_cast<DateTimePicker*>(&c)) return std::make_unique<TimePickerPeer>(c);
    if (dynamic_cast<TrackBar*>(&c)) return std::make_unique<TrackBarPeer>(c);
    return nullptr;
}

}  // namespace ui::win32
