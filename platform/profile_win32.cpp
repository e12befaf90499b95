// INI access through the real Win32 profile functions.
#include <windows.h>

#include "platform/ansi.h"
#include "platform/profile.h"

namespace platform {

namespace {

using ansi::FromAnsi;
using ansi::ToAnsi;

// The buffer size of the classic INI reader: values come back cut to 2047 bytes.
constexpr DWORD kReadBuffer = 2048;

// The length 3 keeps the zero byte in the set; without it the literal would end there and only CR
// and LF would be found.
bool BreaksLines(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    char buffer[kReadBuffer];
    const DWORD length =
        GetPrivateProfileStringA(ToAnsi(section).c_str(), ToAnsi(key).c_str(), ToAnsi(def).c_str(),
                                 buffer, kReadBuffer, ToAnsi(path_).c_str());
    // The length does not count the terminating zero, so at most 2047 bytes are converted.
    return FromAnsi(std::string_view(buffer, length));
}

bool IniFile::EraseSection(std::string_view section) const {
    // A null key makes the function remove the whole section instead of one entry.
    return WritePrivateProfileStringA(ToAnsi(section).c_str(), nullptr, nullptr,
                                      ToAnsi(path_).c_str()) != 0;
}

bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& path) {
    // Refused before the file is touched: a value such as "a\r\nb=1" would add a second entry, and
    // a zero byte would end the text early at c_str().
    if (BreaksLines(section) || BreaksLines(key) || BreaksLines(value)) return false;
    return WritePrivateProfileStringA(ToAnsi(section).c_str(), ToAnsi(key).c_str(),
                                      ToAnsi(value).c_str(), ToAnsi(path).c_str()) != 0;
}

}  // namespace platform
