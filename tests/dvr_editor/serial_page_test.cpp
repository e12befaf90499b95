// The serial port and PTZ decoders page: what it shows of the RS-232 and decoder records, what
// it stores back, the work-mode rule and the decoders' copy to other channels.
#include "dialogs/chn_select_form.h"
#include "dvr_editor/record_fields.h"
#include "tests/dvr_editor/dvr_fixture.h"
#include "tests/dvr_editor/page_checks.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_DECODERCFG;
using hik_sdk::NET_DVR_RS232CFG;

constexpr int kSerialPage = 5;
constexpr int kLargeChannels = 13;  // the large device's video channels

// Opens the form on the small sample and compares the page row by row with what the sample's
// records hold. The decoder rows belong to channel 1, which the channel list shows on opening.
TEST_F(DvrEditorTest, SerialPageShowsTheSmallDevice) {
    UseDevice("small");
    TDVRSysSetForm& f = Open();
    // ExpectShown looks each control up by name below TabSheet8, so a mismatch is reported with
    // the control's name. The edits don't follow their numbers: RS232Edit5 is the MTU and
    // RS232Edit6 the address mask.
    ExpectShown(*f.SerialPage->TabSheet8, {{"RS232ComboBox1", "19200"},
                                           {"RS232ComboBox2", "7"},
                                           {"RS232ComboBox3", "2"},
                                           {"RS232ComboBox4", "偶校验"},
                                           {"RS232ComboBox5", "软流控"},
                                           {"RS232ComboBox6", "透明通道"},
                                           {"RS232ComboBox7", "被动"},
                                           {"RS232ComboBox8", "预置回拨号"},
                                           {"RS232ChkBox2", "[ ]"},
                                           {"RS232ChkBox1", "[x]"},
                                           {"RS232Edit1", "yyt_dial"},
                                           {"RS232Edit2", "Bh#0318"},
                                           {"RS232Edit3", "172.16.0.1"},
                                           {"RS232Edit4", "172.16.0.64"},
                                           {"RS232Edit6", "255.255.0.0"},
                                           {"RS232Edit5", "1400"},
                                           {"RS232Edit7", "02087654321"},
                                           {"DecChnComboBox", "通道1"},
                                           {"DecComboBox1", "2400"},
                                           {"DecComboBox2", "8"},
                                           {"DecComboBox3", "1"},
                                           {"DecComboBox4", "无校验"},
                                           {"DecComboBox5", "无"},
                                           {"DecComboBox6", "Pelco-D"},
                                           {"DecEdit", "1"}});
    // Text() returns the password in clear, as the row above shows, so the masking needs a check
    // of its own.
    EXPECT_EQ(f.SerialPage->RS232Edit2->PasswordChar(), '*');
    // The list holds one item for each channel of the device: four here, sixteen on the large
    // sample.
    EXPECT_EQ(f.SerialPage->DecChnComboBox->Items(),
              (std::vector<std::string>{"通道1", "通道2", "通道3", "通道4"}));

    // Another channel shows its own decoder.
    ASSERT_TRUE(f.PageControl1->UserSelect(kSerialPage));
    // Items count from 0 and channels from 1, so item 1 is channel 2. The same decoder rows must
    // now be refilled from that channel's record.
    ASSERT_TRUE(f.SerialPage->DecChnComboBox->UserSelect(1));
    ExpectShown(*f.SerialPage->GroupBox10, {{"DecComboBox1", "4800"},
                                            {"DecComboBox2", "7"},
                                            {"DecComboBox3", "2"},
                                            {"DecComboBox4", "奇校验"},
                                            {"DecComboBox5", "硬流控"},
                                            {"DecComboBox6", "BBV"},
                                            {"DecEdit", "300"}});
}

