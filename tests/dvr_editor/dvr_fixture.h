// Shared by the DVR editor tests: a copy of a sample device served by the in-process stand-in,
// the editor opened on it with a driver acting as the user, and what the device logged and holds.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/call_state.h"
#include "dvr_editor/dvr_sys_set_form.h"
#include "platform/hik_sdk.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/ui/testing.h"
#include "standins/hcnetsdk/hcnetsdk_standin.h"

namespace quenmar::test {

namespace fs = std::filesystem;
namespace hs = standins::hcnetsdk;

// One SDK call as the tests compare them: function, command, channel (-1 where none).
struct Call {
    std::string function;
    long command = -1;
    long channel = -1;
    bool operator==(const Call&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << c.function << "(" << c.command << ", " << c.channel << ")";
}

inline constexpr char kGet[] = "NET_DVR_GetDVRConfig";
inline constexpr char kSet[] = "NET_DVR_SetDVRConfig";

inline std::vector<char> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DvrEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCallState();
        ui::testing::Reset();
        static int count = 0;
        root_ = fs::temp_directory_path() /
                ("quenmar-dvr-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }

    void TearDown() override {
        unsetenv(hs::kDeviceVariable);
        EXPECT_EQ(ui::testing::PendingDrivers(), 0u) << "the editor was not shown";
        ui::testing::Reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void UseDevice(const std::string& sample) {
        fs::copy(fs::path(QUENMAR_SOURCE_DIR) / "standins" / "devices" / sample, Device(),
                 fs::copy_options::recursive);
        setenv(hs::kDeviceVariable, Device().c_str(), 1);
    }

    fs::path Device() const { return root_ / "device"; }
    std::string DeviceFolder() const { return Device().string(); }

    // The editor on the device, shown modally with `driver` as the user; `before_show` may leave
    // the form in some state first. The form outlives the show so that a test can look at it
    // afterwards.
    TDVRSysSetForm& Open(std::function<void(TDVRSysSetForm&)> driver = {},
                         std::function<void(TDVRSysSetForm&)> before_show = {}) {
        form_ = std::make_unique<TDVRSysSetForm>();
        form_->DeviceKind = DeviceKindHik;
        form_->LoginHandle = hs::kDeviceHandle;
        if (before_show) before_show(*form_);
        ui::testing::PushDriver([this, driver](ui::Form& shown) {
            ASSERT_EQ(&shown, form_.get());
            if (driver) driver(*form_);
        });
        form_->ShowModal();
        return *form_;
    }

    std::vector<Call> Calls() const {
        std::vector<Call> calls;
        for (const hs::CallRecord& r : hs::ReadCallsLog(DeviceFolder()))
            calls.push_back({r.function, r.command ? static_cast<long>(*r.command) : -1,
                             r.channel ? static_cast<long>(*r.channel) : -1});
        return calls;
    }
    std::vector<hs::CallRecord> CallRecords() const { return hs::ReadCallsLog(DeviceFolder()); }
    // The calls made since the last ForgetCalls.
    std::vector<Call> NewCalls() const {
        std::vector<Call> all = Calls();
        return {all.begin() + static_cast<long>(std::min(seen_, all.size())), all.end()};
    }
    void ForgetCalls() { seen_ = Calls().size(); }

    template <class Record>
    Record Held(std::uint32_t command, std::int32_t channel = 0) const {
        auto r = hs::ReadRecord<Record>(DeviceFolder(), command, channel);
        EXPECT_TRUE(r.has_value()) << "no record " << command << " channel " << channel;
        return r.value_or(Record{});
    }

    // Changes one record file of the device before the editor opens.
    template <class Record>
    void Patch(std::uint32_t command, std::int32_t channel, std::function<void(Record&)> change) {
        Record r = Held<Record>(command, channel);
        change(r);
        const hs::RecordInfo* info =
            command == 0 ? &hs::FrameFormatRecord() : hs::FindRecord(command);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
        ASSERT_TRUE(platform::WriteFileBytes(hs::RecordPath(DeviceFolder(), *info, channel),
                                             {bytes, bytes + sizeof r}));
    }
    void PatchDevice(std::function<void(hik_sdk::NET_DVR_DEVICECFG&)> change) {
        Patch<hik_sdk::NET_DVR_DEVICECFG>(hik_sdk::kGetDeviceCfg, 0, std::move(change));
    }
    void PatchNet(std::function<void(hik_sdk::NET_DVR_NETCFG&)> change) {
        Patch<hik_sdk::NET_DVR_NETCFG>(hik_sdk::kGetNetCfg, 0, std::move(change));
    }

    // Makes the device refuse `key` (a command number or a function name) on `channels`.
    void Fail(const std::string& key, const std::string& channels = "*") {
        ASSERT_TRUE(platform::WriteIniString("Fail", key, channels,
                                                 (Device() / hs::kDeviceIni).string()));
    }

    // Every record file of the device, by name.
    std::map<std::string, std::vector<char>> DeviceFiles() const {
        std::map<std::string, std::vector<char>> files;
        for (const auto& e : fs::directory_iterator(Device()))
            if (e.path().extension() == ".bin")
                files[e.path().filename().string()] = FileBytes(e.path());
        return files;
    }

    const std::vector<ui::testing::MessageRecord>& Messages() const {
        return ui::testing::Messages();
    }

    fs::path root_;
    std::unique_ptr<TDVRSysSetForm> form_;
    std::size_t seen_ = 0;
};

// The reads of FormShow for a device with these counts, in order.
inline std::vector<Call> ShowReads(int channels, int inputs, int outputs) {
    using namespace hik_sdk;
    std::vector<Call> calls = {
        {kGet, kGetDeviceCfg, 0}, {kGet, kGetNetCfg, 0}, {kGet, kGetUserCfgEx, 0}};
    for (int c = 1; c <= channels; ++c) {
        calls.push_back({kGet, kGetPicCfgEx, c});
        calls.push_back({kGet, kGetCompressCfg, c});
        calls.push_back({kGet, kGetRecordCfg, c});
    }
    for (int i = 0; i < inputs; ++i) calls.push_back({kGet, kGetAlarmInCfg, i});
    for (int i = 0; i < outputs; ++i) calls.push_back({kGet, kGetAlarmOutCfg, i});
    calls.push_back({kGet, kGetRs232Cfg, 0});
    for (int c = 1; c <= channels; ++c) calls.push_back({kGet, kGetDecoderCfg, c});
    calls.push_back({"NET_DVR_ClientGetframeformat"});
    calls.push_back({kGet, kGetExceptionCfg, 0});
    return calls;
}

// The writes of the write button for a device with these counts, in order.
inline std::vector<Call> WriteOrder(int channels, int inputs, int outputs) {
    using namespace hik_sdk;
    std::vector<Call> calls = {
        {kSet, kSetDeviceCfg, 0}, {kSet, kSetNetCfg, 0}, {kSet, kSetUserCfgEx, 0}};
    for (int c = 1; c <= channels; ++c) {
        calls.push_back({kSet, kSetPicCfgEx, c});
        calls.push_back({kSet, kSetCompressCfg, c});
        calls.push_back({kSet, kSetRecordCfg, c});
        calls.push_back({kSet, kSetDecoderCfg, c});
    }
    for (int i = 0; i < inputs; ++i) calls.push_back({kSet, kSetAlarmInCfg, i});
    for (int i = 0; i < outputs; ++i) calls.push_back({kSet, kSetAlarmOutCfg, i});
    calls.push_back({kSet, kSetRs232Cfg, 0});
    calls.push_back({"NET_DVR_ClientSetframeformat"});
    calls.push_back({kSet, kSetExceptionCfg, 0});
    return calls;
}

inline std::vector<Call> Without(std::vector<Call> calls, const std::vector<Call>& left_out) {
    std::erase_if(calls, [&](const Call& c) {
        return std::find(left_out.begin(), left_out.end(), c) != left_out.end();
    });
    return calls;
}

}  // namespace quenmar::test
