/*
 * Keeps the state of a tree of controls and reports changes outward. A setter usually stores the
 * new value, tells the attached peer what kind of change it was, and then fires the control's
 * event where it has one. User input first passes an Operable check, then runs the same setters
 * inside Dispatch, which turns exceptions into message boxes. A form runs modally through the
 * backend, which comes back through the detail helpers for show, close, test drivers and queued
 * answers. Canvas logs, live timers, the modal stack and test hooks are process-wide, so
 * destructors must take dying objects out of them.
 */
#include "platform/ui/ui.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "platform/profile.h"
#include "platform/ui/backend.h"
#include "platform/ui/testing.h"

namespace ui {

namespace {

// Keyed by address, so ~Control has to erase its entry; otherwise a new control allocated at the
// same address would inherit the old drawing log.
std::map<const Control*, std::vector<Canvas::Op>>& CanvasLogs() {
    static std::map<const Control*, std::vector<Canvas::Op>> logs;
    return logs;
}

// Lets RunTimers test whether a saved pointer still names a living timer before it dereferences
// it.
std::set<Timer*>& LiveTimers() {
    static std::set<Timer*> timers;
    return timers;
}

// Forms currently in ShowModal, innermost last: the owner of the platform's own boxes.
std::vector<Form*>& ModalStack() {
    static std::vector<Form*> stack;
    return stack;
}

// Drivers and answers are queues consumed from the front; messages accumulate until ClearMessages
// or Reset.
struct TestHooks {
    std::deque<testing::Driver> drivers;
    std::deque<int> answers;
    std::vector<testing::MessageRecord> messages;
};
TestHooks& Hooks() {
    static TestHooks hooks;
    return hooks;
}

std::uintptr_t g_application_handle = 0;

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): the bytes C3 A9 of "é" count
// as 1.
std::size_t Utf8Length(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Cuts just before a lead byte, so no sequence is split. For "aéb" (61 C3 A9 62) and chars = 2,
// the lead byte at i = 3 finds n == 2 and the first three bytes are returned. Shorter text comes
// back whole.
std::string Utf8Prefix(const std::string& s, std::size_t chars) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            if (n == chars) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Control

Control::Control(Control* parent, std::string name) : name_(std::move(name)), parent_(parent) {
    // A root control has no parent and is not announced to the backend here. For a child the
    // announcement comes while only the Control part exists, so a dynamic_cast at that moment
    // cannot see the derived class.
    if (parent_) {
        parent_->Adopt(this);
        backend::ControlAdded(*this);
    }
}

// The backend hears first, while children and parent link are still intact. Deleting the last
// child makes that child's destructor call Release on this object, which shrinks children_ and so
// ends the loop.
Control::~Control() {
    backend::ControlRemoved(*this);
    while (!children_.empty()) delete children_.back();
    // Prevents the form from keeping a dangling active control. When the form itself is being
    // destroyed its Form part is already gone, so ParentForm gives null for its children and
    // active_ is not touched.
    if (Form* f = ParentForm(); f && f != this && f->active_ == this) f->active_ = nullptr;
    if (parent_) parent_->Release(this);
    CanvasLogs().erase(this);
    peer_.reset();
}

void Control::Adopt(Control* child) { children_.push_back(child); }

// Erases before calling ChildRemoved, so the handler gets the child's old position but sees the
// already shortened list. Page indexes are corrected on that basis.
void Control::Release(Control* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    const int index = static_cast<int>(it - children_.begin());
    children_.erase(it);
    ChildRemoved(index);
}

// Climbs to the root, so a form is its own parent form. The result is null if the root is not a
// form.
Form* Control::ParentForm() {
    Control* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<Form*>(c);
}

// Searches depth first, starting with this control; with duplicate names the first match in child
// order wins.
Control* Control::FindControl(std::string_view name) {
    if (name_ == name) return this;
    for (Control* c : children_)
        if (Control* found = c->FindControl(name)) return found;
    return nullptr;
}

// Without a peer the change remains plain state, so setters work before a peer is attached and
// after it is gone.
void Control::Notify(Change what, int index) {
    if (peer_) peer_->Changed(what, index);
}

void Control::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Notify(Change::Bounds);
}

// Fires no event. Derived classes call this version by name when they want to store text without
// the side effects of their own SetText.
void Control::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Notify(Change::Text);
}

void Control::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Notify(Change::Enabled);
}

void Control::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Notify(Change::Visible);
}

// A form counts as showing only while it is modal and visible. Any other control needs its own
// visible flag, a place on the current page if its parent is paged, and a parent that is showing
// in turn.
bool Control::Showing() const {
    if (const auto* f = dynamic_cast<const Form*>(this)) return f->Modal() && visible_;
    if (!visible_ || !parent_) return false;
    if (auto* nb = dynamic_cast<const Notebook*>(parent_); nb && nb->Page(nb->PageIndex()) != this)
        return false;
    if (auto* ts = dynamic_cast<const TabSheet*>(this); ts && ts->Owner()->ActivePage() != ts)
        return false;
    return parent_->Showing();
}

