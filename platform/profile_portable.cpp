// INI access of our own that behaves as GetPrivateProfileStringA / WritePrivateProfileStringA
// do. A write changes only the line it is about (or adds lines) and keeps every other byte of
// the file, as Windows does.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/ansi.h"
#include "platform/profile.h"
#include "platform/profile_lines.h"
#include "platform/services.h"

namespace platform {

namespace {

using namespace ini_lines;

// The lines of the files read last, by path, kept with the bytes and the code page they were
// parsed from. The pages read a file key by key, and parsing the whole file again for every key
// would take most of their time; a file whose bytes differ in any way is parsed afresh.
struct ParsedFile {
    std::vector<std::uint8_t> bytes;
    std::string code_page;
    std::shared_ptr<const std::vector<Line>> lines;
};

std::mutex g_mutex;
std::map<std::string, ParsedFile> g_parsed;

std::shared_ptr<const std::vector<Line>> Remember(const std::string& local,
                                                  std::vector<std::uint8_t> bytes,
                                                  std::vector<Line> lines) {
    auto shared = std::make_shared<const std::vector<Line>>(std::move(lines));
    std::lock_guard lock(g_mutex);
    if (g_parsed.size() >= 32) g_parsed.clear();
    g_parsed[local] = ParsedFile{std::move(bytes), ansi::CodePage(), shared};
    return shared;
}

std::shared_ptr<const std::vector<Line>> ParsedLines(const std::string& local) {
    static const auto kNoLines = std::make_shared<const std::vector<Line>>();
    if (!FileExists(local)) return kNoLines;
    auto bytes = ReadFileBytes(local);
    if (!bytes) return nullptr;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_parsed.find(local);
        if (it != g_parsed.end() && it->second.bytes == *bytes &&
            it->second.code_page == ansi::CodePage())
            return it->second.lines;
    }
    std::vector<Line> lines = SplitLines(*bytes);
    return Remember(local, std::move(*bytes), std::move(lines));
}

std::optional<std::vector<Line>> LoadLines(const std::string& local) {
    const auto lines = ParsedLines(local);
    if (!lines) return std::nullopt;
    return *lines;
}

// Writes the changed lines; they stay the file's parsed lines, so that the next read or write
// needs no parse of the whole file.
bool Store(const std::string& local, std::vector<Line> lines) {
    std::vector<std::uint8_t> bytes = JoinLines(lines);
    if (!WriteFileBytes(local, bytes)) return false;
    Remember(local, std::move(bytes), std::move(lines));
    return true;
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    const auto lines = ParsedLines(LocalPath(path_));
    return ReadValue(lines ? *lines : std::vector<Line>{}, section, key, def);
}

// Reads compare the file's bytes and writes start from them: a batch changes nothing here.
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
