// The form and control library the editors and dialogs are written in.
//
// A retained-mode control tree: each control object owns its state and events and is the truth;
// a backend mirrors it (platform/ui/backend.h). The native build uses the headless backend (no
// windows; modal forms go to a test driver), the Windows build real common controls.
//
// Setter rules that the forms rely on:
//  - CheckBox/RadioButton::SetChecked, Edit::SetText, SpinEdit::SetValue, TrackBar::SetPosition
//    and list-view row changes fire OnClick/OnChange as a user edit would, and only when the
//    value really changes.
//  - ComboBox::SetItemIndex fires nothing; an index outside the list selects nothing (-1, "").
//  - SpinEdit::SetValue clamps to MinValue..MaxValue unless both are equal.
//  - Disabling or hiding a control never changes its value; its setters keep working.
// User input (the User* methods, and the Win32 backend's notifications) goes through the same
// setters, inside a dispatch boundary that lets no exception escape (see Dispatch).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

using Color = std::uint32_t;  // 0x00BBGGRR, or a system colour below
constexpr Color MakeColor(int r, int g, int b) {
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
constexpr Color clSystem = 0x80000000u;
constexpr Color clBtnFace = clSystem | 15;    // COLOR_BTNFACE
constexpr Color clWindow = clSystem | 5;      // COLOR_WINDOW
constexpr Color clWindowText = clSystem | 8;  // COLOR_WINDOWTEXT
constexpr Color clBlack = MakeColor(0, 0, 0);
constexpr Color clNavy = MakeColor(0, 0, 128);
constexpr Color clMaroon = MakeColor(128, 0, 0);
constexpr Color clRed = MakeColor(255, 0, 0);
constexpr Color clLime = MakeColor(0, 255, 0);
constexpr Color clWhite = MakeColor(255, 255, 255);

// Modal results.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;

// The forms' design font unless a control says otherwise.
struct Font {
    std::string name = "宋体";
    int height = 12;  // pixels
    bool bold = false;
    Color color = clWindowText;
    bool operator==(const Font&) const = default;
};

enum class Cursor { Default, Hand };
enum class MouseButton { Left, Right, Middle };
enum ShiftState : unsigned { ssNone = 0, ssShift = 1, ssCtrl = 2, ssAlt = 4, ssLeft = 8 };

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

// What changed, for the backend.
enum class Change {
    Created,
    Bounds,
    Text,
    Enabled,
    Visible,
    Font,
    Color,
    Cursor,
    Checked,
    Items,
    ItemIndex,
    Selection,
    Value,
    Range,
    Columns,
    Rows,
    Row,
    Tabs,
    Page,
    ReadOnly,
    Style,
    Focus,
    SelectAll,
};

class Control;
class Form;

// The backend's mirror of one control.
class Peer {
public:
    virtual ~Peer() = default;
    // `index` names the row/item/tab concerned for Row changes, -1 otherwise.
    virtual void Changed(Change what, int index) = 0;
};

class Control {
public:
    Control(Control* parent, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    Control* Parent() const { return parent_; }
    Form* ParentForm();
    const std::vector<Control*>& Children() const { return children_; }
    // The control of that name in this subtree (this one included), or nullptr.
    Control* FindControl(std::string_view name);
    template <class T>
    T* Find(std::string_view name) {
        return dynamic_cast<T*>(FindControl(name));
    }
    // Like Find, but a missing control or one of another kind is a programming error.
    template <class T>
    T& Get(std::string_view name) {
        T* c = Find<T>(name);
        if (!c) throw std::logic_error("no control " + std::string(name));
        return *c;
    }

    void SetBounds(int left, int top, int width, int height);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    Rect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }

    // Caption of buttons, labels, forms; text of edits. Edits override to fire OnChange.
    const std::string& Text() const { return text_; }
    virtual void SetText(std::string text);
    const std::string& Caption() const { return text_; }
    void SetCaption(std::string text) { SetText(std::move(text)); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and every parent visible (tab sheets and notebook pages count only when active).
    bool Showing() const;
    // Enabled and every parent enabled.
    bool EffectivelyEnabled() const;

    // The font is the parent's until it is set here (ParentFont).
    const Font& GetFont() const;
    void SetFont(Font f);
    bool ParentFont() const { return parent_font_; }
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    Cursor GetCursor() const { return cursor_; }
    void SetCursor(Cursor c);

    int Tag() const { return tag_; }
    void SetTag(int v) { tag_ = v; }

    // Focus within the parent form.
    virtual bool CanFocus() const { return false; }
    void SetFocus();
    bool Focused() const;

    std::function<void(Control&)> OnClick;
    std::function<void(Control&)> OnChange;
    std::function<void(Control&)> OnDblClick;
    // The control lost the focus to another control of its form.
    std::function<void(Control&)> OnExit;
    std::function<void(Control&, int key, unsigned shift)> OnKeyDown;
    std::function<void(Control&, int key, unsigned shift)> OnKeyUp;
    std::function<void(Control&, MouseButton, unsigned shift, int x, int y)> OnMouseDown;
    std::function<void(Control&, unsigned shift, int x, int y)> OnMouseMove;
    std::function<void(Control&, MouseButton, unsigned shift, int x, int y)> OnMouseUp;

    // User input, as the backend delivers it and tests simulate it. Each runs inside Dispatch
    // and reaches only a control the user could operate (Operable); it returns false otherwise.
    virtual bool UserClick();
    bool UserDblClick();
    bool UserKeyUp(int key, unsigned shift = ssNone);
    bool UserKeyDown(int key, unsigned shift = ssNone);
    bool UserMouseDown(MouseButton b, int x, int y, unsigned shift = ssNone);
    bool UserMouseMove(int x, int y, unsigned shift = ssNone);
    bool UserMouseUp(MouseButton b, int x, int y, unsigned shift = ssNone);
    // Enabled and visible up to its form, on the shown tab sheet and notebook page.
    bool Operable() const;

    Peer* GetPeer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<Peer> p) { peer_ = std::move(p); }
    // Some backends keep a native object per control (the Win32 window handle).
    std::uintptr_t NativeHandle() const { return native_; }
    void SetNativeHandle(std::uintptr_t h) { native_ = h; }

protected:
    // A child at `index` of Children() has just been taken out.
    virtual void ChildRemoved(int index) {}
    void Notify(Change what, int index = -1);
    void Fire(const std::function<void(Control&)>& ev) {
        if (ev) ev(*this);
    }
    void FireChange() { Fire(OnChange); }

private:
    friend class Form;
    void Adopt(Control* child);
    void Release(Control* child);

    std::string name_;
    Control* parent_;
    std::vector<Control*> children_;
    std::string text_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool enabled_ = true, visible_ = true;
    bool parent_font_ = true;
    Font font_;
    Color color_ = clBtnFace;
    Cursor cursor_ = Cursor::Default;
    int tag_ = 0;
    std::unique_ptr<Peer> peer_;
    std::uintptr_t native_ = 0;
};

// Runs fn as an event of the platform: a conversion error shows the platform's error box and
// ends the action; no other exception leaves either. Returns false when fn raised.
bool Dispatch(const std::function<void()>& fn);

// The platform's conversion error, raised by StrToInt.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& text);
    const std::string& Offending() const { return offending_; }

private:
    std::string offending_;
};
// The text as a signed 32-bit number (the INI readers' rules), else ConvertError.
std::int32_t StrToInt(std::string_view text);
// Shows "'%s' is not a valid integer value" the way the platform reports it.
void ShowConvertError(const std::string& text);