// Texts that fill their fields, and the narrow-band mode.
TEST_F(DvrEditorTest, SerialPageShowsTheLargeDevice) {
    UseDevice("large");
    TDVRSysSetForm& f = Open();
    ExpectShown(*f.SerialPage->TabSheet8, {{"RS232ComboBox1", "57600"},
                                           {"RS232ComboBox2", "8"},
                                           {"RS232ComboBox3", "1"},
                                           {"RS232ComboBox4", "无校验"},
                                           {"RS232ComboBox5", "硬流控"},
                                           {"RS232ComboBox6", "窄带传输"},
                                           {"RS232ComboBox7", "被动"},
                                           {"RS232ComboBox8", "拨入者制定"},
                                           {"RS232ChkBox2", "[x]"},
                                           {"RS232ChkBox1", "[x]"},
                                           {"RS232Edit1", "szhd_warehouse_dialup_ppp_user01"},
                                           {"RS232Edit2", "Ppp#Dial2009!x7Q"},
                                           {"RS232Edit3", "192.168.200.1"},
                                           {"RS232Edit4", "192.168.200.2"},
                                           {"RS232Edit6", "255.255.255.0"},
                                           {"RS232Edit5", "1480"},
                                           {"RS232Edit7", "075583367890"},
                                           {"DecComboBox1", "38400"},
                                           {"DecComboBox2", "6"},
                                           {"DecComboBox3", "1"},
                                           {"DecComboBox4", "偶校验"},
                                           {"DecComboBox5", "软流控"},
                                           {"DecComboBox6", "Howell"},
                                           {"DecEdit", "201"}});
    for (ui::Control* c : {static_cast<ui::Control*>(f.SerialPage->RS232ComboBox7),
                           static_cast<ui::Control*>(f.SerialPage->RS232Edit7),
                           static_cast<ui::Control*>(f.SerialPage->RS232ChkBox1)}) {
        EXPECT_TRUE(c->Enabled()) << c->Name();
        EXPECT_EQ(c->GetColor(), ui::clWindow) << c->Name();
    }
    EXPECT_EQ(f.SerialPage->DecChnComboBox->Count(), 13);
    ASSERT_TRUE(f.PageControl1->UserSelect(kSerialPage));
    ASSERT_TRUE(f.SerialPage->DecChnComboBox->UserSelect(4));
    EXPECT_EQ(f.SerialPage->DecComboBox6->Text(), "DH_CC440");
    EXPECT_EQ(f.SerialPage->DecComboBox1->Text(), "115.2K");
}

// The item's position is the number stored in wDecoderType: picking item 51 stores 51. A name
// inserted, dropped or moved would therefore change the meaning of the records already on devices,
// which is why count and positions are pinned.
TEST_F(DvrEditorTest, TheDecoderProtocolsAreTheSixtyFiveNamesInTheirNumbersOrder) {
    UseDevice("small");
    TDVRSysSetForm& f = Open();
    const ui::ComboBox& protocols = *f.SerialPage->DecComboBox6;
    // An ASSERT, because the lookups below go up to item 64 and need a list of that length.
    ASSERT_EQ(protocols.Count(), 65);
    // Both ends of the list, the neighbours 47 and 48, and a few between. One name too many or too
    // few shifts those behind it, and the first failing number tells roughly where.
    const std::pair<int, const char*> some[] = {{0, "YouLi"},     {3, "Pelco-p"},  {8, "Pelco-D"},
                                                {47, "PIH-7625"}, {48, "LCU"},     {51, "Sample"},
                                                {63, "NKO8G"},    {64, "DH_CC440"}};
    for (auto [n, name] : some) EXPECT_EQ(protocols.Item(n), name) << n;
}

