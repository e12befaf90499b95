// The alarm inputs and outputs page: what it shows of each input and output, what it stores
// back, the PTZ linkage dialog per channel, the hold times, and copying to other inputs and
// outputs.
#include "dialogs/chn_select_form.h"
#include "dialogs/ptz_set_form.h"
#include "dvr_editor/record_fields.h"
#include "tests/dvr_editor/dvr_fixture.h"
#include "tests/dvr_editor/page_checks.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_ALARMINCFG;
using hik_sdk::NET_DVR_ALARMOUTCFG;

constexpr int kAlarmPage = 4;
// The large device's video channels and alarm inputs.
constexpr int kLargeChannels = 13;
constexpr int kLargeInputs = 10;

// One entry per row, so comparing the result with an expected vector checks the number of rows as
// well as their ticks. An empty list gives an empty vector.
std::vector<bool> CheckedRows(const ui::ListView& list) {
    std::vector<bool> rows;
    for (int i = 0; i < list.Count(); ++i) rows.push_back(list.Checked(i));
    return rows;
}

// The columns are the preset, the cruise and the PTZ track of the row's channel, in that order, as
// text. "-1" stands for a linkage that is off, so {"3", "-1", "-1"} means preset 3 and nothing
// else.
std::vector<std::string> SubItems(const ui::ListView& list, int row) {
    return {list.SubItem(row, 0), list.SubItem(row, 1), list.SubItem(row, 2)};
}

// Double-clicks a channel row with `driver` answering the PTZ linkage dialog.
void EditLinkage(TDVRSysSetForm& f, int row, std::function<void(TPTZSetForm&)> driver) {
    ui::ListView& list = *f.AlarmPage->LinkChnListView1;
    // The handler works on the selected row, so the row has to be selected before the
    // double-click. A failed assertion here returns from this helper only; the calling test goes
    // on.
    ASSERT_TRUE(list.UserSelect(row));
    // The driver has to be queued before the double-click, because the dialog opens and closes
    // inside that call. A form of another type fails the assertion and `driver` is not run.
    ui::testing::PushDriver([driver](ui::Form& shown) {
        auto* dialog = dynamic_cast<TPTZSetForm*>(&shown);
        ASSERT_NE(dialog, nullptr);
        driver(*dialog);
    });
    ui::Dispatch([&] { list.OnDblClick(list); });
}

// The copy-to dialog with `rows` ticked, closed with OK.
void PickTargets(ui::Button& button, std::vector<int> rows) {
    // `rows` counts from 0, so {1, 3} ticks the second and fourth input or output. It is captured
    // by value and the driver is queued before the click that opens the dialog. Another kind of
    // form would make the reference cast throw.
    ui::testing::PushDriver([rows](ui::Form& shown) {
        auto& dialog = dynamic_cast<TChnSelectForm&>(shown);
        for (int r : rows) ASSERT_TRUE(dialog.ChnListView->UserCheck(r, true));
        ASSERT_TRUE(dialog.BitBtn1->UserClick());
    });
    ASSERT_TRUE(button.UserClick());
}

