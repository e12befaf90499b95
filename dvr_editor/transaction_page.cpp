/*
 * Handles two records on one page: where the fields of a transaction message lie, and how the
 * device reacts to each kind of exception. The message format is shown and stored through a field
 * table, apart from the codes of the transaction types, which share one edit and are moved
 * separately. Exception handling is shown one kind at a time and goes into the record when
 * BitBtn10 is clicked. Both loads need the form's ConfigLoaded flag, and neither store touches a
 * record that the device did not give.
 */
#include "dvr_editor/transaction_page.h"

#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/page_layout.h"
#include "dvr_editor/record_fields.h"

namespace quenmar {

namespace {

using hik_sdk::NET_DVR_FRAMEFORMAT;

// The names must match those given in the constructor. The type codes are missing here because
// ATMEdit10 stands for whichever entry of frameTypeCode is selected in ATMComboBox3.
constexpr FieldDef kFrameFields[] = {
    {"ATMComboBox1", FieldKind::Index, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, dwInputMode)},
    {"ATMIPEdit", FieldKind::Text, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, sATMIP)},
    {"ATMComboBox2", FieldKind::Index, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, dwATMType)},
    {"ATMEdit1", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, dwFrameSignBeginPos)},
    {"ATMEdit2", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, dwFrameSignLength)},
    {"ATMEdit3", FieldKind::Text, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, byFrameSignContent)},
    {"ATMEdit4", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, dwCardLengthInfoBeginPos)},
    {"ATMEdit5", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, dwCardLengthInfoLength)},
    {"ATMEdit6", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, dwCardNumberInfoBeginPos)},
    {"ATMEdit7", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, dwCardNumberInfoLength)},
    {"ATMEdit8", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, dwBusinessTypeBeginPos)},
    {"ATMEdit9", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_FRAMEFORMAT, dwBusinessTypeLength)},
};

}  // namespace

