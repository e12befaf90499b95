// The editor's show handler over the sample devices and over devices that fail or exceed the
// record set.
#include "common/layout.h"
#include "tests/dvr_editor/dvr_fixture.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_DEVICECFG;

// Collects the captions in row order, so comparing the result checks count and order together.
// Sub-items are left out, and an empty list gives an empty vector.
std::vector<std::string> RowCaptions(const ui::ListView& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.Count(); ++i) rows.push_back(list.Item(i).caption);
    return rows;
}

// Numbering starts at 1: Numbered("通道", 2) gives 通道1 and 通道2. With n at 0 the result is empty,
// which is what a list without entries should hold.
std::vector<std::string> Numbered(const std::string& text, int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(text + std::to_string(i));
    return out;
}

// The cases pin three stretches. The width starts at 7 and gains 21 for each of the first nine
// channels, so 9 gives 7 + 189 = 196. Each later channel adds 25, so 16 gives 196 + 175 = 371. At
// 29 the sum would be 696, and the limit of 688 takes over.
TEST(ChannelTabWidth, GrowsPerChannelAndStopsAtTheFormWidth) {
    const std::pair<int, int> cases[] = {{0, 7},    {1, 28},   {4, 91},   {9, 196},  {10, 221},
                                         {16, 371}, {28, 671}, {29, 688}, {30, 688}, {255, 688}};
    for (auto [n, width] : cases) EXPECT_EQ(ChannelTabWidth(n), width) << n;
}

// The name is both the device folder that UseDevice copies and the suffix of the test name, so it
// has to suit both. The counts must agree with that folder's device record, because the expected
// calls and captions are built from them.
struct Sample {
    const char* name;
    int channels, inputs, outputs;
};

class FormShowTest : public DvrEditorTest, public ::testing::WithParamInterface<Sample> {};

