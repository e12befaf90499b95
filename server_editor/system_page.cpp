/*
 * Builds the system settings tab and the port tab, and moves their values between the controls and
 * the staged SysSet file. The kKeys table ties each section and key to a control by name; Bind
 * turns it into the key table that loading and writing both go through, so Bind has to run before
 * either. Loading also reads the channel and sensor counts into the form, then calls the check
 * boxes' own click handlers to enable or disable the controls that depend on them. Both families
 * run the same code, and controls that one of them lacks are hidden, disabled or left null. The
 * kCaptions table holds the Chinese and English texts.
 */
#include "server_editor/system_page.h"

#include <algorithm>

#include "common/call_state.h"
#include "server_editor/controls.h"
#include "server_editor/file_access.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

using K = KeyKind;
// Short names for the family column of the tables below. Both is written out only in the
// DeleteFirstFile row, where the partner radio button has to follow it. Rows marked KX include
// controls that are built for that family alone, such as AlarmMaxSpinEdit and the centre login
// edits.
constexpr Families KX = Families::KX;
constexpr Families Both = Families::Both;

// SysSet.Ext in the order the writer handles it. BaseType and BaseAddr belong to the alarm box
// of the alarm-input page, which loads them.
constexpr KeyDef kKeys[] = {
    {"Record Options", "VideoFilesPath", K::Text, "VideoFilesPathEdit", "\\VideoFiles",
     "\\VideoFiles"},
    {"Photo Options", "SavePhotoPath", K::Text, "PhotoPathEdit", "D:\\QZPhoto", "D:\\QZPhoto"},
    {"Record Options", "DeleteFirstFile", K::Boolean, "DelFirstRadioBtn", "1", "1", Both,
     "StopRecRadioBtn"},
    {"Alarm Options", "VideoLostBeep", K::Boolean, "CheckBox2", "0", "0"},
    {"Alarm Options", "AlarmBeep", K::Boolean, "CheckBoxBeep", "0", "0"},
    {"Alarm Options", "DisplayAlarmVideo", K::Boolean, "CheckBox7", "0", "0"},
    {"Alarm Options", "BackRecTime", K::Integer, "SpinEdit3", "10", "10"},
    {"Alarm Options", "ChangeAlarmVideo", K::Boolean, "CheckBox13", "0", "0"},
    {"Alarm Options", "ChangeAlarmTime", K::Integer, "SpinEdit6", "3", "3"},
    {"Display Options", "AutoSwitch", K::Boolean, "AutoSwitchCheckBox", "0", "0"},
    {"Display Options", "SwitchTime", K::Integer, "SwitchTimeSpinEdit", "5", "5"},
    {"Sensor Options", "BaseType", K::Index, "ComboBox3", nullptr, "0"},
    {"Sensor Options", "BaseAddr", K::ComPort, "AlarmComboBox", nullptr, nullptr},
    {"Transfers Options", "TransmitPort", K::Integer, "SpinEdit4", "5050", "5050"},
    {"Login Options", "AutoLogin", K::Boolean, "AutoLoginChkBox", "0", "0"},
    {"Login Options", "AutoUserName", K::TrimmedText, "AutoLoginUserEdit", "", ""},
    {"Login Options", "AutoUserPwd", K::TrimmedText, "AutoLoginPwdEdit", "", ""},
    {"Alarm Options", "OutType", K::Index, "OutTypeComboBox", "1", "1"},
    {"Alarm Options", "OutTime", K::Integer, "SpinEdit5", "10", "10"},
    {"Sensor Options", "CenterHighestCtrl", K::Boolean, "CheckBox1", "0", "0", KX},
    {"Sensor Options", "ManualFortify", K::Boolean, "CheckBox66", "0", "0", KX},
    {"System Options", "AutoChgState", K::Boolean, "AutoChgStateChkBox", "0", "0"},
    {"System Options", "ChgStateTime", K::Integer, "ChgStateSpinEdit", "5", "5"},
    {"System Options", "UserQuery", K::Boolean, "CheckBox4", "1", "1"},
    {"Http Options", "WebSitePath", K::Text, "WebPathEdit", "", ""},
    {"Http Options", "WebSitePort", K::Integer, "WebPortSpinEdit", "80", "80"},
    {"Http Options", "WebSiteIP", K::Text, "WebIPEdit", "", ""},
    {"Drive Options", "UseState", K::Drives, "DriveListView", "", nullptr},
    {"Center Options", "Login", K::Boolean, "CenterLoginChkBox", "0", "0", KX},
    {"Center Options", "IPAddr", K::Text, "CenterEdit1", "", "", KX},
    {"Center Options", "UserName", K::Text, "CenterEdit2", "", "", KX},
    {"Center Options", "UserPwd", K::Text, "CenterEdit3", "", "", KX},
    {"Alarm Options", "AlarmFileMaxTime", K::Integer, "AlarmMaxSpinEdit", "60", "60", KX},
};

