// The store, write and restore actions: what reaches the device, in which order, and what the
// user is told.
#include "dvr_editor/record_fields.h"
#include "entry/exports.h"
#include "platform/ansi.h"
#include "tests/dvr_editor/dvr_fixture.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_DEVICECFG;
using hik_sdk::NET_DVR_NETCFG;

template <std::size_t N>
std::string Bytes(const std::uint8_t (&field)[N]) {
    return std::string(reinterpret_cast<const char*>(field), N);
}

// The records of the name fields, as the device holds them.
class NameTest : public DvrEditorTest {
  public:
    hik_sdk::NET_DVR_DEVICECFG DeviceRecord() const {
        return Held<hik_sdk::NET_DVR_DEVICECFG>(hik_sdk::kGetDeviceCfg);
    }
    hik_sdk::NET_DVR_PICCFG_EX Picture(int channel) const {
        return Held<hik_sdk::NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, channel);
    }
    hik_sdk::NET_DVR_ALARMINCFG AlarmIn(int input) const {
        return Held<hik_sdk::NET_DVR_ALARMINCFG>(hik_sdk::kGetAlarmInCfg, input);
    }
    hik_sdk::NET_DVR_USER_EX Users() const {
        return Held<hik_sdk::NET_DVR_USER_EX>(hik_sdk::kGetUserCfgEx);
    }
};

// The two buttons are told apart by their effect: BitBtn2 carries the page into HikConfig and
// stops there, while BitBtn1 goes on to write the records to the device.
TEST_F(DvrEditorTest, StoreAloneTouchesNoDeviceAndWriteFollowsTheDeviceOrder) {
    UseDevice("small");
    Open([this](TDVRSysSetForm& f) {
        // Opening the form reads the device, so those calls are dropped first; NewCalls then holds
        // what the clicks alone cause.
        ForgetCalls();
        f.ServerPage->DVRNameEdit->SetText("大门");
        f.BitBtn2->UserClick();
        EXPECT_TRUE(NewCalls().empty());
        // The name sits in a 32-byte field in the ANSI code page, so it is decoded before it is
        // compared with the UTF-8 literal.
        EXPECT_EQ(platform::ansi::FromField(
                      reinterpret_cast<const char*>(f.HikConfig.Device.sDVRName), 32),
                  "大门");
        f.BitBtn1->UserClick();
        // The list was still empty after BitBtn2 and is not cleared in between, so this whole
        // sequence belongs to the BitBtn1 click.
        EXPECT_EQ(NewCalls(), WriteOrder(4, 4, 1));
    });
    // CallRecords also covers the reads made on opening. The command is optional because the frame
    // format functions are called without one; value_or(0) merely fills the failure text.
    for (const hs::CallRecord& r : CallRecords()) {
        EXPECT_EQ(r.handle, 0);
        EXPECT_EQ(r.result, 1) << r.function << " " << r.command.value_or(0);
    }
    EXPECT_TRUE(Messages().empty());
    // Checks the record the device now holds, not the form's copy, so a write call that carried
    // old bytes would fail here.
    EXPECT_EQ(
        platform::ansi::FromField(
            reinterpret_cast<const char*>(Held<NET_DVR_DEVICECFG>(hik_sdk::kGetDeviceCfg).sDVRName),
            32),
        "大门");
}

// A number that does not convert ends the action after the platform's box: the fields stored
// before it keep their new values in the records, nothing is written and the buttons come back.
TEST_F(DvrEditorTest, AConversionErrorStopsTheChainBeforeAnyWrite) {
    // Two kinds of refusal are covered. Text that is not a number for its edit is quoted back,
    // while a port that converts but lies outside 0 to 65535 gets the range message. Hence "-1"
    // gives different texts: DVRIDEdit rejects it as no valid integer, RemotePortEdit as out of
    // range.
    struct {
        const char* edit;
        const char* text;
        const char* message;
    } cases[] = {
        {"DVRIDEdit", "12a", "'12a' is not a valid integer value"},
        {"DVRIDEdit", "-1", "'-1' is not a valid integer value"},
        {"DVRPortEdit", "80 80", "'80 80' is not a valid integer value"},
        {"DVRPortEdit", "65536", "Value must be between 0 and 65535"},
        {"RemotePortEdit", "-1", "Value must be between 0 and 65535"},
        {"HttpPortEdit", "", "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        // The device folder is rebuilt for each case, so a write that slipped through in one case
        // cannot hide in the next one's starting state.
        fs::remove_all(Device());
        UseDevice("small");
        const auto before = DeviceFiles();
        ui::testing::ClearMessages();
        TDVRSysSetForm& f = Open([&](TDVRSysSetForm& f) {
            ForgetCalls();
            f.ServerPage->DVRNameEdit->SetText("新名称");
            f.Get<ui::Edit>(c.edit).SetText(c.text);
            // UserClick gives false because the handler ended in the conversion error.
            EXPECT_FALSE(f.BitBtn1->UserClick());
        });
        EXPECT_TRUE(NewCalls().empty());
        EXPECT_TRUE(DeviceFiles() == before);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, c.message);
        EXPECT_EQ(Messages()[0].icon, ui::MsgIcon::Error);
        // The name is stored ahead of the edits that fail here, so it has reached the record
        // although the device files are unchanged.
        EXPECT_EQ(FieldText(f.HikConfig.Device.sDVRName), "新名称");
        // The error path has to enable the buttons again too, or the user could not correct the
        // number and retry.
        for (ui::Button* b : {f.BitBtn1, f.BitBtn2, f.BitBtn9, f.ApplyBitBtn})
            EXPECT_TRUE(b->Enabled()) << b->Name();
    }
}

