/*
 * Builds the page for the RS-232 record and the per-channel RS-485 decoder records, and moves
 * their values between the controls and the form's shared record set. Two constant tables tie
 * control names to record fields, and a FieldTable built from each one does the showing and
 * storing. Loading waits for the form's ConfigLoaded flag and notes for each record whether the
 * device gave it; storing leaves out a record that was not given. The form reaches the store
 * methods through callbacks that the constructor registers.
 */
#include "dvr_editor/serial_page.h"

#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/page_layout.h"

namespace quenmar {

namespace {

using hik_sdk::NET_DVR_DECODERCFG;
using hik_sdk::NET_DVR_RS232CFG;

// Both groups share these three lists. The records hold an item's position and not its text, so
// picking "7" stores 2, and reordering a list would change the meaning of every stored value.
const std::vector<std::string> kDataBits = {"5", "6", "7", "8"};
// No parity, odd and even, stored as 0, 1 and 2.
const std::vector<std::string> kParities = {"无校验", "奇校验", "偶校验"};
// None, software and hardware flow control, stored as 0, 1 and 2.
const std::vector<std::string> kFlowControls = {"无", "软流控", "硬流控"};

// Item 6 of the baud list is "1200", item 3 of the data bits "8".
constexpr FieldDef kRs232Fields[] = {
    {"RS232ComboBox1", FieldKind::Index, QUENMAR_FIELD(NET_DVR_RS232CFG, dwBaudRate), 6},
    {"RS232ComboBox2", FieldKind::Index, QUENMAR_FIELD(NET_DVR_RS232CFG, byDataBit), 3},
    {"RS232ComboBox3", FieldKind::Index, QUENMAR_FIELD(NET_DVR_RS232CFG, byStopBit)},
    {"RS232ComboBox4", FieldKind::Index, QUENMAR_FIELD(NET_DVR_RS232CFG, byParity)},
    {"RS232ComboBox5", FieldKind::Index, QUENMAR_FIELD(NET_DVR_RS232CFG, byFlowcontrol)},
    {"RS232ComboBox6", FieldKind::Index, QUENMAR_FIELD(NET_DVR_RS232CFG, dwWorkMode), 1},
    {"RS232ComboBox7", FieldKind::Index, QUENMAR_FIELD(NET_DVR_RS232CFG, struPPPConfig.byPPPMode)},
    {"RS232ComboBox8", FieldKind::Index,
     QUENMAR_FIELD(NET_DVR_RS232CFG, struPPPConfig.byRedialMode)},
    {"RS232ChkBox2", FieldKind::Check, QUENMAR_FIELD(NET_DVR_RS232CFG, struPPPConfig.byRedial)},
    {"RS232ChkBox1", FieldKind::Check,
     QUENMAR_FIELD(NET_DVR_RS232CFG, struPPPConfig.byDataEncrypt)},
    {"RS232Edit1", FieldKind::Text, QUENMAR_FIELD(NET_DVR_RS232CFG, struPPPConfig.sUsername)},
    {"RS232Edit2", FieldKind::Text, QUENMAR_FIELD(NET_DVR_RS232CFG, struPPPConfig.sPassword)},
    {"RS232Edit3", FieldKind::Text, QUENMAR_FIELD(NET_DVR_RS232CFG, struPPPConfig.sRemoteIP)},
    {"RS232Edit4", FieldKind::Text, QUENMAR_FIELD(NET_DVR_RS232CFG, struPPPConfig.sLocalIP)},
    {"RS232Edit6", FieldKind::Text, QUENMAR_FIELD(NET_DVR_RS232CFG, struPPPConfig.sLocalIPMask)},
    {"RS232Edit5", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_RS232CFG, struPPPConfig.dwMTU)},
    {"RS232Edit7", FieldKind::Text,
     QUENMAR_FIELD(NET_DVR_RS232CFG, struPPPConfig.sTelephoneNumber)},
};

// The names are those the constructor gives the controls, so a renamed control has to be renamed
// here too. DecChnComboBox has no entry because it chooses which record is shown and is not a
// field of one.
constexpr FieldDef kDecoderFields[] = {
    {"DecComboBox1", FieldKind::Index, QUENMAR_FIELD(NET_DVR_DECODERCFG, dwBaudRate), 6},
    {"DecComboBox2", FieldKind::Index, QUENMAR_FIELD(NET_DVR_DECODERCFG, byDataBit), 3},
    {"DecComboBox3", FieldKind::Index, QUENMAR_FIELD(NET_DVR_DECODERCFG, byStopBit)},
    {"DecComboBox4", FieldKind::Index, QUENMAR_FIELD(NET_DVR_DECODERCFG, byParity)},
    {"DecComboBox5", FieldKind::Index, QUENMAR_FIELD(NET_DVR_DECODERCFG, byFlowcontrol)},
    {"DecComboBox6", FieldKind::Index, QUENMAR_FIELD(NET_DVR_DECODERCFG, wDecoderType)},
    {"DecEdit", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_DECODERCFG, wDecoderAddress)},
};

}  // namespace

