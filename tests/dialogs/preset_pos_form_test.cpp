/*
 * Builds the preset position dialog in both languages, checks what its creation leaves in it, and
 * then shows it with a driver that plays the user. The combo box carries the data both ways: the
 * caller sets its index before the dialog is shown and reads index and text from the same form
 * once it has closed.
 */
#include "dialogs/preset_pos_form.h"

#include "tests/dialogs/dialog_fixture.h"

namespace quenmar::test {
namespace {

class PresetPosTest : public DialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PresetPosTest, ListsNoPresetThenOneToSixtyFourWithTheLanguagesTexts) {
    const bool chinese = GetParam();
    LanguageChinese = chinese;
    TPresetPosForm f(&editor_);
    EXPECT_EQ(f.Name(), "PresetPosForm");
    EXPECT_EQ(f.WindowPosition, ui::Form::Position::OwnerFormCenter);
    EXPECT_EQ(f.ClientWidth(), 292);
    EXPECT_EQ(f.ClientHeight(), 113);
    EXPECT_FALSE(f.CloseBox);
    // The no-preset entry takes index 0, so an item's index equals its preset number. The
    // assertion stops the test before the loop would index a shorter list.
    ASSERT_EQ(f.PosComboBox->Count(), 65);
    EXPECT_EQ(f.PosComboBox->Item(0), chinese ? "无" : "NULL");
    for (int preset = 1; preset <= 64; ++preset)
        EXPECT_EQ(f.PosComboBox->Item(preset), std::to_string(preset));
    // Creation selects nothing; the caller has to set the row's preset itself, as the next test
    // does.
    EXPECT_EQ(f.PosComboBox->ItemIndex(), -1);
    EXPECT_EQ(f.Caption(), chinese ? "预置位设置" : "Preset position settings");
    EXPECT_EQ(f.PosLabel->Caption(), chinese ? "预置位编号：" : "Position No:");
    EXPECT_EQ(f.BitBtn1->Caption(), chinese ? "确定" : "Ok");
    EXPECT_EQ(f.BitBtn2->Caption(), chinese ? "取消" : "Cancel");
}

TEST_P(PresetPosTest, CallerReadsTheChosenIndexAndTextAfterOk) {
    LanguageChinese = GetParam();
    TPresetPosForm f(&editor_);
    f.PosComboBox->SetItemIndex(12);  // the row's preset
    EXPECT_EQ(Show(f,
                   [](TPresetPosForm& d) {
                       EXPECT_EQ(d.PosComboBox->Text(), "12");
                       // Moving from 12 to 0 shows that the no-preset entry can be chosen like a
                       // number.
                       ASSERT_TRUE(d.PosComboBox->UserSelect(0));
                       d.BitBtn1->UserClick();
                   }),
              ui::mrOk);
    EXPECT_EQ(f.PosComboBox->ItemIndex(), 0);
    EXPECT_EQ(f.PosComboBox->Text(), Tr("无", "NULL"));

    TPresetPosForm cancelled(&editor_);
    // 64 is the last index of the 65 entries.
    cancelled.PosComboBox->SetItemIndex(64);
    EXPECT_EQ(Show(cancelled,
                   [](TPresetPosForm& d) {
                       EXPECT_EQ(d.PosComboBox->Text(), "64");
                       d.BitBtn2->UserClick();
                   }),
              ui::mrCancel);
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, PresetPosTest, ::testing::Bool(),
                         [](const auto& info) { return LanguageName(info.param); });

}  // namespace
}  // namespace quenmar::test
