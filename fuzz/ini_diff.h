// What a single INI write may change in a file, for the targets that check it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/ansi.h"

namespace fuzz {

namespace ansi = platform::ansi;

inline bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a';
}

inline std::string Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

inline std::string Show(const std::vector<RawLine>& lines, std::size_t i) {
    return i < lines.size() ? "'" + lines[i].text + "'" : "(none)";
}

// Checks that `after` is `before` with one key written: its line rewritten (name as the file
// spells it), or a new line in a section, or a new section at the end.
inline void CheckOnlyKeyChanged(const std::vector<RawLine>& before,
                                const std::vector<RawLine>& after, const std::string& section,
                                const std::string& key, const std::string& value) {
    const std::string entry_tail = "=" + ansi::ToAnsi(value);
    // The first line that differs; every line before it is untouched.
    std::size_t i = 0;
    while (i < before.size() && i < after.size() && before[i] == after[i]) ++i;
    const auto same_from = [&](std::size_t b, std::size_t a) {
        return before.size() - b == after.size() - a &&
               std::equal(before.begin() + static_cast<long>(b), before.end(),
                          after.begin() + static_cast<long>(a));
    };
    // A last line without a line end gets one when a line follows it.
    const auto ended = [&](std::size_t b) {
        return after[b].text == before[b].text &&
               (after[b].end == before[b].end || (before[b].end.empty() && after[b].end == "\r\n"));
    };
    if (after.size() == before.size()) {
        Check(i < before.size(), "the write changed nothing, yet the key read back differently");
        Check(same_from(i + 1, i + 1), "the write changed more than one line, first " +
                                           Show(before, i) + " -> " + Show(after, i));
        // The key's line keeps its name as the file spells it, without the blanks around.
        const std::string raw = Trim(before[i].text);
        const std::string name = Trim(raw.substr(0, std::min(raw.find('='), raw.size())));
        Check(after[i].text == name + entry_tail,
              "the key's line became " + Show(after, i) + ", not its key with the new value");
        Check(after[i].end == before[i].end || before[i].end.empty(), "the line end changed");
        return;
    }
    Check(after.size() > before.size(), "the write removed lines");
    const std::string new_entry = ansi::ToAnsi(key) + entry_tail;
    if (after.size() == before.size() + 1) {
        // A new key at i, or after line i when that line only gained its line end.
        std::size_t at = i;
        if (i < before.size() && after[i].text == before[i].text) {
            Check(ended(i), "the line before the new key changed");
            at = i + 1;
        }
        Check(after[at].text == new_entry && after[at].end == "\r\n",
              "the added line is " + Show(after, at));
        Check(same_from(at, at + 1), "lines after the new key changed");
        return;
    }
    Check(after.size() == before.size() + 2, "the write added more than a section");
    Check(i + 1 >= before.size() && (i == before.size() || ended(i)),
          "a new section was not added at the end");
    Check(after[before.size()].text == "[" + ansi::ToAnsi(section) + "]",
          "the new header is " + Show(after, before.size()));
    Check(after[before.size() + 1].text == new_entry,
          "the new key's line is " + Show(after, before.size() + 1));
}

}  // namespace fuzz
