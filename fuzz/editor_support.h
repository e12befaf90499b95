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

// Shows the tab sheet that holds `c`, and every sheet above it, as a user would click there.
inline void ShowSheetOf(ui::Control& c) {
    std::vector<ui::TabSheet*> sheets;
    for (ui::Control* p = &c; p; p = p->Parent())
        if (auto* sheet = dynamic_cast<ui::TabSheet*>(p)) sheets.insert(sheets.begin(), sheet);
    for (ui::TabSheet* sheet : sheets) sheet->Owner()->UserSelect(sheet->PageIndex());
}

// Clicks every tab of every page control, then on every tab set (the channel and input
// selectors), while its page is shown, the tab `choice` picks (modulo its count) and the last
// one; then back to the first page. Loading one other item per selector and input keeps an
// input fast, and the fuzzer varies the choice. Pages that arrive later are shown the same way,
// since the walk finds them in the form.
inline void ShowEveryPage(ui::Form& form, unsigned choice) {
    std::vector<ui::PageControl*> pages;
    std::vector<ui::TabSet*> tabs;
    Collect(form, pages, tabs);
    for (ui::PageControl* p : pages)
        for (int i = 0; i < p->PageCount(); ++i) p->UserSelect(i);
    for (ui::TabSet* t : tabs) {
        if (t->Count() == 0) continue;
        ShowSheetOf(*t);
        t->UserSelect(t->Count() - 1);
        t->UserSelect(static_cast<int>(choice % static_cast<unsigned>(t->Count())));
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