using W = CaptionRow::What;

// After a switch back to Chinese a few texts read differently from the design.
constexpr CaptionRow kCaptions[] = {
    {"GroupBox3", "目录路径", "Directory path"},
    {"Label32", "录像文件目录：", "Rec files path:"},
    {"BitBtn3", "浏  览", "Browse"},
    {"PhotoPathLabel", "抓拍图片目录：", "Photo path:"},
    {"PhotoPathBitBtn", "浏  览", "Browse"},
    {"WebPathLabel", "Web 站点主目录：", "Website path:"},
    {"WebPathBitBtn", "浏  览", "Browse"},
    {"WebIPLabel", "Web 站点IP地址：", "Web IP:"},
    {"GroupBox2", "硬盘空间不够处理方式", "When HDD full "},
    {"DelFirstRadioBtn", "删除最旧的录像文件", "Overwrite oldest Rec."},
    {"StopRecRadioBtn", "提示并停止录像", "Stop Rec. && notify"},
    {"CheckBox2", "视频信号丢失时允许蜂鸣器报警", "Send sound signal when video signal lost"},
    {"GroupBox4", "报警设置", "Alarm settings"},
    {"CheckBoxBeep", "报警发生时允许蜂鸣器报警", "Send sound signal when alarm triggered "},
    {"AutoSwitchCheckBox", "自动视频切换", "Video auto switch"},
    {"AutoSwitchLabel", "视频切换时间：", "Swicth time:"},
    {"SwitchTimeLabel", "秒", "Second"},
    {"Label39", "报警联动录像时间：", "Rec time when alarm:"},
    {"Label40", "秒", "Second"},
    {"CheckBox7", "报警触发时切换报警画面", "Switch to alarm window when alarm triggered"},
    {"GroupBox15", "语言选择", "Language"},
    {"CnRadioBtn", "中  文", "Chinese"},
    {"EnRadioBtn", "英  文", "English"},
    {"AutoLoginChkBox", "自动登录系统", "Auto login system"},
    {"AutoLoginUserLabel", "用户名：", "User name:"},
    {"AutoLoginPwdLabel", "密  码：", "Password:"},
    {"AutoChgStateChkBox", "允许自动状态转换", "Allow auto change state"},
    {"ChgStateLabel", "分钟鼠标键盘无动作时，自动切换到锁定状态",
     "minute later, auto change to system lock state"},
    {"DriveListView", "录像文件存储磁盘", "Record disk", W::Column, 0},
    {"Label51", "报警联动输出时间：", "Output time:"},
    {"Label52", "秒", "Second"},
    {"OutTypeLabel", "输出方式：", "Output type:"},
    {"OutTypeComboBox", "断开输出", "Low-voltage", W::Item, 0},
    {"OutTypeComboBox", "闭合输出", "High-voltage", W::Item, 1},
    {"CheckBox13", "多路报警时切换报警画面", "Switch window when multi-channles alarm"},
    {"Label8", "切换时间：", "Switch time: "},
    {"Label16", "秒", "Second"},
    {"CheckBox4", "系统退出时提示用户校验", "User query when exit"},
    {"CheckBox3", "系统启动时先运行磁盘扫描", "Scan hard disk before start", W::Caption, 0, KX},
    {"CheckBox1", "监控中心对报警探头布、撤防具有最高权限",
     "Center has highest property to alarm sensor", W::Caption, 0, KX},
    {"BitBtn6", "修改系统时钟", "Modify system clock", W::Caption, 0, KX},
    {"Label25", "网络传输端口号：", "Net transmission port:"},
    {"WebPortLabel", "Http 端口号：", "Http port:"},
    {"UseElecMapBitBtn", "电子地图编辑", "Edit map", W::Caption, 0, KX},
    {"CenterLoginChkBox", "登录中心注册", "Center login", W::Caption, 0, KX},
    {"CenterLabel1", "IP地址：", "IP Address:", W::Caption, 0, KX},
    {"CenterLabel2", "用户名：", "User Name:", W::Caption, 0, KX},
    {"CenterLabel3", "密  码：", "Password:", W::Caption, 0, KX},
};

