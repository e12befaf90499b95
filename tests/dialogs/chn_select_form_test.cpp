/*
 * Checks the modal tick list in which a user picks channels or weekdays. A caller sets ItemCount
 * and WeekdayMode on a new form; once shown, it has its rows and the captions of the current
 * language, so the tests set these fields and LanguageChinese before calling Show. The callback
 * given to Show plays the user and closes the dialog with OK or Cancel. The ticks stay in
 * ChnListView after Show returns, and that is where the caller finds the choice. BitBtn3 ticks or
 * clears the rows in turn, with its state in Tag and its caption.
 */
#include "dialogs/chn_select_form.h"

#include "tests/dialogs/dialog_fixture.h"

namespace quenmar::test {
namespace {

// Copies the captions from the top row down, so that one comparison covers texts, order and row
// count.
std::vector<std::string> RowCaptions(const ui::ListView& list) {
    std::vector<std::string> captions;
    for (int i = 0; i < list.Count(); ++i) captions.push_back(list.Item(i).caption);
    return captions;
}

// Element i is the tick of row i. The result is a copy, so a test can keep the state after one
// click and compare it when later clicks have changed the list.
std::vector<bool> RowChecks(const ui::ListView& list) {
    std::vector<bool> checks;
    for (int i = 0; i < list.Count(); ++i) checks.push_back(list.Checked(i));
    return checks;
}

using ChnSelectTest = DialogTest;

// The form is not shown here, so these are the values it has straight after construction.
TEST_F(ChnSelectTest, DesignMatchesTheDialogAsCallersKnowIt) {
    TChnSelectForm form(&editor_);
    EXPECT_EQ(form.Name(), "ChnSelectForm");
    EXPECT_EQ(form.Owner(), &editor_);
    EXPECT_FALSE(form.CloseBox);
    EXPECT_EQ(form.ClientWidth(), 284);
    EXPECT_EQ(form.ClientHeight(), 361);
    EXPECT_EQ(form.GetFont(), (ui::Font{"宋体", 12}));
    EXPECT_EQ(form.ChnListView->BoundsRect(), (ui::Rect{24, 10, 258, 304}));
    EXPECT_TRUE(form.ChnListView->Checkboxes && form.ChnListView->GridLines &&
                form.ChnListView->RowSelect && form.ChnListView->ReadOnlyCaptions);
    ASSERT_EQ(form.ChnListView->ColumnCount(), 1);
    EXPECT_EQ(form.ChnListView->Columns()[0].width, 100);
    // Creation order is the tab order of the real window.
    std::vector<std::string> order;
    for (ui::Control* c : form.Children()) order.push_back(c->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"ChnListView", "BitBtn3", "BitBtn1", "BitBtn2"}));
    // These captions are Chinese in either language until the form is shown; the caption test
    // below expects "Select all", "OK" and "Cancel" in English.
    EXPECT_EQ(form.BitBtn3->Caption(), "全选");
    EXPECT_EQ(form.BitBtn1->Caption(), "确定");
    EXPECT_EQ(form.BitBtn2->Caption(), "取消");
    // Tag 0 means that the next press ticks the rows, 1 that it clears them.
    EXPECT_EQ(form.BitBtn3->Tag(), 0);
    // OK carries mrOk itself, so it closes the dialog without checking that anything is ticked.
    EXPECT_EQ(form.BitBtn1->ModalResult(), ui::mrOk);
    EXPECT_EQ(form.BitBtn2->ModalResult(), ui::mrCancel);
    for (ui::BitBtn* b : {form.BitBtn3, form.BitBtn1, form.BitBtn2}) {
        EXPECT_EQ(b->GetFont().color, ui::clNavy) << b->Name();
        EXPECT_EQ(b->GetCursor(), ui::Cursor::Hand) << b->Name();
        EXPECT_FALSE(b->Default || b->Cancel) << b->Name();
    }
}

// The captions expected for one pair of language and row kind. toggle is the text of BitBtn3
// before its first press.
struct CaptionCase {
    bool chinese;
    bool weekdays;
    const char* window;
    const char* column;
    const char* ok;
    const char* cancel;
    const char* toggle;
};