// Unlike Operable, this includes the root's flag and ignores visibility and pages.
bool Control::EffectivelyEnabled() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

// The walk stops short of the root, so a child's answer does not depend on the form's own flags or
// on the form being modal. The final return decides only when this control is itself the root.
bool Control::Operable() const {
    for (const Control* c = this; c && c->parent_; c = c->parent_) {
        if (!c->enabled_ || !c->visible_) return false;
        if (auto* nb = dynamic_cast<const Notebook*>(c->parent_);
            nb && nb->Page(nb->PageIndex()) != c)
            return false;
        if (auto* ts = dynamic_cast<const TabSheet*>(c); ts && ts->Owner()->ActivePage() != ts)
            return false;
    }
    return enabled_;
}

// Inherited fonts are looked up at each call rather than copied, so a change higher up takes
// effect at once.
const Font& Control::GetFont() const {
    if (parent_font_ && parent_) return parent_->GetFont();
    return font_;
}

namespace {
// Descends only through children that inherit their font. A child with its own font cuts off its
// whole subtree, since nothing below it can look past it.
void NotifyFontTree(Control& c, void (*notify)(Control&)) {
    notify(c);
    for (Control* child : c.Children())
        if (child->ParentFont()) NotifyFontTree(*child, notify);
}
}  // namespace

// Setting a font ends inheritance for this control, even if the font equals the parent's.
void Control::SetFont(Font f) {
    font_ = std::move(f);
    parent_font_ = false;
    NotifyFontTree(*this, [](Control& c) {
        if (c.GetPeer()) c.GetPeer()->Changed(Change::Font, -1);
    });
}

void Control::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    Notify(Change::Color);
}

void Control::SetCursor(Cursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    Notify(Change::Cursor);
}

// Does nothing for a control whose root is not a form.
void Control::SetFocus() {
    if (Form* f = ParentForm()) f->SetActiveControl(this);
}

bool Control::Focused() const {
    const Control* c = this;
    while (c->parent_) c = c->parent_;
    auto* f = dynamic_cast<const Form*>(c);
    return f && f->ActiveControl() == this;
}

// False means either that the control was not operable or that the handler threw; true does not
// mean a handler was attached. The other User methods follow the same pattern.
bool Control::UserClick() {
    if (!Operable()) return false;
    return Dispatch([&] { Fire(OnClick); });
}

bool Control::UserDblClick() {
    if (!Operable()) return false;
    return Dispatch([&] { Fire(OnDblClick); });
}

bool Control::UserKeyDown(int key, unsigned shift) {
    if (!Operable()) return false;
    return Dispatch([&] {
        if (OnKeyDown) OnKeyDown(*this, key, shift);
    });
}

bool Control::UserKeyUp(int key, unsigned shift) {
    if (!Operable()) return false;
    return Dispatch([&] {
        if (OnKeyUp) OnKeyUp(*this, key, shift);
    });
}

bool Control::UserMouseDown(MouseButton b, int x, int y, unsigned shift) {
    if (!Operable()) return false;
    return Dispatch([&] {
        if (OnMouseDown) OnMouseDown(*this, b, shift, x, y);
    });
}

bool Control::UserMouseMove(int x, int y, unsigned shift) {
    if (!Operable()) return false;
    return Dispatch([&] {
        if (OnMouseMove) OnMouseMove(*this, shift, x, y);
    });
}

bool Control::UserMouseUp(MouseButton b, int x, int y, unsigned shift) {
    if (!Operable()) return false;
    return Dispatch([&] {
        if (OnMouseUp) OnMouseUp(*this, b, shift, x, y);
    });
}

// ---------------------------------------------------------------------------------------------
// Dispatch and the conversion error

ConvertError::ConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value"), offending_(text) {}

// The exception carries the offending text, so a handler can convert input without checks and
// leave the message to Dispatch.
std::int32_t StrToInt(std::string_view text) {
    if (auto v = platform::ParseInt32(text)) return *v;
    throw ConvertError(std::string(text));
}

void ShowConvertError(const std::string& text) {
    ShowMessageBox(nullptr, "'" + text + "' is not a valid integer value", ApplicationTitle(),
               MsgIcon::Error, MsgButtons::Ok);
}

// ConvertError must be caught before std::exception because it derives from it. Showing the box
// may throw too, hence the inner try blocks; exceptions of other types are swallowed without a
// message. State changed before the throw is not rolled back, and a nested Dispatch that fails
// does not make the outer one fail.
bool Dispatch(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const ConvertError& e) {
        try {
            ShowConvertError(e.Offending());
        } catch (...) {
        }
    } catch (const std::exception& e) {
        try {
            ShowMessageBox(nullptr, e.what(), ApplicationTitle(), MsgIcon::Error, MsgButtons::Ok);
        } catch (...) {
        }
    } catch (...) {
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Buttons and check boxes

Button::Button(Control* parent, std::string name) : Control(parent, std::move(name)) {}

// The form's result is set before OnClick runs, so the handler can still replace it through
// SetModalResult.
void Button::Click() {
    if (Form* f = ParentForm()) f->SetModalResult(modal_result_);
    Fire(OnClick);
}

bool Button::UserClick() {
    if (!Operable()) return false;
    return Dispatch([&] { Click(); });
}

// The flag is stored before OnClick fires, so the handler reads the new state, and setting the
// same value again inside it ends at the first test.
void CheckBox::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Notify(Change::Checked);
    Fire(OnClick);
}