// Hidden up to its page: the control cannot be shown whichever page is active.
bool VisibleOnItsPage(const ui::Control* c) {
    // The walk stops at the tab sheet without testing the sheet's own visibility, so a control on
    // an inactive tab still counts as visible. One hidden group box on the way up is enough to
    // return false.
    for (; c && !dynamic_cast<const ui::TabSheet*>(c); c = c->Parent())
        if (!c->Visible()) return false;
    // Null here means that no tab sheet was found above the control, or that the argument was
    // null; both count as not visible.
    return c != nullptr;
}

ui::Edit* ReadOnlyPath(ui::Control* parent, const char* name, int top) {
    // The left edge and width are fixed for all path rows: the edit spans 116 to 336, and the
    // Browse button starts at 342.
    auto* e = Place<ui::Edit>(parent, name, 116, top, 220, 21);
    e->SetReadOnly(true);
    return e;
}

ui::BitBtn* Browse(ui::Control* parent, const char* name, int top) {
    // The button is 2 pixels taller than the edit, so starting one pixel higher centres it on the
    // row. For a top of 20 the edit covers 20 to 41 and the button 19 to 42.
    auto* b = Place<ui::BitBtn>(parent, name, 342, top - 1, 60, 23, "浏  览");
    b->SetEnabled(false);
    return b;
}

}  // namespace

SystemPage::SystemPage(TServerEditorForm& form, ui::TabSheet& system, ui::TabSheet& ports)
    : form_(form) {
    // Only the controls exist after construction. The key table waits for Bind, since some of its
    // rows name controls of pages that the form builds later.
    BuildSystemPage(system);
    BuildPortPage(ports);
}

