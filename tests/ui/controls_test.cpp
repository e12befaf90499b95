// The setter and event rules of the control library that every page relies on.
#include <gtest/gtest.h>

#include "platform/ansi.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui.h"

namespace {

using namespace ui;
namespace uit = ui::testing;

// Pins down how controls behave through two entry paths: program setters such as SetText, and the
// User calls, which return false when a user could not do the thing. Most tests build controls
// under the fixture's form, attach counting handlers and compare the counts after each step. Modal
// tests queue a driver that runs inside ShowModal. Drivers, queued answers and recorded messages
// live outside the form, so Reset runs before and after each test to keep them from leaking into
// the next one. The tests leave controls made with new to their parent.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { uit::Reset(); }
    void TearDown() override { uit::Reset(); }
    Form form{nullptr, "TestForm"};
};

// Counts how often an event fired.
struct Counter {
    int n = 0;
    // The returned handler keeps a pointer to this counter, so the counter must stay where it is
    // while the event can still fire. A copied Counter would not receive the counts.
    std::function<void(Control&)> Handler() {
        return [this](Control&) { ++n; };
    }
};

TEST_F(ControlsTest, CheckBoxSetterFiresClickOnlyOnRealChange) {
    auto* box = new CheckBox(&form, "CheckBox1");
    Counter clicks;
    box->OnClick = clicks.Handler();
    // A new box is unchecked, so this sets the value it already has and must stay silent.
    box->SetChecked(false);
    EXPECT_EQ(clicks.n, 0);
    box->SetChecked(true);
    box->SetChecked(true);
    EXPECT_EQ(clicks.n, 1);
    // A user click toggles: the box goes from checked to unchecked and the count from 1 to 2.
    EXPECT_TRUE(box->UserClick());
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks.n, 2);
}

TEST_F(ControlsTest, EditAndSpinEditFireChangeOnlyOnRealChange) {
    auto* edit = new Edit(&form, "Edit1");
    auto* spin = new SpinEdit(&form, "SpinEdit1");
    // The limits are set before the handlers are attached, so a value moved by a new limit would
    // not be counted as an edit.
    spin->SetMinValue(1);
    spin->SetMaxValue(60);
    Counter edits, spins;
    edit->OnChange = edits.Handler();
    spin->OnChange = spins.Handler();
    edit->SetText("abc");
    edit->SetText("abc");
    spin->SetValue(5);
    spin->SetValue(5);
    EXPECT_EQ(edits.n, 1);
    EXPECT_EQ(spins.n, 1);
}

// One row: the bounds, the number passed to SetValue, and the text the control must show
// afterwards.
struct SpinCase {
    int min, max;
    int set;
    std::string expected_text;
};

