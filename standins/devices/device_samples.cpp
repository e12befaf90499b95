// The values of the two sample devices. A device starts from the manufacturer's defaults for its
// identity (which is also its factory profile) and then carries what an installer set up.
#include "standins/devices/device_samples.h"

#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "platform/ansi.h"
#include "platform/hik_sdk.h"
#include "platform/services.h"
#include "standins/hcnetsdk/hcnetsdk_standin.h"

namespace standins::hcnetsdk::samples {
namespace {

using namespace hik_sdk;

// Everything of a device that its owner cannot change.
struct Identity {
    // The three counts size the records: Factory makes one picture, compression, record and
    // decoder entry for each channel, and one input or output entry for each alarm port. They are
    // also cast to single bytes in the device record, so each must stay below 256.
    int channels;
    int alarm_in;
    int alarm_out;
    std::string_view serial;
    std::uint32_t software_version;
    std::uint32_t software_date;
    std::uint32_t dsp_version;
    std::uint32_t dsp_date;
    std::uint32_t panel_version;
    std::uint32_t hardware_version;
    std::uint8_t rs232;
    std::uint8_t rs485;
    // This is the count the device reports. Factory fills no more than kMaxEthernet network
    // entries from it, so a larger number here, such as the large sample's 6, is still valid.
    std::uint8_t network_ports;
    std::uint8_t disk_controllers;
    std::uint8_t disks;
    std::uint8_t dvr_type;
    std::uint8_t start_channel;
    std::uint8_t decoder_channels;
    std::uint8_t vga;
    std::uint8_t usb;
    // One address per network entry, in port order. Rows left empty in an initializer are zero.
    std::uint8_t mac[kMaxEthernet][kMacLength];
};

// One complete device in memory, with a member for each kind of record. Factory creates it and
// fixes the vector lengths; Small and Large then change entries in place, and AddRecords turns the
// result into files. The vectors count from zero, so channel 1 is element 0.
struct Device {
    NET_DVR_DEVICECFG device{};
    NET_DVR_NETCFG net{};
    NET_DVR_USER_EX users{};
    std::vector<NET_DVR_PICCFG_EX> pictures;
    std::vector<NET_DVR_COMPRESSIONCFG> compressions;
    std::vector<NET_DVR_RECORD> records;
    std::vector<NET_DVR_ALARMINCFG> inputs;
    std::vector<NET_DVR_ALARMOUTCFG> outputs;
    NET_DVR_RS232CFG rs232{};
    std::vector<NET_DVR_DECODERCFG> decoders;
    NET_DVR_FRAMEFORMAT frame{};
    NET_DVR_EXCEPTION exception{};
};

constexpr std::uint32_t Version(std::uint32_t major, std::uint32_t minor) {
    return major << 16 | minor;
}

// Year, month and day occupy the upper 16 bits, the next 8 and the lowest 8. The 18th of March
// 2009 becomes 0x07D90312.
constexpr std::uint32_t Date(std::uint32_t year, std::uint32_t month, std::uint32_t day) {
    return year << 16 | month << 8 | day;
}

// A text field in GBK; a text of exactly the field's width carries no terminating zero.
template <std::size_t N>
void Text(std::uint8_t (&field)[N], std::string_view utf8) {
    // The conversion comes before the length check because the field's width counts GBK bytes, not
    // characters. A Chinese character takes two bytes in GBK but three in UTF-8, so measuring the
    // source text would refuse names that fit.
    const std::string ansi = platform::ansi::ToAnsi(utf8);
    // A text that is too long stops the build instead of being cut, since a cut could split a
    // two-byte character. The check stands before the first write, so the field keeps its old
    // content when it fails.
    if (ansi.size() > N) throw std::length_error("sample text too long: " + std::string(utf8));
    // Most fields already hold a factory text. Without the clearing, the nine bytes of "Camera 03"
    // would leave their last digit behind the eight bytes of a four-character Chinese name.
    std::memset(field, 0, N);
    std::memcpy(field, ansi.data(), ansi.size());
}

// Both arrays share N, so an address of the wrong length does not compile.
template <std::size_t N>
void Mac(std::uint8_t (&field)[N], const std::uint8_t (&mac)[N]) {
    std::memcpy(field, mac, N);
}

// Sets one segment of one day and leaves the others alone. Day 0 is Monday, and a stop at hour 24,
// minute 0 means the end of the day. Neither indexes nor times are checked here, so the caller
// must keep them in range.
void Segment(NET_DVR_WEEKSCHED& week, int day, int segment, int start_hour, int start_minute,
             int stop_hour, int stop_minute) {
    week.struTime[day][segment] = {
        static_cast<std::uint8_t>(start_hour), static_cast<std::uint8_t>(start_minute),
        static_cast<std::uint8_t>(stop_hour), static_cast<std::uint8_t>(stop_minute)};
}

// Only segment 0 of each day is written. The remaining segments keep what they held, so the result
// is a plain all-day week only on a schedule whose other segments are still zero.
void AllWeek(NET_DVR_WEEKSCHED& week) {
    for (int day = 0; day < kMaxDays; ++day) Segment(week, day, 0, 0, 0, 24, 0);
}

// Armed outside opening hours on workdays (Monday to Friday), all day at the weekend.
void OutsideHours(NET_DVR_WEEKSCHED& week) {
    // The closed time runs across midnight, and a segment belongs to a single day, so each workday
    // needs two: midnight to 8:30 and 18:00 to 24:00.
    for (int day = 0; day < 5; ++day) {
        Segment(week, day, 0, 0, 0, 8, 30);
        Segment(week, day, 1, 18, 0, 24, 0);
    }
    for (int day = 5; day < kMaxDays; ++day) Segment(week, day, 0, 0, 0, 24, 0);
}

// Replaces the whole handling, both the type bits and the output flags. A zero-based `output` adds
// the alarm-output bit and flags that one output, so bit and flag cannot disagree; the default of
// -1 leaves both out. With output 3, for example, the fourth output is flagged. The index is not
// checked against the array.
void Handle(NET_DVR_HANDLEEXCEPTION& handling, std::uint32_t type, int output = -1) {
    handling.dwHandleType = type | (output >= 0 ? kHandleAlarmOut : 0);
    std::memset(handling.byRelAlarmOut, 0, sizeof(handling.byRelAlarmOut));
    if (output >= 0) handling.byRelAlarmOut[output] = 1;
}

// Starts a record with every field zero and its own size in dwSize, the member through which the
// SDK's structures state their length. Code that fills a record afterwards needs to name only the
// fields that are not zero.
template <typename Record>
Record Sized() {
    Record record{};
    record.dwSize = sizeof(Record);
    return record;
}

std::uint32_t ChannelMask(int channels) {
    // Bit 0 stands for the first channel, so 4 channels give 0xF and 16 give 0xFFFF. The case of
    // 32 or more is separate because shifting a 32-bit value by 32 is undefined in C++.
    return channels >= 32 ? 0xFFFFFFFFu : (1u << channels) - 1;
}

// Switches on the listed rights and clears none, so it expects a user entry whose rights are still
// zero. The numbers are direct indexes into the two right arrays, which have separate lists
// because a user may hold a right locally but not remotely.
void Rights(NET_DVR_USER_INFO_EX& user, std::initializer_list<int> local,
            std::initializer_list<int> remote) {
    for (const int right : local) user.dwLocalRight[right] = 1;
    for (const int right : remote) user.dwRemoteRight[right] = 1;
}

// The manufacturer's defaults: what the device holds after a restore.
Device Factory(const Identity& id) {
    Device d;
    // Each record below begins as a zeroed one from Sized, so whatever is not assigned here is
    // zero in the factory profile too.
    d.device = Sized<NET_DVR_DEVICECFG>();
    Text(d.device.sDVRName, "Embedded Net DVR");
    d.device.dwDVRID = 88;
    d.device.dwRecycleRecord = 1;
    Text(d.device.sSerialNumber, id.serial);
    d.device.dwSoftwareVersion = id.software_version;
    d.device.dwSoftwareBuildDate = id.software_date;
    d.device.dwDSPSoftwareVersion = id.dsp_version;
    d.device.dwDSPSoftwareBuildDate = id.dsp_date;
    d.device.dwPanelVersion = id.panel_version;
    d.device.dwHardwareVersion = id.hardware_version;
    d.device.byAlarmInPortNum = static_cast<std::uint8_t>(id.alarm_in);
    d.device.byAlarmOutPortNum = static_cast<std::uint8_t>(id.alarm_out);
    d.device.byRS232Num = id.rs232;
    d.device.byRS485Num = id.rs485;
    d.device.byNetworkPortNum = id.network_ports;
    d.device.byDiskCtrlNum = id.disk_controllers;
    d.device.byDiskNum = id.disks;
    d.device.byDVRType = id.dvr_type;
    d.device.byChanNum = static_cast<std::uint8_t>(id.channels);
    d.device.byStartChan = id.start_channel;
    d.device.byDecordChans = id.decoder_channels;
    d.device.byVGANum = id.vga;
    d.device.byUSBNum = id.usb;

    d.net = Sized<NET_DVR_NETCFG>();
    // The second condition keeps the loop inside the address arrays when a device reports more
    // ports than the network record has room for.
    for (int i = 0; i < id.network_ports && i < kMaxEthernet; ++i) {
        NET_DVR_ETHERNET& eth = d.net.struEtherNet[i];
        Text(eth.sDVRIP, i == 0 ? "192.0.0.64" : "192.0.1.64");
        Text(eth.sDVRIPMask, "255.255.255.0");
        eth.dwNetInterface = 5;
        eth.wDVRPort = 8000;
        Mac(eth.byMACAddr, id.mac[i]);
    }
    Text(d.net.sManageHostIP, "0.0.0.0");
    Text(d.net.sIPServerIP, "0.0.0.0");
    Text(d.net.sMultiCastIP, "0.0.0.0");
    Text(d.net.sGatewayIP, "0.0.0.0");
    Text(d.net.sNFSIP, "0.0.0.0");
    Text(d.net.sPPPoEIP, "0.0.0.0");
    d.net.wHttpPort = 80;

    d.users = Sized<NET_DVR_USER_EX>();
    // Slot 0 belongs to the administrator, who gets every right and every channel. The other slots
    // stay zero, with an empty name, until a sample fills them.
    NET_DVR_USER_INFO_EX& admin = d.users.struUser[0];
    Text(admin.sUserName, "admin");
    Text(admin.sPassword, "12345");
    for (int right = 0; right < kMaxRights; ++right) {
        admin.dwLocalRight[right] = 1;
        admin.dwRemoteRight[right] = 1;
    }
    admin.dwLocalPlaybackRight = ChannelMask(id.channels);
    admin.dwNetPreviewRight = ChannelMask(id.channels);
    admin.dwNetPlaybackRight = ChannelMask(id.channels);
    Text(admin.sUserIP, "0.0.0.0");

    for (int c = 0; c < id.channels; ++c) {
        auto picture = Sized<NET_DVR_PICCFG_EX>();
        // Channel names count from 1 with two digits: index 8 gives "Camera 09" and index 9 gives
        // "Camera 10".
        Text(picture.sChanName, "Camera " + std::string(c < 9 ? "0" : "") + std::to_string(c + 1));
        picture.dwVideoFormat = 2;  // PAL
        picture.byBrightness = picture.byContrast = picture.bySaturation = picture.byHue = 128;
        picture.dwShowChanName = 1;
        picture.wShowNameTopLeftX = 512;
        picture.wShowNameTopLeftY = 512;
        picture.struMotion.byMotionSensitive = 2;
        picture.dwShowOsd = 1;
        picture.wOSDTopLeftX = 16;
        picture.wOSDTopLeftY = 16;
        picture.byDispWeek = 1;
        picture.byOSDAttrib = 2;
        d.pictures.push_back(picture);

        auto compression = Sized<NET_DVR_COMPRESSIONCFG>();
        // The values stand in the structure's order: stream type, resolution, bit rate type,
        // picture quality, bit rate, frame rate. VariedStream assigns the same six by name. The
        // first set is for recording and the second for the network stream.
        compression.struRecordPara = {1, 3, 0, 1, 19, 0};  // mixed, 4CIF, variable, 1024K
        compression.struNetPara = {0, 1, 0, 2, 15, 0};     // video, CIF, variable, 512K
        d.compressions.push_back(compression);

        auto record = Sized<NET_DVR_RECORD>();
        // Every day is marked for all-day recording, but dwRecord itself stays zero, so the
        // factory schedule is prepared without being switched on. Workdays and VariedChannels set
        // dwRecord.
        for (auto& day : record.struRecAllDay) day.wAllDayRecord = 1;
        record.dwRecordTime = 5;
        d.records.push_back(record);

        auto decoder = Sized<NET_DVR_DECODERCFG>();
        decoder.dwBaudRate = 9;  // 9600
        decoder.byDataBit = 3;   // 8
        d.decoders.push_back(decoder);
    }
    // Inputs and outputs follow their own counts, not the number of channels. Their default names
    // count from 1, although their indexes count from 0.
    for (int i = 0; i < id.alarm_in; ++i) {
        auto input = Sized<NET_DVR_ALARMINCFG>();
        Text(input.sAlarmInName, "AlarmIn " + std::to_string(i + 1));
        d.inputs.push_back(input);
    }
    for (int i = 0; i < id.alarm_out; ++i) {
        auto output = Sized<NET_DVR_ALARMOUTCFG>();
        Text(output.sAlarmOutName, "AlarmOut " + std::to_string(i + 1));
        d.outputs.push_back(output);
    }

    d.rs232 = Sized<NET_DVR_RS232CFG>();
    d.rs232.dwBaudRate = 9;
    d.rs232.byDataBit = 3;
    d.rs232.dwWorkMode = 1;  // console
    d.rs232.struPPPConfig.dwMTU = 1500;
    d.frame = Sized<NET_DVR_FRAMEFORMAT>();
    Text(d.frame.sATMIP, "0.0.0.0");
    d.exception = Sized<NET_DVR_EXCEPTION>();
    return d;
}

// Users: what an installer typically leaves behind.
void User(NET_DVR_USER_INFO_EX& user, std::string_view name, std::string_view password,
          std::string_view ip) {
    // Only the three texts are set. Rights, channel masks and the hardware address keep their
    // earlier values, zero in an unused slot, and are given separately.
    Text(user.sUserName, name);
    Text(user.sPassword, password);
    Text(user.sUserIP, ip);
}

// Fills the first six entries, one per kind of exception. `siren` is the zero-based alarm output
// that entries 1 and 4 also switch. Handle replaces an entry completely, so a device that wants
// another reaction must set it after this call.
void Exceptions(NET_DVR_EXCEPTION& exception, int siren) {
    Handle(exception.struExceptionHandleType[0], kHandleSound | kHandleUploadCentre);  // disk full
    Handle(exception.struExceptionHandleType[1], kHandleSound | kHandleUploadCentre, siren);
    Handle(exception.struExceptionHandleType[2], kHandleSound);  // cable unplugged
    Handle(exception.struExceptionHandleType[3], kHandleSound | kHandleUploadCentre);
    Handle(exception.struExceptionHandleType[4], kHandleUploadCentre, siren);  // illegal access
    Handle(exception.struExceptionHandleType[5], kHandleMonitorWarning);
}

// The dial-up (PPP) settings of a serial port.
void DialUp(NET_DVR_PPPCFG& ppp, std::string_view remote_ip, std::string_view local_ip,
            std::string_view mask, std::string_view user, std::string_view password,
            std::uint32_t mtu, std::string_view telephone) {
    // The mode, redial and encryption flags are not parameters; the callers set them on the same
    // structure afterwards.
    Text(ppp.sRemoteIP, remote_ip);
    Text(ppp.sLocalIP, local_ip);
    Text(ppp.sLocalIPMask, mask);
    Text(ppp.sUsername, user);
    Text(ppp.sPassword, password);
    ppp.dwMTU = mtu;
    Text(ppp.sTelephoneNumber, telephone);
}

// Where an ATM's messages hold the frame sign (with its content), the card number's length,
// the card number and the transaction type: start and length of each, and the type codes.
void Message(NET_DVR_FRAMEFORMAT& frame, const std::uint32_t (&places)[8], std::string_view sign,
             const std::vector<std::string_view>& codes) {
    // The table pairs each number in `places` with its field: a start followed by a length, four
    // times. With {1, 7, 8, 2, 10, 16, 26, 3} the sign starts at 1 and is 7 long, the card length
    // starts at 8 and is 2 long, and the card number starts at 10 and is 16 long. Each start is
    // the previous start plus its length, so changing one length moves everything after it.
    std::uint32_t* const fields[] = {&frame.dwFrameSignBeginPos,      &frame.dwFrameSignLength,
                                     &frame.dwCardLengthInfoBeginPos, &frame.dwCardLengthInfoLength,
                                     &frame.dwCardNumberInfoBeginPos, &frame.dwCardNumberInfoLength,
                                     &frame.dwBusinessTypeBeginPos,   &frame.dwBusinessTypeLength};
    for (int i = 0; i < 8; ++i) *fields[i] = places[i];
    Text(frame.byFrameSignContent, sign);
    // Codes fill the table from its first entry, and entries past the last code keep their zeros.
    // The list must not be longer than the table, since the loop is bounded by the list alone.
    for (std::size_t k = 0; k < codes.size(); ++k) Text(frame.frameTypeCode[k], codes[k]);
}

// A workday is covered without a gap by three segments that meet at 8:30 and 18:00, the same hours
// OutsideHours uses. A weekend day is marked all-day instead, and its segments are left as they
// are.
void Workdays(NET_DVR_RECORD& record) {
    record.dwRecord = 1;
    for (int day = 0; day < kMaxDays; ++day) {
        const bool weekend = day >= 5;
        record.struRecAllDay[day] = {static_cast<std::uint16_t>(weekend ? 1 : 0),
                                     static_cast<std::uint8_t>(weekend ? 3 : 0), 0};
        if (weekend) continue;
        record.struRecordSched[day][0] = {{0, 0, 8, 30}, 1, {}};   // motion
        record.struRecordSched[day][1] = {{8, 30, 18, 0}, 0, {}};  // timed
        record.struRecordSched[day][2] = {{18, 0, 24, 0}, 3, {}};  // motion or alarm
    }
    record.dwRecordTime = 5;     // 5 minutes
    record.dwPreRecordTime = 2;  // 10 seconds
}

// Both corners are included, so rows 4 to 13 and columns 6 to 15 mark 10 by 10 cells. Cells are
// only switched on, which lets areas be combined but means an old area must be cleared first. The
// corners must lie within the grid.
void MotionArea(NET_DVR_MOTION& motion, int top, int left, int bottom, int right) {
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) motion.byMotionScope[row][column] = 1;
    }
}

