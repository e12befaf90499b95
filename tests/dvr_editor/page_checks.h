// Checks the DVR page tests share: what a page's controls show, and a record compared byte by
// byte with the one expected, naming the offsets that differ.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ansi.h"
#include "platform/ui/ui.h"

namespace quenmar::test {

// A control's shown value: a list's selected text, "[x]" or "[ ]" for a check box, else the
// text.
inline std::string ShownValue(ui::Control& c) {
    if (auto* box = dynamic_cast<ui::CheckBox*>(&c)) return box->Checked() ? "[x]" : "[ ]";
    return c.Text();
}

struct ShownRow {
    const char* control;
    std::string value;
};

inline void ExpectShown(ui::Control& root, const std::vector<ShownRow>& rows) {
    for (const ShownRow& r : rows)
        EXPECT_EQ(ShownValue(root.Get<ui::Control>(r.control)), r.value) << r.control;
}

template <class Record>
::testing::AssertionResult SameBytes(const Record& actual, const Record& expected) {
    const auto* a = reinterpret_cast<const unsigned char*>(&actual);
    const auto* e = reinterpret_cast<const unsigned char*>(&expected);
    std::string differ;
    for (std::size_t i = 0; i < sizeof(Record); ++i)
        if (a[i] != e[i])
            differ +=
                " " + std::to_string(i) + ":" + std::to_string(a[i]) + "!=" + std::to_string(e[i]);
    if (differ.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bytes differ (offset:actual!=expected)" << differ;
}

// A text field filled the way the device holds texts.
template <std::size_t N>
void SetField(std::uint8_t (&field)[N], const char* utf8) {
    platform::ansi::ToField(utf8, reinterpret_cast<char*>(field), N);
}

}  // namespace quenmar::test
