// The time-segment dialog: one segment of one weekday of a week schedule, with the frame-rate,
// recording-mode or sensitivity row that the calling schedule editor shows. OK checks the
// segment against the other segments of the day before the dialog closes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"

namespace quenmar {

class TRecTimeSetForm : public ui::Form {
  public:
    explicit TRecTimeSetForm(ui::Form* owner);

    ui::Label* Label1;
    ui::DateTimePicker* DateTimePicker1;  // start
    ui::Label* Label2;
    ui::DateTimePicker* DateTimePicker2;  // end
    ui::Label* Label3;
    ui::Label* Label4;
    ui::ComboBox* ComboBox1;  // recording mode, RecModes order
    ui::Label* FrameRateLabel;
    ui::TrackBar* FrameRateTrackBar;
    ui::Edit* FrameRateEdit;
    ui::Label* fpsLabel;
    ui::Label* SubFrameRateLabel;
    ui::TrackBar* SubFrameRateTrackBar;
    ui::Edit* SubFrameRateEdit;
    ui::Label* subfpsLabel;
    ui::Label* Label5;
    ui::TrackBar* TrackBar1;  // motion sensitivity: 0 high .. 49 low
    ui::Label* Label6;
    ui::Label* Label7;
    ui::Label* Label8;    // the sensitivity's value
    ui::BitBtn* BitBtn1;  // OK, through the check
    ui::BitBtn* BitBtn2;  // Cancel

    // The day's segments (caption start "hh:nn", sub-item 0 end "hh:nn"); only read.
    ui::ListView* DayList = nullptr;
    // The row of DayList being edited, -1 for a new segment.
    std::int32_t EditIndex = -1;

    void FormCreate();
    void FrameRateTrackBarChange();
    void SubFrameRateTrackBarChange();
    void TrackBar1Change();
    // Closes with OK (modal result 1) only when the segment is in order and overlaps no other
    // segment of the day; otherwise sets 0 and explains.
    void BitBtn1Click();
};

// The times a new segment starts with, and the fallbacks of a row text that is no time.
constexpr int kNewSegmentStart = 0;                       // 00:00:00
constexpr int kNewSegmentEnd = 23 * 3600 + 59 * 60 + 59;  // 23:59:59

// Seconds since midnight as "hh:nn" (24-hour clock; the seconds are dropped).
std::string FormatHHNN(int seconds);
std::string PickerHHNN(const ui::DateTimePicker& picker);
// "h:n" or "h:n:s" (one or two digits each, blanks around allowed) as seconds since midnight;
// nothing when the text is no valid time of day.
std::optional<int> ParseTimeOfDay(std::string_view text);
// A row's start and end texts as picker times, with the new segment's times as fallbacks.
int SegmentStartFromText(std::string_view text);
int SegmentEndFromText(std::string_view text);

}  // namespace quenmar