TEST_F(DvrEditorTest, AlarmPageShowsTheSmallDevice) {
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        TAlarmPage& p = *f.AlarmPage;
        // Read before the page is selected, so the controls must be filled when the form opens. In
        // the edit names the last digit is the day and the digits before it the position, four to
        // a time segment: InputEdit40 is day 0, position 4, the stop minute of segment 0, and
        // InputEdit50 the start hour of segment 1.
        ExpectShown(*p.TabSheet3, {{"InputChnComboBox", "报警量1"},
                                   {"InputNameEdit", "前门门磁"},
                                   {"InputTypeComboBox", "常开"},
                                   {"InputChkBox4", "[x]"},
                                   {"InputChkBox1", "[ ]"},
                                   {"InputChkBox2", "[x]"},
                                   {"InputChkBox3", "[x]"},
                                   {"InputEdit10", "0"},
                                   {"InputEdit30", "8"},
                                   {"InputEdit40", "30"},
                                   {"InputEdit50", "18"},
                                   {"InputEdit35", "24"},
                                   {"OutputChnComboBox", "报警输出1"},
                                   {"OutputTimeComboBox", "30秒"},
                                   {"OutputEdit30", "24"}});
        EXPECT_EQ(CheckedRows(*p.OutputChnListView1), std::vector<bool>{true});
        EXPECT_EQ(CheckedRows(*p.LinkChnListView1), (std::vector<bool>{true, false, false, false}));
        EXPECT_EQ(SubItems(*p.LinkChnListView1, 0), (std::vector<std::string>{"3", "-1", "-1"}));
        // The position of an item matters, not its text: items 0 to 6 are stored as their own
        // index and the last one, item 7, as all ones. Inserting or reordering items would change
        // what a stored number means.
        EXPECT_EQ(p.OutputTimeComboBox->Items(),
                  (std::vector<std::string>{"5秒", "10秒", "30秒", "1分钟", "2分钟", "5分钟",
                                            "10分钟", "手动"}));

        ASSERT_TRUE(f.PageControl1->UserSelect(kAlarmPage));
        ASSERT_TRUE(p.InputChnComboBox->UserSelect(2));
        ExpectShown(*p.GroupBox5, {{"InputNameEdit", "收银台紧急按钮"},
                                   {"InputTypeComboBox", "常闭"},
                                   {"InputEdit30", "24"}});
        // Input 3 links the third channel only. Row 0 showed preset 3 for input 1, so the three
        // "-1" prove that choosing an input refills the old rows and leaves nothing of the
        // previous input behind.
        EXPECT_EQ(CheckedRows(*p.LinkChnListView1), (std::vector<bool>{false, false, true, false}));
        EXPECT_EQ(SubItems(*p.LinkChnListView1, 0), (std::vector<std::string>{"-1", "-1", "-1"}));
    });
}

TEST_F(DvrEditorTest, AlarmPageShowsTheLargeDevice) {
    UseDevice("large");
    Open([](TDVRSysSetForm& f) {
        TAlarmPage& p = *f.AlarmPage;
        ASSERT_TRUE(f.PageControl1->UserSelect(kAlarmPage));
        ExpectShown(*p.GroupBox5, {{"InputNameEdit", "一号库区南侧卷帘门门磁报警探测器"},
                                   {"InputTypeComboBox", "常闭"},
                                   {"InputChkBox1", "[x]"},
                                   {"InputChkBox2", "[x]"},
                                   {"InputChkBox3", "[x]"}});
        EXPECT_EQ(CheckedRows(*p.OutputChnListView1),
                  (std::vector<bool>{true, false, false, false}));
        EXPECT_EQ(SubItems(*p.LinkChnListView1, 0), (std::vector<std::string>{"1", "-1", "-1"}));
        EXPECT_EQ(SubItems(*p.LinkChnListView1, 1), (std::vector<std::string>{"-1", "2", "-1"}));

        // A preset number kept with its enable off shows as none.
        ASSERT_TRUE(p.InputChnComboBox->UserSelect(4));
        EXPECT_EQ(SubItems(*p.LinkChnListView1, 3), (std::vector<std::string>{"-1", "-1", "-1"}));
        EXPECT_EQ(SubItems(*p.LinkChnListView1, 4), (std::vector<std::string>{"5", "-1", "-1"}));
        ASSERT_TRUE(p.InputChnComboBox->UserSelect(9));
        EXPECT_EQ(SubItems(*p.LinkChnListView1, 12), (std::vector<std::string>{"-1", "-1", "1"}));
        EXPECT_EQ(CheckedRows(*p.OutputChnListView1),
                  (std::vector<bool>{false, true, false, false}));
        ASSERT_TRUE(p.InputChnComboBox->UserSelect(8));
        ExpectShown(*p.GroupBox5, {{"InputChkBox4", "[ ]"}, {"InputTypeComboBox", "常开"}});

        const char* const holds[] = {"30秒", "2分钟", "手动", "10分钟"};
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(p.OutputChnComboBox->UserSelect(i));
            EXPECT_EQ(p.OutputTimeComboBox->Text(), holds[i]) << i;
        }
        EXPECT_EQ(p.TabSheet3->Get<ui::Edit>("OutputEdit30").Text(), "24");
    });
}

