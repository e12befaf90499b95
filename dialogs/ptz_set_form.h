// The PTZ linkage dialog: the preset, cruise and track numbers that an alarm input of a DVR
// calls up on one channel. Chinese only; it checks nothing.
#pragma once

#include <array>
#include <string>

#include "platform/ui/ui.h"

namespace quenmar {

class TPTZSetForm : public ui::Form {
  public:
    explicit TPTZSetForm(ui::Form* owner);

    ui::CheckBox* CheckBox1;  // preset point
    ui::Label* Label1;
    ui::Edit* Edit1;
    ui::CheckBox* CheckBox2;  // cruise
    ui::Label* Label2;
    ui::Edit* Edit2;
    ui::CheckBox* CheckBox3;  // track
    ui::Label* Label3;
    ui::Edit* Edit3;
    ui::Button* BitBtn1;  // OK
    ui::Button* BitBtn2;  // Cancel

    ui::CheckBox* RowCheckBox(int row) const;
    ui::Edit* RowEdit(int row) const;
};

// Preset, cruise and track, in that order, as the linked-channel row holds them: a number,
// below 0 for "not used".
using PTZLinkage = std::array<std::string, 3>;

// Puts a row's values into the dialog: a value below 0 unticks its box and shows "0", any
// other ticks it and shows the value's text. A value that is no number raises the platform's
// conversion error (ui::ConvertError).
void LoadPTZLinkage(TPTZSetForm& form, const PTZLinkage& values);
// The values after OK: a ticked row gives its edit's text without surrounding blanks, an
// unticked one "-1".
PTZLinkage ReadPTZLinkage(const TPTZSetForm& form);

}  // namespace quenmar