TEST_P(FormShowTest, ReadsEveryRecordInOrderAndBuildsThePerItemControls) {
    const Sample s = GetParam();
    UseDevice(s.name);
    TDVRSysSetForm& f = Open();

    // Compares the whole log, so an extra, missing or swapped read fails. The small sample expects
    // 27 calls: 3 device-wide, 12 for the channels, 4 inputs, 1 output, 1 serial, 4 decoders, the
    // frame format and the exceptions.
    EXPECT_EQ(Calls(), ShowReads(s.channels, s.inputs, s.outputs));
    EXPECT_EQ(f.ConfigLoaded, 1);
    EXPECT_EQ(f.ChannelCount, s.channels);
    EXPECT_EQ(f.AlarmInCount, s.inputs);
    EXPECT_EQ(f.AlarmOutCount, s.outputs);

    std::vector<std::string> tabs;
    // One-digit captions carry a leading space, so the tabs read " 9" and then "10".
    for (int c = 1; c <= s.channels; ++c) tabs.push_back((c < 10 ? " " : "") + std::to_string(c));
    for (ui::TabSet* set : {f.ChannelPage->SelectChnTabSet, f.MotionPage->AlarmChnTabSet}) {
        EXPECT_EQ(set->Tabs(), tabs) << set->Name();
        EXPECT_EQ(set->Width(), ChannelTabWidth(s.channels)) << set->Name();
        EXPECT_EQ(set->TabIndex(), 0) << set->Name();
    }

    // Runs past the device's own channels up to kMaxChannels, since the form has both boxes for
    // each of those numbers whatever the device reports.
    for (int c = 1; c <= kMaxChannels; ++c) {
        for (const char* prefix : {"PlayChkBox", "PrvChkBox"}) {
            auto& box = f.Get<ui::CheckBox>(prefix + std::to_string(c));
            EXPECT_EQ(box.Enabled(), c <= s.channels) << box.Name();
            // Only boxes beyond the device's channels have a fixed state, unticked. Whether the
            // others are ticked is not checked here.
            if (c > s.channels) {
                EXPECT_FALSE(box.Checked()) << box.Name();
            }
        }
    }

    const auto channels = Numbered("通道", s.channels);
    EXPECT_EQ(RowCaptions(*f.AlarmPage->LinkChnListView1), channels);
    // Three sub-items per row: the preset, cruise and track of the first input, shown last.
    const auto input = Held<hik_sdk::NET_DVR_ALARMINCFG>(hik_sdk::kGetAlarmInCfg, 0);
    // A cleared enable byte hides the stored number: enable 1 with number 3 shows "3", while
    // enable 0 with number 3 shows "-1".
    auto linked = [](std::uint8_t enable, std::uint8_t number) {
        return enable ? std::to_string(number) : std::string("-1");
    };
    for (int i = 0; i < s.channels; ++i)
        EXPECT_EQ(
            f.AlarmPage->LinkChnListView1->Item(i).sub_items,
            (std::vector<std::string>{linked(input.byEnablePreset[i], input.byPresetNo[i]),
                                      linked(input.byEnableCruise[i], input.byCruiseNo[i]),
                                      linked(input.byEnablePtzTrack[i], input.byPTZTrack[i])}))
            << i;
    EXPECT_EQ(RowCaptions(*f.MotionPage->LinkChnListView2), channels);
    EXPECT_EQ(f.SerialPage->DecChnComboBox->Items(), channels);
    EXPECT_EQ(f.SerialPage->DecChnComboBox->ItemIndex(), 0);

    // Captions count from 1 while the input records are read from channel 0, so the selected item
    // 0 is captioned 报警量1.
    EXPECT_EQ(f.AlarmPage->InputChnComboBox->Items(), Numbered("报警量", s.inputs));
    EXPECT_EQ(f.AlarmPage->InputChnComboBox->ItemIndex(), 0);
    EXPECT_TRUE(f.AlarmPage->InputChnComboBox->Enabled());
    const auto outputs = Numbered("报警输出", s.outputs);
    EXPECT_EQ(f.AlarmPage->OutputChnComboBox->Items(), outputs);
    EXPECT_EQ(f.AlarmPage->OutputChnComboBox->ItemIndex(), 0);
    for (const char* list :
         {"OutputChnListView1", "OutputChnListView2", "OutputChnListView3", "OutputChnListView4"})
        EXPECT_EQ(RowCaptions(f.Get<ui::ListView>(list)), outputs) << list;

    // The user list has 16 entries whatever the sample's counts are: the first has its own
    // caption, and the rest run from 用户1 to 用户15.
    std::vector<std::string> users = {"超级用户"};
    for (int k = 1; k < 16; ++k) users.push_back("用户" + std::to_string(k));
    EXPECT_EQ(f.UserPage->ListBoxUser->Items(), users);
    EXPECT_EQ(f.TransactionPage->ExceptionComboBox->ItemIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, FormShowTest,
                         ::testing::Values(Sample{"small", 4, 4, 1}, Sample{"large", 13, 10, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DvrEditorTest, ShowStartsOnTheFirstPagesWithTheListsOfTheDeviceKind) {
    UseDevice("small");
    TDVRSysSetForm& f = Open([](TDVRSysSetForm& f) {
        // Visited pages before the show would not matter; the show itself starts them at 0.
        EXPECT_EQ(f.PageControl1->ActivePageIndex(), 0);
    });
    EXPECT_EQ(f.ChannelPage->PageControl2->ActivePageIndex(), 0);
    for (const char* book : {"NotebookUser", "RecordNotebook", "InputNotebook", "OutputNotebook"})
        EXPECT_EQ(f.Get<ui::Notebook>(book).PageIndex(), 0) << book;
    EXPECT_EQ(f.MotionPage->ChangeShapeTimer->Interval(), 50);
    EXPECT_FALSE(f.MotionPage->ChangeShapeTimer->Enabled());

    const std::vector<std::string> bauds = {"50",    "75",    "110",   "150",   "300",
                                            "600",   "1200",  "2400",  "4800",  "9600",
                                            "19200", "38400", "57600", "76800", "115.2K"};
    const std::vector<std::string> qualities = {"最好", "次好", "较好", "一般", "较差", "差"};
    const std::vector<std::string> resolutions = {"DCIF", "CIF", "QCIF", "4CIF", "2CIF"};
    const std::vector<std::string> stop_bits = {"1", "2"};
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"RS232ComboBox1", &bauds},     {"DecComboBox1", &bauds},
        {"RS232ComboBox3", &stop_bits}, {"DecComboBox3", &stop_bits},
        {"RecComboBox3", &resolutions}, {"NetComboBox3", &resolutions},
        {"RecComboBox2", &qualities},   {"NetComboBox2", &qualities},
    };
    for (auto [name, items] : lists) EXPECT_EQ(f.Get<ui::ComboBox>(name).Items(), *items) << name;

    const ui::ComboBox& protocols = *f.SerialPage->DecComboBox6;
    // The count is asserted first so that the indexed reads below stay inside the list. Checking
    // both ends and two neighbours in between also catches entries that moved while the total
    // stayed 65.
    ASSERT_EQ(protocols.Count(), 65);
    EXPECT_EQ(protocols.Item(0), "YouLi");
    EXPECT_EQ(protocols.Item(47), "PIH-7625");
    EXPECT_EQ(protocols.Item(48), "LCU");
    EXPECT_EQ(protocols.Item(64), "DH_CC440");

    // The cells show channel 1's detection area.
    const auto picture = Held<hik_sdk::NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1);
    const auto& area = picture.struMotion.byMotionScope;
    int cells = 0;
    // The area is 18 rows of 22 columns, and the cells tile the panel edge to edge in 16-pixel
    // squares. Row 2, column 3 must lie at left 48, top 32, right 64, bottom 48.
    for (int r = 0; r < 18; ++r) {
        for (int k = 0; k < 22; ++k) {
            // Asserted before use, since a cell that was not created would otherwise be
            // dereferenced by the checks below.
            const ui::Shape* cell = f.MotionPage->MotionCells[r][k];
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->Parent(), f.MotionPage->AlarmPanel);
            EXPECT_EQ(cell->BoundsRect(), (ui::Rect{16 * k, 16 * r, 16 * k + 16, 16 * r + 16}));
            EXPECT_EQ(cell->Tag(), area[r][k] ? 1 : 0);
            // A detecting cell paints itself with the green cross-hatch on black.
            const bool marked = area[r][k] != 0;
            // Adds 1 only when pen, brush colour, style and background all match, so wrong
            // painting shows up as one short total instead of a failure for each cell.
            cells += cell->PenColor == ui::clRed &&
                     cell->BrushColor == (marked ? ui::clLime : ui::clBlack) &&
                     cell->BrushStyle ==
                         (marked ? ui::Brush::Style::DiagCross : ui::Brush::Style::Solid) &&
                     cell->BrushBackColor == ui::clBlack;
        }
    }
    EXPECT_EQ(cells, 18 * 22);
}

