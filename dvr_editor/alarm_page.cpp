#include "dvr_editor/alarm_page.h"

#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/page_layout.h"

namespace quenmar {

TAlarmPage::TAlarmPage(TDVRSysSetForm& form, ui::PageControl* pages) : form_(form) {
    TabSheet3 = new ui::TabSheet(pages, "TabSheet3", "报警探头设置");

    GroupBox5 = PlaceGroup(TabSheet3, "GroupBox5", "输入设置", 8, 8, 816, 360);
    PlaceLabel(GroupBox5, "InputChnLabel", "报警量", 16, 28);
    InputChnComboBox = PlaceCombo(GroupBox5, "InputChnComboBox", 80, 24, 120);
    InputNotebook = PlaceDayNotebook(GroupBox5, "InputNotebook", 16, 200, 420, 150);
    OutputChnListView1 =
        PlaceCheckList(GroupBox5, "OutputChnListView1", {{"触发报警输出", 100}}, 448, 24, 120, 120);
    LinkChnListView1 = PlaceCheckList(
        GroupBox5, "LinkChnListView1",
        {{"触发录像通道", 90}, {"预置点", 56}, {"巡航", 56}, {"轨迹", 56}}, 576, 24, 232, 326);

    GroupBox6 = PlaceGroup(TabSheet3, "GroupBox6", "输出设置", 8, 376, 816, 192);
    PlaceLabel(GroupBox6, "OutputChnLabel", "报警输出", 16, 28);
    OutputChnComboBox = PlaceCombo(GroupBox6, "OutputChnComboBox", 80, 24, 120);
    OutputNotebook = PlaceDayNotebook(GroupBox6, "OutputNotebook", 16, 56, 420, 128);
}

void TAlarmPage::LoadAlarmInConfigs() {
    if (!form_.ConfigLoaded) return;
    for (int i = 0; i < form_.AlarmInCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        form_.HikConfigRead.AlarmIns[k] =
            ReadRecord(form_.LoginHandle, hik_sdk::kGetAlarmInCfg, i, form_.HikConfig.AlarmIns[k]);
    }
}

void TAlarmPage::LoadAlarmOutConfigs() {
    if (!form_.ConfigLoaded) return;
    for (int i = 0; i < form_.AlarmOutCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        form_.HikConfigRead.AlarmOuts[k] = ReadRecord(form_.LoginHandle, hik_sdk::kGetAlarmOutCfg,
                                                      i, form_.HikConfig.AlarmOuts[k]);
    }
}

}  // namespace quenmar
