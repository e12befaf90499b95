// The KX form's transaction-overlay page: EventSet.Ext's port and six items, the edit panel, the
// change rule of the rows' check marks, and Apply writing only what differs.
#include "editor_fixture.h"

namespace editor_test {
namespace {

// Names one file in two places: SiteFile(kEvent) is the stored file, read or seeded before Open,
// and Staged(kEvent) is the copy that Apply writes to.
const char kEvent[] = "EventSet.Ext";

// One list row as text, so "0400" and "400" count as different here. The defaulted comparison lets
// a whole list be checked with one EXPECT_EQ.
struct Row {
    bool shown;
    std::string x, y;
    bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(ui::Form& f) {
    auto& list = f.Get<ui::ListView>("ExchangeListView");
    std::vector<Row> rows;
    // Sub-items start after the caption, so SubItem(i, 0) belongs to Columns()[1], the X column,
    // and SubItem(i, 1) is Y.
    for (int i = 0; i < list.Count(); ++i)
        rows.push_back({list.Checked(i), list.SubItem(i, 0), list.SubItem(i, 1)});
    return rows;
}

class OverlayPageTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        UseSite("kx");
    }
    // A double click on `row`, then the panel's values and OK.
    void EditRow(ui::Form& f, int row, const std::string& x, const std::string& y) {
        auto& list = Shown<ui::ListView>(f, "ExchangeListView");
        // A failed ASSERT here returns from EditRow only; the calling test goes on. The row must
        // be selected before the double click, because the handler takes no row of its own.
        ASSERT_TRUE(list.UserSelect(row));
        list.OnDblClick(list);
        Type(f, "ExchangeXEdit", x);
        Type(f, "ExchangeYEdit", y);
        Click(f, "BitBtn9");
    }
};

TEST_F(OverlayPageTest, LoadsTheSitesItemsInChineseInBothLanguages) {
    // 1033 is US English and 2052 simplified Chinese. The same Chinese captions are expected for
    // both.
    for (std::uint16_t language : {1033, 2052}) {
        Open([&](TServerEditorForm& f) {
            EXPECT_EQ(f.Get<ui::Edit>("ExchangeEdit").Text(), "25180");
            EXPECT_EQ(Rows(f), (std::vector<Row>{{true, "24", "212"},
                                                 {true, "32", "228"},
                                                 {true, "40", "244"},
                                                 {true, "176", "260"},
                                                 {false, "184", "276"},
                                                 {true, "192", "292"}}));
            auto& list = f.Get<ui::ListView>("ExchangeListView");
            EXPECT_EQ(list.Item(3).caption, "帐号一");
            EXPECT_EQ(list.Columns()[1].caption, "X坐标");
            EXPECT_EQ(f.Get<ui::Control>("GroupBox5").Text(), "重要交易信息叠加");
            EXPECT_EQ(f.Get<ui::Control>("BitBtn9").Text(), "确定");
            EXPECT_FALSE(f.Get<ui::Control>("ExchangePanel").Visible());
            EXPECT_FALSE(ApplyEnabled(f));
        }, language);
    }
}

TEST_F(OverlayPageTest, WithoutTheFileShowsDefaultsAndAnUntouchedApplyWritesNothing) {
    // The file exists here but has no [Event Config] section, so the port, the marks and the
    // positions all come from the defaults.
    WriteText(SiteFile(kEvent), "[Other]\r\nA=1\r\n");
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(f.Get<ui::Edit>("ExchangeEdit").Text(), "25100");
        EXPECT_EQ(Rows(f), std::vector<Row>(6, Row{false, "0", "0"}));
        // The default port typed again, and an Apply that has only that to write.
        Type(f, "ExchangeEdit", " 25100 ");
        Click(f, "ApplyBitBtn");
        // " 25100 " equals the default once its blanks are ignored, so neither the key nor an
        // empty section header may appear.
        EXPECT_EQ(Staged(kEvent), "[Other]\r\nA=1\r\n");
        // One change adds only its key.
        CheckRow(f, "ExchangeListView", 4, true);
        Click(f, "ApplyBitBtn");
        EXPECT_EQ(Staged(kEvent), "[Other]\r\nA=1\r\n[Event Config]\r\nShowCreditAccounts=1\r\n");
    });
}

