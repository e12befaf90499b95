/*
 * Drives the dialog that edits one recording time segment, and checks the time text helpers its
 * callers use. A caller sets DayList and EditIndex on a new form, fills the pickers and shows it;
 * pressing OK then compares the entered times with each other and with the day's other rows, and
 * either closes the dialog or shows one message box and leaves it open. Language, board type and
 * mode names are shared globals that the form takes up while it is being built, so tests that vary
 * them set them before the constructor runs.
 */
#include "dialogs/rec_time_set_form.h"

#include <optional>
#include <utility>

#include "tests/dialogs/dialog_fixture.h"

namespace quenmar::test {
namespace {

// Seconds since midnight, the unit the pickers and the helpers use: At(8, 5) is 8 * 3600 + 5 * 60
// = 29100, and the last second of a day is 86399. The arguments are not range-checked.
constexpr int At(int h, int m, int s = 0) {
    return h * 3600 + m * 60 + s;
}

using Segments = std::vector<std::pair<std::string, std::string>>;

// A day list of a schedule editor: start caption, end as the first sub-item, and a frame rate
// after it as the record lists carry one.
class RecTimeSetTest : public DialogTest {
  protected:
    // Replaces the whole list, so row indices start from 0 again. The end time must be sub-item 0,
    // where the round-trip test reads it with SubItem(row, 0); the frame rate follows as sub-item
    // 1.
    void FillDay(const Segments& segments) {
        day_.ClearItems();
        for (const auto& [start, end] : segments) day_.AddItem(start, {end, "25"});
    }
    // Created with the editor form as its owner and held here by reference; the fixture does not
    // delete it. The base class member editor_ is constructed before this one, so it can be passed
    // here.
    ui::ListView& day_ = *new ui::ListView(&editor_, "RecordListView0");
};

// What the dialog did with one OK press.
struct OkOutcome {
    // The two results differ in time: the first is taken right after the click, while the dialog
    // may still be open, and the second is what ShowModal returned. A refusal gives mrNone first
    // and mrCancel second. The -1 values stand until they are filled in.
    int result_after_click = -1;
    int modal_result = -1;
    std::string focus;
    std::vector<ui::testing::MessageRecord> messages;
    int start_after = -1, end_after = -1;
};

// Enters both times, presses OK once and records the effect. The form's list and index must be set
// beforehand.
OkOutcome PressOk(TRecTimeSetForm& form, int start, int end) {
    OkOutcome o;
    // Drops boxes left from earlier steps, so the recorded messages belong to this press alone.
    ui::testing::ClearMessages();
    // The driver is queued before ShowModal because that call blocks until the dialog ends. It
    // captures locals by reference, which is sound as it runs inside ShowModal, before this
    // function returns.
    ui::testing::PushDriver([&](ui::Form&) {
        form.DateTimePicker1->UserSetTime(start);
        form.DateTimePicker2->UserSetTime(end);
        form.BitBtn1->UserClick();
        // Result, focus and times have to be read inside the driver: once it returns, a dialog
        // that is still open gets cancelled and its result changes.
        o.result_after_click = form.ModalResult();
        o.focus = FocusedName(form);
        o.start_after = form.DateTimePicker1->Time();
        o.end_after = form.DateTimePicker2->Time();
    });
    o.modal_result = form.ShowModal();
    o.messages = ui::testing::Messages();
    return o;
}

// None means that OK was accepted; the other two name the check that refused it, and with it the
// expected message text.
enum class Refusal { None, Order, Overlap };

struct CheckCase {
    const char* name;
    Segments day;
    // -1 stands for a new segment, which is compared with all rows. Otherwise it is the index of
    // the row being edited, which is left out of the comparison so that a segment does not collide
    // with its own old times.
    int edit_index;
    int start, end;
    Refusal refusal;
    const char* focus;  // after a refusal
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class RecTimeSetCheckTest : public RecTimeSetTest,
                            public ::testing::WithParamInterface<CheckCase> {};

// The language is not set here, so the English texts expected below are those of the reset state.
TEST_P(RecTimeSetCheckTest, OkClosesOnlyForAnOrderedSegmentThatOverlapsNoOtherRow) {
    const CheckCase& c = GetParam();
    FillDay(c.day);
    TRecTimeSetForm form(&editor_);
    form.DayList = &day_;
    form.EditIndex = c.edit_index;
    OkOutcome o = PressOk(form, c.start, c.end);

    if (c.refusal == Refusal::None) {
        EXPECT_EQ(o.result_after_click, ui::mrOk);
        EXPECT_EQ(o.modal_result, ui::mrOk);
        EXPECT_TRUE(o.messages.empty());
        // An accepted press leaves no focus to compare, which is why those cases carry an empty
        // focus name.
        return;
    }
    // Refused: the dialog stays open with the entered values, the driver's end cancels it.
    EXPECT_EQ(o.result_after_click, ui::mrNone);
    EXPECT_EQ(o.modal_result, ui::mrCancel);
    EXPECT_EQ(o.focus, c.focus);
    // The pickers keep their seconds after a refusal. A start of 17:00:30 is compared with the
    // rows as 17:00 but must still read 61230 seconds here.
    EXPECT_EQ(o.start_after, c.start);
    EXPECT_EQ(o.end_after, c.end);
    // Exactly one box is expected, even where both checks would object or several rows overlap.
    // The assertion also guards the access to the first element.
    ASSERT_EQ(o.messages.size(), 1u);
    const auto& m = o.messages[0];
    EXPECT_EQ(m.text, c.refusal == Refusal::Order
                          ? "Start time is less than end time!"
                          : "The timetable segment existed, set again please.");
    EXPECT_EQ(m.owner, "RecTimeSetForm");
    EXPECT_EQ(m.icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(m.buttons, ui::MsgButtons::Ok);
    // The day list is only read.
    EXPECT_EQ(day_.Count(), static_cast<int>(c.day.size()));
}

const Segments kWorkDay = {{"09:00", "17:00"}};
// The gaps matter: row 1 can be edited between 09:00 and 10:00 or between 12:00 and 13:00 without
// reaching a neighbour, and a new segment fits from 12:01 to 12:59.
const Segments kThreeRows = {{"08:00", "09:00"}, {"10:00", "12:00"}, {"13:00", "14:00"}};

// The order check counts seconds: 08:00:30 (28830) to 08:00:10 (28810) is refused, while equal
// times pass. The overlap check works in whole minutes and includes both ends: 08:00 to 12:00
// collides with a row starting at 12:00, but 07:00 to 08:59 clears one starting at 09:00. In the
// overlap cases focus goes to the start picker when the start lies strictly inside the reported
// row, as 10:00 does in 09:00 to 17:00, and otherwise to the end picker, even for a start equal to
// a row's start or end.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecTimeSetCheckTest,
    ::testing::Values(
        CheckCase{"WholeDayOnEmptyDay", {}, -1, At(0, 0), At(23, 59, 59), Refusal::None, ""},
        CheckCase{"StartAfterEndBySeconds",
                  {},
                  -1,
                  At(8, 0, 30),
                  At(8, 0, 10),
                  Refusal::Order,
                  "DateTimePicker1"},
        CheckCase{"StartEqualsEnd", {}, -1, At(8, 0, 10), At(8, 0, 10), Refusal::None, ""},
        // The order check comes first, also on a day with rows.
        CheckCase{"OrderBeforeOverlap", kWorkDay, -1, At(12, 0), At(10, 0), Refusal::Order,
                  "DateTimePicker1"},
        CheckCase{"EndTouchesRowStart",
                  {{"12:00", "18:00"}},
                  -1,
                  At(8, 0),
                  At(12, 0),
                  Refusal::Overlap,
                  "DateTimePicker2"},
        CheckCase{"StartTouchesRowEnd",
                  {{"12:00", "18:00"}},
                  -1,
                  At(18, 0),
                  At(20, 0),
                  Refusal::Overlap,
                  "DateTimePicker2"},
        CheckCase{"InsideRow", kWorkDay, -1, At(10, 0), At(11, 0), Refusal::Overlap,
                  "DateTimePicker1"},
        CheckCase{"SameStartAsRow", kWorkDay, -1, At(9, 0), At(10, 0), Refusal::Overlap,
                  "DateTimePicker2"},
        CheckCase{"CoversRow", kWorkDay, -1, At(8, 0), At(18, 0), Refusal::Overlap,
                  "DateTimePicker2"},
        CheckCase{"BeforeRow", kWorkDay, -1, At(7, 0), At(8, 59), Refusal::None, ""},
        CheckCase{"AfterRow", kWorkDay, -1, At(17, 1), At(23, 59), Refusal::None, ""},
        // Seconds are dropped before the rows are compared: 17:00:30 is 17:00, the row's end.
        CheckCase{"SecondsDroppedAgainstRows", kWorkDay, -1, At(17, 0, 30), At(18, 0),
                  Refusal::Overlap, "DateTimePicker2"},
        CheckCase{"EditedRowIsSkipped", kThreeRows, 1, At(10, 30), At(11, 0), Refusal::None, ""},
        CheckCase{"EditedRowKeptAsIs", kThreeRows, 1, At(10, 0), At(12, 0), Refusal::None, ""},
        CheckCase{"EditedRowWidenedIntoPrevious", kThreeRows, 1, At(8, 30), At(12, 0),
                  Refusal::Overlap, "DateTimePicker1"},
        CheckCase{"EditedRowWidenedIntoNext", kThreeRows, 1, At(10, 0), At(13, 30),
                  Refusal::Overlap, "DateTimePicker2"},
        CheckCase{"NewSegmentBetweenRows", kThreeRows, -1, At(12, 1), At(12, 59), Refusal::None,
                  ""},
        // Only the first overlapping row is reported: one box.
        CheckCase{"OverlapsSeveralRows", kThreeRows, -1, At(8, 30), At(13, 30), Refusal::Overlap,
                  "DateTimePicker1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MessageCase {
    const char* name;
    bool chinese;
    // Set on the form before OK is pressed. The overlap box takes the window's caption as its own,
    // so a caller that renames the window renames that box too.
    const char* caller_caption;  // nullptr: the record editors leave the caption
    bool overlap;
    const char* text;
    const char* caption;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class RecTimeSetMessageTest : public RecTimeSetTest,
                              public ::testing::WithParamInterface<MessageCase> {};

TEST_P(RecTimeSetMessageTest, RefusalBoxesCarryTheExactTexts) {
    const MessageCase& c = GetParam();
    LanguageChinese = c.chinese;
    // Both segments used below lie within this row. The reversed one, 14:00 to 13:00, must still
    // give the order text, which shows that the order check ends the handling before any row is
    // compared.
    FillDay({{"12:00", "18:00"}});
    TRecTimeSetForm form(&editor_);
    if (c.caller_caption) form.SetCaption(c.caller_caption);
    form.DayList = &day_;
    OkOutcome o =
        c.overlap ? PressOk(form, At(13, 0), At(14, 0)) : PressOk(form, At(14, 0), At(13, 0));
    ASSERT_EQ(o.messages.size(), 1u);
    EXPECT_EQ(o.messages[0].text, c.text);
    EXPECT_EQ(o.messages[0].caption, c.caption);
    EXPECT_EQ(o.messages[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(o.modal_result, ui::mrCancel);
}

constexpr const char* kOverlapChinese =
    "该时间段与现有时间段存在重复！\r\r请重新设置后避免时间段再出现重复现象。";
constexpr const char* kOverlapEnglish = "The timetable segment existed, set again please.";
constexpr const char* kOrderChinese = "“开始时间” 一定要比 “结束时间” 早！";
constexpr const char* kOrderEnglish = "Start time is less than end time!";

// With the window renamed in Chinese, the overlap box follows the new name, but the order box
// still carries the window's default Chinese caption. In English the order box has a caption that
// differs from both window names.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecTimeSetMessageTest,
    ::testing::Values(
        MessageCase{"OverlapRecordEnglish", false, nullptr, true, kOverlapEnglish,
                    "Record settings"},
        MessageCase{"OverlapScheduleEnglish", false, "Schedule Setup", true, kOverlapEnglish,
                    "Schedule Setup"},
        MessageCase{"OverlapRecordChinese", true, nullptr, true, kOverlapChinese, "录像设置"},
        MessageCase{"OverlapScheduleChinese", true, "布防设置", true, kOverlapChinese, "布防设置"},
        // The order box keeps its own caption whatever the window is called.
        MessageCase{"OrderRecordEnglish", false, nullptr, false, kOrderEnglish, "Timetable Setup"},
        MessageCase{"OrderScheduleEnglish", false, "Schedule Setup", false, kOrderEnglish,
                    "Timetable Setup"},
        MessageCase{"OrderScheduleChinese", true, "布防设置", false, kOrderChinese, "录像设置"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecTimeSetTest, CreationTextsFollowTheLanguage) {
    for (bool chinese : {true, false}) {
        LanguageChinese = chinese;
        TRecTimeSetForm f(&editor_);
        // Pairs each control with its Chinese and English text. Edits and labels go through the
        // same Caption call, so the initial values 25 and 30 are compared here along with the
        // translated texts.
        const std::vector<std::pair<ui::Control*, std::pair<const char*, const char*>>> texts = {
            {&f, {"录像设置", "Record settings"}},
            {f.Label1, {"开始时间：", "Start:"}},
            {f.Label2, {"结束时间：", "End:"}},
            {f.Label3,
             {"注意：“开始时间”一定要比“结束时间”早",
              "Note: The start time must be earlier than the end time."}},
            {f.Label4, {"录像模式：", "Mode:"}},
            {f.FrameRateLabel, {"帧    率：", "Frame rate:"}},
            {f.SubFrameRateLabel, {"子通道帧率：", "Sub rate:"}},
            {f.BitBtn1, {"确  定", "OK"}},
            {f.BitBtn2, {"取  消", "Cancel"}},
            {f.Label5, {"检测灵敏度：", "Sensitivity:"}},
            {f.Label6, {"高", "High"}},
            {f.Label7, {"低", "Low"}},
            {f.fpsLabel, {"fps", "fps"}},
            {f.subfpsLabel, {"fps", "fps"}},
            {f.Label8, {"30", "30"}},
            {f.FrameRateEdit, {"25", "25"}},
            {f.SubFrameRateEdit, {"25", "25"}},
        };
        for (const auto& [control, text] : texts)
            EXPECT_EQ(control->Caption(), chinese ? text.first : text.second)
                << control->Name() << " " << LanguageName(chinese);
        EXPECT_EQ(f.Label3->GetFont(), (ui::Font{"宋体", 12, true, ui::clMaroon}));
        EXPECT_TRUE(f.FrameRateEdit->ReadOnly());
        // OK has no closing result of its own; the form gets mrOk once the checks have passed.
        // With mrOk on the button, a refused segment could close the dialog.
        EXPECT_EQ(f.BitBtn1->ModalResult(), ui::mrNone);
        EXPECT_EQ(f.BitBtn2->ModalResult(), ui::mrCancel);
        // A new form stands for a new segment and has no day list; the caller supplies the list
        // before showing it.
        EXPECT_EQ(f.EditIndex, -1);
        EXPECT_EQ(f.DayList, nullptr);
    }
}

TEST_F(RecTimeSetTest, ModeListTakesTheNameTableAsItIsAtCreationNightSelected) {
    // The names must be in place before the form is built, since the list is filled during
    // creation. Index 1 is then selected, so this list yields its second name.
    RecModes = {"Day mode", "Night mode"};
    TRecTimeSetForm f(&editor_);
    EXPECT_EQ(f.ComboBox1->Items(), (std::vector<std::string>{"Day mode", "Night mode"}));
    EXPECT_EQ(f.ComboBox1->ItemIndex(), 1);
    EXPECT_EQ(f.ComboBox1->Text(), "Night mode");
    EXPECT_EQ(f.FrameRateTrackBar->Min(), 1);
    EXPECT_EQ(f.FrameRateTrackBar->Max(), 25);
    EXPECT_EQ(f.FrameRateTrackBar->Position(), 25);
    EXPECT_EQ(f.SubFrameRateTrackBar->Position(), 25);
    // The sensitivity range starts at 0, unlike the frame rate bars, which start at 1. Position 30
    // agrees with the initial text of Label8.
    EXPECT_EQ(f.TrackBar1->Min(), 0);
    EXPECT_EQ(f.TrackBar1->Max(), 49);
    EXPECT_EQ(f.TrackBar1->Position(), 30);
}

// Visibility of the four optional rows; the defaulted comparison lets a test check them all in one
// expectation.
struct RowsShown {
    bool mode, main_rate, sub_rate, sensitivity;
    bool operator==(const RowsShown&) const = default;
};

void PrintTo(const RowsShown& r, std::ostream* os) {
    *os << "mode " << r.mode << " main " << r.main_rate << " sub " << r.sub_rate << " sens "
        << r.sensitivity;
}

// A row counts as shown only when all of its controls are; a half-hidden row is a fault.
RowsShown VisibleRows(const TRecTimeSetForm& f) {
    // Takes the first control's state as the row's state and reports each control that differs, so
    // the returned value is meaningful only when no such failure was raised. The list must not be
    // empty, because its first element is read unconditionally.
    auto all = [](std::initializer_list<ui::Control*> cs) {
        bool first = (*cs.begin())->Visible();
        for (ui::Control* c : cs) EXPECT_EQ(c->Visible(), first) << c->Name();
        return first;
    };
    return {all({f.Label4, f.ComboBox1}),
            all({f.FrameRateLabel, f.FrameRateTrackBar, f.FrameRateEdit, f.fpsLabel}),
            all({f.SubFrameRateLabel, f.SubFrameRateTrackBar, f.SubFrameRateEdit, f.subfpsLabel}),
            all({f.Label5, f.TrackBar1, f.Label6, f.Label7, f.Label8})};
}

// Types 0 and 1 give the same rows: both frame rates. Type 2 drops the sub rate, and type 3 offers
// the mode list in place of any rate. Sensitivity is hidden for all four, so a caller that needs
// it has to show it.
TEST_F(RecTimeSetTest, BoardTypeChoosesTheRows) {
    const std::vector<std::pair<int, RowsShown>> cases = {
        {1, {false, true, true, false}},
        {2, {false, true, false, false}},
        {3, {true, false, false, false}},
        {0, {false, true, true, false}},
    };
    for (const auto& [board, shown] : cases) {
        // Has to precede the constructor, which picks the rows; a new form is built for each type.
        BoardType = board;
        TRecTimeSetForm f(&editor_);
        EXPECT_EQ(VisibleRows(f), shown) << "BoardType " << board;
    }
}

TEST_F(RecTimeSetTest, TrackBarsShowTheirValueAsTheUserMovesThem) {
    BoardType = 1;
    TRecTimeSetForm form(&editor_);
    // The day has no rows in this test, so no overlap can hold back the OK press.
    form.DayList = &day_;
    EXPECT_EQ(Show(form,
                   [](TRecTimeSetForm& f) {
                       ASSERT_TRUE(f.FrameRateTrackBar->UserSetPosition(12));
                       // 1 is the lowest position the frame rate bars are created with.
                       ASSERT_TRUE(f.SubFrameRateTrackBar->UserSetPosition(1));
                       f.BitBtn1->UserClick();
                   }),
              ui::mrOk);
    EXPECT_EQ(form.FrameRateEdit->Text(), "12");
    EXPECT_EQ(form.SubFrameRateEdit->Text(), "1");
}

TEST_F(RecTimeSetTest, MotionCallerOfSecondFamilyShowsSensitivityAndReadsItsLabel) {
    BoardType = 3;
    LanguageChinese = 0;
    TRecTimeSetForm form(&editor_);
    // The motion editor's set-up for an edited row with sensitivity 7.
    form.SetCaption("Schedule Setup");
    // Type 3 starts with the mode row visible and sensitivity hidden; the caller swaps the two
    // after creation. All five sensitivity controls have to be shown together, or VisibleRows
    // reports a split row.
    form.Label4->Hide();
    form.ComboBox1->Hide();
    for (ui::Control* c :
         Controls{form.Label5, form.TrackBar1, form.Label6, form.Label7, form.Label8})
        c->Show();
    // Setting the position from code updates the label as a user's move does, so it reads 7 before
    // the dialog is shown.
    form.TrackBar1->SetPosition(7);
    form.DayList = &day_;
    EXPECT_EQ(form.Label8->Caption(), "7");
    EXPECT_EQ(VisibleRows(form), (RowsShown{false, false, false, true}));
    EXPECT_EQ(Show(form,
                   [](TRecTimeSetForm& f) {
                       EXPECT_FALSE(f.ComboBox1->UserSelect(0)) << "hidden list operable";
                       ASSERT_TRUE(f.TrackBar1->UserSetPosition(49));
                       f.BitBtn1->UserClick();
                   }),
              ui::mrOk);
    // The label is where the caller picks up the value; 49 is the top of the range.
    EXPECT_EQ(form.Label8->Caption(), "49");
}

TEST_F(RecTimeSetTest, DisabledFrameRateRowOfTheMotionCallerKeepsItsValue) {
    BoardType = 1;
    TRecTimeSetForm form(&editor_);
    for (ui::Control* c :
         Controls{form.FrameRateLabel, form.FrameRateTrackBar, form.FrameRateEdit, form.fpsLabel})
        c->SetEnabled(false);
    for (ui::Control* c : Controls{form.SubFrameRateLabel, form.SubFrameRateTrackBar,
                                   form.SubFrameRateEdit, form.subfpsLabel})
        c->Hide();
    EXPECT_EQ(VisibleRows(form), (RowsShown{false, true, false, false}));
    EXPECT_EQ(Show(form,
                   [](TRecTimeSetForm& f) {
                       // The refused move leaves both the bar and its edit alone, so the caller
                       // still reads the initial 25.
                       EXPECT_FALSE(f.FrameRateTrackBar->UserSetPosition(5));
                       f.BitBtn1->UserClick();
                   }),
              ui::mrOk);
    EXPECT_EQ(form.FrameRateEdit->Text(), "25");
}

TEST_F(RecTimeSetTest, ModeListOfTheSecondFamilyGivesTextAndIndex) {
    BoardType = 3;
    TRecTimeSetForm form(&editor_);
    // Overrides the selection made at creation, which is index 1.
    form.ComboBox1->SetItemIndex(0);  // an edited row in day mode
    EXPECT_EQ(Show(form,
                   [](TRecTimeSetForm& f) {
                       EXPECT_EQ(f.ComboBox1->Text(), RecModes[0]);
                       ASSERT_TRUE(f.ComboBox1->UserSelect(1));
                       f.BitBtn1->UserClick();
                   }),
              ui::mrOk);
    EXPECT_EQ(form.ComboBox1->ItemIndex(), 1);
    // RecModes is not assigned in this test, so the name comes from the table as the fixture's
    // reset leaves it, and is Chinese although no language was chosen.
    EXPECT_EQ(form.ComboBox1->Text(), "夜间模式");
}

TEST_F(RecTimeSetTest, CallerRoundTripThroughTheTimeHelpers) {
    FillDay({{"08:00", "09:00"}, {"bad", "also bad"}});
    // Edit row 0: its texts become the pickers' times; OK gives them back as row texts.
    TRecTimeSetForm edit(&editor_);
    // The caption holds the start and sub-item 0 the end, matching the layout FillDay writes.
    edit.DateTimePicker1->SetTime(SegmentStartFromText(day_.Item(0).caption));
    edit.DateTimePicker2->SetTime(SegmentEndFromText(day_.SubItem(0, 0)));
    edit.DayList = &day_;
    // Leaves row 0 out of the comparison; the widened end would otherwise meet the row's own old
    // times.
    edit.EditIndex = 0;
    // Row 1 holds no times; it is compared as the texts it holds and overlaps nothing here.
    EXPECT_EQ(Show(edit,
                   [](TRecTimeSetForm& f) {
                       EXPECT_EQ(f.DateTimePicker1->Time(), At(8, 0));
                       EXPECT_EQ(f.DateTimePicker2->Time(), At(9, 0));
                       f.DateTimePicker2->UserSetTime(At(9, 45, 59));
                       f.BitBtn1->UserClick();
                   }),
              ui::mrOk);
    EXPECT_EQ(PickerHHNN(*edit.DateTimePicker1), "08:00");
    // Converting back to row text cuts the seconds off rather than rounding: 09:45:59 becomes
    // 09:45, not 09:46.
    EXPECT_EQ(PickerHHNN(*edit.DateTimePicker2), "09:45");

    TRecTimeSetForm bad(&editor_);
    // Unreadable row texts do not raise an error here: the helpers fall back to the limits of a
    // new segment, from 00:00:00 to 23:59:59.
    bad.DateTimePicker1->SetTime(SegmentStartFromText(day_.Item(1).caption));
    bad.DateTimePicker2->SetTime(SegmentEndFromText(day_.SubItem(1, 0)));
    EXPECT_EQ(bad.DateTimePicker1->Time(), kNewSegmentStart);
    EXPECT_EQ(bad.DateTimePicker2->Time(), kNewSegmentEnd);
    EXPECT_EQ(kNewSegmentEnd, At(23, 59, 59));
}

TEST(TimeTextTest, FormatsHoursAndMinutesOnly) {
    // The last case is one day too large: 43200 + 86400 = 129600 seconds still gives 12:00, so
    // whole days are dropped as well as seconds.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "00:00"},
        {At(8, 0, 59), "08:00"},
        {At(13, 5), "13:05"},
        {At(23, 59, 59), "23:59"},
        {At(12, 0) + 86400, "12:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatHHNN(seconds), text) << seconds;
}

TEST(TimeTextTest, ParsesTimesOfDayAndRejectsTheRest) {
    // Hours and minutes are required and seconds optional; single digits and outer blanks are
    // accepted, so 8:5 gives 29100. Out-of-range parts, a trailing colon, a fourth part or a
    // three-digit hour give no value. An empty optional is distinct from 0, which is the valid
    // result for midnight.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"08:00", At(8, 0)},      {"8:5", At(8, 5)},          {"23:59:59", At(23, 59, 59)},
        {"00:00:00", 0},          {" 12:30 ", At(12, 30)},    {"24:00", std::nullopt},
        {"12:60", std::nullopt},  {"12:30:60", std::nullopt}, {"", std::nullopt},
        {"abc", std::nullopt},    {"12", std::nullopt},       {"12:", std::nullopt},
        {"12:30:", std::nullopt}, {"1:2:3:4", std::nullopt},  {"123:00", std::nullopt},
        {"-1:00", std::nullopt},  {"12-30", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(ParseTimeOfDay(text), seconds) << text;
    EXPECT_EQ(SegmentStartFromText("07:15"), At(7, 15));
    EXPECT_EQ(SegmentEndFromText("07:15"), At(7, 15));
    // A text that cannot be parsed falls back differently at each end, 0 for the start and 86399
    // for the end, so a row with two bad texts opens as the whole day.
    EXPECT_EQ(SegmentStartFromText("25:00"), 0);
    EXPECT_EQ(SegmentEndFromText(""), At(23, 59, 59));
}

}  // namespace
}  // namespace quenmar::test