// ---------------------------------------------------------------------------------------------
// Simple controls

class Label : public Control {
public:
    using Control::Control;
    bool Transparent = true;
};

class Button : public Control {
public:
    Button(Control* parent, std::string name);
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r) { modal_result_ = r; }
    bool Default = false;
    bool Cancel = false;
    bool CanFocus() const override { return true; }
    // Programmatic click: sets the form's modal result, then OnClick.
    void Click();
    bool UserClick() override;

private:
    int modal_result_ = mrNone;
};
using BitBtn = Button;

class CheckBox : public Control {
public:
    using Control::Control;
    bool Checked() const { return checked_; }
    virtual void SetChecked(bool v);  // OnClick when it changes
    bool CanFocus() const override { return true; }
    bool UserClick() override;  // toggles

protected:
    bool checked_ = false;
};

// Radio buttons are grouped by parent: checking one unchecks its checked siblings.
class RadioButton : public CheckBox {
public:
    using CheckBox::CheckBox;
    // Checking fires OnClick after the siblings were unchecked; unchecking fires nothing.
    void SetChecked(bool v) override;
    bool UserClick() override;  // checks
};

class GroupBox : public Control {
public:
    using Control::Control;
};

class Panel : public Control {
public:
    using Control::Control;
    enum class Bevel { None, Raised, Lowered };
    Bevel BevelOuter = Bevel::Raised;
};

