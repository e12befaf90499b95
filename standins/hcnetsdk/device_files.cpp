// The simulated device's files: the record table, the record files and the calls log. Built
// into every build, so that tests of either build can read what the stand-in holds and logged.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/hik_sdk.h"
#include "platform/services.h"
#include "standins/hcnetsdk/hcnetsdk_standin.h"
#include "standins/standin_folder.h"

namespace standins::hcnetsdk {
namespace {

namespace sdk = hik_sdk;

// Maps commands to fixed-size records, names and reads their files, and merges incoming records
// with the fields a caller may not change. One static table drives this: FindRecord turns a
// command into its row, and the row then gives RecordFileName the name, ReadRecordFile the exact
// size and KeepReadOnly the merge to apply. As and Bytes convert between raw bytes and SDK
// structures for those merges. ReadCallsLog works apart from the table and turns the tab-separated
// log back into CallRecord values, skipping lines that do not parse.
template <typename Record>
Record As(const std::vector<std::uint8_t>& bytes) {
    Record record;
    // Copying avoids the alignment and aliasing trouble of reading a structure through a byte
    // pointer. The buffer must hold at least sizeof(Record) bytes, which is so for what
    // ReadRecordFile returns for the matching row.
    std::memcpy(&record, bytes.data(), sizeof(Record));
    return record;
}

template <typename Record>
std::vector<std::uint8_t> Bytes(const Record& record) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&record);
    return std::vector<std::uint8_t>(first, first + sizeof(Record));
}

// Puts the device's current value back into the incoming record. Copying bytes lets one template
// serve both numbers and arrays, which cannot be assigned.
template <typename Field>
void Keep(Field& incoming, const Field& current) {
    std::memcpy(&incoming, &current, sizeof(Field));
}

// Starts from the incoming record and restores the identity fields, so whatever is not restored
// here takes the caller's value.
std::vector<std::uint8_t> KeepDevice(const std::vector<std::uint8_t>& current_bytes,
                                     const std::vector<std::uint8_t>& incoming_bytes) {
    const auto current = As<sdk::NET_DVR_DEVICECFG>(current_bytes);
    auto record = As<sdk::NET_DVR_DEVICECFG>(incoming_bytes);
    Keep(record.sSerialNumber, current.sSerialNumber);
    Keep(record.dwSoftwareVersion, current.dwSoftwareVersion);
    Keep(record.dwSoftwareBuildDate, current.dwSoftwareBuildDate);
    Keep(record.dwDSPSoftwareVersion, current.dwDSPSoftwareVersion);
    Keep(record.dwDSPSoftwareBuildDate, current.dwDSPSoftwareBuildDate);
    Keep(record.dwPanelVersion, current.dwPanelVersion);
    Keep(record.dwHardwareVersion, current.dwHardwareVersion);
    // The capability bytes run from the alarm-input count to the end of the record.
    constexpr std::size_t first = offsetof(sdk::NET_DVR_DEVICECFG, byAlarmInPortNum);
    // The copy runs to sizeof(record), so each field from byAlarmInPortNum on stays as the device
    // has it. A writable field placed behind that one would be kept too.
    std::memcpy(reinterpret_cast<std::uint8_t*>(&record) + first,
                reinterpret_cast<const std::uint8_t*>(&current) + first, sizeof(record) - first);
    return Bytes(record);
}

// The caller may change the network settings, but the MAC address of each Ethernet entry and the
// PPPoE address stay the device's own.
std::vector<std::uint8_t> KeepNetwork(const std::vector<std::uint8_t>& current_bytes,
                                      const std::vector<std::uint8_t>& incoming_bytes) {
    const auto current = As<sdk::NET_DVR_NETCFG>(current_bytes);
    auto record = As<sdk::NET_DVR_NETCFG>(incoming_bytes);
    for (int i = 0; i < sdk::kMaxEthernet; ++i) {
        Keep(record.struEtherNet[i].byMACAddr, current.struEtherNet[i].byMACAddr);
    }
    Keep(record.sPPPoEIP, current.sPPPoEIP);
    return Bytes(record);
}

