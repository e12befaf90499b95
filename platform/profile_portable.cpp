// INI access of our own that behaves as GetPrivateProfileStringA / WritePrivateProfileStringA
// do. A write changes only the line it is about (or adds lines) and keeps every other byte of
// the file, as Windows does.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ansi.h"
#include "platform/file_stamp.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/text.h"

namespace platform {

namespace {

// The buffer size of the classic INI reader, less its terminating zero.
constexpr std::size_t kReadLimit = 2047;
constexpr char kLineEnd[] = "\r\n";

bool BreaksLines(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The profile functions count Ctrl-Z, the old end-of-file mark, as a blank.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a';
}

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view TrimIniBlanks(std::string_view text) {
    text = TrimLeft(text);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// One line of the file: its bytes as they stand and what they mean. Names and values are
// UTF-8; the line is decoded whole before it is split, since in a double-byte code page the
// second byte of a character can look like '[' or ']'.
struct Line {
    std::string text;  // ANSI, without the line end
    std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
    bool blank = false;
    bool is_section = false;
    std::string name{};                  // the section's name or the key's
    std::optional<std::string> value{};  // a line without '=' is a key without a value
    // A key's name as the file spells it. A rewritten line keeps these bytes, so that a name
    // holding bytes the code page does not map is not turned into '?'. Neither '=' nor a blank
    // is ever the second byte of a double-byte character, so the bytes split where the text does.
    std::string name_bytes{};
};

Line ParseLine(std::string text, std::string end) {
    Line line{std::move(text), std::move(end)};
    const std::string utf8 = ansi::FromAnsi(line.text);
    const std::string_view content = TrimIniBlanks(utf8);
    const std::size_t close = content.rfind(']');
    line.blank = content.empty();
    if (content.starts_with('[') && close != std::string_view::npos) {
        line.is_section = true;
        line.name = TrimIniBlanks(content.substr(1, close - 1));
    } else if (const std::size_t equals = content.find('='); equals != std::string_view::npos) {
        line.name = TrimIniBlanks(content.substr(0, equals));
        // The profile functions hand values on as zero-ended strings: a value ends at its first
        // zero byte, and a write of that text finds the value unchanged.
        const std::string_view value = TrimIniBlanks(content.substr(equals + 1));
        line.value = std::string(value.substr(0, value.find('\0')));
    } else {
        line.name = content;
    }
    if (!line.is_section) {
        const std::string_view raw = TrimIniBlanks(line.text);
        line.name_bytes = TrimIniBlanks(raw.substr(0, raw.find('=')));
    }
    return line;
}

std::vector<Line> SplitLines(const std::vector<std::uint8_t>& bytes) {
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < all.size()) {
        const std::size_t stop = std::min(all.find_first_of("\r\n", pos), all.size());
        std::size_t next = std::min(stop + 1, all.size());
        if (all.substr(stop, 2) == "\r\n") next = stop + 2;
        lines.push_back(ParseLine(std::string(all.substr(pos, stop - pos)),
                                  std::string(all.substr(stop, next - stop))));
        pos = next;
    }
    return lines;
}

std::vector<std::uint8_t> JoinLines(const std::vector<Line>& lines) {
    std::vector<std::uint8_t> bytes;
    for (const Line& line : lines) {
        bytes.insert(bytes.end(), line.text.begin(), line.text.end());
        bytes.insert(bytes.end(), line.end.begin(), line.end.end());
    }
    return bytes;
}

// The lines [begin, end) of a section: its header and everything up to the next header. The
// lines before the first header form the section without a name.
struct Section {
    std::size_t begin;
    std::size_t end;
};

// Only the first section of a name counts; later ones with the same name are never seen.
std::optional<Section> FindSection(const std::vector<Line>& lines, std::string_view name) {
    std::optional<std::size_t> begin;
    if (name.empty()) begin = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].is_section) continue;
        if (begin) return Section{*begin, i};
        if (SameTextNoCase(lines[i].name, name)) begin = i;
    }
    if (begin) return Section{*begin, lines.size()};
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, Section section,
                                   std::string_view key) {
    for (std::size_t i = section.begin; i < section.end; ++i) {
        const Line& line = lines[i];
        if (!line.is_section && !line.blank && SameTextNoCase(line.name, key)) return i;
    }
    return std::nullopt;
}

// Where the first section of each name and the first line of each key in it stand, names in
// lower case as SameTextNoCase compares them: a page reads a file key by key, and a lookup that
// walked the lines would make reading a long section take the square of its length.
struct LineIndex {
    struct Keys {
        std::size_t begin = 0;
        std::unordered_map<std::string, std::size_t> first;
    };
    std::unordered_map<std::string, std::size_t> sections;  // by name: its slot in `keys`
    std::vector<Keys> keys;                                  // slot 0: the lines before any header
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

LineIndex IndexLines(const std::vector<Line>& lines) {
    LineIndex index;
    index.keys.emplace_back();
    LineIndex::Keys* current = &index.keys.front();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.is_section) {
            // Lines of a later section of a name already seen are never read.
            current = nullptr;
            if (line.name.empty() || !index.sections.emplace(Lower(line.name), index.keys.size()).second)
                continue;
            index.keys.push_back({i, {}});
            current = &index.keys.back();
        } else if (current && !line.blank) {
            current->first.emplace(Lower(line.name), i);
        }
    }
    return index;
}

// A file's lines as last read, with the index of their names.
struct Parsed {
    std::vector<Line> lines;
    LineIndex index;
};