TEST_F(OverlayPageTest, EveryValueChangedIsWrittenInItsPlace) {
    // Taken before the window opens, as the baseline for the staged text and because the stored
    // file itself changes by the end of the test.
    const std::string event = ReadText(SiteFile(kEvent));
    Open([&](TServerEditorForm& f) {
        Type(f, "ExchangeEdit", " 26001 ");
        // In the order of the list's rows: row i uses the keys Show + stem, stem + X and stem + Y.
        const char* stems[] = {"Handler", "Terminal", "Checker", "DebitAccounts",
                               "CreditAccounts", "Sum"};
        std::vector<std::pair<std::string, std::string>> lines = {
            {"EventPort=25180", "EventPort=26001"}};
        // A copy from before the edits; the loop changes the list while it still needs the old
        // values for the expected lines.
        const auto before = Rows(f);
        for (int row = 0; row < 6; ++row) {
            CheckRow(f, "ExchangeListView", row, !before[row].shown);
            // The leading zero in Y shows that the typed text is written as it is: row 0 gets X
            // "300" and Y "0400".
            const std::string x = std::to_string(300 + row), y = "0" + std::to_string(400 + row);
            EditRow(f, row, x, y);
            const std::string stem = stems[row];
            // Each pair is the old line and the new one. Row 0 turns ShowHandler=1 into 0,
            // HandlerX=24 into 300 and HandlerY=212 into 0400, while row 4 starts unchecked and
            // goes from 0 to 1.
            lines.push_back({"Show" + stem + (before[row].shown ? "=1" : "=0"),
                             "Show" + stem + (before[row].shown ? "=0" : "=1")});
            lines.push_back({stem + "X=" + before[row].x, stem + "X=" + x});
            lines.push_back({stem + "Y=" + before[row].y, stem + "Y=" + y});
        }
        Click(f, "ApplyBitBtn");
        EXPECT_FALSE(ApplyEnabled(f));
        EXPECT_EQ(Staged(kEvent), WithLines(event, lines));
        // Read back as written: "0400" compares as 400 and is not written again.
        Click(f, "BitBtn1");
    });
    EXPECT_NE(ReadText(SiteFile(kEvent)).find("HandlerY=0400\r\n"), std::string::npos);
}

TEST_F(OverlayPageTest, OnlyACheckMarkChangeEnablesApply) {
    Open([&](TServerEditorForm& f) {
        auto& list = Shown<ui::ListView>(f, "ExchangeListView");
        // Selecting a row also changes the list's state, but no check mark, so Apply has to stay
        // disabled.
        ASSERT_TRUE(list.UserSelect(2));
        EXPECT_FALSE(ApplyEnabled(f));
        CheckRow(f, "ExchangeListView", 2, false);
        EXPECT_TRUE(ApplyEnabled(f));
        Click(f, "ApplyBitBtn");
        // Checked again after an Apply, when row 2's mark differs from the one first loaded: a
        // mere selection must not count that old difference as a new change.
        ASSERT_TRUE(list.UserSelect(1));
        EXPECT_FALSE(ApplyEnabled(f));
    });
}

TEST_F(OverlayPageTest, ThePanelOpensUnderItsRowAndCancelKeepsTheRow) {
    Open([&](TServerEditorForm& f) {
        auto& list = Shown<ui::ListView>(f, "ExchangeListView");
        auto& panel = f.Get<ui::Control>("ExchangePanel");
        // The panel moves down 17 for each row: row 3 gives 109 + 3 * 17 = 160.
        const int tops[] = {109, 126, 143, 160, 177, 194};
        for (int row = 0; row < 6; ++row) {
            ASSERT_TRUE(list.UserSelect(row));
            list.OnDblClick(list);
            EXPECT_TRUE(panel.Visible());
            EXPECT_EQ(panel.Top(), tops[row]) << row;
            EXPECT_EQ(panel.Left(), 29);
            // Tag holds the row the panel was opened for, apart from the list's selection, which
            // can move on while the panel is open.
            EXPECT_EQ(panel.Tag(), row);
            EXPECT_EQ(f.Get<ui::Edit>("ExchangeXEdit").Text(), list.SubItem(row, 0));
            // The panel has to be closed before the next round, since an open one does not move to
            // another row.
            Click(f, "BitBtn10");
            EXPECT_FALSE(panel.Visible());
        }
        EXPECT_FALSE(ApplyEnabled(f));
        // A second double click leaves the panel on the row it was opened for.
        ASSERT_TRUE(list.UserSelect(1));
        list.OnDblClick(list);
        ASSERT_TRUE(list.UserSelect(4));
        list.OnDblClick(list);
        EXPECT_EQ(panel.Tag(), 1);
        EXPECT_EQ(panel.Top(), 126);
        // OK enables Apply even with nothing changed.
        Click(f, "BitBtn9");
        EXPECT_TRUE(ApplyEnabled(f));
        EXPECT_EQ(Rows(f)[1], (Row{true, "32", "228"}));
    });
}

TEST_F(OverlayPageTest, APositionThatIsNoNumberStopsApplyAtItsKey) {
    const std::string event = ReadText(SiteFile(kEvent));
    Open([&](TServerEditorForm& f) {
        Type(f, "ExchangeEdit", "26001");
        // The panel accepts the empty X without a check; it fails only when Apply converts it. The
        // port is handled before the rows and X before Y, so EventPort is written and row 1's Y of
        // 5 is not.
        EditRow(f, 1, "", "5");
        // The conversion error ends the click.
        EXPECT_FALSE(f.Get<ui::Control>("ApplyBitBtn").UserClick());
        ASSERT_EQ(uit::Messages().size(), 1u);
        EXPECT_EQ(uit::Messages()[0].text, "'' is not a valid integer value");
        EXPECT_EQ(uit::Messages()[0].icon, ui::MsgIcon::Error);
        // Apply stays enabled after the failure, so the value can be corrected and applied again.
        EXPECT_TRUE(ApplyEnabled(f));
        // The keys before the failing one are written.
        EXPECT_EQ(Staged(kEvent), WithLines(event, {{"EventPort=25180", "EventPort=26001"}}));
    });
}

}  // namespace
}  // namespace editor_test
