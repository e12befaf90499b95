// The committed sample devices: the generator's output, their identity and their texts.
#include <algorithm>
#include <set>

#include "platform/ansi.h"
#include "standins/devices/device_samples.h"
#include "tests/hcnetsdk/device_fixture.h"

namespace hcnetsdk_test {
namespace {

namespace sdk = hik_sdk;
namespace samples = hs::samples;

// Compares in both directions: each file on disk must match the generator's bytes, and each
// generated file must be on disk. Either check alone would let a stale or a forgotten file
// through.
TEST(DeviceSamples, TheCommittedFilesAreWhatTheGeneratorWrites) {
    for (const std::string& name : samples::SampleNames()) {
        SCOPED_TRACE(name);
        const samples::DeviceFiles built = samples::BuildSample(name);
        std::set<std::string> committed;
        for (const auto& entry : fs::recursive_directory_iterator(SamplePath(name))) {
            if (!entry.is_regular_file()) continue;
            std::string relative = fs::relative(entry.path(), SamplePath(name)).string();
            // The generator's names use backslashes, so a path such as factory/RECORD-01.bin has
            // to become factory\RECORD-01.bin before the lookup.
            std::replace(relative.begin(), relative.end(), '/', '\\');
            committed.insert(relative);
            const auto found = built.find(relative);
            if (found == built.end()) {
                ADD_FAILURE() << "not written by the generator: " << relative;
                continue;
            }
            const std::string content = ReadText(entry.path());
            EXPECT_EQ(std::vector<std::uint8_t>(content.begin(), content.end()), found->second)
                << relative << " differs: rerun gen_devices";
        }
        // The loop above sees only files that exist, so absent ones are found here.
        for (const auto& [relative, bytes] : built) {
            EXPECT_TRUE(committed.count(relative)) << "missing: " << relative;
        }
    }
}

// The expected counts, type and name of one sample, checked against the record files themselves
// and not through the SDK.
struct Identity {
    const char* name;
    int channels, inputs, outputs, dvr_type;
    const char* device_name;  // UTF-8
};

// DeviceTest supplies the temporary device and the second base supplies GetParam.
class SampleIdentityTest : public DeviceTest, public ::testing::WithParamInterface<Identity> {};

TEST_P(SampleIdentityTest, TheFactoryProfileHasTheDevicesIdentityAndItsDefaults) {
    const Identity& id = GetParam();
    UseSample(id.name);
    const auto device = Stored<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0);
    const auto factory = Stored<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0, true);
    EXPECT_EQ(device.byChanNum, id.channels);
    EXPECT_EQ(device.byAlarmInPortNum, id.inputs);
    EXPECT_EQ(device.byAlarmOutPortNum, id.outputs);
    EXPECT_EQ(device.byDVRType, id.dvr_type);
    EXPECT_EQ(device.byStartChan, 1);
    // The record holds the name in the ANSI code page, so it is converted before the comparison
    // with the UTF-8 literal.
    EXPECT_EQ(platform::ansi::FromAnsi(FieldText(device.sDVRName)), id.device_name);
    EXPECT_EQ(FieldText(factory.sDVRName), "Embedded Net DVR");
    // A restore must not change what the owner cannot change.
    const auto& info = *hs::FindRecord(sdk::kGetDeviceCfg);
    // Merging the factory record over the device's keeps the device's read-only bytes. The result
    // equals the factory record only if those bytes already agree in both.
    EXPECT_EQ(hs::KeepReadOnly(info, BytesOf(device), BytesOf(factory)), BytesOf(factory));
    const auto net = Stored<sdk::NET_DVR_NETCFG>(sdk::kGetNetCfg, 0);
    const auto factory_net = Stored<sdk::NET_DVR_NETCFG>(sdk::kGetNetCfg, 0, true);
    for (int i = 0; i < sdk::kMaxEthernet; ++i) {
        // The MAC addresses are read-only too, so the factory profile must carry the same ones for
        // every port.
        EXPECT_EQ(std::memcmp(net.struEtherNet[i].byMACAddr, factory_net.struEtherNet[i].byMACAddr,
                              sdk::kMacLength),
                  0);
    }
    // Two zeroed addresses would also compare equal, so one byte is checked to be set.
    EXPECT_NE(net.struEtherNet[0].byMACAddr[5], 0);
    EXPECT_EQ(FieldText(factory_net.struEtherNet[0].sDVRIP), "192.0.0.64");
    EXPECT_EQ(
        FieldText(Stored<sdk::NET_DVR_USER_EX>(sdk::kGetUserCfgEx, 0, true).struUser[0].sUserName),
        "admin");
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleIdentityTest,
                         ::testing::Values(Identity{"small", 4, 4, 1, 1, "营业厅前台录像机"},
                                           Identity{"large", 13, 10, 4, 2,
                                                    "华东仓储中心一号库区监控录像主机"}),
                         [](const auto& info) { return std::string(info.param.name); });

