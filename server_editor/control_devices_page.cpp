#include "server_editor/control_devices_page.h"

#include <string>
#include <vector>

#include "common/call_state.h"
#include "dialogs/cam_set_form.h"
#include "platform/text.h"
#include "platform/profile.h"
#include "server_editor/controls.h"
#include "server_editor/file_access.h"
#include "server_editor/key_table.h"
#include "server_editor/sensor_page.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

using E = CameraCtrlEntry;
using W = CaptionRow::What;

constexpr const char* kFile = "CameraSet.ext";

// The last number of a column row follows the order in which the constructor adds the columns to
// ListView2.
constexpr CaptionRow kCaptions[] = {
    {"GroupBox7", "控制参数", "Control parameters"},
    {"Label26", "控制端口：", "Control port:"},
    {"Label44", "摄像机设置：", "Camera settings:"},
    {"ListView2", "通道号", "Channel no", W::Column, 0},
    {"ListView2", "摄像机类型", "Camera type", W::Column, 1},
    {"ListView2", "解码器地址", "Decoder address", W::Column, 2},
    {"ListView2", "控制协议", "Control protocol", W::Column, 3},
    {"ListView2", "波特率", "Baudrate", W::Column, 4},
    {"BitBtn15", "编    辑", "Edit"},
};

// Blank text gives nothing rather than a number, so an empty part neither names a position nor
// moves a selection.
std::optional<int> Number(std::string_view text) {
    const std::string_view trimmed = platform::Trim(text);
    if (trimmed.empty()) return std::nullopt;
    return platform::ParseInt32(trimmed);
}

// A stored position outside its table shows no name; the row and the file keep the position
// until the camera dialog stores another, which it does only with a name chosen.
template <std::size_t N>
std::string NameAt(const std::array<std::string, N>& table, std::string_view position) {
    const auto i = Number(position);
    // Both ends are checked before the table is read: with five names, "4" gives the last one,
    // while "5" and "-1" give an empty string.
    return i && *i >= 0 && static_cast<std::size_t>(*i) < N ? table[static_cast<std::size_t>(*i)]
                                                             : std::string();
}

// Derives sub-items 0, 2 and 3 from the positions in 4, 5 and 6, so it has to run after a change
// to a position or to the name tables.
void ShowNames(ui::ListView& list, int row) {
    list.SetSubItem(row, E::TypeName, NameAt(CamTypes, list.SubItem(row, E::Type)));
    list.SetSubItem(row, E::ProtocolName, NameAt(PtzProtocols, list.SubItem(row, E::Protocol)));
    list.SetSubItem(row, E::BaudName, NameAt(BaudRates, list.SubItem(row, E::Baud)));
}

// Presets a list from a row's part: only a part that holds something moves the selection.
void Preset(ui::ComboBox& list, std::string_view part, int offset = 0) {
    if (const auto i = Number(part)) list.SetItemIndex(*i + offset);
}

}  // namespace

