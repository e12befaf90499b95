/*
 * Edits a device's alarm inputs and outputs, showing one of each at a time. The load methods read
 * the records into the form's HikConfig and keep the result of each read in HikConfigRead; picking
 * an item in a combo box copies its record into the controls. On store the form calls back through
 * Stores, and the controls go into the shown record or the ones marked for copying, leaving out
 * records that were not read. The controls hold one item's values, so an item must be loaded and
 * shown before it is stored.
 */
#include "dvr_editor/alarm_page.h"

#include <algorithm>
#include <optional>

#include "dialogs/ptz_set_form.h"
#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/page_layout.h"
#include "dvr_editor/record_fields.h"

namespace quenmar {

namespace {

using hik_sdk::NET_DVR_ALARMINCFG;
using hik_sdk::NET_DVR_ALARMOUTCFG;

// The names tie rows to controls: each must equal the name of a control that the constructor puts
// into GroupBox5. InputChkBox1 to 3 are absent because they share one handling structure, which
// handling_ serves.
constexpr FieldDef kAlarmInFields[] = {
    {"InputNameEdit", FieldKind::Text, QUENMAR_FIELD(NET_DVR_ALARMINCFG, sAlarmInName)},
    {"InputTypeComboBox", FieldKind::Index, QUENMAR_FIELD(NET_DVR_ALARMINCFG, byAlarmType)},
    {"InputChkBox4", FieldKind::Check, QUENMAR_FIELD(NET_DVR_ALARMINCFG, byAlarmInHandle)},
};

// For the first seven items the index is the value stored in the record: "1分钟" is item 3 and is
// stored as 3. The order is therefore part of the record's format.
const std::vector<std::string> kHoldTimes = {"5秒",   "10秒",  "30秒",   "1分钟",
                                             "2分钟", "5分钟", "10分钟", "手动"};
constexpr int kManualItem = 7;

// A linked channel's preset, cruise and track: an enable byte and a number byte for each
// channel.
using ChannelBytes = std::uint8_t[hik_sdk::kMaxChannels];
struct LinkageArrays {
    ChannelBytes NET_DVR_ALARMINCFG::*enable;
    ChannelBytes NET_DVR_ALARMINCFG::*number;
};
// Preset, cruise, track: the order of sub-items 0 to 2 in LinkChnListView1 and of PTZLinkage. The
// loops below use one index for all of them, so swapping two rows here would store a cruise number
// as a preset.
constexpr LinkageArrays kLinkages[] = {
    {&NET_DVR_ALARMINCFG::byEnablePreset, &NET_DVR_ALARMINCFG::byPresetNo},
    {&NET_DVR_ALARMINCFG::byEnableCruise, &NET_DVR_ALARMINCFG::byCruiseNo},
    {&NET_DVR_ALARMINCFG::byEnablePtzTrack, &NET_DVR_ALARMINCFG::byPTZTrack},
};

// A row's sub-item as the record takes it: nothing for "-1" (not used), else a number the
// byte holds; any other text ends the store with the platform's conversion or range error.
std::optional<std::uint8_t> LinkNumber(const std::string& text) {
    const std::int32_t value = TextToInt(text);
    if (value == -1) return std::nullopt;
    // Checked before the cast, which would keep just the low byte: 300 would be stored as 44.
    if (value < 0 || value > 0xFF) throw RangeError("Value must be -1 or between 0 and 255");
    return static_cast<std::uint8_t>(value);
}

}  // namespace

int HoldTimeItem(std::uint32_t delay) {
    if (delay == kManualHold) return kManualItem;
    return ItemOf(delay, kManualItem, 0);
}

// Item 2 gives 2, item 7 gives 0xFFFFFFFF. The item must not be negative: the cast would turn -1,
// no selection, into the same all ones as a manual hold, so StoreAlarmOut tests for it first.
std::uint32_t HoldTimeOf(int item) {
    return item == kManualItem ? kManualHold : static_cast<std::uint32_t>(item);
}

// The handlers and the Stores callbacks capture this, so the page must stay at its address as long
// as they can run. The controls are made before handling_, which copies their pointers.
TAlarmPage::TAlarmPage(TDVRSysSetForm& form, ui::PageControl* pages) : form_(form) {
    TabSheet3 = new ui::TabSheet(pages, "TabSheet3", "报警探头设置");

    GroupBox5 = PlaceGroup(TabSheet3, "GroupBox5", "输入设置", 8, 8, 816, 370);
    PlaceLabel(GroupBox5, "InputChnLabel", "报警量", 16, 28);
    InputChnComboBox = PlaceCombo(GroupBox5, "InputChnComboBox", 112, 24, 140);
    PlaceLabel(GroupBox5, "InputNameLabel", "报警名称", 16, 58);
    InputNameEdit = Place<ui::Edit>(GroupBox5, "InputNameEdit", 112, 54, 180, 21);
    PlaceLabel(GroupBox5, "InputTypeLabel", "报警器类型", 16, 88);
    InputTypeComboBox = PlaceCombo(GroupBox5, "InputTypeComboBox", 112, 84, 100, {"常开", "常闭"});
    InputChkBox4 = Place<ui::CheckBox>(GroupBox5, "InputChkBox4", 16, 114, 140, 17);
    InputChkBox4->SetCaption("启用该报警量");
    PlaceLabel(GroupBox5, "InputHandleLabel", "报警处理方式：", 16, 142);
    const char* const ways[] = {"监视器上警告", "声音警告", "上传中心"};
    ui::CheckBox** const boxes[] = {&InputChkBox1, &InputChkBox2, &InputChkBox3};
    for (int k = 0; k < 3; ++k) {
        *boxes[k] = Place<ui::CheckBox>(GroupBox5, "InputChkBox" + std::to_string(k + 1),
                                        112 + 96 * k, 140, 96, 17);
        (*boxes[k])->SetCaption(ways[k]);
    }
    OutputChnListView1 =
        PlaceCheckList(GroupBox5, "OutputChnListView1", {{"触发报警输出", 110}}, 300, 24, 150, 104);
    BitBtn17 = Place<ui::Button>(GroupBox5, "BitBtn17", 300, 164, 150, 25);
    BitBtn17->SetCaption("当前设置复制到...");
    LinkChnListView1 = PlaceCheckList(
        GroupBox5, "LinkChnListView1",
        {{"触发录像通道", 110}, {"预置点", 60}, {"巡航", 60}, {"轨迹", 60}}, 490, 24, 316, 336);
    InputSchedule = std::make_unique<WeekScheduleEditor>(
        form, GroupBox5, WeekScheduleNames{"Input", "InputTabSet", "InputNotebook", "BitBtn6"}, 16,
        196);
    InputNotebook = InputSchedule->Notebook;

    GroupBox6 = PlaceGroup(TabSheet3, "GroupBox6", "输出设置", 8, 386, 816, 182);
    PlaceLabel(GroupBox6, "OutputChnLabel", "报警输出", 16, 28);
    OutputChnComboBox = PlaceCombo(GroupBox6, "OutputChnComboBox", 112, 24, 140);
    PlaceLabel(GroupBox6, "OutputTimeLabel", "输出报警时间", 16, 58);
    OutputTimeComboBox = PlaceCombo(GroupBox6, "OutputTimeComboBox", 112, 54, 140, kHoldTimes);
    BitBtn3 = Place<ui::Button>(GroupBox6, "BitBtn3", 16, 96, 150, 25);
    BitBtn3->SetCaption("当前设置复制到...");
    OutputSchedule = std::make_unique<WeekScheduleEditor>(
        form, GroupBox6, WeekScheduleNames{"Output", "OutputTabSet", "OutputNotebook", "BitBtn5"},
        300, 16);
    OutputNotebook = OutputSchedule->Notebook;

    InputChnComboBox->OnChange = [this](ui::Control&) { InputChnComboBoxChange(); };
    OutputChnComboBox->OnChange = [this](ui::Control&) { OutputChnComboBoxChange(); };
    LinkChnListView1->OnDblClick = [this](ui::Control&) { LinkChnListView1DblClick(); };
    BitBtn17->OnClick = [this](ui::Control&) {
        PickCopyTargets(form_, form_.AlarmInCopy, form_.AlarmInCount,
                        InputChnComboBox->ItemIndex());
    };
    BitBtn3->OnClick = [this](ui::Control&) {
        PickCopyTargets(form_, form_.AlarmOutCopy, form_.AlarmOutCount,
                        OutputChnComboBox->ItemIndex());
    };
    handling_ = {{{InputChkBox1, hik_sdk::kHandleMonitorWarning},
                  {InputChkBox2, hik_sdk::kHandleSound},
                  {InputChkBox3, hik_sdk::kHandleUploadCentre}},
                 OutputChnListView1};
    input_ = std::make_unique<FieldTable>(kAlarmInFields, *GroupBox5, sizeof(NET_DVR_ALARMINCFG));
    form_.Stores.StoreAlarmInConfigs = [this] { StoreAlarmInConfigs(); };
    form_.Stores.StoreAlarmOutConfigs = [this] { StoreAlarmOutConfigs(); };
}

void TAlarmPage::LoadAlarmInConfigs() {
    if (!form_.ConfigLoaded) return;
    for (int i = 0; i < form_.AlarmInCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Inputs are addressed from 0 here, unlike the channels of the channel page, which are
        // addressed from 1.
        form_.HikConfigRead.AlarmIns[k] =
            ReadRecord(form_.LoginHandle, hik_sdk::kGetAlarmInCfg, i, form_.HikConfig.AlarmIns[k]);
    }
}

void TAlarmPage::LoadAlarmOutConfigs() {
    if (!form_.ConfigLoaded) return;
    for (int i = 0; i < form_.AlarmOutCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        form_.HikConfigRead.AlarmOuts[k] = ReadRecord(form_.LoginHandle, hik_sdk::kGetAlarmOutCfg,
                                                      i, form_.HikConfig.AlarmOuts[k]);
    }
}

void TAlarmPage::InputChnComboBoxChange() {
    const int i = InputChnComboBox->ItemIndex();
    // Comes before the range check, so it is also told of index -1; the controls then keep what
    // they showed.
    ShownItemChanged(form_.AlarmInCopy, i);
    if (i < 0 || i >= form_.AlarmInCount) return;
    const NET_DVR_ALARMINCFG& input = form_.HikConfig.AlarmIns[static_cast<std::size_t>(i)];
    input_->Show(input);
    ShowHandling(handling_, input.struAlarmHandleType);
    // The list and the record's arrays have lengths of their own; the smaller one bounds the loop.
    const int rows = std::min(LinkChnListView1->Count(), hik_sdk::kMaxChannels);
    for (int j = 0; j < rows; ++j) {
        LinkChnListView1->SetChecked(j, input.byRelRecordChan[j] != 0);
        for (int k = 0; k < 3; ++k) {
            const LinkageArrays& l = kLinkages[k];
            // The enable byte decides: number 12 shows as "12" when enabled and as "-1" when not.
            LinkChnListView1->SetSubItem(
                j, k, (input.*l.enable)[j] ? std::to_string((input.*l.number)[j]) : "-1");
        }
    }
    InputSchedule->Load(input.struAlarmTime);
}

void TAlarmPage::OutputChnComboBoxChange() {
    const int i = OutputChnComboBox->ItemIndex();
    ShownItemChanged(form_.AlarmOutCopy, i);
    if (i < 0 || i >= form_.AlarmOutCount) return;
    const NET_DVR_ALARMOUTCFG& output = form_.HikConfig.AlarmOuts[static_cast<std::size_t>(i)];
    OutputTimeComboBox->SetItemIndex(HoldTimeItem(output.dwAlarmOutDelay));
    OutputSchedule->Load(output.struAlarmOutTime);
}

void TAlarmPage::StoreAlarmInConfigs() {
    ForEachStoreTarget(form_.AlarmInCopy, form_.AlarmInCount, InputChnComboBox->ItemIndex(),
                       [this](int i) {
                           const auto k = static_cast<std::size_t>(i);
                           // A record that was not read has no device values behind it, so it
                           // stays untouched even when marked as a copy target.
                           if (form_.HikConfigRead.AlarmIns[k])
                               StoreAlarmIn(form_.HikConfig.AlarmIns[k]);
                       });
}

// The parts are written one after the other. A linkage text that LinkNumber rejects ends the store
// with the fields, the handling and the rows above already changed, while the later rows and the
// schedule keep their values.
void TAlarmPage::StoreAlarmIn(NET_DVR_ALARMINCFG& input) const {
    input_->Store(input);
    StoreHandling(handling_, input.struAlarmHandleType);
    const int rows = std::min(LinkChnListView1->Count(), hik_sdk::kMaxChannels);
    for (int j = 0; j < rows; ++j) {
        // The row's three numbers are checked before any of its bytes changes.
        std::optional<std::uint8_t> numbers[3];
        for (int k = 0; k < 3; ++k) numbers[k] = LinkNumber(LinkChnListView1->SubItem(j, k));
        input.byRelRecordChan[j] = LinkChnListView1->Checked(j) ? 1 : 0;
        for (int k = 0; k < 3; ++k) {
            const LinkageArrays& l = kLinkages[k];
            (input.*l.enable)[j] = numbers[k] ? 1 : 0;
            // For "-1" just the enable byte is cleared: a preset 12 keeps its number in the record
            // but is shown as "-1" from then on.
            if (numbers[k]) (input.*l.number)[j] = *numbers[k];
        }
    }
    InputSchedule->Store(input.struAlarmTime);
}

void TAlarmPage::StoreAlarmOutConfigs() {
    ForEachStoreTarget(form_.AlarmOutCopy, form_.AlarmOutCount, OutputChnComboBox->ItemIndex(),
                       [this](int i) {
                           const auto k = static_cast<std::size_t>(i);
                           if (form_.HikConfigRead.AlarmOuts[k])
                               StoreAlarmOut(form_.HikConfig.AlarmOuts[k]);
                       });
}

void TAlarmPage::StoreAlarmOut(NET_DVR_ALARMOUTCFG& output) const {
    const int item = OutputTimeComboBox->ItemIndex();
    if (item >= 0) output.dwAlarmOutDelay = HoldTimeOf(item);
    OutputSchedule->Store(output.struAlarmOutTime);
}

// Changes the row's three texts, not the record; StoreAlarmIn picks them up from the list. The
// dialog passes typed text on unchecked, so "300" stays in the row until LinkNumber rejects it at
// the store.
void TAlarmPage::LinkChnListView1DblClick() {
    const int row = LinkChnListView1->ItemIndex();
    if (row < 0) return;
    TPTZSetForm dialog(&form_);
    LoadPTZLinkage(dialog, {LinkChnListView1->SubItem(row, 0), LinkChnListView1->SubItem(row, 1),
                            LinkChnListView1->SubItem(row, 2)});
    if (dialog.ShowModal() != ui::mrOk) return;
    const PTZLinkage values = ReadPTZLinkage(dialog);
    for (int k = 0; k < 3; ++k) LinkChnListView1->SetSubItem(row, k, values[k]);
}

}  // namespace quenmar
