/*
 * Implements the standard controls' behaviour: a setter stores the new state, calls Notify so that
 * the mirror can read it, and then, where the control has an event for it, fires that event. The
 * User* methods are the entry for input: they refuse when the control cannot be operated, then run
 * the same setters inside Dispatch. Edits keep text in UTF-8 and the caret in characters, but
 * measure MaxLength in code page bytes. In item lists ItemsChanged runs after a change and brings
 * derived state, the combo's text or the list box's flags, back in line with the items and the
 * index.
 */
#include "platform/ui/std_controls.h"

#include <algorithm>

#include "platform/ansi.h"
#include "platform/ui/forms.h"

namespace ui {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9, of which only
// C3 counts, so its length is 1.
std::size_t Utf8Length(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Where character `chars` of s starts (s.size() past the end).
std::size_t Utf8Offset(std::string_view s, std::size_t chars) {
    // n is the number of characters begun before byte i. For "aéb" and chars 2, 'a' is at 0, "é"
    // at 1, its second byte is skipped, and 'b' at 3 is returned.
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            if (n == chars) return i;
            ++n;
        }
    }
    return s.size();
}

// Both ends of the text count as boundaries, which stops the backward steps in Edit::UserSetText
// at zero at the latest.
bool StartsCharacter(std::string_view s, std::size_t pos) {
    return pos == 0 || pos >= s.size() || (s[pos] & 0xC0) != 0x80;
}

// SelectedText returns a reference, so the "no selection" answer needs a string that outlives the
// call.
const std::string kEmpty;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Buttons and check boxes

Button::Button(Control* parent, std::string name) : Control(parent, std::move(name)) {}

void Button::Click() {
    // Stored before the event, so an OnClick handler can still replace the form's result.
    if (Form* f = ParentForm()) f->SetModalResult(modal_result_);
    Fire(OnClick);
}

bool Button::UserClick() {
    if (!Operable()) return false;
    return Dispatch([&] { Click(); });
}

void CheckBox::SetChecked(bool v) {
    // An unchanged value ends here, so neither the mirror nor OnClick hears of it.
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
    // Unchecking stops here: the siblings stay as they are, and the group may be left with no
    // button checked.
    if (!v) return;
    if (Parent()) {
        for (Control* c : Parent()->Children()) {
            auto* r = dynamic_cast<RadioButton*>(c);
            if (r && r != this && r->checked_) {
                // At most this button stays checked once the loop is done, so the OnClick handler
                // below already sees the final state of the group.
                r->checked_ = false;
                r->Notify(Change::Checked);
            }
        }
    }
    Fire(OnClick);
}

bool RadioButton::UserClick() {
    if (!Operable()) return false;
    // Clicking a button that is already checked changes nothing and fires nothing, since
    // SetChecked returns at once.
    return Dispatch([&] { SetChecked(true); });
}

// ---------------------------------------------------------------------------------------------
// Edits

Edit::Edit(Control* parent, std::string name) : Control(parent, std::move(name)) {
    SetColor(clWindow);
}

void Edit::SetText(std::string text) {
    if (text == Text()) return;
    Control::SetText(std::move(text));
    // The caret goes behind the last character before OnChange fires; UserPaste moves it to its
    // own place afterwards.
    sel_start_ = static_cast<int>(Utf8Length(Text()));
    sel_length_ = 0;
    FireChange();
}

void Edit::SetReadOnly(bool v) {
    if (v == read_only_) return;
    read_only_ = v;
    // The colour is overwritten in both directions: leaving read-only gives clWindow, whatever
    // colour was set before.
    SetColor(v ? clBtnFace : clWindow);
    Notify(Change::ReadOnly);
}

void Edit::SetPasswordChar(char c) {
    if (c == password_char_) return;
    password_char_ = c;
    Notify(Change::Style);
}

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

