#include "dvr_editor/record_fields.h"

#include <cstdio>

#include "platform/text.h"
#include "platform/ui/ui.h"

namespace quenmar {

std::string FieldText(const std::uint8_t* field, std::size_t size) {
    return platform::ansi::FromField(reinterpret_cast<const char*>(field), size);
}

void StoreFieldText(std::string_view text, std::uint8_t* field, std::size_t size) {
    if (FieldText(field, size) == text) return;
    platform::ansi::ToField(text, reinterpret_cast<char*>(field), size);
}

std::int32_t TextToInt(std::string_view text) {
    return ui::StrToInt(platform::Trim(text));
}

std::uint32_t TextToUInt(std::string_view text) {
    const std::string_view t = platform::Trim(text);
    if (t.starts_with('-')) throw ui::ConvertError(std::string(t));
    const std::string_view digits = t.starts_with('+') ? t.substr(1) : t;
    // The signed parser yields -1 for $FFFFFFFF, and the cast turns that into 4294967295.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return static_cast<std::uint32_t>(ui::StrToInt(t));  // hexadecimal, or the error
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Tested after every digit, so the 64-bit value cannot wrap: 4294967295 passes, 4294967296
        // throws at its last digit.
        if (value > 0xFFFFFFFFull) throw ui::ConvertError(std::string(t));
    }
    return static_cast<std::uint32_t>(value);
}

RangeError::RangeError(long long low, long long high)
    : std::runtime_error("Value must be between " + std::to_string(low) + " and " +
                         std::to_string(high)) {}

RangeError::RangeError(const std::string& message) : std::runtime_error(message) {}

std::int32_t TextToIntIn(std::string_view text, std::int32_t low, std::int32_t high) {
    const std::int32_t value = TextToInt(text);
    if (value < low || value > high) throw RangeError(low, high);
    return value;
}

std::uint16_t TextToPort(std::string_view text) {
    // The range check comes before the narrowing, so 70000 raises RangeError and does not become
    // 4464.
    return static_cast<std::uint16_t>(TextToIntIn(text, 0, 0xFFFF));
}

std::string HexByte(std::uint8_t value) {
    char out[3];
    std::snprintf(out, sizeof out, "%02X", value);
    return out;
}

}  // namespace quenmar