// The order matters: controls first, then the field tables that refer to them by name, then the
// store callbacks. The callbacks and event handlers capture this, so the page must stay at its
// address for as long as the form or a control can call them.
TSerialPage::TSerialPage(TDVRSysSetForm& form, ui::PageControl* pages) : form_(form) {
    TabSheet8 = new ui::TabSheet(pages, "TabSheet8", "串口参数设置");

    // Label and control side by side, rows of 30 pixels in columns of 268.
    auto at = [](int column, int row) { return std::pair{16 + column * 268, 24 + row * 30}; };
    // Without items the list starts empty, as for the baud rates, the stop bits and the channels,
    // which are filled from outside this page.
    auto combo = [&](ui::Control* group, const char* name, int column, int row, const char* label,
                     std::vector<std::string> items = {}) {
        // Column 1, row 2 gives x 284 and y 84: the label goes to 284, 88 and the list to 380, 84.
        // The 4 extra pixels bring the label level with the text in the control.
        const auto [x, y] = at(column, row);
        PlaceLabel(group, std::string(name) + "Label", label, x, y + 4);
        return PlaceCombo(group, name, x + 96, y, 140, std::move(items));
    };
    auto edit = [&](ui::Control* group, const char* name, int column, int row, const char* label) {
        const auto [x, y] = at(column, row);
        PlaceLabel(group, std::string(name) + "Label", label, x, y + 4);
        return Place<ui::Edit>(group, name, x + 96, y, 140, 21);
    };
    auto check = [&](ui::Control* group, const char* name, int column, int row, const char* text) {
        const auto [x, y] = at(column, row);
        auto* box = Place<ui::CheckBox>(group, name, x, y + 2, 200, 17);
        box->SetCaption(text);
        return box;
    };

    // The left column holds the settings of the port itself; the other two hold the dial-up
    // settings that RS232ComboBox6Change switches on and off.
    GroupBox7 = PlaceGroup(TabSheet8, "GroupBox7", "RS232配置信息", 8, 8, 816, 270);
    RS232ComboBox1 = combo(GroupBox7, "RS232ComboBox1", 0, 0, "速率");
    RS232ComboBox2 = combo(GroupBox7, "RS232ComboBox2", 0, 1, "数据位", kDataBits);
    RS232ComboBox3 = combo(GroupBox7, "RS232ComboBox3", 0, 2, "停止位");
    RS232ComboBox4 = combo(GroupBox7, "RS232ComboBox4", 0, 3, "校验", kParities);
    RS232ComboBox5 = combo(GroupBox7, "RS232ComboBox5", 0, 4, "流控", kFlowControls);
    // Narrow-band transfer, console and transparent channel. Narrow band has to stay item 0, since
    // RS232ComboBox6Change tests for that position.
    RS232ComboBox6 =
        combo(GroupBox7, "RS232ComboBox6", 0, 5, "操作模式", {"窄带传输", "控制台", "透明通道"});
    RS232ComboBox7 = combo(GroupBox7, "RS232ComboBox7", 1, 0, "PPP模式", {"主动", "被动"});
    RS232ComboBox8 =
        combo(GroupBox7, "RS232ComboBox8", 1, 1, "回拨模式", {"拨入者制定", "预置回拨号"});
    RS232ChkBox2 = check(GroupBox7, "RS232ChkBox2", 1, 2, "回拨");
    RS232ChkBox1 = check(GroupBox7, "RS232ChkBox1", 1, 3, "数据加密");
    RS232Edit1 = edit(GroupBox7, "RS232Edit1", 1, 4, "用户名");
    RS232Edit2 = edit(GroupBox7, "RS232Edit2", 1, 5, "密码");
    RS232Edit2->SetPasswordChar('*');
    RS232Edit3 = edit(GroupBox7, "RS232Edit3", 2, 0, "远端IP");
    RS232Edit4 = edit(GroupBox7, "RS232Edit4", 2, 1, "本地IP");
    RS232Edit6 = edit(GroupBox7, "RS232Edit6", 2, 2, "掩码");
    RS232Edit5 = edit(GroupBox7, "RS232Edit5", 2, 3, "校验");  // the MTU, labelled so
    RS232Edit7 = edit(GroupBox7, "RS232Edit7", 2, 4, "电话号码");
    RS232ComboBox6->OnChange = [this](ui::Control&) { RS232ComboBox6Change(); };

    GroupBox10 = PlaceGroup(TabSheet8, "GroupBox10", "RS485配置信息", 8, 286, 816, 282);
    DecChnComboBox = combo(GroupBox10, "DecChnComboBox", 0, 0, "通道号");
    DecComboBox1 = combo(GroupBox10, "DecComboBox1", 0, 1, "速率");
    DecComboBox2 = combo(GroupBox10, "DecComboBox2", 0, 2, "数据位", kDataBits);
    DecComboBox3 = combo(GroupBox10, "DecComboBox3", 0, 3, "停止位");
    DecComboBox4 = combo(GroupBox10, "DecComboBox4", 0, 4, "校验", kParities);
    DecComboBox5 = combo(GroupBox10, "DecComboBox5", 0, 5, "流控", kFlowControls);
    // A new protocol belongs at the end: "Pelco-D" is stored as 8 and the last entry, "PIH-7625",
    // as 47, and an insertion would shift every number behind it.
    DecComboBox6 = combo(
        GroupBox10, "DecComboBox6", 1, 1, "解码器类型",
        {"YouLi",      "LiLin",       "LiLin-820", "Pelco-p",      "DM DynaColor", "HD600",
         "JC-4116",    "Pelco-d WX",  "Pelco-D",   "VCOM VC-2000", "NetStreamer",  "SAE/YAAN",
         "Samsung",    "Kalatel-312", "CELOTEX",   "TLPelco_p",    "TLHHX-2000",   "BBV",
         "RM110",      "KC3360S",     "ACES",      "ALSON",        "INV3609HD",    "Howell",
         "Tc Pelco P", "Tc Pelco D",  "AUTO-M",    "AUTO-H",       "ANTEN",        "CHANGLIN",
         "DeltaDome",  "XYM-12",      "ADR8060",   "EVI-D30",      "DEMO_SPEED",   "DM-PELCO-D",
         "ST-832",     "LC-D2104",    "HUNTER",    "A01",          "TECHWIN",      "WEIHAN",
         "LG",         "D-MAX",       "Panasonic", "KTD-348",      "Infinova",     "PIH-7625"});
    DecComboBox6->DropDownCount = 16;
    DecEdit = edit(GroupBox10, "DecEdit", 1, 2, "解码器地址");
    BitBtn8 = Place<ui::Button>(GroupBox10, "BitBtn8", 300, 234, 140, 25);
    BitBtn8->SetCaption("当前设置复制到...");
    DecChnComboBox->OnChange = [this](ui::Control&) { DecChnComboBoxChange(); };
    // The click only settles the target channels, kept in form_.DecoderCopy. The decoder records
    // themselves change later, in StoreDecoderConfigs.
    BitBtn8->OnClick = [this](ui::Control&) {
        PickCopyTargets(form_, form_.DecoderCopy, form_.ChannelCount, DecChnComboBox->ItemIndex());
    };

    rs232_ = std::make_unique<FieldTable>(kRs232Fields, *TabSheet8, sizeof(NET_DVR_RS232CFG));
    decoder_ = std::make_unique<FieldTable>(kDecoderFields, *TabSheet8, sizeof(NET_DVR_DECODERCFG));
    form_.Stores.StoreSerialConfig = [this] { StoreSerialConfig(); };
    form_.Stores.StoreDecoderConfigs = [this] { StoreDecoderConfigs(); };
}