class ChnSelectCaptionTest : public DialogTest,
                             public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ChnSelectCaptionTest, ShowSetsTheCaptionsOfTheLanguageAndMode) {
    const CaptionCase& c = GetParam();
    LanguageChinese = c.chinese;
    TChnSelectForm form(&editor_);
    form.ItemCount = c.weekdays ? 7 : 4;
    form.WeekdayMode = c.weekdays;
    EXPECT_EQ(Show(form,
                   [&](TChnSelectForm& f) {
                       EXPECT_EQ(f.Caption(), c.window);
                       // The column from construction must be relabelled when the form is shown; a
                       // second one added beside it would fail here. Its width stays as it was.
                       ASSERT_EQ(f.ChnListView->ColumnCount(), 1);
                       EXPECT_EQ(f.ChnListView->Columns()[0].caption, c.column);
                       EXPECT_EQ(f.ChnListView->Columns()[0].width, 100);
                       EXPECT_EQ(f.BitBtn1->Caption(), c.ok);
                       EXPECT_EQ(f.BitBtn2->Caption(), c.cancel);
                       EXPECT_EQ(f.BitBtn3->Caption(), c.toggle);
                       f.BitBtn1->UserClick();
                   }),
              ui::mrOk);
}

INSTANTIATE_TEST_SUITE_P(
    AllModes, ChnSelectCaptionTest,
    ::testing::Values(
        CaptionCase{true, false, "通道选择", "通道", "确定", "取消", "全选"},
        CaptionCase{true, true, "星期选择", "星期", "确定", "取消", "全选"},
        CaptionCase{false, false, "Channel selection", "Channel", "OK", "Cancel", "Select all"},
        CaptionCase{false, true, "Date selection", "Date", "OK", "Cancel", "Select all"}),
    [](const auto& info) {
        // Both flags go into the name, because gtest requires each case of a suite to have a
        // different one.
        return LanguageName(info.param.chinese) + (info.param.weekdays ? "Weekdays" : "Channels");
    });

struct RowsCase {
    const char* name;
    bool chinese;
    // A byte rather than a bool, so that a case can pass 2; a bool would turn it into 1.
    std::uint8_t weekday_mode;
    int item_count;
    std::vector<std::string> rows;
};

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.name;
}

// Row 0 is "Channel1": numbering starts at 1, with no blank before the number.
std::vector<std::string> EnglishChannels(int n) {
    std::vector<std::string> rows;
    for (int i = 1; i <= n; ++i) rows.push_back("Channel" + std::to_string(i));
    return rows;
}

class ChnSelectRowsTest : public DialogTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(ChnSelectRowsTest, ShowListsTheRowsUnchecked) {
    const RowsCase& c = GetParam();
    LanguageChinese = c.chinese;
    TChnSelectForm form(&editor_);
    form.ItemCount = c.item_count;
    form.WeekdayMode = c.weekday_mode;
    // Nothing is ticked before OK, which must still close with mrOk. The rows are read after the
    // dialog has closed.
    EXPECT_EQ(Show(form, [](TChnSelectForm& f) { f.BitBtn1->UserClick(); }), ui::mrOk);
    EXPECT_EQ(RowCaptions(*form.ChnListView), c.rows);
    // The expected ticks take their number from the expected rows, so for an empty list both sides
    // are empty.
    EXPECT_EQ(RowChecks(*form.ChnListView), std::vector<bool>(c.rows.size(), false));
}

