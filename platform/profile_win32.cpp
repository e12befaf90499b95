// INI access on Windows. Writes go through the real WritePrivateProfileStringA. Reads go through
// our own parser of the file's bytes, which gives what GetPrivateProfileStringA gives: the
// profile function opens and scans the file again for every key (a few hundred microseconds a
// call under Wine), and the pages read their files key by key, so that opening an editor spent
// most of its time there. Each file is parsed once and served from memory while it is unchanged.
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>

#include "platform/ansi.h"
#include "platform/profile.h"
#include "platform/profile_lines.h"
#include "platform/services.h"

namespace platform {

namespace {

using ansi::ToAnsi;
using namespace ini_lines;

// Whether a parsed file is still the file on disk is told by its size and its last write time;
// a time stamp, though, is only as fine as the file system's clock. So the stamps are trusted
// only for bytes that were read well after their file's last write: until then every read
// compares the whole file. The margin covers the few milliseconds of NTFS and of the Linux
// file systems under Wine; FAT keeps whole even seconds, and a time on one gets the FAT margin.
constexpr ULONGLONG kTicksPerMs = 10'000;
constexpr ULONGLONG kFineMargin = 100 * kTicksPerMs;
constexpr ULONGLONG kFatMargin = 2'100 * kTicksPerMs;

ULONGLONG Ticks(const FILETIME& t) {
    return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

ULONGLONG Now() {
    FILETIME t;
    GetSystemTimeAsFileTime(&t);
    return Ticks(t);
}

struct Stamp {
    ULONGLONG size = 0;
    ULONGLONG written = 0;
    bool operator==(const Stamp&) const = default;
};

struct ParsedFile {
    Stamp stamp;
    std::string code_page;
    // When the file last held `bytes` for certain: taken before they were read.
    ULONGLONG verified = 0;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<const std::vector<Line>> lines;

    bool StampTrusted() const {
        const ULONGLONG margin =
            stamp.written % (2'000 * kTicksPerMs) == 0 ? kFatMargin : kFineMargin;
        return verified >= stamp.written + margin;
    }
};

std::mutex g_mutex;
// By the path in upper case: Windows finds a file under any letter case of its name.
std::map<std::string, ParsedFile> g_parsed;

std::string CacheKey(std::string path) {
    for (char& c : path)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return path;
}

std::shared_ptr<const std::vector<Line>> NoLines() {
    static const auto none = std::make_shared<const std::vector<Line>>();
    return none;
}

// The file's lines as the profile functions would read them now; none for a file they cannot
// open (missing, a folder, locked).
std::shared_ptr<const std::vector<Line>> ParsedLines(const std::string& path) {
    const std::string ansi_path = ToAnsi(path), key = CacheKey(path);
    const ULONGLONG now = Now();
    WIN32_FILE_ATTRIBUTE_DATA data;
    std::lock_guard lock(g_mutex);
    if (!GetFileAttributesExA(ansi_path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        g_parsed.erase(key);
        return NoLines();
    }
    const Stamp stamp{(static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                      Ticks(data.ftLastWriteTime)};
    const std::string code_page = ansi::CodePage();
    auto it = g_parsed.find(key);
    const bool same =
        it != g_parsed.end() && it->second.stamp == stamp && it->second.code_page == code_page;
    if (same && it->second.StampTrusted()) return it->second.lines;
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        g_parsed.erase(key);
        return NoLines();
    }
    if (same && it->second.bytes == *bytes) {
        it->second.verified = now;
        return it->second.lines;
    }
    if (g_parsed.size() >= 32) g_parsed.clear();
    auto lines = std::make_shared<const std::vector<Line>>(SplitLines(*bytes));
    g_parsed[key] = ParsedFile{stamp, code_page, now, std::move(*bytes), lines};
    return lines;
}

// After a write of ours the file is read afresh.
void Forget(const std::string& path) {
    std::lock_guard lock(g_mutex);
    g_parsed.erase(CacheKey(path));
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    return ReadValue(*ParsedLines(path_), section, key, def);
}

bool IniFile::EraseSection(std::string_view section) const {
    const bool done = WritePrivateProfileStringA(ToAnsi(section).c_str(), nullptr, nullptr,
                                                 ToAnsi(path_).c_str()) != 0;
    Forget(path_);
    return done;
}

bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& path) {
    if (BreaksLines(section) || BreaksLines(key) || BreaksLines(value)) return false;
    const bool done = WritePrivateProfileStringA(ToAnsi(section).c_str(), ToAnsi(key).c_str(),
                                                 ToAnsi(value).c_str(), ToAnsi(path).c_str()) != 0;
    Forget(path);
    return done;
}

}  // namespace platform
