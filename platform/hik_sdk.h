// The DVR SDK (HCNetSDK.dll): the five configuration functions the DVR editor calls, their
// command numbers and the records they exchange. The editor never logs in: the host hands it a
// login handle that it passes to every call.
//
// The records are the vendor's published structures with natural alignment (little-endian;
// packing them to 1 would shift every field after the first padding). Padding is declared as
// fields so that a value-initialised record is zero in every byte. Texts are fixed byte fields in
// the device's code page, zero-padded, with no terminating zero when they fill the field.
//
// The Windows build imports the functions from HCNetSDK.dll (import library generated from our
// own .def); the native build links the stand-in (standins/hcnetsdk) in-process.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
// The calling convention is part of the binary contract. Under 32-bit stdcall the called function
// removes its arguments from the stack, so a declaration without it would leave the stack
// unbalanced after each call.
#define HIK_API __stdcall
#else
#define HIK_API
#endif

namespace hik_sdk {

// Command numbers of NET_DVR_GetDVRConfig / NET_DVR_SetDVRConfig.
constexpr std::uint32_t kGetDeviceCfg = 100;
// In each get/set pair below the set number is the get number plus one, here 100 and 101. Passing
// the wrong one of a pair turns a read into a write on the same record type.
constexpr std::uint32_t kSetDeviceCfg = 101;
constexpr std::uint32_t kGetNetCfg = 102;
constexpr std::uint32_t kSetNetCfg = 103;
// The numbers are not contiguous: they jump from 103 to 106 here, from 117 to 126 and then to 200.
// Each one is a fixed protocol value and cannot be derived by counting on from its neighbour.
constexpr std::uint32_t kGetCompressCfg = 106;
constexpr std::uint32_t kSetCompressCfg = 107;
constexpr std::uint32_t kGetRecordCfg = 108;
constexpr std::uint32_t kSetRecordCfg = 109;
constexpr std::uint32_t kGetDecoderCfg = 110;
constexpr std::uint32_t kSetDecoderCfg = 111;
constexpr std::uint32_t kGetRs232Cfg = 112;
constexpr std::uint32_t kSetRs232Cfg = 113;
constexpr std::uint32_t kGetAlarmInCfg = 114;
constexpr std::uint32_t kSetAlarmInCfg = 115;
constexpr std::uint32_t kGetAlarmOutCfg = 116;
constexpr std::uint32_t kSetAlarmOutCfg = 117;
constexpr std::uint32_t kGetExceptionCfg = 126;
constexpr std::uint32_t kSetExceptionCfg = 127;
constexpr std::uint32_t kGetPicCfgEx = 200;
constexpr std::uint32_t kSetPicCfgEx = 201;
constexpr std::uint32_t kGetUserCfgEx = 202;
constexpr std::uint32_t kSetUserCfgEx = 203;

// Dimensions of the records.
constexpr int kMaxChannels = 16;  // video channels: picture, compression, record, decoder
constexpr int kMaxAlarmIn = 16;
// Sizes byRelAlarmOut, which makes a handling block 4 + 4 = 8 bytes. Every record that embeds such
// a block shifts if this changes.
constexpr int kMaxAlarmOut = 4;
constexpr int kMaxUsers = 16;
// Counts table entries, not bits: each user carries two tables of 32 words, 128 bytes apiece.
constexpr int kMaxRights = 32;
constexpr int kMaxEthernet = 2;
constexpr int kMaxExceptions = 16;
constexpr int kMaxDays = 7;  // day 0 is Monday
constexpr int kMaxTimeSegments = 4;
constexpr int kMaxShelters = 4;
// The motion grid takes one byte per cell, so 18 rows of 22 columns occupy 396 bytes.
constexpr int kMotionRows = 18;
constexpr int kMotionColumns = 22;
// Three tables of this length fill bytes 16 to 399 of the decoder record.
constexpr int kMaxPresets = 128;  // also cruises and tracks of a decoder
constexpr int kMaxFrameTypes = 10;
constexpr int kNameLength = 32;
constexpr int kSerialLength = 48;
constexpr int kPasswordLength = 16;
constexpr int kIpLength = 16;
// Six bytes hold a 48-bit hardware address in binary form; its usual text with separators would
// not fit.
constexpr int kMacLength = 6;
constexpr int kPathLength = 128;
constexpr int kPhoneLength = 32;
constexpr int kFrameCodeLength = 12;

// dwHandleType bits of a handling block.
constexpr std::uint32_t kHandleMonitorWarning = 0x1;
// The values are single bits and combine with OR: sound together with an alarm output is 0x2 | 0x8
// = 0xA. Test them with a mask, not with equality.
constexpr std::uint32_t kHandleSound = 0x2;
constexpr std::uint32_t kHandleUploadCentre = 0x4;
// This bit goes together with byRelAlarmOut in the same handling block, which holds one byte for
// each output.
constexpr std::uint32_t kHandleAlarmOut = 0x8;

// One time span with minute resolution and no day of its own; the day comes from its position in
// the enclosing array. Being all bytes, it needs no alignment and can stand anywhere in a record.
struct NET_DVR_SCHEDTIME {
    std::uint8_t byStartHour;
    std::uint8_t byStartMin;
    std::uint8_t byStopHour;
    std::uint8_t byStopMin;
};

// Four time segments for each day of the week.
struct NET_DVR_WEEKSCHED {
    // Day comes first, then segment, so an entry lies at 16 * day + 4 * segment. Tuesday's third
    // segment is [1][2], at byte 16 + 8 = 24. Swapping the indices would still compile but address
    // other entries.
    NET_DVR_SCHEDTIME struTime[kMaxDays][kMaxTimeSegments];
};

// What the device does on an event: dwHandleType bits and the alarm outputs it triggers.
struct NET_DVR_HANDLEEXCEPTION {
    // A set of bits from the kHandle constants, so several reactions can be requested at once.
    std::uint32_t dwHandleType;
    // One byte per output, indexed from 0. Unlike dwHandleType this is an array and not a bit
    // mask.
    std::uint8_t byRelAlarmOut[kMaxAlarmOut];
};

// Identity, versions and hardware counts of the device. The words come first and the single bytes
// last, so the record needs filler only at its end.
struct NET_DVR_DEVICECFG {
    // Every record passed to the device as a whole starts with this word, while the nested blocks
    // have none. Value-initialising a record leaves it 0, so the record's size has to be stored
    // separately.
    std::uint32_t dwSize;
    std::uint8_t sDVRName[kNameLength];
    std::uint32_t dwDVRID;
    std::uint32_t dwRecycleRecord;
    std::uint8_t sSerialNumber[kSerialLength];
    // Version 3.1 is stored as 3 << 16 | 1 = 0x00030001. Shift right by 16 for the major part and
    // mask with 0xFFFF for the minor part.
    std::uint32_t dwSoftwareVersion;       // major << 16 | minor
    // Year 2000, month 5, day 14 is stored as 0x07D0050E. The month is (value >> 8) & 0xFF and the
    // day is value & 0xFF.
    std::uint32_t dwSoftwareBuildDate;     // year << 16 | month << 8 | day
    std::uint32_t dwDSPSoftwareVersion;    // major << 16 | minor
    std::uint32_t dwDSPSoftwareBuildDate;  // year << 16 | month << 8 | day
    std::uint32_t dwPanelVersion;
    std::uint32_t dwHardwareVersion;
    // From here to byUSBNum there are thirteen single bytes at offsets 116 to 128. Inserting one
    // moves all those after it.
    std::uint8_t byAlarmInPortNum;
    std::uint8_t byAlarmOutPortNum;
    std::uint8_t byRS232Num;
    std::uint8_t byRS485Num;
    std::uint8_t byNetworkPortNum;
    std::uint8_t byDiskCtrlNum;
    std::uint8_t byDiskNum;
    std::uint8_t byDVRType;  // 1 DVR, 2 ATM DVR, 3 DVS
    std::uint8_t byChanNum;
    std::uint8_t byStartChan;
    std::uint8_t byDecordChans;
    std::uint8_t byVGANum;
    std::uint8_t byUSBNum;
    // Brings the 129 bytes used so far to 132, a multiple of the 4-byte alignment.
    std::uint8_t byRes[3];
};

// Settings of one network port. The fields add up to 16 + 16 + 4 + 2 + 6 = 44 bytes without
// filler, so the two ports lie directly one after the other in the network record.
struct NET_DVR_ETHERNET {
    std::uint8_t sDVRIP[kIpLength];
    std::uint8_t sDVRIPMask[kIpLength];
    std::uint32_t
        dwNetInterface;  // 1..5: 10M, 10M full duplex, 100M, 100M full duplex, 10M/100M auto
    std::uint16_t wDVRPort;
    std::uint8_t byMACAddr[kMacLength];
};

// Addresses are text fields while ports are 16-bit numbers. wManageHostPort ends at byte 110, and
// the byte arrays behind it follow at once because they need no alignment.
struct NET_DVR_NETCFG {
    std::uint32_t dwSize;
    NET_DVR_ETHERNET struEtherNet[kMaxEthernet];
    std::uint8_t sManageHostIP[kIpLength];
    std::uint16_t wManageHostPort;
    std::uint8_t sIPServerIP[kIpLength];
    std::uint8_t sMultiCastIP[kIpLength];
    std::uint8_t sGatewayIP[kIpLength];
    std::uint8_t sNFSIP[kIpLength];
    std::uint8_t sNFSDirectory[kPathLength];
    // The texts before this end at byte 302, so two bytes are needed to put dwPPPOE on a 4-byte
    // boundary at 304.
    std::uint8_t byRes1[2];
    std::uint32_t dwPPPOE;
    std::uint8_t sPPPoEUser[kNameLength];
    std::uint8_t sPPPoEPassword[kPasswordLength];
    std::uint8_t sPPPoEIP[kIpLength];
    std::uint16_t wHttpPort;
    // Rounds the end from 374 up to 376, which the compiler would otherwise do with undeclared
    // padding.
    std::uint8_t byRes2[2];
};

// One account: credentials, local and remote rights, and the address fields. Rights come in two
// forms here, tables with a word per right and masks with a bit per channel, and the two must not
// be handled by the same code.
struct NET_DVR_USER_INFO_EX {
    std::uint8_t sUserName[kNameLength];
    std::uint8_t sPassword[kPasswordLength];
    std::uint32_t dwLocalRight[kMaxRights];
    // Channels 1 and 3 give bits 0 and 2, value 0x5; all 16 channels give 0xFFFF. Using the
    // channel number itself as the bit index would grant the neighbouring channel.
    std::uint32_t dwLocalPlaybackRight;  // bit c: channel c + 1
    std::uint32_t dwRemoteRight[kMaxRights];
    std::uint32_t dwNetPreviewRight;   // bit c: channel c + 1
    std::uint32_t dwNetPlaybackRight;  // bit c: channel c + 1
    std::uint8_t sUserIP[kIpLength];
    std::uint8_t byMACAddr[kMacLength];
    std::uint8_t byRes[2];
};

// The record carries all sixteen accounts, so a set command sends the whole table. To change one
// account, read the table, alter that entry and send everything back, or the other entries go out
// with whatever the buffer held.
struct NET_DVR_USER_EX {
    std::uint32_t dwSize;
    NET_DVR_USER_INFO_EX struUser[kMaxUsers];
};

struct NET_DVR_VILOST {
    std::uint8_t byEnableHandleVILost;
    // Moves the handling block to offset 4, since its first field is a 32-bit word.
    std::uint8_t byRes[3];
    NET_DVR_HANDLEEXCEPTION strVILostHandleType;
    NET_DVR_WEEKSCHED struAlarmTime;
};

// The grid, sensitivity and enable bytes plus byRes make exactly 400 bytes, which aligns the
// handling block. A change to the grid size therefore moves the schedule and the recording
// channels too.
struct NET_DVR_MOTION {
    // Cell [row][column] lies at 22 * row + column, so the second row starts at byte 22 of this
    // block. Each cell has a whole byte; it is not a packed bit row.
    std::uint8_t byMotionScope[kMotionRows][kMotionColumns];
    std::uint8_t byMotionSensitive;
    std::uint8_t byEnableHandleMotion;
    std::uint8_t byRes[2];
    NET_DVR_HANDLEEXCEPTION strMotionHandleType;
    NET_DVR_WEEKSCHED struAlarmTime;
    // One byte per channel, with index 0 standing for the first, in contrast to the channel masks
    // of the user record.
    std::uint8_t byRelRecordChan[kMaxChannels];
};

struct NET_DVR_HIDEALARM {
    std::uint32_t dwEnableHideAlarm;
    // The area is a corner with a width and a height, not two corners: a left edge of 100 and a
    // width of 50 end at 150.
    std::uint16_t wHideAlarmAreaTopLeftX;
    std::uint16_t wHideAlarmAreaTopLeftY;
    std::uint16_t wHideAlarmAreaWidth;
    std::uint16_t wHideAlarmAreaHeight;
    NET_DVR_HANDLEEXCEPTION strHideAlarmHandleType;
    NET_DVR_WEEKSCHED struAlarmTime;
};

// The same rectangle form as the hide-alarm area. It has no enable field of its own; dwEnableHide
// stands once before the array of four in the picture record.
struct NET_DVR_SHELTER {
    std::uint16_t wHideAreaTopLeftX;
    std::uint16_t wHideAreaTopLeftY;
    std::uint16_t wHideAreaWidth;
    std::uint16_t wHideAreaHeight;
};

// All picture settings of one channel in a single record, with three event blocks nested by value:
// signal loss at 52, motion at 176 and hide alarm at 712. Growing one of them moves every field
// behind it. A set command replaces the lot, so read the current record before changing one
// setting.
struct NET_DVR_PICCFG_EX {
    std::uint32_t dwSize;
    std::uint8_t sChanName[kNameLength];
    std::uint32_t dwVideoFormat;
    std::uint8_t byBrightness;
    std::uint8_t byContrast;
    std::uint8_t bySaturation;
    std::uint8_t byHue;
    std::uint32_t dwShowChanName;
    std::uint16_t wShowNameTopLeftX;
    std::uint16_t wShowNameTopLeftY;
    NET_DVR_VILOST struVILost;
    NET_DVR_MOTION struMotion;
    NET_DVR_HIDEALARM struHideAlarm;
    std::uint32_t dwEnableHide;
    NET_DVR_SHELTER struShelter[kMaxShelters];
    std::uint32_t dwShowOsd;
    std::uint16_t wOSDTopLeftX;
    std::uint16_t wOSDTopLeftY;
    std::uint8_t byOSDType;
    std::uint8_t byDispWeek;
    std::uint8_t byOSDAttrib;
    std::uint8_t byRes;
};

// Four selector bytes fill one word, so the two 32-bit rates follow at 4 and 8 without padding.
struct NET_DVR_COMPRESSION_INFO {
    std::uint8_t byStreamType;
    std::uint8_t byResolution;
    std::uint8_t byBitrateType;
    std::uint8_t byPicQuality;
    std::uint32_t dwVideoBitrate;
    std::uint32_t dwVideoFrameRate;
};

// Two blocks of the same type, one for recording and one for the network, so the same code can
// fill or read either through a reference.
struct NET_DVR_COMPRESSIONCFG {
    std::uint32_t dwSize;
    NET_DVR_COMPRESSION_INFO struRecordPara;
    NET_DVR_COMPRESSION_INFO struNetPara;
};

// The whole-day setting for one day. The 16-bit flag, the type and the filler byte make 4 bytes,
// so seven days take 28.
struct NET_DVR_RECORDDAY {
    std::uint16_t wAllDayRecord;
    std::uint8_t byRecordType;
    std::uint8_t byRes;
};

// A timed segment with its own recording type. It is 8 bytes long, twice a plain SCHEDTIME, so a
// week of these cannot be copied to or from a NET_DVR_WEEKSCHED.
struct NET_DVR_RECORDSCHED {
    NET_DVR_SCHEDTIME struRecordTime;
    std::uint8_t byRecordType;
    std::uint8_t byRes[3];
};

// Holds both forms of the weekly plan: seven whole-day entries from byte 8, then 7 * 4 segments of
// 8 bytes from byte 36, which end at 260.
struct NET_DVR_RECORD {
    std::uint32_t dwSize;
    std::uint32_t dwRecord;
    NET_DVR_RECORDDAY struRecAllDay[kMaxDays];
    NET_DVR_RECORDSCHED struRecordSched[kMaxDays][kMaxTimeSegments];
    std::uint32_t dwRecordTime;
    std::uint32_t dwPreRecordTime;
};

// Serial line settings followed by three tables with one byte per preset, cruise and track. The
// header takes 16 bytes and the tables 3 * 128, which gives 400.
struct NET_DVR_DECODERCFG {
    std::uint32_t dwSize;
    std::uint32_t dwBaudRate;
    std::uint8_t byDataBit;
    std::uint8_t byStopBit;
    std::uint8_t byParity;
    std::uint8_t byFlowcontrol;
    std::uint16_t wDecoderType;
    std::uint16_t wDecoderAddress;
    std::uint8_t bySetPreset[kMaxPresets];
    std::uint8_t bySetCruise[kMaxPresets];
    std::uint8_t bySetTrack[kMaxPresets];
};

// Settings of one alarm input. The seven arrays at the end run in parallel: the same index means
// the same channel in each, so index 2 finds its preset enable byte at 178 and its preset number
// at 194. Enable byte and number are separate fields and both need writing.
struct NET_DVR_ALARMINCFG {
    std::uint32_t dwSize;
    std::uint8_t sAlarmInName[kNameLength];
    std::uint8_t byAlarmType;
    std::uint8_t byAlarmInHandle;
    std::uint8_t byRes[2];
    NET_DVR_HANDLEEXCEPTION struAlarmHandleType;
    NET_DVR_WEEKSCHED struAlarmTime;
    std::uint8_t byRelRecordChan[kMaxChannels];
    std::uint8_t byEnablePreset[kMaxChannels];
    std::uint8_t byPresetNo[kMaxChannels];
    std::uint8_t byEnableCruise[kMaxChannels];
    std::uint8_t byCruiseNo[kMaxChannels];
    std::uint8_t byEnablePtzTrack[kMaxChannels];
    std::uint8_t byPTZTrack[kMaxChannels];
};

// One alarm output: its name, its delay and a weekly schedule of the same layout as the alarm
// schedules.
struct NET_DVR_ALARMOUTCFG {
    std::uint32_t dwSize;
    std::uint8_t sAlarmOutName[kNameLength];
    std::uint32_t dwAlarmOutDelay;
    NET_DVR_WEEKSCHED struAlarmOutTime;
};

// Nested in the RS-232 record at byte 16, so its offsets there are 16 higher than here. The four
// option bytes together fill one word and keep dwMTU aligned.
struct NET_DVR_PPPCFG {
    std::uint8_t sRemoteIP[kIpLength];
    std::uint8_t sLocalIP[kIpLength];
    std::uint8_t sLocalIPMask[kIpLength];
    std::uint8_t sUsername[kNameLength];
    std::uint8_t sPassword[kPasswordLength];
    std::uint8_t byPPPMode;
    std::uint8_t byRedial;
    std::uint8_t byRedialMode;
    std::uint8_t byDataEncrypt;
    std::uint32_t dwMTU;
    std::uint8_t sTelephoneNumber[kPhoneLength];
};

// Bytes 4 to 11 match the serial settings of the decoder record, but the layouts part at byte 12:
// one 32-bit work mode here, two 16-bit values there.
struct NET_DVR_RS232CFG {
    std::uint32_t dwSize;
    std::uint32_t dwBaudRate;
    std::uint8_t byDataBit;
    std::uint8_t byStopBit;
    std::uint8_t byParity;
    std::uint8_t byFlowcontrol;
    std::uint32_t dwWorkMode;
    NET_DVR_PPPCFG struPPPConfig;
};

// Sixteen handling blocks in a row. The index alone says which exception a block belongs to, so
// their order must not change.
struct NET_DVR_EXCEPTION {
    std::uint32_t dwSize;
    NET_DVR_HANDLEEXCEPTION struExceptionHandleType[kMaxExceptions];
};

// Describes where fields lie in the text of an ATM frame. It has no command number and travels
// through its own pair of functions instead of the general get and set calls.
struct NET_DVR_FRAMEFORMAT {
    std::uint32_t dwSize;
    std::uint8_t sATMIP[kIpLength];
    std::uint32_t dwATMType;
    std::uint32_t dwInputMode;
    // Start and length are separate words, as in the three pairs further down. Keep both in step
    // when one is edited.
    std::uint32_t dwFrameSignBeginPos;
    std::uint32_t dwFrameSignLength;
    std::uint8_t byFrameSignContent[kFrameCodeLength];
    std::uint32_t dwCardLengthInfoBeginPos;
    std::uint32_t dwCardLengthInfoLength;
    std::uint32_t dwCardNumberInfoBeginPos;
    std::uint32_t dwCardNumberInfoLength;
    std::uint32_t dwBusinessTypeBeginPos;
    std::uint32_t dwBusinessTypeLength;
    // Ten codes of 12 bytes each; code n starts at byte 72 + 12 * n of the record.
    std::uint8_t frameTypeCode[kMaxFrameTypes][kFrameCodeLength];
};

// The layouts the device reads: every size, and the offset of every field the editor and the
// stand-in use.
static_assert(sizeof(NET_DVR_SCHEDTIME) == 4);
// 7 days * 4 segments * 4 bytes. An error here explains the errors that follow in every record
// with a schedule, so look at the small blocks first.
static_assert(sizeof(NET_DVR_WEEKSCHED) == 112);
static_assert(sizeof(NET_DVR_HANDLEEXCEPTION) == 8);
static_assert(sizeof(NET_DVR_DEVICECFG) == 132);
static_assert(sizeof(NET_DVR_ETHERNET) == 44);
static_assert(sizeof(NET_DVR_NETCFG) == 376);
static_assert(sizeof(NET_DVR_USER_INFO_EX) == 340);
// 4 + 16 * 340. The leading word is followed directly by the accounts.
static_assert(sizeof(NET_DVR_USER_EX) == 5444);
static_assert(sizeof(NET_DVR_VILOST) == 124);
static_assert(sizeof(NET_DVR_MOTION) == 536);
static_assert(sizeof(NET_DVR_HIDEALARM) == 132);
static_assert(sizeof(NET_DVR_SHELTER) == 8);
static_assert(sizeof(NET_DVR_PICCFG_EX) == 892);
static_assert(sizeof(NET_DVR_COMPRESSION_INFO) == 12);
static_assert(sizeof(NET_DVR_COMPRESSIONCFG) == 28);
static_assert(sizeof(NET_DVR_RECORDDAY) == 4);
static_assert(sizeof(NET_DVR_RECORDSCHED) == 8);
static_assert(sizeof(NET_DVR_RECORD) == 268);
static_assert(sizeof(NET_DVR_DECODERCFG) == 400);
static_assert(sizeof(NET_DVR_ALARMINCFG) == 272);
static_assert(sizeof(NET_DVR_ALARMOUTCFG) == 152);
static_assert(sizeof(NET_DVR_PPPCFG) == 136);
static_assert(sizeof(NET_DVR_RS232CFG) == 152);
static_assert(sizeof(NET_DVR_EXCEPTION) == 132);
static_assert(sizeof(NET_DVR_FRAMEFORMAT) == 192);

// The sizes alone would not notice two fields of equal length changing places; the offsets do.
// Each check fails the build instead of letting a shifted record reach a device.
static_assert(offsetof(NET_DVR_DEVICECFG, sDVRName) == 4);
static_assert(offsetof(NET_DVR_DEVICECFG, dwDVRID) == 36);
static_assert(offsetof(NET_DVR_DEVICECFG, dwRecycleRecord) == 40);
static_assert(offsetof(NET_DVR_DEVICECFG, sSerialNumber) == 44);
static_assert(offsetof(NET_DVR_DEVICECFG, dwSoftwareVersion) == 92);
static_assert(offsetof(NET_DVR_DEVICECFG, dwSoftwareBuildDate) == 96);
static_assert(offsetof(NET_DVR_DEVICECFG, dwDSPSoftwareVersion) == 100);
static_assert(offsetof(NET_DVR_DEVICECFG, dwDSPSoftwareBuildDate) == 104);
static_assert(offsetof(NET_DVR_DEVICECFG, dwPanelVersion) == 108);
static_assert(offsetof(NET_DVR_DEVICECFG, dwHardwareVersion) == 112);
static_assert(offsetof(NET_DVR_DEVICECFG, byAlarmInPortNum) == 116);
static_assert(offsetof(NET_DVR_DEVICECFG, byAlarmOutPortNum) == 117);
static_assert(offsetof(NET_DVR_DEVICECFG, byRS232Num) == 118);
static_assert(offsetof(NET_DVR_DEVICECFG, byRS485Num) == 119);
static_assert(offsetof(NET_DVR_DEVICECFG, byNetworkPortNum) == 120);
static_assert(offsetof(NET_DVR_DEVICECFG, byDiskCtrlNum) == 121);
static_assert(offsetof(NET_DVR_DEVICECFG, byDiskNum) == 122);
static_assert(offsetof(NET_DVR_DEVICECFG, byDVRType) == 123);
static_assert(offsetof(NET_DVR_DEVICECFG, byChanNum) == 124);
static_assert(offsetof(NET_DVR_DEVICECFG, byStartChan) == 125);
static_assert(offsetof(NET_DVR_DEVICECFG, byDecordChans) == 126);
static_assert(offsetof(NET_DVR_DEVICECFG, byVGANum) == 127);
static_assert(offsetof(NET_DVR_DEVICECFG, byUSBNum) == 128);

static_assert(offsetof(NET_DVR_ETHERNET, sDVRIPMask) == 16);
static_assert(offsetof(NET_DVR_ETHERNET, dwNetInterface) == 32);
static_assert(offsetof(NET_DVR_ETHERNET, wDVRPort) == 36);
static_assert(offsetof(NET_DVR_ETHERNET, byMACAddr) == 38);

static_assert(offsetof(NET_DVR_NETCFG, struEtherNet) == 4);
// Checking the second element as well pins the array stride: 4 + 44 = 48.
static_assert(offsetof(NET_DVR_NETCFG, struEtherNet[1]) == 48);
static_assert(offsetof(NET_DVR_NETCFG, sManageHostIP) == 92);
static_assert(offsetof(NET_DVR_NETCFG, wManageHostPort) == 108);
static_assert(offsetof(NET_DVR_NETCFG, sIPServerIP) == 110);
static_assert(offsetof(NET_DVR_NETCFG, sMultiCastIP) == 126);
static_assert(offsetof(NET_DVR_NETCFG, sGatewayIP) == 142);
static_assert(offsetof(NET_DVR_NETCFG, sNFSIP) == 158);
static_assert(offsetof(NET_DVR_NETCFG, sNFSDirectory) == 174);
static_assert(offsetof(NET_DVR_NETCFG, dwPPPOE) == 304);
static_assert(offsetof(NET_DVR_NETCFG, sPPPoEUser) == 308);
static_assert(offsetof(NET_DVR_NETCFG, sPPPoEPassword) == 340);
static_assert(offsetof(NET_DVR_NETCFG, sPPPoEIP) == 356);
static_assert(offsetof(NET_DVR_NETCFG, wHttpPort) == 372);

static_assert(offsetof(NET_DVR_USER_INFO_EX, sPassword) == 32);
static_assert(offsetof(NET_DVR_USER_INFO_EX, dwLocalRight) == 48);
static_assert(offsetof(NET_DVR_USER_INFO_EX, dwLocalPlaybackRight) == 176);
static_assert(offsetof(NET_DVR_USER_INFO_EX, dwRemoteRight) == 180);
static_assert(offsetof(NET_DVR_USER_INFO_EX, dwNetPreviewRight) == 308);
static_assert(offsetof(NET_DVR_USER_INFO_EX, dwNetPlaybackRight) == 312);
static_assert(offsetof(NET_DVR_USER_INFO_EX, sUserIP) == 316);
static_assert(offsetof(NET_DVR_USER_INFO_EX, byMACAddr) == 332);
static_assert(offsetof(NET_DVR_USER_EX, struUser) == 4);
static_assert(offsetof(NET_DVR_USER_EX, struUser[1]) == 344);

static_assert(offsetof(NET_DVR_PICCFG_EX, sChanName) == 4);
static_assert(offsetof(NET_DVR_PICCFG_EX, dwVideoFormat) == 36);
static_assert(offsetof(NET_DVR_PICCFG_EX, byBrightness) == 40);
static_assert(offsetof(NET_DVR_PICCFG_EX, byContrast) == 41);
static_assert(offsetof(NET_DVR_PICCFG_EX, bySaturation) == 42);
static_assert(offsetof(NET_DVR_PICCFG_EX, byHue) == 43);
static_assert(offsetof(NET_DVR_PICCFG_EX, dwShowChanName) == 44);
static_assert(offsetof(NET_DVR_PICCFG_EX, wShowNameTopLeftX) == 48);
static_assert(offsetof(NET_DVR_PICCFG_EX, wShowNameTopLeftY) == 50);
static_assert(offsetof(NET_DVR_PICCFG_EX, struVILost.byEnableHandleVILost) == 52);
static_assert(offsetof(NET_DVR_PICCFG_EX, struVILost.strVILostHandleType) == 56);
static_assert(offsetof(NET_DVR_PICCFG_EX, struVILost.struAlarmTime) == 64);
// 52 + 124: the motion block starts where the signal-loss block ends. Offsets through a nested
// member check the inner and the outer layout together.
static_assert(offsetof(NET_DVR_PICCFG_EX, struMotion.byMotionScope) == 176);
// 176 + 22, which also fixes the order of rows before columns.
static_assert(offsetof(NET_DVR_PICCFG_EX, struMotion.byMotionScope[1][0]) == 198);
static_assert(offsetof(NET_DVR_PICCFG_EX, struMotion.byMotionSensitive) == 572);
static_assert(offsetof(NET_DVR_PICCFG_EX, struMotion.byEnableHandleMotion) == 573);
static_assert(offsetof(NET_DVR_PICCFG_EX, struMotion.strMotionHandleType) == 576);
static_assert(offsetof(NET_DVR_PICCFG_EX, struMotion.struAlarmTime) == 584);
static_assert(offsetof(NET_DVR_PICCFG_EX, struMotion.byRelRecordChan) == 696);
static_assert(offsetof(NET_DVR_PICCFG_EX, struHideAlarm) == 712);
static_assert(offsetof(NET_DVR_PICCFG_EX, struHideAlarm.strHideAlarmHandleType) == 724);
static_assert(offsetof(NET_DVR_PICCFG_EX, struHideAlarm.struAlarmTime) == 732);
static_assert(offsetof(NET_DVR_PICCFG_EX, dwEnableHide) == 844);
static_assert(offsetof(NET_DVR_PICCFG_EX, struShelter) == 848);
static_assert(offsetof(NET_DVR_PICCFG_EX, dwShowOsd) == 880);
static_assert(offsetof(NET_DVR_PICCFG_EX, wOSDTopLeftX) == 884);
static_assert(offsetof(NET_DVR_PICCFG_EX, wOSDTopLeftY) == 886);
static_assert(offsetof(NET_DVR_PICCFG_EX, byOSDType) == 888);
static_assert(offsetof(NET_DVR_PICCFG_EX, byDispWeek) == 889);
static_assert(offsetof(NET_DVR_PICCFG_EX, byOSDAttrib) == 890);

static_assert(offsetof(NET_DVR_COMPRESSION_INFO, byResolution) == 1);
static_assert(offsetof(NET_DVR_COMPRESSION_INFO, byBitrateType) == 2);
static_assert(offsetof(NET_DVR_COMPRESSION_INFO, byPicQuality) == 3);
static_assert(offsetof(NET_DVR_COMPRESSION_INFO, dwVideoBitrate) == 4);
static_assert(offsetof(NET_DVR_COMPRESSION_INFO, dwVideoFrameRate) == 8);
static_assert(offsetof(NET_DVR_COMPRESSIONCFG, struRecordPara) == 4);
static_assert(offsetof(NET_DVR_COMPRESSIONCFG, struNetPara) == 16);

static_assert(offsetof(NET_DVR_RECORD, dwRecord) == 4);
static_assert(offsetof(NET_DVR_RECORD, struRecAllDay) == 8);
// Day 1 starts at 8 + 4 = 12 and its type lies 2 bytes further on.
static_assert(offsetof(NET_DVR_RECORD, struRecAllDay[1].byRecordType) == 14);
static_assert(offsetof(NET_DVR_RECORD, struRecordSched) == 36);
// Entry [1][1] is the sixth segment: 36 + 5 * 8 = 76, and the type follows the 4 bytes of its time
// span.
static_assert(offsetof(NET_DVR_RECORD, struRecordSched[1][1].byRecordType) == 80);
static_assert(offsetof(NET_DVR_RECORD, dwRecordTime) == 260);
static_assert(offsetof(NET_DVR_RECORD, dwPreRecordTime) == 264);

static_assert(offsetof(NET_DVR_DECODERCFG, dwBaudRate) == 4);
static_assert(offsetof(NET_DVR_DECODERCFG, byDataBit) == 8);
static_assert(offsetof(NET_DVR_DECODERCFG, byStopBit) == 9);
static_assert(offsetof(NET_DVR_DECODERCFG, byParity) == 10);
static_assert(offsetof(NET_DVR_DECODERCFG, byFlowcontrol) == 11);
static_assert(offsetof(NET_DVR_DECODERCFG, wDecoderType) == 12);
static_assert(offsetof(NET_DVR_DECODERCFG, wDecoderAddress) == 14);
static_assert(offsetof(NET_DVR_DECODERCFG, bySetPreset) == 16);
static_assert(offsetof(NET_DVR_DECODERCFG, bySetCruise) == 144);
static_assert(offsetof(NET_DVR_DECODERCFG, bySetTrack) == 272);

static_assert(offsetof(NET_DVR_ALARMINCFG, sAlarmInName) == 4);
static_assert(offsetof(NET_DVR_ALARMINCFG, byAlarmType) == 36);
static_assert(offsetof(NET_DVR_ALARMINCFG, byAlarmInHandle) == 37);
static_assert(offsetof(NET_DVR_ALARMINCFG, struAlarmHandleType) == 40);
static_assert(offsetof(NET_DVR_ALARMINCFG, struAlarmTime) == 48);
static_assert(offsetof(NET_DVR_ALARMINCFG, byRelRecordChan) == 160);
static_assert(offsetof(NET_DVR_ALARMINCFG, byEnablePreset) == 176);
static_assert(offsetof(NET_DVR_ALARMINCFG, byPresetNo) == 192);
static_assert(offsetof(NET_DVR_ALARMINCFG, byEnableCruise) == 208);
static_assert(offsetof(NET_DVR_ALARMINCFG, byCruiseNo) == 224);
static_assert(offsetof(NET_DVR_ALARMINCFG, byEnablePtzTrack) == 240);
static_assert(offsetof(NET_DVR_ALARMINCFG, byPTZTrack) == 256);

static_assert(offsetof(NET_DVR_ALARMOUTCFG, sAlarmOutName) == 4);
static_assert(offsetof(NET_DVR_ALARMOUTCFG, dwAlarmOutDelay) == 36);
static_assert(offsetof(NET_DVR_ALARMOUTCFG, struAlarmOutTime) == 40);

static_assert(offsetof(NET_DVR_RS232CFG, dwBaudRate) == 4);
static_assert(offsetof(NET_DVR_RS232CFG, byDataBit) == 8);
static_assert(offsetof(NET_DVR_RS232CFG, byStopBit) == 9);
static_assert(offsetof(NET_DVR_RS232CFG, byParity) == 10);
static_assert(offsetof(NET_DVR_RS232CFG, byFlowcontrol) == 11);
static_assert(offsetof(NET_DVR_RS232CFG, dwWorkMode) == 12);
static_assert(offsetof(NET_DVR_RS232CFG, struPPPConfig.sRemoteIP) == 16);
static_assert(offsetof(NET_DVR_RS232CFG, struPPPConfig.sLocalIP) == 32);
static_assert(offsetof(NET_DVR_RS232CFG, struPPPConfig.sLocalIPMask) == 48);
static_assert(offsetof(NET_DVR_RS232CFG, struPPPConfig.sUsername) == 64);
static_assert(offsetof(NET_DVR_RS232CFG, struPPPConfig.sPassword) == 96);
static_assert(offsetof(NET_DVR_RS232CFG, struPPPConfig.byPPPMode) == 112);
static_assert(offsetof(NET_DVR_RS232CFG, struPPPConfig.byRedial) == 113);
static_assert(offsetof(NET_DVR_RS232CFG, struPPPConfig.byRedialMode) == 114);
static_assert(offsetof(NET_DVR_RS232CFG, struPPPConfig.byDataEncrypt) == 115);
static_assert(offsetof(NET_DVR_RS232CFG, struPPPConfig.dwMTU) == 116);
static_assert(offsetof(NET_DVR_RS232CFG, struPPPConfig.sTelephoneNumber) == 120);

static_assert(offsetof(NET_DVR_EXCEPTION, struExceptionHandleType) == 4);
// 4 + 8: the blocks follow one another without gaps.
static_assert(offsetof(NET_DVR_EXCEPTION, struExceptionHandleType[1]) == 12);

static_assert(offsetof(NET_DVR_FRAMEFORMAT, sATMIP) == 4);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, dwATMType) == 20);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, dwInputMode) == 24);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, dwFrameSignBeginPos) == 28);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, dwFrameSignLength) == 32);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, byFrameSignContent) == 36);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, dwCardLengthInfoBeginPos) == 48);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, dwCardLengthInfoLength) == 52);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, dwCardNumberInfoBeginPos) == 56);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, dwCardNumberInfoLength) == 60);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, dwBusinessTypeBeginPos) == 64);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, dwBusinessTypeLength) == 68);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, frameTypeCode) == 72);
static_assert(offsetof(NET_DVR_FRAMEFORMAT, frameTypeCode[1]) == 84);

}  // namespace hik_sdk

