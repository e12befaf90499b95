/*
 * Builds the editor window that both board families share, and drives its pages through loading,
 * editing and channel switching. An EditorFamily constant supplies what differs between the two
 * forms; the constructor creates the tabs from it, builds a page object on each sheet and connects
 * the events last. FormShow then runs the loaders in a fixed order, system settings first, because
 * these give the channel and sensor counts that size everything after them. Pages reach the frame
 * through the callbacks in Operations, and an empty callback is skipped. Edits meet in
 * MarkModified, which enables Apply unless a loader has set Loading.
 */
#include "server_editor/sys_set_form.h"

#include <algorithm>

#include "common/call_state.h"
#include "common/layout.h"
#include "platform/text.h"
#include "platform/profile.h"
#include "platform/step_clock.h"
#include "server_editor/captions.h"
#include "server_editor/control_devices_page.h"
#include "server_editor/file_access.h"
#include "server_editor/key_table.h"
#include "server_editor/motion_page.h"
#include "server_editor/notice_page.h"
#include "server_editor/overlay_page.h"
#include "server_editor/sensor_page.h"
#include "server_editor/system_page.h"
#include "server_editor/user_page.h"
#include "server_editor/video_page.h"

namespace quenmar {

TKXSysSetForm* KXSysSetForm = nullptr;
TQZSysSetForm* QZSysSetForm = nullptr;

namespace {

using C = ApplyCheck;

// The fields are positional, so their order must match EditorFamily. The last five numbers are the
// upload pause of 200 ms, then a motion grid of 9 rows by 11 columns with cells 32 by 32. The
// order of the pages sets their tab index: video, motion and port settings must stay at 2, 3 and 6
// to agree with the form's constants.
const EditorFamily kKX{
    BoardFamily::KX,
    "KXSysSetForm",
    {{{"TabSheet9", "系统用户管理"},
      {"TabSheet1", "系统参数设置"},
      {"TabSheet2", "图像属性及自动录像参数设置"},
      {"TabSheet7", "移动报警录像设置"},
      {"TabSheet3", "报警探头设置"},
      {"TabSheet8", "控制设备设置"},
      {"TabSheet10", "其它设置"},
      {"TabSheet11", "叠加信息设置"}}},
    "发    送",
    false,
    {C::Title, C::Date, C::MotionArea, C::Centre, C::Mask},
    {{"User\\", "User.vrk"},
     {"SysConfig\\", "SysSet.Ext"},
     {"SysConfig\\", "TvCard.Ext"},
     {"SysConfig\\", "AlarmSet.Ext"},
     {"SysConfig\\", "SensorSet.Ext"},
     {"SysConfig\\", "CameraSet.Ext"},
     {"SysConfig\\", "EventSet.Ext"}},
    200,
    9,
    11,
    32,
    32,
};

// Here the system page comes before the user page, yet indexes 2, 3 and 6 hold the same sheets as
// in the KX table. Four checks fill the five slots, and None takes the last. The grid is 10 by 10
// with cells 35 wide and 29 high.
const EditorFamily kQZ{
    BoardFamily::QZ,
    "QZSysSetForm",
    {{{"TabSheet1", "系统参数设置"},
      {"TabSheet9", "系统用户管理"},
      {"TabSheet2", "图像属性及自动录像参数设置"},
      {"TabSheet7", "移动报警录像设置"},
      {"TabSheet3", "报警探头设置"},
      {"TabSheet8", "控制设备设置"},
      {"TabSheet10", "电子地图及网络端口"},
      {"TabSheet11", "报警通知"}}},
    "确    定",
    true,
    {C::Title, C::Date, C::Mask, C::MotionArea, C::None},
    {{"User\\", "User.vrk"},
     {"SysConfig\\", "SysSet.Ext"},
     {"SysConfig\\", "TVCard.Ext"},
     {"SysConfig\\", "AlarmSet.Ext"},
     {"SysConfig\\", "SensorSet.Ext"},
     {"SysConfig\\", "CameraSet.Ext"},
     {"SysConfig\\", "SMSSet.ext"},
     {"SysConfig\\", "MailSet.ext"}},
    100,
    10,
    10,
    35,
    29,
};

}  // namespace

TKXSysSetForm::TKXSysSetForm() : TServerEditorForm(kKX) {}
TQZSysSetForm::TQZSysSetForm() : TServerEditorForm(kQZ) {}

// family_ keeps a reference, not a copy, so the argument must outlive the form; both constants
// above have static storage.
TServerEditorForm::TServerEditorForm(const EditorFamily& family)
    : ui::Form(nullptr, family.form_name), family_(family) {
    SetText("远程配置");
    SetClientSize(840, 661);
    WindowPosition = Position::ScreenCenter;
    CloseBox = true;

    PageControl1 = new ui::PageControl(this, "PageControl1");
    PageControl1->SetBounds(0, 0, 840, 608);
    PageControl1->SetFont(ui::Font{"宋体", 12});
    // Creation order gives each sheet its index, while the page objects below find their sheet by
    // name. That is why the two families can order their tabs differently without any change to
    // this constructor.
    for (const auto& [name, caption] : family.pages) new ui::TabSheet(PageControl1, name, caption);
    auto sheet = [this](const char* name) { return &Get<ui::TabSheet>(name); };

    BitBtn1 = new ui::BitBtn(this, "BitBtn1");
    BitBtn1->SetText(family.ok_caption);
    BitBtn1->SetBounds(500, 624, 90, 25);
    BitBtn2 = new ui::BitBtn(this, "BitBtn2");
    BitBtn2->SetText("取    消");
    BitBtn2->SetBounds(610, 624, 90, 25);
    BitBtn2->SetModalResult(ui::mrCancel);
    BitBtn2->SetVisible(family.cancel_button);
    ApplyBitBtn = new ui::BitBtn(this, "ApplyBitBtn");
    ApplyBitBtn->SetText("应    用");
    ApplyBitBtn->SetBounds(720, 624, 90, 25);
    ApplyBitBtn->SetEnabled(false);
    ChangeShapeTimer = &AddTimer("ChangeShapeTimer");
    ChangeShapeTimer->SetInterval(100);

    user_ = std::make_unique<UserPage>(*this, *sheet("TabSheet9"));
    system_ = std::make_unique<SystemPage>(*this, *sheet("TabSheet1"), *sheet("TabSheet10"));
    video_ = std::make_unique<VideoPage>(*this, *sheet("TabSheet2"));
    motion_ = std::make_unique<MotionPage>(*this, *sheet("TabSheet7"));
    sensor_ = std::make_unique<SensorPage>(*this, *sheet("TabSheet3"));
    control_devices_ = std::make_unique<ControlDevicesPage>(*this, *sheet("TabSheet8"));
    // TabSheet11 exists in both forms but holds a different page in each. Only one of notice_ and
    // overlay_ is created, and the other stays null, so callers of Notice() or Overlay() must
    // allow for that.
    if (family.id == BoardFamily::QZ) {
        notice_ = std::make_unique<NoticePage>(*this, *sheet("TabSheet11"));
        Operations.LoadSmsSettings = [this] { notice_->LoadSmsSettings(); };
        Operations.LoadMailSettings = [this] { notice_->LoadMailSettings(); };
        Operations.WriteSmsSettings = [this] { notice_->WriteSmsSettings(); };
        Operations.WriteMailSettings = [this] { notice_->WriteMailSettings(); };
    } else {
        overlay_ = std::make_unique<OverlayPage>(*this, *sheet("TabSheet11"));
        Operations.LoadEventSettings = [this] { overlay_->LoadEventSettings(); };
        Operations.WriteEventSettings = [this] { overlay_->WriteEventSettings(); };
    }

    // The constructor's steps, for the parts that are built.
    PageControl1->SetActivePageIndex(0);
    video_->PageControl2->SetActivePageIndex(0);
    // PageControl3 can be null, and TabSheet14 is looked up only when it exists.
    if (video_->PageControl3) {
        video_->PageControl3->SetActivePageIndex(0);
        if (BoardType == 2) Get<ui::TabSheet>("TabSheet14").SetTabVisible(false);
    }
    for (ui::ListView* rows :
         {video_->LostChnListView, motion_->OutChnListView, sensor_->OutputChnListView})
        AddOutputRows(*rows);
    FillDeviceNameTables();
    // The key table also names controls that other pages create, such as ComboBox3, so it is bound
    // after every page has been built.
    system_->Bind();

    // The frame's handlers are connected after the initial page selections above, so those
    // selections do not run them.
    OnShow = [this](ui::Form&) { FormShow(); };
    OnClose = [this](ui::Form&) { FormClose(); };
    PageControl1->OnChange = [this](ui::Control&) { PageControl1Change(); };
    video_->SelectChnTabSet->OnTabChange = [this](ui::TabSet&, int i, bool&) {
        SelectChnTabSetChange(i);
    };
    motion_->AlarmChnTabSet->OnTabChange = [this](ui::TabSet&, int i, bool&) {
        AlarmChnTabSetChange(i);
    };
    sensor_->SensorChnTabSet->OnTabChange = [this](ui::TabSet&, int i, bool&) {
        SensorChnTabSetChange(i);
    };
    ChangeShapeTimer->OnTimer = [this](ui::Timer&) { ChangeShapeTimerTimer(); };
    if (family.id == BoardFamily::QZ)
        for (ui::RadioButton* choice : {system_->CnRadioBtn, system_->EnRadioBtn})
            choice->OnClick = [this](ui::Control&) { CnRadioBtnClick(); };
    ApplyBitBtn->OnClick = [this](ui::Control&) { ApplyBitBtnClick(); };
    BitBtn1->OnClick = [this](ui::Control&) { BitBtn1Click(); };
    video_->BitBtn7->OnClick = [this](ui::Control&) {
        if (ChooseCopyTargets(*this, VideoCopy(), ChannelCount, CurVideoChn)) MarkModified();
    };
    motion_->BitBtn14->OnClick = [this](ui::Control&) {
        if (ChooseCopyTargets(*this, MotionCopy(), ChannelCount, CurMotionChn)) MarkModified();
        // Runs whether or not targets were chosen, so the motion grid is redrawn after the copy
        // dialog in either case.
        ChangeShapeTimer->SetEnabled(true);
    };
    sensor_->BitBtn17->OnClick = [this](ui::Control&) {
        // With no sensor inputs, CurSensor is still 0 but refers to nothing that could be copied.
        if (SensorCount < 1) return;
        if (ChooseCopyTargets(*this, SensorCopy(), SensorCount, CurSensor)) MarkModified();
    };
}

// Defined here and not in the header, because unique_ptr needs the complete page classes to delete
// them and the header only declares their names.
TServerEditorForm::~TServerEditorForm() = default;

void TServerEditorForm::Run(const std::function<void()>& operation) {
    // Calling an empty std::function would throw, so a page that has set no operation is passed
    // over.
    if (operation) operation();
}

// Without a channel or input the selector takes no room.
void TServerEditorForm::FillSelector(ui::TabSet& tabs, int count) {
    FillChannelTabs(tabs, count);
    if (count > 0) {
        // Tab 0 agrees with the zero that the current-channel fields start with, so the loaders
        // that follow fill the controls for the tab shown as selected.
        tabs.SetTabIndex(0);
    } else {
        tabs.SetWidth(0);
    }
}

void TServerEditorForm::FormShow() {
    using platform::MarkStep;
    ChangeShapeTimer->SetInterval(50);
    ChangeShapeTimer->SetEnabled(false);
    Run(Operations.LoadUsers);
    MarkStep("users: User.vrk");
    // Must come before the selectors and the per-channel loaders: it sets ChannelCount and
    // SensorCount, which are 0 until then.
    system_->LoadSystemSettings();
    MarkStep("system: SysSet.Ext");

    FillSelector(*video_->SelectChnTabSet, ChannelCount);
    FillSelector(*motion_->AlarmChnTabSet, ChannelCount);
    // assign both resizes the marks to one per channel and clears them, so no copy target is left
    // over.
    VideoCopyTargets.assign(static_cast<std::size_t>(ChannelCount), 0);
    MotionCopyTargets.assign(static_cast<std::size_t>(ChannelCount), 0);
    for (int n = 1; n <= ChannelCount; ++n)
        sensor_->LinkChnListView->AddItem("通道" + std::to_string(n), {"", ""});
    FillSelector(*sensor_->SensorChnTabSet, SensorCount);
    SensorCopyTargets.assign(static_cast<std::size_t>(SensorCount), 0);
    MarkStep("channel selectors");

    Run(Operations.LoadVideoChannelSettings);
    MarkStep("video: TvCard.Ext");
    Run(Operations.LoadMotionSettings);
    MarkStep("motion: AlarmSet.Ext");
    Run(Operations.LoadAlarmDevices);
    MarkStep("alarm devices: SysSet.ext, AlarmCard.ext");
    // A sensor count of 0 is valid. The load is then skipped, but the step is still marked.
    if (SensorCount > 0) Run(Operations.LoadSensorSettings);
    MarkStep("sensors: SensorSet.ext");
    Run(Operations.LoadCameraCtrl);
    MarkStep("cameras: CameraSet.ext");
    if (family_.id == BoardFamily::KX) {
        Run(Operations.LoadEventSettings);
        MarkStep("overlay: EventSet.ext");
    }
    // Has to follow the loaders of both port lists, since it removes from each list the port
    // chosen in the other.
    Run(Operations.ExcludePorts);
    if (family_.id == BoardFamily::QZ) {
        Run(Operations.LoadSmsSettings);
        MarkStep("sms: SMSSet.ext");
        Run(Operations.LoadMailSettings);
        MarkStep("mail: MailSet.ext");
    }
    // The loaders' change events have enabled it.
    ApplyBitBtn->SetEnabled(false);

    // The controls are built with Chinese texts, so only English needs a switch here.
    if (!LanguageChinese) {
        system_->CnRadioBtn->SetChecked(false);
        system_->EnRadioBtn->SetChecked(true);
        // SetLanguage replaces the texts of this combo box's items, so the selection is saved
        // first and put back afterwards.
        const int out_type = system_->OutTypeComboBox->ItemIndex();
        SetLanguage();
        Run(Operations.RefreshCameraListNames);
        system_->OutTypeComboBox->SetItemIndex(out_type);
        MarkStep("English captions");
    }
}

void TServerEditorForm::FormClose() {
    motion_->FreeMotionGrid();
}

void TServerEditorForm::PageControl1Change() {
    // Starts the timer instead of drawing at once; the grid is redrawn when the 50 ms interval set
    // in FormShow has passed.
    if (PageControl1->ActivePageIndex() == kMotionPage) ChangeShapeTimer->SetEnabled(true);
}

void TServerEditorForm::SwitchChannel(std::int32_t& current, int index,
                                      const std::function<void()>& load, ChannelCopyMask copy) {
    // A change to the tab already shown returns before the load, so edits not yet applied stay in
    // the controls.
    if (index == current) return;
    // load takes no argument, so the new channel has to be stored before it runs.
    current = index;
    const bool copying = copy.MoveTo(index);
    Run(load);
    // The shown values are unapplied edits of another channel, unless they are to be copied.
    if (!copying) ApplyBitBtn->SetEnabled(false);
}

void TServerEditorForm::SelectChnTabSetChange(int index) {
    SwitchChannel(CurVideoChn, index, Operations.LoadVideoChannelSettings, VideoCopy());
}

void TServerEditorForm::AlarmChnTabSetChange(int index) {
    SwitchChannel(CurMotionChn, index, Operations.LoadMotionSettings, MotionCopy());
}

void TServerEditorForm::SensorChnTabSetChange(int index) {
    SwitchChannel(CurSensor, index, Operations.LoadSensorSettings, SensorCopy());
}

void TServerEditorForm::ChangeShapeTimerTimer() {
    // Stopping the timer first makes it fire once for each time it is enabled.
    ChangeShapeTimer->SetEnabled(false);
    motion_->RedrawMotionGrid();
}

void TServerEditorForm::MarkModified() {
    if (!Loading) ApplyBitBtn->SetEnabled(true);
}

void TServerEditorForm::MarksModifiedOnClick(std::initializer_list<ui::Control*> controls) {
    // This assignment takes the control's single OnClick. A control with a click handler of its
    // own is left out of such lists and calls MarkModified from that handler.
    for (ui::Control* c : controls) c->OnClick = [this](ui::Control&) { MarkModified(); };
}

void TServerEditorForm::MarksModifiedOnChange(std::initializer_list<ui::Control*> controls) {
    for (ui::Control* c : controls) c->OnChange = [this](ui::Control&) { MarkModified(); };
}

void TServerEditorForm::ClampsOnKeyUp(std::initializer_list<ui::SpinEdit*> edits) {
    for (ui::SpinEdit* e : edits) {
        // The pointer e is captured by value because the handlers run long after the loop has
        // ended.
        e->OnKeyUp = [this, e](ui::Control&, int, unsigned) { SpinEdit2KeyUp(*e); };
        e->OnExit = [this, e](ui::Control&) { SpinEditExit(*e); };
    }
}

// Raising a value to the minimum at every key release would make values impossible to type
// (3..999 could not take 20: the 2 would become 3 at once), so the minimum waits for the
// edit to lose the focus, and the writer applies it in any case.
void TServerEditorForm::SpinEdit2KeyUp(ui::SpinEdit& edit) {
    if (family_.id != BoardFamily::QZ) return;
    const std::string_view text = platform::Trim(edit.Text());
    if (text.empty() || text.front() == '-') {
        edit.SetValue(edit.MinValue());
        return;
    }
    const auto number = platform::ParseInt32(text);
    const bool digits =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Digits that do not fit 32 bits, such as 99999999999, give the maximum. Other text that fails
    // to parse is left as typed until the edit loses the focus.
    if (!number) {
        if (digits) edit.SetValue(edit.MaxValue());  // too long for any range
        return;
    }
    if (*number >= edit.MinValue()) edit.SetValue(*number);
}

void TServerEditorForm::SpinEditExit(ui::SpinEdit& edit) {
    const int value = SpinValue(edit);
    // Text that already matches its value is not set again. With a value of 5, the text 05 differs
    // from 5 and is rewritten.
    if (edit.Text() != std::to_string(value)) edit.SetValue(value);
}

}  // namespace quenmar