TEST_F(DvrEditorTest, TheButtonsAreDisabledWhileTheChainRuns) {
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        std::vector<bool> enabled_during;
        // Replacing this page store puts a probe inside the running chain, the one moment at which
        // the disabled state can be seen.
        f.Stores.StoreTransactionFormat = [&] {
            for (ui::Button* b : {f.BitBtn1, f.BitBtn2, f.BitBtn9, f.ApplyBitBtn})
                enabled_during.push_back(b->Enabled());
        };
        f.BitBtn1->UserClick();
        // Exactly four false values also show that the probe ran once: no run would leave the
        // vector empty, a second run would make it eight long.
        EXPECT_EQ(enabled_during, std::vector<bool>(4, false));
        for (ui::Button* b : {f.BitBtn1, f.BitBtn2, f.BitBtn9, f.ApplyBitBtn})
            EXPECT_TRUE(b->Enabled()) << b->Name();
    });
}

TEST_F(DvrEditorTest, ThePageStoresRunInTheChainsOrderAndAnErrorEndsIt) {
    UseDevice("small");
    Open([this](TDVRSysSetForm& f) {
        std::vector<std::string> ran;
        // Builds a page store that logs its name and, on request, raises the conversion error by
        // converting "x". The stores hold a reference to ran, so they must not run after this
        // driver has returned.
        auto step = [&ran](const char* name, bool fails = false) {
            return [&ran, name, fails] {
                ran.push_back(name);
                if (fails) ui::StrToInt("x");
            };
        };
        f.Stores.StoreChannelConfigs = step("channel");
        f.Stores.StoreMotionConfigs = step("motion");
        f.Stores.StoreAlarmInConfigs = step("alarm in");
        f.Stores.StoreAlarmOutConfigs = step("alarm out");
        f.Stores.StoreSerialConfig = step("serial");
        f.Stores.StoreDecoderConfigs = step("decoder");
        f.Stores.StoreTransactionFormat = step("transaction");
        f.BitBtn2->UserClick();
        EXPECT_EQ(ran, (std::vector<std::string>{"channel", "motion", "alarm in", "alarm out",
                                                 "serial", "decoder", "transaction"}));

        ran.clear();
        // Alarm out fails as the fourth of seven: its own name is still logged, serial, decoder
        // and transaction do not run, and no device call follows.
        f.Stores.StoreAlarmOutConfigs = step("alarm out", true);
        ForgetCalls();
        f.BitBtn1->UserClick();
        EXPECT_EQ(ran, (std::vector<std::string>{"channel", "motion", "alarm in", "alarm out"}));
        EXPECT_TRUE(NewCalls().empty());
    });
}

// The device refuses some writes: the rest are still made, in order, and one message names the
// refused records.
TEST_F(DvrEditorTest, RefusedWritesAreListedInOneMessage) {
    UseDevice("small");
    // These three refusals give the three names in the message below, in the same order: command
    // 107 for number 2, command 117, and the frame format call.
    Fail("107", "2");
    Fail("117", "*");
    Fail("NET_DVR_ClientSetframeformat", "1");
    Open([this](TDVRSysSetForm& f) {
        ForgetCalls();
        f.BitBtn1->UserClick();
        // A refused write is still a call, so the expected sequence is the complete one, with no
        // gap after a refusal.
        EXPECT_EQ(NewCalls(), WriteOrder(4, 4, 1));
    });
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text,
              "以下参数未能写入设备：通道2压缩参数、报警输出1参数、交易信息参数");
    EXPECT_EQ(Messages()[0].caption, "提示信息");
    // Refusals are reported with the information icon, unlike a conversion error, which uses the
    // error icon.
    EXPECT_EQ(Messages()[0].icon, ui::MsgIcon::Information);
    EXPECT_EQ(Messages()[0].owner, "DVRSysSetForm");
}

