// INI access of our own that behaves as GetPrivateProfileStringA / WritePrivateProfileStringA
// do. A write changes only the line it is about (or adds lines) and keeps every other byte of
// the file, as Windows does.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/ansi.h"
#include "platform/file_stamp.h"
#include "platform/profile.h"
#include "platform/profile_lines.h"
#include "platform/services.h"

namespace platform {

namespace {

using namespace ini_lines;

// A file's lines as last read, with the index of their names.
struct Parsed {
    std::vector<Line> lines;
    LineIndex index;
};

// The parsed copies of the files read last, by path, with the stamp and the code page they were
// read with. A copy serves reads while its file provably still holds the bytes it was parsed
// from (platform/file_stamp.h); otherwise the file is read, and parsed again only when its bytes
// differ. The pages read a file key by key: parsing it for every key would take most of their
// time.
struct ParsedFile {
    file_stamp::Verified verified;
    std::vector<std::uint8_t> bytes;
    std::string code_page;
    std::shared_ptr<const Parsed> parsed;
};

std::mutex g_mutex;
std::map<std::string, ParsedFile> g_parsed;

// Called with g_mutex held.
std::shared_ptr<const Parsed> Remember(const std::string& local, file_stamp::Verified verified,
                                       std::vector<std::uint8_t> bytes, std::string code_page,
                                       std::vector<Line> lines) {
    auto index = IndexLines(lines);
    auto parsed = std::make_shared<const Parsed>(Parsed{std::move(lines), std::move(index)});
    if (g_parsed.size() >= 32 && !g_parsed.contains(local)) g_parsed.clear();
    g_parsed[local] = ParsedFile{verified, std::move(bytes), std::move(code_page), parsed};
    return parsed;
}

// No lines for a missing file; none at all for a file that is there but cannot be read.
std::shared_ptr<const Parsed> ParsedCopy(const std::string& local) {
    static const auto kNoLines = std::make_shared<const Parsed>();
    const std::string code_page = ansi::CodePage();
    std::lock_guard lock(g_mutex);
    const auto stamp = file_stamp::Of(local);
    auto it = g_parsed.find(local);
    if (!stamp) {
        if (it != g_parsed.end()) g_parsed.erase(it);
        return FileExists(local) ? nullptr : kNoLines;
    }
    const bool same = it != g_parsed.end() && it->second.code_page == code_page;
    if (same && file_stamp::StillHolds(it->second.verified, *stamp)) return it->second.parsed;
    const file_stamp::Verified verified = file_stamp::BeforeRead(*stamp);
    auto bytes = ReadFileBytes(local);
    if (!bytes) {
        if (it != g_parsed.end()) g_parsed.erase(it);
        return nullptr;
    }
    if (same && it->second.bytes == *bytes) {
        it->second.verified = verified;
        return it->second.parsed;
    }
    std::vector<Line> lines = SplitLines(*bytes);
    return Remember(local, verified, std::move(*bytes), code_page, std::move(lines));
}

std::optional<std::vector<Line>> LoadLines(const std::string& local) {
    const auto parsed = ParsedCopy(local);
    if (!parsed) return std::nullopt;
    return parsed->lines;
}

// Writes the changed lines; they stay the file's parsed lines, so that the next read or write
// needs no parse of the whole file, once a read has found the file still holding these bytes.
bool Store(const std::string& local, std::vector<Line> lines) {
    std::vector<std::uint8_t> bytes = JoinLines(lines);
    if (!WriteFileBytes(local, bytes)) return false;
    std::lock_guard lock(g_mutex);
    Remember(local, {}, std::move(bytes), ansi::CodePage(), std::move(lines));
    return true;
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    static const Parsed kNone;
    const auto parsed = ParsedCopy(LocalPath(path_));
    const Parsed& file = parsed ? *parsed : kNone;
    return ReadValue(file.lines, file.index, section, key, def);
}

std::vector<std::string> IniFile::ReadSectionKeys(std::string_view section) const {
    const auto parsed = ParsedCopy(LocalPath(path_));
    return parsed ? SectionKeys(parsed->lines, section) : std::vector<std::string>{};
}

// Reads check the file's stamp and writes start from its lines: a batch changes nothing here.
IniWriteBatch::IniWriteBatch() = default;
IniWriteBatch::~IniWriteBatch() = default;

bool IniFile::EraseSection(std::string_view section) const {
    const std::string local = LocalPath(path_);
    if (DirectoryExists(local)) return false;
    auto lines = LoadLines(local);
    if (!lines) return false;
    if (!RemoveSection(*lines, section)) return true;
    return Store(local, std::move(*lines));
}

bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& path) {
    if (BreaksLines(section) || BreaksLines(key) || BreaksLines(value)) return false;
    const std::string local = LocalPath(path);
    auto lines = LoadLines(local);
    if (!lines) return false;
    if (!SetValue(*lines, section, key, value)) return true;
    return Store(local, std::move(*lines));
}

}  // namespace platform
