// The stand-in device through the five SDK functions: reads, refusals, writes, restore and the
// failure setting.
#include <algorithm>
#include <map>

#include "platform/ansi.h"
#include "tests/hcnetsdk/device_fixture.h"

namespace hcnetsdk_test {
namespace {

namespace sdk = hik_sdk;

// Every file below the folder but the log, by path relative to it, with its content.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // The path is the key, so comparing two snapshots finds added and removed files as well as
    // changed ones.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The log is left out because refused calls are logged too, and would make every
        // comparison differ.
        if (entry.is_regular_file() && entry.path().filename() != hs::kCallsLog) {
            files[fs::relative(entry.path(), folder).string()] = ReadText(entry.path());
        }
    }
    return files;
}

// The device's channels of a record: video 1 .. count, alarm inputs and outputs 0 .. count-1.
std::vector<std::int32_t> ChannelsOf(const hs::RecordInfo& record,
                                     const sdk::NET_DVR_DEVICECFG& device) {
    // These defaults serve a record without channels, which is addressed as channel 0 alone.
    int first = 0, count = 1;
    // The comma makes both assignments depend on the condition. With 4 video channels the result
    // is 1, 2, 3, 4, while 4 alarm inputs give 0, 1, 2, 3.
    if (record.range == hs::ChannelRange::kVideo) first = 1, count = device.byChanNum;
    if (record.range == hs::ChannelRange::kAlarmIn) count = device.byAlarmInPortNum;
    if (record.range == hs::ChannelRange::kAlarmOut) count = device.byAlarmOutPortNum;
    std::vector<std::int32_t> channels;
    for (int i = 0; i < count; ++i) channels.push_back(first + i);
    return channels;
}

// What one sample should offer. The counts are checked against the device record, and the number
// of reads against the loop over all records.
struct SampleCounts {
    const char* name;
    int channels, inputs, outputs;
    int reads;  // successful NET_DVR_GetDVRConfig calls over every record and channel
};

class SampleReadTest : public DeviceTest, public ::testing::WithParamInterface<SampleCounts> {};

