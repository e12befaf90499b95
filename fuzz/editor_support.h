// Shared by the two editor targets: every page of a form shown as a user would click through
// it, and a fresh scratch folder per input.
#pragma once

#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/ui/ui.h"

namespace fuzz {

inline void Collect(ui::Control& c, std::vector<ui::PageControl*>& pages,
                    std::vector<ui::TabSet*>& tabs) {
    if (auto* p = dynamic_cast<ui::PageControl*>(&c)) pages.push_back(p);
    if (auto* t = dynamic_cast<ui::TabSet*>(&c)) tabs.push_back(t);
    for (ui::Control* child : c.Children()) Collect(*child, pages, tabs);
}

// Clicks every tab of every page control, and every tab of every tab set (the channel and
// input selectors) while its page is shown; then back to the first page. Pages that arrive
// later are shown the same way, since the walk finds them in the form.
inline void ShowEveryPage(ui::Form& form) {
    std::vector<ui::PageControl*> pages;
    std::vector<ui::TabSet*> tabs;
    Collect(form, pages, tabs);
    for (ui::PageControl* p : pages)
        for (int i = 0; i < p->PageCount(); ++i) p->UserSelect(i);
    for (ui::TabSet* t : tabs) {
        std::vector<ui::TabSheet*> sheets;
        for (ui::Control* c = t; c; c = c->Parent())
            if (auto* sheet = dynamic_cast<ui::TabSheet*>(c)) sheets.insert(sheets.begin(), sheet);
        for (ui::TabSheet* sheet : sheets) sheet->Owner()->UserSelect(sheet->PageIndex());
        for (int i = t->Count() - 1; i >= 0; --i) t->UserSelect(i);
    }
    for (ui::PageControl* p : pages) p->UserSelect(0);
}

// An empty folder for this input, below the process's scratch folder.
inline fs::path FreshFolder(const char* name) {
    const fs::path path = Scratch() / name;
    std::error_code ec;
    fs::remove_all(path, ec);
    fs::create_directories(path);
    return path;
}

}  // namespace fuzz