// Values the lists lack show each list's own default item, and what is shown is stored.
TEST_F(DvrEditorTest, SerialValuesOutsideTheListsShowTheirDefaultItems) {
    // The values are patched into the device before Open, since the form reads the records while
    // it opens.
    UseDevice("small");
    Patch<NET_DVR_RS232CFG>(hik_sdk::kGetRs232Cfg, 0, [](NET_DVR_RS232CFG& r) {
        // The values are chosen to lie outside what the lists offer. The defaults are not always
        // item 0: the baud rate falls back to item 6 (1200), the data bits to item 3 (8) and the
        // work mode to item 1.
        r.dwBaudRate = 15;
        r.byDataBit = 4;
        r.byStopBit = 2;
        r.byParity = 3;
        r.byFlowcontrol = 3;
        r.dwWorkMode = 3;
        r.struPPPConfig.byPPPMode = 2;
        r.struPPPConfig.byRedialMode = 0xFF;
        // A check box has just two states: 2 counts as checked and comes back from the store as 1.
        r.struPPPConfig.byRedial = 2;
    });
    Patch<NET_DVR_DECODERCFG>(hik_sdk::kGetDecoderCfg, 1, [](NET_DVR_DECODERCFG& d) {
        // Taken as a signed index this would be -1, the index of an empty selection. The page must
        // show 1200 all the same.
        d.dwBaudRate = 0xFFFFFFFF;
        d.byDataBit = 200;
        d.byStopBit = 9;
        d.byParity = 3;
        d.byFlowcontrol = 3;
        // One past the last protocol, which is item 64.
        d.wDecoderType = 65;
    });
    // Taken after the patches and before the form opens, so the fields not reassigned below are
    // compared with what the device held at that moment.
    NET_DVR_RS232CFG expected = Held<NET_DVR_RS232CFG>(hik_sdk::kGetRs232Cfg);
    NET_DVR_DECODERCFG decoder = Held<NET_DVR_DECODERCFG>(hik_sdk::kGetDecoderCfg, 1);
    // BitBtn1 stores the pages and writes the records to the device. The form can still be
    // examined after Open returns.
    TDVRSysSetForm& f = Open([](TDVRSysSetForm& f) { f.BitBtn1->UserClick(); });
    ExpectShown(*f.SerialPage->TabSheet8, {{"RS232ComboBox1", "1200"},
                                           {"RS232ComboBox2", "8"},
                                           {"RS232ComboBox3", "1"},
                                           {"RS232ComboBox4", "无校验"},
                                           {"RS232ComboBox5", "无"},
                                           {"RS232ComboBox6", "控制台"},
                                           {"RS232ComboBox7", "主动"},
                                           {"RS232ComboBox8", "拨入者制定"},
                                           {"RS232ChkBox2", "[x]"},
                                           {"DecComboBox1", "1200"},
                                           {"DecComboBox2", "8"},
                                           {"DecComboBox3", "1"},
                                           {"DecComboBox4", "无校验"},
                                           {"DecComboBox5", "无"},
                                           {"DecComboBox6", "YouLi"}});
    // These are the item numbers of the defaults shown above. The comparison covers the whole
    // record, so a store that touched any other field would fail too.
    expected.dwBaudRate = 6;
    expected.byDataBit = 3;
    expected.byStopBit = expected.byParity = expected.byFlowcontrol = 0;
    expected.dwWorkMode = 1;
    expected.struPPPConfig.byPPPMode = expected.struPPPConfig.byRedialMode = 0;
    expected.struPPPConfig.byRedial = 1;
    EXPECT_TRUE(SameBytes(Held<NET_DVR_RS232CFG>(hik_sdk::kGetRs232Cfg), expected));
    // Channel 1's decoder falls back to the same items as the port: 6 for the rate, 3 for the data
    // bits, 0 for the rest.
    decoder.dwBaudRate = 6;
    decoder.byDataBit = 3;
    decoder.byStopBit = decoder.byParity = decoder.byFlowcontrol = 0;
    decoder.wDecoderType = 0;
    EXPECT_TRUE(SameBytes(Held<NET_DVR_DECODERCFG>(hik_sdk::kGetDecoderCfg, 1), decoder));
}