TEST_P(SampleReadTest, EveryRecordOfEveryChannelReadsAsTheDeviceHoldsIt) {
    const SampleCounts& sample = GetParam();
    UseSample(sample.name);
    // Read first because its counts decide which channels the loop below visits.
    const auto device = Get<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->byChanNum, sample.channels);
    EXPECT_EQ(device->byAlarmInPortNum, sample.inputs);
    EXPECT_EQ(device->byAlarmOutPortNum, sample.outputs);

    int reads = 0;
    for (const hs::RecordInfo& record : hs::Records()) {
        // The frame format record has no get command; its own function reads it after the loop.
        if (record.get_command == 0) continue;
        for (const std::int32_t channel : ChannelsOf(record, *device)) {
            SCOPED_TRACE(hs::RecordFileName(record, channel));
            // Filled with a value other than zero, so bytes the call fails to write differ from
            // the file and are not mistaken for zero fields.
            std::vector<std::uint8_t> buffer(record.size, 0xCD);
            std::uint32_t returned = 0;
            ASSERT_EQ(NET_DVR_GetDVRConfig(0, record.get_command, channel, buffer.data(),
                                           record.size, &returned),
                      1);
            EXPECT_EQ(returned, record.size);
            // The buffer must match the record file byte for byte, so a read changes nothing on
            // the way.
            EXPECT_EQ(buffer, hs::ReadRecordFile(Device(), record, channel).value());
            std::uint32_t size = 0;
            // Each record begins with its own size in four bytes. Copying them out avoids reading
            // an integer through a byte pointer.
            std::memcpy(&size, buffer.data(), sizeof(size));
            EXPECT_EQ(size, record.size);
            ++reads;
        }
    }
    // Guards against a record or channel dropping out of the loop unnoticed.
    EXPECT_EQ(reads, sample.reads);

    sdk::NET_DVR_FRAMEFORMAT frame{};
    // This call takes no channel and no size, so the record is compared with its file separately.
    ASSERT_EQ(NET_DVR_ClientGetframeformat(0, &frame), 1);
    EXPECT_EQ(BytesOf(frame), BytesOf(Stored<sdk::NET_DVR_FRAMEFORMAT>(0, 0)));
    EXPECT_EQ(frame.dwSize, sizeof(frame));
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleReadTest,
                         ::testing::Values(SampleCounts{"small", 4, 4, 1, 5 + 4 * 4 + 4 + 1},
                                           SampleCounts{"large", 13, 10, 4, 5 + 4 * 13 + 10 + 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// One call that must be refused. Each row breaks a single rule and keeps its other arguments
// valid, so a wrongly accepted call points to the check that let it through.
struct Refusal {
    const char* what;
    // Chooses the write function when true and the read function when false.
    bool set;
    std::int32_t handle;
    std::uint32_t command;
    std::int32_t channel;
    std::uint32_t size;
};

// On the small device: 4 video channels, 4 alarm inputs, 1 alarm output.
const Refusal kRefusals[] = {
    {"handle 1", false, 1, sdk::kGetDeviceCfg, 0, 132},
    {"handle -1", true, -1, sdk::kSetNetCfg, 0, 376},
    {"unknown command", false, 0, 999, 0, 132},
    {"command 0", false, 0, 0, 0, 192},
    {"set command to get", false, 0, sdk::kSetDeviceCfg, 0, 132},
    {"get command to set", true, 0, sdk::kGetDeviceCfg, 0, 132},
    {"video channel 0", false, 0, sdk::kGetPicCfgEx, 0, 892},
    {"video channel count+1", false, 0, sdk::kGetPicCfgEx, 5, 892},
    {"compression count+1", true, 0, sdk::kSetCompressCfg, 5, 28},
    {"record channel 0", true, 0, sdk::kSetRecordCfg, 0, 268},
    {"decoder count+1", false, 0, sdk::kGetDecoderCfg, 5, 400},
    {"alarm input count", false, 0, sdk::kGetAlarmInCfg, 4, 272},
    {"alarm input -1", true, 0, sdk::kSetAlarmInCfg, -1, 272},
    {"alarm output count", false, 0, sdk::kGetAlarmOutCfg, 1, 152},
    {"channel 1 of a record without channels", false, 0, sdk::kGetNetCfg, 1, 376},
    {"user record on channel 1", true, 0, sdk::kSetUserCfgEx, 1, 5444},
    {"size one short", false, 0, sdk::kGetDeviceCfg, 0, 131},
    {"size one over", true, 0, sdk::kSetDeviceCfg, 0, 133},
    {"size 0", false, 0, sdk::kGetExceptionCfg, 0, 0},
    {"another record's size", true, 0, sdk::kSetRs232Cfg, 0, 132},
};

// Sends each refused call, then checks three things: the result is 0, the caller's memory is
// untouched, and the device's files are the same as before.
TEST_F(DeviceTest, CallsOutsideTheDeviceAreRefusedAndChangeNothing) {
    UseSample("small");
    // Record files for the channels outside the device, so that only the range refuses them.
    for (const char* stray :
         {"PICCFG_EX-00.bin", "PICCFG_EX-05.bin", "COMPRESSIONCFG-05.bin", "RECORD-00.bin",
          "DECODERCFG-05.bin", "ALARMINCFG-04.bin", "ALARMINCFG--1.bin", "ALARMOUTCFG-01.bin"}) {
        const std::string name = stray;
        // Cutting at the first dash keeps the sign with the channel: ALARMINCFG--1.bin has the
        // stem ALARMINCFG and the channel -1.
        const std::string stem = name.substr(0, name.find('-'));
        // The copy source is the first real channel, which is 00 for alarm records and 01 for
        // video records. PICCFG_EX-05.bin is thus a copy of PICCFG_EX-01.bin, with the right size.
        fs::copy_file(DevicePath() / (stem + (stem.rfind("ALARM", 0) == 0 ? "-00.bin" : "-01.bin")),
                      DevicePath() / name);
    }
    // Taken after the stray files are in place, so they are part of the state that must not
    // change.
    const auto before = Snapshot(DevicePath());
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.what);
        // Larger than the biggest record, 5444 bytes, so a call that is wrongly accepted still
        // stays inside the buffer and shows up as a failed check.
        std::vector<std::uint8_t> buffer(6000, 0xCD);
        // No record is 77 bytes long, so a refused read that sets the returned length is noticed.
        std::uint32_t returned = 77;
        const std::int32_t result =
            refusal.set ? NET_DVR_SetDVRConfig(refusal.handle, refusal.command, refusal.channel,
                                               buffer.data(), refusal.size)
                        : NET_DVR_GetDVRConfig(refusal.handle, refusal.command, refusal.channel,
                                               buffer.data(), refusal.size, &returned);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(returned, 77u);
        // A refused read must not leave part of a record behind.
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](auto b) { return b == 0xCD; }));
    }
    // The remaining refusals do not fit the table: the frame functions take no command, the null
    // buffers need a call of their own, and so does the restore with an unknown handle.
    sdk::NET_DVR_FRAMEFORMAT frame{};
    EXPECT_EQ(NET_DVR_ClientGetframeformat(2, &frame), 0);
    EXPECT_EQ(frame.dwSize, 0u);
    EXPECT_EQ(NET_DVR_ClientSetframeformat(2, &frame), 0);
    EXPECT_EQ(NET_DVR_ClientGetframeformat(0, nullptr), 0);
    EXPECT_EQ(NET_DVR_ClientSetframeformat(0, nullptr), 0);
    // The length is right here, so the null buffer alone is the reason for the refusal.
    EXPECT_EQ(NET_DVR_GetDVRConfig(0, sdk::kGetDeviceCfg, 0, nullptr, 132, nullptr), 0);
    EXPECT_EQ(NET_DVR_SetDVRConfig(0, sdk::kSetDeviceCfg, 0, nullptr, 132), 0);
    EXPECT_EQ(NET_DVR_RestoreConfig(5), 0);
    EXPECT_EQ(Snapshot(DevicePath()), before);

    const auto calls = hs::ReadCallsLog(Device());
    // Twenty table rows and the seven calls after them make 27. Refused calls are logged as well,
    // each with result 0.
    ASSERT_EQ(calls.size(), std::size(kRefusals) + 7);
    for (const auto& call : calls) EXPECT_EQ(call.result, 0) << call.function;
}

