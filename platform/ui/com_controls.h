// Common controls: spin edits, track bars, time pickers, list views, page controls with their
// tab sheets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/std_controls.h"

namespace ui {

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
    Property<int, Change::Style> Frequency{this, 1};
    Property<int, Change::Style> LineSize{this, 1};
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
    Property<bool, Change::Style> Checkboxes{this, false};
    Property<bool, Change::Style> GridLines{this, false};
    Property<bool, Change::Style> RowSelect{this, false};
    Property<bool, Change::Style> ReadOnlyCaptions{this, false};
    Property<bool, Change::Style> MultiSelect{this, false};
    int ChangedIndex() const { return changed_index_; }

    const std::vector<ListColumn>& Columns() const { return columns_; }
    void AddColumn(std::string caption, int width);
    void DeleteColumn(int index);
    void SetColumnCaption(int index, std::string caption);
    void SetColumnWidth(int index, int width);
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

class PageControl;

// A sheet's caption is its tab's text, which the page control shows: the tab follows every
// change of caption, whether or not the sheet itself has been shown yet.
class TabSheet : public Control {
public:
    TabSheet(PageControl* parent, std::string name, std::string caption);
    void SetText(std::string text) override;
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

}  // namespace ui