void SystemPage::BuildSystemPage(ui::TabSheet& page) {
    const bool kx = form_.FamilyId() == BoardFamily::KX;
    GroupBox3 = Place<ui::GroupBox>(&page, "GroupBox3", 8, 6, 816, 112, "目录路径");
    Place<ui::Label>(GroupBox3, "Label32", 12, 24, 100, 13, "录像文件目录：");
    // Positions inside a group are relative to the group. The three path rows start at 20, 50 and
    // 80, and each label sits 4 pixels below its edit's top so that the texts line up.
    VideoFilesPathEdit = ReadOnlyPath(GroupBox3, "VideoFilesPathEdit", 20);
    BitBtn3 = Browse(GroupBox3, "BitBtn3", 20);
    Label15 = Place<ui::Label>(GroupBox3, "Label15", 412, 24, 396, 13,
                               "注：不需要完全路径，只需填入录像目录名称即可，如：\\VideoFiles");
    Place<ui::Label>(GroupBox3, "PhotoPathLabel", 12, 54, 100, 13, "抓拍图片目录：");
    PhotoPathEdit = ReadOnlyPath(GroupBox3, "PhotoPathEdit", 50);
    PhotoPathBitBtn = Browse(GroupBox3, "PhotoPathBitBtn", 50);
    Place<ui::Label>(GroupBox3, "WebPathLabel", 12, 84, 100, 13, "Web 站点主目录：");
    WebPathEdit = ReadOnlyPath(GroupBox3, "WebPathEdit", 80);
    WebPathBitBtn = Browse(GroupBox3, "WebPathBitBtn", 80);
    Place<ui::Label>(GroupBox3, "WebIPLabel", 412, 84, 110, 13, "Web 站点IP地址：");
    WebIPEdit = Place<ui::Edit>(GroupBox3, "WebIPEdit", 524, 80, 160, 21);

    // This group ends at 8 + 250 = 258, and the alarm group starts 8 pixels further on at 266.
    // That one ends at 266 + 558 = 824, level with the path group's right edge of 8 + 816; a
    // change of one width has to keep the others aligned.
    auto* full = Place<ui::GroupBox>(&page, "GroupBox2", 8, 124, 250, 74, "硬盘空间不够处理方式");
    DelFirstRadioBtn =
        Place<ui::RadioButton>(full, "DelFirstRadioBtn", 12, 22, 220, 17, "删除最旧的录像文件");
    StopRecRadioBtn =
        Place<ui::RadioButton>(full, "StopRecRadioBtn", 12, 46, 220, 17, "提示并停止录像");
    // Gives the pair a definite choice before any file is loaded. A single key, DeleteFirstFile,
    // covers both buttons, with StopRecRadioBtn as the partner in its row.
    DelFirstRadioBtn->SetChecked(true);

    auto* alarm = Place<ui::GroupBox>(&page, "GroupBox4", 266, 124, 558, 200, "报警设置");
    CheckBoxBeep =
        Place<ui::CheckBox>(alarm, "CheckBoxBeep", 12, 22, 260, 17, "报警触发时允许蜂鸣器报警");
    CheckBox2 =
        Place<ui::CheckBox>(alarm, "CheckBox2", 280, 22, 270, 17, "视频信号丢失时允许蜂鸣器报警");
    CheckBox7 = Place<ui::CheckBox>(alarm, "CheckBox7", 12, 48, 260, 17, "报警触发时切换报警画面");
    CheckBox1 = Place<ui::CheckBox>(alarm, "CheckBox1", 280, 48, 270, 17,
                                    "监控中心对报警探头布、撤防具有最高权限");
    CheckBox1->SetEnabled(false);
    // Built in both forms but visible only in KX, in line with the key and caption rows for it,
    // which are marked KX.
    CheckBox1->SetVisible(kx);
    CheckBox13 =
        Place<ui::CheckBox>(alarm, "CheckBox13", 12, 74, 260, 17, "多路报警时切换报警画面");
    Label8 = Place<ui::Label>(alarm, "Label8", 280, 76, 70, 13, "切换时间：");
    // The last two arguments are the smallest and largest value the edit accepts, here 1 to 999
    // seconds.
    SpinEdit6 = PlaceSpinEdit(alarm, "SpinEdit6", 352, 72, 60, 1, 999);
    Label16 = Place<ui::Label>(alarm, "Label16", 416, 76, 50, 13, "秒");
    Place<ui::Label>(alarm, "Label39", 12, 106, 130, 13, "报警联动录像时间：");
    SpinEdit3 = PlaceSpinEdit(alarm, "SpinEdit3", 144, 102, 60, 1, 999);
    Place<ui::Label>(alarm, "Label40", 208, 106, 50, 13, "秒");
    // Stays null in the QZ form, and the event wiring at the end of this method tests for that.
    AlarmMaxSpinEdit = nullptr;
    if (kx) {
        Place<ui::Label>(alarm, "Label49", 280, 106, 130, 13, "报警文件最长时间：");
        AlarmMaxSpinEdit = PlaceSpinEdit(alarm, "AlarmMaxSpinEdit", 412, 102, 60, 10, 3600);
        Place<ui::Label>(alarm, "Label50", 476, 106, 50, 13, "秒");
    }
    Place<ui::Label>(alarm, "Label51", 12, 138, 130, 13, "报警联动输出时间：");
    SpinEdit5 = PlaceSpinEdit(alarm, "SpinEdit5", 144, 134, 60, 1, 999);
    Place<ui::Label>(alarm, "Label52", 208, 138, 50, 13, "秒");
    Place<ui::Label>(alarm, "OutTypeLabel", 280, 138, 70, 13, "输出方式：");
    OutTypeComboBox = Place<ui::ComboBox>(alarm, "OutTypeComboBox", 352, 134, 100, 21);
    // The order of the items matters: OutType is kept as an index, and the caption table also
    // replaces the texts by position, 0 and 1. Swapping them here would turn a stored choice into
    // the other one.
    OutTypeComboBox->SetItems({"输出低位", "输出高位"});

    AutoSwitchCheckBox =
        Place<ui::CheckBox>(&page, "AutoSwitchCheckBox", 16, 208, 200, 17, "允许自动视频切换");
    AutoSwitchLabel = Place<ui::Label>(&page, "AutoSwitchLabel", 32, 236, 90, 13, "视频切换时间：");
    // The minimum is 3 seconds here, not 1 as for the other times in seconds that both forms have.
    SwitchTimeSpinEdit = PlaceSpinEdit(&page, "SwitchTimeSpinEdit", 124, 232, 60, 3, 999);
    SwitchTimeLabel = Place<ui::Label>(&page, "SwitchTimeLabel", 188, 236, 50, 13, "秒");
    CheckBox4 = Place<ui::CheckBox>(&page, "CheckBox4", 16, 264, 230, 17, "系统退出时提示用户校验");
    CheckBox3 =
        Place<ui::CheckBox>(&page, "CheckBox3", 16, 288, 230, 17, "系统启动时先运行磁盘扫描");
    // Hidden in both forms. It would reach down to 288 + 17 = 305, while the drive list starts at
    // 300, so the two would overlap if it were shown.
    CheckBox3->SetVisible(false);

    DriveListView = Place<ui::ListView>(&page, "DriveListView", 8, 300, 250, 230);
    DriveListView->Checkboxes = true;
    // The caption table renames this heading as column 0, so a column added before it would take
    // over the translated text.
    DriveListView->AddColumn("录像文件存储磁盘", 230);

    AutoChgStateChkBox =
        Place<ui::CheckBox>(&page, "AutoChgStateChkBox", 274, 334, 200, 17, "允许自动状态转换");
    // The unit is minutes, as the label after it says, with a range of 1 to 60.
    ChgStateSpinEdit = PlaceSpinEdit(&page, "ChgStateSpinEdit", 290, 358, 50, 1, 60);
    ChgStateLabel = Place<ui::Label>(&page, "ChgStateLabel", 346, 362, 320, 13,
                                     "分钟鼠标键盘无动作时，自动切换到锁定状态");

    auto* login = Place<ui::GroupBox>(&page, "GroupBox16", 266, 396, 300, 96, "");
    AutoLoginUserLabel = Place<ui::Label>(login, "AutoLoginUserLabel", 12, 30, 60, 13, "用户名：");
    AutoLoginUserEdit = Place<ui::Edit>(login, "AutoLoginUserEdit", 76, 26, 200, 21);
    AutoLoginPwdLabel = Place<ui::Label>(login, "AutoLoginPwdLabel", 12, 62, 60, 13, "密  码：");
    AutoLoginPwdEdit = Place<ui::Edit>(login, "AutoLoginPwdEdit", 76, 58, 200, 21);
    AutoLoginPwdEdit->SetPasswordChar('#');
    // The check box stands in the group's frame, as its title.
    AutoLoginChkBox = Place<ui::CheckBox>(login, "AutoLoginChkBox", 10, 0, 93, 17, "自动登录系统");

    GroupBox15 = Place<ui::GroupBox>(&page, "GroupBox15", 580, 396, 244, 96, "语言选择");
    CnRadioBtn = Place<ui::RadioButton>(GroupBox15, "CnRadioBtn", 16, 28, 100, 17, "中  文");
    EnRadioBtn = Place<ui::RadioButton>(GroupBox15, "EnRadioBtn", 16, 56, 100, 17, "英  文");
    // Chinese is the starting choice, matching the texts the controls are built with. FormShow
    // moves the mark to English when that language is in use. The form connects the click handlers
    // later, so setting the mark here switches nothing.
    CnRadioBtn->SetChecked(true);
    // The KX editor keeps the language it was opened in.
    SetEnabled({GroupBox15, CnRadioBtn, EnRadioBtn}, !kx);

    BitBtn6 = Place<ui::BitBtn>(&page, "BitBtn6", 580, 500, 120, 25, "修改系统时钟");
    BitBtn6->SetVisible(false);

    // These boxes and buttons need nothing beyond marking the form changed. The five check boxes
    // that also control other controls are not listed; they get their own handlers below, each of
    // which calls MarkModified itself.
    form_.MarksModifiedOnClick({DelFirstRadioBtn, StopRecRadioBtn, CheckBox3, CheckBox2, CheckBox1,
                                CheckBox4, CheckBoxBeep});
    // The three path edits are missing from this list because they are read-only and the user
    // cannot type in them.
    form_.MarksModifiedOnChange({WebIPEdit, AutoLoginUserEdit, AutoLoginPwdEdit, SpinEdit3,
                                 SpinEdit5, SpinEdit6, OutTypeComboBox, SwitchTimeSpinEdit,
                                 ChgStateSpinEdit, DriveListView});
    // The spin edits appear in both lists because the events differ: a change enables Apply, while
    // key release and loss of focus bring the value into range.
    form_.ClampsOnKeyUp({SpinEdit3, SpinEdit5, SpinEdit6, SwitchTimeSpinEdit, ChgStateSpinEdit});
    if (AlarmMaxSpinEdit) {
        form_.MarksModifiedOnChange({AlarmMaxSpinEdit});
        form_.ClampsOnKeyUp({AlarmMaxSpinEdit});
    }
    // The handlers hold a pointer to this page, so the page must not be destroyed while the
    // controls can still raise clicks.
    AutoSwitchCheckBox->OnClick = [this](ui::Control&) { AutoSwitchCheckBoxClick(); };
    AutoLoginChkBox->OnClick = [this](ui::Control&) { AutoLoginChkBoxClick(); };
    AutoChgStateChkBox->OnClick = [this](ui::Control&) { AutoChgStateChkBoxClick(); };
    CheckBox7->OnClick = [this](ui::Control&) { CheckBox7Click(); };
    CheckBox13->OnClick = [this](ui::Control&) { CheckBox13Click(); };
}

