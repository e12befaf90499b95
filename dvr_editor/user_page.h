// The device users page: the sixteen user slots of the user record set, listed on one page of
// a notebook and edited one at a time on the other. The frame fills the slot list and bounds
// the channel boxes to the device's channels.
#pragma once

#include <array>
#include <cstdint>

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
    ui::Button* ChangeUser;
    ui::Edit* EditUser;
    ui::Edit* EditPassword1;
    ui::Edit* EditPassword2;
    ui::Edit* EditIP;
    std::array<ui::Edit*, hik_sdk::kMacLength> EditPhyIP{};  // EditPhyIP1 .. EditPhyIP6
    // UserChkBox1 .. UserChkBox11, by number (index 0 unused).
    std::array<ui::CheckBox*, 12> UserChkBox{};
    // Channel c + 1's playback and preview rights of the edited slot.
    std::array<ui::CheckBox*, kMaxChannels> PlayChkBox{};
    std::array<ui::CheckBox*, kMaxChannels> PrvChkBox{};
    ui::Button* BitBtnAddOver;  // store the slot
    ui::Button* BitBtn4;        // back without storing

    // Reads the user record set and lists its sixteen slots; an empty list when the device
    // did not give it.
    void LoadUserConfig();
    void ChangeUserClick();
    void BitBtnAddOverClick();
    void BitBtn4Click();
    void UserChkBox10Click();
    void UserChkBox11Click();

    // The slot on page 1; -1 before the first edit.
    int EditedSlot() const { return edited_; }

  private:
    TDVRSysSetForm& form_;
    int edited_ = -1;
};

}  // namespace quenmar