void TSerialPage::LoadSerialConfig() {
    if (!form_.ConfigLoaded) return;
    // The result is kept on the form because StoreSerialConfig asks for it again later. When the
    // read fails, the controls keep what they showed before.
    form_.HikConfigRead.Rs232 =
        ReadRecord(form_.LoginHandle, hik_sdk::kGetRs232Cfg, 0, form_.HikConfig.Rs232);
    if (!form_.HikConfigRead.Rs232) return;
    rs232_->Show(form_.HikConfig.Rs232);
    // Which dial-up controls are enabled depends on the work mode just shown, so this has to
    // follow Show.
    RS232ComboBox6Change();
}

void TSerialPage::StoreSerialConfig() {
    // A record the device did not give keeps its zeros: writing it is left out anyway.
    if (form_.HikConfigRead.Rs232) rs232_->Store(form_.HikConfig.Rs232);
}

// Any item but 0, and also -1 for no selection, disables the eleven dial-up controls and gives
// them the grey of the form. Their contents are not touched, so switching back to narrow band
// brings the same values back into use.
void TSerialPage::RS232ComboBox6Change() {
    const bool narrow_band = RS232ComboBox6->ItemIndex() == 0;
    // The element type is spelled out because the list mixes combo boxes, edits and check boxes; a
    // plain braced list of different pointer types would not compile.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             RS232ComboBox7, RS232ComboBox8, RS232Edit1, RS232Edit2, RS232Edit3, RS232Edit4,
             RS232Edit5, RS232Edit6, RS232Edit7, RS232ChkBox1, RS232ChkBox2}) {
        c->SetEnabled(narrow_band);
        c->SetColor(narrow_band ? ui::clWindow : ui::clBtnFace);
    }
}