bool CheckBox::UserClick() {
    if (!Operable()) return false;
    return Dispatch([&] { SetChecked(!checked_); });
}

void RadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Notify(Change::Checked);
    // Unchecking stops here: it fires no OnClick and leaves the siblings alone, so a group may end
    // up with nothing checked.
    if (!v) return;
    if (Parent()) {
        // The group is the set of radio buttons directly under the same parent. Siblings are
        // cleared without an event, and OnClick fires afterwards, when just this button is
        // checked.
        for (Control* c : Parent()->Children()) {
            auto* r = dynamic_cast<RadioButton*>(c);
            if (r && r != this && r->checked_) {
                r->checked_ = false;
                r->Notify(Change::Checked);
            }
        }
    }
    Fire(OnClick);
}

bool RadioButton::UserClick() {
    if (!Operable()) return false;
    // Clicking a button that is already checked returns true but fires nothing.
    return Dispatch([&] { SetChecked(true); });
}

// ---------------------------------------------------------------------------------------------
// Edits

Edit::Edit(Control* parent, std::string name) : Control(parent, std::move(name)) {
    SetColor(clWindow);
}

// The caret goes to the end, counted in code points rather than bytes: "né" has three bytes but
// gives sel_start_ 2. This is done before FireChange, so a handler sees the new selection.
void Edit::SetText(std::string text) {
    if (text == Text()) return;
    Control::SetText(std::move(text));
    sel_start_ = static_cast<int>(Utf8Length(Text()));
    sel_length_ = 0;
    FireChange();
}

void Edit::SetReadOnly(bool v) {
    if (v == read_only_) return;
    read_only_ = v;
    // The colour follows the read-only flag, so a custom colour is lost when the flag changes.
    SetColor(v ? clBtnFace : clWindow);
    Notify(Change::ReadOnly);
}

void Edit::SetPasswordChar(char c) {
    if (c == password_char_) return;
    password_char_ = c;
    Notify(Change::Style);
}

// Does not trim the present text. The limit is applied in UserSetText, so text set by code may be
// longer.
void Edit::SetMaxLength(int n) {
    if (n == max_length_) return;
    max_length_ = n;
    Notify(Change::Style);
}

void Edit::SelectAll() {
    sel_start_ = 0;
    sel_length_ = static_cast<int>(Utf8Length(Text()));
    Notify(Change::SelectAll);
}

bool Edit::UserSetText(std::string text) {
    if (!Operable() || read_only_) return false;
    // Zero or less means no limit. The limit counts code points, so multi-byte characters are not
    // cut in half.
    if (max_length_ > 0) text = Utf8Prefix(text, static_cast<std::size_t>(max_length_));
    return Dispatch([&] { SetText(std::move(text)); });
}

void MaskEdit::SetEditMask(std::string mask) {
    mask_ = std::move(mask);
    Notify(Change::Style);
}

// Uses the part of the mask before the first ';', or the whole mask if there is none. Text shorter
// than the mask is accepted as a partial entry: with "00:00", "12:3" fits, "12-3" fails at the
// third place, and "12:345" is too long. The comparison goes byte by byte.
bool MaskEdit::Fits(std::string_view text) const {
    const std::string_view places = std::string_view(mask_).substr(0, mask_.find(';'));
    if (places.empty()) return true;
    if (text.size() > places.size()) return false;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i], p = places[i];
        // '0', 'L' and 'A' demand a digit, a letter, or either one; '9', 'l' and 'a' also allow a
        // space. Any other mask character must appear literally.
        const bool ok = p == '0'   ? digit(c)
                        : p == '9' ? digit(c) || c == ' '
                        : p == 'L' ? letter(c)
                        : p == 'l' ? letter(c) || c == ' '
                        : p == 'A' ? letter(c) || digit(c)
                        : p == 'a' ? letter(c) || digit(c) || c == ' '
                                   : c == p;
        if (!ok) return false;
    }
    return true;
}

// The mask test comes before the length limit, so text longer than the mask is refused rather than
// cut. Text set by code does not pass through here.
bool MaskEdit::UserSetText(std::string text) {
    if (!Fits(text)) return false;
    return Edit::UserSetText(std::move(text));
}

SpinEdit::SpinEdit(Control* parent, std::string name) : Edit(parent, std::move(name)) {
    // The base setter stores the starting text without the caret move and change event of
    // Edit::SetText.
    Control::SetText("0");
}

// Neither bound setter adjusts the current text; the new range takes effect at the next SetValue.
void SpinEdit::SetMinValue(int v) {
    min_ = v;
    Notify(Change::Range);
}

void SpinEdit::SetMaxValue(int v) {
    max_ = v;
    Notify(Change::Range);
}