TEST_F(ControlsTest, SpinEditClampsUnlessBoundsAreEqual) {
    // Between 1 and 60, 99 becomes 60 and -3 becomes 1. Equal bounds mean no limit at all,
    // whatever their value, so 0..0 keeps 70000 and 5..5 keeps -1.
    const SpinCase cases[] = {
        {1, 60, 99, "60"}, {1, 60, -3, "1"}, {1, 60, 30, "30"}, {0, 0, 70000, "70000"},
        {5, 5, -1, "-1"},
    };
    for (const auto& c : cases) {
        // Each row gets a control of its own, so no text or bound from the row before can affect
        // the result.
        SpinEdit spin(&form, "s");
        spin.SetMinValue(c.min);
        spin.SetMaxValue(c.max);
        spin.SetValue(c.set);
        EXPECT_EQ(spin.Text(), c.expected_text) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(ControlsTest, SpinEditReadsItsTextOrMinValue) {
    // The whole text has to be a number: leading spaces and zeros are accepted and a leading $
    // means hexadecimal, so $1A is 1 * 16 + 10 = 26. Text that does not parse, such as 12x or an
    // empty string, yields the minimum, 3.
    struct {
        std::string text;
        int value;
    } cases[] = {{"42", 42}, {"  7", 7}, {"007", 7}, {"abc", 3}, {"", 3}, {"12x", 3},
                 {"$1A", 26}, {"99", 99}};
    SpinEdit spin(&form, "s");
    // No readable row holds 3, so a result of 3 can only come from the fallback to the minimum.
    spin.SetMinValue(3);
    spin.SetMaxValue(50);
    for (const auto& c : cases) {
        spin.SetText(c.text);
        // The text is read as it stands, not clamped: the writers compare that number.
        EXPECT_EQ(spin.Value(), c.value) << '"' << c.text << '"';
    }
}

// Two bars that copy each other's position would recurse without end if a setter fired for an
// unchanged value. The new position must also be stored before OnChange runs, because each handler
// reads it from the bar that fired.
TEST_F(ControlsTest, MirroredTrackBarsDoNotLoop) {
    auto* a = new TrackBar(&form, "TrackBar1");
    auto* b = new TrackBar(&form, "TrackBar2");
    a->SetRange(0, 100);
    b->SetRange(0, 100);
    int fired = 0;
    a->OnChange = [&](Control&) {
        ++fired;
        b->SetPosition(a->Position());
    };
    b->OnChange = [&](Control&) {
        ++fired;
        a->SetPosition(b->Position());
    };
    // a moves to 40 and fires, its handler moves b to 40, b fires and sets a to 40 again. That
    // last call changes nothing, so the chain stops after two events.
    a->SetPosition(40);
    EXPECT_EQ(b->Position(), 40);
    EXPECT_EQ(fired, 2);
    // b clamps 500 to its upper limit of 100 before its handler runs, so a receives 100.
    b->SetPosition(500);  // clamped
    EXPECT_EQ(a->Position(), 100);
}

TEST_F(ControlsTest, ComboBoxIndexSetterIsSilentAndBounded) {
    auto* combo = new ComboBox(&form, "ComboBox1");
    Counter changes;
    combo->OnChange = changes.Handler();
    combo->SetItems({"COM1", "COM2", "COM3"});
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "COM2");
    EXPECT_EQ(changes.n, 0);
    // 3 is just past the last item, -2 lies below the "nothing selected" index of -1, and 100 is
    // far outside. Item 1 is selected again before each try, so that clearing the selection is a
    // visible change.
    for (int bad : {3, -2, 100}) {
        combo->SetItemIndex(1);
        combo->SetItemIndex(bad);
        EXPECT_EQ(combo->ItemIndex(), -1) << bad;
        EXPECT_EQ(combo->Text(), "") << bad;
    }
    combo->SetItemIndex(2);
    // The new list also has an item 2, yet the selection is dropped: an index does not carry over
    // from one list to another.
    combo->SetItems({"A", "B", "C"});
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    // Only the user's choice raises OnChange. The count of 1 also shows that none of the setter
    // calls above fired.
    EXPECT_TRUE(combo->UserSelect(0));
    EXPECT_EQ(changes.n, 1);
    EXPECT_EQ(combo->Text(), "A");
}

TEST_F(ControlsTest, ComboBoxDeleteKeepsTheSelectedItem) {
    ComboBox combo(&form, "c");
    combo.SetItems({"COM1", "COM2", "COM3"});
    combo.SetItemIndex(2);
    // Removing a row above the selected one shifts the index from 2 to 1, so that it still points
    // at COM3.
    combo.Delete(0);
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(combo.Text(), "COM3");
    // This time the selected row itself goes. The selection becomes empty and does not slide to a
    // neighbour.
    combo.Delete(1);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
}

TEST_F(ControlsTest, RadioButtonsAreGroupedByParent) {
    auto* group1 = new GroupBox(&form, "GroupBox1");
    auto* group2 = new GroupBox(&form, "GroupBox2");
    // The parent alone forms the group: a and b exclude each other, while c sits in another box
    // and is left alone.
    auto* a = new RadioButton(group1, "A");
    auto* b = new RadioButton(group1, "B");
    auto* c = new RadioButton(group2, "C");
    Counter a_clicks, b_clicks;
    a->OnClick = a_clicks.Handler();
    b->OnClick = b_clicks.Handler();
    a->SetChecked(true);
    c->SetChecked(true);
    // b's click unchecks a without an event, so a's count stays at the 1 from its own SetChecked
    // above.
    EXPECT_TRUE(b->UserClick());
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(c->Checked());  // another parent, another group
    EXPECT_EQ(a_clicks.n, 1);   // unchecking fires nothing
    EXPECT_EQ(b_clicks.n, 1);
}

TEST_F(ControlsTest, DisabledOrHiddenControlsKeepValuesAndSetters) {
    auto* box = new CheckBox(&form, "CheckBox1");
    auto* edit = new Edit(&form, "Edit1");
    box->SetChecked(true);
    edit->SetText("x");
    // Disabling or hiding restricts the user and not the program: values stay readable and setters
    // go on working, while the User calls below return false and change nothing.
    box->SetEnabled(false);
    edit->SetVisible(false);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(edit->Text(), "x");
    box->SetChecked(false);
    edit->SetText("y");
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(edit->Text(), "y");
    // The user cannot operate them.
    EXPECT_FALSE(box->UserClick());
    EXPECT_FALSE(edit->UserSetText("z"));
    EXPECT_EQ(edit->Text(), "y");
}

TEST_F(ControlsTest, UserCannotReachControlsOnHiddenPages) {
    auto* pages = new PageControl(&form, "PageControl1");
    auto* sheet0 = new TabSheet(pages, "TabSheet1", "one");
    auto* sheet1 = new TabSheet(pages, "TabSheet2", "two");
    auto* on0 = new Button(sheet0, "B0");
    auto* on1 = new Button(sheet1, "B1");
    // The first sheet is shown without being asked for, so a button on it can be used while one on
    // the second sheet cannot.
    EXPECT_TRUE(on0->Operable());
    EXPECT_FALSE(on1->UserClick());
    // A sheet whose tab is hidden cannot be chosen by the user. Showing the tab again makes it
    // selectable but does not switch to it.
    sheet1->SetTabVisible(false);
    EXPECT_FALSE(pages->UserSelect(1));
    sheet1->SetTabVisible(true);
    Counter changes;
    pages->OnChange = changes.Handler();
    pages->SetActivePageIndex(1);  // programmatic: no event
    EXPECT_EQ(changes.n, 0);
    EXPECT_TRUE(on1->Operable());
    // The user's switch does fire, which takes the count from 0 to 1.
    EXPECT_TRUE(pages->UserSelect(0));
    EXPECT_EQ(changes.n, 1);
    EXPECT_EQ(pages->ActivePage(), sheet0);
}

TEST_F(ControlsTest, RemovingAPageKeepsTheShownPage) {
    auto* pages = new PageControl(&form, "PageControl1");
    auto* a = new TabSheet(pages, "A", "a");
    new TabSheet(pages, "B", "b");
    auto* c = new TabSheet(pages, "C", "c");
    pages->SetActivePage(c);
    // C moves from index 2 to index 1 here. The control has to follow the page itself, since a
    // stored index of 2 would now point past the end.
    delete a;
    EXPECT_EQ(pages->ActivePage(), c);
    // With the shown page gone, the one remaining page takes its place, so ActivePage is not null.
    delete c;
    EXPECT_EQ(pages->ActivePage()->Name(), "B");

    auto* book = new Notebook(&form, "Notebook");
    auto* p0 = new Panel(book, "p0");
    auto* p1 = new Panel(book, "p1");
    book->SetPageIndex(1);
    // The same rule for a Notebook: p1 stays shown although its index drops from 1 to 0.
    delete p0;
    EXPECT_EQ(book->Page(book->PageIndex()), p1);
}

TEST_F(ControlsTest, ListViewFiresOneChangePerRowChange) {
    auto* list = new ListView(&form, "LinkChnListView");
    list->Checkboxes = true;
    list->AddColumn("通道", 100);
    Counter changes;
    list->OnChange = changes.Handler();
    list->AddItem("通道1");
    list->AddItem("通道2", {"a"});
    EXPECT_EQ(changes.n, 0);  // adding rows fires nothing
    list->SetChecked(1, true);
    EXPECT_EQ(changes.n, 1);
    // ChangedIndex tells a handler which row the latest change was about.
    EXPECT_EQ(list->ChangedIndex(), 1);
    // Neither this call nor the caption below alters a value, so the count stays at 1.
    list->SetChecked(1, true);
    list->SetItemCaption(0, "通道1");
    EXPECT_EQ(changes.n, 1);
    // Row 0 has no sub-items yet. Writing number 3 must make room for it, and the skipped ones
    // read as empty, as does any index past the end.
    list->SetSubItem(0, 3, "hidden");  // past the one visible column
    EXPECT_EQ(changes.n, 2);
    EXPECT_EQ(list->SubItem(0, 3), "hidden");
    EXPECT_EQ(list->SubItem(0, 1), "");
    EXPECT_EQ(list->SubItem(1, 9), "");
    list->SetSelected(0, true);
    EXPECT_EQ(changes.n, 3);
    // Without MultiSelect a new selection replaces the old one. Two rows change, so two events
    // arrive and the count goes from 3 to 5.
    EXPECT_TRUE(list->UserSelect(1));  // deselects row 0, selects row 1
    EXPECT_EQ(changes.n, 5);
    EXPECT_EQ(list->ItemIndex(), 1);
}

TEST_F(ControlsTest, ListViewColumnsAtRunTimeAndMultiSelection) {
    ListView list(&form, "RecordListView0");
    list.MultiSelect = true;
    for (const char* c : {"开始时间", "结束时间", "帧率", "子通道帧率"}) list.AddColumn(c, 60);
    // Four columns were added, so index 3 is the last one and the first three keep their places.
    list.DeleteColumn(3);
    ASSERT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.Columns()[2].caption, "帧率");
    list.SetColumnCaption(0, "Start");
    // There is no column 5. The call is ignored and does not add a column.
    list.SetColumnCaption(5, "none");
    EXPECT_EQ(list.Columns()[0].caption, "Start");
    EXPECT_EQ(list.Columns()[0].width, 60);
    for (int i = 0; i < 3; ++i) list.AddItem("r" + std::to_string(i));
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    EXPECT_EQ(list.SelCount(), 2);
    // Row 2 was selected last, yet ItemIndex reports row 0, the first selected row.
    EXPECT_EQ(list.ItemIndex(), 0);
}

