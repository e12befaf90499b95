// Week schedules: the record schedule of a video channel (TvCard.Ext), the arming schedule of a
// channel's motion alarm (AlarmSet.Ext) and of an alarm input (SensorSet.Ext). A schedule is
// seven days, Monday first; a day is a list of segments, stored as one ScheduleDayString per
// day under the keys "1" .. "7" of the channel's (input's) table section:
//
//   count "," then one row per segment: "hh:nn-hh:nn," and the table's values, e.g. (KX record,
//   frame rates + 10)  2,08:00-12:00,35,35,13:30-18:00,35,35,        an empty day is "0,"
//
// How a page binds an editor:
//
// clang-format off
//   Schedule = std::make_unique<ScheduleEditor>(form, *GroupBox13, ScheduleKind::Record,
//                                               8, 20, 560, 300);
//   // sensor page only:
//   Schedule->Usable = [&form] { return form.SensorCount >= 1; };
//   // motion page only:
//   Schedule->AfterDialog = [&form] { form.ChangeShapeTimer->SetEnabled(true); };
//
//   // loader (skipped while the shown values are copied):
//   Schedule->Load(ini, channel);
//   // writer, shown channel, compared day by day:
//   Schedule->Write(ini, channel);
//   // writer, copy to channels: the days once, then each marked channel:
//   const auto days = Schedule->BuildDays();
//   Schedule->WriteDays(ini, ch, days, /*compare=*/true);
// clang-format on
//
// The editor registers itself with the form, whose SetLanguage renames it with the rest.
//
// The editor builds its own controls (named as the form knows them: RecordTabSet,
// RecordNotebook, RecordListView0..6, RecAddBitBtn, RecDelBitBtn, RecSetAllBitBtn; Motion/Mtn
// and Sensor/Snr likewise), wires their handlers and enables Apply through the form. It never
// writes a file by itself: only Write and WriteDays do, when the page's writer calls them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile.h"
#include "platform/ui/ui.h"
#include "server_editor/board_family.h"

namespace quenmar {

class TServerEditorForm;
class TRecTimeSetForm;

enum class ScheduleKind { Record, Motion, Sensor };

// What a stored row carries after its times; it fixes the row's length.
enum class ScheduleRowForm {
    Times,        // KX motion, both sensor tables: "hh:nn-hh:nn,"                  12
    FrameRates,   // KX record: main and sub frame rate + 10, ","  each            18
    RecordMode,   // QZ record: mode code "91" day, "92" night, ","                15
    Sensitivity,  // QZ motion: sensitivity + 10, ","                               15
};

ScheduleRowForm RowFormOf(ScheduleKind kind, BoardFamily family);
int RowLength(ScheduleRowForm form);

// One segment as its list row holds it: caption = start "hh:nn", sub_items[0] = end "hh:nn",
// then per form: FrameRates: main rate, sub rate (1 .. 25, decimal); RecordMode: mode name
// (RecModes), code "91" / "92"; Sensitivity: 0 .. 49, decimal. A row read from a file also keeps
// its stored bytes, in the list as a sub-item after the shown ones.
struct ScheduleRow {
    std::string start;
    std::vector<std::string> sub_items;
    // The row as the file holds it; empty for a row made in the editor.
    std::string stored = {};
    bool operator==(const ScheduleRow&) const = default;
};

// The day's segments from its stored value. A count of 0 or less, or no comma, gives no
// segment; otherwise every whole row that follows the first comma is read by its fixed length
// (the count is not compared with them), each field at its place. A field shows what it means:
// a time "hh:nn" (" 8:00" and "8:00 " are 08:00; 24:00, the end of the day, stays 24:00), a
// number as the stored value less 10, unbounded; a field that cannot be read shows its stored
// characters. No row that cannot be read hides the rows after it.
std::vector<ScheduleRow> ParseScheduleDay(std::string_view text, ScheduleRowForm form);
// The stored value of a day; "0," when it has no segment. A field that still shows what its
// row's stored bytes say keeps those bytes; every other field is written at its fixed width,
// in range (so a row made in the editor never shifts the rows after it).
std::string BuildScheduleDay(const std::vector<ScheduleRow>& rows, ScheduleRowForm form);
// Whether two stored values of a day hold the same rows, byte for byte; the count in front
// and characters short of a whole row at the end do not count.
bool SameScheduleRows(std::string_view a, std::string_view b, ScheduleRowForm form);

// "RECORD TABLE%d", "ALARM RECORD TABLE%d", "SENSOR DETECT TABLE%d" for `index`.
std::string ScheduleSection(ScheduleKind kind, int index);

class ScheduleEditor {
  public:
    // Builds the editor inside `parent` within `bounds`: the notebook of the seven day lists,
    // the day tab set under it and the three buttons under that, at the right. On board type 2
    // the KX record lists lose their sub-stream column (the rows still carry the rate).
    ScheduleEditor(TServerEditorForm& form, ui::Control& parent, ScheduleKind kind, int left,
                   int top, int width, int height);
    ~ScheduleEditor();
    ScheduleEditor(const ScheduleEditor&) = delete;
    ScheduleEditor& operator=(const ScheduleEditor&) = delete;

