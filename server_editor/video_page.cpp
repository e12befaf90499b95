#include "server_editor/video_page.h"

#include "common/call_state.h"
#include "server_editor/controls.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

ui::MaskEdit* CoordinateEdit(ui::Control* parent, const char* name, int left, int top) {
    auto* e = Place<ui::MaskEdit>(parent, name, left, top, 40, 21);
    e->SetEditMask("999;1; ");
    return e;
}

}  // namespace

VideoPage::VideoPage(TServerEditorForm& form, ui::TabSheet& page) : form_(form) {
    const bool kx = form.FamilyId() == BoardFamily::KX;
    Label14 = Place<ui::Label>(&page, "Label14", 8, 10, 90, 13, "视频通道选择");
    SelectChnTabSet = Place<ui::TabSet>(&page, "SelectChnTabSet", 100, 6, 0, 21);
    BitBtn7 = Place<ui::BitBtn>(&page, "BitBtn7", 690, 552, 130, 25, "当前设置复制到...");

    PageControl2 = Place<ui::PageControl>(&page, "PageControl2", 4, 32, 824, 514);
    auto* properties = new ui::TabSheet(PageControl2, "TabSheet4", "视频属性");
    auto* compression = new ui::TabSheet(PageControl2, "TabSheet5", "压缩及传输参数");
    auto* recording = new ui::TabSheet(PageControl2, "TabSheet6", "自动录像设置");
    ui::Control* loss_page = properties;
    PageControl3 = nullptr;
    if (kx) {
        loss_page = new ui::TabSheet(PageControl2, "TabSheet12", "视频丢失报警设置");
        PageControl3 = Place<ui::PageControl>(compression, "PageControl3", 4, 4, 812, 300);
        new ui::TabSheet(PageControl3, "TabSheet13", "主通道");
        new ui::TabSheet(PageControl3, "TabSheet14", "子通道");
    }
    LostChnListView = kx ? Place<ui::ListView>(loss_page, "LostChnListView", 16, 16, 260, 440)
                         : Place<ui::ListView>(loss_page, "LostChnListView", 580, 16, 230, 440);
    LostChnListView->Checkboxes = true;
    LostChnListView->AddColumn("视频信号丢失关联报警输出通道", 200);

    auto* panel = Place<ui::Panel>(properties, "Panel1", 16, 16, 352, 288);
    panel->SetColor(ui::clBlack);
    panel->BevelOuter = ui::Panel::Bevel::None;

    LogoGroupBox = Place<ui::GroupBox>(properties, "LogoGroupBox", 380, 10, 190, 200, "字幕显示");
    CameraCheckBox =
        Place<ui::CheckBox>(LogoGroupBox, "CameraCheckBox", 10, 20, 170, 17, "摄像机标题");
    CameraNameLabel = Place<ui::Label>(LogoGroupBox, "CameraNameLabel", 10, 44, 40, 13, "标题：");
    CameraNameEdit = Place<ui::Edit>(LogoGroupBox, "CameraNameEdit", 50, 40, 130, 21);
    CameraNameEdit->SetMaxLength(20);
    CamLabel = Place<ui::Label>(LogoGroupBox, "CamLabel", 50, 64, 130, 13, "最多36字节");
    CamXLabel = Place<ui::Label>(LogoGroupBox, "CamXLabel", 10, 86, 20, 13, "X：");
    CamXEdit = CoordinateEdit(LogoGroupBox, "CamXEdit", 30, 82);
    CamYLabel = Place<ui::Label>(LogoGroupBox, "CamYLabel", 96, 86, 20, 13, "Y：");
    CamYEdit = CoordinateEdit(LogoGroupBox, "CamYEdit", 116, 82);
    DateCheckBox = Place<ui::CheckBox>(LogoGroupBox, "DateCheckBox", 10, 116, 80, 17, "日期");
    TimeCheckBox = Place<ui::CheckBox>(LogoGroupBox, "TimeCheckBox", 96, 116, 80, 17, "时间");
    DateXLabel = Place<ui::Label>(LogoGroupBox, "DateXLabel", 10, 146, 20, 13, "X：");
    DateXEdit = CoordinateEdit(LogoGroupBox, "DateXEdit", 30, 142);
    DateYLabel = Place<ui::Label>(LogoGroupBox, "DateYLabel", 96, 146, 20, 13, "Y：");
    DateYEdit = CoordinateEdit(LogoGroupBox, "DateYEdit", 116, 142);

    GroupBox14 = Place<ui::GroupBox>(properties, "GroupBox14", 380, 220, 190, 170, "区域遮蔽");
    PrevCoverCheckBox =
        Place<ui::CheckBox>(GroupBox14, "PrevCoverCheckBox", 10, 20, 80, 17, "预览遮蔽");
    RecCoverCheckBox =
        Place<ui::CheckBox>(GroupBox14, "RecCoverCheckBox", 96, 20, 80, 17, "录像遮蔽");
    RecCoverCheckBox->SetVisible(kx);
    Place<ui::Label>(GroupBox14, "CoverXLabel", 10, 50, 20, 13, "X：");
    CoverXEdit = PlaceSpinEdit(GroupBox14, "CoverXEdit", 30, 46, 60, 0, 351);
    Place<ui::Label>(GroupBox14, "CoverYLabel", 96, 50, 20, 13, "Y：");
    CoverYEdit = PlaceSpinEdit(GroupBox14, "CoverYEdit", 116, 46, 60, 0, 287);
    Place<ui::Label>(GroupBox14, "CoverWLabel", 10, 82, 20, 13, "宽：");
    CoverWEdit = PlaceSpinEdit(GroupBox14, "CoverWEdit", 30, 78, 60, 1, 352);
    Place<ui::Label>(GroupBox14, "CoverHLabel", 96, 82, 20, 13, "高：");
    CoverHEdit = PlaceSpinEdit(GroupBox14, "CoverHEdit", 116, 78, 60, 1, 288);
    Place<ui::Label>(GroupBox14, "Label28", 10, 116, 170, 40, "区域大小范围：宽 1-352，高 1-288");

    CheckBox65 = nullptr;
    if (kx) {
        CheckBox65 = Place<ui::CheckBox>(compression, "CheckBox65", 560, 440, 200, 17,
                                         "启动双编码压缩模式");
        CheckBox65->SetVisible(BoardType != 2);
    }
    GroupBox13 = Place<ui::GroupBox>(recording, "GroupBox13", 8, 8, 450, 472, "录像时间表");
    Schedule = std::make_unique<ScheduleEditor>(form, *GroupBox13, ScheduleKind::Record, 10, 20,
                                                430, 442);
    Schedule->SecondStreamBox = CheckBox65;

    CameraCheckBox->OnClick = [this](ui::Control&) { CameraCheckBoxClick(); };
    DateCheckBox->OnClick = [this](ui::Control&) { DateTimeCheckBoxClick(); };
    TimeCheckBox->OnClick = [this](ui::Control&) { DateTimeCheckBoxClick(); };
    CameraCheckBoxClick();
    DateTimeCheckBoxClick();
    form.MarksModifiedOnChange({CameraNameEdit, CamXEdit, CamYEdit, DateXEdit, DateYEdit,
                                CoverXEdit, CoverYEdit, CoverWEdit, CoverHEdit, LostChnListView});
    form.MarksModifiedOnClick({PrevCoverCheckBox, RecCoverCheckBox});
    form.ClampsOnKeyUp({CoverXEdit, CoverYEdit, CoverWEdit, CoverHEdit});
}

void VideoPage::CameraCheckBoxClick() {
    SetEnabled(
        {CamXLabel, CamXEdit, CamYLabel, CamYEdit, CameraNameLabel, CameraNameEdit, CamLabel},
        CameraCheckBox->Checked());
    form_.MarkModified();
}

// The date and the time share one position.
void VideoPage::DateTimeCheckBoxClick() {
    SetEnabled({DateXLabel, DateXEdit, DateYLabel, DateYEdit},
               DateCheckBox->Checked() || TimeCheckBox->Checked());
    form_.MarkModified();
}

}  // namespace quenmar
