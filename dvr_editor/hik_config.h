// The editor's copy of the device's configuration records and the SDK traffic that fills it and
// writes it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/hik_sdk.h"

namespace quenmar {

// What the record set holds room for. A device may report more; the editor then serves the
// first of them only (the page still shows the device's own numbers).
constexpr int kMaxChannels = hik_sdk::kMaxChannels;
constexpr int kMaxAlarmIn = hik_sdk::kMaxAlarmIn;
constexpr int kMaxAlarmOut = hik_sdk::kMaxAlarmOut;

// Entry i of an array belongs to video channel i + 1 (device channel i + 1), alarm input i or
// alarm output i. Every record is zero until the device fills it.
struct HikRecordSet {
    hik_sdk::NET_DVR_DEVICECFG Device{};
    hik_sdk::NET_DVR_NETCFG Net{};
    hik_sdk::NET_DVR_USER_EX Users{};
    std::array<hik_sdk::NET_DVR_PICCFG_EX, kMaxChannels> Pictures{};
    std::array<hik_sdk::NET_DVR_COMPRESSIONCFG, kMaxChannels> Compressions{};
    std::array<hik_sdk::NET_DVR_RECORD, kMaxChannels> Records{};
    std::array<hik_sdk::NET_DVR_ALARMINCFG, kMaxAlarmIn> AlarmIns{};
    std::array<hik_sdk::NET_DVR_ALARMOUTCFG, kMaxAlarmOut> AlarmOuts{};
    hik_sdk::NET_DVR_RS232CFG Rs232{};
    std::array<hik_sdk::NET_DVR_DECODERCFG, kMaxChannels> Decoders{};
    hik_sdk::NET_DVR_FRAMEFORMAT FrameFormat{};
    hik_sdk::NET_DVR_EXCEPTION Exception{};
};

// Which records the device handed over. A record it did not is still zero: a page must not
// store into it and the write leaves it out, since writing it would wipe the device's own
// setting (its users, its serial port, its frame format).
struct HikRecordsRead {
    bool Device = false;
    bool Net = false;
    bool Users = false;
    std::array<bool, kMaxChannels> Pictures{};
    std::array<bool, kMaxChannels> Compressions{};
    std::array<bool, kMaxChannels> Records{};
    std::array<bool, kMaxAlarmIn> AlarmIns{};
    std::array<bool, kMaxAlarmOut> AlarmOuts{};
    bool Rs232 = false;
    std::array<bool, kMaxChannels> Decoders{};
    bool FrameFormat = false;
    bool Exception = false;
};

// One NET_DVR_GetDVRConfig of a whole record; true when the device gave it.
template <class Record>
bool ReadRecord(std::int32_t login, std::uint32_t command, std::int32_t channel, Record& record) {
    std::uint32_t returned = 0;
    return NET_DVR_GetDVRConfig(login, command, channel, &record, sizeof record, &returned) != 0;
}

// The device's numbers of video channels, alarm inputs and alarm outputs, already bounded to
// the record set.
struct DeviceCounts {
    int channels = 0;
    int alarm_ins = 0;
    int alarm_outs = 0;
};

// Writes every record that was read, in the device's order: device, network, users; per video
// channel picture, compression, record and decoder before the next channel; the alarm inputs;
// the alarm outputs; RS-232; the frame format; the exceptions. Every write is attempted.
// Returns the names of the records the device refused, in that order.
std::vector<std::string> WriteRecordSet(std::int32_t login, HikRecordSet& set,
                                        const HikRecordsRead& read, const DeviceCounts& counts);

}  // namespace quenmar
