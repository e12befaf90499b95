/*
 * Builds the alarm-input page, fills it from the staged files and writes its settings back. The
 * constructor places the controls, binds key tables to them and hangs the page's load and write
 * methods on the form's Operations, through which the form runs them. Most keys travel through the
 * tables, while LinkChn has its own path: ShowLinks decodes it into list rows and WriteInput
 * encodes the rows over the stored value. The form's current input and its copy state decide which
 * input is shown and which ones a write reaches. Alarm box model and port are loaded here but only
 * the two input counts are stored.
 */
#include "server_editor/sensor_page.h"

#include <algorithm>
#include <string>

#include "common/call_state.h"
#include "dialogs/preset_pos_form.h"
#include "platform/ansi.h"
#include "platform/text.h"
#include "server_editor/control_devices_page.h"
#include "server_editor/controls.h"
#include "server_editor/file_access.h"
#include "server_editor/schedule_editor.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

using K = KeyKind;
using W = CaptionRow::What;
constexpr Families KX = Families::KX;

constexpr const char* kSensorFile = "SensorSet.ext";
constexpr const char* kAlarmCardFile = "AlarmCard.ext";
constexpr const char* kSysSetFile = "SysSet.ext";

// SensorSet.Ext's keys of one input, in the writer's order around LinkChn, which the page
// builds itself.
constexpr KeyDef kArmedKeys[] = {
    {"SENSOR%d", "StartupDetect", K::Boolean, "CheckBox11", "0", "0"},
};
// A table of its own, because WriteInput skips it during a copy; joined to another table, the
// shown zone number would overwrite that of each target. It is marked KX, the only family for
// which the constructor creates SpinEdit13.
constexpr KeyDef kZoneKeys[] = {
    {"SENSOR%d", "DefenceAreaNo", K::Integer, "SpinEdit13", "0", "0", KX},
};
constexpr KeyDef kOutputKeys[] = {
    {"SENSOR%d", "OutputChn", K::Flags, "OutputChnListView", "", ""},
    {"SENSOR%d", "SensorType", K::ExactlyOne, "RadioButton3", "0", "0", Families::Both,
     "RadioButton4"},
};
// These section names carry no %d, so the table is loaded and written without an input number.
constexpr KeyDef kCountKeys[] = {
    {"AlarmCard Options", "AlarmIn", K::Integer, "SpinEdit9", "8", "8"},
    {"AlarmCard Options", "BaseAlarmIn", K::Integer, "SpinEdit8", "8", "8"},
};

// The first field must equal the name given to Place. Column rows also carry the index of the
// column they rename.
constexpr CaptionRow kCaptions[] = {
    {"Label45", "报警探头选择", "Alarm sensor:"},
    {"CheckBox11", " 布防", " Arm"},
    {"GroupBox9", "报警类型", "Alarm type"},
    {"RadioButton3", "断开报警", "Alarm when open"},
    {"RadioButton4", "闭合报警", "Alarm when closed"},
    {"LinkChnListView", "联动通道", "Connect channel", W::Column, 0},
    {"LinkChnListView", "联动预置位", "Preset position", W::Column, 1},
    {"OutputChnListView", "关联报警输出通道", "Connect output channel", W::Column, 0},
    {"GroupBox6", "布防设置", "Arming schedule"},
    {"BitBtn17", "当前设置复制到...", "Copy to..."},
    {"GroupBox17", "报警设备选择", "Alarm device"},
    {"Label41", "设备类型：", "Device type:"},
    {"Label46", "通讯端口：", "Port:"},
    {"Label7", "单个通道：", "Per channel:"},
    {"Label4", "所有通道：", "All channels:"},
};

// The built-in model names by list position; the KX and QZ boxes differ in the third.
std::string BuiltInModel(int position, BoardFamily family) {
    // Positions past the fourth have no built-in name and show their number, so a blank name at
    // position 7 becomes "7".
    switch (position) {
        case 1:
            return "TR4083";
        case 2:
            return "KP3915";
        case 3:
            return family == BoardFamily::KX ? "LW491" : "QZ531";
        case 4:
            return "k472";
        default:
            return std::to_string(position);
    }
}

