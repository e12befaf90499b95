// The portable ANSI conversion: GBK by default, other code pages on request, and cuts that
// never split a character.
#include "platform/ansi.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace platform::ansi;

// Checks the conversion between UTF-8 text and an ANSI code page against bytes written out by
// hand. ToAnsi and FromAnsi convert whole texts through one current code page that SetCodePage
// switches for both. The cut and field functions then have to end on whole characters when a byte
// limit falls inside one. The cut and field tests never set a page, so they count on GBK being in
// force.
const std::string kChineseGbk = "\xD6\xD0\xCE\xC4";  // "中文"

class AnsiTest : public ::testing::Test {
protected:
    // The code page outlives a test. Without this, a test that leaves CP1252 behind would break
    // the later ones that expect GBK bytes.
    void TearDown() override { SetCodePage("GBK"); }
};

TEST_F(AnsiTest, GbkIsTheDefaultAndRoundTripsChinese) {
    EXPECT_EQ(CodePage(), "GBK");
    EXPECT_EQ(ToAnsi("中文abc"), kChineseGbk + "abc");
    EXPECT_EQ(FromAnsi(kChineseGbk + "abc"), "中文abc");
    EXPECT_EQ(FromAnsi(ToAnsi("登陆失败！请确认用户名与密码的正确性。")),
              "登陆失败！请确认用户名与密码的正确性。");
}

TEST_F(AnsiTest, CharacterMissingFromTheCodePageBecomesQuestionMark) {
    // The literal is split because a hex escape takes every hex digit that follows: "\x80b" would
    // be read as one escape.
    EXPECT_EQ(ToAnsi("a\xF0\x9F\x98\x80"
                     "b"),
              "a?b");                 // an emoji
    EXPECT_EQ(ToAnsi("aกb"), "a?b");  // Thai
    // FF never occurs in UTF-8, and C3 starts a two-byte character that the text does not finish.
    // Each bad byte gives one '?'.
    EXPECT_EQ(ToAnsi("a\xFF"
                     "b\xC3"),
              "a?b?");  // not UTF-8 at all
}

TEST_F(AnsiTest, ExactConversionRefusesATextThatWouldLoseACharacter) {
    struct Case {
        const char* code_page;
        std::string utf8;
        std::optional<std::string> ansi;
    };
    const Case cases[] = {
        {"GBK", "中文abc", kChineseGbk + "abc"},
        {"GBK", "", ""},
        {"GBK", "who?", "who?"},  // a question mark of its own is text like any other
        {"GBK", "bob\xF0\x9F\x98\x80", std::nullopt},
        {"GBK", "caf\xC3", std::nullopt},  // not UTF-8 at all
        {"CP1252", "café", "caf\xE9"},
        {"CP1252", "张三", std::nullopt},
    };
    for (const Case& c : cases) {
        SetCodePage(c.code_page);
        EXPECT_EQ(ToAnsiExact(c.utf8), c.ansi) << c.code_page << " " << c.utf8;
    }
}

TEST_F(AnsiTest, BytesInvalidInTheCodePageBecomeReplacementCharacter) {
    EXPECT_EQ(FromAnsi("a\xFF"
                       "b"),
              "a\uFFFD"
              "b");
    // A lead byte at the end, and one followed by a byte that cannot follow it.
    EXPECT_EQ(FromAnsi("a\xD6"), "a\uFFFD");
    // Only the lead byte is replaced. The space after it is read again as a character of its own.
    EXPECT_EQ(FromAnsi("\xD6"
                       " x"),
              "\uFFFD x");
}

TEST_F(AnsiTest, OtherCodePageCanBeSet) {
    SetCodePage("CP1252");
    EXPECT_EQ(CodePage(), "CP1252");
    EXPECT_EQ(ToAnsi("café"), "caf\xE9");
    EXPECT_EQ(FromAnsi("caf\xE9"), "café");
    EXPECT_EQ(ToAnsi("中"), "?");
}

