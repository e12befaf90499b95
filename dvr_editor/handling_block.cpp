/*
 * Moves handling words and flag bytes between the records and the pages' check boxes and lists,
 * touching a byte only where there is both a row on screen and room in the record.
 */
#include "dvr_editor/handling_block.h"

#include <algorithm>

namespace quenmar {

namespace {

int OutputRows(const HandlingControls& c) {
    return std::min(c.outputs->Count(), hik_sdk::kMaxAlarmOut);
}

}  // namespace

void ShowHandling(const HandlingControls& c, const hik_sdk::NET_DVR_HANDLEEXCEPTION& block) {
    for (const auto& [box, bit] : c.boxes) box->SetChecked(false);
    for (int j = 0; j < c.outputs->Count(); ++j) c.outputs->SetChecked(j, false);
    for (const auto& [box, bit] : c.boxes) box->SetChecked((block.dwHandleType & bit) != 0);
    // Without the output bit the rows stay unchecked even when output bytes are set, so a later
    // store of the same controls writes 0 over those bytes.
    if ((block.dwHandleType & hik_sdk::kHandleAlarmOut) == 0) return;
    for (int j = 0; j < OutputRows(c); ++j) c.outputs->SetChecked(j, block.byRelAlarmOut[j] != 0);
}

void StoreHandling(const HandlingControls& c, hik_sdk::NET_DVR_HANDLEEXCEPTION& block) {
    std::uint32_t word = 0;
    for (int j = 0; j < OutputRows(c); ++j) {
        const bool checked = c.outputs->Checked(j);
        block.byRelAlarmOut[j] = checked ? 1 : 0;
        if (checked) word |= hik_sdk::kHandleAlarmOut;
    }
    for (const auto& [box, bit] : c.boxes)
        if (box->Checked()) word |= bit;
    block.dwHandleType = word;
}

void ShowRowFlags(ui::ListView& list, const std::uint8_t* bytes, int count) {
    // With 20 rows and a count of 16, rows 0 to 15 are set and rows 16 to 19 keep their checks.
    for (int j = 0; j < std::min(list.Count(), count); ++j) list.SetChecked(j, bytes[j] != 0);
}

void StoreRowFlags(const ui::ListView& list, std::uint8_t* bytes, int count) {
    for (int j = 0; j < std::min(list.Count(), count); ++j) bytes[j] = list.Checked(j) ? 1 : 0;
}

}  // namespace quenmar
