// The INI reader and writer on any file, under the sanitizers: writing one key changes only
// that key's line (or adds it at the end of its section, or a new section at the end of the
// file); every other byte stays as it was, and the key reads back as written.
//
// Input, read from the end: the value's length (last byte, modulo 64), the value, two bytes
// that choose the key (an existing key line of the file, a new key in an existing section, or
// a new section), ten bytes for new names; the rest is the file.
#include <algorithm>
#include <optional>

#include "fuzz/fuzz_support.h"
#include "fuzz/ini_diff.h"
#include "platform/ansi.h"
#include "platform/profile.h"

namespace {

using fuzz::Check;
using fuzz::RawLine;
using fuzz::Trim;
namespace ansi = platform::ansi;

bool BreaksLines(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A header line: "[name]" with blanks around; the name as the reader takes it.
std::optional<std::string> SectionOf(const RawLine& line) {
    const std::string content = Trim(ansi::FromAnsi(line.text));
    const std::size_t close = content.rfind(']');
    if (!content.starts_with('[') || close == std::string::npos) return std::nullopt;
    return Trim(std::string_view(content).substr(1, close - 1));
}

struct Target {
    std::string section;  // UTF-8
    std::string key;      // UTF-8
};

// A name of letters and digits from the tail, so that it cannot be taken for a header, a value
// or a line end.
std::string NewName(fuzz::Tail& tail, const char* prefix) {
    static const char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    std::string name = prefix;
    for (int i = tail.Byte() % 4; i >= 0; --i)
        name += kLetters[tail.Byte() % (sizeof kLetters - 1)];
    return name;
}

Target Choose(const std::vector<RawLine>& lines, std::uint8_t mode, std::uint8_t pick,
              fuzz::Tail& tail) {
    mode %= 3;
    std::vector<Target> keys;
    std::vector<std::string> sections;
    std::optional<std::string> section;
    for (const RawLine& line : lines) {
        if (auto name = SectionOf(line)) {
            section = *name;
            if (!name->empty()) sections.push_back(*name);
            continue;
        }
        const std::string content = Trim(ansi::FromAnsi(line.text));
        const std::size_t equals = content.find('=');
        if (!section || section->empty() || content.empty()) continue;
        const std::string key = Trim(std::string_view(content).substr(0, equals));
        // A name the code page cannot hold is written with '?' for its characters: another key.
        const auto holds = [](const std::string& n) {
            return ansi::FromAnsi(ansi::ToAnsi(n)) == n;
        };
        if (key.empty() || key.starts_with('[') || !holds(key) || !holds(*section)) continue;
        keys.push_back({*section, key});
    }
    if (mode == 0 && !keys.empty()) return keys[pick % keys.size()];
    if (mode == 1 && !sections.empty())
        return {sections[pick % sections.size()], NewName(tail, "k")};
    return {NewName(tail, "s"), NewName(tail, "k")};
}

// The value as the file can hold it and the reader give it back: only characters the code
// page has, no blanks at either end, not in a pair of quotes.
std::string Canonical(std::string value) {
    value = Trim(ansi::FromAnsi(ansi::ToAnsi(value)));
    // Dropping a closing quote can bare blanks, and trimming them another closing quote.
    while (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
           value.back() == value.front()) {
        value.pop_back();
        value = Trim(value);
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Tail tail(data, size);
    const std::size_t value_size = tail.Byte() % 64;
    const std::string raw_value = tail.Bytes(value_size);
    const std::uint8_t mode = tail.Byte(), pick = tail.Byte();
    const std::string name_bytes = tail.Bytes(10);
    const std::string file(tail.Rest());
    const std::vector<RawLine> lines = fuzz::SplitRawLines(file);
    fuzz::Tail names(reinterpret_cast<const std::uint8_t*>(name_bytes.data()), name_bytes.size());
    const Target target = Choose(lines, mode, pick, names);

    const fuzz::fs::path path = fuzz::Scratch() / "file.ini";
    fuzz::WriteBytes(path, file);
    const platform::IniFile ini(path.string());
    const std::string value = Canonical(ansi::FromAnsi(raw_value));
    // A name or value with a NUL or a line break cannot stand in one line of its own.
    if (BreaksLines(value) || BreaksLines(target.section) || BreaksLines(target.key)) {
        Check(!platform::WriteIniString(target.section, target.key, value, path.string()),
              "a value with a line break was written");
        Check(fuzz::ReadBytes(path) == file, "a refused write changed the file");
        return 0;
    }
    const std::string was = ini.ReadString(target.section, target.key, "\x01");
    Check(platform::WriteIniString(target.section, target.key, value, path.string()),
          "writing [" + target.section + "] " + target.key + "=" + value + " failed");
    const std::string now = ini.ReadString(target.section, target.key, "\x01");
    Check(now == value, "[" + target.section + "] " + target.key + " reads '" + now +
                            "' after writing '" + value + "'");
    const std::string written = fuzz::ReadBytes(path);
    if (was == value && written == file) return 0;
    fuzz::CheckOnlyKeyChanged(lines, fuzz::SplitRawLines(written), target.section, target.key,
                              value);
    return 0;
}
