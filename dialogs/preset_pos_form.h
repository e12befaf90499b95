// The preset dialog: which PTZ preset (1 .. 64, or none) an alarm input calls up on a linked
// channel. The item index of PosComboBox is the preset number, 0 for none.
#pragma once

#include "platform/ui/ui.h"

namespace quenmar {

class TPresetPosForm : public ui::Form {
  public:
    explicit TPresetPosForm(ui::Form* owner);

    ui::Label* PosLabel;
    ui::ComboBox* PosComboBox;
    ui::Button* BitBtn1;  // OK
    ui::Button* BitBtn2;  // Cancel

    void FormCreate();
};

}  // namespace quenmar
