// The shared INI cases against the portable implementation, and what only it has to show: texts
// in the GBK code page.
#include <string>

#include "common/profile_cases.h"
#include "platform/ansi.h"

namespace {

using profile_cases::Case;
using profile_cases::Crlf;
using profile_cases::ReadString;
using profile_cases::Write;

class ProfileCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(ProfileCaseTest, BehavesAsTheWin32ProfileFunctions) {
    profile_cases::RunCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shared, ProfileCaseTest, ::testing::ValuesIn(profile_cases::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

const Case kPortableCases[] = {
    {"GbkTextIsStoredInTheCodePage",
     std::nullopt,
     {Write("通道", "名称", "前门", true), ReadString("通道", "名称", "d", "前门")},
     "[\xCD\xA8\xB5\xC0]\r\n\xC3\xFB\xB3\xC6=\xC7\xB0\xC3\xC5\r\n"},
    // "乚" is 81 5D in GBK: its second byte is ']', which must not close a section header.
    {"SecondByteOfACharacterIsNoBracket",
     "[A]\r\n[\x81\x5D\r\nx=1\r\n",
     {ReadString("A", "x", "d", "1")}},
    {"LongChineseValueIsCutAtACharacter",
     Crlf({"[A]", "x=" + Repeat("\xD6\xD0", 1024)}),
     {ReadString("A", "x", "", Repeat("中", 1023))}},
    // FF is no character in GBK: the rewritten line keeps the name's bytes, not a '?' for them.
    {"RewrittenKeyKeepsBytesTheCodePageLacks",
     "[A]\r\n k\xFF = 1\r\n",
     {Write("A", "k\xEF\xBF\xBD", "2", true), ReadString("A", "k\xEF\xBF\xBD", "d", "2")},
     "[A]\r\nk\xFF=2\r\n"},
};

class PortableProfileTest : public ::testing::TestWithParam<Case> {};

TEST_P(PortableProfileTest, Behaves) {
    profile_cases::RunCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Portable, PortableProfileTest, ::testing::ValuesIn(kPortableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads reuse what they parsed while the file's bytes stay the same: a file rewritten behind
// the reader's back (same size, another value) and a change of code page both read afresh.
TEST(PortableProfileReadTest, FollowsTheFileAndTheCodePage) {
    profile_cases::TempFolder folder;
    const std::string path = folder / "Test.ini";
    profile_cases::WriteAll(folder.Path() / "Test.ini", "[A]\r\nx=1\r\ny=\xC7\xB0\r\n");
    const platform::IniFile ini(path);
    EXPECT_EQ(ini.ReadString("A", "x", "d"), "1");
    EXPECT_EQ(ini.ReadString("A", "y", "d"), "前");
    profile_cases::WriteAll(folder.Path() / "Test.ini", "[A]\r\nx=2\r\ny=\xC7\xB0\r\n");
    EXPECT_EQ(ini.ReadString("A", "x", "d"), "2");
    platform::ansi::SetCodePage("CP1252");
    EXPECT_EQ(ini.ReadString("A", "y", "d"), "\xC3\x87\xC2\xB0");  // "Ç°"
    platform::ansi::SetCodePage("GBK");
    EXPECT_EQ(ini.ReadString("A", "y", "d"), "前");
}

}  // namespace