// The large device: 13 video channels (from 1), 10 alarm inputs and 4 outputs (from 0).
TEST_F(DeviceTest, ChannelRangesFollowTheDevicesCounts) {
    UseSample("large");
    EXPECT_TRUE(Get<sdk::NET_DVR_PICCFG_EX>(sdk::kGetPicCfgEx, 13));
    EXPECT_FALSE(Get<sdk::NET_DVR_PICCFG_EX>(sdk::kGetPicCfgEx, 14));
    EXPECT_TRUE(Get<sdk::NET_DVR_ALARMINCFG>(sdk::kGetAlarmInCfg, 9));
    EXPECT_FALSE(Get<sdk::NET_DVR_ALARMINCFG>(sdk::kGetAlarmInCfg, 10));
    EXPECT_TRUE(Get<sdk::NET_DVR_ALARMOUTCFG>(sdk::kGetAlarmOutCfg, 3));
    EXPECT_FALSE(Get<sdk::NET_DVR_ALARMOUTCFG>(sdk::kGetAlarmOutCfg, 4));
}

TEST_F(DeviceTest, AMissingOrCutRecordFileFailsItsRead) {
    UseSample("small");
    fs::remove(DevicePath() / "RECORD-02.bin");
    // One byte short of the full 5444, so the file exists but does not hold a whole record.
    fs::resize_file(DevicePath() / "USER_EX.bin", 5443);
    EXPECT_FALSE(Get<sdk::NET_DVR_RECORD>(sdk::kGetRecordCfg, 2));
    // The write brings a complete record, yet it is refused too: it needs an existing file for its
    // channel.
    EXPECT_FALSE(Set(sdk::kSetRecordCfg, 2, sdk::NET_DVR_RECORD{}));
    EXPECT_FALSE(Get<sdk::NET_DVR_USER_EX>(sdk::kGetUserCfgEx, 0));
    // The damage stays with the one file; the same record on channel 1 still reads.
    EXPECT_TRUE(Get<sdk::NET_DVR_RECORD>(sdk::kGetRecordCfg, 1));
}

TEST_F(DeviceTest, WithoutADeviceEveryCallFailsAndNothingIsLogged) {
    UseSample("small");
    // First no device is named at all, then one is named whose folder does not exist. Both must
    // fail in the same way.
    unsetenv(hs::kDeviceVariable);
    EXPECT_FALSE(Get<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0));
    setenv(hs::kDeviceVariable, (DevicePath() / "missing").string().c_str(), 1);
    EXPECT_FALSE(Get<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0));
    EXPECT_EQ(NET_DVR_RestoreConfig(0), 0);
    // Nothing was served from the copied folder, so no log may appear there.
    EXPECT_FALSE(fs::exists(DevicePath() / hs::kCallsLog));
}

