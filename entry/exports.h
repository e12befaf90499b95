// The module's four exports. Windows: stdcall, undecorated names at fixed ordinals (exports.def).
// Texts are zero-terminated in the system's ANSI code page; handles and numbers are 32 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#if defined(_WIN32)
#define QUENMAR_API __stdcall
#else
#define QUENMAR_API
#endif

extern "C" {
// Ordinal 1: appends one site record; returns -1.
std::int32_t QUENMAR_API SetSiteInfo(const char* text1, const char* text2, std::int32_t number);
// Ordinal 2: empties the site list; returns -1.
std::int32_t QUENMAR_API ResetSiteInfo();
// Ordinal 3: the DVR editor on the host's SDK login. Eighteen 32-bit arguments, of which the
// first three are read; -1 after the editor was shown, 0 when it was not.
std::int32_t QUENMAR_API ShowSetupForm_HikDVR(
    std::uintptr_t host_window, std::int32_t login_handle, std::int32_t device_kind,
    std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
    std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
    std::uint32_t, std::uint32_t, std::uint32_t);
// Ordinal 4: logs in to a recording server and opens its editor; -1 after the editor closed,
// 0 after a failed login.
std::int32_t QUENMAR_API ShowSetupForm(const char* server_host, std::uintptr_t host_window,
                                       const char* user, const char* password, std::int32_t port);
}

namespace quenmar {

// One record of the site list, texts as the host passed them.
struct TSITE_INFO {
    std::string text1;
    std::string text2;
    std::int32_t number = 0;
};
const std::vector<TSITE_INFO>& SiteList();

// The control port for the host's port: port - 10 above 10, else 5040.
std::int32_t ControlPort(std::int32_t host_port);
// The Windows folder with a trailing backslash, or the host program's folder.
std::string GetWindowsFolder();
// The board type of the staged system file, 1..3 (anything else gives 1).
std::int32_t ReadBoardType();
// What a failed login tells the user, for a QZ_VerifyUser result other than 0.
std::string LoginFailureMessage(std::int32_t result);
// What the user is told when the staged copy at `path`, left from an earlier call, cannot be
// removed before the download.
std::string StagedCopyStuckMessage(const std::string& path);

// The configuration files a login stages, in download order: remote folder and file name.
struct StagedFile {
    const char* folder;
    const char* name;
};
extern const StagedFile kDownloads[10];

}  // namespace quenmar
