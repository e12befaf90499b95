// The device and network page: what it shows of the two records and what it stores back.
#include "dvr_editor/record_fields.h"
#include "platform/ansi.h"
#include "tests/dvr_editor/dvr_fixture.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_DEVICECFG;
using hik_sdk::NET_DVR_NETCFG;

// Packs a date the way the records hold it: the year from bit 16 up, the month in bits 8 to 15,
// the day in bits 0 to 7. 18 March 2009 becomes 0x07D90312.
constexpr std::uint32_t Date(int y, int m, int d) {
    return static_cast<std::uint32_t>(y << 16 | m << 8 | d);
}

TEST(ServerPageFormats, VersionsAndBuildDates) {
    struct {
        // The version holds the major number in its upper 16 bits and the minor in its lower 16,
        // so 3 << 16 | 11 reads as V3.11.
        std::uint32_t version, date;
        // Subtracted from the year before it is printed: 2009 gives "2009" with 0 and "09" with
        // 2000. Each part of the date has at least two digits, which is why a zero date reads
        // "000000".
        int year_offset;
        const char* shown;
    } cases[] = {
        {2 << 16 | 0, Date(2009, 3, 18), 0, "V2.0 bulid 20090318"},
        {2 << 16 | 0, Date(2009, 3, 18), 2000, "V2.0 bulid 090318"},
        {3 << 16 | 11, Date(2008, 11, 5), 2000, "V3.11 bulid 081105"},
        {1 << 16 | 3, Date(2010, 12, 26), 0, "V1.3 bulid 20101226"},
        {0, 0, 0, "V0.0 bulid 000000"},
        {0xFFFFFFFFu, Date(2020, 1, 1), 2000, "V65535.65535 bulid 200101"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionText(c.version, c.date, c.year_offset), c.shown) << c.shown;
}

TEST(ServerPageFormats, HardwareVersionDeviceTypeAndMac) {
    // Hexadecimal in capitals without leading zeros, so 0 is a single digit.
    EXPECT_EQ(HardwareVersionText(0xC002), "0xC002");
    EXPECT_EQ(HardwareVersionText(0xabcdef), "0xABCDEF");
    EXPECT_EQ(HardwareVersionText(0), "0x0");
    // Types 1 to 3 have names; a number on either side of them gives an empty text and no error.
    const std::pair<int, const char*> types[] = {{0, ""},    {1, "DVR"}, {2, "ATM DVR"},
                                                 {3, "DVS"}, {4, ""},    {255, ""}};
    for (auto [type, text] : types) EXPECT_EQ(DeviceTypeText(type), text) << type;
    // Bytes below 0x10 are included because each must still take two digits.
    const std::uint8_t mac[6] = {0x00, 0x0f, 0x7c, 0xa8, 0x3d, 0xe2};
    EXPECT_EQ(MacText(mac), "00:0F:7C:A8:3D:E2");
}

// Unlike a signed conversion, this one must take values above 2147483647. Spaces around the
// number, a plus sign and the $ prefix for hexadecimal are accepted.
TEST(RecordFields, UnsignedNumbersTakeTheWholeRange) {
    const std::pair<const char*, std::uint32_t> good[] = {{"0", 0},
                                                          {" 12 ", 12},
                                                          {"4000000001", 4000000001u},
                                                          {"4294967295", 0xFFFFFFFFu},
                                                          {"+7", 7},
                                                          {"$FFFFFFFF", 0xFFFFFFFFu}};
    for (auto [text, value] : good) EXPECT_EQ(TextToUInt(text), value) << text;
    // 4294967296 is one more than 32 bits hold and would wrap to 0 if it were not refused. A space
    // inside the number is an error, though spaces around it are not.
    for (const char* bad : {"", "  ", "-1", "4294967296", "12a", "1 2", "99999999999"})
        EXPECT_THROW(TextToUInt(bad), ui::ConvertError) << bad;
}

// The two failures have different types: a text that is no number throws ConvertError, a number
// outside 0 to 65535 throws RangeError. So "-1" is a RangeError here but a ConvertError in
// TextToUInt.
TEST(RecordFields, PortsAreCheckedToSixteenBits) {
    EXPECT_EQ(TextToPort("0"), 0);
    EXPECT_EQ(TextToPort(" 65535 "), 65535);
    EXPECT_EQ(TextToPort("8000"), 8000);
    for (const char* outside : {"65536", "70000", "-1", "2147483647"})
        EXPECT_THROW(TextToPort(outside), RangeError) << outside;
    EXPECT_THROW(TextToPort("80a"), ui::ConvertError);
    EXPECT_THROW(TextToPort(""), ui::ConvertError);
}

TEST(RecordFields, TextsAreReadBoundedAndStoredCutAtACharacterBoundary) {
    std::uint8_t field[8];
    std::memcpy(field, "ABCDEFGH", 8);  // no terminating zero
    // With no zero in the field, the read has to stop at the array's end.
    EXPECT_EQ(FieldText(field), "ABCDEFGH");

    StoreFieldText("营业厅前台", field);  // ten bytes in GBK: four characters fit
    EXPECT_EQ(FieldText(field), "营业厅前");
    StoreFieldText("A营业厅前", field);  // nine bytes: "A" and three characters, one zero
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 8),
              platform::ansi::ToAnsi("A营业厅") + '\0');
    // An empty text clears all eight bytes, not just the first, so nothing of the earlier text
    // remains behind it.
    StoreFieldText("", field);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 8), std::string(8, '\0'));
}

