// The editor of one week schedule: a day tab set ("星期一" .. "星期天") over a notebook of seven
// pages, and a copy-day button "该日复制到" that copies the shown day to other days.
//
// Page d of the notebook holds sixteen edits named <prefix>Edit<k><d>: k = 4s+1 .. 4s+4 are the
// start hour, start minute, stop hour and stop minute of segment s = 0 .. 3 (InputEdit52 is the
// start hour of the second segment on Wednesday). Each edit shows one byte of the schedule as a
// decimal number.
//
// How a page binds to it:
//   - construct it in the page's constructor; it creates the tab set, the notebook with its
//     edits and the copy-day button on `parent` and wires their handlers:
//       InputSchedule = std::make_unique<WeekScheduleEditor>(
//           form, GroupBox5, WeekScheduleNames{"Input", "InputTabSet", "InputNotebook", "BitBtn6"},
//           16, 200);
//     and keep the page's own names for the parts it needs (InputNotebook =
//     InputSchedule->Notebook);
//   - show an item:  InputSchedule->Load(record.struAlarmTime);
//   - store an item: InputSchedule->Store(record.struAlarmTime); a text that is not a whole number
//     raises ui::ConvertError and a changed time that is not one of the day (hours 0 .. 24, 24
//     only as 24:00, minutes 0 .. 59) RangeError, after the times before it were stored;
//   - a page with more controls per day adds them to Notebook->Page(d) and copies them in
//     BeforeDayCopied; AfterCopyDay runs once the weekday dialog has closed (OK or Cancel).
// Switching the item reloads the edits without storing them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/hik_sdk.h"
#include "platform/ui/ui.h"

namespace quenmar {

struct WeekScheduleNames {
    std::string prefix;    // "Rec", "VideoLost", "Montion", "Input", "Output"
    std::string tab_set;   // "RecordTabSet"
    std::string notebook;  // "RecordNotebook"
    std::string copy_day;  // "RecSetAllBitBtn"
};

class WeekScheduleEditor {
  public:
    static constexpr int kDays = hik_sdk::kMaxDays;
    static constexpr int kSegments = hik_sdk::kMaxTimeSegments;
    static constexpr int kEditsPerDay = 4 * kSegments;
    // Where the edits lie on a day page; a page may put its own controls around them.
    static constexpr int kEditsLeft = 16, kEditsTop = 12, kRowHeight = 30;
    static constexpr int kWidth = 460, kHeight = 160;  // tab set, notebook and button together

    // The controls on `parent` with the tab set's top-left corner at (left, top). `form` owns
    // the weekday dialog.
    WeekScheduleEditor(ui::Form& form, ui::Control* parent, const WeekScheduleNames& names,
                       int left, int top);

    ui::TabSet* TabSet;
    ui::Notebook* Notebook;
    ui::Button* CopyDayButton;

    // Edit k (1 .. 16) of day d (0 = Monday .. 6 = Sunday).
    ui::Edit* EditOf(int day, int k) const;

    // Segment s of day d: shown / stored through its four edits, in the order of the bytes.
    void LoadSegment(int day, int segment, const hik_sdk::NET_DVR_SCHEDTIME& time);
    void StoreSegment(int day, int segment, hik_sdk::NET_DVR_SCHEDTIME& time) const;
    // The whole week, day by day and segment by segment.
    void Load(const hik_sdk::NET_DVR_WEEKSCHED& week);
    void Store(hik_sdk::NET_DVR_WEEKSCHED& week) const;

    // The copy-day button: the weekday dialog, then the shown day's texts to every ticked day.
    void CopyDayClick();
    // Runs for each target day before its edits are copied (source day, target day).
    std::function<void(int, int)> BeforeDayCopied;
    std::function<void()> AfterCopyDay;

  private:
    // The time of edits hour_edit and hour_edit + 1 of `day` into its two bytes.
    void StoreTime(int day, int hour_edit, std::uint8_t& hour, std::uint8_t& minute) const;

    ui::Form& form_;
    std::array<std::array<ui::Edit*, kEditsPerDay>, kDays> edits_{};
    // The bytes each edit was last loaded with.
    std::array<std::array<std::uint8_t, kEditsPerDay>, kDays> shown_{};
};

}  // namespace quenmar
