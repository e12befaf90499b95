/*
 * Holds the call-wide settings and the name tables that the windows read, each table in a Chinese
 * and an English version. The exported tables are working copies: FillDeviceNameTables overwrites
 * them from the version that LanguageChinese selects, so the flag has to be set before that call.
 * ResetCallState puts the variables back to the values they are initialized with here.
 */
#include "common/call_state.h"

namespace quenmar {

namespace {
const std::array<std::string, 3> kCamTypesChinese = {"固定摄像机", "室内摄像机", "室外摄像机"};
const std::array<std::string, 17> kPtzProtocolsChinese = {
    "华光HN-4200系列", "KRE-302系列",    "艾立克53X9系列", "PELCO-P-1协议",
    "PELCO-D-1协议",   "AB80系列",       "Panasonic WJ-SX550A协议",
    "PELCO矩阵协议",   "I-NODE协议",     "Philips协议",    "Samsung协议",
    "YAAN协议",        "银信协议",       "PELCO-P-2协议",  "PELCO-P-3协议",
    "PELCO-D-2协议",   "PELCO-D-3协议"};
const std::array<std::string, 2> kRecModesChinese = {"日间模式", "夜间模式"};

const std::array<std::string, 3> kCamTypesEnglish = {"Fixed camera", "Indoor camera",
                                                     "Outdoor camera"};
// Entry n names the same protocol as entry n of the Chinese table, index 3 being PELCO-P-1 in
// both. The files store indexes, so reordering one table alone would show a wrong name in that
// language.
const std::array<std::string, 17> kPtzProtocolsEnglish = {
    "HN-4200 series",     "KRE-302 series",     "Alec 53X9 series",
    "PELCO-P-1 protocol", "PELCO-D-1 protocol", "AB80 series",
    "Panasonic WJ-SX550A protocol", "PELCO matrix protocol", "I-NODE protocol",
    "Philips protocol",   "Samsung protocol",   "YAAN protocol",
    "YINXIN protocol",    "PELCO-P-2 protocol", "PELCO-P-3 protocol",
    "PELCO-D-2 protocol", "PELCO-D-3 protocol"};
const std::array<std::string, 2> kRecModesEnglish = {"Daytime", "Nighttime"};
}  // namespace

std::uint8_t LanguageChinese = 0;
std::string StagingFolder;
std::string ServerHost;
std::int32_t ServerPort = 0;
std::int32_t BoardType = 0;
std::string LoginUser;

// Copied from the constants above during initialization, which runs in order of definition within
// a file, so the constants must stay above. The copies start out Chinese although LanguageChinese
// starts at 0; the names follow the flag only after FillDeviceNameTables.
std::array<std::string, 3> CamTypes = kCamTypesChinese;
std::array<std::string, 17> PtzProtocols = kPtzProtocolsChinese;
const std::array<std::string, 5> BaudRates = {"1200", "2400", "4800", "9600", "19200"};
std::array<std::string, 2> RecModes = kRecModesChinese;

void FillDeviceNameTables() {
    CamTypes = LanguageChinese ? kCamTypesChinese : kCamTypesEnglish;
    PtzProtocols = LanguageChinese ? kPtzProtocolsChinese : kPtzProtocolsEnglish;
    RecModes = LanguageChinese ? kRecModesChinese : kRecModesEnglish;
}

void ResetCallState() {
    LanguageChinese = 0;
    StagingFolder.clear();
    ServerHost.clear();
    ServerPort = 0;
    BoardType = 0;
    LoginUser.clear();
    CamTypes = kCamTypesChinese;
    PtzProtocols = kPtzProtocolsChinese;
    RecModes = kRecModesChinese;
}

}  // namespace quenmar
