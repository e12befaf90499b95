// Blanks around a typed text do not count: the platform's Trim drops every control character
// and space at both ends.
#pragma once

#include <string_view>

namespace quenmar {

inline std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace quenmar
