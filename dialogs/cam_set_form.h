// The camera dialog: camera type, decoder address, PTZ protocol and baud rate of one camera, or
// of several at once (then without channel and address). The caller fills the type and protocol
// lists from the name tables; OK closes only with a type, a protocol and a baud rate chosen.
#pragma once

#include "platform/ui/ui.h"

namespace quenmar {

class TCamSetForm : public ui::Form {
  public:
    explicit TCamSetForm(ui::Form* owner);

    ui::Label* Label1;
    ui::ComboBox* ComboBox1;  // channel "1" .. "64", display only
    ui::Label* Label2;
    ui::ComboBox* ComboBox2;  // camera type
    ui::Label* Label3;
    ui::SpinEdit* SpinEdit1;  // decoder address 1 .. 127
    ui::Label* Label4;
    ui::ComboBox* ComboBox3;  // PTZ protocol
    ui::Label* Label5;
    ui::ComboBox* ComboBox4;  // baud rate, BaudRates order
    ui::Button* BitBtn1;      // OK, through the check
    ui::Button* BitBtn2;      // Cancel

    void FormCreate();
    // Keeps the typed address a plain number not above the maximum.
    void SpinEdit1KeyUp(int key, unsigned shift);
    void BitBtn1Click();
};

}  // namespace quenmar