// Must give the same name as the "SENSOR%d" of the key tables, since LinkChn lies beside their
// keys: input 3 is "SENSOR3".
std::string Section(int n) {
    return "SENSOR" + std::to_string(n);
}

std::string PresetText(int preset) {
    return preset == 0 ? Tr("无", "NULL") : std::to_string(preset);
}

// A plain comparison also takes code page bytes above 127, which may be negative as char and are
// not valid arguments for std::isdigit.
bool Digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// With "105" stored, channel 0 is linked with preset 5, and channel 1, past the end, reads "000":
// not linked, no preset. The channel must not be negative, as the offset is unsigned.
ChannelLink DecodeChannelLink(std::string_view stored, int channel) {
    // Triples are counted in bytes of the code page, as the server reads the value.
    const std::string bytes = platform::ansi::ToAnsi(stored);
    const auto at = [&](std::size_t i) { return i < bytes.size() ? bytes[i] : '0'; };
    const std::size_t first = 3 * static_cast<std::size_t>(channel);
    const char tens = at(first + 1), units = at(first + 2);
    // The link flag does not depend on the digits: "1x5" is still linked, with preset 0.
    return {at(first) == '1', Digit(tens) && Digit(units) ? (tens - '0') * 10 + (units - '0') : 0};
}

std::string EncodeChannelLinks(std::string stored_text, const std::vector<ChannelLink>& links) {
    // In bytes of the code page, as the file holds the value: a character of several bytes
    // before a triple must not move it, nor the padding count it as one.
    std::string stored = platform::ansi::ToAnsi(stored_text);
    // Only ever lengthens the value. It also guarantees that the triples written below exist, even
    // when nothing was stored.
    if (stored.size() < kLinkChnLength) stored.resize(kLinkChnLength, '0');
    // Rows beyond the 36th are ignored, so no write goes past the padded length.
    const std::size_t channels = std::min(links.size(), static_cast<std::size_t>(kLinkTriples));
    for (std::size_t i = 0; i < channels; ++i) {
        char* triple = &stored[3 * i];
        triple[0] = links[i].linked ? '1' : '0';
        const int preset = links[i].preset;
        // The link flag is already set at this point, so only the digits are kept: "142" with an
        // unlinked row and preset -1 becomes "042".
        if (preset < 0 || preset > 99) continue;
        // Both digits are always written, 7 as "07", so that the next triple stays in its place.
        triple[1] = static_cast<char>('0' + preset / 10);
        triple[2] = static_cast<char>('0' + preset % 10);
    }
    return platform::ansi::FromAnsi(stored);
}

std::vector<std::string> AlarmDeviceList(const platform::IniFile& alarm_card,
                                         BoardFamily family) {
    // A missing count gives 4, a count of 2 is raised to 4 and one of 1000 is cut to 256.
    const int count =
        std::clamp(alarm_card.ReadInteger("Equipments", "Count", 4), 4, kMaxAlarmDevices);
    // The empty entry at index 0 makes a list position equal to its model number, which BaseType
    // is loaded as and the tests for ItemIndex() > 0 rely on.
    std::vector<std::string> models{""};
    for (int i = 1; i <= count; ++i) {
        std::string name = alarm_card.ReadString("Equipment Name", std::to_string(i), "");
        // Trimming serves only the blank test; a name that is kept retains its spaces.
        models.push_back(platform::Trim(name).empty() ? BuiltInModel(i, family) : std::move(name));
    }
    return models;
}

