// The integer forms of the INI readers, as Delphi's StrToInt reads them.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "platform/profile.h"

namespace {

// Feeds ParseInt32 a table of texts, each with the number it must give or nullopt where the text
// is refused. One parameterized test runs per row, so a failing form does not hide the others.
struct IntCase {
    std::string text;
    std::optional<std::int32_t> expected;
};

class ParseInt32Test : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseInt32Test, Reads) {
    EXPECT_EQ(platform::ParseInt32(GetParam().text), GetParam().expected)
        << "text: \"" << GetParam().text << "\"";
}

// Leading spaces are skipped, trailing ones refused. Decimal must fit the signed range, while hex
// fills 32 bits and wraps: $FFFFFFFF is -1, and a minus before it gives 1. Leading zeros do not
// count as width. The last row passes its length, since a plain literal would end at the zero and
// read as 1.
const IntCase kCases[] = {
    // Decimal.
    {"0", 0},
    {"12", 12},
    {"007", 7},
    {"+12", 12},
    {"-12", -12},
    {"-0", 0},
    {"   12", 12},
    {"  -5", -5},
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    // Hexadecimal, with a sign before the prefix as well.
    {"$1A", 26},
    {"$1a", 26},
    {"x1A", 26},
    {"X1a", 26},
    {"0x1A", 26},
    {"0X1a", 26},
    {"  0x10", 16},
    {"-$10", -16},
    {"-0x10", -16},
    {"+x10", 16},
    {"$7FFFFFFF", INT32_MAX},
    {"$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"-$FFFFFFFF", 1},
    {"$000000001", 1},
    {"$100000000", std::nullopt},
    // Not a number.
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"12abc", std::nullopt},
    {"12 ", std::nullopt},
    {"1 2", std::nullopt},
    {"\t12", std::nullopt},
    {"- 5", std::nullopt},
    {"--5", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"-x", std::nullopt},
    {"00x10", std::nullopt},
    {"$-10", std::nullopt},
    {"$1G", std::nullopt},
    {"0x1A ", std::nullopt},
    {"1e3", std::nullopt},
    {"12.0", std::nullopt},
    {std::string("1\0", 2), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Forms, ParseInt32Test, ::testing::ValuesIn(kCases));

}  // namespace
