// The week-schedule editor and the copy-to state, on a bare form: the edits' names and bytes,
// the store's conversion, copy-day and copy-to through the selection dialog.
#include "dvr_editor/week_schedule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "common/call_state.h"
#include "dialogs/chn_select_form.h"
#include "dvr_editor/copy_targets.h"
#include "dvr_editor/record_fields.h"
#include "platform/ui/testing.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_WEEKSCHED;

// Every byte of the week different: day d, segment s, byte j holds 16d + 4s + j + 1.
NET_DVR_WEEKSCHED DistinctWeek() {
    NET_DVR_WEEKSCHED week{};
    auto* bytes = reinterpret_cast<std::uint8_t*>(&week);
    for (std::size_t i = 0; i < sizeof week; ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
    return week;
}

// Every time one of the day, and every minute different from the others.
NET_DVR_WEEKSCHED TimesOfTheDay() {
    NET_DVR_WEEKSCHED week{};
    for (int d = 0; d < 7; ++d)
        for (int s = 0; s < 4; ++s)
            week.struTime[d][s] = {static_cast<std::uint8_t>(6 * s + d % 3),
                                   static_cast<std::uint8_t>(7 * d + s),
                                   static_cast<std::uint8_t>(6 * s + 3 + d % 3),
                                   static_cast<std::uint8_t>(8 * d + s + 1)};
    return week;
}

std::vector<std::uint8_t> BytesOf(const NET_DVR_WEEKSCHED& week) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&week);
    return {b, b + sizeof week};
}

// What the selection dialog was asked, and how the driver answered it.
struct DialogSeen {
    int item_count = -1;
    int weekday_mode = -1;
    int rows = -1;
    std::string caption;
    std::string owner;
};

// Answers the next selection dialog: ticks `rows`, then OK or Cancel.
void AnswerDialog(std::vector<int> rows, bool ok, DialogSeen* seen = nullptr) {
    ui::testing::PushDriver([rows, ok, seen](ui::Form& shown) {
        auto& d = dynamic_cast<TChnSelectForm&>(shown);
        if (seen) {
            seen->item_count = d.ItemCount;
            seen->weekday_mode = d.WeekdayMode;
            seen->rows = d.ChnListView->Count();
            seen->caption = d.Caption();
            seen->owner = d.Owner() ? d.Owner()->Name() : "";
        }
        for (const int r : rows) d.ChnListView->UserCheck(r, true);
        (ok ? d.BitBtn1 : d.BitBtn2)->UserClick();
    });
}

// A bare form that owns the dialogs, in the DVR editor's language.
class HostFormTest : public ::testing::Test {
  public:
    void SetUp() override {
        ui::testing::Reset();
        ResetCallState();
        LanguageChinese = 1;  // as the DVR entry selects
    }
    void TearDown() override {
        EXPECT_EQ(ui::testing::PendingDrivers(), 0u);
        ui::testing::Reset();
    }

    ui::Form host{nullptr, "HostForm"};
};

class WeekScheduleTest : public HostFormTest {
  protected:
    WeekScheduleEditor editor{
        host, &host, {"Input", "InputTabSet", "InputNotebook", "BitBtn6"}, 8, 8};
};

TEST_F(WeekScheduleTest, EditsAreNamedByByteAndDayAndShowTheBytes) {
    EXPECT_EQ(host.Find<ui::TabSet>("InputTabSet"), editor.TabSet);
    EXPECT_EQ(editor.TabSet->Tabs(),
              (std::vector<std::string>{"星期一", "星期二", "星期三", "星期四", "星期五", "星期六",
                                        "星期天"}));
    EXPECT_EQ(host.Find<ui::Notebook>("InputNotebook"), editor.Notebook);
    EXPECT_EQ(editor.Notebook->PageCount(), 7);
    EXPECT_EQ(host.Get<ui::Button>("BitBtn6").Caption(), "该日复制到");

    editor.Load(DistinctWeek());
    for (int d = 0; d < 7; ++d) {
        for (int k = 1; k <= 16; ++k) {
            const std::string name = "InputEdit" + std::to_string(k) + std::to_string(d);
            auto* edit = host.Find<ui::Edit>(name);
            ASSERT_NE(edit, nullptr) << name;
            EXPECT_EQ(edit, editor.EditOf(d, k));
            EXPECT_EQ(edit->Parent(), editor.Notebook->Page(d)) << name;
            EXPECT_EQ(edit->MaxLength(), 20);
            // Byte 16d + k - 1 of the week: segment (k-1)/4, byte (k-1)%4.
            EXPECT_EQ(edit->Text(), std::to_string(16 * d + k)) << name;
        }
    }
    // The examples of the names: Wednesday's second start hour, Sunday's last stop minute.
    EXPECT_EQ(host.Get<ui::Edit>("InputEdit52").Text(), std::to_string(32 + 4 + 1));
    EXPECT_EQ(host.Get<ui::Edit>("InputEdit166").Text(), "112");
}