SensorPage::SensorPage(TServerEditorForm& form, ui::TabSheet& page) : form_(form) {
    const bool kx = form.FamilyId() == BoardFamily::KX;
    Label45 = Place<ui::Label>(&page, "Label45", 8, 10, 90, 13, "报警探头选择");
    SensorChnTabSet = Place<ui::TabSet>(&page, "SensorChnTabSet", 100, 6, 0, 21);

    CheckBox11 = Place<ui::CheckBox>(&page, "CheckBox11", 16, 44, 80, 17, " 布防");
    GroupBox9 = Place<ui::GroupBox>(&page, "GroupBox9", 110, 32, 320, 42,
                                    kx ? "报警类型" : "报警输入设置");
    RadioButton3 = Place<ui::RadioButton>(GroupBox9, "RadioButton3", 16, 18, 130, 17, "断开报警");
    RadioButton4 = Place<ui::RadioButton>(GroupBox9, "RadioButton4", 170, 18, 130, 17, "闭合报警");
    RadioButton3->SetChecked(true);

    LinkChnListView = Place<ui::ListView>(&page, "LinkChnListView", 16, 84, 220, 280);
    LinkChnListView->Checkboxes = true;
    LinkChnListView->RowSelect = true;
    LinkChnListView->AddColumn("联动通道", 100);
    LinkChnListView->AddColumn("联动预置位", 100);
    OutputChnListView = Place<ui::ListView>(&page, "OutputChnListView", 250, 84, 180, 280);
    OutputChnListView->Checkboxes = true;
    OutputChnListView->AddColumn("关联报警输出通道", 150);

    GroupBox6 = Place<ui::GroupBox>(&page, "GroupBox6", 446, 32, 378, 332, "布防设置");
    Schedule = std::make_unique<ScheduleEditor>(form, *GroupBox6, ScheduleKind::Sensor, 10, 20,
                                                358, 302);
    // Asked at each action rather than once, so a later change of SensorCount takes effect without
    // rebuilding the page.
    Schedule->Usable = [&form] { return form.SensorCount >= 1; };

    GroupBox17 = Place<ui::GroupBox>(&page, "GroupBox17", 16, 376, 414, 100, "报警设备选择");
    Place<ui::Label>(GroupBox17, "Label41", 12, 28, 70, 13, "设备类型：");
    ComboBox3 = Place<ui::ComboBox>(GroupBox17, "ComboBox3", 84, 24, 120, 21);
    ComboBox3->DropDownCount = 10;
    Label46 = Place<ui::Label>(GroupBox17, "Label46", 220, 28, 70, 13, "通讯端口：");
    AlarmComboBox = Place<ui::ComboBox>(GroupBox17, "AlarmComboBox", 292, 24, 100, 21);
    FillComPorts(*AlarmComboBox);
    Place<ui::Label>(GroupBox17, "Label7", 12, 64, 70, 13, "单个通道：");
    SpinEdit8 = PlaceSpinEdit(GroupBox17, "SpinEdit8", 84, 60, 60, 4, 16);
    Place<ui::Label>(GroupBox17, "Label4", 220, 64, 70, 13, "所有通道：");
    SpinEdit9 = PlaceSpinEdit(GroupBox17, "SpinEdit9", 292, 60, 60, 4, 32);
    for (ui::SpinEdit* e : {SpinEdit8, SpinEdit9}) {
        e->SetMaxLength(2);
        e->SetValue(8);
    }
    // The member has no initializer, and the test before the change handlers are attached needs a
    // definite null on QZ.
    SpinEdit13 = nullptr;
    if (kx) {
        Place<ui::Label>(&page, "Label53", 16, 490, 70, 13, "防区编号：")->SetVisible(false);
        SpinEdit13 = PlaceSpinEdit(&page, "SpinEdit13", 88, 486, 60, 0, 32);
        SpinEdit13->SetVisible(false);
    }

    BitBtn17 = Place<ui::BitBtn>(&page, "BitBtn17", 690, 552, 130, 25, "当前设置复制到...");
    CheckBox66 = Place<ui::CheckBox>(&page, "CheckBox66", 450, 480, 300, 17,
                                     "报警探头手动布、撤防，取消时间表");
    CheckBox66->SetVisible(false);

    form.MarksModifiedOnChange({LinkChnListView, OutputChnListView, SpinEdit8, SpinEdit9});
    form.MarksModifiedOnClick({CheckBox66, CheckBox11, RadioButton3, RadioButton4});
    form.ClampsOnKeyUp({SpinEdit8, SpinEdit9});
    if (SpinEdit13) {
        form.MarksModifiedOnChange({SpinEdit13});
        form.ClampsOnKeyUp({SpinEdit13});
    }
    // This box is absent from the change lists above because its handler calls MarkModified
    // itself.
    ComboBox3->OnChange = [this](ui::Control&) { ComboBox3Change(); };
    LinkChnListView->OnDblClick = [this](ui::Control&) { LinkChnListViewDblClick(); };

    // The tables come after the controls they name have been placed on the page.
    armed_.emplace(kArmedKeys, page, form.FamilyId());
    zone_.emplace(kZoneKeys, page, form.FamilyId());
    outputs_.emplace(kOutputKeys, page, form.FamilyId());
    counts_.emplace(kCountKeys, page, form.FamilyId());

    // The callbacks capture this page, so it must exist for as long as the form may call them.
    auto& operations = form.Operations;
    operations.LoadAlarmDevices = [this] { LoadAlarmDevices(); };
    operations.LoadSensorSettings = [this] { LoadSensorSettings(); };
    operations.WriteAlarmCardSettings = [this] { WriteAlarmCardSettings(); };
    operations.WriteSensorSettings = [this] { WriteSensorSettings(); };
}

