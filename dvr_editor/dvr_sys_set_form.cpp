#include "dvr_editor/dvr_sys_set_form.h"

namespace quenmar {

TDVRSysSetForm* DVRSysSetForm = nullptr;

namespace {
constexpr struct {
    const char* name;
    const char* caption;
} kPages[7] = {
    {"TabSheet9", "系统用户管理"},
    {"TabSheet1", "服务器参数设置"},
    {"TabSheet2", "图像属性及自动录像参数设置"},
    {"TabSheet7", "移动报警录像设置"},
    {"TabSheet3", "报警探头设置"},
    {"TabSheet8", "串口参数设置"},
    {"TabSheet10", "交易及异常信息设置"},
};
}  // namespace

TDVRSysSetForm::TDVRSysSetForm() : ui::Form(nullptr, "DVRSysSetForm") {
    SetText("远程配置");
    SetClientSize(840, 661);
    WindowPosition = Position::OwnerFormCenter;
    CloseBox = false;

    PageControl1 = new ui::PageControl(this, "PageControl1");
    PageControl1->SetBounds(0, 0, 840, 608);
    for (std::size_t i = 0; i < Pages.size(); ++i)
        Pages[i] = new ui::TabSheet(PageControl1, kPages[i].name, kPages[i].caption);

    auto button = [this](const char* name, const char* text, int left) {
        auto* b = new ui::Button(this, name);
        b->SetText(text);
        b->SetBounds(left, 624, 100, 25);
        return b;
    };
    BitBtn1 = button("BitBtn1", "设置参数", 380);
    BitBtn2 = button("BitBtn2", "保存参数", 490);
    BitBtn9 = button("BitBtn9", "恢复默认值", 600);
    ApplyBitBtn = button("ApplyBitBtn", "退    出", 710);
    ApplyBitBtn->SetModalResult(ui::mrOk);
}

}  // namespace quenmar
