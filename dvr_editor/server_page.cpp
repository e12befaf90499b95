/*
 * Shows the device and network records on one page and writes the editable values back into them.
 * LoadServerConfig reads both into the form's shared record set and, once both are shown, sets the
 * ConfigLoaded flag that the serial and transaction pages check before their own reads, so it has
 * to run ahead of them. StoreServerConfig changes the records in memory and sends nothing itself.
 * The free functions at the end turn packed numbers into the text of read-only edits.
 */
#include "dvr_editor/server_page.h"

#include <cstdio>

#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/field_table.h"
#include "dvr_editor/record_fields.h"

namespace quenmar {

namespace {

constexpr int kRowHeight = 30;
// In column 0 a control ends at x 256 and the next column's label starts at 284, so a column can
// lose fewer than 28 pixels before the two touch.
constexpr int kColumnWidth = 268;

}  // namespace

// Creates the controls only. Unlike the serial and transaction pages, this one registers no store
// callback with the form.
TServerPage::TServerPage(TDVRSysSetForm& form, ui::PageControl* pages) : form_(form) {
    TabSheet1 = new ui::TabSheet(pages, "TabSheet1", "服务器参数设置");
    GroupBox2 = new ui::GroupBox(TabSheet1, "GroupBox2");
    GroupBox2->SetCaption("服务器配置信息");
    GroupBox2->SetBounds(8, 8, 816, 560);

    // Label and control side by side, in three columns of rows.
    auto place = [this](ui::Control* control, int column, int row, const char* label) {
        // Column 2, row 3 puts the label at 552, 122 and the control at 666, 118. The label takes
        // its name from the control, so the control must be created first.
        auto* l = new ui::Label(GroupBox2, control->Name() + "Label");
        l->SetCaption(label);
        l->SetBounds(16 + column * kColumnWidth, 32 + row * kRowHeight, 112, 14);
        control->SetBounds(130 + column * kColumnWidth, 28 + row * kRowHeight, 126, 21);
    };
    auto edit = [&](const char* name, int column, int row, const char* label) {
        auto* e = new ui::Edit(GroupBox2, name);
        place(e, column, row, label);
        return e;
    };
    // For values the device reports and the user cannot change. Of these edits StoreServerConfig
    // reads back only PPPoEIPEdit.
    auto shown = [&](const char* name, int column, int row, const char* label) {
        ui::Edit* e = edit(name, column, row, label);
        e->SetReadOnly(true);
        return e;
    };
    auto combo = [&](const char* name, int column, int row, const char* label,
                     std::vector<std::string> items) {
        auto* c = new ui::ComboBox(GroupBox2, name);
        place(c, column, row, label);
        c->SetItems(std::move(items));
        return c;
    };

    DVRNameEdit = edit("DVRNameEdit", 0, 0, "名称");
    DVRIDEdit = edit("DVRIDEdit", 0, 1, "设备ID");
    // No and yes: the item's position is the number stored in the record, as it is for the PPPoE
    // list.
    CircleRecComboBox = combo("CircleRecComboBox", 0, 2, "循环录像", {"否", "是"});
    SerialNoEdit = shown("SerialNoEdit", 0, 3, "产品序列号");
    SoftVersionEdit = shown("SoftVersionEdit", 0, 4, "软件版本");
    DSPVersionEdit = shown("DSPVersionEdit", 0, 5, "DSP软件版本");
    FontVersionEdit = shown("FontVersionEdit", 0, 6, "前面板版本");
    HardVersionEdit = shown("HardVersionEdit", 0, 7, "硬件版本");
    InputCountEdit = shown("InputCountEdit", 0, 8, "报警输入数");
    OutputCountEdit = shown("OutputCountEdit", 0, 9, "报警输出数");
    HDDCountEdit = shown("HDDCountEdit", 0, 10, "硬盘数");
    DVRTypeEdit = shown("DVRTypeEdit", 0, 11, "服务器类型");
    ChnCountEdit = shown("ChnCountEdit", 0, 12, "通道个数");

    DVRIPEdit = edit("DVRIPEdit", 1, 0, "IP地址");
    DVRIPMaskEdit = edit("DVRIPMaskEdit", 1, 1, "IP地址掩码");
    // Here the record holds the position plus one, so "10MBase - T" is 1 and the last entry,
    // automatic 10M/100M, is 5.
    NetPortComboBox = combo(
        "NetPortComboBox", 1, 2, "网络接口",
        {"10MBase - T", "10MBase - T全双工", "100MBase - TX", "100M全双工", "10M/100M自适应"});
    DVRPortEdit = edit("DVRPortEdit", 1, 3, "端口号");
    DVRMacEdit = shown("DVRMacEdit", 1, 4, "物理地址");
    RemoteIPEdit = edit("RemoteIPEdit", 1, 5, "远程管理主机地址");
    RemotePortEdit = edit("RemotePortEdit", 1, 6, "远程管理主机端口号");
    DNSIPEdit = edit("DNSIPEdit", 1, 7, "DNS主机地址");
    MultiCastIPEdit = edit("MultiCastIPEdit", 1, 8, "多播组地址");
    GateWayIPEdit = edit("GateWayIPEdit", 2, 0, "网关地址");
    NASIPEdit = edit("NASIPEdit", 2, 1, "NAS主机地址");
    NASDirEdit = edit("NASDirEdit", 2, 2, "NAS目录");
    PPPoEComboBox = combo("PPPoEComboBox", 2, 3, "PPPoE", {"不启用", "启用"});
    PPPoENameEdit = edit("PPPoENameEdit", 2, 4, "PPPoE用户名");
    PPPoEPwdEdit = edit("PPPoEPwdEdit", 2, 5, "PPPoE密码");
    PPPoEPwdEdit->SetPasswordChar('*');
    PPPoEIPEdit = shown("PPPoEIPEdit", 2, 6, "PPPoE地址");
    HttpPortEdit = edit("HttpPortEdit", 2, 7, "HTTP端口号");
}

void TServerPage::LoadServerConfig() {
    HikRecordSet& set = form_.HikConfig;
    HikRecordsRead& read = form_.HikConfigRead;
    // Starts from zeros, so that no value of an earlier read remains in the record if this one
    // fails.
    set.Device = {};
    read.Device = ReadRecord(form_.LoginHandle, hik_sdk::kGetDeviceCfg, 0, set.Device);
    if (!read.Device) return;
    read.Net = ReadRecord(form_.LoginHandle, hik_sdk::kGetNetCfg, 0, set.Net);
    // Nothing is shown until both records are in, so the page never pairs a new device record with
    // an old network record.
    if (!read.Net) return;
    ShowDevice(set.Device);
    ShowNetwork(set.Net);
    // Set last, after both reads and both displays. Until then the load methods of the other pages
    // return at once.
    form_.ConfigLoaded = 1;
}

void TServerPage::ShowDevice(const hik_sdk::NET_DVR_DEVICECFG& d) {
    DVRNameEdit->SetText(FieldText(d.sDVRName));
    DVRIDEdit->SetText(std::to_string(d.dwDVRID));
    // StoreServerConfig repeats this ItemOf call to find out which item was shown, so the two
    // calls must keep the same arguments.
    CircleRecComboBox->SetItemIndex(ItemOf(d.dwRecycleRecord, CircleRecComboBox->Count(), 0));
    SerialNoEdit->SetText(FieldText(d.sSerialNumber));
    SoftVersionEdit->SetText(VersionText(d.dwSoftwareVersion, d.dwSoftwareBuildDate, 0));
    // The year is stored in full here, so 2000 is taken off to show two digits; the software date
    // above is shown with its year as stored.
    DSPVersionEdit->SetText(VersionText(d.dwDSPSoftwareVersion, d.dwDSPSoftwareBuildDate, 2000));
    FontVersionEdit->SetText(std::to_string(d.dwPanelVersion));
    HardVersionEdit->SetText(HardwareVersionText(d.dwHardwareVersion));
    InputCountEdit->SetText(std::to_string(d.byAlarmInPortNum));
    OutputCountEdit->SetText(std::to_string(d.byAlarmOutPortNum));
    HDDCountEdit->SetText(std::to_string(d.byDiskNum));
    DVRTypeEdit->SetText(DeviceTypeText(d.byDVRType));
    ChnCountEdit->SetText(std::to_string(d.byChanNum));
}

void TServerPage::ShowNetwork(const hik_sdk::NET_DVR_NETCFG& n) {
    const hik_sdk::NET_DVR_ETHERNET& e = n.struEtherNet[0];
    DVRIPEdit->SetText(FieldText(e.sDVRIP));
    DVRIPMaskEdit->SetText(FieldText(e.sDVRIPMask));
    // Interface types count from 1; 0 shows no item.
    const int interfaces = NetPortComboBox->Count();
    // Type 3 selects item 2. Type 0 gives -1, no selection, and the plus one in StoreServerConfig
    // turns that back into 0.
    NetPortComboBox->SetItemIndex(ItemOf(e.dwNetInterface, interfaces, interfaces) - 1);
    DVRPortEdit->SetText(std::to_string(e.wDVRPort));
    // Shown only: StoreServerConfig never writes the hardware address.
    DVRMacEdit->SetText(MacText(e.byMACAddr));
    RemoteIPEdit->SetText(FieldText(n.sManageHostIP));
    RemotePortEdit->SetText(std::to_string(n.wManageHostPort));
    DNSIPEdit->SetText(FieldText(n.sIPServerIP));
    MultiCastIPEdit->SetText(FieldText(n.sMultiCastIP));
    GateWayIPEdit->SetText(FieldText(n.sGatewayIP));
    NASIPEdit->SetText(FieldText(n.sNFSIP));
    NASDirEdit->SetText(FieldText(n.sNFSDirectory));
    PPPoEComboBox->SetItemIndex(ItemOf(n.dwPPPOE, PPPoEComboBox->Count(), 0));
    PPPoENameEdit->SetText(FieldText(n.sPPPoEUser));
    PPPoEPwdEdit->SetText(FieldText(n.sPPPoEPassword));
    PPPoEIPEdit->SetText(FieldText(n.sPPPoEIP));
    HttpPortEdit->SetText(std::to_string(n.wHttpPort));
}

// Field by field straight into the records: when a number does not convert, what was stored
// before it stays stored.
void TServerPage::StoreServerConfig() {
    hik_sdk::NET_DVR_DEVICECFG& d = form_.HikConfig.Device;
    StoreFieldText(DVRNameEdit->Text(), d.sDVRName);
    // A bad ID throws here, when the name is already stored and the network record is still
    // untouched.
    d.dwDVRID = TextToUInt(DVRIDEdit->Text());
    // The recycle flag changes only when the user picked another item than the one shown, so
    // that a value the list cannot show survives an untouched store.
    const int recycle = CircleRecComboBox->ItemIndex();
    // If a stored 7 is shown as item 0, leaving the list at item 0 keeps the 7, while picking item
    // 1 stores 1.
    if (recycle >= 0 && recycle != ItemOf(d.dwRecycleRecord, CircleRecComboBox->Count(), 0))
        d.dwRecycleRecord = static_cast<std::uint32_t>(recycle);

    hik_sdk::NET_DVR_NETCFG& n = form_.HikConfig.Net;
    hik_sdk::NET_DVR_ETHERNET& e = n.struEtherNet[0];
    StoreFieldText(DVRIPEdit->Text(), e.sDVRIP);
    StoreFieldText(DVRIPMaskEdit->Text(), e.sDVRIPMask);
    e.dwNetInterface = static_cast<std::uint32_t>(NetPortComboBox->ItemIndex() + 1);
    e.wDVRPort = TextToPort(DVRPortEdit->Text());
    StoreFieldText(RemoteIPEdit->Text(), n.sManageHostIP);
    n.wManageHostPort = TextToPort(RemotePortEdit->Text());
    StoreFieldText(DNSIPEdit->Text(), n.sIPServerIP);
    StoreFieldText(MultiCastIPEdit->Text(), n.sMultiCastIP);
    StoreFieldText(GateWayIPEdit->Text(), n.sGatewayIP);
    StoreFieldText(NASIPEdit->Text(), n.sNFSIP);
    StoreFieldText(NASDirEdit->Text(), n.sNFSDirectory);
    // With no item selected the record keeps its value; the cast would otherwise turn -1 into
    // 4294967295.
    if (PPPoEComboBox->ItemIndex() >= 0)
        n.dwPPPOE = static_cast<std::uint32_t>(PPPoEComboBox->ItemIndex());
    StoreFieldText(PPPoENameEdit->Text(), n.sPPPoEUser);
    StoreFieldText(PPPoEPwdEdit->Text(), n.sPPPoEPassword);
    // The edit is read-only, so its text still reads as the field does and StoreFieldText leaves
    // the bytes as they are.
    StoreFieldText(PPPoEIPEdit->Text(), n.sPPPoEIP);
    n.wHttpPort = TextToPort(HttpPortEdit->Text());
}

// The upper 16 bits of the version are the major number and the lower 16 the minor: 0x00030001
// gives V3.1. The date holds the year from bit 16 up, the month in bits 8 to 15 and the day in the
// low byte: 0x07D90105 with an offset of 2000 gives 090105.
std::string VersionText(std::uint32_t version, std::uint32_t build_date, int year_offset) {
    char out[64];
    std::snprintf(out, sizeof out, "V%d.%d bulid %-.2d%-.2d%-.2d", static_cast<int>(version >> 16),
                  static_cast<int>(version & 0xFFFF),
                  static_cast<int>(build_date >> 16) - year_offset,
                  static_cast<int>((build_date >> 8) & 0xFF), static_cast<int>(build_date & 0xFF));
    return out;
}

// Leading zeros are not shown: 0x00020010 becomes 0x20010. The longest result has ten characters,
// which fits the buffer with its terminator.
std::string HardwareVersionText(std::uint32_t version) {
    char out[16];
    std::snprintf(out, sizeof out, "0x%X", version);
    return out;
}

// A number without a name here gives an empty text, so an unknown type leaves the edit blank and
// raises no error.
std::string DeviceTypeText(std::uint8_t type) {
    switch (type) {
        case 1:
            return "DVR";
        case 2:
            return "ATM DVR";
        case 3:
            return "DVS";
        default:
            return "";
    }
}

// The separator goes before every byte but the first, which is recognised by the still empty
// result: the bytes 0, 26 and 255 would begin the text as 00:1A:FF.
std::string MacText(const std::uint8_t (&mac)[hik_sdk::kMacLength]) {
    std::string out;
    for (const std::uint8_t b : mac) {
        if (!out.empty()) out += ':';
        out += HexByte(b);
    }
    return out;
}

}  // namespace quenmar
