// Controls that several pages show a handling block or a list of flag bytes with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/hik_sdk.h"
#include "platform/ui/ui.h"

namespace quenmar {

// What the device does on an event: the boxes "监视器上警告", "声音警告", "上传中心" (handling
// bits 1, 2 and 4) and a check list with one row per alarm output (bit 8 and the output bytes).
struct HandlingControls {
    std::array<ui::CheckBox*, 3> Boxes{};
    ui::ListView* Outputs = nullptr;

    // Everything unchecked first; output row j checked when bit 8 is set and byte j is not 0.
    void Load(const hik_sdk::NET_DVR_HANDLEEXCEPTION& handling) const;
    // Output byte j := row j's check (rows past the record's bytes are left out); the handling
    // word := 8 when any row is checked, plus 1, 2 and 4 for the boxes.
    void Store(hik_sdk::NET_DVR_HANDLEEXCEPTION& handling) const;
};

// A check list over flag bytes: row j checked when byte j is not 0; stored as 1 or 0. Rows
// past the bytes are left out, bytes past the rows keep their values.
void LoadRowFlags(ui::ListView& list, const std::uint8_t* bytes, std::size_t count);
void StoreRowFlags(const ui::ListView& list, std::uint8_t* bytes, std::size_t count);

template <std::size_t N>
void LoadRowFlags(ui::ListView& list, const std::uint8_t (&bytes)[N]) {
    LoadRowFlags(list, bytes, N);
}
template <std::size_t N>
void StoreRowFlags(const ui::ListView& list, std::uint8_t (&bytes)[N]) {
    StoreRowFlags(list, bytes, N);
}

}  // namespace quenmar