// Reads the text as it stands, without clamping: after typing "500" into a 0..100 field this
// returns 500. Text that is not an integer counts as the minimum.
int SpinEdit::Value() const {
    if (auto v = platform::ParseInt32(Text())) return *v;
    return min_;
}

void SpinEdit::SetValue(int v) {
    // Equal bounds switch the limit off. Otherwise std::clamp requires min_ <= max_, which the two
    // bound setters leave to the caller.
    if (min_ != max_) v = std::clamp(v, min_, max_);
    SetText(std::to_string(v));
}

// With range 0..10, value 9 and Increment 5, a delta of 1 asks for 14 and ends at 10.
bool SpinEdit::UserSpin(int delta) {
    if (!Operable() || ReadOnly()) return false;
    return Dispatch([&] { SetValue(Value() + delta * Increment); });
}

// ---------------------------------------------------------------------------------------------
// Track bar and time picker

TrackBar::TrackBar(Control* parent, std::string name) : Control(parent, std::move(name)) {}

// Raising max_ to at least min_ keeps the clamp in SetPosition valid. The peer learns the range
// before the position: narrowing to 0..50 with position 80 reports the range, then moves to 50 and
// fires a change.
void TrackBar::SetRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    Notify(Change::Range);
    SetPosition(position_);
}

void TrackBar::SetPosition(int v) {
    // Clamping before the comparison means that pushing past an end already reached fires nothing.
    v = std::clamp(v, min_, max_);
    if (v == position_) return;
    position_ = v;
    Notify(Change::Value);
    FireChange();
}

bool TrackBar::UserSetPosition(int v) {
    if (!Operable()) return false;
    return Dispatch([&] { SetPosition(v); });
}

DateTimePicker::DateTimePicker(Control* parent, std::string name)
    : Control(parent, std::move(name)) {
    SetColor(clWindow);
}

void DateTimePicker::SetTime(int seconds) {
    // Wraps into 0..86399. The extra addition handles C++'s negative remainders: -60 becomes
    // 86340, and 90000 becomes 3600.
    seconds = ((seconds % 86400) + 86400) % 86400;
    if (seconds == seconds_) return;
    seconds_ = seconds;
    Notify(Change::Value);
}

// SetTime raises no change event, so the event is fired here. Comparing the stored values takes
// the wrap into account: entering 86400 when the time is 0 changes nothing.
bool DateTimePicker::UserSetTime(int seconds) {
    if (!Operable()) return false;
    return Dispatch([&] {
        int before = seconds_;
        SetTime(seconds);
        if (seconds_ != before) FireChange();
    });
}

// ---------------------------------------------------------------------------------------------
// Item lists

ItemList::ItemList(Control* parent, std::string name) : Control(parent, std::move(name)) {
    SetColor(clWindow);
}

// ItemsChanged is the hook through which derived lists bring their own data into line: the combo
// box its text, the list box its selection flags.
void ItemList::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    item_index_ = -1;
    Notify(Change::Items);
    ItemsChanged();
}

void ItemList::Add(std::string item) {
    items_.push_back(std::move(item));
    Notify(Change::Items);
    ItemsChanged();
}

void ItemList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    // Keeps the selection on the same item: with row 2 selected, deleting row 0 makes the index 1.
    // Deleting the selected row leaves nothing selected.
    if (item_index_ == index)
        item_index_ = -1;
    else if (item_index_ > index)
        --item_index_;
    Notify(Change::Items);
    ItemsChanged();
}

void ItemList::Clear() {
    items_.clear();
    item_index_ = -1;
    Notify(Change::Items);
    ItemsChanged();
}

// The selected index stays, and ItemsChanged refreshes a combo box's text if its selected item was
// the one renamed.
void ItemList::SetItem(int index, std::string text) {
    if (index < 0 || index >= Count()) return;
    items_[static_cast<std::size_t>(index)] = std::move(text);
    Notify(Change::Items);
    ItemsChanged();
}

