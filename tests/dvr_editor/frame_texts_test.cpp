// The DVR editor's frame as the user sees it: fixed texts and places, and the record copies it
// keeps when nothing is edited.
#include <cstring>

#include "tests/dvr_editor/dvr_fixture.h"

namespace quenmar::test {
namespace {

using namespace hik_sdk;

TEST_F(DvrEditorTest, FrameTextsAndPlaces) {
    TDVRSysSetForm f;
    EXPECT_EQ(f.Caption(), "远程配置");
    EXPECT_EQ(f.ClientWidth(), 840);
    EXPECT_EQ(f.ClientHeight(), 661);
    EXPECT_FALSE(f.CloseBox);
    EXPECT_EQ(f.WindowPosition, ui::Form::Position::OwnerFormCenter);

    struct {
        const char* name;
        const char* text;
        ui::Rect bounds;  // left, top, right, bottom; {} where the page control places it
    } controls[] = {
        {"PageControl1", "", {0, 0, 840, 608}},
        {"BitBtn1", "设置参数", {380, 624, 480, 649}},
        {"BitBtn2", "保存参数", {490, 624, 590, 649}},
        {"BitBtn9", "恢复默认值", {600, 624, 700, 649}},
        {"ApplyBitBtn", "退    出", {710, 624, 810, 649}},
        {"GroupBox2", "服务器配置信息", {8, 8, 824, 568}},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        const ui::Control& control = f.Get<ui::Control>(c.name);
        EXPECT_EQ(control.Text(), c.text);
        EXPECT_EQ(control.BoundsRect(), c.bounds);
    }

    const std::pair<const char*, const char*> pages[] = {
        {"TabSheet9", "系统用户管理"},
        {"TabSheet1", "服务器参数设置"},
        {"TabSheet2", "图像属性及自动录像参数设置"},
        {"TabSheet7", "移动报警录像设置"},
        {"TabSheet3", "报警探头设置"},
        {"TabSheet8", "串口参数设置"},
        {"TabSheet10", "交易及异常信息设置"},
    };
    ASSERT_EQ(f.PageControl1->PageCount(), 7);
    for (int i = 0; i < 7; ++i) {
        const ui::TabSheet* sheet = f.PageControl1->Page(i);
        EXPECT_EQ(sheet->Name(), pages[i].first) << i;
        EXPECT_EQ(sheet->Text(), pages[i].second) << i;
    }
    const std::pair<const char*, const char*> video[] = {{"TabSheet4", "视频属性设置"},
                                                         {"TabSheet6", "定时录像设置"},
                                                         {"TabSheet5", "视频丢失设置"}};
    ASSERT_EQ(f.ChannelPage->PageControl2->PageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.ChannelPage->PageControl2->Page(i)->Name(), video[i].first) << i;
        EXPECT_EQ(f.ChannelPage->PageControl2->Page(i)->Text(), video[i].second) << i;
    }
    EXPECT_EQ(f.ApplyBitBtn->ModalResult(), ui::mrOk);
}

// Each notebook is left on its last page before the show; the show brings every one to its
// first page.
TEST_F(DvrEditorTest, ShowBringsEveryNotebookToItsFirstPage) {
    UseDevice("small");
    // The empty first argument means nothing is done while the form is up; the second callable
    // prepares it beforehand. An ASSERT inside that callable returns from the callable only, so
    // the checks after Open still run when one fails.
    TDVRSysSetForm& f = Open({}, [](TDVRSysSetForm& f) {
        for (ui::Notebook* book : {f.UserPage->NotebookUser, f.ChannelPage->RecordNotebook,
                                   f.AlarmPage->InputNotebook, f.AlarmPage->OutputNotebook}) {
            // With a single page the last index would be 0 already, and the final check would pass
            // even if the show reset nothing.
            ASSERT_GT(book->PageCount(), 1) << book->Name();
            book->SetPageIndex(book->PageCount() - 1);
            ASSERT_EQ(book->PageIndex(), book->PageCount() - 1) << book->Name();
        }
    });
    for (const char* book : {"NotebookUser", "RecordNotebook", "InputNotebook", "OutputNotebook"})
        EXPECT_EQ(f.Get<ui::Notebook>(book).PageIndex(), 0) << book;
}

// Each count edit shows its own capability byte; in the large sample they differ from their
// neighbours (disk controllers 5, disks 8, type 2, ...), so a neighbour's byte would show.
TEST_F(DvrEditorTest, CountEditsShowTheirOwnCapabilityBytes) {
    struct {
        const char* sample;
        const char* inputs;
        const char* outputs;
        const char* disks;
        const char* type;
        const char* channels;
    } cases[] = {{"small", "4", "1", "1", "DVR", "4"}, {"large", "10", "4", "8", "ATM DVR", "13"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        TearDown();
        SetUp();
        UseDevice(c.sample);
        TDVRSysSetForm& f = Open();
        EXPECT_EQ(f.ServerPage->InputCountEdit->Text(), c.inputs);
        EXPECT_EQ(f.ServerPage->OutputCountEdit->Text(), c.outputs);
        EXPECT_EQ(f.ServerPage->HDDCountEdit->Text(), c.disks);
        EXPECT_EQ(f.ServerPage->DVRTypeEdit->Text(), c.type);
        EXPECT_EQ(f.ServerPage->ChnCountEdit->Text(), c.channels);
    }
}

template <class Record>
::testing::AssertionResult SameBytes(const Record& editor, const Record& device) {
    if (std::memcmp(&editor, &device, sizeof(Record)) == 0) return ::testing::AssertionSuccess();
    const auto* a = reinterpret_cast<const std::uint8_t*>(&editor);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&device);
    std::size_t at = 0;
    while (a[at] == b[at]) ++at;
    return ::testing::AssertionFailure()
           << "first difference at offset " << at << ": " << int(a[at]) << " in the editor, "
           << int(b[at]) << " read";
}

class UntouchedStoreTest : public DvrEditorTest,
                           public ::testing::WithParamInterface<const char*> {};

// The stand-in keeps its read-only fields on a write, which would hide a store into one of them:
// the editor's own copies are compared with what the device handed over.
TEST_P(UntouchedStoreTest, KeepsEveryRecordAsRead) {
    UseDevice(GetParam());
    Open([this](TDVRSysSetForm& f) {
        // Clicked with no edit before it, so the records compared below have been through the
        // store and not just through the read.
        f.BitBtn2->UserClick();
        const HikRecordSet& set = f.HikConfig;
        EXPECT_TRUE(SameBytes(set.Device, Held<NET_DVR_DEVICECFG>(kGetDeviceCfg)));
        EXPECT_TRUE(SameBytes(set.Net, Held<NET_DVR_NETCFG>(kGetNetCfg)));
        EXPECT_TRUE(SameBytes(set.Users, Held<NET_DVR_USER_EX>(kGetUserCfgEx)));
        // The editor's arrays count channels from 0 while Held takes them from 1: Pictures[0] is
        // compared with channel 1.
        for (int c = 0; c < f.ChannelCount; ++c) {
            SCOPED_TRACE("channel " + std::to_string(c + 1));
            const auto i = static_cast<std::size_t>(c);
            EXPECT_TRUE(SameBytes(set.Pictures[i], Held<NET_DVR_PICCFG_EX>(kGetPicCfgEx, c + 1)));
            EXPECT_TRUE(SameBytes(set.Compressions[i],
                                  Held<NET_DVR_COMPRESSIONCFG>(kGetCompressCfg, c + 1)));
            EXPECT_TRUE(SameBytes(set.Records[i], Held<NET_DVR_RECORD>(kGetRecordCfg, c + 1)));
            EXPECT_TRUE(
                SameBytes(set.Decoders[i], Held<NET_DVR_DECODERCFG>(kGetDecoderCfg, c + 1)));
        }
        // Alarm inputs, and the outputs after them, are looked up by the same zero-based number as
        // the array index, without the + 1 the channels need.
        for (int n = 0; n < f.AlarmInCount; ++n)
            EXPECT_TRUE(SameBytes(set.AlarmIns[static_cast<std::size_t>(n)],
                                  Held<NET_DVR_ALARMINCFG>(kGetAlarmInCfg, n)))
                << "input " << n;
        for (int n = 0; n < f.AlarmOutCount; ++n)
            EXPECT_TRUE(SameBytes(set.AlarmOuts[static_cast<std::size_t>(n)],
                                  Held<NET_DVR_ALARMOUTCFG>(kGetAlarmOutCfg, n)))
                << "output " << n;
        EXPECT_TRUE(SameBytes(set.Rs232, Held<NET_DVR_RS232CFG>(kGetRs232Cfg)));
        EXPECT_TRUE(SameBytes(set.FrameFormat, Held<NET_DVR_FRAMEFORMAT>(0)));
        EXPECT_TRUE(SameBytes(set.Exception, Held<NET_DVR_EXCEPTION>(kGetExceptionCfg)));
    });
}

// Each name becomes a test of its own with a fresh fixture, so the body needs no TearDown and
// SetUp between samples. The string goes straight to UseDevice and must name a sample it knows.
INSTANTIATE_TEST_SUITE_P(Samples, UntouchedStoreTest, ::testing::Values("small", "large"));

}  // namespace
}  // namespace quenmar::test
