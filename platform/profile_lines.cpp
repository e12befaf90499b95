#include "platform/profile_lines.h"

#include <algorithm>

#include "platform/ansi.h"
#include "platform/text.h"

namespace platform::ini_lines {

namespace {

// The buffer size of the classic INI reader, less its terminating zero.
constexpr std::size_t kReadLimit = 2047;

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
        line.value = std::string(TrimIniBlanks(content.substr(equals + 1)));
    } else {
        line.name = content;
    }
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

std::string ReadValue(const std::vector<Line>& lines, std::string_view section,
                      std::string_view key, std::string_view def) {
    if (const auto found = FindSection(lines, TrimIniBlanks(section))) {
        const auto index = FindKey(lines, *found, TrimIniBlanks(key));
        if (index && lines[*index].value) return Unquoted(*lines[*index].value);
    }
    // Trailing blanks of a default are removed, as the Win32 reader does.
    while (def.ends_with(' ')) def.remove_suffix(1);
    return Unquoted(def);
}

}  // namespace platform::ini_lines