TEST_F(DeviceTest, ADeviceWriteKeepsTheIdentityAndTakesTheRest) {
    UseSample("large");
    const auto original = Stored<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0);
    sdk::NET_DVR_DEVICECFG sent = original;
    // This also overwrites the size word inside the record. The write is still accepted, because
    // its length is checked from the separate size argument.
    std::memset(&sent, 0x5A, sizeof(sent));  // every byte changed, the identity too
    // Fifteen characters and the terminating zero; any bytes after them keep the 0x5A fill.
    std::memcpy(sent.sDVRName, "Dock 1 recorder", 16);
    // The largest 32-bit unsigned value, which a signed conversion on the way would turn into -1.
    sent.dwDVRID = 4294967295u;
    sent.dwRecycleRecord = 1;
    ASSERT_TRUE(Set(sdk::kSetDeviceCfg, 0, sent));

    const auto stored = Stored<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0);
    EXPECT_EQ(FieldText(stored.sDVRName), "Dock 1 recorder");
    EXPECT_EQ(stored.dwDVRID, 4294967295u);
    EXPECT_EQ(stored.dwRecycleRecord, 1u);
    // Everything else is the device's own: size, serial number, versions, dates, counts.
    sdk::NET_DVR_DEVICECFG expected = original;
    // Builds the expected record from the original and the three writable fields. The whole name
    // field is copied, so the bytes behind its terminator are compared too.
    std::memcpy(expected.sDVRName, sent.sDVRName, sizeof(expected.sDVRName));
    expected.dwDVRID = sent.dwDVRID;
    expected.dwRecycleRecord = sent.dwRecycleRecord;
    EXPECT_EQ(BytesOf(stored), BytesOf(expected));
    // The SDK must give back the merged record, not the one that was sent.
    EXPECT_EQ(BytesOf(Get<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0).value()),
              BytesOf(expected));
}

TEST_F(DeviceTest, ANetworkWriteKeepsTheMacAddressesAndThePppoeAddress) {
    UseSample("large");
    const auto original = Stored<sdk::NET_DVR_NETCFG>(sdk::kGetNetCfg, 0);
    sdk::NET_DVR_NETCFG sent{};
    std::memset(&sent, 0x33, sizeof(sent));
    // Eight characters and the zero written out in the literal. The zero ends the address, since
    // the bytes after it hold the 0x33 fill.
    std::memcpy(sent.struEtherNet[0].sDVRIP, "10.0.0.9\0", 9);
    sent.struEtherNet[0].wDVRPort = 9000;
    ASSERT_TRUE(Set(sdk::kSetNetCfg, 0, sent));

    // Starts from the sent record, the reverse of the device test above: here most fields are
    // writable, so only the kept ones are put back from the original.
    sdk::NET_DVR_NETCFG expected = sent;
    expected.dwSize = original.dwSize;
    for (int i = 0; i < sdk::kMaxEthernet; ++i) {
        // Each port has its own MAC address of six bytes, and all of them have to survive.
        std::memcpy(expected.struEtherNet[i].byMACAddr, original.struEtherNet[i].byMACAddr, 6);
    }
    std::memcpy(expected.sPPPoEIP, original.sPPPoEIP, sizeof(expected.sPPPoEIP));
    EXPECT_EQ(BytesOf(Stored<sdk::NET_DVR_NETCFG>(sdk::kGetNetCfg, 0)), BytesOf(expected));
    // Checks a known address as well, so the comparison above cannot pass on an empty field.
    EXPECT_EQ(FieldText(Stored<sdk::NET_DVR_NETCFG>(sdk::kGetNetCfg, 0).sPPPoEIP), "113.87.45.201");
}

