// The serial port and PTZ decoders page: the RS-232 record with its dial-up settings and one
// decoder record per video channel. The frame fills the device-kind lists and the channel list.
#pragma once

#include "platform/ui/ui.h"

namespace quenmar {

class TDVRSysSetForm;

class TSerialPage {
  public:
    TSerialPage(TDVRSysSetForm& form, ui::PageControl* pages);

    ui::TabSheet* TabSheet8;
    ui::GroupBox* GroupBox7;       // RS-232
    ui::ComboBox* RS232ComboBox1;  // baud rate
    ui::ComboBox* RS232ComboBox3;  // stop bits
    ui::GroupBox* GroupBox10;      // RS-485 decoders
    ui::ComboBox* DecChnComboBox;
    ui::ComboBox* DecComboBox1;  // baud rate
    ui::ComboBox* DecComboBox3;  // stop bits
    ui::ComboBox* DecComboBox6;  // decoder protocol: the list index is the stored number

    void LoadSerialConfig();
    // Reads the decoder record of every channel.
    void LoadDecoderConfigs();

  private:
    TDVRSysSetForm& form_;
};

}  // namespace quenmar
