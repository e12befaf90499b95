// INI access on Windows through our own parser and writer of the file's bytes, which give what
// GetPrivateProfileStringA and WritePrivateProfileStringA give on Windows. The profile functions
// open and scan the file again for every key, and rewrite it whole for every write (a few
// hundred microseconds a read and more than a millisecond a write under Wine, whose writer also
// drops the blank lines and closes up "key = value"); the pages read and write their files key
// by key, so that opening an editor and Apply spent most of their time there. Each file is
// parsed once and served from memory while it is unchanged; a write changes only its own lines.
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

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
    // Handed to readers as lines they cannot change.
    std::shared_ptr<std::vector<Line>> lines;
    // Within a write batch, the handle that keeps the file open to this process for writing
    // (others may only read it): while it is open nobody else can change the file, and the
    // stamp stays unknown until it is closed.
    HANDLE held = INVALID_HANDLE_VALUE;
    std::string path{};

    bool StampTrusted() const {
        const ULONGLONG margin =
            stamp.written % (2'000 * kTicksPerMs) == 0 ? kFatMargin : kFineMargin;
        return verified >= stamp.written + margin;
    }
};

Stamp StampOf(const WIN32_FILE_ATTRIBUTE_DATA& data) {
    return {(static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
            Ticks(data.ftLastWriteTime)};
}

std::mutex g_mutex;
// By the path in upper case: Windows finds a file under any letter case of its name.
std::map<std::string, ParsedFile> g_parsed;
int g_batches = 0;

std::string CacheKey(std::string path) {
    for (char& c : path)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return path;
}

// Called with g_mutex held. Files held open by a batch are kept.
void Remember(const std::string& key, ParsedFile file) {
    if (g_parsed.size() >= 32)
        std::erase_if(g_parsed,
                      [](const auto& entry) { return entry.second.held == INVALID_HANDLE_VALUE; });
    g_parsed[key] = std::move(file);
}

// The cached file if a batch holds it open, with g_mutex held.
ParsedFile* Held(const std::string& key) {
    const auto it = g_parsed.find(key);
    return it != g_parsed.end() && it->second.held != INVALID_HANDLE_VALUE ? &it->second : nullptr;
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
    if (const ParsedFile* held = Held(key)) return held->lines;
    if (!GetFileAttributesExA(ansi_path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        g_parsed.erase(key);
        return NoLines();
    }
    const Stamp stamp = StampOf(data);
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
    auto lines = std::make_shared<std::vector<Line>>(SplitLines(*bytes));
    Remember(key, ParsedFile{stamp, code_page, now, std::move(*bytes), lines});
    return lines;
}

std::optional<std::vector<std::uint8_t>> ReadAll(HANDLE file) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
        if (read == 0) return bytes;
        bytes.insert(bytes.end(), buffer, buffer + read);
    }
    return std::nullopt;
}

bool WriteAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return SetEndOfFile(file) != 0;
}

// Writes the changed lines of a file held open, with g_mutex held.
template <class Change>
bool ChangeHeldFile(const std::string& key, ParsedFile& held, Change change) {
    // A change that returns false has changed nothing. Lines that no reader holds any more are
    // changed where they are: a run of writes copies no file's lines.
    std::shared_ptr<std::vector<Line>> lines = held.lines;
    if (lines.use_count() > 2) lines = std::make_shared<std::vector<Line>>(*held.lines);
    if (!change(*lines)) return true;
    held.bytes = JoinLines(*lines);
    held.lines = std::move(lines);
    if (!WriteAll(held.held, held.bytes)) {
        CloseHandle(held.held);
        g_parsed.erase(key);
        return false;
    }
    return true;
}

// Closes a file held open by a batch and notes its stamp, with g_mutex held.
void Release(const std::string& key, ParsedFile& file) {
    // The file holds these bytes at least until the handle is closed.
    file.verified = Now();
    const bool closed = CloseHandle(file.held) != 0;
    file.held = INVALID_HANDLE_VALUE;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (closed && GetFileAttributesExA(ToAnsi(file.path).c_str(), GetFileExInfoStandard, &data)) {
        file.stamp = StampOf(data);
    } else {
        g_parsed.erase(key);
    }
}

// Changes the file's lines with `change` (false: nothing to change) and writes them back. The
// file is open to this process alone for writing from the read to the write, so that the change
// is made to the file as it stands and never to lines parsed before another writer changed it;
// within a batch it stays open so until the last batch ends. A file that cannot be opened for writing
// (read-only, open elsewhere, in a missing folder, or missing when `disposition` does not create
// it) fails, unless it can be read and the change would change nothing in it; a missing file
// holds no lines.
template <class Change>
bool ChangeFile(const std::string& path, DWORD disposition, Change change) {
    const std::string key = CacheKey(path);
    std::unique_lock lock(g_mutex);
    if (ParsedFile* held = Held(key)) return ChangeHeldFile(key, *held, change);
    // Wine lets a program run by root open a read-only file for writing; Windows never does.
    const DWORD attributes = GetFileAttributesA(ToAnsi(path).c_str());
    const HANDLE file =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)
            ? INVALID_HANDLE_VALUE
            : CreateFileA(ToAnsi(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                          nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        g_parsed.erase(key);
        lock.unlock();
        std::vector<Line> lines;
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            auto bytes = ReadFileBytes(path);
            if (!bytes) return false;
            lines = SplitLines(*bytes);
        }
        return !change(lines);
    }
    auto bytes = ReadAll(file);
    if (!bytes) {
        CloseHandle(file);
        g_parsed.erase(key);
        return false;
    }
    const std::string code_page = ansi::CodePage();
    const auto it = g_parsed.find(key);
    ParsedFile parsed{{}, code_page, 0, {}, nullptr, file, path};
    parsed.lines = std::make_shared<std::vector<Line>>(
        it != g_parsed.end() && it->second.code_page == code_page && it->second.bytes == *bytes
            ? *it->second.lines
            : SplitLines(*bytes));
    parsed.bytes = std::move(*bytes);
    Remember(key, std::move(parsed));
    ParsedFile& opened = g_parsed[key];
    const bool done = ChangeHeldFile(key, opened, change);
    if (done && g_batches == 0) Release(key, opened);
    return done;
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    return ReadValue(*ParsedLines(path_), section, key, def);
}

std::vector<std::string> IniFile::ReadSectionKeys(std::string_view section) const {
    return SectionKeys(*ParsedLines(path_), section);
}

IniWriteBatch::IniWriteBatch() {
    std::lock_guard lock(g_mutex);
    ++g_batches;
}

IniWriteBatch::~IniWriteBatch() {
    std::lock_guard lock(g_mutex);
    if (--g_batches > 0) return;
    std::vector<std::string> held;
    for (const auto& [key, file] : g_parsed)
        if (file.held != INVALID_HANDLE_VALUE) held.push_back(key);
    for (const std::string& key : held) Release(key, g_parsed[key]);
}

bool IniFile::EraseSection(std::string_view section) const {
    // A file that is not there holds no section.
    return ChangeFile(path_, OPEN_EXISTING,
                      [&](std::vector<Line>& lines) { return RemoveSection(lines, section); });
}

bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& path) {
    if (BreaksLines(section) || BreaksLines(key) || BreaksLines(value)) return false;
    return ChangeFile(path, OPEN_ALWAYS, [&](std::vector<Line>& lines) {
        return SetValue(lines, section, key, value);
    });
}

}  // namespace platform