TEST(RecordFields, AnUnchangedTextLeavesTheFieldsBytes) {
    // A byte pair that is no GBK character reads as a replacement character; storing the
    // shown text back must not turn it into something else.
    std::uint8_t field[6] = {'A', 0x81, 0x20, 0, 'x', 'y'};
    // 0x81 can start a GBK pair, but 0x20 can't end one, so the shown text no longer carries the
    // original bytes.
    const std::string shown = FieldText(field);
    StoreFieldText(shown, field);
    const std::uint8_t kept[6] = {'A', 0x81, 0x20, 0, 'x', 'y'};
    // The comparison includes "x" and "y" behind the zero. An ordinary store would clear them, so
    // they show that the field was left alone entirely.
    EXPECT_EQ(std::memcmp(field, kept, 6), 0);
}

// An edit's name and the text it must show. Combo boxes are checked separately, because the loops
// look these names up as ui::Edit.
struct Shown {
    const char* control;
    const char* text;
};

TEST_F(DvrEditorTest, TheSmallDeviceAsShown) {
    UseDevice("small");
    TDVRSysSetForm& f = Open();
    // Covers rows from both records: the device record's name, serial number, versions and counts,
    // and the network record's addresses and ports.
    const Shown rows[] = {
        {"DVRNameEdit", "营业厅前台录像机"},
        {"DVRIDEdit", "12"},
        {"SerialNoEdit", "QD0404HC0420080612BBRR200876543WCVU"},
        {"SoftVersionEdit", "V2.0 bulid 20090318"},
        {"DSPVersionEdit", "V4.2 bulid 090206"},
        {"FontVersionEdit", "5"},
        {"HardVersionEdit", "0xC002"},
        {"InputCountEdit", "4"},
        {"OutputCountEdit", "1"},
        {"HDDCountEdit", "1"},
        {"DVRTypeEdit", "DVR"},
        {"ChnCountEdit", "4"},
        {"DVRIPEdit", "192.168.1.64"},
        {"DVRIPMaskEdit", "255.255.255.0"},
        {"DVRPortEdit", "8000"},
        {"DVRMacEdit", "00:40:30:C5:9E:1F"},
        {"RemoteIPEdit", "192.168.1.10"},
        {"RemotePortEdit", "7200"},
        {"DNSIPEdit", "202.96.134.133"},
        {"MultiCastIPEdit", "234.5.6.7"},
        {"GateWayIPEdit", "192.168.1.1"},
        {"NASIPEdit", "192.168.1.20"},
        {"NASDirEdit", "/mnt/nas/dvr01"},
        {"HttpPortEdit", "80"},
    };
    for (const Shown& r : rows) EXPECT_EQ(f.Get<ui::Edit>(r.control).Text(), r.text) << r.control;
    EXPECT_EQ(f.ServerPage->NetPortComboBox->Text(), "10M/100M自适应");
    EXPECT_EQ(f.ServerPage->PPPoEComboBox->Text(), "不启用");
    // These rows report what the device says about itself, so they are read-only and carry the
    // button-face colour to show it.
    for (const char* ro : {"SerialNoEdit", "SoftVersionEdit", "DSPVersionEdit", "FontVersionEdit",
                           "HardVersionEdit", "InputCountEdit", "OutputCountEdit", "HDDCountEdit",
                           "DVRTypeEdit", "ChnCountEdit", "DVRMacEdit", "PPPoEIPEdit"}) {
        EXPECT_TRUE(f.Get<ui::Edit>(ro).ReadOnly()) << ro;
        EXPECT_EQ(f.Get<ui::Edit>(ro).GetColor(), ui::clBtnFace) << ro;
    }
    EXPECT_EQ(f.ServerPage->PPPoEPwdEdit->PasswordChar(), '*');
}