    ScheduleKind Kind() const { return kind_; }
    ScheduleRowForm RowForm() const { return form_of_rows_; }

    ui::TabSet* TabSet;
    ui::Notebook* Notebook;
    std::array<ui::ListView*, 7> DayLists;  // Monday first
    ui::BitBtn* AddBitBtn;
    ui::BitBtn* DelBitBtn;
    ui::BitBtn* SetAllBitBtn;

    // The sensor editor acts only while there is an input: add, edit, delete and copy day do
    // nothing while this says no.
    std::function<bool()> Usable;
    // Runs after an edit, an add and a copy day, whichever way their dialog closed (the motion
    // page repaints its grid).
    std::function<void()> AfterDialog;
    // KX record: the video page's second-stream box; the dialog's sub-rate row is shown while
    // the box is visible and enabled while it is checked.
    ui::CheckBox* SecondStreamBox = nullptr;

    // Fills the seven lists from the table section of `index`.
    void Load(const platform::IniFile& ini, int index);
    // The seven stored values of the shown lists; a copy to channels lets the waiting window
    // messages be handled before each day.
    std::array<std::string, 7> BuildDays(bool let_messages_run = false) const;
    // Writes `days` into the table section of `index`; with `compare`, only the days whose
    // stored rows (absent: "0,") differ, so that a day the user left keeps its stored value.
    void WriteDays(const platform::IniFile& ini, int index, const std::array<std::string, 7>& days,
                   bool compare = true) const;
    void Write(const platform::IniFile& ini, int index) const {
        WriteDays(ini, index, BuildDays());
    }

    // The shown day's list.
    ui::ListView& ShownDay() const;
    std::vector<ScheduleRow> Rows(int day) const;
    void SetRows(int day, const std::vector<ScheduleRow>& rows);

    // The handlers, one for all seven lists.
    void TabSetChange(int new_index);
    void ListViewClick();
    void ListViewDblClick();
    void AddBitBtnClick();
    void DelBitBtnClick();
    void SetAllBitBtnClick();

    // Tab texts, column captions, button captions and the QZ mode names of LanguageChinese;
    // the form's SetLanguage runs it.
    void SetLanguage();

  private:
    bool CanAct() const;
    void Finish() const;
    // Shows the time-segment dialog for `row` of the shown day (-1: a new segment); on OK the
    // row gets what the dialog holds, but for the fields the user left as the dialog started
    // them: those keep the row's text, which the dialog may not be able to show (24:00, a
    // rate outside 1 .. 25, a sub rate whose row is hidden).
    void EditSegment(int row);
    void PrepareDialog(TRecTimeSetForm& dialog, const ScheduleRow* row) const;
    ScheduleRow FromDialog(const TRecTimeSetForm& dialog) const;
    ScheduleRow RowOf(const ui::ListView& list, int i) const;

    TServerEditorForm& form_;
    ScheduleKind kind_;
    BoardFamily family_;
    ScheduleRowForm form_of_rows_;
};

}  // namespace quenmar