// A week whose every day and segment differs from the others and from other schedules of the
// channel (`seed`), so that a wrong day or segment offset shows.
void VariedWeek(NET_DVR_SCHEDTIME (&days)[kMaxDays][kMaxTimeSegments], int seed) {
    for (int day = 0; day < kMaxDays; ++day) {
        for (int segment = 0; segment < kMaxTimeSegments; ++segment) {
            // The shift of 0 to 2 hours is the same for all segments of a day, so starts are 6
            // hours apart while a segment ends within the fifth hour after its starting hour, and
            // neighbours cannot overlap. Day 1, segment 2, seed 1 starts in hour 12 + 2 = 14 at
            // minute 7 + 6 + 1 = 14 and stops at 18:24.
            const int hour = 6 * segment + (day + seed) % 3;
            days[day][segment] = {
                static_cast<std::uint8_t>(hour),
                static_cast<std::uint8_t>((7 * day + 3 * segment + seed) % 60),
                static_cast<std::uint8_t>(hour + 4),
                static_cast<std::uint8_t>((11 * day + 5 * segment + 2 * seed + 1) % 60)};
        }
    }
}

// `c` is the zero-based channel and `s` the stream, 0 for recording and 1 for the network. For c =
// 2 and s = 1 the table row is 3, giving resolution 2 and quality 0; the bit rate is 2 + 20 % 21 =
// 22 and the frame rate 1 + 13 % 13 = 1. The bit rate thus ranges from 2 to 22 and the frame rate
// from 1 to 13.
void VariedStream(NET_DVR_COMPRESSION_INFO& stream, int c, int s) {
    static const std::uint8_t kResolutions[] = {3, 0, 4, 2};
    static const std::uint8_t kQualities[] = {4, 3, 5, 0};
    const int i = (c + s) % 4;
    stream.byStreamType = static_cast<std::uint8_t>((c + s) % 2);
    stream.byResolution = kResolutions[i];
    stream.byBitrateType = static_cast<std::uint8_t>((c + s + 1) % 2);
    stream.byPicQuality = kQualities[i];
    stream.dwVideoBitrate = static_cast<std::uint32_t>(2 + (5 * c + 7 * s + 3) % 21);
    stream.dwVideoFrameRate = static_cast<std::uint32_t>(1 + (3 * c + 5 * s + 2) % 13);
}