TEST_F(ControlsTest, ListBoxCurrentRowIsSeparateFromSelection) {
    ListBox list(&form, "ListBoxUser");
    list.MultiSelect = true;
    list.SetItems({"系统管理员", "张三", "李四"});
    list.SetSelected(1, true);
    list.SetSelected(2, true);
    // In a multi-select list the current row moves without selecting anything: rows 1 and 2 stay
    // selected and row 0 does not join them.
    list.SetItemIndex(0);
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_FALSE(list.Selected(0));
    EXPECT_EQ(list.SelCount(), 2);
    // Removing row 1 moves the last row from 2 to 1, and its selection must move with it.
    list.Delete(1);
    EXPECT_TRUE(list.Selected(1));  // 李四 keeps its selection
    list.ClearSelection();
    list.SetItemIndex(-1);
    EXPECT_EQ(list.SelCount(), 0);
    EXPECT_EQ(list.ItemIndex(), -1);

    ListBox single(&form, "single");
    single.SetItems({"a", "b"});
    // In a single-select list the current row and the selected row are one and the same, so
    // setting the index also selects.
    single.SetItemIndex(1);
    EXPECT_TRUE(single.Selected(1));
    EXPECT_EQ(single.SelCount(), 1);
}

TEST_F(ControlsTest, TabSetChangeReceivesNewIndexBeforeTheSwitch) {
    TabSet tabs(&form, "SelectChnTabSet");
    tabs.SetTabs({" 1", " 2", " 3"});
    std::vector<std::pair<int, int>> seen;  // (new index, index at the time)
    bool allow_next = true;
    // The handler runs before the switch: index is the tab asked for, while TabIndex still returns
    // the old one. Setting allow to false keeps the old tab.
    tabs.OnTabChange = [&](TabSet& t, int index, bool& allow) {
        seen.emplace_back(index, t.TabIndex());
        allow = allow_next;
    };
    tabs.SetTabIndex(0);
    tabs.SetTabIndex(0);  // unchanged: no event
    EXPECT_TRUE(tabs.UserSelect(2));
    allow_next = false;
    // True means that the click reached the control, not that the tab changed. The handler
    // refuses, so tab 2 stays current.
    EXPECT_TRUE(tabs.UserSelect(1));
    EXPECT_EQ(tabs.TabIndex(), 2);
    tabs.SetTabIndex(7);  // no such tab
    EXPECT_EQ(tabs.TabIndex(), 2);
    // The three entries are the first choice with no tab before it, the move from 0 to 2, and the
    // refused move from 2 to 1. Setting the same tab again and setting index 7 leave no entry.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, -1}, {2, 0}, {1, 2}}));
    tabs.ClearTabs();
    EXPECT_EQ(tabs.TabIndex(), -1);
}