// Every other record takes every byte but its size word, on the channel written only.
TEST_F(DeviceTest, OtherWritesPersistWholeOnTheirChannel) {
    UseSample("large");
    for (const hs::RecordInfo& record : hs::Records()) {
        if (record.get_command == sdk::kGetDeviceCfg || record.get_command == sdk::kGetNetCfg) {
            continue;
        }
        // The last channel, input or output of the large device.
        const std::int32_t channel = record.range == hs::ChannelRange::kVideo      ? 13
                                     : record.range == hs::ChannelRange::kAlarmIn  ? 9
                                     : record.range == hs::ChannelRange::kAlarmOut ? 3
                                                                                   : 0;
        const std::int32_t neighbour = record.range == hs::ChannelRange::kNone ? 0 : channel - 1;
        SCOPED_TRACE(hs::RecordFileName(record, channel));
        const auto original = hs::ReadRecordFile(Device(), record, channel).value();
        const auto neighbour_before = hs::ReadRecordFile(Device(), record, neighbour).value();
        std::vector<std::uint8_t> sent(record.size);
        for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<std::uint8_t>(i * 7);
        const bool written =
            record.get_command == 0
                ? NET_DVR_ClientSetframeformat(
                      0, reinterpret_cast<sdk::NET_DVR_FRAMEFORMAT*>(sent.data())) == 1
                : NET_DVR_SetDVRConfig(0, record.set_command, channel, sent.data(), record.size) ==
                      1;
        ASSERT_TRUE(written);
        std::vector<std::uint8_t> expected = sent;
        std::copy(original.begin(), original.begin() + 4, expected.begin());
        EXPECT_EQ(hs::ReadRecordFile(Device(), record, channel).value(), expected);
        if (neighbour != channel) {
            EXPECT_EQ(hs::ReadRecordFile(Device(), record, neighbour).value(), neighbour_before);
        }
    }
}

TEST_F(DeviceTest, RestoreBringsBackTheFactoryProfile) {
    UseSample("small");
    const auto device = Stored<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0);
    // Shows that the device does not have the factory name yet, so the check after the restore
    // proves a change.
    ASSERT_EQ(FieldText(device.sDVRName), platform::ansi::ToAnsi("营业厅前台录像机"));
    auto output = Stored<sdk::NET_DVR_ALARMOUTCFG>(sdk::kGetAlarmOutCfg, 0);
    // The factory value is 0, so 6 gives the restore an edit to undo as well as the sample's own
    // settings.
    output.dwAlarmOutDelay = 6;
    ASSERT_TRUE(Set(sdk::kSetAlarmOutCfg, 0, output));
    const auto before_restore = Snapshot(DevicePath());

    EXPECT_EQ(NET_DVR_RestoreConfig(0), 1);

    const auto after = Snapshot(DevicePath());
    std::size_t records = 0;
    for (const auto& [name, content] : after) {
        // Compares only the live records. The factory files are the reference, and the settings
        // file is not a record.
        if (name.rfind("factory", 0) == 0 || name == hs::kDeviceIni) continue;
        // Looks up the counterpart of the same name, so RECORD-01.bin is compared with the one
        // under factory. A record without a counterpart makes the lookup throw, which fails the
        // test.
        EXPECT_EQ(content, after.at((fs::path("factory") / name).string())) << name;
        ++records;
    }
    // The 26 records that the small device serves by command, and the frame format record.
    EXPECT_EQ(records, 26u + 1u);
    // If the two states were equal, the checks above would also pass for a restore that did
    // nothing.
    EXPECT_NE(before_restore, after);
    EXPECT_EQ(FieldText(Get<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0)->sDVRName),
              "Embedded Net DVR");
    // Read through the SDK, so the restored values are what a caller sees and not only what the
    // files hold.
    EXPECT_EQ(FieldText(Get<sdk::NET_DVR_USER_EX>(sdk::kGetUserCfgEx, 0)->struUser[0].sPassword),
              "12345");
    EXPECT_EQ(Get<sdk::NET_DVR_ALARMOUTCFG>(sdk::kGetAlarmOutCfg, 0)->dwAlarmOutDelay, 0u);
}