// Handling bits 1, 2 and 4 as `pattern` (1 .. 7) and, when `output` is not negative, that alarm
// output.
void VariedHandling(NET_DVR_HANDLEEXCEPTION& handling, int pattern, int output) {
    // The mask keeps the pattern to the three low bits; the alarm-output bit is left to Handle,
    // which adds it together with the output's flag.
    Handle(handling, static_cast<std::uint32_t>(pattern & 7), output);
}

// What the channel video and motion pages show, channel by channel: every value differs from
// the lists' fallback items and, within a channel, from the fields beside it, so that a wrong
// offset, default or channel cannot hide behind an equal value.
void VariedChannels(Device& d, int outputs) {
    static const std::uint8_t kSensitivities[] = {5, 1, 6, 0, 2, 3};
    // One index serves pictures, compressions and records, which works because Factory gives each
    // of them one entry per channel. `outputs` must be at least 1, as it is used as a divisor
    // below.
    for (std::size_t i = 0; i < d.pictures.size(); ++i) {
        const int c = static_cast<int>(i);
        NET_DVR_PICCFG_EX& p = d.pictures[i];
        // Three switches on different rhythms: name, OSD and weekday are 1 1 0 on the first
        // channel, then 0 1 1, 1 0 1 and 0 0 0, after which the pattern repeats. Any four
        // neighbouring channels therefore show four different combinations.
        p.dwShowChanName = c % 2 == 0;
        // The four coordinates start from 100, 520, 300 and 20 and grow by one per channel. With
        // 16 channels these ranges stay apart, so a wrong number reveals both the field and the
        // channel it came from.
        p.wShowNameTopLeftX = static_cast<std::uint16_t>(100 + c);
        p.wShowNameTopLeftY = static_cast<std::uint16_t>(520 + c);
        p.dwShowOsd = c % 4 < 2;
        p.wOSDTopLeftX = static_cast<std::uint16_t>(300 + c);
        p.wOSDTopLeftY = static_cast<std::uint16_t>(20 + c);
        p.byOSDType = static_cast<std::uint8_t>(1 + c % 3);
        // The added 1 moves the attribute one step ahead of the OSD type. Both run from 1 to 3 but
        // are never equal on the same channel.
        p.byOSDAttrib = static_cast<std::uint8_t>(1 + (c + 1) % 3);
        p.byDispWeek = c % 4 == 1 || c % 4 == 2;

        p.struVILost.byEnableHandleVILost = c % 2 == 1;
        // The pattern climbs from 1 to 7 here and falls from 7 to 1 for motion below. They
        // coincide where c % 7 is 3, both being 4; there the output tells them apart, because
        // video loss uses one on odd indexes and motion on even ones.
        VariedHandling(p.struVILost.strVILostHandleType, 1 + c % 7, c % 2 ? c % outputs : -1);
        // The seeds c + 1, c + 20 and c + 40 keep the video-loss, motion and recording weeks of up
        // to 16 channels in separate ranges. A new schedule needs a range of its own.
        VariedWeek(p.struVILost.struAlarmTime.struTime, c + 1);

        NET_DVR_MOTION& m = p.struMotion;
        m.byMotionSensitive = kSensitivities[c % 6];
        m.byEnableHandleMotion = c % 3 != 1;
        VariedHandling(m.strMotionHandleType, 7 - c % 7, c % 2 ? -1 : (c + 1) % outputs);
        VariedWeek(m.struAlarmTime.struTime, c + 20);
        // Links made earlier must go first, or they would be mixed with the two set here: the
        // channel itself and the one two places on, wrapping at the end. With 16 channels, index
        // 15 links to itself and to index 1.
        std::memset(m.byRelRecordChan, 0, sizeof m.byRelRecordChan);
        m.byRelRecordChan[i] = 1;
        m.byRelRecordChan[(i + 2) % d.pictures.size()] = 1;
        // MotionArea never clears a cell, so the former area has to be wiped before the new one is
        // drawn.
        std::memset(m.byMotionScope, 0, sizeof m.byMotionScope);
        MotionArea(m, c % 5, c % 7, 9 + c % 9, 12 + c % 10);
        // A single cell in the last row, in a column that follows the channel, makes sure that the
        // end of the grid carries data as well.
        m.byMotionScope[kMotionRows - 1][c % kMotionColumns] = 1;

        VariedStream(d.compressions[i].struRecordPara, c, 0);
        VariedStream(d.compressions[i].struNetPara, c, 1);

        NET_DVR_RECORD& r = d.records[i];
        r.dwRecord = c % 3 != 2;
        r.dwRecordTime = static_cast<std::uint32_t>(1 + c % 5);
        r.dwPreRecordTime = static_cast<std::uint32_t>(1 + (c + 2) % 6);
        NET_DVR_SCHEDTIME times[kMaxDays][kMaxTimeSegments];
        VariedWeek(times, c + 40);
        for (int day = 0; day < kMaxDays; ++day) {
            // Each channel has one all-day weekend day, Saturday on even indexes and Sunday on odd
            // ones, and one all-day workday. Index 7, for instance, takes Sunday and day 7 % 5 =
            // 2, Wednesday.
            r.struRecAllDay[day] = {static_cast<std::uint16_t>(day == 5 + c % 2 || day == c % 5),
                                    static_cast<std::uint8_t>(1 + (c + day) % 5), 0};
            // Segments are filled even on all-day days, so switching such a day back to its
            // segments has something to show. Their types run from 1 to 5 in steps of two: for
            // index 0 on Monday the first three are 1, 3 and 5.
            for (int segment = 0; segment < kMaxTimeSegments; ++segment)
                r.struRecordSched[day][segment] = {
                    times[day][segment],
                    static_cast<std::uint8_t>(1 + (c + day + 2 * segment) % 5),
                    {}};
        }
    }
    // Bitrates beyond the list: the largest listed one and custom ones.
    d.compressions[0].struNetPara.dwVideoBitrate = 23;                     // 2048K
    // The top bit says that the remaining bits hold the rate itself instead of a list position,
    // which makes 0x80000BB8 for 3000. These assignments follow the loop because VariedStream
    // would overwrite them.
    d.compressions[1].struRecordPara.dwVideoBitrate = 0x80000000u | 3000;  // custom 3000K
}

