// The alarm inputs and outputs page: one alarm-input record per input and one alarm-output
// record per output. The frame fills the input and output lists and the channel rows.
#pragma once

#include <memory>

#include "dvr_editor/field_table.h"
#include "dvr_editor/handling_block.h"
#include "dvr_editor/week_schedule.h"
#include "platform/ui/ui.h"

namespace quenmar {

class TDVRSysSetForm;

class TAlarmPage {
  public:
    TAlarmPage(TDVRSysSetForm& form, ui::PageControl* pages);

    ui::TabSheet* TabSheet3;
    ui::GroupBox* GroupBox5;  // inputs
    ui::ComboBox* InputChnComboBox;
    ui::Edit* InputNameEdit;
    ui::ComboBox* InputTypeComboBox;   // normally open, normally closed
    ui::CheckBox* InputChkBox4;        // the input is handled at all
    ui::CheckBox* InputChkBox1;        // warning on the monitor
    ui::CheckBox* InputChkBox2;        // sound warning
    ui::CheckBox* InputChkBox3;        // upload to the centre
    ui::ListView* OutputChnListView1;  // alarm outputs an input triggers
    // Channels an input records, each with the preset, cruise and track it calls up ("-1":
    // none) in sub-items 0 .. 2.
    ui::ListView* LinkChnListView1;
    std::unique_ptr<WeekScheduleEditor> InputSchedule;
    ui::Notebook* InputNotebook;
    ui::Button* BitBtn17;     // copy the shown input to other inputs
    ui::GroupBox* GroupBox6;  // outputs
    ui::ComboBox* OutputChnComboBox;
    ui::ComboBox* OutputTimeComboBox;  // how long an output holds
    std::unique_ptr<WeekScheduleEditor> OutputSchedule;
    ui::Notebook* OutputNotebook;
    ui::Button* BitBtn3;  // copy the shown output to other outputs

    // Read the record of every alarm input / alarm output.
    void LoadAlarmInConfigs();
    void LoadAlarmOutConfigs();
    void InputChnComboBoxChange();
    void OutputChnComboBoxChange();
    // The shown input or output into every item the copy-to marked, or into the shown one.
    void StoreAlarmInConfigs();
    void StoreAlarmOutConfigs();
    // The PTZ linkage dialog for the selected channel row.
    void LinkChnListView1DblClick();

  private:
    void StoreAlarmIn(hik_sdk::NET_DVR_ALARMINCFG& input) const;
    void StoreAlarmOut(hik_sdk::NET_DVR_ALARMOUTCFG& output) const;

    TDVRSysSetForm& form_;
    std::unique_ptr<FieldTable> input_;
    HandlingControls handling_;
};

// The hold time an output's list item stands for, and the item a hold time shows: the last
// item "手动" is a manual hold, which the device reports as all ones.
constexpr std::uint32_t kManualHold = 0xFFFFFFFFu;
int HoldTimeItem(std::uint32_t delay);
std::uint32_t HoldTimeOf(int item);

}  // namespace quenmar