// The item a hold time shows, and the hold time an item stores: the manual hold comes back as
// the all-ones value it was read as.
TEST(HoldTimes, ItemsAndValues) {
    // The value 7 must not show as item 7, although that is the index of the manual item: only
    // 0xFFFFFFFF selects it. Everything else above 6, even 0xFFFFFFFE, falls back to item 0.
    const std::pair<std::uint32_t, int> shown[] = {
        {0, 0}, {2, 2}, {6, 6}, {7, 0}, {100, 0}, {0xFFFFFFFEu, 0}, {0xFFFFFFFFu, 7}};
    for (auto [delay, item] : shown) EXPECT_EQ(HoldTimeItem(delay), item) << delay;
    for (int item = 0; item < 7; ++item)
        EXPECT_EQ(HoldTimeOf(item), static_cast<std::uint32_t>(item));
    EXPECT_EQ(HoldTimeOf(7), 0xFFFFFFFFu);
}

TEST_F(DvrEditorTest, ChoosingTheManualHoldStoresAllOnes) {
    UseDevice("large");
    Open([](TDVRSysSetForm& f) {
        TAlarmPage& p = *f.AlarmPage;
        ASSERT_TRUE(f.PageControl1->UserSelect(kAlarmPage));
        // BitBtn2 stores and the test carries on with the same form, so each output is stored
        // before the next one is chosen. The third output is stored without an edit, to show that
        // a manual hold survives being read and written back.
        ASSERT_TRUE(p.OutputTimeComboBox->UserSelect(7));  // output 1: 30 s before
        f.BitBtn2->UserClick();
        ASSERT_TRUE(p.OutputChnComboBox->UserSelect(2));  // manual already, left alone
        f.BitBtn2->UserClick();
        ASSERT_TRUE(p.OutputChnComboBox->UserSelect(3));
        ASSERT_TRUE(p.OutputTimeComboBox->UserSelect(4));
        f.BitBtn1->UserClick();
    });
    // Output 2 is never chosen and keeps its 4. Output 3 was manual already, and output 4 goes
    // from 6, its 10 minutes, to 4.
    const std::uint32_t expected[] = {0xFFFFFFFFu, 4, 0xFFFFFFFFu, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Held<NET_DVR_ALARMOUTCFG>(hik_sdk::kGetAlarmOutCfg, i).dwAlarmOutDelay,
                  expected[i])
            << i;
}

// Every control of an input changed to a value that neither the sample nor a default holds:
// the input's record comes out as expected byte for byte, every other input as it was.
TEST_F(DvrEditorTest, EveryInputControlIsStoredIntoItsField) {
    UseDevice("large");
    std::vector<NET_DVR_ALARMINCFG> inputs;
    for (int i = 0; i < kLargeInputs; ++i)
        inputs.push_back(Held<NET_DVR_ALARMINCFG>(hik_sdk::kGetAlarmInCfg, i));
    NET_DVR_ALARMOUTCFG output = Held<NET_DVR_ALARMOUTCFG>(hik_sdk::kGetAlarmOutCfg, 1);
    Open([](TDVRSysSetForm& f) {
        TAlarmPage& p = *f.AlarmPage;
        ASSERT_TRUE(f.PageControl1->UserSelect(kAlarmPage));
        ASSERT_TRUE(p.InputChnComboBox->UserSelect(1));
        ASSERT_TRUE(p.InputNameEdit->UserSetText("北门门磁二"));
        ASSERT_TRUE(p.InputTypeComboBox->UserSelect(1));
        ASSERT_TRUE(p.InputChkBox4->UserClick());
        ASSERT_TRUE(p.InputChkBox1->UserClick());
        ASSERT_TRUE(p.InputChkBox3->UserClick());
        ASSERT_TRUE(p.OutputChnListView1->UserCheck(1, false));
        ASSERT_TRUE(p.OutputChnListView1->UserCheck(2, true));
        ASSERT_TRUE(p.LinkChnListView1->UserCheck(1, false));
        ASSERT_TRUE(p.LinkChnListView1->UserCheck(kLargeChannels - 1, true));
        EditLinkage(f, kLargeChannels - 1, [](TPTZSetForm& d) {
            ASSERT_TRUE(d.CheckBox1->UserClick());
            ASSERT_TRUE(d.Edit1->UserSetText(" 255 "));
            ASSERT_TRUE(d.CheckBox3->UserClick());
            ASSERT_TRUE(d.Edit3->UserSetText("7"));
            ASSERT_TRUE(d.BitBtn1->UserClick());
        });
        ASSERT_TRUE(p.InputSchedule->TabSet->UserSelect(6));
        ASSERT_TRUE(p.TabSheet3->Get<ui::Edit>("InputEdit66").UserSetText("12"));
        ASSERT_TRUE(p.OutputChnComboBox->UserSelect(1));
        ASSERT_TRUE(p.OutputTimeComboBox->UserSelect(5));
        ASSERT_TRUE(p.OutputSchedule->TabSet->UserSelect(2));
        ASSERT_TRUE(p.TabSheet3->Get<ui::Edit>("OutputEdit72").UserSetText("23"));
        f.BitBtn1->UserClick();
    });
    EXPECT_TRUE(Messages().empty());
    NET_DVR_ALARMINCFG& in = inputs[1];
    SetField(in.sAlarmInName, "北门门磁二");
    in.byAlarmType = 1;
    in.byAlarmInHandle = 0;
    in.struAlarmHandleType = {hik_sdk::kHandleSound | hik_sdk::kHandleAlarmOut, {0, 0, 1, 0}};
    in.byRelRecordChan[1] = 0;  // rows 1 and 2 were checked
    const int last = kLargeChannels - 1;
    in.byRelRecordChan[last] = 1;
    in.byEnablePreset[last] = 1;
    in.byPresetNo[last] = 255;
    in.byEnablePtzTrack[last] = 1;
    in.byPTZTrack[last] = 7;
    in.struAlarmTime.struTime[6][1].byStartMin = 12;
    for (int i = 0; i < kLargeInputs; ++i)
        EXPECT_TRUE(SameBytes(Held<NET_DVR_ALARMINCFG>(hik_sdk::kGetAlarmInCfg, i),
                              inputs[static_cast<std::size_t>(i)]))
            << "input " << i;
    output.dwAlarmOutDelay = 5;
    output.struAlarmOutTime.struTime[2][1].byStopHour = 23;
    EXPECT_TRUE(SameBytes(Held<NET_DVR_ALARMOUTCFG>(hik_sdk::kGetAlarmOutCfg, 1), output));
}