// Texts that fill their fields, read without running into the next field.
TEST_F(DvrEditorTest, TheLargeDeviceAsShown) {
    UseDevice("large");
    const NET_DVR_NETCFG net = Held<NET_DVR_NETCFG>(hik_sdk::kGetNetCfg);
    TDVRSysSetForm& f = Open();
    const Shown rows[] = {
        {"DVRNameEdit", "华东仓储中心一号库区监控录像主机"},
        {"DVRIDEdit", "4000000001"},
        {"SerialNoEdit", "QD1604HF1620090318CCWR400123456WCVU0123456789ABC"},
        {"SoftVersionEdit", "V1.3 bulid 20081226"},
        {"DSPVersionEdit", "V3.11 bulid 081105"},
        {"HardVersionEdit", "0x8A01"},
        {"DVRTypeEdit", "ATM DVR"},
        {"ChnCountEdit", "13"},
        {"DVRMacEdit", "00:0F:7C:A8:3D:E2"},
        {"RemotePortEdit", "65535"},
        {"PPPoENameEdit", "szhd0755_warehouse01@163.gd.adsl"},
        {"PPPoEPwdEdit", "Pp0e#Hd2009!x7Qz"},
        {"PPPoEIPEdit", "113.87.45.201"},
        {"HttpPortEdit", "8080"},
    };
    for (const Shown& r : rows) EXPECT_EQ(f.Get<ui::Edit>(r.control).Text(), r.text) << r.control;
    EXPECT_EQ(f.ServerPage->NASDirEdit->Text(),
              std::string(reinterpret_cast<const char*>(net.sNFSDirectory), 128));
    EXPECT_EQ(f.ServerPage->NetPortComboBox->Text(), "100M全双工");
    EXPECT_EQ(f.ServerPage->PPPoEComboBox->Text(), "启用");
    EXPECT_EQ(f.ServerPage->CircleRecComboBox->Text(), "否");
}

TEST_F(DvrEditorTest, SelectionListsShowTheirDefaultItemForValuesOutsideThem) {
    UseDevice("small");
    // Recycling and PPPoE show item 0 for values they don't know. The interface numbers start at
    // 1, so type n is item n - 1: 4 gives item 3 and 5 gives item 4. Type 0 selects nothing (-1),
    // and 7 falls back to item 4.
    struct {
        std::uint32_t recycle, interface_type, pppoe;
        int recycle_item, interface_item, pppoe_item;
    } cases[] = {
        {0, 0, 0, 0, -1, 0},
        {1, 1, 1, 1, 0, 1},
        {2, 4, 2, 0, 3, 0},
        {7, 5, 9, 0, 4, 0},
        {0xFFFFFFFF, 7, 0xFFFFFFFF, 0, 4, 0},
    };
    for (const auto& c : cases) {
        // The form reads the records while it opens, so each case patches the device first and
        // then opens a new form.
        PatchDevice([&](NET_DVR_DEVICECFG& d) { d.dwRecycleRecord = c.recycle; });
        PatchNet([&](NET_DVR_NETCFG& n) {
            n.struEtherNet[0].dwNetInterface = c.interface_type;
            n.dwPPPOE = c.pppoe;
        });
        TDVRSysSetForm& f = Open();
        EXPECT_EQ(f.ServerPage->CircleRecComboBox->ItemIndex(), c.recycle_item) << c.recycle;
        EXPECT_EQ(f.ServerPage->NetPortComboBox->ItemIndex(), c.interface_item) << c.interface_type;
        EXPECT_EQ(f.ServerPage->PPPoEComboBox->ItemIndex(), c.pppoe_item) << c.pppoe;
    }
}