// A record the device did not give is never written back: a zeroed user set or serial record
// would wipe the device's own.
TEST_F(DvrEditorTest, RecordsThatWereNotReadAreNotWritten) {
    UseDevice("small");
    // These make reads fail while the form opens. They pair up in order with the writes left out
    // below: user set, serial record, alarm input 2, decoder 3 and frame format.
    Fail("202", "0");
    Fail("112", "0");
    Fail("114", "2");
    Fail("110", "3");
    Fail("NET_DVR_ClientGetframeformat", "1");
    const auto before = DeviceFiles();
    Open([this](TDVRSysSetForm& f) {
        // With the user set unread there are no users to list, so a store from this page would
        // hold an empty set.
        EXPECT_EQ(f.UserPage->ListBoxUser->Count(), 0);
        ForgetCalls();
        f.BitBtn1->UserClick();
    });
    using namespace hik_sdk;
    // Without takes the five skipped writes out of the full order; the remaining alarm inputs and
    // decoders must still be written in their usual places.
    EXPECT_EQ(NewCalls(), Without(WriteOrder(4, 4, 1), {{kSet, kSetUserCfgEx, 0},
                                                        {kSet, kSetRs232Cfg, 0},
                                                        {kSet, kSetAlarmInCfg, 2},
                                                        {kSet, kSetDecoderCfg, 3},
                                                        {"NET_DVR_ClientSetframeformat"}}));
    const auto after = DeviceFiles();
    for (const char* file : {"USER_EX.bin", "RS232CFG.bin", "ALARMINCFG-02.bin",
                             "DECODERCFG-03.bin", "FRAMEFORMAT.bin"})
        EXPECT_TRUE(after.at(file) == before.at(file)) << file;
    // Skipped records are passed over silently; the message is for writes the device refused.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DvrEditorTest, RestoreBringsBackTheFactoryProfileAndKeepsThePageAsShown) {
    UseDevice("small");
    TDVRSysSetForm& f = Open([this](TDVRSysSetForm& f) {
        ForgetCalls();
        f.BitBtn9->UserClick();
        // The restore is one call with no read after it, which is why the page goes on showing the
        // earlier name below.
        EXPECT_EQ(NewCalls(), (std::vector<Call>{{"NET_DVR_RestoreConfig"}}));
    });
    EXPECT_EQ(f.ServerPage->DVRNameEdit->Text(), "营业厅前台录像机");
    const auto held = Held<NET_DVR_DEVICECFG>(hik_sdk::kGetDeviceCfg);
    const auto factory =
        hs::ReadRecord<NET_DVR_DEVICECFG>(DeviceFolder(), hik_sdk::kGetDeviceCfg, 0, true);
    // The factory record is optional and is dereferenced next, so the test has to stop here if it
    // could not be read.
    ASSERT_TRUE(factory);
    EXPECT_EQ(std::memcmp(&held, &*factory, sizeof held), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DvrEditorTest, RestoreServesOnlyTheHikKind) {
    UseDevice("small");
    Open([this](TDVRSysSetForm& f) {
        // The export opens no editor for kind 2, so the kind is changed on a form that is already
        // open.
        f.DeviceKind = 2;
        ForgetCalls();
        f.BitBtn9->UserClick();
        EXPECT_TRUE(NewCalls().empty());
    });
}

TEST_F(DvrEditorTest, LeavingStoresAndWritesNothing) {
    UseDevice("small");
    const auto before = DeviceFiles();
    TDVRSysSetForm* shown = nullptr;
    Open([&](TDVRSysSetForm& f) {
        // The pointer is kept so that the modal result can be read after Open has returned.
        shown = &f;
        ForgetCalls();
        // An unsaved edit is left on the page, so a store or write on leaving would change the
        // device files.
        f.ServerPage->DVRNameEdit->SetText("不保存");
        // Despite its name, ApplyBitBtn closes the form with mrOk and carries nothing over.
        f.ApplyBitBtn->UserClick();
    });
    EXPECT_EQ(shown->ModalResult(), ui::mrOk);
    EXPECT_TRUE(NewCalls().empty());
    EXPECT_TRUE(DeviceFiles() == before);
}

// The whole road through the export, as the host calls it.
TEST_F(DvrEditorTest, TheExportOpensTheEditorOnTheHostsLogin) {
    UseDevice("large");
    // The export returns after its modal form has closed, so the user's steps must be queued
    // beforehand. The global form pointer is set while this driver runs and is null again after
    // the call.
    ui::testing::PushDriver([](ui::Form& shown) {
        auto& f = dynamic_cast<TDVRSysSetForm&>(shown);
        EXPECT_EQ(DVRSysSetForm, &f);
        EXPECT_EQ(f.LoginHandle, 0);
        EXPECT_EQ(f.DeviceKind, 1);
        f.PageControl1->UserSelect(1);
        f.ServerPage->DVRNameEdit->UserSetText("一号库区");
        f.BitBtn2->UserClick();
        f.BitBtn1->UserClick();
        f.ApplyBitBtn->UserClick();
    });
    EXPECT_EQ(ShowSetupForm_HikDVR(0x1234, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(DVRSysSetForm, nullptr);
    const auto d = Held<NET_DVR_DEVICECFG>(hik_sdk::kGetDeviceCfg);
    EXPECT_EQ(FieldText(d.sDVRName), "一号库区");
    // The ID is above 2147483647, the signed 32-bit maximum, so it survives the trip through the
    // edit's text only if it is converted as unsigned.
    EXPECT_EQ(d.dwDVRID, 4000000001u);
}

// The name edits over names that fill their 32 bytes without a terminating zero (the large
// sample's): each shows its whole name, and an untouched store writes it back byte for byte.
// A name typed within the edit's limit is stored as typed, zero-padded.
TEST_F(NameTest, NameEditsShowAndStoreTheirWholeField) {
    struct {
        const char* edit;
        const char* typed;
        int page;
        std::function<void(TDVRSysSetForm&)> open;    // brings the edit up on its page
        std::function<void(TDVRSysSetForm&)> commit;  // stores it where a page has its own button
        std::function<std::string(const NameTest&)> held;  // the field's 32 bytes
    } cases[] = {
        {"DVRNameEdit", "仓库主机", 1, [](TDVRSysSetForm&) {}, [](TDVRSysSetForm&) {},
         [](const NameTest& t) { return Bytes(t.DeviceRecord().sDVRName); }},
        {"CameraNameEdit", "南门出入口摄像机一号", 2, [](TDVRSysSetForm&) {},
         [](TDVRSysSetForm&) {}, [](const NameTest& t) { return Bytes(t.Picture(1).sChanName); }},
        {"InputNameEdit", "北门门磁", 4, [](TDVRSysSetForm&) {}, [](TDVRSysSetForm&) {},
         [](const NameTest& t) { return Bytes(t.AlarmIn(0).sAlarmInName); }},
        {"EditUser", "值班员乙", 0,
         [](TDVRSysSetForm& f) {
             ASSERT_TRUE(f.UserPage->ListBoxUser->UserSelect(1));
             ASSERT_TRUE(f.UserPage->ChangeUser->UserClick());
         },
         [](TDVRSysSetForm& f) { ASSERT_TRUE(f.UserPage->BitBtnAddOver->UserClick()); },
         [](const NameTest& t) { return Bytes(t.Users().struUser[1].sUserName); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        for (const bool typed : {false, true}) {
            fs::remove_all(Device());
            UseDevice("large");
            const std::string stored = c.held(*this);
            ASSERT_EQ(stored.find('\0'), std::string::npos) << "the sample's name fills its field";
            const auto before = DeviceFiles();
            std::string shown;
            Open([&](TDVRSysSetForm& f) {
                ASSERT_TRUE(f.PageControl1->UserSelect(c.page));
                c.open(f);
                auto& edit = f.Get<ui::Edit>(c.edit);
                shown = edit.Text();
                if (typed) ASSERT_TRUE(edit.UserSetText(c.typed));
                c.commit(f);
                f.BitBtn1->UserClick();
            });
            EXPECT_TRUE(Messages().empty());
            EXPECT_EQ(platform::ansi::ToAnsi(shown), stored);
            if (!typed) {
                EXPECT_TRUE(DeviceFiles() == before);
                continue;
            }
            std::string expected = platform::ansi::ToAnsi(c.typed);
            expected.resize(32, '\0');
            EXPECT_EQ(c.held(*this), expected);
        }
    }
}

}  // namespace
}  // namespace quenmar::test
