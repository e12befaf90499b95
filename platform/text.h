// Text rules that the editors, the dialogs and the stand-ins share.
#pragma once

#include <string_view>

namespace platform {

// Blanks around a typed text do not count: every control character and space at both ends
// goes, as the classic library's Trim does.
inline std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Equal but for the letter case of A to Z, as file, section and key names compare on
// Windows; other bytes (the second byte of a double-byte character) compare exactly.
inline bool SameTextNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace platform