// Unsigned values must be printed as such: 0xFFFFFFFF would read -1 and 0x80000000 would be
// negative if either passed through a signed int.
TEST_F(DvrEditorTest, DeviceTypesAndAFrontPanelVersionAboveTheSignedRange) {
    UseDevice("small");
    // The list's type is written out because nested braces alone give the loop nothing to deduce
    // it from.
    for (auto [type, text] : std::initializer_list<std::pair<int, const char*>>{
             {1, "DVR"}, {2, "ATM DVR"}, {3, "DVS"}, {4, ""}}) {
        // Copied into a variable of the lambda's own, since C++17 doesn't let a lambda capture a
        // structured binding by its plain name.
        PatchDevice([type = type](NET_DVR_DEVICECFG& d) {
            d.byDVRType = static_cast<std::uint8_t>(type);
            d.dwPanelVersion = 0xFFFFFFFF;
            d.dwDVRID = 0x80000000u;
        });
        TDVRSysSetForm& f = Open();
        EXPECT_EQ(f.ServerPage->DVRTypeEdit->Text(), text) << type;
        EXPECT_EQ(f.ServerPage->FontVersionEdit->Text(), "4294967295");
        EXPECT_EQ(f.ServerPage->DVRIDEdit->Text(), "2147483648");
    }
}

// The store writes every editable row into the records and leaves the rest as read; the write
// brings exactly those changes to the device.
TEST_F(DvrEditorTest, StoreAndWriteBringTheEditsToTheDevice) {
    UseDevice("small");
    // Both records are copied before the edits. The same changes are then made to these copies by
    // hand, so a field that the page should leave alone is compared with its old bytes.
    NET_DVR_DEVICECFG device = Held<NET_DVR_DEVICECFG>(hik_sdk::kGetDeviceCfg);
    NET_DVR_NETCFG net = Held<NET_DVR_NETCFG>(hik_sdk::kGetNetCfg);
    Open([](TDVRSysSetForm& f) {
        f.PageControl1->UserSelect(1);
        // Includes limits as well as ordinary values: the largest 32-bit ID with spaces around it,
        // port 65535 and port 0.
        const std::pair<ui::Edit*, const char*> edits[] = {
            {f.ServerPage->DVRNameEdit, "仓库后门录像机"},
            {f.ServerPage->DVRIDEdit, " 4294967295 "},
            {f.ServerPage->DVRIPEdit, "10.1.2.3"},
            {f.ServerPage->DVRIPMaskEdit, "255.255.0.0"},
            {f.ServerPage->DVRPortEdit, "65535"},
            {f.ServerPage->RemoteIPEdit, "10.1.2.9"},
            {f.ServerPage->RemotePortEdit, "0"},
            {f.ServerPage->DNSIPEdit, "10.1.0.53"},
            {f.ServerPage->MultiCastIPEdit, "239.1.1.1"},
            {f.ServerPage->GateWayIPEdit, "10.1.0.1"},
            {f.ServerPage->NASIPEdit, "10.1.0.20"},
            {f.ServerPage->NASDirEdit, "/export/录像"},
            {f.ServerPage->PPPoENameEdit, "user@isp"},
            {f.ServerPage->PPPoEPwdEdit, "secret"},
            {f.ServerPage->HttpPortEdit, "8088"},
        };
        // Stops at the first edit the page refuses and names it, so that a disabled or read-only
        // row isn't mistaken for a fault in the store.
        for (auto [edit, text] : edits) ASSERT_TRUE(edit->UserSetText(text)) << edit->Name();
        // Item 2 is stored as 3, because interface numbers start at 1. The PPPoE and recycle lists
        // store the item number itself.
        ASSERT_TRUE(f.ServerPage->NetPortComboBox->UserSelect(2));
        ASSERT_TRUE(f.ServerPage->PPPoEComboBox->UserSelect(1));
        ASSERT_TRUE(f.ServerPage->CircleRecComboBox->UserSelect(0));
        f.BitBtn2->UserClick();
        f.BitBtn1->UserClick();
    });
    EXPECT_TRUE(Messages().empty());

    platform::ansi::ToField("仓库后门录像机", reinterpret_cast<char*>(device.sDVRName), 32);
    device.dwDVRID = 0xFFFFFFFFu;
    device.dwRecycleRecord = 0;
    // Takes the field by reference, so sizeof gives the array's size and the text is bounded by
    // the right length.
    auto text = [](const char* utf8, auto& field) {
        platform::ansi::ToField(utf8, reinterpret_cast<char*>(field), sizeof field);
    };
    hik_sdk::NET_DVR_ETHERNET& e = net.struEtherNet[0];
    text("10.1.2.3", e.sDVRIP);
    text("255.255.0.0", e.sDVRIPMask);
    e.dwNetInterface = 3;
    e.wDVRPort = 65535;
    text("10.1.2.9", net.sManageHostIP);
    net.wManageHostPort = 0;
    text("10.1.0.53", net.sIPServerIP);
    text("239.1.1.1", net.sMultiCastIP);
    text("10.1.0.1", net.sGatewayIP);
    text("10.1.0.20", net.sNFSIP);
    text("/export/录像", net.sNFSDirectory);
    net.dwPPPOE = 1;
    text("user@isp", net.sPPPoEUser);
    text("secret", net.sPPPoEPassword);
    net.wHttpPort = 8088;

    // Read again from the device, so the check covers the store and the write together.
    const auto held_device = Held<NET_DVR_DEVICECFG>(hik_sdk::kGetDeviceCfg);
    const auto held_net = Held<NET_DVR_NETCFG>(hik_sdk::kGetNetCfg);
    EXPECT_EQ(std::memcmp(&held_device, &device, sizeof device), 0);
    EXPECT_EQ(std::memcmp(&held_net, &net, sizeof net), 0);
}