// Exact comparison; with duplicates the first one is returned.
int ItemList::IndexOf(std::string_view text) const {
    auto it = std::find(items_.begin(), items_.end(), text);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ItemList::SetItemIndex(int index) {
    if (index < 0 || index >= Count()) index = -1;
    if (index == item_index_) return;
    item_index_ = index;
    Notify(Change::ItemIndex);
    ItemsChanged();
}

namespace {
// Gives functions that return a reference something lasting to refer to when there is no item.
const std::string kEmpty;
}

// Text can only select an existing item; text that matches none clears the selection instead of
// being stored.
void ComboBox::SetText(std::string text) { SetItemIndex(IndexOf(text)); }

// Must call the base setter: the combo box's own SetText would go back to SetItemIndex, find the
// index unchanged and never store the text.
void ComboBox::ItemsChanged() { Control::SetText(SelectedText()); }

const std::string& ComboBox::SelectedText() const {
    return item_index_ >= 0 ? items_[static_cast<std::size_t>(item_index_)] : kEmpty;
}

bool ComboBox::UserSelect(int index) {
    if (!Operable() || index < 0 || index >= Count()) return false;
    // SetItemIndex fires nothing, so both events are raised here, even when the user picks the
    // current item again.
    return Dispatch([&] {
        SetItemIndex(index);
        Fire(OnClick);
        FireChange();
    });
}

// The selection flags follow the items (Add and Delete keep them in step; replacing the items
// clears them), and a single-selection list has exactly its current row selected.
void ListBox::ItemsChanged() {
    if (selected_.size() != items_.size()) selected_.assign(items_.size(), 0);
    if (!MultiSelect) {
        std::fill(selected_.begin(), selected_.end(), 0);
        if (item_index_ >= 0) selected_[static_cast<std::size_t>(item_index_)] = 1;
    }
}

void ListBox::Add(std::string item) {
    // The flag is added before the item so that the sizes match when ItemsChanged runs; a mismatch
    // there would wipe the flags of a multi-selection list. Delete keeps the same order.
    selected_.push_back(0);
    ItemList::Add(std::move(item));
}

void ListBox::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    selected_.erase(selected_.begin() + index);
    ItemList::Delete(index);
}

void ListBox::SetItemIndex(int index) {
    ItemList::SetItemIndex(index);
    // The base setter returns early when the index is unchanged. This call then restores the flag
    // of the current row, for example after ClearSelection. In a multi-selection list the flags
    // stay as they are.
    ItemsChanged();
    Notify(Change::Selection);
}

bool ListBox::Selected(int index) const {
    return index >= 0 && index < Count() && selected_[static_cast<std::size_t>(index)];
}

void ListBox::SetSelected(int index, bool v) {
    if (index < 0 || index >= Count()) return;
    if (!MultiSelect) {
        // Deselecting a row other than the current one passes the current index back: with row 2
        // current, deselecting row 1 keeps row 2.
        SetItemIndex(v ? index : (item_index_ == index ? -1 : item_index_));
        return;
    }
    selected_[static_cast<std::size_t>(index)] = v ? 1 : 0;
    Notify(Change::Selection);
}

int ListBox::SelCount() const {
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

// Clears the flags but leaves item_index_ where it is.
void ListBox::ClearSelection() {
    std::fill(selected_.begin(), selected_.end(), 0);
    Notify(Change::Selection);
}

// A user's choice leaves exactly one row selected even with MultiSelect, so the flags are written
// by hand: ItemsChanged would not adjust them in that mode. OnClick also fires on reselection.
bool ListBox::UserSelect(int index) {
    if (!Operable() || index < 0 || index >= Count()) return false;
    return Dispatch([&] {
        std::fill(selected_.begin(), selected_.end(), 0);
        ItemList::SetItemIndex(index);
        selected_[static_cast<std::size_t>(index)] = 1;
        Notify(Change::Selection);
        Fire(OnClick);
    });
}

// ---------------------------------------------------------------------------------------------
// List view

ListView::ListView(Control* parent, std::string name) : Control(parent, std::move(name)) {
    SetColor(clWindow);
}

void ListView::AddColumn(std::string caption, int width) {
    columns_.push_back({std::move(caption), width});
    Notify(Change::Columns);
}

void ListView::DeleteColumn(int index) {
    if (index < 0 || index >= ColumnCount()) return;
    columns_.erase(columns_.begin() + index);
    Notify(Change::Columns);
}

void ListView::SetColumnCaption(int index, std::string caption) {
    if (index < 0 || index >= ColumnCount()) return;
    columns_[static_cast<std::size_t>(index)].caption = std::move(caption);
    Notify(Change::Columns);
}

// Fires no change event; the returned index is valid until rows before it are deleted.
int ListView::AddItem(std::string caption, std::vector<std::string> sub_items) {
    items_.push_back({std::move(caption), std::move(sub_items), false, false});
    Notify(Change::Rows);
    return Count() - 1;
}

void ListView::DeleteItem(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    Notify(Change::Rows);
}

void ListView::ClearItems() {
    items_.clear();
    Notify(Change::Rows);
}

// changed_index_ is set before the event so that the handler can tell which row changed. The
// handler may add or delete rows, so callers must not use a row reference after this call.
void ListView::RowChanged(int index) {
    Notify(Change::Row, index);
    changed_index_ = index;
    FireChange();
}

void ListView::SetItemCaption(int index, std::string caption) {
    if (index < 0 || index >= Count()) return;
    auto& item = items_[static_cast<std::size_t>(index)];
    if (item.caption == caption) return;
    item.caption = std::move(caption);
    RowChanged(index);
}

void ListView::SetSubItem(int index, int sub, std::string text) {
    if (index < 0 || index >= Count() || sub < 0) return;
    auto& subs = items_[static_cast<std::size_t>(index)].sub_items;
    if (static_cast<std::size_t>(sub) < subs.size() && subs[static_cast<std::size_t>(sub)] == text)
        return;
    // Missing cells are created in between: writing sub-item 3 of a row that has one gives four,
    // with 1 and 2 blank.
    if (subs.size() <= static_cast<std::size_t>(sub)) subs.resize(static_cast<std::size_t>(sub) + 1);
    subs[static_cast<std::size_t>(sub)] = std::move(text);
    RowChanged(index);
}

// The reference points into the row's storage, so it must not be kept across changes to the rows
// or sub-items.
const std::string& ListView::SubItem(int index, int sub) const {
    if (index < 0 || index >= Count() || sub < 0) return kEmpty;
    const auto& subs = items_[static_cast<std::size_t>(index)].sub_items;
    return static_cast<std::size_t>(sub) < subs.size() ? subs[static_cast<std::size_t>(sub)]
                                                        : kEmpty;
}

bool ListView::Checked(int index) const {
    return index >= 0 && index < Count() && items_[static_cast<std::size_t>(index)].checked;
}

void ListView::SetChecked(int index, bool v) {
    if (index < 0 || index >= Count()) return;
    auto& item = items_[static_cast<std::size_t>(index)];
    if (item.checked == v) return;
    item.checked = v;
    RowChanged(index);
}

bool ListView::Selected(int index) const {
    return index >= 0 && index < Count() && items_[static_cast<std::size_t>(index)].selected;
}

void ListView::SetSelected(int index, bool v) {
    if (index < 0 || index >= Count()) return;
    // The old row is cleared first and reports its own change, so moving the selection from row 0
    // to row 2 fires two events, for 0 and then 2.
    if (v && !MultiSelect) {
        for (int i = 0; i < Count(); ++i)
            if (i != index && items_[static_cast<std::size_t>(i)].selected) {
                items_[static_cast<std::size_t>(i)].selected = false;
                RowChanged(i);
            }
    }
    auto& item = items_[static_cast<std::size_t>(index)];
    if (item.selected == v) return;
    item.selected = v;
    RowChanged(index);
}

int ListView::SelCount() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const ListItem& i) { return i.selected; }));
}

