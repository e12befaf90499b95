// The stand-alone DVR editor.
#pragma once

#include <array>
#include <cstdint>

#include "platform/ui/ui.h"

namespace quenmar {

constexpr std::int32_t DeviceKindHik = 1;

class TDVRSysSetForm : public ui::Form {
public:
    TDVRSysSetForm();

    std::int32_t DeviceKind = 0;
    std::int32_t LoginHandle = 0;

    ui::PageControl* PageControl1;
    std::array<ui::TabSheet*, 7> Pages{};
    ui::Button* BitBtn1;      // write to the device
    ui::Button* BitBtn2;      // store all pages
    ui::Button* BitBtn9;      // restore the device's defaults
    ui::Button* ApplyBitBtn;  // leave
};

// The open DVR editor while it is shown; none otherwise.
extern TDVRSysSetForm* DVRSysSetForm;

}  // namespace quenmar
