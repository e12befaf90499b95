// Our own DVR SDK: the five functions of platform/hik_sdk.h served from a simulated device
// instead of a network.
//
// The device is the folder named by the environment variable QUENMAR_DEVICE:
//
//   device.ini     the stand-in's own settings:
//                    [Device] Offline (default 0): 1 makes every call fail.
//                    [Fail]   makes chosen calls fail. Key: a command number ("102", "115") or,
//                             for the functions without a command, the function's name
//                             ("NET_DVR_ClientGetframeformat", "NET_DVR_ClientSetframeformat",
//                             "NET_DVR_RestoreConfig"). Value: the channels that fail, separated
//                             by commas ("0", "1,3"), or "*" for every channel; the functions
//                             without a channel fail on any value but the empty one.
//   <record files> the device's configuration: one file per record and channel holding the
//                  record's raw bytes (RecordFileName), e.g. DEVICECFG.bin, PICCFG_EX-01.bin.
//   factory/       the same record files: the profile that NET_DVR_RestoreConfig brings back.
//   calls.log      one line per SDK call, appended (see CallRecord).
//
// Login handle 0 is the device; every other handle fails. A call fails unless its command is
// one of the table below, its channel lies in the record's range (video channels 1 .. the
// device's channel count, alarm inputs and outputs 0 .. count - 1, every other record channel
// 0; the counts are those of the device's DEVICECFG.bin), its buffer is given and its size is
// exactly the record's, and the record's file exists with that size. A failed call changes
// neither the buffer nor the device. A write keeps the device's read-only fields (KeepReadOnly).
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace standins::hcnetsdk {

inline constexpr char kDeviceVariable[] = "QUENMAR_DEVICE";
inline constexpr char kDeviceIni[] = "device.ini";
inline constexpr char kCallsLog[] = "calls.log";
inline constexpr char kFactoryFolder[] = "factory";

// Login handle of the simulated device.
inline constexpr std::int32_t kDeviceHandle = 0;

enum class ChannelRange { kNone, kVideo, kAlarmIn, kAlarmOut };

struct RecordInfo {
    const char* name;  // the file name's stem: the vendor's structure name without "NET_DVR_"
    std::uint32_t get_command;  // 0 for the frame format, which has functions of its own
    std::uint32_t set_command;
    std::uint32_t size;
    ChannelRange range;
};

// The twelve records, in the order of the editor's record set.
const std::vector<RecordInfo>& Records();

// The record that this get or set command reads or writes; nullptr for any other number.
const RecordInfo* FindRecord(std::uint32_t command);
const RecordInfo& FrameFormatRecord();

// "DEVICECFG.bin" for a record without channels, "PICCFG_EX-01.bin" for channel 1.
std::string RecordFileName(const RecordInfo& record, std::int32_t channel);

// Path of one of the device folder's files ("device.ini", "calls.log", "factory").
std::string DevicePath(const std::string& device_folder, std::string_view name);

// Path of a record file in the device folder, or in its factory profile.
std::string RecordPath(const std::string& device_folder, const RecordInfo& record,
                       std::int32_t channel, bool factory = false);

// The bytes of a record file; nothing when it is missing or not of the record's size.
std::optional<std::vector<std::uint8_t>> ReadRecordFile(const std::string& device_folder,
                                                        const RecordInfo& record,
                                                        std::int32_t channel, bool factory = false);

// A record as the device holds it, for tests: ReadRecord<hik_sdk::NET_DVR_NETCFG>(folder,
// hik_sdk::kGetNetCfg, 0); command 0 names the frame format. Nothing when the command is not
// the record's or its file is missing or of another size.
template <typename Record>
std::optional<Record> ReadRecord(const std::string& device_folder, std::uint32_t command,
                                 std::int32_t channel, bool factory = false);

// The record to store when `incoming` is written over `current`: `incoming` with the fields
// that the device owns taken from `current`: the size word of every record; of DEVICECFG the
// serial number, versions, build dates, counts and other capability bytes; of NETCFG the MAC
// addresses of both interfaces and the PPPoE address. Both buffers are the record's size.
std::vector<std::uint8_t> KeepReadOnly(const RecordInfo& record,
                                       const std::vector<std::uint8_t>& current,
                                       const std::vector<std::uint8_t>& incoming);

// One line of calls.log. The line holds six fields separated by tabs, ended by CR LF:
//   function  handle  command  channel  size  result
// A field that the function does not have is "-" (an optional here): the frame-format functions
// have no command, channel or size, NET_DVR_RestoreConfig only the handle. result is what the
// function returned (1 or 0). No byte of a record is ever logged, so no password is.
struct CallRecord {
    std::string function;
    std::int32_t handle = 0;
    std::optional<std::uint32_t> command;
    std::optional<std::int32_t> channel;
    std::optional<std::uint32_t> size;
    std::int32_t result = 0;
};

// The calls recorded in the device folder's calls.log, in order; lines not of the form above
// are left out. No file gives nothing.
std::vector<CallRecord> ReadCallsLog(const std::string& device_folder);

template <typename Record>
std::optional<Record> ReadRecord(const std::string& device_folder, std::uint32_t command,
                                 std::int32_t channel, bool factory) {
    const RecordInfo* record = command == 0 ? &FrameFormatRecord() : FindRecord(command);
    if (!record || record->size != sizeof(Record)) return std::nullopt;
    const auto bytes = ReadRecordFile(device_folder, *record, channel, factory);
    if (!bytes) return std::nullopt;
    Record out;
    static_assert(std::is_trivially_copyable_v<Record>);
    std::memcpy(&out, bytes->data(), sizeof(Record));
    return out;
}

}  // namespace standins::hcnetsdk
