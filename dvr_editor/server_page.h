// The device and network page: the device's identity, versions and counts and its network
// settings, from the device record and the first Ethernet entry of the network record.
#pragma once

#include <cstdint>
#include <string>

#include "platform/hik_sdk.h"
#include "platform/ui/ui.h"

namespace quenmar {

class TDVRSysSetForm;

class TServerPage {
  public:
    TServerPage(TDVRSysSetForm& form, ui::PageControl* pages);

    ui::TabSheet* TabSheet1;
    ui::GroupBox* GroupBox2;
    // Device record.
    ui::Edit* DVRNameEdit;
    ui::Edit* DVRIDEdit;
    ui::ComboBox* CircleRecComboBox;
    ui::Edit* SerialNoEdit;
    ui::Edit* SoftVersionEdit;
    ui::Edit* DSPVersionEdit;
    ui::Edit* FontVersionEdit;
    ui::Edit* HardVersionEdit;
    ui::Edit* InputCountEdit;
    ui::Edit* OutputCountEdit;
    ui::Edit* HDDCountEdit;
    ui::Edit* DVRTypeEdit;
    ui::Edit* ChnCountEdit;
    // Network record.
    ui::Edit* DVRIPEdit;
    ui::Edit* DVRIPMaskEdit;
    ui::ComboBox* NetPortComboBox;
    ui::Edit* DVRPortEdit;
    ui::Edit* DVRMacEdit;
    ui::Edit* RemoteIPEdit;
    ui::Edit* RemotePortEdit;
    ui::Edit* DNSIPEdit;
    ui::Edit* MultiCastIPEdit;
    ui::Edit* GateWayIPEdit;
    ui::Edit* NASIPEdit;
    ui::Edit* NASDirEdit;
    ui::ComboBox* PPPoEComboBox;
    ui::Edit* PPPoENameEdit;
    ui::Edit* PPPoEPwdEdit;
    ui::Edit* PPPoEIPEdit;
    ui::Edit* HttpPortEdit;

    // The editor's first read: both records, then the page; sets ConfigLoaded only when the
    // device gave both.
    void LoadServerConfig();
    // The editable controls back into the two records, the device record first.
    void StoreServerConfig();

  private:
    void ShowDevice(const hik_sdk::NET_DVR_DEVICECFG& d);
    void ShowNetwork(const hik_sdk::NET_DVR_NETCFG& n);

    TDVRSysSetForm& form_;
};

// The shown forms of the device record's numbers.
// "V2.0 bulid 090315"-style: version major.minor, then the build date's year less
// year_offset, month and day with at least two digits each.
std::string VersionText(std::uint32_t version, std::uint32_t build_date, int year_offset);
std::string HardwareVersionText(std::uint32_t version);
std::string DeviceTypeText(std::uint8_t type);
std::string MacText(const std::uint8_t (&mac)[hik_sdk::kMacLength]);

}  // namespace quenmar
