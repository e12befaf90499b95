// Apply and OK: the checks of the entries that no writer could store, the writers in their
// order, the uploads and the apply command.
#include <optional>

#include "common/call_state.h"
#include "common/server_link.h"
#include "common/staged_files.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/text.h"
#include "server_editor/file_access.h"
#include "server_editor/key_table.h"
#include "server_editor/motion_page.h"
#include "server_editor/sensor_page.h"
#include "server_editor/sys_set_form.h"
#include "server_editor/system_page.h"
#include "server_editor/video_page.h"

namespace quenmar {

namespace {

const char* const kApplyCommand = "!!!!APPLYALL";
// Not in either form's list: sent after it, and only when Apply changed it in this call.
const char* const kAlarmCardFolder = "SysConfig\\";
const char* const kAlarmCardFile = "AlarmCard.Ext";

// The messages of a position's X and Y, Chinese and English.
const TServerEditorForm::PositionTexts kTitleTexts = {{
    {"请输入摄像机标题显示的横坐标（8 的倍数）！", "Input title X coordinates please!"},
    {"请输入摄像机标题显示的纵坐标！", "Input title Y coordinates please!"},
}};
const TServerEditorForm::PositionTexts kDateTexts = {{
    {"请输入日期显示的横坐标！（8 的倍数）", "Input date X coordinates please!"},
    {"请输入日期显示的纵坐标！", "Input date Y coordinates please!"},
}};

}  // namespace

void TServerEditorForm::Inform(const std::string& text) {
    ui::ShowMessageBox(this, text, Tr("提示信息", "Information"), ui::MsgIcon::Information,
                   ui::MsgButtons::Ok);
}

void TServerEditorForm::InformWriteFailed(const std::string& path) {
    Inform(Tr("无法写入文件：", "Cannot write the file: ") + path);
}

// The page is switched before the focus is set, so that the control is on show when it receives
// it, and the message comes last. A null focus only switches the page and shows the message.
void TServerEditorForm::FailAt(ui::Control* focus, int page, const char* chinese,
                               const char* english) {
    PageControl1->SetActivePageIndex(page);
    if (page == kVideoPage) video_->PageControl2->SetActivePageIndex(0);
    if (focus) {
        focus->SetFocus();
        if (auto* edit = dynamic_cast<ui::Edit*>(focus)) edit->SelectAll();
    }
    Inform(Tr(chinese, english));
}

// The writers convert each coordinate as a number: one that is none fails here, with the
// coordinate's own message, before anything is written.
bool TServerEditorForm::CheckPosition(ui::Edit& x, ui::Edit& y, const PositionTexts& texts) {
    // X is checked before Y, so with both wrong only the message for X appears.
    for (int i = 0; i < 2; ++i) {
        ui::Edit& edit = i == 0 ? x : y;
        const std::string_view text = platform::Trim(edit.Text());
        const auto number = text.empty() ? std::nullopt : platform::ParseInt32(text);
        if (!number) {
            FailAt(&edit, kVideoPage, texts[i][0], texts[i][1]);
            return false;
        }
        // Puts the parsed number back in the edit, so the writers read plain digits: " 16 "
        // becomes "16".
        edit.SetText(std::to_string(*number));
    }
    return true;
}

// The family's list decides which checks run and in which order; the first failure ends the loop.
// Each looks at its entries only while the option they belong to is ticked.
bool TServerEditorForm::RunChecks() {
    VideoPage& v = *video_;
    for (ApplyCheck check : family_.checks) {
        switch (check) {
            case ApplyCheck::Title:
                if (v.CameraCheckBox->Checked() &&
                    !CheckPosition(*v.CamXEdit, *v.CamYEdit, kTitleTexts))
                    return false;
                break;
            case ApplyCheck::Date:
                // Date and time share one position, so either box alone makes it required.
                if ((v.DateCheckBox->Checked() || v.TimeCheckBox->Checked()) &&
                    !CheckPosition(*v.DateXEdit, *v.DateYEdit, kDateTexts))
                    return false;
                break;
            case ApplyCheck::MotionArea:
                if (motion_->CheckBox6->Checked() && !motion_->IsMotionAreaSet()) {
                    PageControl1->SetActivePageIndex(kMotionPage);
                    PageControl1Change();
                    Inform(Tr("请设置动态检测区域！", "Set motion detect area please!"));
                    return false;
                }
                break;
            case ApplyCheck::Centre:
                // A ticked box that is not shown demands no address; one of blanks alone counts as
                // empty.
                if (system_->CenterLoginShown() && system_->CenterLoginChkBox->Checked() &&
                    platform::Trim(system_->CenterEdit1->Text()).empty()) {
                    FailAt(system_->CenterEdit1, kPortPage, "请输入IP地址！",
                           "Input IP address please!");
                    return false;
                }
                break;
            case ApplyCheck::Mask:
                if (v.PrevCoverCheckBox->Checked() || v.RecCoverCheckBox->Checked()) {
                    // The sum is the mask's right edge, and the limit itself passes: X 300 with
                    // width 52 gives 352 and is accepted, width 53 gives 353 and is refused.
                    const bool wide = SpinValue(*v.CoverXEdit) + SpinValue(*v.CoverWEdit) > 352;
                    const bool high = SpinValue(*v.CoverYEdit) + SpinValue(*v.CoverHEdit) > 288;
                    if (wide || high) {
                        // When both edges are over, the width gets the focus.
                        FailAt(wide ? v.CoverWEdit : v.CoverHEdit, kVideoPage,
                               "宽度应少于352，高度应少于288！",
                               "Width must less than 352, and Height must less than 288!");
                        return false;
                    }
                }
                break;
            case ApplyCheck::None:
                break;
        }
    }
    return true;
}

// A WriteFailed from one writer skips those after it; the next Apply starts again from the first.
void TServerEditorForm::RunWriters() {
    system_->WriteSystemSettings();
    Run(Operations.WriteVideoChannelSettings);
    Run(Operations.WriteMotionSettings);
    Run(Operations.WriteAlarmCardSettings);
    Run(Operations.WriteSensorSettings);
    Run(Operations.WriteCameraCtrlPort);
    if (family_.id == BoardFamily::KX) {
        Run(Operations.WriteEventSettings);
    } else {
        Run(Operations.WriteSmsSettings);
        Run(Operations.WriteMailSettings);
    }
}

// A default button pressed with Enter leaves the focus in the edit: every spin edit shows the
// value of its range before the checks and writers read them.
void TServerEditorForm::BringSpinEditsIntoRange(ui::Control& root) {
    // Runs the edit's own exit handling, as if the focus had just left it.
    if (auto* edit = dynamic_cast<ui::SpinEdit*>(&root)) SpinEditExit(*edit);
    for (ui::Control* child : root.Children()) BringSpinEditsIntoRange(*child);
}

void TServerEditorForm::ApplyBitBtnClick() {
    BringSpinEditsIntoRange(*this);
    if (!RunChecks()) return;
    try {
        // The writers read and write the staged files key by key.
        const platform::IniWriteBatch batch;
        RunWriters();
    } catch (const WriteFailed& failed) {
        // Apply stays enabled: the edits are not stored, and OK will not upload.
        InformWriteFailed(failed.Path());
        return;
    }
    ApplyBitBtn->SetEnabled(false);
}

void TServerEditorForm::BitBtn1Click() {
    if (ApplyBitBtn->Enabled()) ApplyBitBtnClick();
    if (ApplyBitBtn->Enabled()) return;
    BitBtn1->SetEnabled(false);
    BitBtn2->SetEnabled(false);
    for (const auto& [folder, name] : family_.uploads) {
        if (!IsStaged(name)) continue;
        TransferFile(Transfer::Upload, folder, name);
        platform::Sleep(family_.upload_pause_ms);
    }
    // The alarm box's two counts: a copy that this call's download did not bring holds them
    // alone and would replace the server's whole file.
    if (sensor_->AlarmCardWritten() && IsStaged(kAlarmCardFile)) {
        TransferFile(Transfer::Upload, kAlarmCardFolder, kAlarmCardFile);
        platform::Sleep(family_.upload_pause_ms);
    }
    SendHostCommand(kApplyCommand);
    SetModalResult(ui::mrOk);
}

}  // namespace quenmar
