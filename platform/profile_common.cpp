// The parts of the INI layer that are the same on every platform: the integer forms and the
// typed reads built on ReadString.
#include <utility>

#include "platform/profile.h"

namespace platform {

namespace {

// Starting from base makes an unmatched character fail the final comparison: 'a' in base 10 stays
// at 10 and gives -1.
int DigitValue(char c, int base) {
    int value = base;
    if (c >= '0' && c <= '9') value = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) return std::nullopt;
    const bool negative = text[pos] == '-';
    if (text[pos] == '-' || text[pos] == '+') ++pos;
    const std::string_view rest = text.substr(pos);
    int base = 10;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        pos += 1;
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        pos += 2;
    }
    // Catches a sign or prefix with no digits behind it, such as "-" or "$".
    if (pos == text.size()) return std::nullopt;
    // Hexadecimal takes all 32 bits, so $FFFFFFFF is -1; decimal stays within the signed range.
    const std::uint64_t limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text[pos], base);
        // A blank after the number ends up here too, so "12 " is refused.
        if (digit < 0) return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checking after every digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit arithmetic cannot overflow however long the text is.
        if (value > limit) return std::nullopt;
    }
    // Negating in unsigned arithmetic avoids signed overflow for -2147483648. For "-$10" the low
    // 32 bits are 0xFFFFFFF0, which is -16.
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - value : value);
    return static_cast<std::int32_t>(bits);
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t def) const {
    return ParseInt32(ReadString(section, key, "")).value_or(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    // Negative numbers also count as true. A word such as "true" is not a number and yields def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

}  // namespace platform