ControlDevicesPage::ControlDevicesPage(TServerEditorForm& form, ui::TabSheet& page)
    : form_(form) {
    GroupBox7 = Place<ui::GroupBox>(&page, "GroupBox7", 16, 12, 808, 64, "控制参数");
    Label26 = Place<ui::Label>(GroupBox7, "Label26", 20, 30, 70, 13, "控制端口：");
    PTZComboBox = Place<ui::ComboBox>(GroupBox7, "PTZComboBox", 96, 26, 100, 21);
    PTZComboBox->DropDownCount = 10;
    FillComPorts(*PTZComboBox);

    Label44 = Place<ui::Label>(&page, "Label44", 16, 90, 100, 13, "摄像机设置：");
    ListView2 = Place<ui::ListView>(&page, "ListView2", 16, 108, 540, 440);
    ListView2->RowSelect = true;
    ListView2->MultiSelect = true;
    ListView2->ReadOnlyCaptions = true;
    ListView2->AddColumn("通道号", 80);
    ListView2->AddColumn("摄像机类型", 95);
    ListView2->AddColumn("解码器地址", 100);
    ListView2->AddColumn("控制协议", 155);
    ListView2->AddColumn("波特率", 70);
    BitBtn15 = Place<ui::BitBtn>(&page, "BitBtn15", 476, 556, 80, 25, "编    辑");

    PTZComboBox->OnChange = [this](ui::Control&) { PTZComboBoxChange(); };
    // The alarm box belongs to the sensor page, but its handler is set here because its port
    // decides what this page's list may offer.
    AlarmComboBox().OnChange = [this](ui::Control&) { AlarmComboBoxChange(); };
    BitBtn15->OnClick = [this](ui::Control&) { BitBtn15Click(); };
    ListView2->OnDblClick = [this](ui::Control&) { ListView2DblClick(); };

    // The lambdas capture this page, so it must live as long as the form can call them.
    auto& operations = form.Operations;
    operations.LoadCameraCtrl = [this] { LoadCameraCtrl(); };
    operations.ExcludePorts = [this] { ExcludePorts(); };
    operations.WriteCameraCtrlPort = [this] { WriteCameraCtrlPort(); };
    operations.RefreshCameraListNames = [this] { RefreshCameraListNames(); };
}

std::span<const CaptionRow> ControlDevicesPage::Captions() const {
    return kCaptions;
}

ui::ComboBox& ControlDevicesPage::AlarmComboBox() const {
    return *form_.Sensor().AlarmComboBox;
}

// A disabled alarm box counts as having no port, so a selection left in it does not keep that port
// from the PTZ list.
std::optional<int> ControlDevicesPage::AlarmPort() const {
    const ui::ComboBox& alarm = AlarmComboBox();
    return alarm.Enabled() ? SelectedComPort(alarm) : std::nullopt;
}

void ControlDevicesPage::LoadCameraCtrl() {
    const platform::IniFile ini(StagedPath(kFile));
    const int port = ini.ReadInteger("Camera Ctrl", "CtrlPort", 0);
    SelectComPort(*PTZComboBox, port >= 0 && port < kComPorts ? port : 0);

    ListView2->ClearItems();
    for (int n = 0; n < form_.ChannelCount; ++n) {
        const std::string section = SectionName(kEncoderSection, n);
        const int row = ListView2->AddItem(
            std::to_string(n + 1),
            {"", std::to_string(ini.ReadInteger(section, "CamNo", n + 1)), "", "",
             std::to_string(ini.ReadInteger(section, "CamType", 0)),
             std::to_string(ini.ReadInteger(section, "Protocol", 0)),
             std::to_string(ini.ReadInteger(section, "Baudrate", 3))});
        ShowNames(*ListView2, row);
    }
}

// Written on every Apply, also unchanged. A list left without a port (the alarm box took it)
// writes nothing rather than a port the user never chose.
void ControlDevicesPage::WriteCameraCtrlPort() {
    if (const auto port = SelectedComPort(*PTZComboBox))
        WriteKey(StagedPath(kFile), "Camera Ctrl", "CtrlPort", std::to_string(*port));
}

void ControlDevicesPage::RefreshCameraListNames() {
    for (int row = 0; row < ListView2->Count(); ++row) ShowNames(*ListView2, row);
}

// When the staged files give both lists the same port, the PTZ port stays and the alarm box
// is left without one until the user picks it: a list never offers the other's port, and
// nothing is written for a port that is not shown.
void ControlDevicesPage::ExcludePorts() {
    const auto ptz = SelectedComPort(*PTZComboBox);
    const auto alarm = AlarmPort();
    // With PTZ on COM2 and the alarm box on COM3, COM3 leaves the PTZ list and COM2 the alarm
    // list. With both on COM2 this line does nothing, and only the alarm list loses the port.
    if (alarm && alarm != ptz) RemoveComPort(*PTZComboBox, *alarm);
    if (ptz) RemoveComPort(AlarmComboBox(), *ptz);
}