// Fills the records in memory without showing one; DecChnComboBoxChange does that for the selected
// channel. Each channel has its own flag, so one failed read does not stop the others.
void TSerialPage::LoadDecoderConfigs() {
    if (!form_.ConfigLoaded) return;
    for (int i = 0; i < form_.ChannelCount; ++i) {
        const auto c = static_cast<std::size_t>(i);
        // The arrays count from 0 and the device's channels from 1: channel 1 is read into
        // Decoders[0].
        form_.HikConfigRead.Decoders[c] = ReadRecord(form_.LoginHandle, hik_sdk::kGetDecoderCfg,
                                                     i + 1, form_.HikConfig.Decoders[c]);
    }
}

// Shows the channel's record from memory without asking the device. It stores nothing first, so
// values typed for the previous channel are in its record only if StoreDecoderConfigs ran before
// the switch.
void TSerialPage::DecChnComboBoxChange() {
    const int c = DecChnComboBox->ItemIndex();
    // The copy selection hears of every change, even to no channel, so this comes before the range
    // check.
    ShownItemChanged(form_.DecoderCopy, c);
    if (c < 0 || c >= form_.ChannelCount) return;
    decoder_->Show(form_.HikConfig.Decoders[static_cast<std::size_t>(c)]);
}

void TSerialPage::StoreDecoderConfigs() {
    if (form_.ChannelCount < 1) return;
    ForEachStoreTarget(form_.DecoderCopy, form_.ChannelCount, DecChnComboBox->ItemIndex(),
                       [this](int i) {
                           const auto c = static_cast<std::size_t>(i);
                           // Asked for each target and not just for the shown channel: with
                           // channels 2 and 3 marked and only channel 2 read, Decoders[1] is
                           // changed and Decoders[2] is left alone.
                           if (form_.HikConfigRead.Decoders[c])
                               decoder_->Store(form_.HikConfig.Decoders[c]);
                       });
}

}  // namespace quenmar
