// The INI layer's work on a file's lines, shared by every platform: the lines as the profile
// functions see them, the lookup of one key among them, and the changes a write makes to them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::ini_lines {

bool BreaksLines(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimIniBlanks(std::string_view text);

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

// The file's lines in the current ANSI code page.
std::vector<Line> SplitLines(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> JoinLines(const std::vector<Line>& lines);

// The lines [begin, end) of a section: its header and everything up to the next header. The
// lines before the first header form the section without a name.
struct Section {
    std::size_t begin;
    std::size_t end;
};

// Only the first section of a name counts; later ones with the same name are never seen.
std::optional<Section> FindSection(const std::vector<Line>& lines, std::string_view name);
std::optional<std::size_t> FindKey(const std::vector<Line>& lines, Section section,
                                   std::string_view key);

// What GetPrivateProfileStringA gives for the key in a file of these lines: its value, or the
// default, each cut to the 2047 bytes of the classic buffer and without one pair of quotes.
std::string ReadValue(const std::vector<Line>& lines, std::string_view section,
                      std::string_view key, std::string_view def);

// Where the first section of each name and the first line of each key in it stand, names in
// lower case as the lookups compare them: a page reads a file key by key, and a lookup that
// walked the lines would make reading a long section take the square of its length.
struct LineIndex {
    struct Keys {
        std::unordered_map<std::string, std::size_t> first;
    };
    std::unordered_map<std::string, std::size_t> sections;  // by name: its slot in `keys`
    std::vector<Keys> keys;                                  // slot 0: the lines before any header
};
LineIndex IndexLines(const std::vector<Line>& lines);
// ReadValue through the index of these lines.
std::string ReadValue(const std::vector<Line>& lines, const LineIndex& index,
                      std::string_view section, std::string_view key, std::string_view def);

// The names of the section's keys that hold a value, in file order, each once as the lookups see
// them (the first line of a name is the one read).
std::vector<std::string> SectionKeys(const std::vector<Line>& lines, std::string_view section);

// What WritePrivateProfileStringA makes of the lines, as Windows writes: the key's value replaced
// in place, or the key added at the end of its section, or the section added at the end of the
// file; every other line stays as it is. Names are trimmed, the value loses its leading blanks.
// False when the file already holds that value: nothing changed.
bool SetValue(std::vector<Line>& lines, std::string_view section, std::string_view key,
              std::string_view value);
// The first section of that name removed with every line up to the next header; false when
// there is none.
bool RemoveSection(std::vector<Line>& lines, std::string_view section);

}  // namespace platform::ini_lines
