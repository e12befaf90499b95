// The editor's texts in the two languages: the frame's caption table and each page's, the rows
// computed from the channel and user lists, and the QZ form's language choice.
#include <string>
#include <vector>

#include "common/call_state.h"
#include "server_editor/captions.h"
#include "server_editor/control_devices_page.h"
#include "server_editor/file_access.h"
#include "server_editor/motion_page.h"
#include "server_editor/notice_page.h"
#include "server_editor/sensor_page.h"
#include "server_editor/schedule_editor.h"
#include "server_editor/sys_set_form.h"
#include "server_editor/system_page.h"
#include "server_editor/user_page.h"
#include "server_editor/video_page.h"

namespace quenmar {

namespace {

using W = CaptionRow::What;
constexpr Families KX = Families::KX;
constexpr Families QZ = Families::QZ;

constexpr CaptionRow kFrameCaptions[] = {
    {"", "远程配置", "Remote Config"},
    {"BitBtn1", "确    定", "OK"},
    {"BitBtn2", "取    消", "Cancel"},
    {"ApplyBitBtn", "应    用", "Apply"},
    {"TabSheet9", "系统用户管理", "System user settings"},
    {"TabSheet1", "系统参数设置", "System settings"},
    {"TabSheet2", "图像属性及自动录像参数设置", "Video settings"},
    {"TabSheet7", "移动报警录像设置", "Motion detection"},
    {"TabSheet3", "报警探头设置", "Alarm sensor"},
    {"TabSheet8", "控制设备设置", "PTZ settings"},
    {"TabSheet10", "其它设置", "Other settings", W::Caption, 0, KX},
    {"TabSheet10", "网络端口设置", "Network port settings", W::Caption, 0, QZ},
    {"TabSheet11", "报警通知", "Notice", W::Caption, 0, QZ},
    {"TabSheet4", "视频属性", "Properties"},
    {"TabSheet5", "压缩及传输参数", "Compress/Trans"},
    {"TabSheet6", "自动录像设置", "Record schedule"},
    {"TabSheet12", "视频丢失报警设置", "Video lost", W::Caption, 0, KX},
    {"TabSheet13", "主通道", "Main channel", W::Caption, 0, KX},
    {"TabSheet14", "子通道", "Sub channel", W::Caption, 0, KX},
};

}  // namespace

void TServerEditorForm::SetLanguage() {
    const bool chinese = LanguageChinese != 0;
    // Renamed rows raise their lists' change events; a text is never an edit.
    const LoadingScope quiet(*this);
    SetCaptions(*this, kFrameCaptions, family_.id);
    PageControl1->SetFont(chinese ? ui::Font{"宋体", 12} : ui::Font{"MS Sans Serif", 11});
    SetCaptions(*this, system_->Captions(), family_.id);
    SetCaptions(*this, user_->Captions(), family_.id);
    SetCaptions(*this, video_->Captions(), family_.id);
    SetCaptions(*this, motion_->Captions(), family_.id);
    system_->Label15->SetVisible(chinese);
    if (auto* note = FindControl("Label2")) note->SetVisible(chinese);
    system_->AutoLoginChkBox->SetWidth(chinese ? 93 : 126);
    if (notice_) SetCaptions(*this, notice_->Captions(), family_.id);
    SetCaptions(*this, sensor_->Captions(), family_.id);
    SetCaptions(*this, control_devices_->Captions(), family_.id);
    SetScheduleTexts();
    SetListRowTexts();
}

// The schedule editors' day tabs, buttons and the columns of their day lists.
void TServerEditorForm::SetScheduleTexts() {
    for (ScheduleEditor* schedule : ScheduleEditors) schedule->SetLanguage();
}

// Rows whose texts the pages compose: preview rights, the administrator, output and linked
// channels.
void TServerEditorForm::SetListRowTexts() {
    for (int n = 1; n <= 36; ++n)
        if (auto* box = FindControl("PrvChkBox" + std::to_string(n)))
            box->SetCaption(LanguageChinese ? "预览通道" + std::to_string(n)
                                            : "Chn" + std::to_string(n) + " prv");
    if (auto* users = Find<ui::ListBox>("ListBoxUser"); users && users->Count() > 0)
        users->SetItem(0, Tr("系统管理员", "Administrator"));
    if (auto* edit = Find<ui::Edit>("EditUser")) {
        const std::string other = LanguageChinese ? "Administrator" : "系统管理员";
        if (edit->Text() == other) edit->SetText(Tr("系统管理员", "Administrator"));
    }
    for (const char* name : {"LostChnListView", "OutChnListView", "OutputChnListView"}) {
        auto* rows = Find<ui::ListView>(name);
        if (!rows) continue;
        for (int i = 0; i < rows->Count(); ++i)
            rows->SetItemCaption(i, OutputRowCaption(Tr("报警输出", "Alarm output"), i + 1));
    }
    if (auto* links = Find<ui::ListView>("LinkChnListView")) {
        for (int r = 0; r < links->Count() && r < ChannelCount; ++r) {
            links->SetItemCaption(r, Tr("通道", "Channel") + std::to_string(r + 1));
            if (links->SubItem(r, 1) == "0") links->SetSubItem(r, 0, Tr("无", "NULL"));
        }
    }
}

void TServerEditorForm::CnRadioBtnClick() {
    const bool apply = ApplyBitBtn->Enabled();
    const std::uint8_t chosen = system_->CnRadioBtn->Checked() ? 1 : 0;
    const int out_type = system_->OutTypeComboBox->ItemIndex();
    if (chosen == LanguageChinese) return;
    LanguageChinese = chosen;
    FillDeviceNameTables();
    SetLanguage();
    Run(Operations.RefreshCameraListNames);
    system_->OutTypeComboBox->SetItemIndex(out_type);
    // A change of language is never an edit.
    ApplyBitBtn->SetEnabled(apply);
}

}  // namespace quenmar