void SystemPage::BuildPortPage(ui::TabSheet& page) {
    const bool kx = form_.FamilyId() == BoardFamily::KX;
    // The server stores its ports in five digits; a narrower range would rewrite a stored port
    // that the user never touched.
    constexpr int kMaxPort = 99999;
    Place<ui::Label>(&page, "Label25", 24, 28, 120, 13, "网络传输端口号：");
    SpinEdit4 = PlaceSpinEdit(&page, "SpinEdit4", 150, 24, 80, 1, kMaxPort);
    WebPortLabel = Place<ui::Label>(&page, "WebPortLabel", 24, 60, 120, 13, "Http 端口号：");
    WebPortSpinEdit = PlaceSpinEdit(&page, "WebPortSpinEdit", 150, 56, 80, 1, kMaxPort);
    // The HTTP port controls are hidden in KX but still created, because the WebSitePort key is
    // not limited to a family and is tied to the edit by name.
    WebPortLabel->SetVisible(!kx);
    WebPortSpinEdit->SetVisible(!kx);
    form_.MarksModifiedOnChange({SpinEdit4, WebPortSpinEdit});
    form_.ClampsOnKeyUp({SpinEdit4, WebPortSpinEdit});

    // Set to null before the early return, so that in the QZ form CenterLoginShown and
    // LoadSystemSettings can test CenterLoginChkBox instead of asking for the family.
    UseElecMapBitBtn = nullptr;
    CenterLoginChkBox = nullptr;
    CenterLabel1 = CenterLabel2 = CenterLabel3 = nullptr;
    CenterEdit1 = CenterEdit2 = CenterEdit3 = nullptr;
    if (!kx) return;
    UseElecMapBitBtn =
        Place<ui::BitBtn>(&page, "UseElecMapBitBtn", 24, 100, 120, 25, "电子地图编辑");
    UseElecMapBitBtn->SetEnabled(false);
    CenterLoginChkBox =
        Place<ui::CheckBox>(&page, "CenterLoginChkBox", 24, 150, 150, 17, "登录中心注册");
    CenterLabel1 = Place<ui::Label>(&page, "CenterLabel1", 40, 180, 60, 13, "IP地址：");
    CenterEdit1 = Place<ui::Edit>(&page, "CenterEdit1", 104, 176, 150, 21);
    CenterLabel2 = Place<ui::Label>(&page, "CenterLabel2", 40, 210, 60, 13, "用户名：");
    CenterEdit2 = Place<ui::Edit>(&page, "CenterEdit2", 104, 206, 150, 21);
    CenterLabel3 = Place<ui::Label>(&page, "CenterLabel3", 40, 240, 60, 13, "密  码：");
    CenterEdit3 = Place<ui::Edit>(&page, "CenterEdit3", 104, 236, 150, 21);
    CenterEdit3->SetPasswordChar('#');
    // The list type is spelled out because the pointers have different types, check box, label and
    // edit, and a plain braced list of them would not compile. All seven start hidden, so
    // CenterLoginShown returns false until they are made visible.
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{CenterLoginChkBox, CenterLabel1, CenterLabel2,
                                             CenterLabel3, CenterEdit1, CenterEdit2, CenterEdit3})
        c->SetVisible(false);
    form_.MarksModifiedOnChange({CenterEdit1, CenterEdit2, CenterEdit3});
}