// Results are BOOL: nonzero on success.
extern "C" {
// One function serves every record type, with the command choosing which. The buffer is a void
// pointer, so the compiler cannot tell whether command, record and dwOutBufferSize belong
// together; take all three from the same record type.
std::int32_t HIK_API NET_DVR_GetDVRConfig(std::int32_t lUserID, std::uint32_t dwCommand,
                                          std::int32_t lChannel, void* lpOutBuffer,
                                          std::uint32_t dwOutBufferSize,
                                          std::uint32_t* lpBytesReturned);
// The record is passed through a non-const pointer although it is input, so a constant record
// cannot be handed over without a copy. There is no returned byte count; the result is the only
// report.
std::int32_t HIK_API NET_DVR_SetDVRConfig(std::int32_t lUserID, std::uint32_t dwCommand,
                                          std::int32_t lChannel, void* lpInBuffer,
                                          std::uint32_t dwInBufferSize);
// Typed, without a command, channel or size argument, so the callee relies on the caller's record
// having exactly the layout checked above.
std::int32_t HIK_API NET_DVR_ClientGetframeformat(std::int32_t lUserID,
                                                  hik_sdk::NET_DVR_FRAMEFORMAT* lpFrameFormat);
std::int32_t HIK_API NET_DVR_ClientSetframeformat(std::int32_t lUserID,
                                                  hik_sdk::NET_DVR_FRAMEFORMAT* lpFrameFormat);
// The login handle is the only argument, so a call cannot be narrowed to one channel or one
// record.
std::int32_t HIK_API NET_DVR_RestoreConfig(std::int32_t lUserID);
}