// Whatever state the form is in when it is shown, the show starts from the first pages with no
// pending copy, no drag and the shape timer stopped at its show interval: a store after it
// writes the shown channel alone.
TEST_F(DvrEditorTest, ShowResetsThePagesAndMarksLeftBeforeIt) {
    UseDevice("small");
    const auto before = DeviceFiles();
    TDVRSysSetForm& f = Open(
        [](TDVRSysSetForm& f) {
            f.ChannelPage->CamXEdit->SetText("77");
            f.MotionPage->MotionComboBox->SetItemIndex(6);
            f.BitBtn1->UserClick();
        },
        [](TDVRSysSetForm& f) {
            f.PageControl1->SetActivePageIndex(4);
            f.ChannelPage->PageControl2->SetActivePageIndex(2);
            for (ui::Notebook* book : {f.UserPage->NotebookUser, f.ChannelPage->RecordNotebook,
                                       f.AlarmPage->InputNotebook, f.AlarmPage->OutputNotebook})
                book->SetPageIndex(3);
            for (CopyTargetSet* copy :
                 {&f.VideoCopy, &f.MotionCopy, &f.AlarmInCopy, &f.AlarmOutCopy, &f.DecoderCopy}) {
                copy->Pending = 1;
                copy->Targets.fill(1);
            }
            f.MotionMarkSet = f.MotionMarkClear = 1;
            f.MotionPage->ChangeShapeTimer->SetEnabled(true);
        });
    EXPECT_EQ(f.PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(f.ChannelPage->PageControl2->ActivePageIndex(), 0);
    for (const char* book : {"NotebookUser", "RecordNotebook", "InputNotebook", "OutputNotebook"})
        EXPECT_EQ(f.Get<ui::Notebook>(book).PageIndex(), 0) << book;
    for (const CopyTargetSet* copy : {&f.AlarmInCopy, &f.AlarmOutCopy, &f.DecoderCopy}) {
        EXPECT_EQ(copy->Pending, 0);
        EXPECT_EQ(copy->Targets, (std::array<std::uint8_t, 16>{}));
    }
    const auto after = DeviceFiles();
    for (const auto& [file, bytes] : before) {
        const bool first_channel = file == "PICCFG_EX-01.bin";
        EXPECT_EQ(after.at(file) != bytes, first_channel) << file;
    }
    EXPECT_EQ(f.MotionMarkSet, 0);
    EXPECT_EQ(f.MotionMarkClear, 0);
    EXPECT_EQ(f.MotionPage->ChangeShapeTimer->Interval(), 50);
    EXPECT_FALSE(f.MotionPage->ChangeShapeTimer->Enabled());
}

TEST_F(DvrEditorTest, WithoutAlarmOutputsTheOutputListsStayEmpty) {
    UseDevice("small");
    // Patching has to come after UseDevice, which creates the copied record, and before Open,
    // which reads it.
    PatchDevice([](NET_DVR_DEVICECFG& d) {
        d.byAlarmOutPortNum = 0;
        d.byAlarmInPortNum = 0;
    });
    TDVRSysSetForm& f = Open();
    EXPECT_EQ(f.ServerPage->OutputCountEdit->Text(), "0");
    for (ui::ComboBox* list : {f.AlarmPage->InputChnComboBox, f.AlarmPage->OutputChnComboBox}) {
        EXPECT_FALSE(list->Enabled()) << list->Name();
        EXPECT_EQ(list->Count(), 0) << list->Name();
        EXPECT_EQ(list->ItemIndex(), -1) << list->Name();
    }
    for (const char* list :
         {"OutputChnListView1", "OutputChnListView2", "OutputChnListView3", "OutputChnListView4"})
        EXPECT_EQ(f.Get<ui::ListView>(list).Count(), 0) << list;
    // With both counts at 0 the alarm reads drop out entirely, leaving 22 calls; the channel,
    // serial and decoder reads still happen.
    EXPECT_EQ(Calls(), ShowReads(4, 0, 0));
}

// A device reporting more than the record set holds: the page shows its numbers, the rest of
// the editor serves the first 16 channels, 16 inputs and 4 outputs, and never asks the device
// for more.
TEST_F(DvrEditorTest, CountsBeyondTheRecordSetAreBounded) {
    UseDevice("large");
    PatchDevice([](NET_DVR_DEVICECFG& d) {
        d.byChanNum = 24;
        d.byAlarmInPortNum = 20;
        d.byAlarmOutPortNum = 6;
    });
    // Records for every channel and input it reports, so that every read the editor makes
    // succeeds and every record read is written.
    for (int c = 14; c <= 24; ++c)
        for (const char* record : {"PICCFG_EX", "COMPRESSIONCFG", "RECORD", "DECODERCFG"})
            fs::copy_file(Device() / (std::string(record) + "-01.bin"),
                          Device() / (std::string(record) + "-" + std::to_string(c) + ".bin"));
    for (int i = 10; i < 20; ++i)
        fs::copy_file(Device() / "ALARMINCFG-00.bin",
                      Device() / ("ALARMINCFG-" + std::to_string(i) + ".bin"));
    TDVRSysSetForm& f = Open([](TDVRSysSetForm& f) { f.BitBtn1->UserClick(); });
    EXPECT_EQ(f.ServerPage->ChnCountEdit->Text(), "24");
    EXPECT_EQ(f.ServerPage->InputCountEdit->Text(), "20");
    EXPECT_EQ(f.ServerPage->OutputCountEdit->Text(), "6");
    EXPECT_EQ(f.ChannelCount, 16);
    EXPECT_EQ(f.AlarmInCount, 16);
    EXPECT_EQ(f.AlarmOutCount, 4);
    EXPECT_EQ(f.ChannelPage->SelectChnTabSet->Count(), 16);
    EXPECT_EQ(f.ChannelPage->SelectChnTabSet->Width(), 371);
    EXPECT_EQ(f.AlarmPage->InputChnComboBox->Count(), 16);
    EXPECT_EQ(f.AlarmPage->OutputChnComboBox->Count(), 4);
    EXPECT_EQ(f.TransactionPage->OutputChnListView2->Count(), 4);

    std::vector<Call> expected = ShowReads(16, 16, 4);
    const auto writes = WriteOrder(16, 16, 4);
    expected.insert(expected.end(), writes.begin(), writes.end());
    EXPECT_EQ(Calls(), expected);
    EXPECT_TRUE(Messages().empty());
}

// The command is kept as text because Fail writes it as a key in the device's ini file.
struct FailedRead {
    const char* command;
    std::size_t calls;  // made by the show before it gave up
};

class FailedFirstReadTest : public DvrEditorTest,
                            public ::testing::WithParamInterface<FailedRead> {};

TEST_P(FailedFirstReadTest, LeavesThePagesEmptyAndTheButtonsIdle) {
    UseDevice("large");
    Fail(GetParam().command, "0");
    TDVRSysSetForm& f = Open([](TDVRSysSetForm& f) {
        f.BitBtn2->UserClick();
        f.BitBtn1->UserClick();
        f.BitBtn9->UserClick();
    });
    EXPECT_EQ(f.ConfigLoaded, 0);
    // Counted after the three clicks, so it also shows that the buttons made no SDK call. The
    // refused read is itself logged, hence 1 when the first read fails and 2 when the second does.
    EXPECT_EQ(Calls().size(), GetParam().calls);
    EXPECT_TRUE(Messages().empty());
    // These stay empty even when the device record was read and only the second read failed, so
    // nothing from a partial load may reach the pages.
    for (ui::Edit* e : {f.ServerPage->DVRNameEdit, f.ServerPage->SerialNoEdit,
                        f.ServerPage->ChnCountEdit, f.ServerPage->DVRIPEdit})
        EXPECT_EQ(e->Text(), "") << e->Name();
    EXPECT_EQ(f.ChannelCount, 0);
    EXPECT_EQ(f.ChannelPage->SelectChnTabSet->Count(), 0);
    EXPECT_EQ(f.ChannelPage->SelectChnTabSet->Width(), 7);
    EXPECT_EQ(f.ChannelPage->SelectChnTabSet->TabIndex(), -1);
    EXPECT_EQ(f.UserPage->ListBoxUser->Count(), 0);
    EXPECT_FALSE(f.AlarmPage->InputChnComboBox->Enabled());
    EXPECT_FALSE(f.AlarmPage->OutputChnComboBox->Enabled());
    EXPECT_FALSE(f.Get<ui::CheckBox>("PlayChkBox1").Enabled());
    // The buttons stay enabled after a failed load; it is their clicks that must do nothing while
    // ConfigLoaded is 0.
    for (ui::Button* b : {f.BitBtn1, f.BitBtn2, f.BitBtn9, f.ApplyBitBtn})
        EXPECT_TRUE(b->Enabled()) << b->Name();
}

INSTANTIATE_TEST_SUITE_P(Reads, FailedFirstReadTest,
                         ::testing::Values(FailedRead{"100", 1}, FailedRead{"102", 2}),
                         [](const auto& info) {
                             return std::string("Command") + info.param.command;
                         });

}  // namespace
}  // namespace quenmar::test
