#include "platform/ui/com_controls.h"

#include <algorithm>

#include "platform/profile.h"

namespace ui {

namespace {
// SubItem returns a reference, so a cell that does not exist needs a string that outlives the
// call.
const std::string kEmpty;
}

// ---------------------------------------------------------------------------------------------
// Spin edit

SpinEdit::SpinEdit(Control* parent, std::string name) : Edit(parent, std::move(name)) {
    Control::SetText("0");
}

// Only the limit changes here; a number already in the text is not clamped until the next
// SetValue.
void SpinEdit::SetMinValue(int v) {
    min_ = v;
    Notify(Change::Range);
}

void SpinEdit::SetMaxValue(int v) {
    max_ = v;
    Notify(Change::Range);
}

// The text is the only store of the number. Text that does not parse counts as the minimum, and a
// typed number outside the limits comes back as it is.
int SpinEdit::Value() const {
    if (auto v = platform::ParseInt32(Text())) return *v;
    return min_;
}

void SpinEdit::SetValue(int v) {
    // Equal limits mean no limit: with 0 and 0 a 15 stays 15, with 1 and 10 it becomes 10. Limits
    // that differ must be in order, as std::clamp requires.
    if (min_ != max_) v = std::clamp(v, min_, max_);
    SetText(std::to_string(v));
}

bool SpinEdit::UserSpin(int delta) {
    if (!Operable() || ReadOnly()) return false;
    return Dispatch([&] { SetValue(Value() + delta * Increment); });
}

// ---------------------------------------------------------------------------------------------
// Track bar and time picker

TrackBar::TrackBar(Control* parent, std::string name) : Control(parent, std::move(name)) {}

void TrackBar::SetRange(int min, int max) {
    min_ = min;
    // The maximum is raised to the minimum when needed, so that the clamp in SetPosition has a
    // valid range: SetRange(5, 3) gives 5 to 5.
    max_ = std::max(min, max);
    Notify(Change::Range);
    // Pulls the position into the new range; a position of 8 under a range of 0 to 5 becomes 5 and
    // fires the change event.
    SetPosition(position_);
}

void TrackBar::SetPosition(int v) {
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
    // Wraps any number into one day. The remainder of a negative number is negative, hence the
    // added day: -60 gives 86340, which is 23:59.
    seconds = ((seconds % 86400) + 86400) % 86400;
    if (seconds == seconds_) return;
    seconds_ = seconds;
    Notify(Change::Value);
}

bool DateTimePicker::UserSetTime(int seconds) {
    if (!Operable()) return false;
    return Dispatch([&] {
        // SetTime fires no event, so the old time is compared here; 86400 entered over 0 wraps to
        // 0 and is no change.
        int before = seconds_;
        SetTime(seconds);
        if (seconds_ != before) FireChange();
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

void ListView::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= ColumnCount() ||
        columns_[static_cast<std::size_t>(index)].width == width)
        return;
    columns_[static_cast<std::size_t>(index)].width = width;
    Notify(Change::Columns);
}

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

// Common end of the setters for one row. changed_index_ is set before FireChange, so it already
// names this row when the event runs.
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
    // Cells in between are filled with empty texts: setting sub-item 2 of a row without any makes
    // three. An empty text for a cell not there yet also gets here and counts as a change.
    if (subs.size() <= static_cast<std::size_t>(sub)) subs.resize(static_cast<std::size_t>(sub) + 1);
    subs[static_cast<std::size_t>(sub)] = std::move(text);
    RowChanged(index);
}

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
    // In single selection the other rows are cleared first, each with its own event. Going from
    // row 1 to row 3 reports row 1, then row 3, and no row is selected in between.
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

int ListView::ItemIndex() const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)].selected) return i;
    return -1;
}

// Leaves at most one row selected, even with MultiSelect; -1 or another index out of range clears
// them all. A row that stays selected fires no change event.
void ListView::SetItemIndex(int index) {
    for (int i = 0; i < Count(); ++i)
        if (i != index) SetSelected(i, false);
    if (index >= 0 && index < Count()) SetSelected(index, true);
}

bool ListView::UserCheck(int index, bool v) {
    if (!Operable() || !Checkboxes || index < 0 || index >= Count()) return false;
    return Dispatch([&] { SetChecked(index, v); });
}

bool ListView::UserSelect(int index) {
    if (!Operable() || index < 0 || index >= Count()) return false;
    return Dispatch([&] {
        SetItemIndex(index);
        // Fires even when the row was already selected and SetItemIndex changed nothing.
        Fire(OnClick);
    });
}

// ---------------------------------------------------------------------------------------------
// Page controls

TabSheet::TabSheet(PageControl* parent, std::string name, std::string caption)
    : Control(parent, std::move(name)) {
    SetText(std::move(caption));
}

// The constructor takes only a PageControl as parent, which is what the cast relies on.
PageControl* TabSheet::Owner() const { return static_cast<PageControl*>(Parent()); }

int TabSheet::PageIndex() const {
    const auto& pages = Owner()->Children();
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TabSheet::SetText(std::string text) {
    if (text == Text()) return;
    Control::SetText(std::move(text));
    Owner()->Notify(Change::Tabs, PageIndex());
}

void TabSheet::SetTabVisible(bool v) {
    if (v == tab_visible_) return;
    tab_visible_ = v;
    Notify(Change::Tabs);
    Owner()->Notify(Change::Tabs, PageIndex());
}

void PageControl::ChildRemoved(int index) {
    // Keeps the same page active when one before it goes: active 2 becomes 1 when page 0 is
    // removed. If the active page itself goes, the next one takes its index, or the previous one
    // if it was last. The second test needs a count without the removed page; with no pages left
    // the index is 0.
    if (index < active_ || active_ >= PageCount()) active_ = std::max(0, active_ - 1);
    Notify(Change::Page);
}

TabSheet* PageControl::Page(int index) const {
    if (index < 0 || index >= PageCount()) return nullptr;
    return static_cast<TabSheet*>(Children()[static_cast<std::size_t>(index)]);
}

// Asks no OnChanging and fires no change event, and unlike UserSelect it also accepts a page whose
// tab is hidden.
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
    return Dispatch([&] {
        if (index == active_) return;
        // Starts as true so that the switch goes ahead without a handler; a handler that sets it
        // to false stops it before anything has changed.
        bool allow = true;
        if (OnChanging) OnChanging(*this, allow);
        if (!allow) return;
        SetActivePageIndex(index);
        FireChange();
    });
}

}  // namespace ui