// The parsed copies of the files read last, by path, with the stamp and the code page they were
// read with. A copy serves reads while its file provably still holds the bytes it was parsed
// from (platform/file_stamp.h); otherwise the file is read, and parsed again only when its bytes
// differ.
struct ParsedFile {
    file_stamp::Verified verified;
    std::vector<std::uint8_t> bytes;
    std::string code_page;
    std::shared_ptr<const Parsed> parsed;
};

std::mutex g_mutex;
std::map<std::string, ParsedFile> g_parsed;

// Called with g_mutex held.
void Remember(const std::string& local, ParsedFile file) {
    if (g_parsed.size() >= 32 && !g_parsed.contains(local)) g_parsed.clear();
    g_parsed[local] = std::move(file);
}

// None for a file that is there but cannot be read.
std::shared_ptr<const Parsed> ParsedCopy(const std::string& local) {
    static const auto kNoLines = std::make_shared<const Parsed>();
    const std::string code_page = ansi::CodePage();
    std::lock_guard lock(g_mutex);
    const auto stamp = file_stamp::Of(local);
    auto it = g_parsed.find(local);
    if (!stamp) {
        if (it != g_parsed.end()) g_parsed.erase(it);
        return kNoLines;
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
    auto lines = SplitLines(*bytes);
    auto index = IndexLines(lines);
    auto parsed = std::make_shared<const Parsed>(Parsed{std::move(lines), std::move(index)});
    Remember(local, ParsedFile{verified, std::move(*bytes), code_page, parsed});
    return parsed;
}

// The written lines with what each means. A write changes a few lines in one place, so the
// lines before and after it are taken from the copy they came from, whose meaning is known, and
// only the lines between are parsed. Called with g_mutex held.
void Reparse(std::vector<Line>& lines, const std::string& local, const std::string& code_page) {
    static const std::vector<Line> kNone;
    const auto it = g_parsed.find(local);
    const std::vector<Line>& old =
        it != g_parsed.end() && it->second.code_page == code_page && it->second.parsed
            ? it->second.parsed->lines
            : kNone;
    auto same = [](const Line& a, const Line& b) { return a.text == b.text && a.end == b.end; };
    const std::size_t common = std::min(lines.size(), old.size());
    std::size_t head = 0, tail = 0;
    while (head < common && same(lines[head], old[head])) ++head;
    while (tail < common - head &&
           same(lines[lines.size() - 1 - tail], old[old.size() - 1 - tail]))
        ++tail;
    for (std::size_t i = 0; i < head; ++i) lines[i] = old[i];
    for (std::size_t i = 0; i < tail; ++i) lines[lines.size() - 1 - i] = old[old.size() - 1 - i];
    for (std::size_t i = head; i < lines.size() - tail; ++i)
        lines[i] = ParseLine(std::move(lines[i].text), std::move(lines[i].end));
}

// After a write of these lines: the copy serves the next reads once a read found the file still
// holding these bytes, without parsing them again.
bool Written(const std::string& local, std::vector<Line> lines) {
    auto bytes = JoinLines(lines);
    if (!WriteFileBytes(local, bytes)) return false;
    const std::string code_page = ansi::CodePage();
    std::lock_guard lock(g_mutex);
    Reparse(lines, local, code_page);
    auto index = IndexLines(lines);
    auto parsed = std::make_shared<const Parsed>(Parsed{std::move(lines), std::move(index)});
    Remember(local, ParsedFile{{}, std::move(bytes), code_page, std::move(parsed)});
    return true;
}

std::shared_ptr<const std::vector<Line>> ParsedLines(const std::string& local) {
    auto parsed = ParsedCopy(local);
    if (!parsed) return nullptr;
    return {parsed, &parsed->lines};
}

std::optional<std::vector<Line>> LoadLines(const std::string& local) {
    const auto lines = ParsedLines(local);
    if (!lines) return std::nullopt;
    return *lines;
}

void DropLastChar(std::string& utf8) {
    while (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80) {
        utf8.pop_back();
    }
    if (!utf8.empty()) utf8.pop_back();
}

// What the reader hands back for a stored value or a default: cut to the buffer, without one
// pair of quotes. The Win32 reader copies the text after the opening quote and then drops the
// last character copied whenever that text fitted the whole buffer, which is the closing quote
// except when the quoted text is exactly one character too long.
std::string Unquoted(std::string_view value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    const std::string_view body = quoted ? value.substr(1) : value;
    std::string result = ansi::CutToAnsiWidth(body, kReadLimit);
    if (quoted && ansi::ToAnsi(body).size() <= kReadLimit + 1) DropLastChar(result);
    return result;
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
    if (const auto parsed = ParsedCopy(LocalPath(path_))) {
        const std::string_view section_name = TrimIniBlanks(section);
        const LineIndex& index = parsed->index;
        const auto slot = section_name.empty() ? std::optional<std::size_t>(0)
                          : index.sections.contains(Lower(section_name))
                              ? std::optional(index.sections.at(Lower(section_name)))
                              : std::nullopt;
        if (slot) {
            const auto& first = index.keys[*slot].first;
            const auto at = first.find(Lower(TrimIniBlanks(key)));
            if (at != first.end() && parsed->lines[at->second].value)
                return Unquoted(*parsed->lines[at->second].value);
        }
    }
    // Trailing blanks of a default are removed, as the Win32 reader does.
    while (def.ends_with(' ')) def.remove_suffix(1);
    return Unquoted(def);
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
    return Written(local, std::move(*lines));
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
    return Written(local, std::move(*lines));
}

}  // namespace platform
