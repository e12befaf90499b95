/*
 * Checks the dialog that edits three linkage rows, each a check box with a number text beside it.
 * A test hands a stored PTZLinkage to LoadPTZLinkage, lets a driver tick and type while the dialog
 * is shown, and gets the new value from ReadPTZLinkage after OK. A row that is switched off is
 * stored as a negative number and comes back as -1.
 */
#include "dialogs/ptz_set_form.h"

#include "tests/dialogs/dialog_fixture.h"

namespace quenmar::test {
namespace {

using PTZSetTest = DialogTest;

TEST_F(PTZSetTest, DesignTextsAreChineseWhateverTheLanguage) {
    // The form is built anew after each language change, so texts chosen at creation would show a
    // difference here.
    for (bool chinese : {true, false}) {
        LanguageChinese = chinese;
        TPTZSetForm f(&editor_);
        EXPECT_EQ(f.Name(), "PTZSetForm");
        EXPECT_EQ(f.Caption(), "PTZ联动");
        EXPECT_EQ(f.ClientWidth(), 337);
        EXPECT_EQ(f.ClientHeight(), 190);
        const char* const rows[] = {"预置点", "巡航", "轨迹"};
        const ui::Label* labels[] = {f.Label1, f.Label2, f.Label3};
        // Rows are counted from 0 in the accessors but from 1 in the control names, so row 0 is
        // CheckBox1 and Edit1.
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(f.RowCheckBox(r)->Caption(), rows[r]);
            EXPECT_EQ(f.RowCheckBox(r)->Name(), "CheckBox" + std::to_string(r + 1));
            EXPECT_EQ(labels[r]->Caption(), rows[r]);
            EXPECT_EQ(f.RowEdit(r)->Name(), "Edit" + std::to_string(r + 1));
        }
        EXPECT_EQ(f.BitBtn1->Caption(), "确  定");
        EXPECT_EQ(f.BitBtn2->Caption(), "取  消");
        // Both buttons carry a closing result of their own, so OK needs no handler to end the
        // dialog.
        EXPECT_EQ(f.BitBtn1->ModalResult(), ui::mrOk);
        EXPECT_EQ(f.BitBtn2->ModalResult(), ui::mrCancel);
    }
}

// One pass through the dialog: the stored texts, what the rows show after loading, what the user
// does, and what is read back.
struct LinkageCase {
    const char* name;
    PTZLinkage stored;
    std::array<bool, 3> ticked_shown;
    std::array<std::string, 3> edits_shown;
    // What the user does: per row, the tick state and the edit text (no text: row untouched).
    struct UserRow {
        bool tick = false;
        const char* text = nullptr;
    };
    // An empty initialiser leaves each text null, so the driver skips all three rows and just
    // presses OK.
    std::array<UserRow, 3> user;
    PTZLinkage read;
};

// Lets a failure message print the case by its name.
void PrintTo(const LinkageCase& c, std::ostream* os) {
    *os << c.name;
}

class PTZLinkageTest : public DialogTest, public ::testing::WithParamInterface<LinkageCase> {};

TEST_P(PTZLinkageTest, LoadShowsTheRowsAndOkReadsThemBack) {
    const LinkageCase& c = GetParam();
    TPTZSetForm form(&editor_);
    LoadPTZLinkage(form, c.stored);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(form.RowCheckBox(r)->Checked(), c.ticked_shown[r]) << "row " << r;
        EXPECT_EQ(form.RowEdit(r)->Text(), c.edits_shown[r]) << "row " << r;
    }
    EXPECT_EQ(Show(form,
                   [&](TPTZSetForm& f) {
                       for (int r = 0; r < 3; ++r) {
                           const auto& u = c.user[static_cast<std::size_t>(r)];
                           if (!u.text) continue;
                           // A click toggles the box, so it is made only when the shown state
                           // differs from the wanted one. In UserEdits row 1 starts ticked and is
                           // clicked off, while row 0 is clicked on.
                           if (f.RowCheckBox(r)->Checked() != u.tick) {
                               ASSERT_TRUE(f.RowCheckBox(r)->UserClick());
                           }
                           // The edit must accept text in an unticked row too: UserEdits types 9
                           // into row 1 after unticking it. A failed assertion leaves the driver
                           // before OK is pressed, and the result check below then fails as well.
                           ASSERT_TRUE(f.RowEdit(r)->UserSetText(u.text));
                       }
                       f.BitBtn1->UserClick();
                   }),
              ui::mrOk);
    // Reading takes place after the dialog has closed, from the form's controls, which outlive the
    // modal loop.
    EXPECT_EQ(ReadPTZLinkage(form), c.read);
    EXPECT_TRUE(Messages().empty());
}

// A negative row shows an unticked box and the text 0, not the stored number. The number is
// therefore lost on a round trip: -5 is shown as 0 and read back as -1. A stored 0 is a ticked row
// and stays 0.
INSTANTIATE_TEST_SUITE_P(Cases, PTZLinkageTest,
                         ::testing::Values(LinkageCase{"Untouched",
                                                       {"-1", "3", "0"},
                                                       {false, true, true},
                                                       {"0", "3", "0"},
                                                       {},
                                                       {"-1", "3", "0"}},
                                           LinkageCase{"AnyNegativeIsUnused",
                                                       {"-5", "-1", "12"},
                                                       {false, false, true},
                                                       {"0", "0", "12"},
                                                       {},
                                                       {"-1", "-1", "12"}},
                                           // An unticked row gives -1 whatever its edit holds; a
                                           // ticked one its trimmed text, unchecked.
                                           LinkageCase{
                                               "UserEdits",
                                               {"-1", "3", "4"},
                                               {false, true, true},
                                               {"0", "3", "4"},
                                               {{{true, " 7 "}, {false, "9"}, {true, "abc"}}},
                                               {"7", "-1", "abc"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading has to turn the text into a number to tell whether the row is used, so x in the middle
// row raises an error. Reading makes no such check: abc typed by the user is returned as it is.
TEST_F(PTZSetTest, LoadOfATextThatIsNoNumberRaisesTheConversionError) {
    TPTZSetForm form(&editor_);
    EXPECT_THROW(LoadPTZLinkage(form, {"1", "x", "2"}), ui::ConvertError);
}

TEST_F(PTZSetTest, CancelReturnsTwo) {
    TPTZSetForm form(&editor_);
    EXPECT_EQ(Show(form, [](TPTZSetForm& f) { f.BitBtn2->UserClick(); }), ui::mrCancel);
}

}  // namespace
}  // namespace quenmar::test