// Every control changed to a value that neither sample nor any default holds: the whole RS-232
// record and the shown decoder come out as expected, every other decoder as it was.
TEST_F(DvrEditorTest, EverySerialControlIsStoredIntoItsField) {
    UseDevice("large");
    NET_DVR_RS232CFG rs232 = Held<NET_DVR_RS232CFG>(hik_sdk::kGetRs232Cfg);
    std::vector<NET_DVR_DECODERCFG> decoders;
    for (int c = 1; c <= kLargeChannels; ++c)
        decoders.push_back(Held<NET_DVR_DECODERCFG>(hik_sdk::kGetDecoderCfg, c));
    Open([](TDVRSysSetForm& f) {
        TSerialPage& p = *f.SerialPage;
        ASSERT_TRUE(f.PageControl1->UserSelect(kSerialPage));
        const std::pair<ui::ComboBox*, int> lists[] = {
            {p.RS232ComboBox1, 13}, {p.RS232ComboBox2, 0}, {p.RS232ComboBox3, 1},
            {p.RS232ComboBox4, 1},  {p.RS232ComboBox5, 1}, {p.RS232ComboBox7, 0},
            {p.RS232ComboBox8, 1},  {p.DecComboBox1, 1},   {p.DecComboBox2, 2},
            {p.DecComboBox3, 1},    {p.DecComboBox4, 1},   {p.DecComboBox5, 2},
            {p.DecComboBox6, 51}};
        ASSERT_TRUE(p.DecChnComboBox->UserSelect(2));
        for (auto [list, item] : lists) ASSERT_TRUE(list->UserSelect(item)) << list->Name();
        ASSERT_TRUE(p.RS232ChkBox2->UserClick());
        const std::pair<ui::Edit*, const char*> edits[] = {
            {p.RS232Edit1, "拨号用户"},    {p.RS232Edit2, "pw"},
            {p.RS232Edit3, "10.9.8.7"},    {p.RS232Edit4, "10.9.8.6"},
            {p.RS232Edit6, "255.0.0.0"},   {p.RS232Edit5, " 4294967295 "},
            {p.RS232Edit7, "13800138000"}, {p.DecEdit, "65535"}};
        for (auto [edit, text] : edits) ASSERT_TRUE(edit->UserSetText(text)) << edit->Name();
        // The work mode last: the dial-up controls are greyed but still stored.
        ASSERT_TRUE(p.RS232ComboBox6->UserSelect(2));
        f.BitBtn2->UserClick();
        f.BitBtn1->UserClick();
    });
    EXPECT_TRUE(Messages().empty());
    rs232.dwBaudRate = 13;
    rs232.byDataBit = 0;
    rs232.byStopBit = 1;
    rs232.byParity = 1;
    rs232.byFlowcontrol = 1;
    rs232.dwWorkMode = 2;
    hik_sdk::NET_DVR_PPPCFG& ppp = rs232.struPPPConfig;
    ppp.byPPPMode = 0;
    ppp.byRedialMode = 1;
    ppp.byRedial = 0;
    SetField(ppp.sUsername, "拨号用户");
    SetField(ppp.sPassword, "pw");
    SetField(ppp.sRemoteIP, "10.9.8.7");
    SetField(ppp.sLocalIP, "10.9.8.6");
    SetField(ppp.sLocalIPMask, "255.0.0.0");
    ppp.dwMTU = 0xFFFFFFFFu;
    SetField(ppp.sTelephoneNumber, "13800138000");
    EXPECT_TRUE(SameBytes(Held<NET_DVR_RS232CFG>(hik_sdk::kGetRs232Cfg), rs232));
    NET_DVR_DECODERCFG& d = decoders[2];
    d.dwBaudRate = 1;
    d.byDataBit = 2;
    d.byStopBit = 1;
    d.byParity = 1;
    d.byFlowcontrol = 2;
    d.wDecoderType = 51;
    d.wDecoderAddress = 65535;
    for (int c = 1; c <= kLargeChannels; ++c)
        EXPECT_TRUE(SameBytes(Held<NET_DVR_DECODERCFG>(hik_sdk::kGetDecoderCfg, c),
                              decoders[static_cast<std::size_t>(c - 1)]))
            << "channel " << c;
}

