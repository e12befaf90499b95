#include "dvr_editor/channel_page.h"

#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/page_layout.h"

namespace quenmar {

TChannelPage::TChannelPage(TDVRSysSetForm& form, ui::PageControl* pages) : form_(form) {
    TabSheet2 = new ui::TabSheet(pages, "TabSheet2", "图像属性及自动录像参数设置");
    PlaceLabel(TabSheet2, "SelectChnLabel", "视频通道选择", 8, 12);
    SelectChnTabSet = Place<ui::TabSet>(TabSheet2, "SelectChnTabSet", 104, 6, 688, 21);

    PageControl2 = Place<ui::PageControl>(TabSheet2, "PageControl2", 8, 36, 816, 532);
    TabSheet4 = new ui::TabSheet(PageControl2, "TabSheet4", "视频属性设置");
    TabSheet6 = new ui::TabSheet(PageControl2, "TabSheet6", "定时录像设置");
    TabSheet5 = new ui::TabSheet(PageControl2, "TabSheet5", "视频丢失设置");

    GroupBox3 = PlaceGroup(TabSheet4, "GroupBox3", "主通道（录像）", 8, 250, 396, 240);
    RecComboBox2 = PlaceCombo(GroupBox3, "RecComboBox2", 120, 56, 150);
    RecComboBox3 = PlaceCombo(GroupBox3, "RecComboBox3", 120, 86, 150);
    GroupBox4 = PlaceGroup(TabSheet4, "GroupBox4", "子通道（网传）", 412, 250, 396, 240);
    NetComboBox2 = PlaceCombo(GroupBox4, "NetComboBox2", 120, 56, 150);
    NetComboBox3 = PlaceCombo(GroupBox4, "NetComboBox3", 120, 86, 150);

    RecordNotebook = PlaceDayNotebook(TabSheet6, "RecordNotebook", 8, 120, 800, 360);

    GroupBox15 = PlaceGroup(TabSheet5, "GroupBox15", "", 8, 8, 800, 490);
    OutputChnListView4 = PlaceCheckList(GroupBox15, "OutputChnListView4", {{"触发报警输出", 120}},
                                        16, 100, 160, 120);
}

void TChannelPage::LoadChannelConfigs() {
    if (!form_.ConfigLoaded) return;
    HikRecordSet& set = form_.HikConfig;
    HikRecordsRead& read = form_.HikConfigRead;
    for (int i = 0; i < form_.ChannelCount; ++i) {
        const auto c = static_cast<std::size_t>(i);
        const std::int32_t login = form_.LoginHandle, channel = i + 1;
        read.Pictures[c] = ReadRecord(login, hik_sdk::kGetPicCfgEx, channel, set.Pictures[c]);
        read.Compressions[c] =
            ReadRecord(login, hik_sdk::kGetCompressCfg, channel, set.Compressions[c]);
        read.Records[c] = ReadRecord(login, hik_sdk::kGetRecordCfg, channel, set.Records[c]);
    }
}

}  // namespace quenmar
