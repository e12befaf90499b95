// Moving values between the pages' controls and the records' fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ansi.h"

namespace quenmar {

// A fixed text field as shown: the bytes up to the first zero, never past the field.
std::string FieldText(const std::uint8_t* field, std::size_t size);
template <std::size_t N>
std::string FieldText(const std::uint8_t (&field)[N]) {
    return FieldText(field, N);
}

// Stores a shown text into its field, cut to the field at a character boundary. A text that
// still reads as the field does leaves the field's bytes alone, so that an untouched value
// (also one the code page cannot carry through a round trip) reaches the device unchanged.
void StoreFieldText(std::string_view text, std::uint8_t* field, std::size_t size);
template <std::size_t N>
void StoreFieldText(std::string_view text, std::uint8_t (&field)[N]) {
    StoreFieldText(text, field, N);
}

// A number typed into an edit, blanks around it ignored; the platform's conversion error for
// anything else.
std::int32_t TextToInt(std::string_view text);

// As TextToInt, but taking the whole unsigned 32-bit range (4294967295 and $FFFFFFFF alike);
// a negative number is a conversion error.
std::uint32_t TextToUInt(std::string_view text);

// A whole number from low to high; one outside fails the action the way a conversion error
// does (RangeError), instead of being cut to its field.
std::int32_t TextToIntIn(std::string_view text, std::int32_t low, std::int32_t high);

// A port number: 0 .. 65535. A number outside fails the action the way a conversion error
// does, instead of being cut to 16 bits.
std::uint16_t TextToPort(std::string_view text);

// The error a number outside its range raises.
class RangeError : public std::runtime_error {
  public:
    RangeError(long long low, long long high);        // "Value must be between low and high"
    explicit RangeError(const std::string& message);  // saying what is accepted
};

// Two hexadecimal digits, upper case, as the pages show bytes.
std::string HexByte(std::uint8_t value);

}  // namespace quenmar