// The values are matched to Identity by position, so a field added or moved there must be added or
// moved in both identities. The first three are channels, alarm inputs and alarm outputs.
const Identity kSmallIdentity = {
    4,
    4,
    1,
    "QD0404HC0420080612BBRR200876543WCVU",
    Version(2, 0),
    Date(2009, 3, 18),
    Version(4, 2),
    Date(2009, 2, 6),
    5,
    0xC002,
    1,  // RS-232
    1,  // RS-485
    1,  // network ports
    1,  // disk controllers
    1,  // disks
    1,  // DVR
    1,  // first channel
    0,  // decoder channels
    1,  // VGA
    1,  // USB
    {{0x00, 0x40, 0x30, 0xC5, 0x9E, 0x1F}, {}},
};

// Starts from the factory state and overwrites what an installer would change. VariedChannels runs
// last and replaces overlay positions, video-loss and motion settings, streams and recording for
// every channel. Names, brightness, the hidden area and the decoder settings set before it
// survive.
Device Small() {
    Device d = Factory(kSmallIdentity);
    Text(d.device.sDVRName, "营业厅前台录像机");
    d.device.dwDVRID = 12;

    NET_DVR_ETHERNET& eth = d.net.struEtherNet[0];
    Text(eth.sDVRIP, "192.168.1.64");
    Text(eth.sDVRIPMask, "255.255.255.0");
    eth.wDVRPort = 8000;
    Text(d.net.sManageHostIP, "192.168.1.10");
    d.net.wManageHostPort = 7200;
    Text(d.net.sIPServerIP, "202.96.134.133");
    Text(d.net.sMultiCastIP, "234.5.6.7");
    Text(d.net.sGatewayIP, "192.168.1.1");
    Text(d.net.sNFSIP, "192.168.1.20");
    Text(d.net.sNFSDirectory, "/mnt/nas/dvr01");

    Text(d.users.struUser[0].sPassword, "yyt#8000");
    NET_DVR_USER_INFO_EX& op = d.users.struUser[1];
    User(op, "操作员", "czy2009", "0.0.0.0");
    Rights(op, {0, 1, 2, 4}, {0, 1, 2, 4, 7});
    op.dwLocalPlaybackRight = op.dwNetPlaybackRight = op.dwNetPreviewRight = 0xF;
    NET_DVR_USER_INFO_EX& duty = d.users.struUser[2];
    User(duty, "值班员", "zby@0318", "192.168.1.88");
    Rights(duty, {2, 4}, {2, 7, 8});
    duty.dwLocalPlaybackRight = duty.dwNetPlaybackRight = 0x3;
    duty.dwNetPreviewRight = 0xF;
    const std::uint8_t duty_mac[kMacLength] = {0x00, 0x1E, 0x90, 0x4B, 0x7A, 0xC2};
    Mac(duty.byMACAddr, duty_mac);
    // Playback and preview on different channels, rights that differ between the lists.
    NET_DVR_USER_INFO_EX& patrol = d.users.struUser[3];
    User(patrol, "巡检员", "xj-0404", "192.168.1.66");
    Rights(patrol, {0, 3, 5}, {1, 6, 9, 10});
    // Bit 0 is the first channel: 0x9 allows playback on channels 1 and 4, and 0x6 allows preview
    // on channels 2 and 3. The two masks share no channel, so one read in place of the other is
    // noticed.
    patrol.dwLocalPlaybackRight = patrol.dwNetPlaybackRight = 0x9;
    patrol.dwNetPreviewRight = 0x6;
    const std::uint8_t patrol_mac[kMacLength] = {0x3C, 0x97, 0x0E, 0x21, 0xA4, 0x5B};
    Mac(patrol.byMACAddr, patrol_mac);

    const char* const names[] = {"大门入口", "收银台", "营业大厅", "后门通道"};
    for (int c = 0; c < 4; ++c) {
        NET_DVR_PICCFG_EX& picture = d.pictures[c];
        Text(picture.sChanName, names[c]);
        picture.wShowNameTopLeftX = 16;
        picture.wShowNameTopLeftY = 528;
        picture.wOSDTopLeftX = 328;
        picture.wOSDTopLeftY = 16;
        picture.byOSDType = 2;
        // Gives 120, 124, 128 and 132, so the channels can be told apart by brightness.
        picture.byBrightness = static_cast<std::uint8_t>(120 + 4 * c);
        picture.struVILost.byEnableHandleVILost = 1;
        Handle(picture.struVILost.strVILostHandleType, kHandleMonitorWarning | kHandleSound);
        AllWeek(picture.struVILost.struAlarmTime);
        NET_DVR_MOTION& motion = picture.struMotion;
        motion.byMotionSensitive = 4;
        motion.byEnableHandleMotion = c != 1;
        Handle(motion.strMotionHandleType, kHandleMonitorWarning | kHandleUploadCentre,
               c == 3 ? 0 : -1);
        OutsideHours(motion.struAlarmTime);
        motion.byRelRecordChan[c] = 1;
        MotionArea(motion, 4, 6, 13, 15);
        Workdays(d.records[c]);
        d.decoders[c].wDecoderType = 8;  // Pelco-D
        d.decoders[c].wDecoderAddress = static_cast<std::uint16_t>(c + 1);
        d.decoders[c].dwBaudRate = 7;  // 2400
    }
    d.pictures[1].dwEnableHide = 1;  // the till's keypad
    // Left, top, width and height of the hidden area: 96 by 64, starting at 240, 320.
    d.pictures[1].struShelter[0] = {240, 320, 96, 64};
    d.decoders[0].bySetPreset[0] = d.decoders[0].bySetPreset[1] = d.decoders[0].bySetPreset[2] = 1;

    const char* const inputs[] = {"前门门磁", "后门门磁", "收银台紧急按钮", "烟感探测器"};
    for (int i = 0; i < 4; ++i) {
        NET_DVR_ALARMINCFG& input = d.inputs[i];
        Text(input.sAlarmInName, inputs[i]);
        input.byAlarmType = i == 2 ? 1 : 0;
        input.byAlarmInHandle = 1;
        Handle(input.struAlarmHandleType, kHandleSound | kHandleUploadCentre, 0);
        // The emergency button has to work during opening hours too, so it is armed around the
        // clock, while the door contacts and the smoke detector follow the closing times.
        if (i == 2)
            AllWeek(input.struAlarmTime);
        else
            OutsideHours(input.struAlarmTime);
        input.byRelRecordChan[i] = 1;
    }
    // The switch and the preset number sit in parallel arrays indexed by channel: the first input
    // sends the first channel's camera to preset 3.
    d.inputs[0].byEnablePreset[0] = 1;
    d.inputs[0].byPresetNo[0] = 3;

    Text(d.outputs[0].sAlarmOutName, "声光报警器");
    d.outputs[0].dwAlarmOutDelay = 2;  // 30 seconds
    AllWeek(d.outputs[0].struAlarmOutTime);

    // The serial port runs a transparent channel at 19200 7E2 with software flow control; the
    // dial-up settings are left from an earlier use.
    d.rs232.dwBaudRate = 10;
    // These are list positions, not the values themselves: data bits 2 means 7, stop bits 1 means
    // 2, and parity 2 means even.
    d.rs232.byDataBit = 2;
    d.rs232.byStopBit = 1;
    d.rs232.byParity = 2;
    d.rs232.byFlowcontrol = 1;
    d.rs232.dwWorkMode = 2;
    NET_DVR_PPPCFG& ppp = d.rs232.struPPPConfig;
    DialUp(ppp, "172.16.0.1", "172.16.0.64", "255.255.0.0", "yyt_dial", "Bh#0318", 1400,
           "02087654321");
    ppp.byPPPMode = 1;
    ppp.byRedialMode = 1;
    ppp.byDataEncrypt = 1;
    // This follows the channel loop, which gives every decoder the same type and speed and would
    // otherwise undo it.
    NET_DVR_DECODERCFG& till = d.decoders[1];  // an older dome on the till
    till.dwBaudRate = 8;                       // 4800
    till.byDataBit = 2;
    till.byStopBit = 1;
    till.byParity = 1;
    till.byFlowcontrol = 2;
    till.wDecoderType = 17;  // BBV
    // An address above 255 needs both bytes of the field; code that kept only the low byte would
    // show 44.
    till.wDecoderAddress = 300;

    Text(d.frame.sATMIP, "192.168.1.90");
    d.frame.dwATMType = 24;   // NXS
    d.frame.dwInputMode = 3;  // serial ATM commands
    Message(d.frame, {1, 7, 8, 2, 10, 16, 26, 3}, "ATMDATA",
            {"1001", "1002", "1003", "1004", "1005"});

    Exceptions(d.exception, 0);
    VariedChannels(d, kSmallIdentity.alarm_out);
    return d;
}