// Controls are created before the field table that names them and before the handling set that
// holds pointers to them. The handlers and the store callback capture this, so the page must not
// move or go away while they can still be called.
TTransactionPage::TTransactionPage(TDVRSysSetForm& form, ui::PageControl* pages) : form_(form) {
    TabSheet10 = new ui::TabSheet(pages, "TabSheet10", "交易及异常信息设置");

    GroupBox12 = PlaceGroup(TabSheet10, "GroupBox12", "交易信息", 8, 8, 816, 330);
    PlaceLabel(GroupBox12, "ATMLabel1", "输入方式", 16, 28);
    ATMComboBox1 = PlaceCombo(GroupBox12, "ATMComboBox1", 112, 24, 140,
                              {"网络侦听", "网络接收", "串口直接输入", "串口ATM命令输入"});
    PlaceLabel(GroupBox12, "ATMLabel2", "ATM IP地址", 280, 28);
    ATMIPEdit = Place<ui::Edit>(GroupBox12, "ATMIPEdit", 376, 24, 140, 21);
    ATMIPEdit->SetText("0.0.0.0");
    PlaceLabel(GroupBox12, "ATMLabel3", "ATM 类型", 544, 28);
    // The position is the stored number, from 0 for "NCR" to 24 for "NXS", so new makes can only
    // be added at the end.
    ATMComboBox2 = PlaceCombo(
        GroupBox12, "ATMComboBox2", 640, 24, 150,
        {"NCR",    "DIEBOLD", "WINCOR-NIXDORF", "SIEMENS", "OLIVETTI", "FUJITSU",  "HITACHI",
         "SMI",    "IBM",     "BULL",           "怡化",    "立德",     "广电运通", "Mini-Banl",
         "广利",   "东信",    "辰通",           "南天",    "晓星",     "广州御银", "青湖泰利特",
         "DRS918", "KALATEL", "NCR_2",          "NXS"});
    ATMComboBox2->DropDownCount = 16;

    // One row per field of the message: its name, then the start and length edits (the frame
    // sign also its content). The labels are ATMLabel4 .. ATMLabel15, three to a row.
    ui::Edit** const numbers[][2] = {{&ATMEdit1, &ATMEdit2},
                                     {&ATMEdit4, &ATMEdit5},
                                     {&ATMEdit6, &ATMEdit7},
                                     {&ATMEdit8, &ATMEdit9}};
    const char* const rows[] = {"报文标志位", "卡号长度信息", "卡号信息", "交易类型"};
    // Runs parallel to numbers and rows. The names built from it must agree with the members in
    // numbers, since the field table goes by name and the other methods by pointer. 3 is left out
    // because ATMEdit3 is the content edit, created after the loop.
    const int edit_numbers[][2] = {{1, 2}, {4, 5}, {6, 7}, {8, 9}};
    for (int r = 0; r < 4; ++r) {
        const int y = 64 + r * 34;
        // Row 0 takes labels 4 to 6 and row 3 takes 13 to 15, the range that ATMComboBox1Change
        // walks through.
        const int label = 4 + 3 * r;
        auto name = [](const char* stem, int n) { return stem + std::to_string(n); };
        PlaceLabel(GroupBox12, name("ATMLabel", label), rows[r], 16, y + 4);
        PlaceLabel(GroupBox12, name("ATMLabel", label + 1), "起始位置", 112, y + 4)->SetWidth(60);
        *numbers[r][0] =
            Place<ui::Edit>(GroupBox12, name("ATMEdit", edit_numbers[r][0]), 176, y, 80, 21);
        PlaceLabel(GroupBox12, name("ATMLabel", label + 2), "长度", 280, y + 4)->SetWidth(36);
        *numbers[r][1] =
            Place<ui::Edit>(GroupBox12, name("ATMEdit", edit_numbers[r][1]), 320, y, 80, 21);
        (*numbers[r][0])->SetText("0");
        (*numbers[r][1])->SetText("0");
    }
    // Belongs to row 0, whose y is 64, but has a name outside the numbered labels, so
    // ATMComboBox1Change has to look it up separately.
    PlaceLabel(GroupBox12, "ATMContentLabel", "内容", 424, 68)->SetWidth(36);
    ATMEdit3 = Place<ui::Edit>(GroupBox12, "ATMEdit3", 464, 64, 140, 21);

    PlaceLabel(GroupBox12, "ATMTypeLabel", "类型", 16, 212);
    // Query, withdrawal, deposit, password change and transfer; the position is the index into
    // frameTypeCode.
    ATMComboBox3 = PlaceCombo(GroupBox12, "ATMComboBox3", 112, 208, 140,
                              {"查询", "取款", "存款", "改密", "转账"});
    PlaceLabel(GroupBox12, "ATMCodeLabel", "代码", 280, 212)->SetWidth(36);
    ATMEdit10 = Place<ui::Edit>(GroupBox12, "ATMEdit10", 320, 208, 140, 21);
    ATMComboBox1->OnChange = [this](ui::Control&) { ATMComboBox1Change(); };
    ATMComboBox3->OnChange = [this](ui::Control&) { ATMComboBox3Change(); };

    GroupBox14 = PlaceGroup(TabSheet10, "GroupBox14", "异常配置信息", 8, 346, 816, 222);
    PlaceLabel(GroupBox14, "ExceptionLabel", "异常类型", 16, 28);
    ExceptionComboBox = PlaceCombo(
        GroupBox14, "ExceptionComboBox", 112, 24, 180,
        {"硬盘满", "硬盘出错", "网线断", "IP 地址冲突", "非法访问", "输入/输出视频制式不匹配"});
    PlaceLabel(GroupBox14, "ExceptionHandleLabel", "处理方式：", 16, 64);
    ExceptionChkBox1 = Place<ui::CheckBox>(GroupBox14, "ExceptionChkBox1", 112, 62, 120, 17);
    ExceptionChkBox1->SetCaption("声音警告");
    ExceptionChkBox2 = Place<ui::CheckBox>(GroupBox14, "ExceptionChkBox2", 112, 90, 120, 17);
    ExceptionChkBox2->SetCaption("上传中心");
    OutputChnListView2 = PlaceCheckList(GroupBox14, "OutputChnListView2", {{"触发报警输出", 100}},
                                        448, 24, 120, 120);
    BitBtn10 = Place<ui::Button>(GroupBox14, "BitBtn10", 600, 180, 100, 25);
    BitBtn10->SetCaption("确定");
    ExceptionComboBox->OnChange = [this](ui::Control&) { ExceptionComboBoxChange(); };
    BitBtn10->OnClick = [this](ui::Control&) { BitBtn10Click(); };
    // Ties each check box to its handling flag and adds the list of alarm outputs. ShowHandling
    // and StoreHandling both work from this one set, so showing and storing use the same pairs.
    handling_ = {{{ExceptionChkBox1, hik_sdk::kHandleSound},
                  {ExceptionChkBox2, hik_sdk::kHandleUploadCentre}},
                 OutputChnListView2};

    // The table works on GroupBox12, where every control it names has been placed by now.
    frame_ = std::make_unique<FieldTable>(kFrameFields, *GroupBox12, sizeof(NET_DVR_FRAMEFORMAT));
    form_.Stores.StoreTransactionFormat = [this] { StoreTransactionFormat(); };
}