// The dialog shows the row's values; OK puts back the ticked numbers and -1 for the rest; the
// record changes only with the next store. An unticked preset keeps its number.
TEST_F(DvrEditorTest, ThePtzLinkageDialogEditsOneChannelsRow) {
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        TAlarmPage& p = *f.AlarmPage;
        ASSERT_TRUE(f.PageControl1->UserSelect(kAlarmPage));
        ui::Dispatch([&] { p.LinkChnListView1->OnDblClick(*p.LinkChnListView1); });  // no row
        EXPECT_EQ(ui::testing::PendingDrivers(), 0u);

        std::string caption;
        std::vector<std::string> shown;
        // Opened on a row that holds {3, -1, -1}. A "-1" appears in the dialog as an unticked box
        // with the text 0, not as the number -1, which gives "[x]3", "[ ]0", "[ ]0".
        EditLinkage(f, 0, [&](TPTZSetForm& d) {
            caption = d.Caption();
            for (int k = 0; k < 3; ++k)
                shown.push_back(ShownValue(*d.RowCheckBox(k)) + d.RowEdit(k)->Text());
            d.Edit2->SetText("9");  // unticked: not taken
            // BitBtn2 gives the dialog up, so the row must still read {3, -1, -1} afterwards.
            ASSERT_TRUE(d.BitBtn2->UserClick());
        });
        EXPECT_EQ(caption, "PTZ联动");
        EXPECT_EQ(shown, (std::vector<std::string>{"[x]3", "[ ]0", "[ ]0"}));
        EXPECT_EQ(SubItems(*p.LinkChnListView1, 0), (std::vector<std::string>{"3", "-1", "-1"}));

        EditLinkage(f, 1, [](TPTZSetForm& d) {
            ASSERT_TRUE(d.CheckBox2->UserClick());
            ASSERT_TRUE(d.Edit2->UserSetText("4"));
            ASSERT_TRUE(d.BitBtn1->UserClick());
        });
        EXPECT_EQ(SubItems(*p.LinkChnListView1, 1), (std::vector<std::string>{"-1", "4", "-1"}));
        // The list row already shows cruise 4 while the record still has the cruise off. OK in the
        // dialog changes the row alone; the record follows when BitBtn1 stores the page.
        EXPECT_EQ(f.HikConfig.AlarmIns[0].byEnableCruise[1], 0);

        // Unticking the preset puts -1 into the row. The store must turn that into enable 0 and
        // leave byPresetNo at 3, rather than writing -1 into a byte, where it would become 255.
        EditLinkage(f, 0, [](TPTZSetForm& d) {
            ASSERT_TRUE(d.CheckBox1->UserClick());  // untick the preset
            ASSERT_TRUE(d.BitBtn1->UserClick());
        });
        f.BitBtn1->UserClick();
    });
    const auto input = Held<NET_DVR_ALARMINCFG>(hik_sdk::kGetAlarmInCfg, 0);
    EXPECT_EQ(input.byEnablePreset[0], 0);
    EXPECT_EQ(input.byPresetNo[0], 3);
    EXPECT_EQ(input.byEnableCruise[1], 1);
    EXPECT_EQ(input.byCruiseNo[1], 4);
}