TEST_F(AnsiTest, UnknownCodePageIsRejectedAndTheOldOneKept) {
    EXPECT_THROW(SetCodePage("NO-SUCH-CODE-PAGE"), std::invalid_argument);
    EXPECT_EQ(CodePage(), "GBK");
    // Converting as well shows that the old converter still works, not just that its name was
    // kept.
    EXPECT_EQ(ToAnsi("中"), "\xD6\xD0");
}

TEST_F(AnsiTest, LongTextConvertsWhole) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "中a";
    const std::string ansi = ToAnsi(text);
    // Each round adds two GBK bytes and one letter, so 3000 * 3 = 9000.
    EXPECT_EQ(ansi.size(), 9000u);
    EXPECT_EQ(FromAnsi(ansi), text);
}

// The limit counts ANSI bytes for both functions, also where the result is UTF-8. With 3, "中"
// takes two bytes and "文" no longer fits, so CutToAnsiWidth returns "中", which is three bytes in
// UTF-8.
struct CutCase {
    std::size_t max_bytes;
    std::string ansi;  // ToAnsiCut
    std::string utf8;  // CutToAnsiWidth
};

class AnsiCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(AnsiCutTest, NeverSplitsACharacter) {
    EXPECT_EQ(ToAnsiCut("中文abc", GetParam().max_bytes), GetParam().ansi);
    EXPECT_EQ(CutToAnsiWidth("中文abc", GetParam().max_bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Widths, AnsiCutTest,
                         ::testing::Values(CutCase{0, "", ""}, CutCase{1, "", ""},
                                           CutCase{2, "\xD6\xD0", "中"},
                                           CutCase{3, "\xD6\xD0", "中"},
                                           CutCase{4, kChineseGbk, "中文"},
                                           CutCase{5, kChineseGbk + "a", "中文a"},
                                           CutCase{7, kChineseGbk + "abc", "中文abc"},
                                           CutCase{100, kChineseGbk + "abc", "中文abc"}));

TEST(AnsiCharTest, Utf8CharSizeSpansOneCharacterOrOneBadByte) {
    const std::string text = "a\xC3\xA9中\xF0\x9F\x98\x80\xFF\xE4\xB8";
    std::vector<std::size_t> sizes;
    // The walk ends only because the size is at least 1, even on a bad byte. E4 B8 at the end is
    // an unfinished three-byte character and counts as two single bytes.
    for (std::size_t pos = 0; pos < text.size(); pos += Utf8CharSize(text, pos)) {
        sizes.push_back(Utf8CharSize(text, pos));
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 2, 3, 4, 1, 1, 1}));
}

TEST(AnsiFieldTest, FromFieldStopsAtTheFirstZeroOrTheFieldEnd) {
    const char with_zero[6] = {'\xD6', '\xD0', 'a', '\0', 'b', 'c'};
    EXPECT_EQ(FromField(with_zero, sizeof(with_zero)), "中a");
    // Exactly sized on the heap, so that reading past the field is caught.
    const std::vector<char> full = {'\xD6', '\xD0', 'a', 'b'};
    EXPECT_EQ(FromField(full.data(), full.size()), "中ab");
    EXPECT_EQ(FromField(full.data(), 0), "");
}

TEST(AnsiFieldTest, ToFieldCutsAtACharacterAndZeroesTheRest) {
    struct FieldCase {
        std::size_t size;
        std::string text;
        std::vector<char> expected;
    };
    const FieldCase cases[] = {
        {8, "中文", {'\xD6', '\xD0', '\xCE', '\xC4', 0, 0, 0, 0}},
        {4, "中文", {'\xD6', '\xD0', '\xCE', '\xC4'}},  // fills it: no terminating zero
        {3, "中文", {'\xD6', '\xD0', 0}},
        {1, "中文", {0}},
        {4, "", {0, 0, 0, 0}},
    };
    for (const FieldCase& c : cases) {
        // The filler is not zero, so a byte that ToField leaves untouched shows up in the
        // comparison.
        std::vector<char> field(c.size, '\x55');
        ToField(c.text, field.data(), field.size());
        EXPECT_EQ(field, c.expected) << "size " << c.size;
    }
}

}  // namespace