void SystemPage::Bind() {
    // keys_ is empty until this call, and both loading and writing go through it without a test.
    // It must therefore run once after all pages are built and before the form is first shown.
    keys_.emplace(kKeys, form_, form_.FamilyId());
}

std::span<const CaptionRow> SystemPage::Captions() const {
    // Returns the whole table for either family, rows marked KX included, so the caller has to
    // respect the family column. The view stays valid for the life of the program because the
    // table is static.
    return kCaptions;
}

bool SystemPage::CenterLoginShown() const {
    // The null test comes first because the QZ form has no centre controls. The check box and the
    // first edit are built together, so one test covers both pointers.
    return CenterLoginChkBox && VisibleOnItsPage(CenterLoginChkBox) &&
           VisibleOnItsPage(CenterEdit1);
}

// Comes before the per-channel loaders in FormShow, which sizes the selectors and the copy marks
// from the two counts set here.
void SystemPage::LoadSystemSettings() {
    const platform::IniFile ini(StagedPath("SysSet.Ext"));
    keys_->Load(ini);
    // The counts size the selectors, the copy marks and the per-channel pages: a stored count
    // beyond what they hold is bounded here, and the key itself is never written.
    form_.ChannelCount =
        std::clamp(ini.ReadInteger("System Options", "MaxRecCount", 1), 1, kMaxChannels);
    // Unlike the channel count, this one may be 0, and the form then skips the sensor page's load.
    // A stored -5 becomes 0 here, while the same value for the channels becomes 1. A missing key
    // is read as 8 before the limits are applied.
    form_.SensorCount =
        std::clamp(ini.ReadInteger("Sensor Options", "AlarmDevChn", 8), 0, kMaxSensors);
    // A stored CurFile of 3 gives Profile3.ext, and a missing key gives Profile2.ext. In the KX
    // form the name stays empty.
    if (form_.FamilyId() == BoardFamily::QZ)
        form_.ProfileFileName =
            "Profile" + std::to_string(ini.ReadInteger("ProFile Options", "CurFile", 2)) + ".ext";
    // Runs after the key table has filled the check boxes, because the enabled states are worked
    // out from their ticks.
    ApplyDependentStates();
    // Null in the QZ form, which has no centre login controls.
    if (CenterLoginChkBox) {
        const bool on = CenterLoginChkBox->Checked();
        SetEnabled(
            {CenterLabel1, CenterLabel2, CenterLabel3, CenterEdit1, CenterEdit2, CenterEdit3}, on);
        // The grey background is set only when the login is off; when it is on, the edits keep the
        // colour they have.
        if (!on)
            for (ui::Edit* e : {CenterEdit1, CenterEdit2, CenterEdit3}) e->SetColor(ui::clBtnFace);
    }
}

