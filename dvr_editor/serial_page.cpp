#include "dvr_editor/serial_page.h"

#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/page_layout.h"

namespace quenmar {

TSerialPage::TSerialPage(TDVRSysSetForm& form, ui::PageControl* pages) : form_(form) {
    TabSheet8 = new ui::TabSheet(pages, "TabSheet8", "串口参数设置");

    GroupBox7 = PlaceGroup(TabSheet8, "GroupBox7", "RS232配置信息", 8, 8, 816, 270);
    PlaceLabel(GroupBox7, "RS232Label1", "速率", 16, 28);
    RS232ComboBox1 = PlaceCombo(GroupBox7, "RS232ComboBox1", 80, 24, 100);
    PlaceLabel(GroupBox7, "RS232Label3", "停止位", 16, 88);
    RS232ComboBox3 = PlaceCombo(GroupBox7, "RS232ComboBox3", 80, 84, 100);

    GroupBox10 = PlaceGroup(TabSheet8, "GroupBox10", "RS485配置信息", 8, 286, 816, 282);
    PlaceLabel(GroupBox10, "DecChnLabel", "通道号", 16, 28);
    DecChnComboBox = PlaceCombo(GroupBox10, "DecChnComboBox", 80, 24, 100);
    PlaceLabel(GroupBox10, "DecLabel1", "速率", 16, 58);
    DecComboBox1 = PlaceCombo(GroupBox10, "DecComboBox1", 80, 54, 100);
    PlaceLabel(GroupBox10, "DecLabel3", "停止位", 16, 118);
    DecComboBox3 = PlaceCombo(GroupBox10, "DecComboBox3", 80, 114, 100);
    PlaceLabel(GroupBox10, "DecLabel6", "解码器类型", 16, 208);
    DecComboBox6 = PlaceCombo(
        GroupBox10, "DecComboBox6", 80, 204, 140,
        {"YouLi",      "LiLin",       "LiLin-820", "Pelco-p",      "DM DynaColor", "HD600",
         "JC-4116",    "Pelco-d WX",  "Pelco-D",   "VCOM VC-2000", "NetStreamer",  "SAE/YAAN",
         "Samsung",    "Kalatel-312", "CELOTEX",   "TLPelco_p",    "TLHHX-2000",   "BBV",
         "RM110",      "KC3360S",     "ACES",      "ALSON",        "INV3609HD",    "Howell",
         "Tc Pelco P", "Tc Pelco D",  "AUTO-M",    "AUTO-H",       "ANTEN",        "CHANGLIN",
         "DeltaDome",  "XYM-12",      "ADR8060",   "EVI-D30",      "DEMO_SPEED",   "DM-PELCO-D",
         "ST-832",     "LC-D2104",    "HUNTER",    "A01",          "TECHWIN",      "WEIHAN",
         "LG",         "D-MAX",       "Panasonic", "KTD-348",      "Infinova",     "PIH-7625"});
}

void TSerialPage::LoadSerialConfig() {
    if (!form_.ConfigLoaded) return;
    form_.HikConfigRead.Rs232 =
        ReadRecord(form_.LoginHandle, hik_sdk::kGetRs232Cfg, 0, form_.HikConfig.Rs232);
}

void TSerialPage::LoadDecoderConfigs() {
    if (!form_.ConfigLoaded) return;
    for (int i = 0; i < form_.ChannelCount; ++i) {
        const auto c = static_cast<std::size_t>(i);
        form_.HikConfigRead.Decoders[c] = ReadRecord(form_.LoginHandle, hik_sdk::kGetDecoderCfg,
                                                     i + 1, form_.HikConfig.Decoders[c]);
    }
}

}  // namespace quenmar