// Defined here, where ScheduleEditor is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
SensorPage::~SensorPage() = default;

std::span<const CaptionRow> SensorPage::Captions() const {
    return kCaptions;
}

void SensorPage::LoadAlarmDevices() {
    {
        const platform::IniFile card(StagedPath(kAlarmCardFile));
        counts_->Load(card);
        ComboBox3->SetItems(AlarmDeviceList(card, form_.FamilyId()));
    }
    const platform::IniFile sys(StagedPath(kSysSetFile));
    ComboBox3->SetItemIndex(sys.ReadInteger("Sensor Options", "BaseType", 0));
    // Both the empty entry (0) and no selection (-1) mean no alarm box; the port is then cleared
    // and disabled.
    const bool model = ComboBox3->ItemIndex() > 0;
    // The port list is still complete: position p is the port p.
    AlarmComboBox->SetItemIndex(model ? sys.ReadInteger("Sensor Options", "BaseAddr", 1) : -1);
    SetEnabled({Label46, AlarmComboBox}, model);
}

// The writer compares each count with the file and writes only one that differs.
void SensorPage::WriteAlarmCardSettings() {
    // The flag is only ever raised here, so a later write that finds no difference does not hide
    // an earlier one.
    if (counts_->Write(platform::IniFile(StagedPath(kAlarmCardFile)))) alarm_card_written_ = true;
}

// The PTZ list gets back the port the alarm box held; a newly chosen model takes the port that
// the file stores for it (the first one offered when the PTZ control holds that port).
void SensorPage::ComboBox3Change() {
    ui::ComboBox& ptz = *form_.ControlDevices().PTZComboBox;
    // Taken before the PTZ list is refilled below, which needs it to select the same port again.
    const auto ptz_port = SelectedComPort(ptz);
    const bool model = ComboBox3->ItemIndex() > 0;
    if (model) {
        const int stored = platform::IniFile(StagedPath(kSysSetFile))
                               .ReadInteger("Sensor Options", "BaseAddr", 1);
        // ptz_port is optional; when the PTZ box has no port the comparison is false and the
        // stored port is selected.
        if (stored == ptz_port)
            AlarmComboBox->SetItemIndex(0);
        else
            SelectComPort(*AlarmComboBox, stored);
    } else {
        AlarmComboBox->SetItemIndex(-1);
    }
    SetEnabled({Label46, AlarmComboBox}, model);
    // Must follow the selection above, because the port now held by the alarm box is passed along;
    // without a model none is passed.
    FillComPorts(ptz, ptz_port, model ? SelectedComPort(*AlarmComboBox) : std::nullopt);
    form_.MarkModified();
}

