// Building blocks the pages share when they lay out their controls.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/layout.h"
#include "platform/ui/ui.h"

namespace quenmar {

// Creates controls through Place, sets their captions or items and returns the pointer, so that a
// page can keep it in a member or ignore it. Label, check box and combo box heights are fixed at
// 14, 17 and 20 pixels, while callers choose positions and widths. The notebook and check list
// helpers also build the inner pages and the columns.
inline ui::Label* PlaceLabel(ui::Control* parent, std::string name, std::string caption, int left,
                             int top, int width = 96) {
    auto* l = Place<ui::Label>(parent, std::move(name), left, top, width, 14);
    l->SetCaption(std::move(caption));
    return l;
}

inline ui::GroupBox* PlaceGroup(ui::Control* parent, std::string name, std::string caption,
                                int left, int top, int width, int height) {
    auto* g = Place<ui::GroupBox>(parent, std::move(name), left, top, width, height);
    g->SetCaption(std::move(caption));
    return g;
}

inline ui::CheckBox* PlaceCheck(ui::Control* parent, std::string name, std::string caption,
                                int left, int top, int width = 120) {
    auto* box = Place<ui::CheckBox>(parent, std::move(name), left, top, width, 17);
    box->SetCaption(std::move(caption));
    return box;
}

inline ui::ComboBox* PlaceCombo(ui::Control* parent, std::string name, int left, int top, int width,
                                std::vector<std::string> items = {}) {
    auto* c = Place<ui::ComboBox>(parent, std::move(name), left, top, width, 20);
    // Without items the list starts empty, and the caller has to fill it.
    c->SetItems(std::move(items));
    return c;
}

// A notebook with one page for each day of the week, Monday first.
inline ui::Notebook* PlaceDayNotebook(ui::Control* parent, std::string name, int left, int top,
                                      int width, int height) {
    // The name is copied here, not moved, because the loop still builds the page names from it:
    // "Book" gives "BookPage0" for Monday up to "BookPage6" for Sunday.
    auto* book = Place<ui::Notebook>(parent, name, left, top, width, height);
    for (int d = 0; d < 7; ++d) {
        auto* page = Place<ui::Panel>(book, name + "Page" + std::to_string(d), 0, 0, width, height);
        page->BevelOuter = ui::Panel::Bevel::None;
    }
    return book;
}

// A report list with a check box per row, one row per channel or alarm output.
inline ui::ListView* PlaceCheckList(ui::Control* parent, std::string name,
                                    std::vector<ui::ListColumn> columns, int left, int top,
                                    int width, int height) {
    // Only the columns are made here; the rows have to be added by the caller.
    auto* list = Place<ui::ListView>(parent, std::move(name), left, top, width, height);
    list->Checkboxes = true;
    list->GridLines = true;
    list->RowSelect = true;
    list->ReadOnlyCaptions = true;
    // The columns arrive by value, so moving the captions out does not touch a list the caller
    // passed as a copy.
    for (auto& c : columns) list->AddColumn(std::move(c.caption), c.width);
    return list;
}

}  // namespace quenmar
