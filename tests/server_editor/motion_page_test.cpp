// The motion page: its keys in AlarmSet.Ext (a file without them, a sample where every value
// differs from both defaults), the grid painted with the mouse, short rows completed at load,
// the copy to channels and the channel switch.
#include <map>

#include "editor_fixture.h"
#include "server_editor/motion_page.h"

namespace editor_test {
namespace {

using quenmar::MotionPage;

class MotionPageTest : public BothFormsTest {
  protected:
    fs::path AlarmSet() const { return SiteFile("AlarmSet.Ext"); }
    int Columns() const { return IsKX() ? 11 : 10; }
    int Rows() const { return IsKX() ? 9 : 10; }
    static MotionPage& Page(TServerEditorForm& f) { return f.Motion(); }
    static ui::Shape& Cell(TServerEditorForm& f, int r, int c) {
        const int columns = f.FamilyId() == quenmar::BoardFamily::KX ? 11 : 10;
        return *f.Motion().MotionGrid[static_cast<std::size_t>(r * columns + c)];
    }
    static std::vector<int> Tags(TServerEditorForm& f) {
        std::vector<int> tags;
        for (const ui::Shape* cell : f.Motion().MotionGrid) tags.push_back(cell->Tag());
        return tags;
    }
    // The row keys of a grid section: "1=0011..." lines.
    std::string GridLines(const std::vector<std::string>& rows) const {
        std::string text;
        for (std::size_t r = 0; r < rows.size(); ++r)
            text += std::to_string(r + 1) + "=" + rows[r] + "\r\n";
        return text;
    }
};

// Without any of the page's keys every control shows its loader default; an Apply then writes
// the keys whose loader default differs from their comparison default, and nothing else.
TEST_P(MotionPageTest, AFileWithoutThePagesKeysShowsTheLoaderDefaults) {
    WriteText(AlarmSet(), "");
    std::string applied, changed;
    Open([&](TServerEditorForm& f) {
        MotionPage& page = Page(f);
        ShowPageOf(*page.CheckBox6);
        if (IsKX()) {
            EXPECT_EQ(page.TrackBar1->Position(), 2);
            EXPECT_EQ(page.TrackBar2->Position(), 0);
            EXPECT_EQ(page.TrackBar3->Position(), 9);
            EXPECT_EQ(page.Label24->Caption(), "2");
            EXPECT_EQ(page.Label31->Caption(), "0");
            EXPECT_EQ(page.Label34->Caption(), "9");
        } else {
            EXPECT_EQ(page.TrackBar1, nullptr);
        }
        EXPECT_FALSE(page.CheckBox6->Checked());
        for (int i = 0; i < 32; ++i) EXPECT_FALSE(page.OutChnListView->Checked(i)) << i;
        EXPECT_EQ(Tags(f), std::vector<int>(f.Motion().MotionGrid.size(), 0));
        EXPECT_FALSE(page.IsMotionAreaSet());
        // Loading wrote nothing: an absent row reads as long enough.
        EXPECT_EQ(Staged("AlarmSet.Ext"), "");
        EXPECT_FALSE(ApplyEnabled(f));
        Click(f, "CheckBox6");
        Click(f, "CheckBox6");
        Click(f, "ApplyBitBtn");
        EXPECT_FALSE(ApplyEnabled(f));
        applied = Staged("AlarmSet.Ext");
        if (IsKX()) ASSERT_TRUE(page.TrackBar1->UserSetPosition(5));
        else CheckRow(f, "OutChnListView", 4, true);
        EXPECT_TRUE(ApplyEnabled(f));
        Click(f, "ApplyBitBtn");
        changed = Staged("AlarmSet.Ext");
    });
    const std::string zeros(32, '0');
    if (IsKX()) {
        const std::string rows = GridLines(std::vector<std::string>(9, std::string(11, '0')));
        EXPECT_EQ(applied, "[ENCODER0]\r\nAlarmSense=9\r\nMotionOutputChn=" + zeros +
                               "\r\n[ALARM MOTION0]\r\n" + rows);
        EXPECT_EQ(changed, "[ENCODER0]\r\nAlarmSense=9\r\nMotionOutputChn=" + zeros +
                               "\r\nAlarmY=5\r\n[ALARM MOTION0]\r\n" + rows);
    } else {
        EXPECT_EQ(applied, "[ENCODER0]\r\nMotionOutputChn=" + zeros + "\r\n");
        EXPECT_EQ(changed, "[ENCODER0]\r\nMotionOutputChn=00001000000000000000000000000000\r\n");
    }
}

// The sample holds a value of its own in every key: each control shows it, and with every
// control changed the file differs in exactly those lines.
TEST_P(MotionPageTest, EveryControlShowsItsKeyAndEveryChangeReachesItsLine) {
    const std::string before = ReadText(AlarmSet());
    std::string after;
    Open([&](TServerEditorForm& f) {
        MotionPage& page = Page(f);
        ShowPageOf(*page.CheckBox6);
        if (IsKX()) {
            EXPECT_EQ(page.TrackBar1->Position(), 9);
            EXPECT_EQ(page.TrackBar2->Position(), 1);
            EXPECT_EQ(page.TrackBar3->Position(), 5);
            EXPECT_EQ(page.Label24->Caption(), "9");
            EXPECT_EQ(page.Label31->Caption(), "1");
            EXPECT_EQ(page.Label34->Caption(), "5");
        }
        EXPECT_TRUE(page.CheckBox6->Checked());
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(page.OutChnListView->Checked(i), i == 1 || i == (IsKX() ? 8 : 16)) << i;
        // Sample area: rows 2..7 (KX) / 3..8 (QZ), columns 3..9 / 3..8, counted from 1.
        for (int r = 0; r < Rows(); ++r)
            for (int c = 0; c < Columns(); ++c)
                EXPECT_EQ(Cell(f, r, c).Tag(),
                          IsKX() ? (r >= 1 && r <= 6 && c >= 2 && c <= 8)
                                 : (r >= 2 && r <= 7 && c >= 2 && c <= 7))
                    << r << "," << c;
        EXPECT_FALSE(ApplyEnabled(f));

        if (IsKX()) {
            ASSERT_TRUE(page.TrackBar1->UserSetPosition(3));
            ASSERT_TRUE(page.TrackBar2->UserSetPosition(6));
            ASSERT_TRUE(page.TrackBar3->UserSetPosition(0));
            EXPECT_EQ(page.Label34->Caption(), "0");
        }
        Click(f, "CheckBox6");
        CheckRow(f, "OutChnListView", 1, false);
        CheckRow(f, "OutChnListView", 0, true);
        // Unmark the area's top-left cell, mark the grid's first cell.
        ASSERT_TRUE(Cell(f, IsKX() ? 1 : 2, 2).UserMouseDown(ui::MouseButton::Right, 3, 3));
        ASSERT_TRUE(Cell(f, 0, 0).UserMouseUp(ui::MouseButton::Right, 3, 3));
        ASSERT_TRUE(Cell(f, 0, 0).UserMouseDown(ui::MouseButton::Left, 3, 3));
        ASSERT_TRUE(Cell(f, 0, 0).UserMouseUp(ui::MouseButton::Left, 3, 3));
        Click(f, "ApplyBitBtn");
        after = Staged("AlarmSet.Ext");
    });
    const std::string flags = IsKX() ? "10000000100000000000000000000000"
                                     : "10000000000000001000000000000000";
    const std::string old_flags = IsKX() ? "01000000100000000000000000000000"
                                         : "01000000000000001000000000000000";
    // Section ENCODER0 is the first: its lines come before every other section's.
    std::vector<std::pair<std::string, std::string>> lines;
    if (IsKX())
        lines = {{"AlarmY=9", "AlarmY=3"}, {"AlarmUV=1", "AlarmUV=6"},
                 {"AlarmSense=5", "AlarmSense=0"}};
    const std::string text = WithLines(before, lines);
    std::string expected = text;
    const std::size_t end_of_first = expected.find("\r\n\r\n");
    std::string first = WithLines(expected.substr(0, end_of_first + 2),
                                  {{"AutoAlarmRecord=1", "AutoAlarmRecord=0"},
                                   {"MotionOutputChn=" + old_flags, "MotionOutputChn=" + flags}});
    expected = first + expected.substr(end_of_first + 2);
    // The first grid section: its first row marked at the left, the area's top-left unmarked.
    const std::string grid = "[ALARM MOTION0]\r\n";
    const std::size_t at = expected.find(grid) + grid.size();
    const std::string row1 = IsKX() ? "1=00000000000" : "1=0000000000";
    const std::string row1_new = IsKX() ? "1=10000000000" : "1=1000000000";
    const std::string top = IsKX() ? "2=00111111100" : "3=0011111100";
    const std::string top_new = IsKX() ? "2=00011111100" : "3=0001111100";
    std::string section = expected.substr(at, expected.find("\r\n\r\n", at) - at + 2);
    const std::string changed_section =
        WithLines(section, {{row1, row1_new}, {top, top_new}});
    expected.replace(at, section.size(), changed_section);
    EXPECT_EQ(after, expected);
}

TEST_P(MotionPageTest, ADragMarksWithTheLeftButtonUnmarksWithTheOthersAndEndsAtTheRelease) {
    WriteText(AlarmSet(), "");
    std::string staged;
    Open([&](TServerEditorForm& f) {
        ShowPageOf(*Page(f).AlarmPanel);
        const int w = IsKX() ? 32 : 35, h = IsKX() ? 32 : 29;
        ui::Shape& pressed = Cell(f, 0, 0);
        // The pressed cell holds the mouse: every move arrives at it, in its coordinates.
        ASSERT_TRUE(pressed.UserMouseDown(ui::MouseButton::Left, 5, 5));
        EXPECT_EQ(f.MotionMarkSet, 1);
        ASSERT_TRUE(pressed.UserMouseMove(w + 5, 5, ui::ssLeft));
        ASSERT_TRUE(pressed.UserMouseMove(2 * w + 5, h + 5, ui::ssLeft));
        // The first row of pixels of a cell is the cell's.
        ASSERT_TRUE(pressed.UserMouseMove(5, 2 * h, ui::ssLeft));
        EXPECT_FALSE(ApplyEnabled(f));
        ASSERT_TRUE(pressed.UserMouseUp(ui::MouseButton::Left, 2 * w + 5, h + 5));
        EXPECT_EQ(f.MotionMarkSet, 0);
        EXPECT_TRUE(ApplyEnabled(f));
        EXPECT_EQ(Cell(f, 0, 0).Tag(), 1);
        EXPECT_EQ(Cell(f, 0, 1).Tag(), 1);
        EXPECT_EQ(Cell(f, 1, 2).Tag(), 1);
        EXPECT_EQ(Cell(f, 2, 0).Tag(), 1);
        EXPECT_EQ(Cell(f, 1, 0).Tag(), 0);
        // Moving later marks nothing.
        ASSERT_TRUE(Cell(f, 2, 2).UserMouseMove(5, 5));
        EXPECT_EQ(Cell(f, 2, 2).Tag(), 0);

        // The right button unmarks the pressed cell and those the drag crosses.
        ASSERT_TRUE(Cell(f, 0, 1).UserMouseDown(ui::MouseButton::Right, 5, 5));
        EXPECT_EQ(Cell(f, 0, 1).Tag(), 0);
        ASSERT_TRUE(Cell(f, 0, 1).UserMouseMove(-w + 5, 5));
        ASSERT_TRUE(Cell(f, 0, 1).UserMouseUp(ui::MouseButton::Right, 5, 5));
        EXPECT_EQ(Cell(f, 0, 0).Tag(), 0);
        // The middle button keeps the pressed cell, then unmarks.
        ASSERT_TRUE(Cell(f, 1, 2).UserMouseDown(ui::MouseButton::Middle, 5, 5));
        EXPECT_EQ(Cell(f, 1, 2).Tag(), 1);
        EXPECT_EQ(f.MotionMarkClear, 1);
        // The capture goes to another window: the drag ends there.
        ASSERT_TRUE(Cell(f, 1, 2).UserCaptureLost());
        EXPECT_EQ(f.MotionMarkClear, 0);
        ASSERT_TRUE(Cell(f, 1, 2).UserMouseMove(5, 5));
        EXPECT_EQ(Cell(f, 1, 2).Tag(), 1);
        ASSERT_TRUE(Cell(f, 1, 2).UserMouseDown(ui::MouseButton::Middle, 5, 5));
        ASSERT_TRUE(Cell(f, 1, 2).UserMouseMove(5, 5));
        ASSERT_TRUE(Cell(f, 1, 2).UserMouseUp(ui::MouseButton::Middle, 5, 5));
        EXPECT_EQ(Cell(f, 1, 2).Tag(), 0);

        // A press paints its cell at once: the hatch inside, the red frame around.
        ui::ClearCanvasLog(*Page(f).AlarmPanel);
        ASSERT_TRUE(Cell(f, 1, 1).UserMouseDown(ui::MouseButton::Left, 5, 5));
        ASSERT_TRUE(Cell(f, 1, 1).UserMouseUp(ui::MouseButton::Left, 5, 5));
        using Op = ui::Canvas::Op;
        const std::vector<Op> expected = {
            {Op::Kind::BkColor, {}, {}, ui::clBlack},
            {Op::Kind::Fill, {w + 1, h + 1, 2 * w - 1, 2 * h - 1},
             {ui::Brush::Style::DiagCross, ui::clLime}, 0},
            {Op::Kind::Frame, {w, h, 2 * w, 2 * h}, {ui::Brush::Style::Solid, ui::clRed}, 0}};
        EXPECT_EQ(ui::CanvasLog(*Page(f).AlarmPanel), expected);
        Click(f, "ApplyBitBtn");
        staged = Staged("AlarmSet.Ext");
    });
    std::vector<std::string> rows(static_cast<std::size_t>(Rows()), std::string(Columns(), '0'));
    rows[1][1] = '1';
    rows[2][0] = '1';
    const std::string zeros(32, '0');
    if (IsKX()) {
        EXPECT_EQ(staged, "[ENCODER0]\r\nAlarmSense=9\r\nMotionOutputChn=" + zeros +
                              "\r\n[ALARM MOTION0]\r\n" + GridLines(rows));
    } else {
        // Rows of zeros equal the absent row.
        EXPECT_EQ(staged, "[ENCODER0]\r\nMotionOutputChn=" + zeros +
                              "\r\n[ALARM MOTION0]\r\n2=" + rows[1] + "\r\n3=" + rows[2] + "\r\n");
    }
}

TEST_P(MotionPageTest, ShortRowsAreCompletedWithUnmarkedCellsAtOnce) {
    const std::string row = IsKX() ? "1111111111" : "1111";
    WriteText(AlarmSet(), "[ALARM MOTION0]\r\n3=" + row + "\r\n5=" + std::string(14, '1') + "\r\n");
    std::string staged;
    Open([&](TServerEditorForm& f) {
        staged = Staged("AlarmSet.Ext");
        for (int c = 0; c < Columns(); ++c) {
            EXPECT_EQ(Cell(f, 2, c).Tag(), c < static_cast<int>(row.size())) << c;
            EXPECT_EQ(Cell(f, 4, c).Tag(), 1) << c;
        }
        EXPECT_FALSE(ApplyEnabled(f));
    });
    const std::string completed = row + std::string(Columns() - row.size(), '0');
    // The longer row stays as it is until an Apply of the channel.
    EXPECT_EQ(staged, "[ALARM MOTION0]\r\n3=" + completed + "\r\n5=" + std::string(14, '1') +
                          "\r\n");
}

TEST_P(MotionPageTest, MarkAllAndClearAllDecideApplysAreaCheck) {
    Open([&](TServerEditorForm& f) {
        Click(f, "BitBtn12");
        EXPECT_FALSE(Page(f).IsMotionAreaSet());
        EXPECT_TRUE(ApplyEnabled(f));
        ASSERT_TRUE(Page(f).CheckBox6->Checked());
        f.PageControl1->SetActivePageIndex(0);
        Click(f, "ApplyBitBtn");
        EXPECT_TRUE(ApplyEnabled(f));
        EXPECT_EQ(f.PageControl1->ActivePageIndex(), 3);
        EXPECT_TRUE(f.ChangeShapeTimer->Enabled());
        // A schedule dialog closing over the grid, even by Cancel, repaints it shortly after.
        uit::RunTimers();
        uit::PushDriver([](ui::Form& dialog) { dialog.SetModalResult(ui::mrCancel); });
        Click(f, "MtnAddBitBtn");
        EXPECT_EQ(uit::PendingDrivers(), 0u);
        EXPECT_TRUE(f.ChangeShapeTimer->Enabled());
        Click(f, "BitBtn11");
        EXPECT_EQ(Tags(f), std::vector<int>(f.Motion().MotionGrid.size(), 1));
        Click(f, "ApplyBitBtn");
        EXPECT_FALSE(ApplyEnabled(f));
        const platform::IniFile ini(StagedFile("AlarmSet.Ext").string());
        for (int r = 1; r <= Rows(); ++r)
            EXPECT_EQ(ini.ReadString("ALARM MOTION0", std::to_string(r), ""),
                      std::string(Columns(), '1'));
    });
    ASSERT_EQ(uit::Messages().size(), 1u);
    EXPECT_EQ(uit::Messages()[0].text, "Set motion detect area please!");
}

TEST_P(MotionPageTest, TheChannelSwitchShowsTheOtherChannelsStoredValues) {
    Open([&](TServerEditorForm& f) {
        MotionPage& page = Page(f);
        Click(f, "BitBtn11");
        ASSERT_TRUE(page.AlarmChnTabSet->UserSelect(2));
        EXPECT_EQ(f.CurMotionChn, 2);
        EXPECT_FALSE(ApplyEnabled(f));
        if (IsKX()) {
            EXPECT_EQ(page.TrackBar1->Position(), 11);
            EXPECT_EQ(page.Label24->Caption(), "11");
            // Channel 2's area ends two rows higher and one column further right.
            EXPECT_EQ(Cell(f, 4, 9).Tag(), 1);
            EXPECT_EQ(Cell(f, 5, 5).Tag(), 0);
            // Its own arming schedule: Monday's first segment ends at 08:27.
            EXPECT_EQ(f.Get<ui::ListView>("MotionListView0").SubItem(0, 0), "08:27");
        }
        EXPECT_TRUE(page.OutChnListView->Checked(IsKX() ? 10 : 18));
        EXPECT_FALSE(page.OutChnListView->Checked(IsKX() ? 8 : 16));
        ASSERT_TRUE(page.AlarmChnTabSet->UserSelect(0));
        EXPECT_EQ(Cell(f, 0, 0).Tag(), 0);
    });
}

// Copy to channels 1 and 3 while channel 0 is shown: Apply stores the page in 0, 1 and 3, and
// the copy is done.
TEST_P(MotionPageTest, ACopyToChannelsStoresThePageInEveryTarget) {
    std::string before, after;
    Open([&](TServerEditorForm& f) {
        MotionPage& page = Page(f);
        ShowPageOf(*page.BitBtn14);
        Click(f, "BitBtn12");
        ASSERT_TRUE(Cell(f, 0, 0).UserMouseDown(ui::MouseButton::Left, 1, 1));
        ASSERT_TRUE(Cell(f, 0, 0).UserMouseUp(ui::MouseButton::Left, 1, 1));
        CheckRow(f, "OutChnListView", 31, true);
        before = Staged("AlarmSet.Ext");
        uit::PushDriver([](ui::Form& dialog) {
            auto& rows = dialog.Get<ui::ListView>("ChnListView");
            rows.SetChecked(1, true);
            rows.SetChecked(3, true);
            dialog.SetModalResult(ui::mrOk);
        });
        Click(f, "BitBtn14");
        EXPECT_TRUE(f.ChangeShapeTimer->Enabled());
        // A target keeps what is about to be copied.
        ASSERT_TRUE(page.AlarmChnTabSet->UserSelect(3));
        EXPECT_EQ(Cell(f, 0, 0).Tag(), 1);
        EXPECT_TRUE(ApplyEnabled(f));
        Click(f, "ApplyBitBtn");
        EXPECT_EQ(f.MotionCopyPending, 0);
        after = Staged("AlarmSet.Ext");
    });
    std::vector<std::string> rows(static_cast<std::size_t>(Rows()), std::string(Columns(), '0'));
    rows[0][0] = '1';
    WriteText(root_ / "after.ini", after);
    WriteText(root_ / "before.ini", before);
    const platform::IniFile a((root_ / "after.ini").string()), b((root_ / "before.ini").string());
    for (int n = 0; n < (IsKX() ? 4 : 16); ++n) {
        const std::string id = std::to_string(n);
        const bool target = n == 0 || n == 1 || n == 3;
        for (int r = 1; r <= Rows(); ++r) {
            const std::string key = std::to_string(r);
            EXPECT_EQ(a.ReadString("ALARM MOTION" + id, key, "-"),
                      target ? rows[static_cast<std::size_t>(r - 1)]
                             : b.ReadString("ALARM MOTION" + id, key, "-"))
                << n << " row " << r;
        }
        const std::string flags = a.ReadString("ENCODER" + id, "MotionOutputChn", "");
        if (target)
            EXPECT_EQ(flags.substr(28), "0001") << n;
        else
            EXPECT_EQ(flags, b.ReadString("ENCODER" + id, "MotionOutputChn", "")) << n;
        EXPECT_EQ(a.ReadString("ALARM RECORD TABLE" + id, "1", ""),
                  b.ReadString(std::string("ALARM RECORD TABLE") + (target ? "0" : id), "1", ""))
            << n;
        // The shown channel's sensitivity went into every target.
        if (IsKX())
            EXPECT_EQ(a.ReadInteger("ENCODER" + id, "AlarmSense", -1), target ? 5 : 5 + n) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, MotionPageTest, ::testing::Values("kx", "qz"));

}  // namespace
}  // namespace editor_test

namespace editor_test {
namespace {

void CollectNames(ui::Control& c, std::map<std::string, int>& names) {
    if (!c.Name().empty()) ++names[c.Name()];
    for (ui::Control* child : c.Children()) CollectNames(*child, names);
}

// Controls are found by name (captions, key tables, the Windows suite): a name given twice
// would leave one of the two out of reach.
TEST_P(MotionPageTest, OpensInEnglishWithTheSchedulesTexts) {
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(f.Get<ui::Control>("BitBtn11").Caption(), "Set all");
        EXPECT_EQ(f.Get<ui::ListView>("OutChnListView").Columns()[0].caption,
                  "Connect output channel");
        EXPECT_EQ(f.Get<ui::TabSet>("MotionTabSet").Tabs()[0], "Monday");
        EXPECT_EQ(f.Get<ui::ListView>("MotionListView3").Columns()[0].caption, "Start time");
        EXPECT_EQ(f.Get<ui::Control>("MtnAddBitBtn").Caption(), "Add");
        if (IsKX()) EXPECT_EQ(f.Get<ui::Control>("Label36").Caption(), "Sensitivity:");
    });
    Open(
        [&](TServerEditorForm& f) {
            EXPECT_EQ(f.Get<ui::Control>("BitBtn11").Caption(), "设置全部");
            EXPECT_EQ(f.Get<ui::TabSet>("MotionTabSet").Tabs()[0], "星期一");
        },
        2052);
}

TEST_P(MotionPageTest, EveryControlOfTheFormHasANameOfItsOwn) {
    Open([&](TServerEditorForm& f) {
        std::map<std::string, int> names;
        CollectNames(f, names);
        for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
    });
}

}  // namespace
}  // namespace editor_test