void SensorPage::LoadSensorSettings() {
    const platform::IniFile ini(StagedPath(kSensorFile));
    const int n = form_.CurSensor;
    // The shown settings are the ones about to be copied to this input.
    if (form_.SensorCopy().Marks(n)) return;
    armed_->Load(ini, n);
    zone_->Load(ini, n);
    ShowLinks(ini.ReadString(Section(n), "LinkChn", ""));
    outputs_->Load(ini, n);
    Schedule->Load(ini, n);
}

void SensorPage::ShowLinks(std::string_view stored) {
    for (int i = 0; i < LinkChnListView->Count() && i < kLinkTriples; ++i) {
        const ChannelLink link = DecodeChannelLink(stored, i);
        LinkChnListView->SetChecked(i, link.linked);
        // Sub-item 1 holds the plain number that WriteInput and the double-click handler parse.
        // The list has only two columns, so the user sees just sub-item 0, whose text for preset 0
        // is a word.
        LinkChnListView->SetSubItem(i, 1, std::to_string(link.preset));
        LinkChnListView->SetSubItem(i, 0, PresetText(link.preset));
    }
}

void SensorPage::WriteSensorSettings() {
    if (form_.SensorCount < 1) return;
    const platform::IniFile ini(StagedPath(kSensorFile));
    // Read once before the loop, so every target of this run is treated alike.
    const bool copying = form_.SensorCopyPending != 0;
    if (!copying) ui::ProcessMessages();
    // Every target gets the shown days, each compared with its own.
    const auto days = Schedule->BuildDays();
    ForEachWriteTarget(form_.SensorCopy(), form_.CurSensor,
                       [&](int n) { WriteInput(ini, n, copying, days); });
}

void SensorPage::WriteInput(const platform::IniFile& ini, int n, bool copying,
                            const std::array<std::string, 7>& days) {
    armed_->Write(ini, n);
    if (!copying) zone_->Write(ini, n);

    std::vector<ChannelLink> links;
    for (int i = 0; i < LinkChnListView->Count(); ++i) {
        // Text that is not a number becomes -1, which makes EncodeChannelLinks keep the stored
        // digits.
        const auto preset = platform::ParseInt32(LinkChnListView->SubItem(i, 1));
        links.push_back({LinkChnListView->Checked(i), preset.value_or(-1)});
    }
    const std::string section = Section(n);
    // Read from input n itself, so digits that are kept and bytes past the listed channels are
    // those of the target, not of the shown input.
    const std::string stored = ini.ReadString(section, "LinkChn", "");
    const std::string value = EncodeChannelLinks(stored, links);
    // A missing or short value always differs, since encoding pads it to 108 bytes; it is
    // therefore written even if no link was changed.
    if (value != stored) WriteKey(ini.Path(), section, "LinkChn", value);

    outputs_->Write(ini, n);
    Schedule->WriteDays(ini, n, days);
}

void SensorPage::LinkChnListViewDblClick() {
    if (form_.SensorCount < 1) return;
    const int row = LinkChnListView->ItemIndex();
    if (row < 0) return;
    TPresetPosForm dialog(&form_);
    const auto preset = platform::ParseInt32(LinkChnListView->SubItem(row, 1));
    // The item position in the dialog is the preset number itself, and -1 leaves nothing selected.
    dialog.PosComboBox->SetItemIndex(preset.value_or(-1));
    if (dialog.ShowModal() != ui::mrOk) return;
    // A stored preset the dialog cannot offer stays as it is unless the user picks another.
    const int chosen = dialog.PosComboBox->ItemIndex();
    if (chosen < 0) return;
    // Both sub-items change together: the first is what the user sees, the second is what gets
    // stored.
    LinkChnListView->SetSubItem(row, 0, dialog.PosComboBox->Text());
    LinkChnListView->SetSubItem(row, 1, std::to_string(chosen));
    form_.MarkModified();
}

}  // namespace quenmar
