// Copy to other channels: the video, motion and alarm-input pages can write their shown settings
// into further channels (inputs) on the next Apply. Each page has its own state: a pending byte
// and one mark per channel.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/ui.h"

namespace quenmar {

struct ChannelCopyMask {
    std::uint8_t& Pending;
    std::vector<std::uint8_t>& Targets;

    bool Marks(int index) const {
        return Pending && index >= 0 && static_cast<std::size_t>(index) < Targets.size() &&
               Targets[static_cast<std::size_t>(index)];
    }

    // The page moves to `index`. The copy goes on only onto a marked channel, where the page
    // keeps the values to be copied; any other channel loads its own values, which the user
    // never chose to copy, so the copy is called off and the next Apply writes that channel
    // alone. Returns whether the copy goes on.
    bool MoveTo(int index) {
        if (Marks(index)) return true;
        Pending = 0;
        return false;
    }
};

// The selection dialog over `count` channels (inputs), `current` being the shown one. After OK
// the copy is pending with the shown index and the ticked ones marked. A cancelled dialog keeps
// the earlier choice: clearing the marks while the copy stays pending would leave Apply with
// no channel to write at all. Returns whether the dialog closed with OK.
bool ChooseCopyTargets(ui::Form& owner, ChannelCopyMask copy, int count, int current);

// A page writer's walk: `write` for the shown index alone, or, while a copy is pending, for
// every marked index from 0 upwards with the waiting window messages handled before each, after
// which the copy is done. A write that raises leaves the copy pending. `every`, when given, runs
// for each index of a copy before its marks are looked at (a rule over groups of channels).
void ForEachWriteTarget(ChannelCopyMask copy, int current, const std::function<void(int)>& write,
                        const std::function<void(int)>& every = {});

}  // namespace quenmar