// Derived from the row flags rather than stored, so with several rows selected it is the lowest.
int ListView::ItemIndex() const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)].selected) return i;
    return -1;
}

// Leaves one row selected even with MultiSelect; an index out of range clears the selection.
void ListView::SetItemIndex(int index) {
    for (int i = 0; i < Count(); ++i)
        if (i != index) SetSelected(i, false);
    if (index >= 0 && index < Count()) SetSelected(index, true);
}

// The Checkboxes setting restricts the user only; SetChecked works without it.
bool ListView::UserCheck(int index, bool v) {
    if (!Operable() || !Checkboxes || index < 0 || index >= Count()) return false;
    return Dispatch([&] { SetChecked(index, v); });
}

bool ListView::UserSelect(int index) {
    if (!Operable() || index < 0 || index >= Count()) return false;
    return Dispatch([&] {
        SetItemIndex(index);
        Fire(OnClick);
    });
}

// ---------------------------------------------------------------------------------------------
// Tabs, notebooks, page controls

void TabSet::AddTab(std::string text) {
    tabs_.push_back(std::move(text));
    Notify(Change::Tabs);
}

void TabSet::ClearTabs() {
    tabs_.clear();
    tab_index_ = -1;
    Notify(Change::Tabs);
}

// The old index would have no meaning for the new tabs, so it is dropped without asking
// OnTabChange.
void TabSet::SetTabs(std::vector<std::string> tabs) {
    tabs_ = std::move(tabs);
    tab_index_ = -1;
    Notify(Change::Tabs);
}

void TabSet::SetTabIndex(int index) {
    if (index == tab_index_ || index < -1 || index >= Count()) return;
    bool allow = true;
    // The handler runs before tab_index_ moves and can veto the change through allow. Changes made
    // by code are asked about too, but going to -1 is not.
    if (index >= 0 && OnTabChange) OnTabChange(*this, index, allow);
    if (!allow) return;
    tab_index_ = index;
    Notify(Change::Page);
}

bool TabSet::UserSelect(int index) {
    if (!Operable() || index < 0 || index >= Count()) return false;
    return Dispatch([&] { SetTabIndex(index); });
}

void Notebook::SetPageIndex(int index) {
    if (index < 0 || index >= PageCount() || index == page_index_) return;
    page_index_ = index;
    Notify(Change::Page);
}

// The shown page stays the same page when one before it goes; when the shown page itself goes,
// the one now at its place (or the last) is shown.
void Notebook::ChildRemoved(int index) {
    // The list is already shorter here. With three pages and page 2 shown, removing page 0 or page
    // 2 gives index 1; with page 1 shown, removing page 1 keeps index 1, now the following page.
    if (index < page_index_ || page_index_ >= PageCount()) page_index_ = std::max(0, page_index_ - 1);
    Notify(Change::Page);
}

Control* Notebook::Page(int index) const {
    if (index < 0 || index >= PageCount()) return nullptr;
    return Children()[static_cast<std::size_t>(index)];
}

TabSheet::TabSheet(PageControl* parent, std::string name, std::string caption)
    : Control(parent, std::move(name)) {
    SetText(std::move(caption));
}