std::string Edit::Fitting(std::string_view kept, std::string_view inserted) const {
    if (max_length_ <= 0) return std::string(inserted);
    const std::size_t limit = static_cast<std::size_t>(max_length_);
    // Measured in code page bytes, not UTF-8 bytes. With MaxLength 5 and "abc" kept, 2 bytes are
    // left and "xyz" is cut to "xy".
    const std::size_t used = platform::ansi::ToAnsi(kept).size();
    // SetText may have stored more than the limit; testing used >= limit first keeps the unsigned
    // subtraction from wrapping.
    return used >= limit ? std::string() : platform::ansi::CutToAnsiWidth(inserted, limit - used);
}

bool Edit::UserSetText(std::string text) {
    if (!Operable() || read_only_) return false;
    if (max_length_ > 0) {
        // What the edit inserted lies between the longest start and end the two texts share.
        const std::string& old = Text();
        // Bytes are compared, so the shared start can end inside a character: "é" (C3 A9) against
        // "è" (C3 A8) shares C3. Stepping head back to a boundary makes the whole character count
        // as replaced.
        std::size_t head = 0;
        while (head < old.size() && head < text.size() && old[head] == text[head]) ++head;
        while (!StartsCharacter(text, head) || !StartsCharacter(old, head)) --head;
        // The shared end may not reach into the shared start. From "aa" to "aaa" head is 2 and
        // tail stays 0, so exactly one "a" counts as inserted.
        std::size_t tail = 0;
        while (tail < old.size() - head && tail < text.size() - head &&
               old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
            ++tail;
        while (!StartsCharacter(text, text.size() - tail) ||
               !StartsCharacter(old, old.size() - tail))
            --tail;
        const std::string_view inserted =
            std::string_view(text).substr(head, text.size() - tail - head);
        // A pure deletion skips the cut, so a text already over the limit can be shortened step by
        // step.
        if (!inserted.empty()) {
            const std::string kept = old.substr(0, head) + old.substr(old.size() - tail);
            // With MaxLength 5, "abcd" edited to "abXYcd" has head 2 and tail 2; the kept "abcd"
            // leaves one byte, and the result is "abXcd".
            text = text.substr(0, head) + Fitting(kept, inserted) + text.substr(text.size() - tail);
        }
    }
    return Dispatch([&] { SetText(std::move(text)); });
}

namespace {

// The edit's text with the selection replaced by `inserted`; the caret (in characters) after it.
std::string ReplaceSelection(const std::string& text, int sel_start, int sel_length,
                             std::string_view inserted, int* caret) {
    // Negative positions count as 0 and positions past the end as the end, so a stale selection
    // cannot index outside the text. In "héllo", start 1 and length 1 give bytes 1 to 3; inserting
    // "a" yields "hallo" with the caret at 2.
    const std::size_t from = Utf8Offset(text, static_cast<std::size_t>(std::max(0, sel_start)));
    const std::size_t to = from + Utf8Offset(std::string_view(text).substr(from),
                                             static_cast<std::size_t>(std::max(0, sel_length)));
    *caret =
        static_cast<int>(Utf8Length(std::string_view(text).substr(0, from)) + Utf8Length(inserted));
    return text.substr(0, from) + std::string(inserted) + text.substr(to);
}

}  // namespace

bool Edit::UserPaste(std::string_view text) {
    if (!Operable() || read_only_) return false;
    return Dispatch([&] {
        int caret = 0;
        // Replacing the selection with nothing first frees its bytes for the new text. With
        // MaxLength 4 and "bc" selected in "abcd", pasting "XYZ" keeps "ad", fits "XY" and gives
        // "aXYd" with the caret at 3.
        const std::string kept = ReplaceSelection(Text(), sel_start_, sel_length_, "", &caret);
        const std::string fit = Fitting(kept, text);
        SetText(ReplaceSelection(Text(), sel_start_, sel_length_, fit, &caret));
        // Must follow SetText, which puts the caret at the end whenever the text changes.
        sel_start_ = caret;
        sel_length_ = 0;
    });
}

bool Edit::UserType(std::string_view text) {
    if (!Operable() || read_only_) return false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t size = platform::ansi::Utf8CharSize(text, pos);
        // Each character passes the checks afresh, so typing stops if an OnChange handler disables
        // the edit or makes it read-only. One that does not fit is dropped and the loop goes on.
        if (!UserPaste(text.substr(pos, size))) return false;
        pos += size;
    }
    return true;
}