void TTransactionPage::LoadTransactionFormat() {
    if (!form_.ConfigLoaded) return;
    // This record has its own SDK call, which fills the structure in place and returns nonzero on
    // success, so ReadRecord is not used.
    form_.HikConfigRead.FrameFormat =
        NET_DVR_ClientGetframeformat(form_.LoginHandle, &form_.HikConfig.FrameFormat) != 0;
    if (!form_.HikConfigRead.FrameFormat) return;
    frame_->Show(form_.HikConfig.FrameFormat);
    // Clears the type and its code, so that no code from an earlier record stays on show. With no
    // type selected, StoreTransactionFormat leaves all the codes alone.
    ATMComboBox3->SetItemIndex(-1);
    ATMEdit10->SetText("");
}

void TTransactionPage::StoreTransactionFormat() {
    if (!form_.HikConfigRead.FrameFormat) return;
    NET_DVR_FRAMEFORMAT& frame = form_.HikConfig.FrameFormat;
    frame_->Store(frame);
    // The code shown for a transaction type is stored with the rest, so that an edited code
    // is not shown without reaching the device.
    const int type = ATMComboBox3->ItemIndex();
    // Only the selected type's code is stored: with deposit, item 2, selected, the text goes to
    // frameTypeCode[2]. The test also keeps -1 from being used as an index.
    if (type >= 0 && type < hik_sdk::kMaxFrameTypes)
        StoreFieldText(ATMEdit10->Text(), frame.frameTypeCode[type]);
}

// Positions and lengths count only for network listening, item 0; no selection is treated the same
// way. The address, the make and the type code stay enabled in every mode.
void TTransactionPage::ATMComboBox1Change() {
    const bool listening = ATMComboBox1->ItemIndex() <= 0;
    // The labels have no members of their own, so they are found by the names the constructor
    // built.
    for (int n = 4; n <= 15; ++n)
        GroupBox12->Get<ui::Label>("ATMLabel" + std::to_string(n)).SetEnabled(listening);
    GroupBox12->Get<ui::Label>("ATMContentLabel").SetEnabled(listening);
    for (ui::Edit* e :
         {ATMEdit1, ATMEdit2, ATMEdit3, ATMEdit4, ATMEdit5, ATMEdit6, ATMEdit7, ATMEdit8, ATMEdit9})
        e->SetEnabled(listening);
}

// Takes the code from the record in memory, so it shows what was last loaded or stored for that
// type. Without a valid selection the edit keeps its text.
void TTransactionPage::ATMComboBox3Change() {
    const int type = ATMComboBox3->ItemIndex();
    if (type < 0 || type >= hik_sdk::kMaxFrameTypes) return;
    ATMEdit10->SetText(FieldText(form_.HikConfig.FrameFormat.frameTypeCode[type]));
}

// Only reads the record; nothing appears until a kind is picked in ExceptionComboBox.
void TTransactionPage::LoadExceptionConfig() {
    if (!form_.ConfigLoaded) return;
    form_.HikConfigRead.Exception =
        ReadRecord(form_.LoginHandle, hik_sdk::kGetExceptionCfg, 0, form_.HikConfig.Exception);
}

// The position in the list is the index into struExceptionHandleType: item 2, the broken network
// cable, shows entry 2.
void TTransactionPage::ExceptionComboBoxChange() {
    const int kind = ExceptionComboBox->ItemIndex();
    if (kind < 0) return;
    ShowHandling(handling_, form_.HikConfig.Exception.struExceptionHandleType[kind]);
}

// Stores the handling of the selected kind only, and only in memory. Nothing else on this page
// stores it, so boxes changed without this click stay out of the record.
void TTransactionPage::BitBtn10Click() {
    const int kind = ExceptionComboBox->ItemIndex();
    if (kind < 0 || !form_.HikConfigRead.Exception) return;
    StoreHandling(handling_, form_.HikConfig.Exception.struExceptionHandleType[kind]);
}

}  // namespace quenmar