const std::vector<RecordInfo>& Table() {
    using R = ChannelRange;
    // Built on the first call and not changed afterwards, so the pointers and references that
    // FindRecord and FrameFormatRecord hand out stay valid. FRAMEFORMAT has zero for both
    // commands, and FrameFormatRecord finds it by that; a second row with a zero get command would
    // make that lookup depend on the order.
    static const std::vector<RecordInfo> records = {
        {"DEVICECFG", sdk::kGetDeviceCfg, sdk::kSetDeviceCfg, sizeof(sdk::NET_DVR_DEVICECFG),
         R::kNone},
        {"NETCFG", sdk::kGetNetCfg, sdk::kSetNetCfg, sizeof(sdk::NET_DVR_NETCFG), R::kNone},
        {"USER_EX", sdk::kGetUserCfgEx, sdk::kSetUserCfgEx, sizeof(sdk::NET_DVR_USER_EX), R::kNone},
        {"PICCFG_EX", sdk::kGetPicCfgEx, sdk::kSetPicCfgEx, sizeof(sdk::NET_DVR_PICCFG_EX),
         R::kVideo},
        {"COMPRESSIONCFG", sdk::kGetCompressCfg, sdk::kSetCompressCfg,
         sizeof(sdk::NET_DVR_COMPRESSIONCFG), R::kVideo},
        {"RECORD", sdk::kGetRecordCfg, sdk::kSetRecordCfg, sizeof(sdk::NET_DVR_RECORD), R::kVideo},
        {"ALARMINCFG", sdk::kGetAlarmInCfg, sdk::kSetAlarmInCfg, sizeof(sdk::NET_DVR_ALARMINCFG),
         R::kAlarmIn},
        {"ALARMOUTCFG", sdk::kGetAlarmOutCfg, sdk::kSetAlarmOutCfg,
         sizeof(sdk::NET_DVR_ALARMOUTCFG), R::kAlarmOut},
        {"RS232CFG", sdk::kGetRs232Cfg, sdk::kSetRs232Cfg, sizeof(sdk::NET_DVR_RS232CFG), R::kNone},
        {"DECODERCFG", sdk::kGetDecoderCfg, sdk::kSetDecoderCfg, sizeof(sdk::NET_DVR_DECODERCFG),
         R::kVideo},
        {"FRAMEFORMAT", 0, 0, sizeof(sdk::NET_DVR_FRAMEFORMAT), R::kNone},
        {"EXCEPTION", sdk::kGetExceptionCfg, sdk::kSetExceptionCfg, sizeof(sdk::NET_DVR_EXCEPTION),
         R::kNone},
    };
    return records;
}

// Empty parts are kept: two separators in a row give an empty part between them, and an empty text
// gives one empty part. ParseCall needs this for its field count.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = text.find(separator, start);
        // Without a further separator the count is npos, which makes substr take the rest of the
        // text.
        parts.push_back(text.substr(start, cut == std::string::npos ? cut : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return parts;
}

// "-" gives an empty optional; anything but a whole number fails.
template <typename Number>
bool ParseField(const std::string& text, std::optional<Number>& value) {
    if (text == "-") {
        value.reset();
        return true;
    }
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Parsing must use up the whole text: "12x" yields 12 but stops at the x and so fails, as does
    // a number out of range. On failure value keeps what it held.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    value = number;
    return true;
}

// A line holds function, handle, command, channel, size and result, separated by tabs. Command,
// channel and size may be "-" and then stay empty. Handle and result must be numbers: "-" passes
// ParseField for them but leaves the optional empty, which rejects the line.
std::optional<CallRecord> ParseCall(const std::string& line) {
    const std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() != 6 || fields[0].empty()) return std::nullopt;
    CallRecord call;
    call.function = fields[0];
    std::optional<std::int32_t> handle;
    std::optional<std::int32_t> result;
    if (!ParseField(fields[1], handle) || !handle || !ParseField(fields[2], call.command) ||
        !ParseField(fields[3], call.channel) || !ParseField(fields[4], call.size) ||
        !ParseField(fields[5], result) || !result) {
        return std::nullopt;
    }
    call.handle = *handle;
    call.result = *result;
    return call;
}

}  // namespace