class Shape : public Control {
public:
    using Control::Control;
    enum class Kind { Rectangle, Circle };
    Kind ShapeKind = Kind::Rectangle;
    Color PenColor = clBlack;
    Color BrushColor = clWhite;
};

class Image : public Control {
public:
    using Control::Control;
};

class Edit : public Control {
public:
    Edit(Control* parent, std::string name);
    void SetText(std::string text) override;  // fires OnChange when the text changes
    bool ReadOnly() const { return read_only_; }
    // A read-only edit takes the button-face colour, as the platform shows it.
    void SetReadOnly(bool v);
    char PasswordChar() const { return password_char_; }
    void SetPasswordChar(char c);
    int MaxLength() const { return max_length_; }
    void SetMaxLength(int n);
    bool CanFocus() const override { return true; }
    void SelectAll();
    int SelStart() const { return sel_start_; }
    int SelLength() const { return sel_length_; }
    // The user typed: the new whole text; the edit cuts it to MaxLength characters.
    virtual bool UserSetText(std::string text);

protected:
    bool read_only_ = false;
    char password_char_ = 0;
    int max_length_ = 0;
    int sel_start_ = 0, sel_length_ = 0;
};

// An edit with an input mask, in the platform's notation "places;save literals;blank": places
// '0' a digit, '9' a digit or blank, 'L' a letter, 'l' a letter or blank, 'A' a letter or
// digit, 'a' a letter, digit or blank; any other character stands for itself. What the user
// types must fit the places (and no more of them); the program's own SetText is taken as it is.
class MaskEdit : public Edit {
public:
    using Edit::Edit;
    const std::string& EditMask() const { return mask_; }
    void SetEditMask(std::string mask);
    bool UserSetText(std::string text) override;
    // Whether the text fits the mask's places.
    bool Fits(std::string_view text) const;

private:
    std::string mask_;
};

class SpinEdit : public Edit {
public:
    SpinEdit(Control* parent, std::string name);
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetMinValue(int v);
    void SetMaxValue(int v);
    int Increment = 1;
    // The text's number, or MinValue when the text is not a number.
    int Value() const;
    // Clamped to MinValue..MaxValue unless both are equal; the text becomes the decimal form.
    void SetValue(int v);
    bool UserSpin(int delta);

private:
    int min_ = 0, max_ = 0;
};

class TrackBar : public Control {
public:
    TrackBar(Control* parent, std::string name);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    int Position() const { return position_; }
    void SetPosition(int v);  // clamped; OnChange when it changes
    int Frequency = 1;
    int LineSize = 1;
    bool UserSetPosition(int v);
    bool CanFocus() const override { return true; }

private:
    int min_ = 0, max_ = 10, position_ = 0;
};

// A time-of-day picker: seconds since midnight (0 .. 86399) and a day number, compared together.
class DateTimePicker : public Control {
public:
    DateTimePicker(Control* parent, std::string name);
    int Time() const { return seconds_; }
    void SetTime(int seconds);
    int Date() const { return date_; }
    void SetDate(int day) { date_ = day; }
    // Date and time as one comparable number of seconds.
    long long DateTimeValue() const { return static_cast<long long>(date_) * 86400 + seconds_; }
    bool UserSetTime(int seconds);
    bool CanFocus() const override { return true; }

private:
    int seconds_ = 0;
    int date_ = 0;
};

// Lists of texts shared by combo box and list box.
class ItemList : public Control {
public:
    ItemList(Control* parent, std::string name);
    const std::vector<std::string>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& Item(int i) const { return items_.at(static_cast<std::size_t>(i)); }
    // Replacing the items clears the selection.
    virtual void SetItems(std::vector<std::string> items);
    virtual void Add(std::string item);
    // Deleting the selected item leaves no selection; a selection after it moves up with it.
    virtual void Delete(int index);
    virtual void Clear();
    void SetItem(int index, std::string text);
    int IndexOf(std::string_view text) const;
    int ItemIndex() const { return item_index_; }
    // No event; an index outside the list selects nothing.
    virtual void SetItemIndex(int index);
    bool CanFocus() const override { return true; }

protected:
    // Runs after every change of the items or the selection.
    virtual void ItemsChanged() {}
    std::vector<std::string> items_;
    int item_index_ = -1;
};

