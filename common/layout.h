// Building blocks that both editors use to lay out their controls.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "platform/ui/ui.h"

namespace quenmar {

// A control at its design place, with its design caption when it has one.
template <class T>
T* Place(ui::Control* parent, std::string name, int left, int top, int width, int height,
         const char* caption = nullptr) {
    auto* c = new T(parent, std::move(name));
    c->SetBounds(left, top, width, height);
    if (caption) c->SetCaption(caption);
    return c;
}

// The width of a channel selector with `count` tabs: 21 pixels a one-digit tab, 25 a two-digit
// one, never wider than the pages leave room for.
inline int ChannelTabWidth(int count) {
    return count < 10 ? count * 21 + 7 : std::min(count * 25 - 29, 688);
}

// Replaces the selector's tabs with " 1" .. " 9", "10", ... up to `count` and gives it the
// width of that many tabs. No tab is selected.
inline void FillChannelTabs(ui::TabSet& tabs, int count) {
    tabs.ClearTabs();
    for (int n = 1; n <= count; ++n) {
        std::string text = std::to_string(n);
        if (n < 10) text.insert(0, 1, ' ');
        tabs.AddTab(std::move(text));
    }
    tabs.SetWidth(ChannelTabWidth(count));
}

}  // namespace quenmar
