// The channel name of the DVR's video page: typing stops at its limit in bytes of the system
// code page, and a stored name that fills its 32-byte field without a terminator is kept whole.
#include <cstring>

#include "platform/ansi.h"
#include "tests/dvr_editor/dvr_fixture.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_PICCFG_EX;

std::string Times(int n, const std::string& s) {
    std::string all;
    for (int i = 0; i < n; ++i) all += s;
    return all;
}

class DvrEditLimitsTest : public DvrEditorTest {
  protected:
    // Returns the whole field rather than stopping at a zero byte, so a name without a terminator
    // and any bytes left behind a shorter name both show up in a comparison.
    std::vector<char> HeldName() const {
        const auto pic = Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1);
        return {pic.sChanName, pic.sChanName + sizeof pic.sChanName};
    }
    // Builds the expected field: the name in code page bytes, cut at the field size and padded
    // with zeros. Ten two-byte characters give 20 bytes of text and 12 zeros.
    static std::vector<char> Field(const std::string& utf8) {
        std::vector<char> field(sizeof NET_DVR_PICCFG_EX{}.sChanName, '\0');
        const std::string ansi = platform::ansi::ToAnsi(utf8);
        std::memcpy(field.data(), ansi.data(), std::min(ansi.size(), field.size()));
        return field;
    }
};

ui::Edit& NameEdit(TDVRSysSetForm& f) {
    f.PageControl1->SetActivePageIndex(2);
    auto& shown = f.Get<ui::CheckBox>("CameraCheckBox");
    // A click toggles the box, so it is clicked only when clear.
    if (!shown.Checked()) EXPECT_TRUE(shown.UserClick());
    return f.Get<ui::Edit>("CameraNameEdit");
}

TEST_F(DvrEditLimitsTest, ChineseNamesStopAtTheEditsLimitInBytes) {
    UseDevice("small");
    struct Case {
        const char* how;
        std::string input, shown;
    };
    // The limit is 20 bytes, not characters. In the last case nine two-byte characters and "a"
    // make 19; the next character would need 21, so it is dropped whole and not split.
    const Case cases[] = {
        {"typed", Times(15, "门"), Times(10, "门")},
        {"pasted", Times(12, "北") + "x", Times(10, "北")},
        {"typed, a one-byte character after the last two-byte one that fits",
         "北门北门北门北门北a门北", "北门北门北门北门北a"},
    };
    for (const Case& c : cases) {
        std::string shown;
        Open([&](TDVRSysSetForm& f) {
            ui::Edit& name = NameEdit(f);
            // The device is shared by the cases, so from the second on the edit opens with the
            // name just written. Selecting it makes the input replace it.
            name.SelectAll();
            // The wording of `how` chooses between typing and pasting.
            EXPECT_TRUE(std::string(c.how).starts_with("typed") ? name.UserType(c.input)
                                                                : name.UserPaste(c.input))
                << c.how;
            shown = name.Text();
            f.BitBtn1->UserClick();
        });
        EXPECT_EQ(shown, c.shown) << c.how;
        EXPECT_EQ(HeldName(), Field(c.shown)) << c.how;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DvrEditLimitsTest, AStoredNameThatFillsItsFieldIsShownAndWrittenBackWhole) {
    UseDevice("small");
    const std::string full = Times(16, "门");  // 32 bytes, no terminator
    Patch<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1, [&](NET_DVR_PICCFG_EX& pic) {
        const std::string ansi = platform::ansi::ToAnsi(full);
        ASSERT_EQ(ansi.size(), sizeof pic.sChanName);
        std::memcpy(pic.sChanName, ansi.data(), ansi.size());
    });
    std::string loaded, after_typing;
    Open([&](TDVRSysSetForm& f) {
        ui::Edit& name = NameEdit(f);
        loaded = name.Text();
        // At 32 bytes the name is already past the typing limit of 20. The keystroke must add
        // nothing and must not shorten it.
        EXPECT_TRUE(name.UserType("门"));
        after_typing = name.Text();
        f.BitBtn1->UserClick();
    });
    EXPECT_EQ(loaded, full);
    EXPECT_EQ(after_typing, full);
    EXPECT_EQ(HeldName(), Field(full));
}

}  // namespace
}  // namespace quenmar::test