// Every capability byte differs from the others, so that a count read from a neighbouring byte
// shows; the channels and the inputs differ from each other and from the record set's 16, so
// that a loop or mask taken from the wrong count shows too.
const Identity kLargeIdentity = {
    13,
    10,
    4,
    "QD1604HF1620090318CCWR400123456WCVU0123456789ABC",
    Version(1, 3),
    Date(2008, 12, 26),
    Version(3, 11),
    Date(2008, 11, 5),
    7,
    0x8A01,
    7,   // RS-232
    3,   // RS-485
    6,   // network ports
    5,   // disk controllers
    8,   // disks
    2,   // ATM DVR
    1,   // first channel
    12,  // decoder channels
    9,   // VGA
    11,  // USB
    {{0x00, 0x0F, 0x7C, 0xA8, 0x3D, 0xE2}, {0x00, 0x0F, 0x7C, 0xA8, 0x3D, 0xE3}},
};

Device Large() {
    Device d = Factory(kLargeIdentity);
    Text(d.device.sDVRName, "华东仓储中心一号库区监控录像主机");
    d.device.dwDVRID = 4000000001u;
    d.device.dwRecycleRecord = 0;

    NET_DVR_ETHERNET& eth0 = d.net.struEtherNet[0];
    Text(eth0.sDVRIP, "10.20.130.201");
    Text(eth0.sDVRIPMask, "255.255.255.128");
    eth0.dwNetInterface = 4;
    eth0.wDVRPort = 8001;
    NET_DVR_ETHERNET& eth1 = d.net.struEtherNet[1];
    Text(eth1.sDVRIP, "192.168.100.64");
    Text(eth1.sDVRIPMask, "255.255.255.0");
    Text(d.net.sManageHostIP, "10.20.128.5");
    d.net.wManageHostPort = 65535;
    Text(d.net.sIPServerIP, "10.20.128.2");
    Text(d.net.sMultiCastIP, "239.255.20.130");
    Text(d.net.sGatewayIP, "10.20.130.129");
    Text(d.net.sNFSIP, "10.20.128.30");
    std::string directory = "/share/records/huadong-warehouse/zone-01/dvr-main";
    while (directory.size() < kPathLength) directory += "/archive";
    directory.resize(kPathLength);
    Text(d.net.sNFSDirectory, directory);
    d.net.dwPPPOE = 1;
    Text(d.net.sPPPoEUser, "szhd0755_warehouse01@163.gd.adsl");
    Text(d.net.sPPPoEPassword, "Pp0e#Hd2009!x7Qz");
    Text(d.net.sPPPoEIP, "113.87.45.201");
    d.net.wHttpPort = 8080;

    Text(d.users.struUser[0].sPassword, "Qm#2009admin");
    NET_DVR_USER_INFO_EX& night = d.users.struUser[1];
    User(night, "仓储中心夜间值班安保监控操作员甲", "Ye#Jian2009Zhi!1", "10.20.130.55");
    Rights(night, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 6, 7, 8, 9});
    night.dwLocalPlaybackRight = night.dwNetPlaybackRight = night.dwNetPreviewRight =
        ChannelMask(kLargeIdentity.channels);
    const std::uint8_t night_mac[kMacLength] = {0x00, 0x1A, 0xA0, 0xB7, 0x2C, 0xF4};
    Mac(night.byMACAddr, night_mac);
    NET_DVR_USER_INFO_EX& zhang = d.users.struUser[2];
    User(zhang, "张伟", "zw760318", "0.0.0.0");
    Rights(zhang, {0, 2, 4}, {0, 2, 4, 7, 10});
    zhang.dwLocalPlaybackRight = zhang.dwNetPlaybackRight = 0x00FF;
    zhang.dwNetPreviewRight = ChannelMask(kLargeIdentity.channels);
    NET_DVR_USER_INFO_EX& li = d.users.struUser[3];
    User(li, "李娜", "lina@2009", "10.20.128.0");
    Rights(li, {2}, {2, 7});
    li.dwLocalPlaybackRight = li.dwNetPlaybackRight = 0x0F0F;
    li.dwNetPreviewRight = 0x0F0F;
    li.dwLocalRight[12] = 1;  // a right the editor does not show
    NET_DVR_USER_INFO_EX& centre = d.users.struUser[5];
    User(centre, "center", "ctr#0755", "10.20.128.5");
    Rights(centre, {}, {7, 8, 9});
    centre.dwNetPreviewRight = ChannelMask(kLargeIdentity.channels);

    const char* const names[] = {"一号库区南侧装卸平台全景摄像机位",
                                 "CAM02-一号库区北门出入口",
                                 "一号库区东通道",
                                 "一号库区西通道",
                                 "二号库区南门",
                                 "二号库区北门",
                                 "二号库区货架A排",
                                 "二号库区货架B排",
                                 "叉车充电区",
                                 "冷库入口",
                                 "办公楼大厅",
                                 "财务室",
                                 "周界东侧"};
    if (std::size(names) != static_cast<std::size_t>(kLargeIdentity.channels))
        throw std::logic_error("a name for every channel");
    for (int c = 0; c < kLargeIdentity.channels; ++c) {
        NET_DVR_PICCFG_EX& picture = d.pictures[c];
        Text(picture.sChanName, names[c]);
        picture.dwShowChanName = c != 9;
        picture.wShowNameTopLeftX = 16;
        picture.wShowNameTopLeftY = 256;
        picture.wOSDTopLeftX = 168;
        picture.wOSDTopLeftY = 8;
        picture.byOSDType = static_cast<std::uint8_t>(c % 4);
        picture.byDispWeek = c % 2;
        picture.byOSDAttrib = static_cast<std::uint8_t>(c % 4 + 1);
        picture.byContrast = static_cast<std::uint8_t>(110 + 3 * c);
        picture.struVILost.byEnableHandleVILost = c >= 10;  // the office and perimeter cameras
        Handle(picture.struVILost.strVILostHandleType, kHandleMonitorWarning | kHandleUploadCentre,
               c >= 10 ? 3 : -1);
        AllWeek(picture.struVILost.struAlarmTime);
        NET_DVR_MOTION& motion = picture.struMotion;
        motion.byMotionSensitive = static_cast<std::uint8_t>(c % 7);
        motion.byEnableHandleMotion = 1;
        Handle(motion.strMotionHandleType, kHandleMonitorWarning | kHandleSound,
               c >= 10 ? c - 10 : -1);
        OutsideHours(motion.struAlarmTime);
        motion.byRelRecordChan[c] = 1;
        if (c >= 10) motion.byRelRecordChan[12] = 1;  // and the perimeter
        if (c == 2) {
            MotionArea(motion, 0, 0, kMotionRows - 1, kMotionColumns - 1);
        } else {
            MotionArea(motion, c % 6, c % 8, 10 + c % 8, 12 + c % 10);
        }
        NET_DVR_COMPRESSIONCFG& compression = d.compressions[c];
        compression.struRecordPara = {1, 1, static_cast<std::uint8_t>(c % 2), 1, 15, 0};
        compression.struNetPara = {0, 2, 0, 3, 11, 11};  // video, QCIF, 256K, 12 frames
        Workdays(d.records[c]);
        NET_DVR_DECODERCFG& decoder = d.decoders[c];
        decoder.wDecoderType = c < 8 ? 8 : 3;  // Pelco-D, Pelco-p
        decoder.wDecoderAddress = static_cast<std::uint16_t>(c + 1);
        for (int preset = 0; preset < 8; ++preset) decoder.bySetPreset[preset] = 1;
        decoder.bySetCruise[0] = 1;
    }
    d.compressions[1].struRecordPara.dwVideoBitrate = 0x80000000u | 3000;  // custom 3000K
    d.compressions[0].struRecordPara.byResolution = 3;                     // 4CIF
    d.compressions[0].struRecordPara.dwVideoBitrate = 23;                  // 2048K
    d.decoders[4].wDecoderType = 64;                                       // DH_CC440
    d.decoders[4].dwBaudRate = 14;                                         // 115.2K
    NET_DVR_DECODERCFG& gate = d.decoders[0];  // the loading bay's long-range dome
    gate.dwBaudRate = 11;                      // 38400
    gate.byDataBit = 1;
    gate.byParity = 2;
    gate.byFlowcontrol = 1;
    gate.wDecoderType = 23;  // Howell
    gate.wDecoderAddress = 201;
    d.records[9].dwRecord = 0;
    d.records[10].dwPreRecordTime = 7;  // unlimited

    const char* const inputs[] = {"一号库区南侧卷帘门门磁报警探测器",
                                  "一号库区北门门磁",
                                  "一号库区红外对射",
                                  "二号库区南门门磁",
                                  "二号库区北门门磁",
                                  "二号库区红外幕帘",
                                  "冷库温度报警",
                                  "财务室紧急按钮",
                                  "办公楼烟感",
                                  "机房水浸探测器"};
    if (std::size(inputs) != static_cast<std::size_t>(kLargeIdentity.alarm_in))
        throw std::logic_error("a name for every input");
    for (int i = 0; i < kLargeIdentity.alarm_in; ++i) {
        NET_DVR_ALARMINCFG& input = d.inputs[i];
        Text(input.sAlarmInName, inputs[i]);
        input.byAlarmType = i % 3 == 0 ? 1 : 0;
        input.byAlarmInHandle = i != 8;
        Handle(input.struAlarmHandleType,
               kHandleMonitorWarning | kHandleSound | kHandleUploadCentre, i % 4);
        if (i == 6 || i == 7 || i == 9)
            AllWeek(input.struAlarmTime);
        else
            OutsideHours(input.struAlarmTime);
        input.byRelRecordChan[i] = 1;
        input.byRelRecordChan[(i + 1) % kLargeIdentity.channels] = 1;
        input.byEnablePreset[i] = 1;
        input.byPresetNo[i] = static_cast<std::uint8_t>(i % 8 + 1);
    }
    d.inputs[0].byEnableCruise[1] = 1;
    d.inputs[0].byCruiseNo[1] = 2;
    d.inputs[9].byEnablePtzTrack[12] = 1;
    d.inputs[9].byPTZTrack[12] = 1;
    d.inputs[4].byPresetNo[3] = 5;  // a preset number kept with its enable off

    const char* const outputs[] = {"声光报警器", "库区照明联动", "卷帘门联动控制", "中心报警联动"};
    const std::uint32_t delays[] = {2, 4, 0xFFFFFFFFu, 6};
    for (int i = 0; i < 4; ++i) {
        Text(d.outputs[i].sAlarmOutName, outputs[i]);
        d.outputs[i].dwAlarmOutDelay = delays[i];
        if (i == 1)
            OutsideHours(d.outputs[i].struAlarmOutTime);
        else
            AllWeek(d.outputs[i].struAlarmOutTime);
    }

    d.rs232.dwBaudRate = 12;    // 57600
    d.rs232.byFlowcontrol = 2;  // the modem's hardware flow control
    d.rs232.dwWorkMode = 0;     // narrow band
    NET_DVR_PPPCFG& ppp = d.rs232.struPPPConfig;
    DialUp(ppp, "192.168.200.1", "192.168.200.2", "255.255.255.0",
           "szhd_warehouse_dialup_ppp_user01", "Ppp#Dial2009!x7Q", 1480, "075583367890");
    ppp.byPPPMode = 1;
    ppp.byRedial = 1;
    ppp.byDataEncrypt = 1;

    Text(d.frame.sATMIP, "10.20.130.90");
    d.frame.dwATMType = 10;  // 怡化
    Message(d.frame, {2, 12, 14, 3, 17, 19, 36, 4}, "TRANSDATA001",
            {"INQ", "CWD", "DEP", "PIN", "TFR-ACCOUNTS"});

    Exceptions(d.exception, 0);
    Handle(d.exception.struExceptionHandleType[2], kHandleSound | kHandleUploadCentre, 3);
    VariedChannels(d, kLargeIdentity.alarm_out);
    // Bytes of channels the device does not have, left by an earlier configuration: no row
    // shows them, so every store must keep them.
    const int beyond = kMaxChannels - 1;
    for (NET_DVR_ALARMINCFG& input : d.inputs) input.byRelRecordChan[beyond] = 1;
    d.inputs[0].byEnablePreset[beyond] = 1;
    d.inputs[0].byPresetNo[beyond] = 9;
    for (NET_DVR_PICCFG_EX& picture : d.pictures) picture.struMotion.byRelRecordChan[beyond] = 1;
    return d;
}