TEST_F(WeekScheduleTest, StoreWritesEveryByteBackFromItsEdit) {
    const NET_DVR_WEEKSCHED shown = DistinctWeek();
    editor.Load(shown);
    NET_DVR_WEEKSCHED stored{};
    editor.Store(stored);
    EXPECT_EQ(BytesOf(stored), BytesOf(shown));

    editor.EditOf(3, 7)->SetText("9");  // Thursday, second segment, stop hour
    editor.Store(stored);
    NET_DVR_WEEKSCHED expected = shown;
    expected.struTime[3][1].byStopHour = 9;
    EXPECT_EQ(BytesOf(stored), BytesOf(expected));
}

// A changed time is stored when it is one of the day (0:00 .. 24:00); any other is refused
// with the platform's conversion error or a message that says what is accepted, and the store
// stops there: the times before it are stored, its own bytes and those after it are not.
TEST_F(WeekScheduleTest, AChangedTimeMustBeATimeOfTheDay) {
    struct {
        const char* hour;
        const char* minute;
        std::optional<std::pair<std::uint8_t, std::uint8_t>> stored;
        const char* message;  // empty: the conversion error
    } cases[] = {
        {"7", "30", {{7, 30}}, ""},
        {" 7 ", " 0", {{7, 0}}, ""},
        {"0", "59", {{0, 59}}, ""},
        {"24", "0", {{24, 0}}, ""},
        {"$17", "$3B", {{23, 59}}, ""},
        {"300", "0", std::nullopt, "Value must be between 0 and 24"},
        {"25", "0", std::nullopt, "Value must be between 0 and 24"},
        {"-1", "0", std::nullopt, "Value must be between 0 and 24"},
        {"7", "60", std::nullopt, "Value must be between 0 and 59"},
        {"7", "-1", std::nullopt, "Value must be between 0 and 59"},
        {"24", "30", std::nullopt, "Value must be 0 when the hour is 24"},
        {"", "0", std::nullopt, ""},
        {"8:30", "0", std::nullopt, ""},
        {"7", "x", std::nullopt, ""},
    };
    const NET_DVR_WEEKSCHED shown = TimesOfTheDay();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.hour + "' '" + c.minute + "'");
        editor.Load(shown);
        editor.EditOf(2, 5)->SetText(c.hour);  // Wednesday, second segment, start
        editor.EditOf(2, 6)->SetText(c.minute);
        NET_DVR_WEEKSCHED stored{};
        if (c.stored) {
            editor.Store(stored);
            NET_DVR_WEEKSCHED expected = shown;
            expected.struTime[2][1].byStartHour = c.stored->first;
            expected.struTime[2][1].byStartMin = c.stored->second;
            EXPECT_EQ(BytesOf(stored), BytesOf(expected));
            continue;
        }
        if (*c.message) {
            try {
                editor.Store(stored);
                ADD_FAILURE() << "stored";
            } catch (const RangeError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
        } else {
            EXPECT_THROW(editor.Store(stored), ui::ConvertError);
        }
        const auto bytes = BytesOf(stored), before = BytesOf(shown);
        const std::size_t bad = 16 * 2 + 4;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(bytes[i], i < bad ? before[i] : 0) << "byte " << i;
    }
}