TEST_F(ControlsTest, NotebookShowsOnePage) {
    auto* book = new Notebook(&form, "NotebookUser");
    auto* p0 = new Panel(book, "page0");
    auto* p1 = new Panel(book, "page1");
    auto* edit = new Edit(p1, "EditUser");
    // The first page is shown from the start, so the edit on the second cannot be used until
    // PageIndex is 1.
    EXPECT_FALSE(edit->Operable());
    book->SetPageIndex(1);
    EXPECT_TRUE(edit->Operable());
    auto* on_hidden_page = new Button(p0, "b");
    EXPECT_FALSE(on_hidden_page->Operable());
    // An index without a page is ignored and the current page stays. A ComboBox differs here: it
    // clears its selection.
    book->SetPageIndex(5);
    EXPECT_EQ(book->PageIndex(), 1);
}

TEST_F(ControlsTest, FontsInheritFromTheParent) {
    auto* panel = new Panel(&form, "Panel1");
    auto* label = new Label(panel, "Label1");
    // Neither the panel nor the label has a font of its own yet, so the form's font reaches the
    // label through the panel.
    form.SetFont({"宋体", 12, false, clWindowText});
    EXPECT_EQ(label->GetFont().name, "宋体");
    panel->SetFont({"MS Sans Serif", 11, true, clNavy});
    EXPECT_EQ(label->GetFont().name, "MS Sans Serif");
    EXPECT_TRUE(label->GetFont().bold);
    // From here on the label has its own font, and the panel's next change must no longer reach
    // it.
    label->SetFont({"Arial", 14, false, clMaroon});
    panel->SetFont({"宋体", 12, false, clWindowText});
    EXPECT_EQ(label->GetFont().name, "Arial");
}

TEST_F(ControlsTest, EditStyles) {
    Edit edit(&form, "EditPassword1");
    edit.SetPasswordChar('*');
    EXPECT_EQ(edit.PasswordChar(), '*');
    EXPECT_EQ(edit.GetColor(), clWindow);
    edit.SetReadOnly(true);
    EXPECT_EQ(edit.GetColor(), clBtnFace);
    EXPECT_FALSE(edit.UserSetText("typed"));
    edit.SetReadOnly(false);
    edit.SetMaxLength(3);
    EXPECT_TRUE(edit.UserSetText("中文abc"));
    EXPECT_EQ(edit.Text(), "中");
    edit.SelectAll();
    EXPECT_EQ(edit.SelStart(), 0);
    EXPECT_EQ(edit.SelLength(), 1);
}

