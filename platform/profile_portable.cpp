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

constexpr char kLineEnd[] = "\r\n";

// The lines of the files read last, by path, kept with the bytes and the code page they were
// parsed from. The pages read a file key by key, and parsing the whole file again for every key
// would take most of their time; a file whose bytes differ in any way is parsed afresh.
struct ParsedFile {
    std::vector<std::uint8_t> bytes;
    std::string code_page;
    std::shared_ptr<const std::vector<Line>> lines;
};

std::shared_ptr<const std::vector<Line>> ParsedLines(const std::string& local) {
    static const auto kNoLines = std::make_shared<const std::vector<Line>>();
    if (!FileExists(local)) return kNoLines;
    auto bytes = ReadFileBytes(local);
    if (!bytes) return nullptr;
    static std::mutex mutex;
    static std::map<std::string, ParsedFile> parsed;
    const std::string code_page = ansi::CodePage();
    std::lock_guard lock(mutex);
    auto it = parsed.find(local);
    if (it != parsed.end() && it->second.bytes == *bytes && it->second.code_page == code_page)
        return it->second.lines;
    if (parsed.size() >= 32) parsed.clear();
    auto lines = std::make_shared<const std::vector<Line>>(SplitLines(*bytes));
    parsed[local] = ParsedFile{std::move(*bytes), code_page, lines};
    return lines;
}

std::optional<std::vector<Line>> LoadLines(const std::string& local) {
    const auto lines = ParsedLines(local);
    if (!lines) return std::nullopt;
    return *lines;
}

Line NewLine(std::string text) {
    return Line{std::move(text), kLineEnd};
}

std::string EntryText(std::string_view key, std::string_view value) {
    return ansi::ToAnsi(key) + "=" + ansi::ToAnsi(value);
}

std::string EntryText(const Line& line, std::string_view value) {
    return line.name_bytes + "=" + ansi::ToAnsi(value);
}

void EndLastLine(std::vector<Line>& lines, std::size_t before) {
    if (before > 0 && lines[before - 1].end.empty()) lines[before - 1].end = kLineEnd;
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    const auto lines = ParsedLines(LocalPath(path_));
    return ReadValue(lines ? *lines : std::vector<Line>{}, section, key, def);
}

bool IniFile::EraseSection(std::string_view section) const {
    const std::string local = LocalPath(path_);
    if (DirectoryExists(local)) return false;
    auto lines = LoadLines(local);
    if (!lines) return false;
    const auto found = FindSection(*lines, TrimIniBlanks(section));
    if (!found) return true;
    lines->erase(lines->begin() + static_cast<std::ptrdiff_t>(found->begin),
                 lines->begin() + static_cast<std::ptrdiff_t>(found->end));
    return WriteFileBytes(local, JoinLines(*lines));
}

bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& path) {
    if (BreaksLines(section) || BreaksLines(key) || BreaksLines(value)) return false;
    const std::string local = LocalPath(path);
    auto lines = LoadLines(local);
    if (!lines) return false;
    const std::string_view section_name = TrimIniBlanks(section);
    const std::string_view key_name = TrimIniBlanks(key);
    // Leading blanks are dropped; the value is compared as the file would hold it.
    const std::string new_value = ansi::FromAnsi(ansi::ToAnsi(TrimLeft(value)));

    const auto found = FindSection(*lines, section_name);
    if (!found) {
        EndLastLine(*lines, lines->size());
        lines->push_back(NewLine("[" + ansi::ToAnsi(section_name) + "]"));
        lines->push_back(NewLine(EntryText(key_name, new_value)));
    } else if (const auto index = FindKey(*lines, *found, key_name)) {
        Line& line = (*lines)[*index];
        if (line.value == new_value) return true;
        line.text = EntryText(line, new_value);
        if (line.end.empty()) line.end = kLineEnd;
    } else {
        // A new key goes after the section's last line that is not blank, so that blank lines
        // separating it from the next section stay where they are.
        std::size_t at = found->begin;
        for (std::size_t i = found->begin; i < found->end; ++i) {
            if (!(*lines)[i].blank) at = i + 1;
        }
        EndLastLine(*lines, at);
        lines->insert(lines->begin() + static_cast<std::ptrdiff_t>(at),
                      NewLine(EntryText(key_name, new_value)));
    }
    return WriteFileBytes(local, JoinLines(*lines));
}

}  // namespace platform
