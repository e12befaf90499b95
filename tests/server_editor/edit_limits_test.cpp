// The camera title of the video page takes what its key holds in the system code page: typing
// stops at 20 bytes, and a longer title stored on the server is shown and kept whole.
#include "editor_fixture.h"
#include "platform/ansi.h"

namespace editor_test {
namespace {

// Counts repetitions of the whole string, not bytes, so a multi-byte character stays intact. A
// count of zero or less gives an empty string.
std::string Times(int n, const std::string& s) {
    std::string all;
    for (int i = 0; i < n; ++i) all += s;
    return all;
}

class EditLimitsTest : public BothFormsTest {
  protected:
    // Reads the staged file, so it must be called while the editor is open. The fallback "(none)"
    // tells a missing key from an empty title.
    std::string StagedTitle() const {
        return platform::IniFile(StagedFile("TvCard.Ext").string())
            .ReadString("ENCODER0", "CameraName", "(none)");
    }
};

ui::Edit& TitleEdit(TServerEditorForm& f) {
    auto& title = Shown<ui::Edit>(f, "CameraNameEdit");
    auto& shown = f.Get<ui::CheckBox>("CameraCheckBox");
    // Clicked only when clear, since a click on a ticked box would untick it.
    if (!shown.Checked()) EXPECT_TRUE(shown.UserClick());
    return title;
}

TEST_P(EditLimitsTest, TwentyFiveTypedTwoByteCharactersLeaveTwentyBytes) {
    std::string shown, staged;
    Open([&](TServerEditorForm& f) {
        ui::Edit& title = TitleEdit(f);
        // With everything selected the typed text replaces the loaded title, so the whole limit is
        // available.
        title.SelectAll();
        EXPECT_TRUE(title.UserType(Times(25, "门")));
        shown = title.Text();
        Click(f, "ApplyBitBtn");
        staged = StagedTitle();
    });
    EXPECT_EQ(shown, Times(10, "门"));
    EXPECT_EQ(staged, Times(10, "门"));
    // Counted in the system code page: 10 characters of two bytes make 20, although the UTF-8
    // string is longer.
    EXPECT_EQ(platform::ansi::ToAnsi(staged).size(), 20u);
}

TEST_P(EditLimitsTest, AStoredTitleLongerThanTheLimitIsShownAndKept) {
    const std::string stored = Times(14, "门");  // 28 bytes
    SetSiteKey("ENCODER0", "CameraName", stored, "TvCard.Ext");
    std::string loaded, after_typing, staged;
    Open([&](TServerEditorForm& f) {
        ui::Edit& title = TitleEdit(f);
        loaded = title.Text();
        EXPECT_TRUE(title.UserType("a门"));
        after_typing = title.Text();
        // The refused typing leaves the title as it was; a change in another field gives Apply
        // something to write.
        f.Get<ui::Edit>("CamXEdit").UserSetText("24");
        Click(f, "ApplyBitBtn");
        staged = StagedTitle();
    });
    EXPECT_EQ(loaded, stored);
    EXPECT_EQ(after_typing, stored);
    EXPECT_EQ(staged, stored);
}

// Each value reaches UseSite through GetParam, so every test of the suite runs once per form.
INSTANTIATE_TEST_SUITE_P(Forms, EditLimitsTest, ::testing::Values("kx", "qz"));

}  // namespace
}  // namespace editor_test
