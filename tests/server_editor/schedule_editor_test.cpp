// The week-schedule editors: a day's stored value read into rows and built back, and the
// editor's actions (add, edit, delete, copy day, day switch) through the dialogs they open.
#include "server_editor/schedule_editor.h"

#include "dialogs/chn_select_form.h"
#include "dialogs/rec_time_set_form.h"
#include "editor_fixture.h"
#include "server_editor/motion_page.h"
#include "server_editor/sensor_page.h"
#include "server_editor/video_page.h"

namespace editor_test {
namespace {

using quenmar::BuildScheduleDay;
using quenmar::ParseScheduleDay;
using quenmar::ScheduleEditor;
using quenmar::ScheduleKind;
using quenmar::ScheduleRow;
using quenmar::ScheduleRowForm;
using quenmar::TChnSelectForm;
using quenmar::TRecTimeSetForm;

// Rows as one text: "start-end/value/value;" per row.
std::string RowsText(const std::vector<ScheduleRow>& rows) {
    std::string text;
    for (const ScheduleRow& row : rows) {
        text += row.start;
        // The first sub item is the end time, so it is joined with a dash and the later ones with
        // slashes: start "08:00" with "12:00", "25", "25" gives "08:00-12:00/25/25;".
        for (std::size_t i = 0; i < row.sub_items.size(); ++i)
            text += (i == 0 ? "-" : "/") + row.sub_items[i];
        text += ";";
    }
    return text;
}

// What a day's list shows (its shown columns and the hidden mode code).
std::string ListText(const ScheduleEditor& e, int day) {
    return RowsText(e.Rows(day));
}

struct DayCase {
    // Besides the printed text, this gives the test its name, with all but letters and digits
    // taken out; two cases must therefore still differ after that.
    const char* what;
    ScheduleRowForm form;
    const char* stored;
    const char* rows;     // as RowsText
    const char* rebuilt;  // BuildScheduleDay of those rows; "" when it is `stored` again
};

// A row is a start and an end with nothing after them; the day is the count and then the rows,
// each part closed by a comma.
constexpr auto T = ScheduleRowForm::Times;
// Two rates follow the times, each stored ten above what is shown: 35 reads as 25 and 11 as 1, so
// even the lowest rate takes two digits.
constexpr auto F = ScheduleRowForm::FrameRates;
// One mode code follows the times. 91 is the day mode; another code, such as 93, is shown as night
// with 92 as its code, but the stored 93 comes back when an unchanged row is built.
constexpr auto M = ScheduleRowForm::RecordMode;
// One number follows the times, again stored ten higher: 40 is shown as 30.
constexpr auto S = ScheduleRowForm::Sensitivity;

// The count and the rows are judged apart. A count of zero or less hides the rows, while a larger
// one, or one that is no number like "x", lets them be read to the end of the text:
// "1,08:00-09:00,10:00-11:00," gives two rows and is rebuilt with count 2. An incomplete row at
// the end is dropped. An unchanged row is rebuilt from its stored bytes, so "8:00 -09:00" is shown
// as 08:00-09:00 and still written as it was.
const DayCase kDayCases[] = {
    // well-formed
    {"two record rows", F, "2,08:00-12:00,35,35,13:30-18:00,35,35,",
     "08:00-12:00/25/25;13:30-18:00/25/25;", ""},
    {"rates at both ends", F, "1,08:00-09:00,11,35,", "08:00-09:00/1/25;", "1,08:00-09:00,11,35,"},
    {"day and night", M, "2,08:00-09:00,91,10:00-11:00,92,",
     "08:00-09:00/日间模式/91;10:00-11:00/夜间模式/92;", "2,08:00-09:00,91,10:00-11:00,92,"},
    // a code other than the day mode's shows the night mode; the row keeps its code
    {"other mode code", M, "1,08:00-09:00,93,", "08:00-09:00/夜间模式/92;", ""},
    {"sensitivity", S, "1,00:00-23:59,40,", "00:00-23:59/30;", "1,00:00-23:59,40,"},
    {"times only", T, "2,08:00-09:00,10:00-11:00,", "08:00-09:00;10:00-11:00;",
     "2,08:00-09:00,10:00-11:00,"},
    // times as a server writes them: up to the end of the day, one-digit hours, blanks
    {"ends at midnight", F, "1,08:00-24:00,35,35,", "08:00-24:00/25/25;", ""},
    {"whole day to midnight", T, "1,00:00-24:00,", "00:00-24:00;", ""},
    {"one-digit hour and a blank", F, "2,8:00 -09:00,35,35,10:00-11:00,35,35,",
     "08:00-09:00/25/25;10:00-11:00/25/25;", ""},
    {"blanks before the hours", S, "2, 7:30- 9:05,40,22:00-24:00,59,",
     "07:30-09:05/30;22:00-24:00/49;", ""},
    {"one-digit minutes", M, "1,8:5  -9:30 ,91,", "08:05-09:30/日间模式/91;", ""},
    // empty
    {"empty day", T, "0,", "", "0,"},
    {"empty text", F, "", "", "0,"},
    {"no comma", T, "08:00-09:00", "", "0,"},
    {"count 0 hides the rows", T, "0,08:00-09:00,", "", "0,"},
    {"negative count", S, "-1,08:00-09:00,40,", "", "0,"},
    // the count against the rows
    {"count above the rows", T, "3,08:00-09:00,", "08:00-09:00;", "1,08:00-09:00,"},
    {"more rows than the count", T, "1,08:00-09:00,10:00-11:00,", "08:00-09:00;10:00-11:00;",
     "2,08:00-09:00,10:00-11:00,"},
    {"part of a row at the end", T, "1,08:00-09:00,10:0", "08:00-09:00;", "1,08:00-09:00,"},
    // malformed: every field is read at its place, and no row hides the rows after it
    {"count no number", T, "x,08:00-09:00,", "08:00-09:00;", "1,08:00-09:00,"},
    {"second row without its dash", F, "2,08:00-12:00,35,35,13:30+18:00,35,35,",
     "08:00-12:00/25/25;13:30-18:00/25/25;", ""},
    {"letters in a time", T, "2,08:00-09:00,1x:00-11:00,", "08:00-09:00;1x:00-11:00;", ""},
    {"unreadable row before good ones", T, "3,25:00-24:70,08:00-09:00,10:00-11:00,",
     "25:00-24:70;08:00-09:00;10:00-11:00;", ""},
    {"unreadable record row first", F, "2,ab:cd-24:01,35,35,13:00-14:00,30,21,",
     "ab:cd-24:01/25/25;13:00-14:00/20/11;", ""},
    {"letters in a rate", F, "1,08:00-09:00,3a,35,", "08:00-09:00/3a/25;", ""},
    {"row without its comma", S, "1,08:00-09:00;40,", "08:00-09:00/30;", ""},
    // numbers beyond their ranges show what they hold and are never carried into the range
    {"rates below and above", F, "1,08:00-09:00,05,99,", "08:00-09:00/-5/89;", ""},
    {"sensitivity below", S, "1,08:00-09:00,05,", "08:00-09:00/-5;", ""},
    {"sensitivity above", S, "1,08:00-09:00,70,", "08:00-09:00/60;", ""},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// DayCase; without it a failure would print the case as raw bytes.
void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.what;
}

class ScheduleDayTest : public ::testing::TestWithParam<DayCase> {
  protected:
    // The mode names expected in the table are Chinese ones and depend on a global language
    // setting that other tests change, so each case begins from a reset state.
    void SetUp() override { quenmar::ResetCallState(); }
};

TEST_P(ScheduleDayTest, ShowsWhatTheRowsMeanAndBuildsTheirStoredBytesBack) {
    const DayCase& c = GetParam();
    const std::vector<ScheduleRow> rows = ParseScheduleDay(c.stored, c.form);
    const std::string expected_rows = c.rows;
    EXPECT_EQ(RowsText(rows), expected_rows);
    const std::string rebuilt = *c.rebuilt ? c.rebuilt : c.stored;
    EXPECT_EQ(BuildScheduleDay(rows, c.form), rebuilt);
    // What was built reads back as the same rows.
    EXPECT_EQ(RowsText(ParseScheduleDay(rebuilt, c.form)), expected_rows);
}

INSTANTIATE_TEST_SUITE_P(Days, ScheduleDayTest, ::testing::ValuesIn(kDayCases),
                         [](const auto& info) {
                             std::string name;
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "count 0 hides the rows" becomes "count0hidestherows". The cast
                             // matters because isalnum is undefined for a negative char.
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(ScheduleDayBuild, RowsTypedOutsideTheFormAreWrittenAtFixedWidth) {
    // These rows were not parsed and carry no stored bytes, so each field is built from its text.
    // The time 5:00 becomes 05:00, the rate 5 becomes 15, 0 is raised to 1 and stored as 11, and
    // the unreadable "x" gives 35, the same as 25.
    quenmar::ResetCallState();
    // A row never shifts the day's later rows: every field keeps its two digits.
    EXPECT_EQ(BuildScheduleDay({{"5:00", {"6:05", "5", "0"}}, {"07:00", {"08:00", "25", "x"}}}, F),
              "2,05:00-06:05,15,11,07:00-08:00,35,35,");
    // Times that cannot be read become the whole day, 00:00 to 23:59.
    EXPECT_EQ(BuildScheduleDay({{"bad", {"worse"}}}, T), "1,00:00-23:59,");
    // The hidden code decides, not the name shown: the name is the night mode's, the code 91 is
    // the day mode's, and 91 is written.
    EXPECT_EQ(BuildScheduleDay({{"08:00", {"09:00", "夜间模式", "91"}}}, M), "1,08:00-09:00,91,");
    // A sensitivity below the range is raised to 0 and stored as 10, whereas a rate of 0 was
    // raised to 1 and stored as 11 above.
    EXPECT_EQ(BuildScheduleDay({{"08:00", {"09:00", "-3"}}}, S), "1,08:00-09:00,10,");
    // A segment may run to the end of the day.
    EXPECT_EQ(BuildScheduleDay({{"20:00", {"24:00"}}}, T), "1,20:00-24:00,");
}

TEST(ScheduleDayBuild, AChangedFieldIsWrittenAndItsRowKeepsItsOtherStoredBytes) {
    quenmar::ResetCallState();
    // Both rows are odd: the first has a one-digit hour, a blank and a rate below the range, the
    // second an unreadable start. The next lines change one field in each.
    std::vector<ScheduleRow> rows = ParseScheduleDay("2,8:00 -24:00,05,35,ab:cd-09:00,35,35,", F);
    ASSERT_EQ(rows.size(), 2u);
    // sub_items[0] is the end time, so index 1 is the first rate; 12 is written as 22, while the
    // row's "8:00 -24:00" stays as stored, blank included.
    rows[0].sub_items[1] = "12";
    rows[1].start = "07:00";
    EXPECT_EQ(BuildScheduleDay(rows, F), "2,8:00 -24:00,22,35,07:00-09:00,35,35,");
    // One row gone: the others keep their bytes, the count follows the rows.
    rows.erase(rows.begin());
    EXPECT_EQ(BuildScheduleDay(rows, F), "1,07:00-09:00,35,35,");

    // Both codes are 93 and shown as 92. The row left alone still writes 93, and the changed one
    // takes the code it was given, 91.
    std::vector<ScheduleRow> modes = ParseScheduleDay("2,08:00-09:00,93,10:00-11:00,93,", M);
    ASSERT_EQ(modes.size(), 2u);
    modes[1].sub_items = {"11:00", "日间模式", "91"};
    EXPECT_EQ(BuildScheduleDay(modes, M), "2,08:00-09:00,93,10:00-11:00,91,");
}

TEST(ScheduleSections, NameTheChannelOrInputFromZero) {
    EXPECT_EQ(quenmar::ScheduleSection(ScheduleKind::Record, 0), "RECORD TABLE0");
    EXPECT_EQ(quenmar::ScheduleSection(ScheduleKind::Motion, 11), "ALARM RECORD TABLE11");
    EXPECT_EQ(quenmar::ScheduleSection(ScheduleKind::Sensor, 3), "SENSOR DETECT TABLE3");
}

// The editors inside an open editor window.
class ScheduleEditorTest : public EditorTest {
  protected:
    // A dialog's driver: what `more` checks and sets, the segment's times, then OK (or Cancel).
    static void SegmentDriver(int start, int end, std::function<void(TRecTimeSetForm&)> more = {},
                              bool ok = true) {
        // Queued before the click that opens the dialog. The copies made by [=] keep the arguments
        // alive until then; what `more` itself captures by reference has to outlive that click.
        uit::PushDriver([=](ui::Form& f) {
            // A cast to a reference throws if another form has opened, so a wrong dialog fails the
            // test instead of being driven blindly.
            auto& d = dynamic_cast<TRecTimeSetForm&>(f);
            if (more) more(d);
            EXPECT_TRUE(d.DateTimePicker1->UserSetTime(start));
            EXPECT_TRUE(d.DateTimePicker2->UserSetTime(end));
            EXPECT_TRUE((ok ? d.BitBtn1 : d.BitBtn2)->UserClick());
        });
    }
    // The numbers are positions in the list, Monday being 0, the same as for the tabs and
    // DayLists.
    static void DaysDriver(std::vector<int> days, bool ok = true) {
        uit::PushDriver([=](ui::Form& f) {
            auto& d = dynamic_cast<TChnSelectForm&>(f);
            EXPECT_EQ(d.ChnListView->Count(), 7);
            for (int day : days) EXPECT_TRUE(d.ChnListView->UserCheck(day, true));
            EXPECT_TRUE((ok ? d.BitBtn1 : d.BitBtn2)->UserClick());
        });
    }
    // The video page's record schedule, brought to the front, its days emptied.
    static ScheduleEditor& Record(TServerEditorForm& f) {
        ScheduleEditor& e = *f.Video().Schedule;
        ShowPageOf(*e.TabSet);
        // Filling the days in this way is no user edit: tests go on to expect Apply disabled after
        // it. The empty start frees them from the sample's own schedule.
        for (int d = 0; d < 7; ++d) e.SetRows(d, {});
        return e;
    }
    static void Fill(ScheduleEditor& e, int day, const char* stored) {
        // The text is read in the editor's own row form, so for the record schedule "kx" rows need
        // two rates and "qz" rows a mode code.
        e.SetRows(day, ParseScheduleDay(stored, e.RowForm()));
    }
    static void DoubleClick(ui::ListView& list) {
        ASSERT_TRUE(list.OnDblClick);
        list.OnDblClick(list);
    }
};

// Times of day are counted in seconds from midnight: 12 * H + 30 * N is 45000, which the list
// shows as 12:30.
constexpr int H = 3600, N = 60;

TEST_F(ScheduleEditorTest, ControlsAsTheFormKnowsThem) {
    UseSite("kx");
    Open(
        [&](TServerEditorForm& f) {
            ScheduleEditor& e = Record(f);
            EXPECT_EQ(&f.Get<ui::TabSet>("RecordTabSet"), e.TabSet);
            EXPECT_EQ(e.TabSet->Tabs(),
                      (std::vector<std::string>{"星期一", "星期二", "星期三", "星期四", "星期五",
                                                "星期六", "星期天"}));
            EXPECT_EQ(e.TabSet->TabIndex(), 0);
            EXPECT_EQ(f.Get<ui::Notebook>("RecordNotebook").PageIndex(), 0);
            for (int d = 0; d < 7; ++d) {
                auto& list = f.Get<ui::ListView>(("RecordListView" + std::to_string(d)).c_str());
                EXPECT_EQ(e.DayLists[static_cast<std::size_t>(d)], &list);
                EXPECT_TRUE(list.MultiSelect && list.GridLines && list.RowSelect &&
                            list.ReadOnlyCaptions && !list.Checkboxes);
                ASSERT_EQ(list.ColumnCount(), 4);
                EXPECT_EQ(list.Columns()[2].caption, "主通道帧率");
                EXPECT_EQ(list.Columns()[3].width, 90);
            }
            EXPECT_EQ(f.Get<ui::Control>("RecAddBitBtn").Caption(), "增加");
            EXPECT_FALSE(f.Get<ui::Control>("RecDelBitBtn").Enabled());
            EXPECT_EQ(f.Get<ui::Control>("RecSetAllBitBtn").Caption(), "该日复制到");
        },
        2052);
}

TEST_F(ScheduleEditorTest, LoadsTheSevenDaysAndWritesOnlyTheDaysThatDiffer) {
    UseSite("kx");
    Open([&](TServerEditorForm& f) {
        ScheduleEditor& e = Record(f);
        const fs::path path = StagedFile("Schedule.ext");
        // The days cover different stored forms: a plain day, an empty one, a count below the
        // rows, a text that is no day, a missing key 5 for Friday, and a count above the rows.
        const std::string stored =
            "[RECORD TABLE2]\r\n"
            "1=2,08:00-12:00,35,35,13:30-18:00,30,20,\r\n"
            "2=0,\r\n"
            "3=1,08:00-09:00,05,35,10:00-11:00,35,35,\r\n"
            "4=abc\r\n"
            "6=3,08:00-09:00,20,20,\r\n"
            "7=1,07:00-08:00,35,35,\r\n";
        WriteText(path, stored);
        const platform::IniFile ini(path.string());
        // Index 2 picks the section "RECORD TABLE2"; keys 1 to 7 are Monday to Sunday.
        e.Load(ini, 2);
        EXPECT_EQ(ListText(e, 0), "08:00-12:00/25/25;13:30-18:00/20/10;");
        EXPECT_EQ(ListText(e, 2), "08:00-09:00/-5/25;10:00-11:00/25/25;");
        for (int d : {1, 3, 4}) EXPECT_EQ(e.DayLists[static_cast<std::size_t>(d)]->Count(), 0);
        EXPECT_EQ(ListText(e, 5), "08:00-09:00/10/10;");

        // No day was changed: every value stays as stored, whatever its count or its rows,
        // and Friday, absent and empty, stays absent.
        e.Write(ini, 2);
        EXPECT_EQ(ReadText(path), stored);

        // A changed day is written whole, its untouched rows as stored.
        ui::ListView& wednesday = *e.DayLists[2];
        // Row 1, sub item 1 is the first rate of the second segment, stored as 22. The count goes
        // from 1 to 2 since the whole day is built again, but the untouched first row keeps its
        // 05.
        wednesday.SetSubItem(1, 1, "12");
        e.Write(ini, 2);
        EXPECT_EQ(ReadText(path),
                  WithLines(stored, {{"3=1,08:00-09:00,05,35,10:00-11:00,35,35,",
                                      "3=2,08:00-09:00,05,35,10:00-11:00,22,35,"}}));
        // The file goes back to its first state, while the editor still holds the changed
        // Wednesday.
        WriteText(path, stored);

        // Another channel gets all seven days, compared with its own (absent: "0,").
        e.WriteDays(ini, 5, e.BuildDays());
        const platform::IniFile again(path.string());
        EXPECT_EQ(again.ReadString("RECORD TABLE5", "1", ""),
                  "2,08:00-12:00,35,35,13:30-18:00,30,20,");
        EXPECT_EQ(again.ReadString("RECORD TABLE5", "2", "absent"), "absent");
        // Uncompared: every day, the empty ones too.
        e.WriteDays(ini, 6, e.BuildDays(), false);
        EXPECT_EQ(again.ReadString("RECORD TABLE6", "2", "absent"), "0,");
    });
}

TEST_F(ScheduleEditorTest, AddAndEditThroughTheSegmentDialog) {
    UseSite("kx");
    Open([&](TServerEditorForm& f) {
        ScheduleEditor& e = Record(f);
        f.Get<ui::CheckBox>("CheckBox65").SetChecked(false);
        // Setting the box may have enabled Apply; clearing it here makes the later check speak for
        // the added segment alone.
        f.ApplyBitBtn->SetEnabled(false);
        ASSERT_TRUE(e.TabSet->UserSelect(2));
        bool seen = false;
        SegmentDriver(8 * H, 12 * H + 30 * N, [&](TRecTimeSetForm& d) {
            seen = true;
            // A new segment starts with the dialog's own values.
            EXPECT_EQ(d.Caption(), "Record settings");
            EXPECT_EQ(d.FrameRateEdit->Text(), "25");
            EXPECT_TRUE(d.SubFrameRateTrackBar->Visible());
            // The second stream is off: its rate is shown but not for editing.
            EXPECT_FALSE(d.SubFrameRateTrackBar->Enabled());
            EXPECT_EQ(d.EditIndex, -1);
            EXPECT_TRUE(d.FrameRateTrackBar->UserSetPosition(12));
        });
        ASSERT_TRUE(f.Get<ui::Control>("RecAddBitBtn").UserClick());
        EXPECT_TRUE(seen);
        // The second rate is 25, the dialog's starting value, though its control was disabled.
        EXPECT_EQ(ListText(e, 2), "08:00-12:30/12/25;");
        EXPECT_TRUE(ApplyEnabled(f));

        // The edit starts from the row and may keep the segment itself.
        f.ApplyBitBtn->SetEnabled(false);
        f.Get<ui::CheckBox>("CheckBox65").SetChecked(true);
        ASSERT_TRUE(e.DayLists[2]->UserSelect(0));
        // The new times overlap the row's own old 08:00-12:30 and are still accepted; EditIndex is
        // 0 here, where a new segment has -1.
        SegmentDriver(7 * H, 12 * H + 30 * N, [&](TRecTimeSetForm& d) {
            EXPECT_EQ(d.DateTimePicker1->Time(), 8 * H);
            EXPECT_EQ(d.DateTimePicker2->Time(), 12 * H + 30 * N);
            EXPECT_EQ(d.FrameRateTrackBar->Position(), 12);
            EXPECT_EQ(d.FrameRateEdit->Text(), "12");
            EXPECT_TRUE(d.SubFrameRateTrackBar->Enabled());
            EXPECT_EQ(d.EditIndex, 0);
            EXPECT_EQ(d.DayList, e.DayLists[2]);
            EXPECT_TRUE(d.SubFrameRateTrackBar->UserSetPosition(6));
        });
        DoubleClick(*e.DayLists[2]);
        EXPECT_EQ(ListText(e, 2), "07:00-12:30/12/6;");
        EXPECT_TRUE(ApplyEnabled(f));
        EXPECT_EQ(e.BuildDays()[2], "1,07:00-12:30,22,16,");

        // Cancel changes nothing and is no edit.
        f.ApplyBitBtn->SetEnabled(false);
        // The driver sets both times before it cancels, so there is something that could wrongly
        // reach the list.
        SegmentDriver(1 * H, 2 * H, {}, false);
        ASSERT_TRUE(f.Get<ui::Control>("RecAddBitBtn").UserClick());
        EXPECT_EQ(ListText(e, 2), "07:00-12:30/12/6;");
        EXPECT_FALSE(ApplyEnabled(f));
        // Each queued driver must have been used; one left over would mean that an expected dialog
        // did not open.
        EXPECT_EQ(uit::PendingDrivers(), 0u);
    });
}

TEST_F(ScheduleEditorTest, DeleteRemovesTheSelectedRowsAfterYes) {
    UseSite("kx");
    Open([&](TServerEditorForm& f) {
        ScheduleEditor& e = Record(f);
        Fill(e, 0, "4,01:00-02:00,35,35,03:00-04:00,35,35,05:00-06:00,35,35,07:00-08:00,35,35,");
        ui::ListView& monday = *e.DayLists[0];
        // UserSelect picks row 1 and SetSelected adds row 3, so the selection has a gap. After the
        // delete, the old rows 0 and 2 are left.
        ASSERT_TRUE(monday.UserSelect(1));
        EXPECT_TRUE(e.DelBitBtn->Enabled());
        monday.SetSelected(3, true);

        // One answer is queued for one question. The second click finds none and gets the test's
        // default, Yes.
        uit::QueueMessageAnswer(ui::mrNo);
        ASSERT_TRUE(e.DelBitBtn->UserClick());
        EXPECT_EQ(monday.Count(), 4);
        EXPECT_FALSE(ApplyEnabled(f));

        // The question answered with No is dropped here, so the count below covers the second
        // click alone.
        uit::ClearMessages();
        ASSERT_TRUE(e.DelBitBtn->UserClick());  // answered Yes
        ASSERT_EQ(uit::Messages().size(), 1u);
        EXPECT_EQ(uit::Messages()[0].text, "Do you really want to delete the record(s)?");
        EXPECT_EQ(uit::Messages()[0].caption, "Information");
        EXPECT_EQ(uit::Messages()[0].icon, ui::MsgIcon::Question);
        EXPECT_EQ(uit::Messages()[0].buttons, ui::MsgButtons::YesNo);
        EXPECT_EQ(uit::Messages()[0].owner, f.Name());
        EXPECT_EQ(ListText(e, 0), "01:00-02:00/25/25;05:00-06:00/25/25;");
        EXPECT_TRUE(ApplyEnabled(f));
        EXPECT_TRUE(e.DelBitBtn->Enabled());
    });
}

TEST_F(ScheduleEditorTest, CopyDayReplacesOrClearsTheTickedDays) {
    UseSite("kx");
    Open([&](TServerEditorForm& f) {
        ScheduleEditor& e = Record(f);
        Fill(e, 0, "2,08:00-12:00,35,30,13:00-14:00,20,15,");
        Fill(e, 1, "1,00:00-01:00,35,35,");
        Fill(e, 4, "1,02:00-03:00,35,35,");
        Fill(e, 6, "1,04:00-05:00,35,35,");
        // Monday is the source and is ticked as well. Its rows have to be taken before the ticked
        // days are emptied, or the copy would lose them all.
        DaysDriver({0, 1, 4});
        ASSERT_TRUE(e.SetAllBitBtn->UserClick());
        const std::string monday = "08:00-12:00/25/20;13:00-14:00/10/5;";
        for (int d : {0, 1, 4}) EXPECT_EQ(ListText(e, d), monday);
        EXPECT_EQ(ListText(e, 6), "04:00-05:00/25/25;");
        EXPECT_TRUE(ApplyEnabled(f));

        // Cancel copies nothing.
        f.ApplyBitBtn->SetEnabled(false);
        DaysDriver({6}, false);
        ASSERT_TRUE(e.SetAllBitBtn->UserClick());
        EXPECT_EQ(ListText(e, 6), "04:00-05:00/25/25;");
        EXPECT_FALSE(ApplyEnabled(f));

        // An empty day clears the ticked days.
        ASSERT_TRUE(e.TabSet->UserSelect(2));
        // Wednesday's tab is shown now and it has no rows, so an empty day is the source. Friday
        // is not ticked and keeps the rows copied from Monday.
        DaysDriver({1, 6});
        ASSERT_TRUE(e.SetAllBitBtn->UserClick());
        EXPECT_EQ(e.DayLists[1]->Count(), 0);
        EXPECT_EQ(e.DayLists[6]->Count(), 0);
        EXPECT_EQ(ListText(e, 4), monday);
    });
}

TEST_F(ScheduleEditorTest, DaySwitchCarriesTheSelectedRowAndTheColumnWidths) {
    UseSite("qz");
    Open([&](TServerEditorForm& f) {
        ScheduleEditor& e = Record(f);
        // Tuesday has as many rows as Monday and Wednesday has one, so row 2 can be carried to the
        // first but not to the second.
        Fill(e, 0, "3,01:00-02:00,91,03:00-04:00,92,05:00-06:00,91,");
        Fill(e, 1, "3,01:00-02:00,91,03:00-04:00,92,05:00-06:00,91,");
        Fill(e, 2, "1,01:00-02:00,91,");
        ASSERT_TRUE(e.DayLists[0]->UserSelect(2));
        e.DayLists[0]->SetColumnWidth(0, 77);
        e.DayLists[0]->SetColumnWidth(2, 99);
        ASSERT_TRUE(e.TabSet->UserSelect(1));
        EXPECT_EQ(f.Get<ui::Notebook>("RecordNotebook").PageIndex(), 1);
        EXPECT_EQ(e.DayLists[1]->ItemIndex(), 2);
        EXPECT_EQ(e.DayLists[1]->SelCount(), 1);
        EXPECT_TRUE(e.DelBitBtn->Enabled());
        EXPECT_EQ(e.DayLists[1]->Columns()[0].width, 77);
        EXPECT_EQ(e.DayLists[1]->Columns()[1].width, 130);
        EXPECT_EQ(e.DayLists[1]->Columns()[2].width, 99);

        ASSERT_TRUE(e.TabSet->UserSelect(2));
        // Row 2 does not exist in a day of one row: nothing is selected, not even the last row,
        // and Delete is disabled.
        EXPECT_EQ(e.DayLists[2]->SelCount(), 0);
        EXPECT_FALSE(e.DelBitBtn->Enabled());
        EXPECT_EQ(f.Get<ui::Notebook>("RecordNotebook").PageIndex(), 2);
        // A switch is no edit.
        EXPECT_FALSE(ApplyEnabled(f));
    });
}

TEST_F(ScheduleEditorTest, SecondFamilyRecordRowsCarryTheMode) {
    UseSite("qz");
    Open([&](TServerEditorForm& f) {
        ScheduleEditor& e = Record(f);
        // Start, end and mode. The code 91 or 92 sits behind them as one more sub item without a
        // column.
        ASSERT_EQ(e.DayLists[0]->ColumnCount(), 3);
        Fill(e, 0, "1,08:00-09:00,91,");
        ASSERT_TRUE(e.DayLists[0]->UserSelect(0));
        SegmentDriver(8 * H, 10 * H, [&](TRecTimeSetForm& d) {
            // The entry's position gives the code: 0 is 91 and 1 is 92.
            EXPECT_EQ(d.ComboBox1->ItemIndex(), 0);
            EXPECT_FALSE(d.FrameRateTrackBar->Visible());
            EXPECT_TRUE(d.ComboBox1->UserSelect(1));
        });
        DoubleClick(*e.DayLists[0]);
        EXPECT_EQ(ListText(e, 0), "08:00-10:00/Nighttime/92;");
        EXPECT_EQ(e.BuildDays()[0], "1,08:00-10:00,92,");
        // A new segment starts in night mode.
        SegmentDriver(11 * H, 12 * H, [&](TRecTimeSetForm& d) {
            EXPECT_EQ(d.ComboBox1->ItemIndex(), 1);
            EXPECT_TRUE(d.ComboBox1->UserSelect(0));
        });
        ASSERT_TRUE(e.AddBitBtn->UserClick());
        EXPECT_EQ(e.BuildDays()[0], "2,08:00-10:00,92,11:00-12:00,91,");
    });
}

TEST_F(ScheduleEditorTest, LanguageRenamesTabsColumnsButtonsAndModes) {
    UseSite("qz");
    Open([&](TServerEditorForm& f) {
        ScheduleEditor& e = Record(f);
        EXPECT_EQ(e.TabSet->Tabs().front(), "Monday");
        EXPECT_EQ(e.TabSet->Tabs().back(), "Sunday");
        EXPECT_EQ(e.TabSet->GetFont().name, "MS Sans Serif");
        EXPECT_EQ(e.DayLists[6]->Columns()[2].caption, "Record mode");
        EXPECT_EQ(e.AddBitBtn->Caption(), "Add");
        Fill(e, 3, "2,08:00-09:00,91,10:00-11:00,92,");
        ASSERT_TRUE(e.TabSet->UserSelect(3));
        quenmar::LanguageChinese = 1;
        quenmar::FillDeviceNameTables();
        f.SetLanguage();
        // Rows already in the list change their mode names as well, while the codes 91 and 92
        // behind them, from which the day is built, stay the same.
        EXPECT_EQ(ListText(e, 3), "08:00-09:00/日间模式/91;10:00-11:00/夜间模式/92;");
        EXPECT_EQ(e.TabSet->Tabs()[3], "星期四");
        // Renaming is no switch of the day.
        EXPECT_EQ(e.TabSet->TabIndex(), 3);
        EXPECT_EQ(e.DayLists[0]->Columns()[0].caption, "开始时间");
        EXPECT_FALSE(ApplyEnabled(f));
    });
}

// A day as a server stores it, in each of the three files: what its list shows, that an Apply
// for something else leaves the file byte for byte, and that the user's change of the day is
// written with the day's other rows as they were.
struct StoredDayCase {
    // Used unchanged as the test's name, so it may hold letters, digits and underscores and must
    // be unique.
    const char* what;
    const char* sample;
    ScheduleKind kind;
    const char* stored;  // Monday of channel (input) 1
    const char* shown;   // as ListText
    int deleted;         // the row the user deletes; -1: adds 01:00-02:00 instead
    const char* edited;  // Monday after that
};

void PrintTo(const StoredDayCase& c, std::ostream* os) {
    *os << c.what;
}

class StoredDayTest : public ScheduleEditorTest,
                      public ::testing::WithParamInterface<StoredDayCase> {
  protected:
    // There is no default: Sensor leaves the switch for the final return, so each path gives a
    // value and a compiler can still warn about a kind added without a case.
    static const char* FileOf(ScheduleKind kind) {
        switch (kind) {
            case ScheduleKind::Record:
                return "TvCard.Ext";
            case ScheduleKind::Motion:
                return "AlarmSet.Ext";
            case ScheduleKind::Sensor:
                break;
        }
        return "SensorSet.Ext";
    }
    static ScheduleEditor& EditorOf(TServerEditorForm& f, ScheduleKind kind) {
        switch (kind) {
            case ScheduleKind::Record:
                return *f.Video().Schedule;
            case ScheduleKind::Motion:
                return *f.Motion().Schedule;
            case ScheduleKind::Sensor:
                break;
        }
        return *f.Sensor().Schedule;
    }
};

TEST_P(StoredDayTest, ShownAsItIsMeantKeptByAnUnrelatedApplyWrittenWhenEdited) {
    const StoredDayCase& c = GetParam();
    UseSite(c.sample);
    const std::string file = FileOf(c.kind);
    const std::string section = quenmar::ScheduleSection(c.kind, 0);
    SetSiteKey(section, "1", c.stored, file);
    // Read after the key is set, so the odd stored text is part of what must survive the first
    // Apply.
    const std::string before = ReadText(SiteFile(file));
    Open([&](TServerEditorForm& f) {
        ScheduleEditor& e = EditorOf(f, c.kind);
        ShowPageOf(*e.TabSet);
        EXPECT_EQ(ListText(e, 0), c.shown);

        Click(f, "CheckBox4");
        Click(f, "ApplyBitBtn");
        EXPECT_EQ(Staged(file), before);

        ShowPageOf(*e.TabSet);
        if (c.deleted >= 0) {
            ASSERT_TRUE(e.DayLists[0]->UserSelect(c.deleted));
            ASSERT_TRUE(e.DelBitBtn->UserClick());  // answered Yes
        } else {
            SegmentDriver(1 * H, 2 * H);
            ASSERT_TRUE(e.AddBitBtn->UserClick());
        }
        Click(f, "ApplyBitBtn");
        // Monday's key alone may differ from the file before; other days and channels must keep
        // their bytes.
        EXPECT_EQ(Staged(file), WithKeys(before, section, {{"1", c.edited}}));
        EXPECT_EQ(uit::PendingDrivers(), 0u);
    });
}

// In QZRecordUnreadableRowFirst, row 1 goes and the count drops from 3 to 2; the unreadable
// 25:00-24:70 and the code 93, shown as 92, are written as they were. In
// QZRecordCountZeroHidesRows the hidden 08:00-09:00 row does not come back: the added row stands
// alone with count 1. In QZSensorCountAboveTheRowsAndATail the count 4 becomes 1 and the
// incomplete "10:0" is gone.
INSTANTIATE_TEST_SUITE_P(
    Files, StoredDayTest,
    ::testing::Values(
        StoredDayCase{"KXRecordOneDigitHourAndBlank", "kx", ScheduleKind::Record,
                      "2,8:00 -09:00,35,35,10:00-11:00,35,35,",
                      "08:00-09:00/25/25;10:00-11:00/25/25;", 1, "1,8:00 -09:00,35,35,"},
        StoredDayCase{"KXRecordToMidnight", "kx", ScheduleKind::Record,
                      "2,00:00-07:30,35,35,18:00-24:00,30,21,",
                      "00:00-07:30/25/25;18:00-24:00/20/11;", 0, "1,18:00-24:00,30,21,"},
        StoredDayCase{"QZRecordUnreadableRowFirst", "qz", ScheduleKind::Record,
                      "3,25:00-24:70,91, 9:00-10:00,92,11:00-12:00,93,",
                      "25:00-24:70/Daytime/91;09:00-10:00/Nighttime/92;11:00-12:00/Nighttime/92;",
                      1, "2,25:00-24:70,91,11:00-12:00,93,"},
        StoredDayCase{"QZRecordCountZeroHidesRows", "qz", ScheduleKind::Record, "0,08:00-09:00,91,",
                      "", -1, "1,01:00-02:00,92,"},
        StoredDayCase{"KXMotionEmptyDay", "kx", ScheduleKind::Motion, "0,", "", -1,
                      "1,01:00-02:00,"},
        StoredDayCase{"QZMotionCountBelowTheRows", "qz", ScheduleKind::Motion,
                      "1,20:00-24:00,40,08:00-09:00,45,", "20:00-24:00/30;08:00-09:00/35;", 0,
                      "1,08:00-09:00,45,"},
        StoredDayCase{"KXSensorUnreadableRowFirst", "kx", ScheduleKind::Sensor,
                      "3,1x:00-11:00,08:00-09:00,  7:5-24:00,",
                      "1x:00-11:00;08:00-09:00;07:05-24:00;", 1, "2,1x:00-11:00,  7:5-24:00,"},
        StoredDayCase{"QZSensorCountAboveTheRowsAndATail", "qz", ScheduleKind::Sensor,
                      "4,08:00-09:00,17:00-24:00,10:0", "08:00-09:00;17:00-24:00;", 0,
                      "1,17:00-24:00,"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ScheduleEditorTest, AnEditKeepsWhatTheUserLeftThatTheDialogCannotShow) {
    UseSite("kx");
    Open([&](TServerEditorForm& f) {
        ScheduleEditor& e = Record(f);
        // With the second stream off its track bar is disabled, so the second rate of each row can
        // be kept but not changed in this test.
        f.Get<ui::CheckBox>("CheckBox65").SetChecked(false);
        // Shown, the rates are -5 and 25, then 20 and 89: one below the track bar's range and one
        // above it.
        Fill(e, 0, "2,00:00-06:00,05,35,18:00-24:00,30,99,");
        // A segment to midnight: the end picker can go no further than 23:59:59.
        ASSERT_TRUE(e.DayLists[0]->UserSelect(1));
        uit::PushDriver([](ui::Form& d) {
            auto& dialog = dynamic_cast<TRecTimeSetForm&>(d);
            EXPECT_EQ(dialog.DateTimePicker2->Time(), 23 * H + 59 * N + 59);
            // The bar stops at 25 for the stored 99, which the list shows as 89. The driver moves
            // the start alone, so the end and both rates must come back from the row and not from
            // the controls: 24:00, not 23:59.
            EXPECT_EQ(dialog.SubFrameRateTrackBar->Position(), 25);
            EXPECT_FALSE(dialog.SubFrameRateTrackBar->Enabled());
            EXPECT_TRUE(dialog.DateTimePicker1->UserSetTime(19 * H));
            EXPECT_TRUE(dialog.BitBtn1->UserClick());
        });
        DoubleClick(*e.DayLists[0]);
        EXPECT_EQ(ListText(e, 0), "00:00-06:00/-5/25;19:00-24:00/20/89;");
        EXPECT_EQ(e.BuildDays()[0], "2,00:00-06:00,05,35,19:00-24:00,30,99,");

        // What the user moves is taken, also a rate the list showed beyond the track bar's
        // range and an end that was midnight.
        ASSERT_TRUE(e.DayLists[0]->UserSelect(0));
        SegmentDriver(1 * H, 6 * H, [](TRecTimeSetForm& d) {
            // The rate of -5 puts the bar at its lowest position, 1; moving it to 3 is a change
            // and is stored as 13.
            EXPECT_EQ(d.FrameRateTrackBar->Position(), 1);
            EXPECT_TRUE(d.FrameRateTrackBar->UserSetPosition(3));
        });
        DoubleClick(*e.DayLists[0]);
        ASSERT_TRUE(e.DayLists[0]->UserSelect(1));
        // SegmentDriver sets both pickers. The start is the same, the end really moves from
        // midnight to 23:30, and the second rate's 99 still stays.
        SegmentDriver(19 * H, 23 * H + 30 * N);
        DoubleClick(*e.DayLists[0]);
        EXPECT_EQ(e.BuildDays()[0], "2,01:00-06:00,13,35,19:00-23:30,30,99,");
    });
}

// The motion and sensor editors, built on a page of their own here: what their dialog shows.
struct OtherCase {
    const char* sample;
    ScheduleKind kind;
    const char* stored;
    const char* edited;  // the day after the edit
    int columns;
    int board_type = 0;  // 0: the sample's own
};

void PrintTo(const OtherCase& c, std::ostream* os) {
    *os << c.sample << " " << c.stored;
}

class OtherScheduleTest : public ScheduleEditorTest,
                          public ::testing::WithParamInterface<OtherCase> {};

TEST_P(OtherScheduleTest, DialogShowsTheRowsOfItsTable) {
    const OtherCase& c = GetParam();
    UseSite(c.sample);
    if (c.board_type) SetSiteKey("Encoder Options", "BoardType", std::to_string(c.board_type));
    Open([&](TServerEditorForm& f) {
        auto* panel = new ui::Panel(f.Page(7), "TestPanel");
        ScheduleEditor e(f, *panel, c.kind, 0, 0, 400, 300);
        const bool record = c.kind == ScheduleKind::Record;
        // Bound as the video page binds its own.
        if (record) e.SecondStreamBox = &f.Get<ui::CheckBox>("CheckBox65");
        ShowPageOf(*panel);
        // Counts the calls of AfterDialog, which follows OK and Cancel alike: 1 after the edit, 2
        // after the cancelled add.
        int after = 0;
        e.AfterDialog = [&] { ++after; };
        ASSERT_EQ(e.DayLists[0]->ColumnCount(), c.columns);
        e.SetRows(0, ParseScheduleDay(c.stored, e.RowForm()));
        ASSERT_TRUE(e.DayLists[0]->UserSelect(0));
        const bool kx = std::string(c.sample) == "kx";
        SegmentDriver(9 * H, 10 * H, [&](TRecTimeSetForm& d) {
            EXPECT_EQ(d.Caption(), record ? "Record settings" : "Schedule Setup");
            EXPECT_FALSE(d.ComboBox1->Visible());
            // Board type 2 has no second stream: the row stays hidden, its rate as stored.
            EXPECT_FALSE(d.SubFrameRateTrackBar->Visible());
            if (record) {
                // A stored 17 is shown as 7. The rate is filled in although its row is hidden, and
                // it comes back as 17 in the edited day, beside the 12 stored as 22.
                EXPECT_EQ(d.SubFrameRateEdit->Text(), "7");
                EXPECT_TRUE(d.FrameRateTrackBar->Enabled());
                EXPECT_TRUE(d.FrameRateTrackBar->UserSetPosition(12));
            }
            const bool sensitivity = !kx && c.kind == ScheduleKind::Motion;
            EXPECT_EQ(d.TrackBar1->Visible(), sensitivity);
            if (sensitivity) {
                EXPECT_EQ(d.TrackBar1->Position(), 20);
                EXPECT_EQ(d.Label8->Caption(), "20");
                EXPECT_TRUE(d.TrackBar1->UserSetPosition(44));
            }
            const bool motion_rate = kx && c.kind == ScheduleKind::Motion;
            // The first family's motion rows show the frame rate they cannot set.
            EXPECT_EQ(d.FrameRateTrackBar->Visible(), motion_rate || record);
            if (motion_rate) {
                EXPECT_FALSE(d.FrameRateTrackBar->Enabled());
            }
        });
        DoubleClick(*e.DayLists[0]);
        EXPECT_EQ(e.BuildDays()[0], c.edited);
        EXPECT_EQ(after, 1);
        SegmentDriver(1 * H, 2 * H, {}, false);
        ASSERT_TRUE(e.AddBitBtn->UserClick());
        EXPECT_EQ(after, 2);

        // Without an input the sensor editor does nothing at all.
        if (c.kind != ScheduleKind::Sensor) return;
        e.Usable = [] { return false; };
        // The number of waiting drivers must not move across the four actions, and no message may
        // appear; either would show that a dialog or a question had opened.
        const std::size_t drivers = uit::PendingDrivers();
        ASSERT_TRUE(e.AddBitBtn->UserClick());
        DoubleClick(*e.DayLists[0]);
        ASSERT_TRUE(e.SetAllBitBtn->UserClick());
        // Enabled by hand so that the click can reach the handler: a disabled button would hide
        // whether Usable is asked.
        e.DelBitBtn->SetEnabled(true);
        ASSERT_TRUE(e.DelBitBtn->UserClick());
        EXPECT_EQ(uit::PendingDrivers(), drivers);
        EXPECT_TRUE(uit::Messages().empty());
        EXPECT_EQ(e.DayLists[0]->Count(), 1);
        EXPECT_EQ(after, 2);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Tables, OtherScheduleTest,
    ::testing::Values(OtherCase{"kx", ScheduleKind::Motion, "1,08:00-09:00,", "1,09:00-10:00,", 2},
                      OtherCase{"qz", ScheduleKind::Motion, "1,08:00-09:00,30,",
                                "1,09:00-10:00,54,", 3},
                      OtherCase{"kx", ScheduleKind::Sensor, "1,08:00-09:00,", "1,09:00-10:00,", 2},
                      OtherCase{"qz", ScheduleKind::Sensor, "1,08:00-09:00,", "1,09:00-10:00,", 2},
                      OtherCase{"kx", ScheduleKind::Record, "1,08:00-09:00,30,17,",
                                "1,09:00-10:00,22,17,", 3, 2}),
    [](const auto& info) {
        const ScheduleKind kind = info.param.kind;
        // Sample and kind together must be unique; the single record case is named after its board
        // type, the one set differently.
        return std::string(info.param.sample) + (kind == ScheduleKind::Motion ? "Motion"
                                                 : kind == ScheduleKind::Sensor
                                                     ? "Sensor"
                                                     : "RecordBoardType2");
    });

}  // namespace
}  // namespace editor_test
