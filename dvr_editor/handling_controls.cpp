/*
 * Loads and stores a handling block through three fixed boxes and an output list; the row flag
 * functions do the byte work in both directions, and RowsOver keeps them inside the shorter of
 * list and array.
 */
#include "dvr_editor/handling_controls.h"

#include <algorithm>

namespace quenmar {

namespace {

// Entry i is the bit of Boxes[i], so a page must fill that array in this order.
constexpr std::uint32_t kBoxBits[] = {hik_sdk::kHandleMonitorWarning, hik_sdk::kHandleSound,
                                      hik_sdk::kHandleUploadCentre};

std::size_t RowsOver(const ui::ListView& list, std::size_t count) {
    // A negative count becomes 0 before the cast, since as std::size_t it would turn huge and let
    // the byte count win.
    return std::min(static_cast<std::size_t>(std::max(list.Count(), 0)), count);
}

}  // namespace

void HandlingControls::Load(const hik_sdk::NET_DVR_HANDLEEXCEPTION& handling) const {
    for (ui::CheckBox* box : Boxes) box->SetChecked(false);
    for (int j = 0; j < Outputs->Count(); ++j) Outputs->SetChecked(j, false);
    for (std::size_t i = 0; i < Boxes.size(); ++i)
        Boxes[i]->SetChecked((handling.dwHandleType & kBoxBits[i]) != 0);
    if (handling.dwHandleType & hik_sdk::kHandleAlarmOut)
        LoadRowFlags(*Outputs, handling.byRelAlarmOut);
}

void HandlingControls::Store(hik_sdk::NET_DVR_HANDLEEXCEPTION& handling) const {
    StoreRowFlags(*Outputs, handling.byRelAlarmOut);
    std::uint32_t type = 0;
    for (int j = 0; j < Outputs->Count(); ++j)
        if (Outputs->Checked(j)) type = hik_sdk::kHandleAlarmOut;
    // Adding equals OR here because the bits are distinct and each is added at most once: a
    // checked output plus the first and third box give 8 + 1 + 4 = 13.
    for (std::size_t i = 0; i < Boxes.size(); ++i)
        if (Boxes[i]->Checked()) type += kBoxBits[i];
    handling.dwHandleType = type;
}

void LoadRowFlags(ui::ListView& list, const std::uint8_t* bytes, std::size_t count) {
    const std::size_t rows = RowsOver(list, count);
    for (std::size_t j = 0; j < rows; ++j) list.SetChecked(static_cast<int>(j), bytes[j] != 0);
}

void StoreRowFlags(const ui::ListView& list, std::uint8_t* bytes, std::size_t count) {
    const std::size_t rows = RowsOver(list, count);
    for (std::size_t j = 0; j < rows; ++j) bytes[j] = list.Checked(static_cast<int>(j)) ? 1 : 0;
}

}  // namespace quenmar
