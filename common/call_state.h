// The call-wide state: set by the exports before any window is created and read by every
// window. It lives below the editors and dialogs so that they can read it without reaching up
// into the entry layer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quenmar {

// 1: every window shows its Chinese texts; 0: English.
extern std::uint8_t LanguageChinese;
// Local folder of the staged configuration files; ends in a backslash.
extern std::string StagingFolder;
// The server address as text; SetServerHost (common/server_link.h) sets it with its bytes.
extern std::string ServerHost;
extern std::int32_t ServerPort;
// Board family of the server: 1 or 2 first family, 3 second family; 0 before the first login.
extern std::int32_t BoardType;
// The account the host logged in with, as it named it: the editor grants or refuses user
// management by this account's rights.
extern std::string LoginUser;

// Name tables. The files store indexes; the editors put the names of their language in.
extern std::array<std::string, 3> CamTypes;
extern std::array<std::string, 17> PtzProtocols;
extern const std::array<std::string, 5> BaudRates;
extern std::array<std::string, 2> RecModes;

// The text of the current language.
inline const char* Tr(const char* chinese, const char* english) {
    return LanguageChinese ? chinese : english;
}

// Puts the names of the current language (LanguageChinese) into CamTypes, PtzProtocols and
// RecModes; they keep them after the editor that asked for them has closed.
void FillDeviceNameTables();

// Back to the state of a freshly loaded module.
void ResetCallState();

}  // namespace quenmar