// A number typed into the dialog that is no whole number of the byte's range ends the store
// with the platform's message: that channel keeps every byte, the channels before it are
// stored, the later stores and the write do not run.
TEST_F(DvrEditorTest, ABadLinkageNumberStoresNothingForItsChannel) {
    struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"abc", "'abc' is not a valid integer value"},
        {"3.5", "'3.5' is not a valid integer value"},
        {"256", "Value must be -1 or between 0 and 255"},
        {"-2", "Value must be -1 or between 0 and 255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(Device());
        UseDevice("small");
        const auto before = DeviceFiles();
        const NET_DVR_ALARMINCFG read = Held<NET_DVR_ALARMINCFG>(hik_sdk::kGetAlarmInCfg, 0);
        ui::testing::ClearMessages();
        TDVRSysSetForm& f = Open([&](TDVRSysSetForm& f) {
            TAlarmPage& p = *f.AlarmPage;
            ASSERT_TRUE(f.PageControl1->UserSelect(kAlarmPage));
            ASSERT_TRUE(p.LinkChnListView1->UserCheck(1, true));
            ASSERT_TRUE(p.LinkChnListView1->UserCheck(2, true));
            EditLinkage(f, 2, [&](TPTZSetForm& d) {
                ASSERT_TRUE(d.CheckBox3->UserClick());
                ASSERT_TRUE(d.Edit3->UserSetText(c.text));
                ASSERT_TRUE(d.CheckBox1->UserClick());
                ASSERT_TRUE(d.Edit1->UserSetText("6"));
                ASSERT_TRUE(d.BitBtn1->UserClick());
            });
            ASSERT_TRUE(p.OutputTimeComboBox->UserSelect(6));
            ForgetCalls();
            EXPECT_FALSE(f.BitBtn1->UserClick());
        });
        EXPECT_TRUE(NewCalls().empty());
        EXPECT_TRUE(DeviceFiles() == before);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, c.message);
        const NET_DVR_ALARMINCFG& input = f.HikConfig.AlarmIns[0];
        EXPECT_EQ(input.byRelRecordChan[1], 1);
        EXPECT_EQ(input.byRelRecordChan[2], read.byRelRecordChan[2]);
        EXPECT_EQ(input.byEnablePreset[2], read.byEnablePreset[2]);
        EXPECT_EQ(input.byEnablePtzTrack[2], read.byEnablePtzTrack[2]);
        EXPECT_EQ(input.byPTZTrack[2], read.byPTZTrack[2]);
        EXPECT_EQ(f.HikConfig.AlarmOuts[0].dwAlarmOutDelay, 2u);
    }
}

