// The serial port and PTZ decoders page: the RS-232 record with its dial-up settings and one
// decoder record per video channel. The frame fills the device-kind lists and the channel list.
#pragma once

#include <memory>

#include "dvr_editor/field_table.h"
#include "platform/ui/ui.h"

namespace quenmar {

class TDVRSysSetForm;

class TSerialPage {
  public:
    TSerialPage(TDVRSysSetForm& form, ui::PageControl* pages);

    ui::TabSheet* TabSheet8;
    ui::GroupBox* GroupBox7;       // RS-232
    ui::ComboBox* RS232ComboBox1;  // baud rate
    ui::ComboBox* RS232ComboBox2;  // data bits
    ui::ComboBox* RS232ComboBox3;  // stop bits
    ui::ComboBox* RS232ComboBox4;  // parity
    ui::ComboBox* RS232ComboBox5;  // flow control
    ui::ComboBox* RS232ComboBox6;  // work mode
    ui::ComboBox* RS232ComboBox7;  // PPP mode
    ui::ComboBox* RS232ComboBox8;  // redial mode
    ui::CheckBox* RS232ChkBox1;    // data encryption
    ui::CheckBox* RS232ChkBox2;    // redial
    ui::Edit* RS232Edit1;          // user name
    ui::Edit* RS232Edit2;          // password
    ui::Edit* RS232Edit3;          // remote IP
    ui::Edit* RS232Edit4;          // local IP
    ui::Edit* RS232Edit5;          // MTU
    ui::Edit* RS232Edit6;          // local IP mask
    ui::Edit* RS232Edit7;          // telephone number
    ui::GroupBox* GroupBox10;      // RS-485 decoders
    ui::ComboBox* DecChnComboBox;
    ui::ComboBox* DecComboBox1;  // baud rate
    ui::ComboBox* DecComboBox2;  // data bits
    ui::ComboBox* DecComboBox3;  // stop bits
    ui::ComboBox* DecComboBox4;  // parity
    ui::ComboBox* DecComboBox5;  // flow control
    ui::ComboBox* DecComboBox6;  // decoder protocol: the list index is the stored number
    ui::Edit* DecEdit;           // decoder address
    ui::Button* BitBtn8;         // copy the shown decoder to other channels

    // Reads the RS-232 record; the page shows it only when the device gave it.
    void LoadSerialConfig();
    void StoreSerialConfig();
    // Reads the decoder record of every channel.
    void LoadDecoderConfigs();
    void DecChnComboBoxChange();
    // The shown decoder into every channel that the copy-to marked, or into the shown one.
    void StoreDecoderConfigs();
    // The dial-up controls take part only in narrow-band mode.
    void RS232ComboBox6Change();

  private:
    TDVRSysSetForm& form_;
    std::unique_ptr<FieldTable> rs232_;
    std::unique_ptr<FieldTable> decoder_;
};

}  // namespace quenmar