// True only when no byte of the field is zero. A text that leaves even the last byte for its
// terminator does not count as filling it.
template <std::size_t N>
bool Fills(const std::uint8_t (&field)[N]) {
    return std::memchr(field, 0, N) == nullptr;
}

// Texts that fill their field, with no terminating zero, for the editor's bounded reads.
TEST_F(DeviceTest, TheLargeDevicesTextsFillTheirFields) {
    // Only the large sample is built this way. The name and password checks go to user 1, not to
    // user 0.
    UseSample("large");
    const auto device = Stored<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0);
    EXPECT_TRUE(Fills(device.sDVRName));
    EXPECT_TRUE(Fills(device.sSerialNumber));
    const auto net = Stored<sdk::NET_DVR_NETCFG>(sdk::kGetNetCfg, 0);
    EXPECT_TRUE(Fills(net.sNFSDirectory));
    EXPECT_TRUE(Fills(net.sPPPoEUser));
    EXPECT_TRUE(Fills(net.sPPPoEPassword));
    const auto users = Stored<sdk::NET_DVR_USER_EX>(sdk::kGetUserCfgEx, 0);
    EXPECT_TRUE(Fills(users.struUser[1].sUserName));
    EXPECT_TRUE(Fills(users.struUser[1].sPassword));
    // Converting the name back also shows that the end of the field does not cut a character in
    // half.
    EXPECT_EQ(platform::ansi::FromAnsi(FieldText(users.struUser[1].sUserName)),
              "仓储中心夜间值班安保监控操作员甲");
    const auto picture = Stored<sdk::NET_DVR_PICCFG_EX>(sdk::kGetPicCfgEx, 1);
    EXPECT_TRUE(Fills(picture.sChanName));
    EXPECT_EQ(platform::ansi::FromAnsi(FieldText(picture.sChanName)),
              "一号库区南侧装卸平台全景摄像机位");
    EXPECT_TRUE(Fills(Stored<sdk::NET_DVR_ALARMINCFG>(sdk::kGetAlarmInCfg, 0).sAlarmInName));
    const auto rs232 = Stored<sdk::NET_DVR_RS232CFG>(sdk::kGetRs232Cfg, 0);
    EXPECT_TRUE(Fills(rs232.struPPPConfig.sUsername));
    EXPECT_TRUE(Fills(rs232.struPPPConfig.sPassword));
    // The frame format record has no get command, so it is looked up as command 0.
    EXPECT_TRUE(Fills(Stored<sdk::NET_DVR_FRAMEFORMAT>(0, 0).byFrameSignContent));
    // The field after the full name is not zero, so a read that runs past the name shows it;
    // and the ID needs the unsigned range.
    EXPECT_GT(device.dwDVRID, 0x7FFFFFFFu);
}

}  // namespace
}  // namespace hcnetsdk_test
