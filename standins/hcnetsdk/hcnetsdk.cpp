// The stand-in DVR: the five SDK functions answered from the simulated device named by
// QUENMAR_DEVICE (layout and log: hcnetsdk_standin.h). The same source is linked in-process by
// the native build and built as HCNetSDK.dll for Windows, so nothing here may let an exception
// cross a function boundary.
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ansi.h"
#include "platform/hik_sdk.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/text.h"
#include "standins/hcnetsdk/hcnetsdk_standin.h"
#include "standins/standin_folder.h"

namespace {

namespace hs = standins::hcnetsdk;
namespace sdk = hik_sdk;
using hs::ChannelRange;
using hs::RecordInfo;

// Answers each SDK call from files in the device folder. An exported function packs its arguments
// into a Call and gives Serve a lambda; Serve finds the folder, reads device.ini, checks handle
// and offline switch, runs the lambda, turns its verdict into 1 or 0 and logs it. The lambdas test
// arguments, channel and configured failures before they touch a record file, and that order keeps
// a refused get or set from changing anything. Nothing is cached between calls: the files are the
// whole state, so an edit to them shows at the next call.
constexpr std::int32_t kTrue = 1;
constexpr std::int32_t kFalse = 0;

std::string DeviceFolder() { return standins::FolderFromEnvironment(hs::kDeviceVariable); }

// The arguments of one SDK call as they go to the log. An empty optional means that the function
// has no such argument. The function name also serves as the [Fail] key of the functions without a
// command.
struct Call {
    const char* function;
    std::int32_t handle;
    std::optional<std::uint32_t> command;
    std::optional<std::int32_t> channel;
    std::optional<std::uint32_t> size;
};

template <typename Number>
std::string LogField(const std::optional<Number>& value) {
    // Tests presence, not the number: channel 0 is logged as "0" and only an absent field as "-".
    return value ? std::to_string(*value) : "-";
}

// Appends by reading the whole log, adding one line and writing everything back; a log that does
// not exist yet counts as empty.
void LogCall(const std::string& device, const Call& call, std::int32_t result) {
    // The field order is the one that calls.log promises its readers. A successful restore on
    // handle 0 gives NET_DVR_RestoreConfig, 0, -, -, -, 1 with tabs between.
    const std::string line = std::string(call.function) + '\t' + std::to_string(call.handle) +
                             '\t' + LogField(call.command) + '\t' + LogField(call.channel) + '\t' +
                             LogField(call.size) + '\t' + std::to_string(result) + "\r\n";
    const std::string path = hs::DevicePath(device, hs::kCallsLog);
    std::vector<std::uint8_t> log =
        platform::ReadFileBytes(path).value_or(std::vector<std::uint8_t>{});
    log.insert(log.end(), line.begin(), line.end());
    platform::WriteFileBytes(path, log);
}

// Runs one SDK call against the device: the body's verdict, or failure when there is no device,
// the handle is not the device's, the device is offline or the body throws; logged either way
// when the device folder exists.
template <typename Body>
std::int32_t Serve(const Call& call, Body body) {
    const std::string device = DeviceFolder();
    // Without a folder there is neither a device to ask nor a place for the log, so this return
    // comes before both.
    if (device.empty() || !platform::DirectoryExists(device)) return kFalse;
    std::int32_t result = kFalse;
    try {
        const platform::IniFile ini(hs::DevicePath(device, hs::kDeviceIni));
        // The body comes last in the chain, so a foreign handle or an offline device fails before
        // any record is read or written.
        if (call.handle == hs::kDeviceHandle && !ini.ReadBool("Device", "Offline", false) &&
            body(device, ini)) {
            result = kTrue;
        }
    } catch (...) {
        result = kFalse;
    }
    // Logging has a try of its own because the body may already have changed the device: a failure
    // here must not turn its result around.
    try {
        LogCall(device, call, result);
    } catch (...) {
    }
    return result;
}

// Whether device.ini's [Fail] entry `key` names this channel (any channel when there is none).
bool FailureSet(const platform::IniFile& ini, const std::string& key,
                std::optional<std::int32_t> channel) {
    // A missing key reads as the empty text, which means that no failure is set.
    const std::string value(platform::Trim(ini.ReadString("Fail", key, "")));
    if (value.empty()) return false;
    if (!channel || value == "*") return true;
    // Walks the comma-separated list. For "1,3" and channel 3 the first piece is "1", start moves
    // to 2, and the last piece "3" matches. A piece that is not a number is passed over.
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        // Without a further comma, npos itself is the count, which makes substr take the rest of
        // the text.
        const auto number = platform::ParseInt32(platform::Trim(std::string_view(value).substr(
            start, comma == std::string::npos ? comma : comma - start)));
        if (number && *number == *channel) return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

std::optional<sdk::NET_DVR_DEVICECFG> DeviceRecord(const std::string& device, bool factory) {
    return hs::ReadRecord<sdk::NET_DVR_DEVICECFG>(device, sdk::kGetDeviceCfg, 0, factory);
}

// The channels a record has on the device: first and one past the last.
std::optional<std::pair<std::int32_t, std::int32_t>> Channels(const std::string& device,
                                                              ChannelRange range,
                                                              bool factory = false) {
    // Answered without the device's counts: channel 0 is the one channel of such a record.
    if (range == ChannelRange::kNone) return std::pair(0, 1);
    const auto counts = DeviceRecord(device, factory);
    if (!counts) return std::nullopt;
    switch (range) {
        case ChannelRange::kVideo:
            // Video channels count from 1, so a count of 4 gives the pair 1 and 5, that is
            // channels 1 to 4. A count of 0 gives 1 and 1, an empty range.
            return std::pair(1, counts->byChanNum + 1);
        case ChannelRange::kAlarmIn:
            // Alarm channels count from 0: a count of 4 gives 0 and 4, that is channels 0 to 3.
            return std::pair(0, static_cast<std::int32_t>(counts->byAlarmInPortNum));
        // Stands for the alarm outputs, since kNone has returned above.
        default:
            return std::pair(0, static_cast<std::int32_t>(counts->byAlarmOutPortNum));
    }
}

// Uses the counts of the current configuration, not the factory ones. If they cannot be read, a
// record with a counted range has no channels at all.
bool ChannelExists(const std::string& device, const RecordInfo& record, std::int32_t channel) {
    const auto channels = Channels(device, record.range);
    return channels && channel >= channels->first && channel < channels->second;
}

// The buffer must hold record.size bytes. The file is read and its size checked before the copy,
// so a failed read leaves the buffer as it was.
bool ReadInto(const std::string& device, const RecordInfo& record, std::int32_t channel,
              void* buffer) {
    const auto bytes = hs::ReadRecordFile(device, record, channel);
    if (!bytes) return false;
    std::memcpy(buffer, bytes->data(), record.size);
    return true;
}

bool WriteFrom(const std::string& device, const RecordInfo& record, std::int32_t channel,
               const void* buffer) {
    // The current record is needed for the fields that the device keeps, so a write replaces an
    // existing record and does not create a missing one.
    const auto current = hs::ReadRecordFile(device, record, channel);
    if (!current) return false;
    const auto* first = static_cast<const std::uint8_t*>(buffer);
    const std::vector<std::uint8_t> incoming(first, first + record.size);
    return platform::WriteFileBytes(hs::RecordPath(device, record, channel),
                                    hs::KeepReadOnly(record, *current, incoming));
}

// A get or set of a numbered command: the command must be the record's get (or set) command.
const RecordInfo* CommandRecord(std::uint32_t command, bool set) {
    const RecordInfo* record = hs::FindRecord(command);
    // FindRecord accepts both numbers of a record; this comparison refuses a set number passed to
    // a get, and the reverse.
    if (!record || (set ? record->set_command : record->get_command) != command) return nullptr;
    return record;
}

bool Restore(const std::string& device) {
    bool restored = true;
    for (const RecordInfo& record : hs::Records()) {
        // The factory profile's own counts decide which channels are copied, because the current
        // DEVICECFG is itself being replaced.
        const auto channels = Channels(device, record.range, true);
        if (!channels) return false;
        for (std::int32_t channel = channels->first; channel < channels->second; ++channel) {
            const auto bytes = hs::ReadRecordFile(device, record, channel, true);
            // The bytes go in without KeepReadOnly, so the device-owned fields also come from the
            // factory profile. The old value of restored stands last: an earlier failure does not
            // stop this copy, yet the result stays false.
            restored = bytes &&
                       platform::WriteFileBytes(hs::RecordPath(device, record, channel), *bytes) &&
                       restored;
        }
    }
    return restored;
}

}  // namespace

extern "C" {

std::int32_t HIK_API NET_DVR_GetDVRConfig(std::int32_t lUserID, std::uint32_t dwCommand,
                                          std::int32_t lChannel, void* lpOutBuffer,
                                          std::uint32_t dwOutBufferSize,
                                          std::uint32_t* lpBytesReturned) {
    const Call call{"NET_DVR_GetDVRConfig", lUserID, dwCommand, lChannel, dwOutBufferSize};
    return Serve(call, [&](const std::string& device, const platform::IniFile& ini) {
        const RecordInfo* record = CommandRecord(dwCommand, false);
        // The record is tested first because the later terms dereference it, and the exact size
        // before ReadInto copies that many bytes into the caller's buffer.
        if (!record || !lpOutBuffer || dwOutBufferSize != record->size ||
            !ChannelExists(device, *record, lChannel) ||
            FailureSet(ini, std::to_string(dwCommand), lChannel) ||
            !ReadInto(device, *record, lChannel, lpOutBuffer)) {
            return false;
        }
        // The byte count is optional for the caller and is set only after the copy has succeeded.
        if (lpBytesReturned) *lpBytesReturned = record->size;
        return true;
    });
}

std::int32_t HIK_API NET_DVR_SetDVRConfig(std::int32_t lUserID, std::uint32_t dwCommand,
                                          std::int32_t lChannel, void* lpInBuffer,
                                          std::uint32_t dwInBufferSize) {
    const Call call{"NET_DVR_SetDVRConfig", lUserID, dwCommand, lChannel, dwInBufferSize};
    return Serve(call, [&](const std::string& device, const platform::IniFile& ini) {
        const RecordInfo* record = CommandRecord(dwCommand, true);
        // WriteFrom is the one step that changes the device and so comes last; a failure set in
        // device.ini leaves the file untouched.
        return record && lpInBuffer && dwInBufferSize == record->size &&
               ChannelExists(device, *record, lChannel) &&
               !FailureSet(ini, std::to_string(dwCommand), lChannel) &&
               WriteFrom(device, *record, lChannel, lpInBuffer);
    });
}

std::int32_t HIK_API NET_DVR_ClientGetframeformat(std::int32_t lUserID,
                                                  sdk::NET_DVR_FRAMEFORMAT* lpFrameFormat) {
    const Call call{"NET_DVR_ClientGetframeformat", lUserID, {}, {}, {}};
    return Serve(call, [&](const std::string& device, const platform::IniFile& ini) {
        // There is no size argument to check, so the caller must pass a complete structure. The
        // record is kept under channel 0.
        return lpFrameFormat && !FailureSet(ini, call.function, std::nullopt) &&
               ReadInto(device, hs::FrameFormatRecord(), 0, lpFrameFormat);
    });
}

std::int32_t HIK_API NET_DVR_ClientSetframeformat(std::int32_t lUserID,
                                                  sdk::NET_DVR_FRAMEFORMAT* lpFrameFormat) {
    const Call call{"NET_DVR_ClientSetframeformat", lUserID, {}, {}, {}};
    return Serve(call, [&](const std::string& device, const platform::IniFile& ini) {
        return lpFrameFormat && !FailureSet(ini, call.function, std::nullopt) &&
               WriteFrom(device, hs::FrameFormatRecord(), 0, lpFrameFormat);
    });
}

std::int32_t HIK_API NET_DVR_RestoreConfig(std::int32_t lUserID) {
    const Call call{"NET_DVR_RestoreConfig", lUserID, {}, {}, {}};
    return Serve(call, [&](const std::string& device, const platform::IniFile& ini) {
        // The configured failure is tested first, so a restore that is meant to fail copies
        // nothing.
        return !FailureSet(ini, call.function, std::nullopt) && Restore(device);
    });
}

}  // extern "C"
