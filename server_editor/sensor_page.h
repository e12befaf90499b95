// The alarm-input page (SensorSet.Ext, one input at a time; the alarm box in AlarmCard.Ext).
// Its loaders and writers arrive with the page's own settings; until then it holds what the
// frame and the system settings use: the input selector, the copy button, the linked-channel
// and output rows, the alarm box's model and port lists (BaseType and BaseAddr of SysSet.Ext)
// and the hidden manual-arming box (KX: ManualFortify).
#pragma once

#include "platform/ui/ui.h"

namespace quenmar {

class TServerEditorForm;

class SensorPage {
  public:
    SensorPage(TServerEditorForm& form, ui::TabSheet& page);

    ui::Label* Label45;
    ui::TabSet* SensorChnTabSet;
    ui::BitBtn* BitBtn17;
    ui::ListView* LinkChnListView;
    ui::ListView* OutputChnListView;
    ui::GroupBox* GroupBox17;
    ui::ComboBox* ComboBox3;
    ui::Label* Label46;
    ui::ComboBox* AlarmComboBox;
    ui::CheckBox* CheckBox66;
};

}  // namespace quenmar
