// A handling block (what the device does on an event) as the pages show it: a check box for
// each handling bit the page offers and a list of the alarm outputs with a checked row for
// each output the event triggers.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/hik_sdk.h"
#include "platform/ui/ui.h"

namespace quenmar {

struct HandlingControls {
    std::vector<std::pair<ui::CheckBox*, std::uint32_t>> boxes;  // box and its handling bit
    ui::ListView* outputs;                                       // one row per alarm output
};

// Every box and row unchecked, then a box for each of its bits that is set and a row for each
// output byte that is not 0 while the block triggers outputs at all.
void ShowHandling(const HandlingControls& c, const hik_sdk::NET_DVR_HANDLEEXCEPTION& block);

// The handling word becomes the bits of the checked boxes, plus the output bit when any row is
// checked; each row's output byte 1 or 0. Bits the page does not offer are cleared; output
// bytes without a row keep their values.
void StoreHandling(const HandlingControls& c, hik_sdk::NET_DVR_HANDLEEXCEPTION& block);

// A check list over flag bytes (the channels an event records): row j checked when byte j is
// not 0, stored as 1 or 0. Rows past the bytes are left out; bytes past the rows keep their
// values.
void ShowRowFlags(ui::ListView& list, const std::uint8_t* bytes, int count);
void StoreRowFlags(const ui::ListView& list, std::uint8_t* bytes, int count);

}  // namespace quenmar