template <typename Record>
void Add(DeviceFiles& files, const std::string& folder, const RecordInfo& info,
         std::int32_t channel, const Record& record) {
    // Stops the build if the table's size and the structure's size differ, before a file with the
    // wrong length is produced.
    if (info.size != sizeof(Record)) throw std::logic_error("record table and sample differ");
    const auto* first = reinterpret_cast<const std::uint8_t*>(&record);
    // The record is stored byte for byte as it lies in memory. The channel number becomes part of
    // the file name's choice, and a second record under the same name would replace the first.
    files[folder + RecordFileName(info, channel)] =
        std::vector<std::uint8_t>(first, first + sizeof(Record));
}

// The device's records in the stand-in's files, walking the stand-in's record table so that
// both agree on names and sizes.
void AddRecords(DeviceFiles& files, const std::string& folder, const Device& d) {
    // The number passed to Add follows the kind of record: picture, compression, recording and
    // decoder records count channels from 1, alarm inputs and outputs count from 0, and records
    // that exist once per device use 0.
    for (const RecordInfo& info : Records()) {
        switch (info.get_command) {
            case kGetDeviceCfg:
                Add(files, folder, info, 0, d.device);
                break;
            case kGetNetCfg:
                Add(files, folder, info, 0, d.net);
                break;
            case kGetUserCfgEx:
                Add(files, folder, info, 0, d.users);
                break;
            case kGetPicCfgEx:
                for (std::size_t c = 0; c < d.pictures.size(); ++c)
                    Add(files, folder, info, static_cast<std::int32_t>(c + 1), d.pictures[c]);
                break;
            case kGetCompressCfg:
                for (std::size_t c = 0; c < d.compressions.size(); ++c)
                    Add(files, folder, info, static_cast<std::int32_t>(c + 1), d.compressions[c]);
                break;
            case kGetRecordCfg:
                for (std::size_t c = 0; c < d.records.size(); ++c)
                    Add(files, folder, info, static_cast<std::int32_t>(c + 1), d.records[c]);
                break;
            case kGetAlarmInCfg:
                for (std::size_t i = 0; i < d.inputs.size(); ++i)
                    Add(files, folder, info, static_cast<std::int32_t>(i), d.inputs[i]);
                break;
            case kGetAlarmOutCfg:
                for (std::size_t i = 0; i < d.outputs.size(); ++i)
                    Add(files, folder, info, static_cast<std::int32_t>(i), d.outputs[i]);
                break;
            case kGetRs232Cfg:
                Add(files, folder, info, 0, d.rs232);
                break;
            case kGetDecoderCfg:
                for (std::size_t c = 0; c < d.decoders.size(); ++c)
                    Add(files, folder, info, static_cast<std::int32_t>(c + 1), d.decoders[c]);
                break;
            case kGetExceptionCfg:
                Add(files, folder, info, 0, d.exception);
                break;
            // Every remaining command is taken to be the frame format. A new row in the record
            // table needs its own case; without one it lands here, and the size check in Add
            // catches it only if its size differs.
            default:
                Add(files, folder, info, 0, d.frame);
                break;
        }
    }
}