const std::vector<RecordInfo>& Records() {
    return Table();
}

const RecordInfo* FindRecord(std::uint32_t command) {
    // Zero marks a row without commands, so without this test a zero command would match
    // FRAMEFORMAT.
    if (command == 0) return nullptr;
    for (const RecordInfo& record : Table()) {
        if (record.get_command == command || record.set_command == command) return &record;
    }
    return nullptr;
}

const RecordInfo& FrameFormatRecord() {
    for (const RecordInfo& record : Table()) {
        if (record.get_command == 0) return record;
    }
    return Table().front();
}

std::string DevicePath(const std::string& device_folder, std::string_view name) {
    return standins::JoinPath(device_folder, name);
}

// The channel counts only for rows with a range: PICCFG_EX with channel 1 gives
// "PICCFG_EX-01.bin", while DEVICECFG gives "DEVICECFG.bin" whatever the channel. Two digits are a
// minimum, so channel 100 gives "-100".
std::string RecordFileName(const RecordInfo& record, std::int32_t channel) {
    if (record.range == ChannelRange::kNone) return std::string(record.name) + ".bin";
    char number[16];
    std::snprintf(number, sizeof(number), "-%02d", static_cast<int>(channel));
    return std::string(record.name) + number + ".bin";
}

std::string RecordPath(const std::string& device_folder, const RecordInfo& record,
                       std::int32_t channel, bool factory) {
    // Factory records have the same file names as the current ones and differ only in the
    // subfolder.
    const std::string folder = factory ? DevicePath(device_folder, kFactoryFolder) : device_folder;
    return DevicePath(folder, RecordFileName(record, channel));
}

std::optional<std::vector<std::uint8_t>> ReadRecordFile(const std::string& device_folder,
                                                        const RecordInfo& record,
                                                        std::int32_t channel, bool factory) {
    auto bytes = platform::ReadFileBytes(RecordPath(device_folder, record, channel, factory));
    // A file of another size is treated like one that cannot be read, so callers get either a
    // complete record or nothing.
    if (!bytes || bytes->size() != record.size) return std::nullopt;
    return bytes;
}

// Gives the bytes to store when a caller sets a record. Both buffers must hold a full record of
// this row's size, since the merges copy whole structures out of them.
std::vector<std::uint8_t> KeepReadOnly(const RecordInfo& record,
                                       const std::vector<std::uint8_t>& current,
                                       const std::vector<std::uint8_t>& incoming) {
    std::vector<std::uint8_t> kept;
    if (record.get_command == sdk::kGetDeviceCfg) {
        kept = KeepDevice(current, incoming);
    } else if (record.get_command == sdk::kGetNetCfg) {
        kept = KeepNetwork(current, incoming);
    } else {
        kept = incoming;
    }
    // The first four bytes come from the current record for every row, including those without a
    // merge of their own. This has to come last, because each branch above replaces kept.
    std::memcpy(kept.data(), current.data(), sizeof(std::uint32_t));
    return kept;
}

std::vector<CallRecord> ReadCallsLog(const std::string& device_folder) {
    std::vector<CallRecord> calls;
    const auto bytes = platform::ReadFileBytes(DevicePath(device_folder, kCallsLog));
    if (!bytes) return calls;
    // A log ending in a newline gives an empty last line, which ParseCall rejects for having one
    // field instead of six. A log that cannot be read gives an empty list.
    for (std::string line : Split(std::string(bytes->begin(), bytes->end()), '\n')) {
        // With CRLF line ends the carriage return would stay in the result field and make its
        // number fail to parse.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto call = ParseCall(line)) calls.push_back(std::move(*call));
    }
    return calls;
}

}  // namespace standins::hcnetsdk