TEST_F(DvrEditorTest, TheWorkModeGreysTheDialUpControlsOutsideNarrowBand) {
    UseDevice("large");
    Open([](TDVRSysSetForm& f) {
        TSerialPage& p = *f.SerialPage;
        // The controls that belong to the dial-up connection. The port's own settings, such as the
        // baud rate, are left out because they apply in every mode.
        const std::vector<ui::Control*> dial_up = {p.RS232ComboBox7, p.RS232ComboBox8, p.RS232Edit1,
                                                   p.RS232Edit2,     p.RS232Edit3,     p.RS232Edit4,
                                                   p.RS232Edit5,     p.RS232Edit6,     p.RS232Edit7,
                                                   p.RS232ChkBox1,   p.RS232ChkBox2};
        ASSERT_TRUE(f.PageControl1->UserSelect(kSerialPage));
        // The large device opens in mode 0, narrow band, so starting with 1 makes a real change.
        // Ending with 0 shows that the greying is also taken back.
        for (int mode : {1, 2, 0}) {
            ASSERT_TRUE(p.RS232ComboBox6->UserSelect(mode));
            for (ui::Control* c : dial_up) {
                // Enabled state and colour are separate properties, and the rule has to set both.
                EXPECT_EQ(c->Enabled(), mode == 0) << c->Name() << " mode " << mode;
                EXPECT_EQ(c->GetColor(), mode == 0 ? ui::clWindow : ui::clBtnFace) << c->Name();
            }
        }
        // If the work-mode list were greyed along with the others, the user could not get back to
        // narrow band.
        for (ui::Control* c : {static_cast<ui::Control*>(p.RS232ComboBox1),
                               static_cast<ui::Control*>(p.RS232ComboBox6)})
            EXPECT_TRUE(c->Enabled()) << c->Name();
    });
}

// The rule must also be applied when the record is shown, not just when the user picks a mode.
// Greying leaves the text in place, so the stored settings stay readable.
TEST_F(DvrEditorTest, ASmallDeviceInTransparentModeShowsItsDialUpSettingsGreyed) {
    UseDevice("small");
    TDVRSysSetForm& f = Open();
    EXPECT_FALSE(f.SerialPage->RS232Edit1->Enabled());
    EXPECT_EQ(f.SerialPage->RS232Edit1->GetColor(), ui::clBtnFace);
    EXPECT_EQ(f.SerialPage->RS232Edit1->Text(), "yyt_dial");
}

// Texts longer than their fields are cut at a character boundary; a text that fills its
// field exactly is stored without a terminating zero.
TEST_F(DvrEditorTest, DialUpTextsAreBoundedByTheirFields) {
    // This sample is in transparent mode, where the dial-up edits are greyed, so the texts are set
    // with SetText and not as user input.
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        TSerialPage& p = *f.SerialPage;
        p.RS232Edit1->SetText("A拨号用户名称很长很长很长很长很长很长");  // 35 bytes
        // 19 characters for a field of 16 bytes: the last three are dropped and no zero is added.
        p.RS232Edit2->SetText("0123456789abcdefXYZ");
        // Exactly 16 bytes, the size of the field, so nothing is cut.
        p.RS232Edit3->SetText("255.255.255.255x");
        // 17 characters of two bytes each make 34 bytes. Sixteen of them fill the 32-byte field to
        // its end.
        p.RS232Edit7->SetText("电话号码电话号码电话号码电话号码电");
        f.BitBtn1->UserClick();
    });
    const hik_sdk::NET_DVR_PPPCFG ppp = Held<NET_DVR_RS232CFG>(hik_sdk::kGetRs232Cfg).struPPPConfig;
    // Takes the array by reference so that sizeof gives the field's size. With the explicit length
    // the string keeps zeros and doesn't search for a terminator.
    auto bytes = [](const auto& field) {
        return std::string(reinterpret_cast<const char*>(field), sizeof field);
    };
    // "A" and fifteen two-byte characters take 31 bytes. The next character would need two and
    // just one is left, so that byte becomes zero.
    EXPECT_EQ(bytes(ppp.sUsername),
              platform::ansi::ToAnsi("A拨号用户名称很长很长很长很长很") + '\0');
    EXPECT_EQ(bytes(ppp.sPassword), "0123456789abcdef");
    EXPECT_EQ(bytes(ppp.sRemoteIP), "255.255.255.255x");
    EXPECT_EQ(bytes(ppp.sTelephoneNumber),
              platform::ansi::ToAnsi("电话号码电话号码电话号码电话号码"));
    // A field nobody edited: 11 characters and five zeros make up its 16 bytes.
    EXPECT_EQ(bytes(ppp.sLocalIP), std::string("172.16.0.64") + std::string(5, '\0'));
}

