// The device users page: the sixteen user slots of the user record set. The frame fills the
// slot list and bounds the channel boxes to the device's channels.
#pragma once

#include <array>

#include "dvr_editor/hik_config.h"
#include "platform/ui/ui.h"

namespace quenmar {

class TDVRSysSetForm;

class TUserPage {
  public:
    TUserPage(TDVRSysSetForm& form, ui::PageControl* pages);

    ui::TabSheet* TabSheet9;
    ui::GroupBox* GroupBox1;
    ui::Notebook* NotebookUser;  // page 0 the slot list, page 1 one slot
    ui::ListBox* ListBoxUser;
    // Channel c + 1's playback and preview rights of the edited slot.
    std::array<ui::CheckBox*, kMaxChannels> PlayChkBox{};
    std::array<ui::CheckBox*, kMaxChannels> PrvChkBox{};

    // Reads the user record set and lists its sixteen slots; an empty list when the device
    // did not give it.
    void LoadUserConfig();

  private:
    TDVRSysSetForm& form_;
};

}  // namespace quenmar
