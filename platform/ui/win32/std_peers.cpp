// The peers of the standard controls: buttons, check boxes, labels, group boxes, edits (with
// a spin edit's arrows), combo boxes and list boxes.
#include <algorithm>
#include <climits>

#include "platform/ui/ui.h"
#include "platform/ui/win32/peers.h"

namespace ui::win32 {

namespace {

class ButtonPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    void Create(HWND parent) override {
        Make(WC_BUTTONW, L"", kChild | WS_TABSTOP | Style(), 0, parent);
    }
    void Apply(Change what, int index) override {
        if (what == Change::Style)
            SendMessageW(hwnd_, BM_SETSTYLE, Style(), TRUE);
        else
            NativePeer::Apply(what, index);
    }
    void OnCommand(HWND, int code) override {
        if (code == BN_CLICKED) control_.UserClick();
    }
    HBRUSH OnCtlColor(HDC) override { return nullptr; }

  private:
    DWORD Style() const { return As<Button>(control_).Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }
};

// Check boxes and radio buttons keep no state of their own (no BS_AUTO* style): a click asks
// the object, and the object's state comes back through Changed.
class CheckPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    void Create(HWND parent) override {
        const bool radio = dynamic_cast<RadioButton*>(&control_) != nullptr;
        Make(WC_BUTTONW, L"", kChild | WS_TABSTOP | (radio ? BS_RADIOBUTTON : BS_CHECKBOX), 0,
             parent);
    }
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

// Text drawn on the parent's window: over the parent's background when transparent, else on
// the label's colour; a disabled label's text is embossed in the button highlight and shadow
// colours, as the platform greys a label.
class LabelPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;
    bool Windowless() const override { return true; }

    void PaintOn(HDC dc, const RECT& r) override {
        const auto& label = As<Label>(control_);
        if (!label.Transparent) FillRect(dc, &r, BrushFor(label.GetColor()));
        if (label.Text().empty()) return;
        const std::wstring text = Wide(label.Text());
        UINT format = DT_EXPANDTABS | (label.WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
        switch (static_cast<Alignment>(label.Alignment)) {
            case Alignment::LeftJustify:
                format |= DT_LEFT;
                break;
            case Alignment::RightJustify:
                format |= DT_RIGHT;
                break;
            case Alignment::Center:
                format |= DT_CENTER;
                break;
        }
        HGDIOBJ old = SelectObject(dc, FontFor(label.GetFont()));
        SetBkMode(dc, TRANSPARENT);
        RECT box = r;
        if (label.Enabled()) {
            SetTextColor(dc, ToColorRef(label.GetFont().color));
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
        } else {
            OffsetRect(&box, 1, 1);
            SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
            OffsetRect(&box, -1, -1);
            SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
        }
        SelectObject(dc, old);
    }

  protected:
    void Create(HWND) override {}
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
    // The box's window answers the hit test with "transparent": the mouse over its inside goes
    // to the window below, which looks into the box for a windowless control.
    bool PassesMouse() const override { return true; }
    // The box paints only its frame and caption, and the parent clips it out of its own
    // background: the inside is ours to fill.
    bool OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg != WM_ERASEBKGND) return NativePeer::OnMessage(h, msg, wp, lp, result);
        FillWith(h, reinterpret_cast<HDC>(wp), control_.GetColor());
        result = 1;
        return true;
    }
};

// ---------------------------------------------------------------------------------------------
// Edits

class EditPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    Edit& edit() const { return As<Edit>(control_); }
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
                SetTextIfDifferent(hwnd_, edit().Text());
                break;
            case Change::Style:
                SendMessageW(hwnd_, EM_SETPASSWORDCHAR,
                             static_cast<WPARAM>(static_cast<unsigned char>(edit().PasswordChar())),
                             0);
                InvalidateRect(hwnd_, nullptr, TRUE);
                break;
            case Change::ReadOnly:
                SendMessageW(hwnd_, EM_SETREADONLY, edit().ReadOnly(), 0);
                break;
            case Change::SelectAll:
                SendMessageW(hwnd_, EM_SETSEL, 0, -1);
                break;
            default:
                NativePeer::Apply(what, index);
        }
    }
    void OnCommand(HWND from, int code) override {
        if (from != hwnd_ || code != EN_CHANGE) return;
        std::string typed = Utf8(WindowTextOf(hwnd_));
        if (typed == edit().Text()) return;
        edit().UserSetText(typed);
        // Refused (read-only, not operable) or cut: the window shows what the object holds.
        Changed(Change::Text, -1);
    }
    bool OnNotify(NMHDR& hdr, LRESULT& result) override {
        if (hdr.hwndFrom != arrows_ || hdr.code != UDN_DELTAPOS) return false;
        spin()->UserSpin(reinterpret_cast<NMUPDOWN&>(hdr).iDelta > 0 ? 1 : -1);
        result = TRUE;
        return true;
    }
    bool OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (h == hwnd_ && (msg == WM_CHAR || msg == WM_PASTE) && Limited()) {
            result = 0;
            if (msg == WM_PASTE) return Insert(ClipboardLine());
            const auto c = static_cast<wchar_t>(wp);
            if (c >= 0xD800 && c <= 0xDBFF) {  // the first half of a pair: wait for the second
                high_surrogate_ = c;
                return true;
            }
            std::wstring typed(1, c);
            if (c >= 0xDC00 && c <= 0xDFFF && high_surrogate_) typed.insert(0, 1, high_surrogate_);
            high_surrogate_ = 0;
            // Control characters (backspace, the clipboard's keys) are the edit's own.
            if (c < 0x20 || c == 0x7F) return false;
            return Insert(typed);
        }
        bool handled = NativePeer::OnMessage(h, msg, wp, lp, result);
        if (msg == WM_KEYDOWN && h == hwnd_ && spin() && (wp == VK_UP || wp == VK_DOWN)) {
            spin()->UserSpin(wp == VK_UP ? 1 : -1);
            return true;
        }
        return handled;
    }

  private:
    // The window's own limit counts UTF-16 units; the object's counts bytes of the code page, so
    // typing and pasting into a limited edit go through the object's rule instead.
    bool Limited() const {
        return edit().MaxLength() > 0 && !edit().ReadOnly() && control_.Operable();
    }
    // Puts in what fits of `typed` over the selection, as the edit itself would; the edit's
    // change notice then brings the text to the object. Refusing any of it beeps.
    bool Insert(const std::wstring& typed) {
        const std::wstring text = WindowTextOf(hwnd_);
        DWORD from = 0, to = 0;
        SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                     reinterpret_cast<LPARAM>(&to));
        from = std::min<DWORD>(from, static_cast<DWORD>(text.size()));
        to = std::clamp<DWORD>(to, from, static_cast<DWORD>(text.size()));
        const std::string inserted = Utf8(typed);
        const std::string fit =
            edit().Fitting(Utf8(text.substr(0, from)) + Utf8(text.substr(to)), inserted);
        if (fit.size() < inserted.size()) MessageBeep(MB_OK);
        if (!fit.empty() || from != to) {
            const std::wstring wide = Wide(fit);
            SendMessageW(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
        }
        return true;
    }
    // The clipboard's text up to its first line break: all a single-line edit takes.
    static std::wstring ClipboardLine() {
        std::wstring line;
        if (!OpenClipboard(nullptr)) return line;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
                line = text;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        return line.substr(0, line.find_first_of(L"\r\n"));
    }
    void Place() {
        NativePeer* parent = ParentPeer();
        if (!parent) return;
        RECT r = parent->ChildRect(control_);
        int arrows = arrows_ ? GetSystemMetrics(SM_CXVSCROLL) : 0;
        arrows = std::min(arrows, static_cast<int>(r.right - r.left));
        MoveWindow(hwnd_, r.left, r.top, r.right - r.left - arrows, r.bottom - r.top, TRUE);
        if (arrows_) MoveWindow(arrows_, r.right - arrows, r.top, arrows, r.bottom - r.top, TRUE);
    }

    HWND arrows_ = nullptr;
    wchar_t high_surrogate_ = 0;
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
    }
    void Apply(Change what, int index) override {
        switch (what) {
            case Change::Items:
                SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
                for (const std::string& item : combo().Items())
                    SendMessageW(hwnd_, CB_ADDSTRING, 0,
                                 reinterpret_cast<LPARAM>(Wide(item).c_str()));
                [[fallthrough]];
            case Change::ItemIndex:
                SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(combo().ItemIndex()), 0);
                break;
            case Change::Bounds:
            case Change::Font:
                NativePeer::Apply(what, index);
                Place();
                break;
            case Change::Style:  // the drop-down count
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
        if (SendMessageW(hwnd_, CB_GETCURSEL, 0, 0) != combo().ItemIndex())
            Changed(Change::ItemIndex, -1);
    }

  private:
    // The window's height covers the dropped-down list; the selection field sizes itself.
    void Place() {
        NativePeer* parent = ParentPeer();
        if (!parent) return;
        RECT r = parent->ChildRect(control_);
        const int item = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0));
        const int field = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, WPARAM(-1), 0));
        const int height = field + 8 + std::max(1, int(combo().DropDownCount)) * item + 2;
        MoveWindow(hwnd_, r.left, r.top, r.right - r.left, height, TRUE);
    }
};

class ListBoxPeer : public NativePeer {
  public:
    using NativePeer::NativePeer;

  protected:
    ListBox& list() const { return As<ListBox>(control_); }
    void Create(HWND parent) override {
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
                if (!multi_) {
                    SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(list().ItemIndex()), 0);
                    break;
                }
                for (int i = 0; i < list().Count(); ++i)
                    SendMessageW(hwnd_, LB_SETSEL, list().Selected(i), i);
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
        Changed(Change::Selection, -1);
    }

  private:
    bool multi_ = false;
};

}  // namespace

std::unique_ptr<NativePeer> CreateStdPeer(Control& c) {
    if (dynamic_cast<ListBox*>(&c)) return std::make_unique<ListBoxPeer>(c);
    if (dynamic_cast<ComboBox*>(&c)) return std::make_unique<ComboPeer>(c);
    if (dynamic_cast<Edit*>(&c)) return std::make_unique<EditPeer>(c);
    if (dynamic_cast<CheckBox*>(&c)) return std::make_unique<CheckPeer>(c);
    if (dynamic_cast<Button*>(&c)) return std::make_unique<ButtonPeer>(c);
    if (dynamic_cast<Label*>(&c)) return std::make_unique<LabelPeer>(c);
    if (dynamic_cast<GroupBox*>(&c)) return std::make_unique<GroupBoxPeer>(c);
    return nullptr;
}

}  // namespace ui::win32