void MaskEdit::SetEditMask(std::string mask) {
    mask_ = std::move(mask);
    Notify(Change::Style);
}

bool MaskEdit::Fits(std::string_view text) const {
    // Without a ';' find returns npos, and the whole mask is taken as places.
    const std::string_view places = std::string_view(mask_).substr(0, mask_.find(';'));
    if (places.empty()) return true;
    // Only longer texts are refused, so a half-typed one passes: for "00:00" both "1" and "12:"
    // fit, while "12:345" has one character too many.
    if (text.size() > places.size()) return false;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i], p = places[i];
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

bool MaskEdit::UserSetText(std::string text) {
    if (!Fits(text)) return false;
    return Edit::UserSetText(std::move(text));
}

// ---------------------------------------------------------------------------------------------
// Item lists

ItemList::ItemList(Control* parent, std::string name) : Control(parent, std::move(name)) {
    SetColor(clWindow);
}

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
    // The index follows its item: with row 3 current, deleting row 1 makes it 2, while deleting
    // row 4 leaves it at 3.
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

void ItemList::SetItem(int index, std::string text) {
    if (index < 0 || index >= Count()) return;
    items_[static_cast<std::size_t>(index)] = std::move(text);
    Notify(Change::Items);
    ItemsChanged();
}

int ItemList::IndexOf(std::string_view text) const {
    auto it = std::find(items_.begin(), items_.end(), text);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ItemList::SetItemIndex(int index) {
    // Normalised before the comparison, so index 7 in a list of three is no change when nothing
    // was selected.
    if (index < 0 || index >= Count()) index = -1;
    if (index == item_index_) return;
    item_index_ = index;
    Notify(Change::ItemIndex);
    ItemsChanged();
}

// Goes by the item, not the string: a text not in the list gives index -1 and so an empty text.
void ComboBox::SetText(std::string text) { SetItemIndex(IndexOf(text)); }

// The qualified call matters: the combo's own SetText would look the text up again and, with equal
// items at 0 and 2, move the selection from 2 to 0.
void ComboBox::ItemsChanged() { Control::SetText(SelectedText()); }

const std::string& ComboBox::SelectedText() const {
    return item_index_ >= 0 ? items_[static_cast<std::size_t>(item_index_)] : kEmpty;
}

bool ComboBox::UserSelect(int index) {
    if (!Operable() || index < 0 || index >= Count()) return false;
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
    // The flag comes first, so that ItemsChanged finds both vectors equally long and does not
    // reset the other rows' flags.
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
    // The base returns early for an unchanged index, so this runs here too: after ClearSelection
    // it gives the current row of a single-selection list its flag back.
    ItemsChanged();
    Notify(Change::Selection);
}

bool ListBox::Selected(int index) const {
    return index >= 0 && index < Count() && selected_[static_cast<std::size_t>(index)];
}

void ListBox::SetSelected(int index, bool v) {
    if (index < 0 || index >= Count()) return;
    if (!MultiSelect) {
        // Without MultiSelect the index is the selection: clearing the current row gives -1,
        // clearing another row leaves the index alone.
        SetItemIndex(v ? index : (item_index_ == index ? -1 : item_index_));
        return;
    }
    selected_[static_cast<std::size_t>(index)] = v ? 1 : 0;
    Notify(Change::Selection);
}

int ListBox::SelCount() const {
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

void ListBox::ClearSelection() {
    // The current row stays; only the flags go.
    std::fill(selected_.begin(), selected_.end(), 0);
    Notify(Change::Selection);
}

bool ListBox::UserSelect(int index) {
    if (!Operable() || index < 0 || index >= Count()) return false;
    return Dispatch([&] {
        std::fill(selected_.begin(), selected_.end(), 0);
        ItemList::SetItemIndex(index);
        // Set after the index change, whose ItemsChanged may clear the flags, and needed with
        // MultiSelect, where ItemsChanged sets none.
        selected_[static_cast<std::size_t>(index)] = 1;
        Notify(Change::Selection);
        Fire(OnClick);
    });
}

}  // namespace ui
