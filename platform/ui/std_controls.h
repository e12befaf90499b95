// Standard controls: labels, buttons, check and radio boxes, group boxes, edits, masked edits,
// combo boxes and list boxes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"

namespace ui {

enum class Alignment { LeftJustify, RightJustify, Center };

// Drawn by its parent: it has no window of its own. The parent's mouse input over it is the
// label's while it is enabled, the parent's otherwise; a disabled label draws greyed.
class Label : public Control {
public:
    using Control::Control;
    // Shows the parent's colour behind the text, else the label's own.
    Property<bool, Change::Style> Transparent{this, true};
    Property<ui::Alignment, Change::Style> Alignment{this, ui::Alignment::LeftJustify};
    // Breaks the text into lines at the label's width.
    Property<bool, Change::Style> WordWrap{this, false};
};

class Button : public Control {
public:
    Button(Control* parent, std::string name);
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r) { modal_result_ = r; }
    Property<bool, Change::Style> Default{this, false};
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

class Edit : public Control {
public:
    Edit(Control* parent, std::string name);
    void SetText(std::string text) override;  // fires OnChange when the text changes
    bool ReadOnly() const { return read_only_; }
    // A read-only edit takes the button-face colour, as the platform shows it.
    void SetReadOnly(bool v);
    char PasswordChar() const { return password_char_; }
    void SetPasswordChar(char c);
    // The most the user may type or paste, in bytes of the system code page (the text's form in
    // every file and record), 0 for no limit. A longer text from SetText is shown and kept whole.
    int MaxLength() const { return max_length_; }
    void SetMaxLength(int n);
    // The longest start of `inserted`, in whole characters, that fits MaxLength beside `kept`
    // (the rest of the text); nothing when `kept` alone fills it. A character the code page
    // lacks counts as the one byte of its replacement and stays in the edit as typed; the user
    // page refuses such a name or password when it stores it.
    std::string Fitting(std::string_view kept, std::string_view inserted) const;
    bool CanFocus() const override { return true; }
    void SelectAll();
    // In characters.
    int SelStart() const { return sel_start_; }
    int SelLength() const { return sel_length_; }
    // The user's edit, as the new whole text: what it inserted is cut to what fits MaxLength;
    // what it deleted is taken as it is.
    virtual bool UserSetText(std::string text);
    // The user typed these characters one at a time over the selection (then at the caret): a
    // character that does not fit is refused, as the platform's edit refuses it.
    bool UserType(std::string_view text);
    // The user pasted the text over the selection: it is cut at a character to what fits.
    bool UserPaste(std::string_view text);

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
    Property<int, Change::Style> DropDownCount{this, 8};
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
    Property<bool, Change::Style> MultiSelect{this, false};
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

}  // namespace ui