void ControlDevicesPage::PTZComboBoxChange() {
    ui::ComboBox& alarm = AlarmComboBox();
    // The refill starts from all ten ports, so the port that PTZ just gave up is offered here
    // again. AlarmPort is evaluated before the list is emptied, which keeps the selection; a
    // disabled alarm box ends up with none.
    FillComPorts(alarm, AlarmPort(), SelectedComPort(*PTZComboBox));
    form_.MarkModified();
}

void ControlDevicesPage::AlarmComboBoxChange() {
    // The PTZ port is passed by value before the list is cleared, so the same port can be selected
    // again afterwards.
    FillComPorts(*PTZComboBox, SelectedComPort(*PTZComboBox), SelectedComPort(AlarmComboBox()));
    form_.MarkModified();
}

void ControlDevicesPage::ListView2DblClick() {
    if (ListView2->SelCount() > 0) BitBtn15Click();
}

void ControlDevicesPage::BitBtn15Click() {
    std::vector<int> rows;
    for (int row = 0; row < ListView2->Count(); ++row)
        if (ListView2->Selected(row)) rows.push_back(row);
    if (rows.empty()) return;

    TCamSetForm dialog(&form_);
    // Names are added in table order, so an item's index is the very position that the file and
    // the hidden sub-items store.
    for (const std::string& name : CamTypes) dialog.ComboBox2->Add(name);
    for (const std::string& name : PtzProtocols) dialog.ComboBox3->Add(name);
    const bool one = rows.size() == 1;
    if (one) {
        const int r = rows.front();
        // The caption counts channels from 1 and list items count from 0, so the offset turns
        // caption "3" into item 2.
        Preset(*dialog.ComboBox1, ListView2->Item(r).caption, -1);
        Preset(*dialog.ComboBox2, ListView2->SubItem(r, E::Type));
        if (const auto address = Number(ListView2->SubItem(r, E::Address)))
            dialog.SpinEdit1->SetValue(*address);
        Preset(*dialog.ComboBox3, ListView2->SubItem(r, E::Protocol));
        Preset(*dialog.ComboBox4, ListView2->SubItem(r, E::Baud));
    } else {
        // Several rows may hold different values, so no box suggests one, and the address is
        // locked because each row keeps its own.
        for (ui::ComboBox* list :
             {dialog.ComboBox1, dialog.ComboBox2, dialog.ComboBox3, dialog.ComboBox4})
            list->SetItemIndex(-1);
        dialog.SpinEdit1->SetEnabled(false);
        dialog.SpinEdit1->SetText("");
    }
    if (dialog.ShowModal() != ui::mrOk) return;

    const int type = dialog.ComboBox2->ItemIndex();
    const int protocol = dialog.ComboBox3->ItemIndex();
    const int baud = dialog.ComboBox4->ItemIndex();
    // The first failed write ends the loop: rows stored before it keep their new values, and the
    // rows after it are not tried.
    try {
        for (int row : rows) {
            // Several rows at once keep each camera's own address.
            const std::string address = one ? std::to_string(SpinValue(*dialog.SpinEdit1))
                                            : ListView2->SubItem(row, E::Address);
            StoreCamera(row, address, type, protocol, baud);
        }
    } catch (const WriteFailed& failed) {
        form_.InformWriteFailed(failed.Path());
    }
}

// The file first: a row shows only what its section holds.
void ControlDevicesPage::StoreCamera(int row, const std::string& address, int type, int protocol,
                                     int baud) {
    const std::string path = StagedPath(kFile);
    const std::string section = SectionName(kEncoderSection, row);
    WriteKey(path, section, "CamNo", address);
    WriteKey(path, section, "CamType", std::to_string(type));
    WriteKey(path, section, "Protocol", std::to_string(protocol));
    WriteKey(path, section, "Baudrate", std::to_string(baud));
    ListView2->SetSubItem(row, E::Address, address);
    ListView2->SetSubItem(row, E::Type, std::to_string(type));
    ListView2->SetSubItem(row, E::Protocol, std::to_string(protocol));
    ListView2->SetSubItem(row, E::Baud, std::to_string(baud));
    ShowNames(*ListView2, row);
}

}  // namespace quenmar