std::vector<std::uint8_t> DeviceIni() {
    const std::string_view text = "[Device]\r\nOffline=0\r\n";
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& SampleNames() {
    static const std::vector<std::string> names = {"small", "large"};
    return names;
}

DeviceFiles BuildSample(const std::string& name) {
    // Unknown names are refused before anything is built, which is why "not small" can safely mean
    // "large" below.
    if (name != "small" && name != "large") throw std::invalid_argument("no sample " + name);
    const bool small = name == "small";
    DeviceFiles files;
    AddRecords(files, "", small ? Small() : Large());
    // The second set comes straight from Factory with the same identity, so a restore changes the
    // settings but not the serial number, versions or port counts. Its file names begin with the
    // factory folder, which keeps them apart from the current records in the same map.
    AddRecords(files, std::string(kFactoryFolder) + "\\",
               Factory(small ? kSmallIdentity : kLargeIdentity));
    files[kDeviceIni] = DeviceIni();
    return files;
}

bool WriteSample(const std::string& device_folder, const DeviceFiles& files) {
    // The factory folder is created before the loop because some of the names in `files` lie
    // inside it. The first write that fails ends the function with false, and files already
    // written stay on disk.
    if (!platform::ForceDirectories(DevicePath(device_folder, kFactoryFolder))) return false;
    for (const auto& [name, bytes] : files) {
        if (!platform::WriteFileBytes(DevicePath(device_folder, name), bytes)) return false;
    }
    return true;
}

}  // namespace standins::hcnetsdk::samples
