#include "platform/ui/ext_controls.h"

#include <algorithm>

namespace ui {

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

void TabSet::SetTabs(std::vector<std::string> tabs) {
    tabs_ = std::move(tabs);
    tab_index_ = -1;
    Notify(Change::Tabs);
}

void TabSet::SetTabIndex(int index) {
    if (index == tab_index_ || index < -1 || index >= Count()) return;
    bool allow = true;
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
    if (index < page_index_ || page_index_ >= PageCount()) page_index_ = std::max(0, page_index_ - 1);
    Notify(Change::Page);
}

Control* Notebook::Page(int index) const {
    if (index < 0 || index >= PageCount()) return nullptr;
    return Children()[static_cast<std::size_t>(index)];
}

}  // namespace ui