void SystemPage::WriteSystemSettings() {
    // Uses the same table as the load, so a key added to kKeys is both read and written. CurFile
    // is read outside the table and is not stored here.
    keys_->Write(platform::IniFile(StagedPath("SysSet.ext")));
}

// The handlers set their controls' states and mark the form changed; a loader's run of them
// changes nothing more, since the form disables Apply after loading.
void SystemPage::ApplyDependentStates() {
    // CheckBox13Click needs no call of its own, since CheckBox7Click also sets the controls that
    // depend on CheckBox13.
    AutoSwitchCheckBoxClick();
    AutoLoginChkBoxClick();
    AutoChgStateChkBoxClick();
    CheckBox7Click();
}

void SystemPage::AutoSwitchCheckBoxClick() {
    // Only the enabled state changes. The seconds keep their value while switched off and are
    // there again when the box is ticked.
    SetEnabled({AutoSwitchLabel, SwitchTimeSpinEdit, SwitchTimeLabel},
               AutoSwitchCheckBox->Checked());
    form_.MarkModified();
}

void SystemPage::AutoLoginChkBoxClick() {
    SetEnabled({AutoLoginUserLabel, AutoLoginPwdLabel, AutoLoginUserEdit, AutoLoginPwdEdit},
               AutoLoginChkBox->Checked());
    form_.MarkModified();
}

void SystemPage::AutoChgStateChkBoxClick() {
    // The label follows the edit because it forms the rest of the sentence that begins with the
    // number of minutes.
    SetEnabled({ChgStateSpinEdit, ChgStateLabel}, AutoChgStateChkBox->Checked());
    form_.MarkModified();
}

void SystemPage::CheckBox7Click() {
    // Has to come before the next line, which reads CheckBox13's enabled state. With CheckBox7 off
    // and CheckBox13 ticked, the tick stays but the box and the switch time are both disabled;
    // ticking CheckBox7 again brings both back.
    CheckBox13->SetEnabled(CheckBox7->Checked());
    SetEnabled({Label8, SpinEdit6, Label16}, CheckBox13->Enabled() && CheckBox13->Checked());
    form_.MarkModified();
}

void SystemPage::CheckBox13Click() {
    // No test of CheckBox7 is needed here: while it is off, CheckBox13 is disabled and the user
    // cannot click it.
    SetEnabled({Label8, SpinEdit6, Label16}, CheckBox13->Checked());
    form_.MarkModified();
}

}  // namespace quenmar
