// Copy to other items: the video channel, motion, alarm input, alarm output and decoder pages
// each have a button "当前设置复制到..." that marks further items (channels, inputs, outputs) to
// receive the shown settings when the page is stored next.
//
// How a page binds to it (one CopyTargetSet per page, a field of the editor form):
//   - the copy-to button:   PickCopyTargets(form, form.AlarmInCopy, form.AlarmInCount, shown);
//   - the page's store:     ForEachStoreTarget(form.AlarmInCopy, form.AlarmInCount, shown,
//                                              [&](int i) { store the controls into item i; });
//   - the shown item changed (tab or list selection), before the controls are reloaded:
//                           ShownItemChanged(form.AlarmInCopy, new_shown);
//
// A copy stays pending until it has been carried out: the store that wrote the marked items
// ends it, and so do a cancelled dialog and any change of the shown item, so that the controls
// are copied only while they show the item the copy was chosen from. A store without a pending
// copy writes the shown item, so that a store never writes an old choice of items, nor none at
// all.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/ui/ui.h"

namespace quenmar {

struct CopyTargetSet {
    static constexpr int kSize = 16;
    std::uint8_t Pending = 0;
    std::array<std::uint8_t, kSize> Targets{};  // byte i for item i, counted from 0
    int Source = -1;                            // the item shown when the copy was chosen

    // Item i is marked to receive the shown settings.
    bool Marks(int i) const {
        return Pending && i >= 0 && i < kSize && Targets[static_cast<std::size_t>(i)] == 1;
    }
};

// The selection dialog over `count` items (channel rows "通道%d"), owned by `owner`. OK: the
// copy is pending, with the shown item and the ticked ones marked. Cancel: no copy is pending
// and no item marked. Returns whether the dialog closed with OK.
bool PickCopyTargets(ui::Form& owner, CopyTargetSet& set, int count, int shown);

// A page store's walk over items 0 .. count-1 (count bounded to the set): `store` for the shown
// item alone, or, while a copy is pending, for every marked item in turn, after which the copy
// is done. A store that raises leaves the copy pending. A shown item of -1 (nothing selected)
// is stored nowhere.
void ForEachStoreTarget(CopyTargetSet& set, int count, int shown,
                        const std::function<void(int)>& store);

// The page now shows item `shown`: a pending copy chosen from another item ends.
void ShownItemChanged(CopyTargetSet& set, int shown);

}  // namespace quenmar