// A number that does not convert or does not fit ends the store at its row: the rows before it
// are stored, the rows after it and the later stores are not, and nothing is written.
TEST_F(DvrEditorTest, ABadSerialNumberEndsTheStoreAtItsRow) {
    // Two kinds of refusal. The MTU is converted as an unsigned 32-bit number, so -1 and
    // 4294967296 fail to convert. The decoder address converts first and is then checked against
    // 16 bits, so 65536 and -3 get the range message, while an empty text fails to convert.
    struct {
        const char* edit;
        const char* text;
        const char* message;
    } cases[] = {
        {"RS232Edit5", "15OO", "'15OO' is not a valid integer value"},
        {"RS232Edit5", "-1", "'-1' is not a valid integer value"},
        {"RS232Edit5", "4294967296", "'4294967296' is not a valid integer value"},
        {"DecEdit", "", "'' is not a valid integer value"},
        {"DecEdit", "65536", "Value must be between 0 and 65535"},
        {"DecEdit", "-3", "Value must be between 0 and 65535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        // Each case starts from a fresh copy of the sample and an empty message list, or the
        // counts below would include the case before.
        fs::remove_all(Device());
        UseDevice("small");
        const auto before = DeviceFiles();
        ui::testing::ClearMessages();
        TDVRSysSetForm& f = Open([&](TDVRSysSetForm& f) {
            // Drops the calls made while opening, so that NewCalls shows just what the click
            // caused.
            ForgetCalls();
            // Valid edits placed around the bad one, to show how far the store got. The mask comes
            // before the MTU and the telephone number after it, the decoder type comes before its
            // address, and the ATM address belongs to a later store.
            f.SerialPage->RS232Edit6->SetText("255.255.255.128");
            f.SerialPage->RS232Edit7->SetText("110");
            f.SerialPage->DecComboBox6->SetItemIndex(3);
            f.TransactionPage->ATMIPEdit->SetText("10.0.0.9");
            f.Get<ui::Edit>(c.edit).SetText(c.text);
            EXPECT_FALSE(f.BitBtn1->UserClick());
        });
        EXPECT_TRUE(NewCalls().empty());
        EXPECT_TRUE(DeviceFiles() == before);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, c.message);
        // The form's own records, not the device's: rows stored before the failure stay changed in
        // memory although nothing was written.
        const hik_sdk::NET_DVR_PPPCFG& ppp = f.HikConfig.Rs232.struPPPConfig;
        const bool in_mtu = std::string(c.edit) == "RS232Edit5";
        EXPECT_EQ(FieldText(ppp.sLocalIPMask), "255.255.255.128");
        // With a bad MTU the telephone number and the decoder type (8) keep their old values. With
        // a bad decoder address both were already stored, giving "110" and 3.
        EXPECT_EQ(FieldText(ppp.sTelephoneNumber), in_mtu ? "02087654321" : "110");
        EXPECT_EQ(f.HikConfig.Decoders[0].wDecoderType, in_mtu ? 8 : 3);
        EXPECT_EQ(FieldText(f.HikConfig.FrameFormat.sATMIP), "192.168.1.90");
    }
}