// A time left as it was shown goes back as the record held it, even one that is not a time of
// the day; changing either half of it makes it a new time that must be one.
TEST_F(WeekScheduleTest, AnUnchangedTimeGoesBackAsItWasHeld) {
    NET_DVR_WEEKSCHED held = TimesOfTheDay();
    held.struTime[4][2] = {24, 37, 99, 200};
    editor.Load(held);
    NET_DVR_WEEKSCHED stored{};
    editor.Store(stored);
    EXPECT_EQ(BytesOf(stored), BytesOf(held));

    editor.EditOf(4, 11)->SetText("23");  // the stop hour of 99:200
    stored = {};
    try {
        editor.Store(stored);
        ADD_FAILURE() << "stored";
    } catch (const RangeError& e) {
        EXPECT_STREQ(e.what(), "Value must be between 0 and 59");
    }
    EXPECT_EQ(stored.struTime[4][2].byStartMin, 37);
    EXPECT_EQ(stored.struTime[4][2].byStopHour, 0);
}

TEST_F(WeekScheduleTest, TheDayTabsTurnTheNotebook) {
    for (const int day : {4, 6, 0}) {
        editor.TabSet->UserSelect(day);
        EXPECT_EQ(editor.Notebook->PageIndex(), day);
        EXPECT_TRUE(editor.EditOf(day, 1)->Operable());
    }
}

TEST_F(WeekScheduleTest, CopyDayCopiesTheShownDayToTheTickedDaysOnly) {
    editor.Load(DistinctWeek());
    std::vector<std::pair<int, int>> before_copied;
    int after = 0;
    editor.BeforeDayCopied = [&](int from, int to) {
        before_copied.push_back({from, to});
        // Runs before the edits of the target day are copied.
        EXPECT_EQ(editor.EditOf(to, 1)->Text(), std::to_string(16 * to + 1));
    };
    editor.AfterCopyDay = [&] { ++after; };

    DialogSeen seen;
    AnswerDialog({1, 6, 0}, true, &seen);  // Tuesday, Sunday and the shown Monday
    EXPECT_TRUE(editor.CopyDayButton->UserClick());
    EXPECT_EQ(seen.item_count, 7);
    EXPECT_NE(seen.weekday_mode, 0);
    EXPECT_EQ(seen.rows, 7);
    EXPECT_EQ(seen.caption, "星期选择");
    EXPECT_EQ(seen.owner, "HostForm");
    EXPECT_EQ(before_copied, (std::vector<std::pair<int, int>>{{0, 1}, {0, 6}}));
    EXPECT_EQ(after, 1);
    for (int d = 0; d < 7; ++d) {
        const int source = d == 1 || d == 6 ? 0 : d;
        for (int k = 1; k <= 16; ++k)
            EXPECT_EQ(editor.EditOf(d, k)->Text(), std::to_string(16 * source + k))
                << "day " << d << " edit " << k;
    }

    // From the shown day, not from Monday; the records change only with a store.
    editor.BeforeDayCopied = nullptr;
    NET_DVR_WEEKSCHED week = TimesOfTheDay();
    editor.Load(week);
    editor.TabSet->UserSelect(3);
    AnswerDialog({5}, true);
    editor.CopyDayButton->UserClick();
    const std::uint8_t thursday = TimesOfTheDay().struTime[3][3].byStopMin;
    EXPECT_EQ(editor.EditOf(5, 16)->Text(), std::to_string(thursday));
    EXPECT_EQ(BytesOf(week), BytesOf(TimesOfTheDay()));
    editor.Store(week);
    EXPECT_EQ(week.struTime[5][3].byStopMin, thursday);
}

TEST_F(WeekScheduleTest, ACancelledCopyDayChangesNothingButStillRunsItsEnd) {
    editor.Load(DistinctWeek());
    int after = 0;
    editor.AfterCopyDay = [&] { ++after; };
    AnswerDialog({1, 2, 3}, false);
    editor.CopyDayButton->UserClick();
    EXPECT_EQ(after, 1);
    NET_DVR_WEEKSCHED stored{};
    editor.Store(stored);
    EXPECT_EQ(BytesOf(stored), BytesOf(DistinctWeek()));
}

// ---------------------------------------------------------------------------------------------
// Copy to other items

class CopyTargetsTest : public HostFormTest {
  public:
    // The items a store of the page reaches now.
    std::vector<int> Stored(int count, int shown) {
        std::vector<int> items;
        ForEachStoreTarget(set, count, shown, [&](int i) { items.push_back(i); });
        return items;
    }

    CopyTargetSet set;
};