// Opening, storing and writing without an edit leaves every record on the device as it was,
// texts that fill their fields and values the lists cannot show included.
TEST_F(DvrEditorTest, AnUntouchedStoreAndWriteChangesNoByteOfTheDevice) {
    struct {
        const char* sample;
        int channels, inputs, outputs;
    } samples[] = {{"large", 13, 10, 4}, {"small", 4, 4, 1}};
    for (const auto& s : samples) {
        SCOPED_TRACE(s.sample);
        fs::remove_all(Device());
        UseDevice(s.sample);
        PatchDevice([](NET_DVR_DEVICECFG& d) { d.dwRecycleRecord = 5; });
        const auto before = DeviceFiles();
        ForgetCalls();
        Open([](TDVRSysSetForm& f) {
            f.BitBtn2->UserClick();
            f.BitBtn1->UserClick();
        });
        EXPECT_EQ(NewCalls().size(), ShowReads(s.channels, s.inputs, s.outputs).size() +
                                         WriteOrder(s.channels, s.inputs, s.outputs).size());
        EXPECT_TRUE(DeviceFiles() == before);
    }
}

TEST_F(DvrEditorTest, ANameLongerThanItsFieldIsCutAtACharacterBoundary) {
    UseDevice("large");
    Open([](TDVRSysSetForm& f) {
        // 33 bytes in GBK: the last character does not fit and is dropped whole.
        f.ServerPage->DVRNameEdit->SetText("A华东仓储中心一号库区监控录像主机");
        f.BitBtn1->UserClick();
    });
    const auto d = Held<NET_DVR_DEVICECFG>(hik_sdk::kGetDeviceCfg);
    const std::string stored(reinterpret_cast<const char*>(d.sDVRName), 32);
    // "A" and fifteen two-byte characters make 31 bytes, and the last byte of the 32 is zero.
    EXPECT_EQ(stored, platform::ansi::ToAnsi("A华东仓储中心一号库区监控录像主") + '\0');
}

// The recycle flag is stored when the user picks another item; an untouched list keeps what
// the device holds.
TEST_F(DvrEditorTest, TheRecycleFlagIsStoredOnlyWhenChanged) {
    UseDevice("small");
    // Starts from 1 so that picking item 0 is a real change and the stored 0 can't be a value left
    // from before.
    PatchDevice([](NET_DVR_DEVICECFG& d) { d.dwRecycleRecord = 1; });
    Open([](TDVRSysSetForm& f) {
        f.PageControl1->UserSelect(1);
        f.ServerPage->CircleRecComboBox->UserSelect(0);
        f.BitBtn1->UserClick();
    });
    EXPECT_EQ(Held<NET_DVR_DEVICECFG>(hik_sdk::kGetDeviceCfg).dwRecycleRecord, 0u);
}

// Interface 0 shows as an empty selection, index -1. Storing item number plus one turns it back
// into 0, so a device without a listed interface type isn't given one by a store.
TEST_F(DvrEditorTest, AnEmptyInterfaceSelectionStoresZero) {
    UseDevice("small");
    PatchNet([](NET_DVR_NETCFG& n) { n.struEtherNet[0].dwNetInterface = 0; });
    Open([](TDVRSysSetForm& f) { f.BitBtn1->UserClick(); });
    EXPECT_EQ(Held<NET_DVR_NETCFG>(hik_sdk::kGetNetCfg).struEtherNet[0].dwNetInterface, 0u);
}

}  // namespace
}  // namespace quenmar::test