// An edit's limit is bytes of the system code page (GBK here, unless a row sets another), as the
// files and records hold the text; what the program sets is shown whole.
TEST_F(ControlsTest, AnEditsLimitCountsBytesOfTheCodePageForTypingAndPasting) {
    enum class By { Typing, Pasting, PastingOverAll, WholeText };
    struct Case {
        const char* what;
        int limit;
        const char* stored;  // SetText, before the user
        By by;
        const char* input;
        const char* shown;
        const char* code_page = "GBK";
    };
    const std::string doors25 = [] {
        std::string s;
        for (int i = 0; i < 25; ++i) s += "门";
        return s;
    }();
    const std::string doors10 = doors25.substr(0, 30), doors14 = doors25.substr(0, 42),
                      doors13 = doors25.substr(0, 39);
    const Case cases[] = {
        {"ASCII typed", 5, "", By::Typing, "abcdefg", "abcde"},
        {"two-byte characters pasted, cut at a character", 5, "", By::Pasting, "门门门", "门门"},
        {"a typed character that does not fit is refused, a smaller one after it is not", 5, "ab",
         By::Typing, "门门x", "ab门x"},
        {"a paste stops at the first character that does not fit", 6, "xyz", By::Pasting,
         "ab门c", "xyzab"},
        {"a paste longer than the limit", 20, "", By::Pasting, doors25.c_str(), doors10.c_str()},
        {"25 typed into 20 bytes", 20, "", By::Typing, doors25.c_str(), doors10.c_str()},
        {"a paste over the whole text frees its bytes", 4, "abcd", By::PastingOverAll, "门门x",
         "门门"},
        {"a stored text longer than the limit is kept", 20, doors14.c_str(), By::Typing, "a",
         doors14.c_str()},
        {"deleting from a stored text too long is taken", 20, doors14.c_str(), By::WholeText,
         doors13.c_str(), doors13.c_str()},
        {"the whole new text: only what was inserted is cut", 4, "ab", By::WholeText, "a门门b",
         "a门b"},
        {"limit 0 is none", 0, "", By::Pasting, doors25.c_str(), doors25.c_str()},
        {"a character GBK lacks stays as typed and counts one byte", 4, "", By::Pasting,
         "a😀b门", "a😀b"},
        {"under 1252 a Chinese character counts one byte", 4, "", By::Pasting, "门门门门门",
         "门门门门", "CP1252"},
        {"under 1252 a Latin letter is one byte", 3, "", By::Typing, "éééé",
         "ééé", "CP1252"},
    };
    for (const Case& c : cases) {
        platform::ansi::SetCodePage(c.code_page);
        Edit edit(&form, "CameraNameEdit");
        edit.SetMaxLength(c.limit);
        edit.SetText(c.stored);
        EXPECT_EQ(edit.Text(), c.stored) << c.what;
        switch (c.by) {
            case By::Typing:
                EXPECT_TRUE(edit.UserType(c.input)) << c.what;
                break;
            case By::PastingOverAll:
                edit.SelectAll();
                [[fallthrough]];
            case By::Pasting:
                EXPECT_TRUE(edit.UserPaste(c.input)) << c.what;
                break;
            case By::WholeText:
                EXPECT_TRUE(edit.UserSetText(c.input)) << c.what;
                break;
        }
        EXPECT_EQ(edit.Text(), c.shown) << c.what;
    }
    platform::ansi::SetCodePage("GBK");
}

TEST_F(ControlsTest, TypingAndPastingGoInAtTheCaretAndFireChange) {
    Edit edit(&form, "EditUser");
    Counter changes;
    edit.OnChange = changes.Handler();
    edit.SetText("ab");
    EXPECT_TRUE(edit.UserType("门c"));
    EXPECT_EQ(edit.SelStart(), 4);
    EXPECT_TRUE(edit.UserPaste("de"));
    EXPECT_EQ(edit.Text(), "ab门cde");
    EXPECT_EQ(changes.n, 4);
    edit.SetReadOnly(true);
    EXPECT_FALSE(edit.UserType("x"));
    EXPECT_FALSE(edit.UserPaste("x"));
    EXPECT_EQ(edit.Text(), "ab门cde");
}

TEST_F(ControlsTest, MaskedEditTakesOnlyWhatFitsItsPlaces) {
    MaskEdit edit(&form, "CamXEdit");
    edit.SetEditMask("999;1; ");
    edit.SetText("8");
    // The mask has three places that take digits or blanks, and they may stay empty. A fourth
    // digit, a letter, a sign or a point makes the control refuse the whole entry and not just the
    // character that does not fit.
    const std::pair<const char*, bool> typed[] = {
        {"16", true}, {" 8 ", true}, {"352", true}, {"", true},
        {"3520", false}, {"1a", false}, {"-8", false}, {"8.", false}};
    for (auto [text, taken] : typed) {
        // Starting from 8 each time shows that a refused entry leaves the old text in place.
        edit.SetText("8");
        EXPECT_EQ(edit.UserSetText(text), taken) << text;
        EXPECT_EQ(edit.Text(), taken ? text : "8") << text;
    }
    // The program's own text is not filtered.
    edit.SetText("12x");
    EXPECT_EQ(edit.Text(), "12x");
}

TEST_F(ControlsTest, FocusFollowsSetFocus) {
    auto* a = new Edit(&form, "a");
    auto* b = new DateTimePicker(&form, "b");
    a->SetFocus();
    EXPECT_TRUE(a->Focused());
    int exits = 0;
    a->OnExit = [&](Control&) { ++exits; };
    a->SetFocus();  // already focused: no exit
    // Focusing b takes the focus from a, which is the one exit counted. Focusing b a second time
    // below adds none.
    b->SetFocus();
    EXPECT_FALSE(a->Focused());
    EXPECT_EQ(form.ActiveControl(), b);
    EXPECT_EQ(exits, 1);
    b->SetFocus();
    EXPECT_EQ(exits, 1);
}