// The cast holds because the constructor accepts nothing but a PageControl as parent.
PageControl* TabSheet::Owner() const { return static_cast<PageControl*>(Parent()); }

int TabSheet::PageIndex() const {
    const auto& pages = Owner()->Children();
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TabSheet::SetTabVisible(bool v) {
    if (v == tab_visible_) return;
    tab_visible_ = v;
    Notify(Change::Tabs);
    // The page control's peer is told as well as the sheet's own, with the index of the page whose
    // tab changed.
    if (Owner()->GetPeer()) Owner()->GetPeer()->Changed(Change::Tabs, PageIndex());
}

// Applies the same index rule as Notebook and fires neither OnChanging nor a change event.
void PageControl::ChildRemoved(int index) {
    if (index < active_ || active_ >= PageCount()) active_ = std::max(0, active_ - 1);
    Notify(Change::Page);
}

TabSheet* PageControl::Page(int index) const {
    if (index < 0 || index >= PageCount()) return nullptr;
    // The cast relies on a page control having only TabSheet children; another kind of control
    // must not be parented to it directly.
    return static_cast<TabSheet*>(Children()[static_cast<std::size_t>(index)]);
}

// Raises no events and also accepts a page whose tab is hidden; the veto and the hidden-tab test
// belong to UserSelect.
void PageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= PageCount() || index == active_) return;
    active_ = index;
    Notify(Change::Page);
}

void PageControl::SetActivePage(TabSheet* page) {
    if (page && page->Owner() == this) SetActivePageIndex(page->PageIndex());
}

bool PageControl::UserSelect(int index) {
    if (!Operable() || index < 0 || index >= PageCount() || !Page(index)->TabVisible())
        return false;
    // OnChanging runs while the old page is still active. A veto, or choosing the active page
    // again, still makes UserSelect return true.
    return Dispatch([&] {
        if (index == active_) return;
        bool allow = true;
        if (OnChanging) OnChanging(*this, allow);
        if (!allow) return;
        SetActivePageIndex(index);
        FireChange();
    });
}

// ---------------------------------------------------------------------------------------------
// Canvas

Canvas::Canvas(Control& target) : target_(target) { state_ = backend::CanvasBegin(target_); }

// The state obtained at construction is handed back here, so a Canvas object's lifetime spans one
// drawing session.
Canvas::~Canvas() { backend::CanvasEnd(target_, state_); }

void Canvas::SetBkColor(Color c) {
    Op op{Op::Kind::BkColor, {}, {}, c};
    // Operations are logged per control as well as sent to the backend. The log runs on across
    // Canvas objects until it is cleared or the control dies.
    CanvasLogs()[&target_].push_back(op);
    backend::CanvasOp(target_, state_, op);
}

void Canvas::FillRect(const Rect& r, const Brush& b) {
    Op op{Op::Kind::Fill, r, b, 0};
    CanvasLogs()[&target_].push_back(op);
    backend::CanvasOp(target_, state_, op);
}

void Canvas::FrameRect(const Rect& r, const Brush& b) {
    Op op{Op::Kind::Frame, r, b, 0};
    CanvasLogs()[&target_].push_back(op);
    backend::CanvasOp(target_, state_, op);
}

const std::vector<Canvas::Op>& CanvasLog(const Control& c) {
    static const std::vector<Canvas::Op> none;
    // Uses find so that merely reading does not create an entry. The returned reference ends with
    // ClearCanvasLog or the control.
    auto it = CanvasLogs().find(&c);
    return it == CanvasLogs().end() ? none : it->second;
}

void ClearCanvasLog(const Control& c) { CanvasLogs().erase(&c); }

// ---------------------------------------------------------------------------------------------
// Forms and timers

Form::Form(Form* owner, std::string name) : Control(nullptr, std::move(name)), owner_(owner) {
    // Forms start hidden; FireShow makes them visible. The owner is not a parent, so the form
    // stays the root of its own tree.
    SetVisible(false);
}

Form::~Form() {
    // Timers go first, while the form they were created with is still whole.
    timers_.clear();
    // Keeps ShowMessageBox from choosing a destroyed form as owner.
    std::erase(ModalStack(), this);
}

void Form::SetClientSize(int width, int height) {
    client_width_ = width;
    client_height_ = height;
    Notify(Change::Bounds);
}

int Form::ShowModal() {
    // Clears the result of an earlier run, and sets modal_ before the backend starts because
    // Showing and Close depend on it.
    modal_result_ = mrNone;
    modal_ = true;
    ModalStack().push_back(this);
    int result = mrCancel;
    try {
        result = backend::RunModal(*this);
    } catch (...) {
        // Undoes the modal state before passing the exception on. Erasing by value rather than
        // popping removes this form wherever it stands in the stack.
        std::erase(ModalStack(), this);
        modal_ = false;
        throw;
    }
    std::erase(ModalStack(), this);
    modal_ = false;
    return result;
}

void Form::SetModalResult(int r) { modal_result_ = r; }

// Only requests the end by setting the result; outside ShowModal it does nothing.
void Form::Close() {
    if (modal_) SetModalResult(mrCancel);
}