// A key in the Fail section is a command number or a function name. For a command the value lists
// the channels that fail, with a star for all; for a function without channels, 1 switches the
// failure on.
TEST_F(DeviceTest, TheFailureSettingFailsTheChosenCommandAndChannelsOnly) {
    UseSample("small");
    // The spaces are deliberate: the list must still be read as channels 1 and 3.
    SetDeviceIni("Fail", "114", " 1, 3 ");
    SetDeviceIni("Fail", "117", "*");
    // Here 0 is a channel number and not an off switch, so the network read on channel 0 fails.
    SetDeviceIni("Fail", "102", "0");
    SetDeviceIni("Fail", "NET_DVR_ClientGetframeformat", "1");
    SetDeviceIni("Fail", "NET_DVR_RestoreConfig", "1");
    const auto before = Snapshot(DevicePath());

    EXPECT_TRUE(Get<sdk::NET_DVR_ALARMINCFG>(sdk::kGetAlarmInCfg, 0));
    EXPECT_FALSE(Get<sdk::NET_DVR_ALARMINCFG>(sdk::kGetAlarmInCfg, 1));
    EXPECT_TRUE(Get<sdk::NET_DVR_ALARMINCFG>(sdk::kGetAlarmInCfg, 2));
    EXPECT_FALSE(Get<sdk::NET_DVR_ALARMINCFG>(sdk::kGetAlarmInCfg, 3));
    // Only the read command 114 is set to fail, so writing the same channel works. Stored reads
    // the file directly and is not stopped by the setting either.
    EXPECT_TRUE(Set(sdk::kSetAlarmInCfg, 1, Stored<sdk::NET_DVR_ALARMINCFG>(114, 1)));
    auto output = Get<sdk::NET_DVR_ALARMOUTCFG>(sdk::kGetAlarmOutCfg, 0);
    ASSERT_TRUE(output);
    // Makes the record differ from the file, so a write that reported failure but still went
    // through would be seen below.
    output->dwAlarmOutDelay = 5;
    EXPECT_FALSE(Set(sdk::kSetAlarmOutCfg, 0, *output));
    EXPECT_FALSE(Get<sdk::NET_DVR_NETCFG>(sdk::kGetNetCfg, 0));
    EXPECT_TRUE(Get<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0));
    sdk::NET_DVR_FRAMEFORMAT frame{};
    EXPECT_EQ(NET_DVR_ClientGetframeformat(0, &frame), 0);
    // A failed frame read leaves the caller's record zeroed.
    EXPECT_EQ(frame.dwSize, 0u);
    frame = Stored<sdk::NET_DVR_FRAMEFORMAT>(0, 0);
    // The failure was set for the get function by name, so the matching set function still works.
    EXPECT_EQ(NET_DVR_ClientSetframeformat(0, &frame), 1);
    auto device = Stored<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0);
    // Gives the refused restore something it would undo; the ID must still be 99 afterwards.
    device.dwDVRID = 99;
    ASSERT_TRUE(Set(sdk::kSetDeviceCfg, 0, device));
    EXPECT_EQ(NET_DVR_RestoreConfig(0), 0);
    EXPECT_EQ(Stored<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0).dwDVRID, 99u);
    // The refused write and the refused restore left the device as it was.
    const auto after = Snapshot(DevicePath());
    // Single files are compared because the successful device write has changed the snapshot as a
    // whole.
    EXPECT_EQ(after.at("ALARMOUTCFG-00.bin"), before.at("ALARMOUTCFG-00.bin"));
    // No call here writes this record, so a difference would mean that the refused restore had
    // begun copying.
    EXPECT_EQ(after.at("PICCFG_EX-01.bin"), before.at("PICCFG_EX-01.bin"));
}

// An offline device differs from an absent one: the calls fail in both cases, but here the folder
// exists and each call is still logged.
TEST_F(DeviceTest, AnOfflineDeviceFailsEveryCallAndLogsIt) {
    UseSample("small");
    SetDeviceIni("Device", "Offline", "1");
    EXPECT_FALSE(Get<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0));
    sdk::NET_DVR_FRAMEFORMAT frame{};
    EXPECT_EQ(NET_DVR_ClientGetframeformat(0, &frame), 0);
    EXPECT_EQ(NET_DVR_RestoreConfig(0), 0);
    // Arguments that would succeed online are logged in full, the size of 132 included, and only
    // the result is 0.
    EXPECT_EQ(CallsLog(),
              "NET_DVR_GetDVRConfig\t0\t100\t0\t132\t0\r\n"
              "NET_DVR_ClientGetframeformat\t0\t-\t-\t-\t0\r\n"
              "NET_DVR_RestoreConfig\t0\t-\t-\t-\t0\r\n");
}

}  // namespace
}  // namespace hcnetsdk_test