TEST_F(ControlsTest, FindLocatesControlsByNameAndKind) {
    auto* panel = new Panel(&form, "Panel1");
    new Edit(panel, "Edit1");
    // The edit sits on the panel, so the search has to go below the form's direct children.
    EXPECT_NE(form.Find<Edit>("Edit1"), nullptr);
    // The name exists but the kind is wrong, which Find reports as null. Get throws instead, for
    // callers that cannot go on without the control.
    EXPECT_EQ(form.Find<CheckBox>("Edit1"), nullptr);
    EXPECT_THROW(form.Get<Edit>("Nope"), std::logic_error);
}

// ---------------------------------------------------------------------------------------------
// Modal forms, message boxes, timers, the conversion error

TEST_F(ControlsTest, ShowModalHandsTheFormToTheDriver) {
    auto* ok = new Button(&form, "BitBtn1");
    ok->SetModalResult(mrOk);
    std::vector<std::string> steps;
    form.OnShow = [&](Form&) { steps.push_back("show"); };
    form.OnClose = [&](Form&) { steps.push_back("close"); };
    // The driver stands in for the user and runs inside ShowModal, after OnShow and before
    // OnClose. Clicking a button that has a modal result gives the form that result.
    uit::PushDriver([&](Form& f) {
        steps.push_back("driver " + f.Name());
        EXPECT_TRUE(f.Modal());
        f.Get<Button>("BitBtn1").UserClick();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(steps, (std::vector<std::string>{"show", "driver TestForm", "close"}));
    EXPECT_FALSE(form.Modal());
    // Without a driver the form closes as if by its close box.
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(ControlsTest, ButtonSetsModalResultBeforeItsHandler) {
    auto* b = new Button(&form, "BitBtn1");
    // This button has no modal result, so the handler must find mrNone and choose mrOk. A result
    // of 99 would mean that the form already held one.
    b->OnClick = [&](Control&) { form.SetModalResult(form.ModalResult() == mrNone ? mrOk : 99); };
    auto* cancel = new Button(&form, "BitBtn2");
    cancel->SetModalResult(mrCancel);
    uit::PushDriver([&](Form&) { b->UserClick(); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // The form is shown again after ending with mrOk. The earlier result must not survive into
    // this run.
    uit::PushDriver([&](Form&) { cancel->UserClick(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(ControlsTest, NestedModalFormsTakeDriversInOrder) {
    Form dialog(&form, "ChnSelectForm");
    (new Button(&dialog, "BitBtn1"))->SetModalResult(mrOk);
    auto* open = new Button(&form, "Open");
    int dialog_result = 0;
    // This ShowModal runs inside the outer driver's click, so the outer driver waits here until
    // the dialog has closed.
    open->OnClick = [&](Control&) { dialog_result = dialog.ShowModal(); };
    // Drivers are taken first in, first out. The outer form uses this one, and the dialog opened
    // within it uses the next, so the order of the two PushDriver calls matters.
    uit::PushDriver([&](Form&) {
        open->UserClick();
        form.SetModalResult(mrOk);
    });
    uit::PushDriver([](Form& d) { d.Get<Button>("BitBtn1").UserClick(); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(dialog_result, mrOk);
    EXPECT_EQ(uit::PendingDrivers(), 0u);
}

TEST_F(ControlsTest, MessageBoxesAreRecordedAndAnswered) {
    Button b(&form, "b");
    // Only the first box gets a queued answer. Later ones fall back to a default: mrYes for YesNo
    // and mrOk for Ok.
    uit::QueueMessageAnswer(mrNo);
    EXPECT_EQ(ShowMessageBox(&b, "删除?", "提示信息", MsgIcon::Question, MsgButtons::YesNo), mrNo);
    EXPECT_EQ(ShowMessageBox(&form, "t", "c", MsgIcon::Question, MsgButtons::YesNo), mrYes);
    EXPECT_EQ(ShowMessageBox(nullptr, "i", "c", MsgIcon::Information, MsgButtons::Ok), mrOk);
    ShowMessage("登陆失败！");
    const auto& m = uit::Messages();
    ASSERT_EQ(m.size(), 4u);
    // The box was opened for a button, but the record names the form it stands on. A null owner is
    // recorded as an empty name.
    EXPECT_EQ(m[0].owner, "TestForm");
    EXPECT_EQ(m[0].text, "删除?");
    EXPECT_EQ(m[0].caption, "提示信息");
    EXPECT_EQ(m[0].icon, MsgIcon::Question);
    EXPECT_EQ(m[0].answer, mrNo);
    EXPECT_EQ(m[2].owner, "");
    EXPECT_EQ(m[3].text, "登陆失败！");
    EXPECT_EQ(m[3].caption, ApplicationTitle());
    EXPECT_EQ(m[3].icon, MsgIcon::None);
}

TEST_F(ControlsTest, ConversionErrorEndsTheActionAfterItsBox) {
    auto* edit = new Edit(&form, "PortEdit");
    auto* apply = new Button(&form, "ApplyBitBtn");
    std::vector<int> stored;
    apply->OnClick = [&](Control&) {
        stored.push_back(StrToInt("12"));
        // The text is 12a, so this conversion throws and leaves the handler with only 12 stored.
        stored.push_back(StrToInt(edit->Text()));
        stored.push_back(3);  // never reached
    };
    edit->SetText("12a");
    uit::PushDriver([&](Form&) {
        // The exception ends at the event: the click returns false, one error box is recorded, and
        // the driver carries on with the form still open.
        EXPECT_FALSE(apply->UserClick());
        EXPECT_EQ(form.Get<Edit>("PortEdit").Text(), "12a");
    });
    form.ShowModal();
    EXPECT_EQ(stored, std::vector<int>{12});
    ASSERT_EQ(uit::Messages().size(), 1u);
    EXPECT_EQ(uit::Messages()[0].text, "'12a' is not a valid integer value");
    EXPECT_EQ(uit::Messages()[0].owner, "TestForm");
    EXPECT_EQ(uit::Messages()[0].icon, MsgIcon::Error);
}

TEST_F(ControlsTest, NoExceptionLeavesAnEvent) {
    Button b(&form, "b");
    // A thrown value that is not a std::exception has no text to show, so it leaves no box. That
    // is why only one message is counted below.
    b.OnClick = [](Control&) { throw 42; };
    EXPECT_FALSE(b.UserClick());
    b.OnClick = [](Control&) { throw std::runtime_error("disk full"); };
    EXPECT_FALSE(b.UserClick());
    ASSERT_EQ(uit::Messages().size(), 1u);
    EXPECT_EQ(uit::Messages()[0].text, "disk full");
    // A driver that throws is contained as well, and the form closes with mrCancel.
    uit::PushDriver([](Form&) { throw std::logic_error("driver"); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(ControlsTest, OneShotTimerStopsItself) {
    Timer& t = form.AddTimer("ChangeShapeTimer");
    int fired = 0;
    t.OnTimer = [&](Timer& self) {
        // Disabling itself first makes this a one-shot timer, so the second RunTimers below finds
        // nothing to fire.
        self.SetEnabled(false);
        ++fired;
    };
    // Setting an interval does not start the timer. It has to be enabled as well, so the first run
    // fires nothing.
    t.SetInterval(50);
    uit::RunTimers();
    EXPECT_EQ(fired, 0);
    t.SetEnabled(true);
    uit::RunTimers();
    uit::RunTimers();
    EXPECT_EQ(fired, 1);
}

TEST_F(ControlsTest, CanvasOperationsAreKeptInOrder) {
    auto* panel = new Panel(&form, "AlarmPanel");
    {
        // The canvas lives only in this block, while the log belongs to the panel and can still be
        // read after the canvas is gone.
        Canvas canvas(*panel);
        canvas.SetBkColor(clBlack);
        canvas.FillRect({1, 1, 15, 15}, {Brush::Style::DiagCross, clLime});
        canvas.FrameRect({0, 0, 16, 16}, {Brush::Style::Solid, clRed});
    }
    const auto& log = CanvasLog(*panel);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, Canvas::Op::Kind::BkColor);
    EXPECT_EQ(log[1].brush.style, Brush::Style::DiagCross);
    EXPECT_EQ(log[1].brush.color, MakeColor(0, 255, 0));
    EXPECT_EQ(log[2].rect, (Rect{0, 0, 16, 16}));
    ClearCanvasLog(*panel);
    EXPECT_TRUE(CanvasLog(*panel).empty());
}

// A backend's mirror that records what it was told.
struct RecordingPeer : Peer {
    // Not owned: the vector must outlive the peer, which writes through this pointer on each
    // change.
    std::vector<Change>* seen;
    explicit RecordingPeer(std::vector<Change>* s) : seen(s) {}
    void Changed(Change what, int) override { seen->push_back(what); }
};

TEST_F(ControlsTest, DisplayFieldsTellTheBackendOncePerRealChange) {
    auto* button = new Button(&form, "BitBtn1");
    auto* label = new Label(&form, "Label1");
    auto* panel = new Panel(&form, "AlarmPanel");
    auto* shape = new Shape(panel, "MotionCell0");
    auto* view = new ListView(&form, "ChnListView");
    auto* combo = new ComboBox(&form, "ComboBox1");
    auto* list = new ListBox(&form, "ListBox1");
    auto* bar = new TrackBar(&form, "TrackBar1");
    struct Case {
        const char* field;
        Control* control;
        std::function<void()> set;  // sets a value other than the default, twice
    };
    // Each row assigns the same new value twice. The first assignment must reach the peer as one
    // Style change and the second must be dropped, so a value equal to the default would make a
    // row fail.
    const std::vector<Case> cases = {
        {"Default", button, [&] { button->Default = true; button->Default = true; }},
        {"Transparent", label, [&] { label->Transparent = false; label->Transparent = false; }},
        {"Alignment", label,
         [&] { label->Alignment = Alignment::Center; label->Alignment = Alignment::Center; }},
        {"WordWrap", label, [&] { label->WordWrap = true; label->WordWrap = true; }},
        {"BevelOuter", panel,
         [&] { panel->BevelOuter = Panel::Bevel::None; panel->BevelOuter = Panel::Bevel::None; }},
        {"ShapeKind", shape,
         [&] { shape->ShapeKind = Shape::Kind::Circle; shape->ShapeKind = Shape::Kind::Circle; }},
        {"PenColor", shape, [&] { shape->PenColor = clRed; shape->PenColor = clRed; }},
        {"BrushColor", shape, [&] { shape->BrushColor = clLime; shape->BrushColor = clLime; }},
        {"Checkboxes", view, [&] { view->Checkboxes = true; view->Checkboxes = true; }},
        {"GridLines", view, [&] { view->GridLines = true; view->GridLines = true; }},
        {"RowSelect", view, [&] { view->RowSelect = true; view->RowSelect = true; }},
        {"ReadOnlyCaptions", view,
         [&] { view->ReadOnlyCaptions = true; view->ReadOnlyCaptions = true; }},
        {"ListView MultiSelect", view, [&] { view->MultiSelect = true; view->MultiSelect = true; }},
        {"DropDownCount", combo, [&] { combo->DropDownCount = 15; combo->DropDownCount = 15; }},
        {"ListBox MultiSelect", list, [&] { list->MultiSelect = true; list->MultiSelect = true; }},
        {"Frequency", bar, [&] { bar->Frequency = 5; bar->Frequency = 5; }},
        {"LineSize", bar, [&] { bar->LineSize = 2; bar->LineSize = 2; }},
    };
    for (const Case& c : cases) {
        std::vector<Change> seen;
        c.control->SetPeer(std::make_unique<RecordingPeer>(&seen));
        c.set();
        EXPECT_EQ(seen, std::vector<Change>{Change::Style}) << c.field;
        // The peer points at this round's vector, so it has to be detached before the vector goes
        // out of scope.
        c.control->SetPeer(nullptr);
    }
    EXPECT_TRUE(button->Default);
    EXPECT_EQ(combo->DropDownCount, 15);
    EXPECT_EQ(shape->BrushColor, clLime);
}

// A sheet that was never shown has no mirror of its own; its tab is the page control's, which
// must hear of every caption, in either language direction.
TEST_F(ControlsTest, APageControlIsToldOfEveryCaptionOfItsSheets) {
    struct TabsPeer : Peer {
        std::vector<std::pair<Change, int>> seen;
        void Changed(Change what, int index) override { seen.emplace_back(what, index); }
    };
    auto* pages = new PageControl(&form, "PageControl1");
    auto* shown = new TabSheet(pages, "TabSheet1", "系统参数设置");
    auto* never_shown = new TabSheet(pages, "TabSheet2", "图像属性及自动录像参数设置");
    auto peer = std::make_unique<TabsPeer>();
    TabsPeer* tabs = peer.get();
    pages->SetPeer(std::move(peer));
    const std::pair<TabSheet*, const char*> switches[] = {
        {never_shown, "Video settings"}, {shown, "System settings"},
        {never_shown, "图像属性及自动录像参数设置"}, {shown, "系统参数设置"}};
    for (auto [sheet, caption] : switches) {
        tabs->seen.clear();
        sheet->SetCaption(caption);
        sheet->SetCaption(caption);  // the same text again: nothing to show
        EXPECT_EQ(tabs->seen, (std::vector<std::pair<Change, int>>{{Change::Tabs, sheet->PageIndex()}}))
            << caption;
        EXPECT_EQ(sheet->Caption(), caption);
    }
    tabs->seen.clear();
    never_shown->SetTabVisible(false);
    EXPECT_EQ(tabs->seen, (std::vector<std::pair<Change, int>>{{Change::Tabs, 1}}));
    pages->SetPeer(nullptr);
}

TEST_F(ControlsTest, ACopiedDisplayFieldIsAValueOfItsOwn) {
    auto* a = new Button(&form, "BitBtn1");
    auto* b = new Button(&form, "BitBtn2");
    std::vector<Change> seen_a, seen_b;
    a->SetPeer(std::make_unique<RecordingPeer>(&seen_a));
    b->SetPeer(std::make_unique<RecordingPeer>(&seen_b));
    a->Default = true;
    b->Default = a->Default;  // assigns the value, to b only
    // The copy takes the value and not the link to the button, so the assignment below changes
    // only the copy and neither peer hears of it.
    auto copy = a->Default;
    copy = false;
    EXPECT_TRUE(a->Default);
    EXPECT_TRUE(b->Default);
    EXPECT_FALSE(copy);
    EXPECT_EQ(seen_a, std::vector<Change>{Change::Style});
    EXPECT_EQ(seen_b, std::vector<Change>{Change::Style});
}

}  // namespace
