#include "dvr_editor/transaction_page.h"

#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/page_layout.h"

namespace quenmar {

TTransactionPage::TTransactionPage(TDVRSysSetForm& form, ui::PageControl* pages) : form_(form) {
    TabSheet10 = new ui::TabSheet(pages, "TabSheet10", "交易及异常信息设置");

    GroupBox12 = PlaceGroup(TabSheet10, "GroupBox12", "交易信息", 8, 8, 816, 330);
    PlaceLabel(GroupBox12, "ATMLabel1", "输入方式", 16, 28);
    ATMComboBox1 = PlaceCombo(GroupBox12, "ATMComboBox1", 96, 24, 140,
                              {"网络侦听", "网络接收", "串口直接输入", "串口ATM命令输入"});

    GroupBox14 = PlaceGroup(TabSheet10, "GroupBox14", "异常配置信息", 8, 346, 816, 222);
    PlaceLabel(GroupBox14, "ExceptionLabel", "异常类型", 16, 28);
    ExceptionComboBox = PlaceCombo(
        GroupBox14, "ExceptionComboBox", 96, 24, 180,
        {"硬盘满", "硬盘出错", "网线断", "IP 地址冲突", "非法访问", "输入/输出视频制式不匹配"});
    OutputChnListView2 = PlaceCheckList(GroupBox14, "OutputChnListView2", {{"触发报警输出", 100}},
                                        448, 24, 120, 120);
}

void TTransactionPage::LoadTransactionFormat() {
    if (!form_.ConfigLoaded) return;
    form_.HikConfigRead.FrameFormat =
        NET_DVR_ClientGetframeformat(form_.LoginHandle, &form_.HikConfig.FrameFormat) != 0;
}

void TTransactionPage::LoadExceptionConfig() {
    if (!form_.ConfigLoaded) return;
    form_.HikConfigRead.Exception =
        ReadRecord(form_.LoginHandle, hik_sdk::kGetExceptionCfg, 0, form_.HikConfig.Exception);
}

}  // namespace quenmar
