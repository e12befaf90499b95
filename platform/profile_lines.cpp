#include "platform/profile_lines.h"

#include <algorithm>

#include "platform/ansi.h"
#include "platform/text.h"

namespace platform::ini_lines {

namespace {

// The buffer size of the classic INI reader, less its terminating zero.
constexpr std::size_t kReadLimit = 2047;
constexpr char kLineEnd[] = "\r\n";

// The profile functions count Ctrl-Z, the old end-of-file mark, as a blank.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a';
}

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
    // Names are compared as zero-ended strings too: a name ends at its first zero byte.
    line.name.resize(std::min(line.name.size(), line.name.find('\0')));
    if (!line.is_section) {
        const std::string_view raw = TrimIniBlanks(line.text);
        line.name_bytes = TrimIniBlanks(raw.substr(0, raw.find('=')));
    }
    return line;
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

// A written line is parsed as it will be read back, so that the changed lines serve as the
// file's lines without a parse of the whole file.
Line NewLine(std::string text) {
    return ParseLine(std::move(text), kLineEnd);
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

bool BreaksLines(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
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

namespace {

std::string DefaultValue(std::string_view def) {
    // Trailing blanks of a default are removed, as the Win32 reader does.
    while (def.ends_with(' ')) def.remove_suffix(1);
    return Unquoted(def);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

std::string ReadValue(const std::vector<Line>& lines, std::string_view section,
                      std::string_view key, std::string_view def) {
    if (const auto found = FindSection(lines, TrimIniBlanks(section))) {
        const auto index = FindKey(lines, *found, TrimIniBlanks(key));
        if (index && lines[*index].value) return Unquoted(*lines[*index].value);
    }
    return DefaultValue(def);
}

std::vector<std::string> SectionKeys(const std::vector<Line>& lines, std::string_view section) {
    std::vector<std::string> keys;
    const auto found = FindSection(lines, TrimIniBlanks(section));
    if (!found) return keys;
    for (std::size_t i = found->begin; i < found->end; ++i) {
        const Line& line = lines[i];
        if (line.is_section || line.blank) continue;
        // A later line of a name is never read: the first one decides whether it has a value.
        if (FindKey(lines, *found, line.name) != i || !line.value) continue;
        keys.push_back(line.name);
    }
    return keys;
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
            if (line.name.empty() ||
                !index.sections.emplace(Lower(line.name), index.keys.size()).second)
                continue;
            index.keys.emplace_back();
            current = &index.keys.back();
        } else if (current && !line.blank) {
            current->first.emplace(Lower(line.name), i);
        }
    }
    return index;
}

std::string ReadValue(const std::vector<Line>& lines, const LineIndex& index,
                      std::string_view section, std::string_view key, std::string_view def) {
    const std::string_view section_name = TrimIniBlanks(section);
    std::optional<std::size_t> slot;
    if (section_name.empty()) {
        slot = 0;
    } else if (const auto it = index.sections.find(Lower(section_name));
               it != index.sections.end()) {
        slot = it->second;
    }
    if (slot && *slot < index.keys.size()) {
        const auto& first = index.keys[*slot].first;
        const auto at = first.find(Lower(TrimIniBlanks(key)));
        if (at != first.end() && at->second < lines.size() && lines[at->second].value)
            return Unquoted(*lines[at->second].value);
    }
    return DefaultValue(def);
}

bool SetValue(std::vector<Line>& lines, std::string_view section, std::string_view key,
              std::string_view value) {
    const std::string_view section_name = TrimIniBlanks(section);
    const std::string_view key_name = TrimIniBlanks(key);
    // Leading blanks are dropped; the value is compared as the file would hold it.
    const std::string new_value = ansi::FromAnsi(ansi::ToAnsi(TrimLeft(value)));

    const auto found = FindSection(lines, section_name);
    if (!found) {
        EndLastLine(lines, lines.size());
        lines.push_back(NewLine("[" + ansi::ToAnsi(section_name) + "]"));
        lines.push_back(NewLine(EntryText(key_name, new_value)));
    } else if (const auto index = FindKey(lines, *found, key_name)) {
        Line& line = lines[*index];
        if (line.value == new_value) return false;
        line = ParseLine(EntryText(line, new_value), line.end.empty() ? kLineEnd : line.end);
    } else {
        // A new key goes after the section's last line that is not blank, so that blank lines
        // separating it from the next section stay where they are.
        std::size_t at = found->begin;
        for (std::size_t i = found->begin; i < found->end; ++i) {
            if (!lines[i].blank) at = i + 1;
        }
        EndLastLine(lines, at);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     NewLine(EntryText(key_name, new_value)));
    }
    return true;
}

bool RemoveSection(std::vector<Line>& lines, std::string_view section) {
    const auto found = FindSection(lines, TrimIniBlanks(section));
    if (!found) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(found->begin),
                lines.begin() + static_cast<std::ptrdiff_t>(found->end));
    return true;
}

}  // namespace platform::ini_lines