// A count of 0 or -2 must give an empty list rather than an error. The week starts on Monday, so
// row 0 is Monday and row 6 Sunday.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChnSelectRowsTest,
    ::testing::Values(
        RowsCase{"SixteenChannelsEnglish", false, 0, 16, EnglishChannels(16)},
        RowsCase{"ChannelsChinese", true, 0, 3, {"通道1", "通道2", "通道3"}},
        RowsCase{"NoChannels", false, 0, 0, {}}, RowsCase{"NegativeCount", true, 0, -2, {}},
        RowsCase{"WeekdaysEnglish",
                 false,
                 1,
                 7,
                 {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}},
        RowsCase{"WeekdaysChinese",
                 true,
                 1,
                 7,
                 {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"}},
        // Any mode byte but 0 lists the week, whatever the count.
        RowsCase{"WeekdaysIgnoreTheCount",
                 false,
                 2,
                 3,
                 {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}}),
    [](const auto& info) { return std::string(info.param.name); });

class ChnSelectToggleTest : public DialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChnSelectToggleTest, FirstPressChecksAllWhateverWasTickedSecondClearsAll) {
    LanguageChinese = GetParam();
    // Tr picks the text by the current language, so these lines must come after LanguageChinese is
    // set.
    const std::string select_all = Tr("全选", "Select all");
    const std::string clear_all = Tr("全清", "Cancel all");
    TChnSelectForm form(&editor_);
    form.ItemCount = 7;
    form.WeekdayMode = 1;
    std::vector<bool> after_first, after_second;
    EXPECT_EQ(Show(form,
                   [&](TChnSelectForm& f) {
                       // One row is ticked beforehand to tell ticking all from inverting: an
                       // inverting button would leave row 2 clear after the first press.
                       ASSERT_TRUE(f.ChnListView->UserCheck(2, true));
                       ASSERT_TRUE(f.BitBtn3->UserClick());
                       after_first = RowChecks(*f.ChnListView);
                       EXPECT_EQ(f.BitBtn3->Caption(), clear_all);
                       EXPECT_EQ(f.BitBtn3->Tag(), 1);
                       // The toggle button must not close the dialog; only OK and Cancel do.
                       EXPECT_EQ(f.ModalResult(), ui::mrNone);
                       ASSERT_TRUE(f.BitBtn3->UserClick());
                       after_second = RowChecks(*f.ChnListView);
                       EXPECT_EQ(f.BitBtn3->Caption(), select_all);
                       EXPECT_EQ(f.BitBtn3->Tag(), 0);
                       f.BitBtn1->UserClick();
                   }),
              ui::mrOk);
    EXPECT_EQ(after_first, std::vector<bool>(7, true));
    EXPECT_EQ(after_second, std::vector<bool>(7, false));
}

// Weekday mode lists seven rows whatever ItemCount says, but the toggle button goes by ItemCount.
// With a count of 3 it reaches rows 0 to 2 only.
TEST_P(ChnSelectToggleTest, ActsOnlyOnTheFirstItemCountRows) {
    LanguageChinese = GetParam();
    TChnSelectForm form(&editor_);
    form.ItemCount = 3;  // a weekday caller that got the count wrong
    form.WeekdayMode = 1;
    std::vector<bool> after_first, after_second;
    Show(form, [&](TChnSelectForm& f) {
        f.ChnListView->UserCheck(5, true);
        f.BitBtn3->UserClick();
        after_first = RowChecks(*f.ChnListView);
        f.BitBtn3->UserClick();
        after_second = RowChecks(*f.ChnListView);
        f.BitBtn1->UserClick();
    });
    // Row 5 was ticked by hand and lies beyond the count, so it stays ticked through both presses,
    // while rows 0 to 2 are set and then cleared.
    EXPECT_EQ(after_first, (std::vector<bool>{true, true, true, false, false, true, false}));
    EXPECT_EQ(after_second, (std::vector<bool>{false, false, false, false, false, true, false}));
}

INSTANTIATE_TEST_SUITE_P(Languages, ChnSelectToggleTest, ::testing::Bool(),
                         [](const auto& info) { return LanguageName(info.param); });

TEST_F(ChnSelectTest, OkKeepsTheTickedRowsForTheCallerCancelReturnsTwo) {
    TChnSelectForm ok_form(&editor_);
    // WeekdayMode is left alone: the four rows expected below, instead of seven, show that a new
    // form starts in channel mode.
    ok_form.ItemCount = 4;
    EXPECT_EQ(Show(ok_form,
                   [](TChnSelectForm& f) {
                       f.ChnListView->UserCheck(1, true);
                       f.ChnListView->UserCheck(3, true);
                       f.BitBtn1->UserClick();
                   }),
              ui::mrOk);
    // Rows 1 and 3 stand for channels 2 and 4, so a caller has to add 1 to the row index.
    EXPECT_EQ(RowChecks(*ok_form.ChnListView), (std::vector<bool>{false, true, false, true}));

    TChnSelectForm cancel_form(&editor_);
    cancel_form.ItemCount = 4;
    EXPECT_EQ(Show(cancel_form,
                   [](TChnSelectForm& f) {
                       // A row is ticked before Cancel to show that ticks do not affect the
                       // result. Their state afterwards is not checked, so a caller should go by
                       // mrCancel and not read them.
                       f.ChnListView->UserCheck(0, true);
                       f.BitBtn2->UserClick();
                   }),
              ui::mrCancel);
    // Covers both forms: neither OK nor Cancel may bring up a message box.
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace quenmar::test