// A copy-to with inputs 2 and 4 ticked while input 1 is shown stores the shown controls into
// inputs 1, 2 and 4 and no other; the outputs' copy-to likewise.
TEST_F(DvrEditorTest, CopyToCarriesTheShownInputOrOutputToTheMarkedOnes) {
    UseDevice("large");
    std::vector<NET_DVR_ALARMINCFG> inputs;
    for (int i = 0; i < kLargeInputs; ++i)
        inputs.push_back(Held<NET_DVR_ALARMINCFG>(hik_sdk::kGetAlarmInCfg, i));
    std::vector<NET_DVR_ALARMOUTCFG> outputs;
    for (int i = 0; i < 4; ++i)
        outputs.push_back(Held<NET_DVR_ALARMOUTCFG>(hik_sdk::kGetAlarmOutCfg, i));
    Open([](TDVRSysSetForm& f) {
        TAlarmPage& p = *f.AlarmPage;
        ASSERT_TRUE(f.PageControl1->UserSelect(kAlarmPage));
        ASSERT_TRUE(p.InputNameEdit->UserSetText("同名探测器"));
        ASSERT_TRUE(p.InputChkBox1->UserClick());
        PickTargets(*p.BitBtn17, {1, 3});
        ASSERT_TRUE(p.OutputChnComboBox->UserSelect(1));
        ASSERT_TRUE(p.OutputTimeComboBox->UserSelect(1));
        PickTargets(*p.BitBtn3, {3});
        f.BitBtn1->UserClick();
    });
    for (int i : {0, 1, 3}) {
        NET_DVR_ALARMINCFG& in = inputs[static_cast<std::size_t>(i)];
        const NET_DVR_ALARMINCFG shown = inputs[0];
        const NET_DVR_ALARMINCFG own = in;
        std::memcpy(&in, &shown, sizeof in);
        // A number whose enable the shown row leaves off keeps the target's own value.
        for (int j = 0; j < kLargeChannels; ++j) {
            if (!shown.byEnablePreset[j]) in.byPresetNo[j] = own.byPresetNo[j];
            if (!shown.byEnableCruise[j]) in.byCruiseNo[j] = own.byCruiseNo[j];
            if (!shown.byEnablePtzTrack[j]) in.byPTZTrack[j] = own.byPTZTrack[j];
        }
        // The bytes past the device's channels have no row: the target keeps its own.
        for (int j = kLargeChannels; j < 16; ++j) {
            in.byRelRecordChan[j] = own.byRelRecordChan[j];
            in.byEnablePreset[j] = own.byEnablePreset[j];
            in.byPresetNo[j] = own.byPresetNo[j];
            in.byEnableCruise[j] = own.byEnableCruise[j];
            in.byCruiseNo[j] = own.byCruiseNo[j];
            in.byEnablePtzTrack[j] = own.byEnablePtzTrack[j];
            in.byPTZTrack[j] = own.byPTZTrack[j];
        }
        SetField(in.sAlarmInName, "同名探测器");
        in.struAlarmHandleType.dwHandleType &= ~hik_sdk::kHandleMonitorWarning;
    }
    for (int i = 0; i < kLargeInputs; ++i)
        EXPECT_TRUE(SameBytes(Held<NET_DVR_ALARMINCFG>(hik_sdk::kGetAlarmInCfg, i),
                              inputs[static_cast<std::size_t>(i)]))
            << "input " << i;
    for (int i : {1, 3}) {
        NET_DVR_ALARMOUTCFG& out = outputs[static_cast<std::size_t>(i)];
        out.dwAlarmOutDelay = 1;
        out.struAlarmOutTime = outputs[1].struAlarmOutTime;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SameBytes(Held<NET_DVR_ALARMOUTCFG>(hik_sdk::kGetAlarmOutCfg, i),
                              outputs[static_cast<std::size_t>(i)]))
            << "output " << i;
}

TEST_F(DvrEditorTest, WithoutAlarmInputsOrOutputsThePageStoresNone) {
    UseDevice("small");
    // With both counts at 0 there is no record for the page to show or store. The name is typed in
    // all the same, to prove that the store neither fails on it nor sends it.
    PatchDevice([](hik_sdk::NET_DVR_DEVICECFG& d) {
        d.byAlarmInPortNum = 0;
        d.byAlarmOutPortNum = 0;
    });
    const auto before = DeviceFiles();
    TDVRSysSetForm& f = Open([](TDVRSysSetForm& f) {
        f.AlarmPage->InputNameEdit->SetText("无");
        f.BitBtn1->UserClick();
    });
    EXPECT_FALSE(f.AlarmPage->InputChnComboBox->Enabled());
    EXPECT_FALSE(f.AlarmPage->OutputChnComboBox->Enabled());
    EXPECT_EQ(f.AlarmPage->InputNameEdit->Text(), "无");
    EXPECT_TRUE(Messages().empty());
    // Unchanged files alone would not rule out a write of equal bytes, so the calls are searched
    // for the two set commands as well.
    for (const Call& c : Calls()) {
        EXPECT_NE(c.command, static_cast<long>(hik_sdk::kSetAlarmInCfg));
        EXPECT_NE(c.command, static_cast<long>(hik_sdk::kSetAlarmOutCfg));
    }
    for (const char* file : {"ALARMINCFG-00.bin", "ALARMOUTCFG-00.bin"})
        EXPECT_EQ(DeviceFiles().at(file), before.at(file)) << file;
}

}  // namespace
}  // namespace quenmar::test