void Form::SetActiveControl(Control* c) {
    Control* previous = active_;
    // The new control is in place before the old one's OnExit runs, so the handler sees the new
    // focus and can move it again. Setting the same control again repeats the focus notice without
    // an OnExit.
    active_ = c;
    if (c) c->Notify(Change::Focus);
    if (previous && previous != c && previous->OnExit) previous->OnExit(*previous);
}

// The form owns the timer. It lives on the heap, so the returned reference survives growth of
// timers_.
Timer& Form::AddTimer(std::string name) {
    timers_.push_back(std::make_unique<Timer>(*this, std::move(name)));
    LiveTimers().insert(timers_.back().get());
    return *timers_.back();
}

Timer::~Timer() {
    LiveTimers().erase(this);
    backend::TimerDestroyed(*this);
}

void Timer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    backend::TimerChanged(*this);
}

void Timer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    backend::TimerChanged(*this);
}

// Goes through Dispatch so that a throwing handler does not unwind into the code that runs the
// timers.
void Timer::Fire() {
    Dispatch([&] {
        if (OnTimer) OnTimer(*this);
    });
}

// ---------------------------------------------------------------------------------------------
// Application

void SetApplicationHandle(std::uintptr_t hwnd) { g_application_handle = hwnd; }
std::uintptr_t ApplicationHandle() { return g_application_handle; }

const std::string& ApplicationTitle() {
    static const std::string title = "Quenmar";
    return title;
}

void ProcessMessages() { backend::ProcessMessages(); }

int ShowMessageBox(Control* owner, const std::string& text, const std::string& caption, MsgIcon icon,
               MsgButtons buttons) {
    // Without an owner the innermost modal form takes the box; with no modal form running the
    // owner stays null.
    if (!owner && !ModalStack().empty()) owner = ModalStack().back();
    Form* form = owner ? owner->ParentForm() : nullptr;
    auto& messages = Hooks().messages;
    messages.push_back({form ? form->Name() : std::string(), text, caption, icon, buttons, 0});
    // Remembers an index, not a reference: another message shown while the box is open may grow
    // the vector and move its elements. The record is made before the box, with 0 as the answer
    // until it returns.
    std::size_t at = messages.size() - 1;
    int answer = backend::ShowMessageBox(owner, text, caption, icon, buttons);
    Hooks().messages[at].answer = answer;
    return answer;
}

void ShowMessage(const std::string& text) {
    ShowMessageBox(nullptr, text, ApplicationTitle(), MsgIcon::None, MsgButtons::Ok);
}

// ---------------------------------------------------------------------------------------------
// Shared by the backends

namespace detail {

void FireShow(Form& f) {
    // Made visible before OnShow, so the handler already sees the form as showing while it is
    // modal.
    f.SetVisible(true);
    Dispatch([&] {
        if (f.OnShow) f.OnShow(f);
    });
}

// OnClose runs while the form is still visible. Dispatch contains its exceptions, so the form is
// hidden even if the handler throws.
void FireClose(Form& f) {
    Dispatch([&] {
        if (f.OnClose) f.OnClose(f);
    });
    f.SetVisible(false);
}

// Drivers are used up in the order they were pushed; an empty one is returned when none is left.
testing::Driver TakeDriver() {
    auto& drivers = Hooks().drivers;
    if (drivers.empty()) return {};
    testing::Driver d = std::move(drivers.front());
    drivers.pop_front();
    return d;
}

// A queued answer is not checked against the buttons shown. With none queued, a yes/no box gets
// yes and other boxes get ok.
int NextQueuedAnswer(MsgButtons buttons) {
    auto& answers = Hooks().answers;
    if (answers.empty()) return buttons == MsgButtons::YesNo ? mrYes : mrOk;
    int a = answers.front();
    answers.pop_front();
    return a;
}

}  // namespace detail

namespace testing {

void PushDriver(Driver driver) { Hooks().drivers.push_back(std::move(driver)); }
std::size_t PendingDrivers() { return Hooks().drivers.size(); }
const std::vector<MessageRecord>& Messages() { return Hooks().messages; }
void ClearMessages() { Hooks().messages.clear(); }
void QueueMessageAnswer(int answer) { Hooks().answers.push_back(answer); }

void RunTimers() {
    // Copies the enabled timers first, because handlers may create or destroy timers and so alter
    // the set during the walk. Intervals are ignored, and the order follows addresses, not
    // creation.
    std::vector<Timer*> due;
    for (Timer* t : LiveTimers())
        if (t->Enabled()) due.push_back(t);
    // An earlier handler may have destroyed or disabled a later timer. The liveness test must come
    // first, since t may no longer be valid to dereference.
    for (Timer* t : due)
        if (LiveTimers().count(t) && t->Enabled()) t->Fire();
}

// Leaves live timers, canvas logs and the modal stack alone; those follow the lifetimes of their
// objects.
void Reset() {
    Hooks().drivers.clear();
    Hooks().answers.clear();
    Hooks().messages.clear();
}

}  // namespace testing

}  // namespace ui
