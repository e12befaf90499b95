// The Win32 ANSI conversion: CP_ACP, whatever the system's code page is. Run the suite with
// LC_ALL=zh_CN.UTF-8 to have Wine use the Chinese code page (936), otherwise 1252; Chinese file
// names then also need that locale installed on the Linux side.
#include "platform/ansi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::ansi;

TEST(AnsiWin32Test, ConvertsThroughTheSystemCodePage) {
    const std::string code_page = CodePage();
    if (code_page == "CP1252") {
        EXPECT_EQ(ToAnsi("café"), "caf\xE9");
        EXPECT_EQ(FromAnsi("caf\xE9"), "café");
        EXPECT_EQ(ToAnsi("中"), "?");
    } else if (code_page == "CP936") {
        EXPECT_EQ(ToAnsi("中文abc"),
                  "\xD6\xD0\xCE\xC4"
                  "abc");
        EXPECT_EQ(FromAnsi("\xD6\xD0\xCE\xC4"
                           "abc"),
                  "中文abc");
        EXPECT_EQ(ToAnsiCut("中文abc", 3), "\xD6\xD0");
        EXPECT_EQ(CutToAnsiWidth("中文abc", 5), "中文a");
    } else {
        GTEST_SKIP() << "no samples for " << code_page;
    }
}

TEST(AnsiWin32Test, CharacterMissingFromTheCodePageBecomesQuestionMark) {
    // Neither 1252 nor 936 has Thai; without best-fit mapping no look-alike is chosen either.
    EXPECT_EQ(ToAnsi("aกb"), "a?b");
    EXPECT_EQ(ToAnsi("a\xFF"
                     "b"),
              "a?b");
    EXPECT_EQ(ToAnsi(""), "");
    EXPECT_EQ(FromAnsi(""), "");
}

TEST(AnsiWin32Test, CodePageIsTheSystemsAndCannotBeSet) {
    const std::string code_page = CodePage();
    EXPECT_EQ(code_page.rfind("CP", 0), 0u);
    SetCodePage(code_page == "CP1252" ? "GBK" : "CP1252");
    EXPECT_EQ(CodePage(), code_page);
}

TEST(AnsiWin32Test, FieldsRoundTrip) {
    char field[6];
    ToField("abc", field, sizeof(field));
    EXPECT_EQ(std::string(field, sizeof(field)), std::string("abc\0\0\0", 6));
    EXPECT_EQ(FromField(field, sizeof(field)), "abc");
}

}  // namespace