TEST_F(CopyTargetsTest, TheDialogListsTheItemsAndMarksTheTickedAndTheShown) {
    DialogSeen seen;
    AnswerDialog({1, 3}, true, &seen);
    EXPECT_TRUE(PickCopyTargets(host, set, 4, 0));
    EXPECT_EQ(seen.item_count, 4);
    EXPECT_EQ(seen.weekday_mode, 0);
    EXPECT_EQ(seen.rows, 4);
    EXPECT_EQ(seen.caption, "通道选择");
    EXPECT_EQ(seen.owner, "HostForm");
    EXPECT_EQ(set.Pending, 1);
    EXPECT_EQ(set.Targets, (std::array<std::uint8_t, 16>{1, 1, 0, 1}));
    EXPECT_EQ(Stored(4, 0), (std::vector<int>{0, 1, 3}));
}

TEST_F(CopyTargetsTest, WithoutACopyAStoreReachesTheShownItemOnly) {
    EXPECT_EQ(Stored(4, 2), (std::vector<int>{2}));
    EXPECT_EQ(Stored(4, -1), (std::vector<int>{}));
    EXPECT_EQ(Stored(4, 4), (std::vector<int>{}));
}

// The copy ends once it has been carried out or given up, and with any move away from the item
// it was chosen from; the store after it reaches the shown item again, never the old marks and
// never nothing.
TEST_F(CopyTargetsTest, APendingCopyEndsWithItsStoreACancelAndAMoveOffItsSource) {
    struct {
        const char* name;
        std::function<void(CopyTargetsTest&)> then;
        std::vector<int> next_store;  // with item 0 shown, unless the step moved
        int shown;
    } cases[] = {
        {"the store that wrote the marked items",
         [](CopyTargetsTest& t) {
             EXPECT_EQ(t.Stored(4, 0), (std::vector<int>{0, 1, 3}));
         },
         {0},
         0},
        {"a cancelled dialog",
         [](CopyTargetsTest& t) {
             AnswerDialog({2}, false);
             EXPECT_FALSE(PickCopyTargets(t.host, t.set, 4, 0));
         },
         {0},
         0},
        {"a move to an item not marked",
         [](CopyTargetsTest& t) { ShownItemChanged(t.set, 2); },
         {2},
         2},
        {"a move to a marked item", [](CopyTargetsTest& t) { ShownItemChanged(t.set, 3); }, {3}, 3},
        {"the source shown again keeps it",
         [](CopyTargetsTest& t) { ShownItemChanged(t.set, 0); },
         {0, 1, 3},
         0},
        {"a move to nothing", [](CopyTargetsTest& t) { ShownItemChanged(t.set, -1); }, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set = {};
        AnswerDialog({1, 3}, true);
        ASSERT_TRUE(PickCopyTargets(host, set, 4, 0));
        c.then(*this);
        EXPECT_EQ(Stored(4, c.shown), c.next_store);
        EXPECT_EQ(set.Pending, 0);
        EXPECT_EQ(Stored(4, c.shown),
                  c.shown >= 0 ? std::vector<int>{c.shown} : std::vector<int>{});
    }
}

TEST_F(CopyTargetsTest, AStoreThatRaisesLeavesTheCopyPending) {
    AnswerDialog({1, 2}, true);
    PickCopyTargets(host, set, 4, 0);
    std::vector<int> reached;
    EXPECT_THROW(ForEachStoreTarget(set, 4, 0,
                                    [&](int i) {
                                        reached.push_back(i);
                                        if (i == 1) throw ui::ConvertError("x");
                                    }),
                 ui::ConvertError);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    EXPECT_EQ(set.Pending, 1);
    EXPECT_EQ(Stored(4, 0), (std::vector<int>{0, 1, 2}));
}

TEST_F(CopyTargetsTest, ItemsAreBoundedToTheSixteenTargets) {
    DialogSeen seen;
    AnswerDialog({15}, true, &seen);
    PickCopyTargets(host, set, 30, 20);
    EXPECT_EQ(seen.item_count, 16);
    EXPECT_EQ(seen.rows, 16);
    EXPECT_EQ(Stored(30, 20), (std::vector<int>{15}));
    EXPECT_EQ(Stored(30, 20), (std::vector<int>{}));
    EXPECT_EQ(Stored(-3, 0), (std::vector<int>{}));
}

}  // namespace
}  // namespace quenmar::test
