// The alarm inputs and outputs page: one alarm-input record per input and one alarm-output
// record per output. The frame fills the input and output lists and the channel rows.
#pragma once

#include "platform/ui/ui.h"

namespace quenmar {

class TDVRSysSetForm;

class TAlarmPage {
  public:
    TAlarmPage(TDVRSysSetForm& form, ui::PageControl* pages);

    ui::TabSheet* TabSheet3;
    ui::GroupBox* GroupBox5;  // inputs
    ui::ComboBox* InputChnComboBox;
    ui::Notebook* InputNotebook;
    ui::ListView* OutputChnListView1;  // alarm outputs an input triggers
    ui::ListView* LinkChnListView1;    // channels an input records, with preset, cruise, track
    ui::GroupBox* GroupBox6;           // outputs
    ui::ComboBox* OutputChnComboBox;
    ui::Notebook* OutputNotebook;

    // Read the record of every alarm input / alarm output.
    void LoadAlarmInConfigs();
    void LoadAlarmOutConfigs();

  private:
    TDVRSysSetForm& form_;
};

}  // namespace quenmar