// Drop-down list. Text reads the selected item's text, "" without a selection; setting the
// text selects the item of that text, or none.
class ComboBox : public ItemList {
public:
    using ItemList::ItemList;
    void SetText(std::string text) override;
    const std::string& SelectedText() const;
    int DropDownCount = 8;
    // The user picked an item: the index changes, then OnClick and OnChange fire.
    bool UserSelect(int index);

protected:
    void ItemsChanged() override;
};

// List box with optional multi-selection; the current row (ItemIndex) is separate from the
// selection.
class ListBox : public ItemList {
public:
    using ItemList::ItemList;
    bool MultiSelect = false;
    void Add(std::string item) override;
    void Delete(int index) override;
    void SetItemIndex(int index) override;
    bool Selected(int index) const;
    void SetSelected(int index, bool v);
    int SelCount() const;
    void ClearSelection();
    // The user clicked a row: it becomes current and the only selected row; OnClick fires.
    bool UserSelect(int index);

protected:
    void ItemsChanged() override;

private:
    std::vector<char> selected_;
};

struct ListColumn {
    std::string caption;
    int width = 50;
};

struct ListItem {
    std::string caption;
    std::vector<std::string> sub_items;  // may be longer than the visible columns
    bool checked = false;
    bool selected = false;
};

// Report-style list view. One OnChange for every change of a row's text, sub-items, check mark
// or selection (ChangedIndex names the row); adding rows fires nothing.
class ListView : public Control {
public:
    ListView(Control* parent, std::string name);
    bool Checkboxes = false;
    bool GridLines = false;
    bool RowSelect = false;
    bool ReadOnlyCaptions = false;
    bool MultiSelect = false;
    int ChangedIndex() const { return changed_index_; }

    const std::vector<ListColumn>& Columns() const { return columns_; }
    void AddColumn(std::string caption, int width);
    void DeleteColumn(int index);
    void SetColumnCaption(int index, std::string caption);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }

    int Count() const { return static_cast<int>(items_.size()); }
    const ListItem& Item(int i) const { return items_.at(static_cast<std::size_t>(i)); }
    int AddItem(std::string caption, std::vector<std::string> sub_items = {});
    void DeleteItem(int index);
    void ClearItems();
    void SetItemCaption(int index, std::string caption);
    void SetSubItem(int index, int sub, std::string text);  // grows the sub-items as needed
    const std::string& SubItem(int index, int sub) const;   // "" past the end
    bool Checked(int index) const;
    void SetChecked(int index, bool v);
    bool Selected(int index) const;
    void SetSelected(int index, bool v);
    int SelCount() const;
    // First selected row or -1; setting it selects that row alone.
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool CanFocus() const override { return true; }

    bool UserCheck(int index, bool v);
    // The user clicked a row: it becomes the only selected row.
    bool UserSelect(int index);

private:
    void RowChanged(int index);
    std::vector<ListColumn> columns_;
    std::vector<ListItem> items_;
    int changed_index_ = -1;
};

// Tabs without pages. OnTabChange receives the new index before the switch and may refuse it.
class TabSet : public Control {
public:
    using Control::Control;
    std::function<void(TabSet&, int new_index, bool& allow)> OnTabChange;
    const std::vector<std::string>& Tabs() const { return tabs_; }
    int Count() const { return static_cast<int>(tabs_.size()); }
    void AddTab(std::string text);
    void ClearTabs();
    void SetTabs(std::vector<std::string> tabs);
    int TabIndex() const { return tab_index_; }
    // Fires OnTabChange when the index changes; an index outside the tabs changes nothing.
    void SetTabIndex(int index);
    bool UserSelect(int index);

private:
    std::vector<std::string> tabs_;
    int tab_index_ = -1;
};

// A container that shows one of its pages (its children) at a time.
class Notebook : public Control {
public:
    using Control::Control;
    int PageIndex() const { return page_index_; }
    void SetPageIndex(int index);
    int PageCount() const { return static_cast<int>(Children().size()); }
    Control* Page(int index) const;

protected:
    void ChildRemoved(int index) override;

private:
    int page_index_ = 0;
};

class PageControl;

class TabSheet : public Control {
public:
    TabSheet(PageControl* parent, std::string name, std::string caption);
    bool TabVisible() const { return tab_visible_; }
    void SetTabVisible(bool v);
    PageControl* Owner() const;
    int PageIndex() const;

private:
    bool tab_visible_ = true;
};