// A serial record the device did not give leaves the rows as the form defines them; the store
// leaves its zeros alone (nothing of it is written) and raises nothing over its empty MTU.
TEST_F(DvrEditorTest, AFailedSerialReadLeavesTheRowsAsDesigned) {
    UseDevice("large");
    // Set up before Open, because the records are read while the form opens.
    Fail("112", "0");
    const auto before = FileBytes(Device() / "RS232CFG.bin");
    TDVRSysSetForm& f = Open([](TDVRSysSetForm& f) { f.BitBtn1->UserClick(); });
    EXPECT_TRUE(Messages().empty());
    // -1 means that no item is selected. This differs from a record that was read but holds values
    // outside the lists, which would show the default items.
    for (ui::ComboBox* list : {f.SerialPage->RS232ComboBox1, f.SerialPage->RS232ComboBox6})
        EXPECT_EQ(list->ItemIndex(), -1) << list->Name();
    // An empty RS232Edit5 would normally fail to convert. That no message appears shows that the
    // store passes over a record that was not read.
    for (ui::Edit* edit : {f.SerialPage->RS232Edit1, f.SerialPage->RS232Edit5})
        EXPECT_EQ(edit->Text(), "") << edit->Name();
    // No work mode was read, so the greying rule has not been applied.
    EXPECT_TRUE(f.SerialPage->RS232Edit7->Enabled());
    EXPECT_EQ(FileBytes(Device() / "RS232CFG.bin"), before);
    // The decoders were read and are shown all the same.
    EXPECT_EQ(f.SerialPage->DecComboBox6->Text(), "Howell");
}

// A copy-to of channel 1's decoder onto the device's other channels writes the same settings
// into all of them; the next store, with the copy carried out, writes the shown channel alone.
// A device with a single channel has only the shown one to write.
TEST_F(DvrEditorTest, TheDecoderCopyToWritesTheShownDecoderIntoTheMarkedChannels) {
    struct {
        const char* name;
        int channels;
        std::vector<int> ticked;
    } cases[] = {{"four channels", 4, {1, 2, 3}}, {"a single channel", 1, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Device());
        UseDevice("small");
        PatchDevice([&](hik_sdk::NET_DVR_DEVICECFG& d) {
            d.byChanNum = static_cast<std::uint8_t>(c.channels);
        });
        std::vector<NET_DVR_DECODERCFG> decoders;
        for (int k = 1; k <= 4; ++k)
            decoders.push_back(Held<NET_DVR_DECODERCFG>(hik_sdk::kGetDecoderCfg, k));
        int rows = -1;
        Open([&](TDVRSysSetForm& f) {
            TSerialPage& p = *f.SerialPage;
            ASSERT_TRUE(f.PageControl1->UserSelect(kSerialPage));
            ASSERT_TRUE(p.DecComboBox6->UserSelect(40));
            ASSERT_TRUE(p.DecComboBox1->UserSelect(9));
            ASSERT_TRUE(p.DecEdit->UserSetText("21"));
            ui::testing::PushDriver([&](ui::Form& shown) {
                auto& dialog = dynamic_cast<TChnSelectForm&>(shown);
                rows = dialog.ChnListView->Count();
                for (int r : c.ticked) ASSERT_TRUE(dialog.ChnListView->UserCheck(r, true));
                ASSERT_TRUE(dialog.BitBtn1->UserClick());
            });
            ASSERT_TRUE(p.BitBtn8->UserClick());
            f.BitBtn1->UserClick();
            ASSERT_TRUE(p.DecEdit->UserSetText("22"));
            f.BitBtn1->UserClick();
        });
        EXPECT_EQ(rows, c.channels);
        const NET_DVR_DECODERCFG first = decoders[0];
        for (int k = 1; k <= 4; ++k) {
            NET_DVR_DECODERCFG& d = decoders[static_cast<std::size_t>(k - 1)];
            if (k <= c.channels) {
                d.dwBaudRate = 9;
                d.byDataBit = first.byDataBit;
                d.byStopBit = first.byStopBit;
                d.byParity = first.byParity;
                d.byFlowcontrol = first.byFlowcontrol;
                d.wDecoderType = 40;
                d.wDecoderAddress = k == 1 ? 22 : 21;
            }
            EXPECT_TRUE(SameBytes(Held<NET_DVR_DECODERCFG>(hik_sdk::kGetDecoderCfg, k), d))
                << "channel " << k;
        }
    }
}

}  // namespace
}  // namespace quenmar::test
