// The site's files as texts, and the texts they should hold after an edit: the server's bytes
// with whole lines replaced. Shared by the native and the Windows tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace editor_test {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The lines of a file whose lines end in CR LF; a last line without its end counts too.
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// `text` with whole lines replaced: each `from` must stand in it exactly once as a line.
inline std::string WithLines(std::string text,
                             const std::vector<std::pair<std::string, std::string>>& changes) {
    for (const auto& [from, to] : changes) {
        const std::string line = "\r\n" + from + "\r\n";
        const std::size_t at = ("\r\n" + text).find(line);
        EXPECT_NE(at, std::string::npos) << from;
        if (at == std::string::npos) continue;
        EXPECT_EQ(("\r\n" + text).find(line, at + 1), std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    return text;
}

// `text` with whole lines of one section replaced.
inline std::string WithSectionLines(
    const std::string& text, const std::string& section,
    const std::vector<std::pair<std::string, std::string>>& changes) {
    const std::size_t begin = text.find("[" + section + "]\r\n");
    EXPECT_NE(begin, std::string::npos) << section;
    if (begin == std::string::npos) return text;
    std::size_t end = text.find("\r\n[", begin);
    end = end == std::string::npos ? text.size() : end + 2;
    return text.substr(0, begin) + WithLines(text.substr(begin, end - begin), changes) +
           text.substr(end);
}

// `text` with keys of one section set, as the profile writer sets them: a key that stands in
// the section gets the value in its line, a new one is added after the section's last key, in
// the given order; a missing section is added at the end. Keys and values are the file's bytes.
inline std::string WithKeys(std::string text, const std::string& section,
                            const std::vector<std::pair<std::string, std::string>>& keys) {
    const std::string header = "[" + section + "]\r\n";
    std::size_t start = text.find(header);
    if (start == std::string::npos) {
        if (!text.empty()) text += "\r\n";
        start = text.size();
        text += header;
    }
    start += header.size();
    for (const auto& [key, value] : keys) {
        std::size_t end = text.find("\r\n[", start);
        end = end == std::string::npos ? text.size() : end + 2;
        std::size_t last = start;
        bool found = false;
        for (std::size_t at = start; at < end;) {
            const std::size_t eol = text.find("\r\n", at);
            const std::string line = text.substr(at, eol - at);
            if (line.rfind(key + "=", 0) == 0) {
                text.replace(at, line.size(), key + "=" + value);
                found = true;
                break;
            }
            if (!line.empty()) last = eol + 2;
            at = eol + 2;
        }
        if (!found) text.insert(last, key + "=" + value + "\r\n");
    }
    return text;
}

// `text` without the line `line` (which must stand in it).
inline std::string WithoutLine(std::string text, const std::string& line) {
    const std::size_t at = ("\r\n" + text).find("\r\n" + line + "\r\n");
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text.erase(at, line.size() + 2);
    return text;
}

}  // namespace editor_test