// Tab sheets with tabs. Programmatic page changes fire nothing; a user's tab click fires
// OnChanging (may refuse) and OnChange.
class PageControl : public Control {
public:
    using Control::Control;
    std::function<void(PageControl&, bool& allow)> OnChanging;
    int PageCount() const { return static_cast<int>(Children().size()); }
    TabSheet* Page(int index) const;
    int ActivePageIndex() const { return active_; }
    TabSheet* ActivePage() const { return Page(active_); }
    void SetActivePageIndex(int index);
    void SetActivePage(TabSheet* page);
    // A tab click: OnChanging, the switch, OnChange. Hidden tabs cannot be clicked.
    bool UserSelect(int index);

protected:
    void ChildRemoved(int index) override;

private:
    friend class TabSheet;
    int active_ = 0;
};

class Timer;

// Drawing straight onto a control's window, outside the paint cycle.
struct Brush {
    enum class Style { Solid, DiagCross, Cross, Horizontal, Vertical, FDiagonal, BDiagonal };
    Style style = Style::Solid;
    Color color = clBlack;
    bool operator==(const Brush&) const = default;
};

class Canvas {
public:
    struct Op {
        enum class Kind { Fill, Frame, BkColor } kind;
        Rect rect;
        Brush brush;
        Color color = 0;
        bool operator==(const Op&) const = default;
    };
    explicit Canvas(Control& target);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    void SetBkColor(Color c);
    void FillRect(const Rect& r, const Brush& b);
    void FrameRect(const Rect& r, const Brush& b);

private:
    Control& target_;
    void* state_ = nullptr;
};

// Every drawing operation done on a control, in order (kept by every backend; tests read it).
const std::vector<Canvas::Op>& CanvasLog(const Control& c);
void ClearCanvasLog(const Control& c);

// ---------------------------------------------------------------------------------------------
// Forms

class Form : public Control {
public:
    enum class Position { Designed, ScreenCenter, OwnerFormCenter };
    enum class Border { Dialog, Single, Sizeable };

    // owner: the form that owns this one as a window (its dialogs), or nullptr for the
    // application's window (the host's window).
    Form(Form* owner, std::string name);
    ~Form() override;

    Form* Owner() const { return owner_; }
    void SetClientSize(int width, int height);
    int ClientWidth() const { return client_width_; }
    int ClientHeight() const { return client_height_; }
    Position WindowPosition = Position::ScreenCenter;
    Border BorderStyle = Border::Dialog;  // fixed dialog frame, as every form here has
    bool CloseBox = true;

    std::function<void(Form&)> OnShow;
    std::function<void(Form&)> OnClose;

    // Shows the form modally until ModalResult is set; returns it.
    int ShowModal();
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r);
    bool Modal() const { return modal_; }
    // The close box: cancel result.
    void Close();

    Control* ActiveControl() const { return active_; }
    void SetActiveControl(Control* c);

    // Timers are owned by the form they belong to.
    Timer& AddTimer(std::string name);

private:
    friend class Control;
    friend class Timer;
    friend int RunModalLoop(Form&);
    Form* owner_;
    int client_width_ = 0, client_height_ = 0;
    int modal_result_ = mrNone;
    bool modal_ = false;
    Control* active_ = nullptr;
    std::vector<std::unique_ptr<Timer>> timers_;
};

class Timer {
public:
    Timer(Form& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    ~Timer();
    const std::string& Name() const { return name_; }
    Form& Owner() const { return owner_; }
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    std::function<void(Timer&)> OnTimer;
    // The timer's period ended: OnTimer inside Dispatch.
    void Fire();
    std::uintptr_t native = 0;

private:
    Form& owner_;
    std::string name_;
    int interval_ = 1000;
    bool enabled_ = false;
};

// ---------------------------------------------------------------------------------------------
// Application

// The window that owns every form without an owner form: the host's window.
void SetApplicationHandle(std::uintptr_t hwnd);
std::uintptr_t ApplicationHandle();
// The title of the platform's own boxes (ShowMessage, the conversion error).
const std::string& ApplicationTitle();

// Handles the window messages that are waiting (headless: due timers).
void ProcessMessages();

enum class MsgIcon { None, Information, Exclamation, Question, Error };
enum class MsgButtons { Ok, YesNo };

// A message box owned by `owner`'s window (nullptr: the application window). Returns mrOk,
// mrYes or mrNo.
int ShowMessageBox(Control* owner, const std::string& text, const std::string& caption, MsgIcon icon,
               MsgButtons buttons);
// The platform's simple message: application title, no icon, OK.
void ShowMessage(const std::string& text);

}  // namespace ui
