/*
 * Builds the seven day pages of a week schedule and carries times between the record's bytes and
 * the edit texts. Loading writes each byte as text and also remembers it in shown_; storing turns
 * the texts back into numbers and compares them with shown_ to tell a time the user changed from
 * one left alone. Copying a day moves texts between edits only, so the record changes no earlier
 * than the next Store. Load has to run before Store for that comparison to mean anything.
 */
#include "dvr_editor/week_schedule.h"

#include <cstddef>

#include "dialogs/chn_select_form.h"
#include "dvr_editor/page_layout.h"
#include "dvr_editor/record_fields.h"

namespace quenmar {

namespace {

constexpr int kTabWidth = 392;
constexpr int kEditWidth = 36;
constexpr int kEditHeight = 21;

// The four bytes of a segment lie in the order of its edits.
static_assert(offsetof(hik_sdk::NET_DVR_SCHEDTIME, byStartMin) == 1 &&
              offsetof(hik_sdk::NET_DVR_SCHEDTIME, byStopHour) == 2 &&
              offsetof(hik_sdk::NET_DVR_SCHEDTIME, byStopMin) == 3);

}  // namespace

// The handlers wired at the end capture this, so the editor must stay at its address for as long
// as its controls can fire them.
WeekScheduleEditor::WeekScheduleEditor(ui::Form& form, ui::Control* parent,
                                       const WeekScheduleNames& names, int left, int top)
    : form_(form) {
    TabSet = Place<ui::TabSet>(parent, names.tab_set, left, top, kTabWidth, 21);
    TabSet->SetTabs({"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期天"});
    TabSet->SetTabIndex(0);
    // The button takes what the tab set leaves of the common width: 460 - 392 - 8 = 60.
    CopyDayButton = Place<ui::Button>(parent, names.copy_day, left + kTabWidth + 8, top - 2,
                                      kWidth - kTabWidth - 8, 25);
    CopyDayButton->SetCaption("该日复制到");
    Notebook = PlaceDayNotebook(parent, names.notebook, left, top + 26, kWidth, kHeight - 26);

    for (int d = 0; d < kDays; ++d) {
        ui::Control* page = Notebook->Page(d);
        const std::string day = std::to_string(d);
        for (int s = 0; s < kSegments; ++s) {
            // The rows start at 12, 42, 72 and 102, so the last edit ends at 123, inside the
            // notebook's height of 134.
            const int y = kEditsTop + s * kRowHeight;
            const std::string segment = std::to_string(s + 1);
            PlaceLabel(page, names.prefix + "SegLabel" + segment + day, "时间段" + segment,
                       kEditsLeft, y + 3, 60);
            for (int j = 0; j < 4; ++j) {
                // Numbers run from 1 across the segments while the array counts from 0: s = 2, j =
                // 3 gives edit 12, kept at index 11. In the control's name the last digit is the
                // day, so "112" means edit 11 of day 2.
                const int k = 4 * s + j + 1;
                const int x = kEditsLeft + 64 + j * (kEditWidth + 18);
                auto* edit = Place<ui::Edit>(page, names.prefix + "Edit" + std::to_string(k) + day,
                                             x, y, kEditWidth, kEditHeight);
                edit->SetMaxLength(20);
                edits_[static_cast<std::size_t>(d)][static_cast<std::size_t>(k - 1)] = edit;
                if (j == 3) continue;
                // The separator sits in the 18 left between two edits, with 2 free on either side.
                // The one after the stop minute is skipped, as nothing follows it.
                auto* sep = Place<ui::Label>(page, "", x + kEditWidth + 2, y + 3, 14, 14);
                sep->SetCaption(j == 1 ? "--" : ":");
            }
        }
    }

    TabSet->OnTabChange = [this](ui::TabSet&, int index, bool&) { Notebook->SetPageIndex(index); };
    CopyDayButton->OnClick = [this](ui::Control&) { CopyDayClick(); };
}

// Gives null for a day or number out of range, so callers test the result before using it.
ui::Edit* WeekScheduleEditor::EditOf(int day, int k) const {
    if (day < 0 || day >= kDays || k < 1 || k > kEditsPerDay) return nullptr;
    return edits_[static_cast<std::size_t>(day)][static_cast<std::size_t>(k - 1)];
}

// The day must be 0 to 6 and the segment 0 to 3, as in Load, because shown_ is indexed with them
// directly.
void WeekScheduleEditor::LoadSegment(int day, int segment, const hik_sdk::NET_DVR_SCHEDTIME& time) {
    const std::uint8_t* bytes = &time.byStartHour;
    for (int j = 0; j < 4; ++j) {
        const int k = 4 * segment + j + 1;
        if (ui::Edit* e = EditOf(day, k)) e->SetText(std::to_string(bytes[j]));
        shown_[static_cast<std::size_t>(day)][static_cast<std::size_t>(k - 1)] = bytes[j];
    }
}

void WeekScheduleEditor::StoreSegment(int day, int segment,
                                      hik_sdk::NET_DVR_SCHEDTIME& time) const {
    // Edits are numbered from 1, so segment 1 stores its start from edits 5 and 6 and its stop
    // from 7 and 8.
    StoreTime(day, 4 * segment + 1, time.byStartHour, time.byStartMin);
    StoreTime(day, 4 * segment + 3, time.byStopHour, time.byStopMin);
}

// A time is stored only once both its texts are numbers, so that a text that does not convert
// or does not fit leaves the times before it stored and its own bytes as they were. A time left
// as it was shown goes into the record as it is, whatever the device held; a changed one must
// be a time of the day.
void WeekScheduleEditor::StoreTime(int day, int hour_edit, std::uint8_t& hour,
                                   std::uint8_t& minute) const {
    const ui::Edit* hour_text = EditOf(day, hour_edit);
    const ui::Edit* minute_text = EditOf(day, hour_edit + 1);
    const std::int32_t h = hour_text ? TextToInt(hour_text->Text()) : hour;
    const std::int32_t m = minute_text ? TextToInt(minute_text->Text()) : minute;
    const auto& shown = shown_[static_cast<std::size_t>(day)];
    // The numbers are compared, not the texts, so "08" still counts as the loaded 8. A loaded
    // 24:30 passes untouched, but changing only its minute to 31 puts the whole time under the
    // checks below.
    const bool as_shown = h == shown[static_cast<std::size_t>(hour_edit - 1)] &&
                          m == shown[static_cast<std::size_t>(hour_edit)];
    if (!as_shown) {
        if (h < 0 || h > 24) throw RangeError(0, 24);
        if (m < 0 || m > 59) throw RangeError(0, 59);
        if (h == 24 && m != 0) throw RangeError("Value must be 0 when the hour is 24");
    }
    // Both values fit a byte here: they either equal loaded bytes or passed the limits of 24 and
    // 59.
    hour = static_cast<std::uint8_t>(h);
    minute = static_cast<std::uint8_t>(m);
}

void WeekScheduleEditor::Load(const hik_sdk::NET_DVR_WEEKSCHED& week) {
    for (int d = 0; d < kDays; ++d)
        for (int s = 0; s < kSegments; ++s) LoadSegment(d, s, week.struTime[d][s]);
}

void WeekScheduleEditor::Store(hik_sdk::NET_DVR_WEEKSCHED& week) const {
    for (int d = 0; d < kDays; ++d)
        for (int s = 0; s < kSegments; ++s) StoreSegment(d, s, week.struTime[d][s]);
}

void WeekScheduleEditor::CopyDayClick() {
    {
        TChnSelectForm dialog(&form_);
        dialog.ItemCount = kDays;
        dialog.WeekdayMode = 1;
        if (dialog.ShowModal() == ui::mrOk) {
            const int source = Notebook->PageIndex();
            for (int d = 0; d < kDays; ++d) {
                // The shown day is skipped even when ticked, so a page's BeforeDayCopied is not
                // asked to copy a day onto itself.
                if (d == source || !dialog.ChnListView->Checked(d)) continue;
                if (BeforeDayCopied) BeforeDayCopied(source, d);
                for (int k = 1; k <= kEditsPerDay; ++k) {
                    ui::Edit* from = EditOf(source, k);
                    ui::Edit* to = EditOf(d, k);
                    // Texts are copied without conversion, so an invalid one spreads to the ticked
                    // days and is reported only when they are stored. shown_ keeps the target
                    // day's own loaded bytes.
                    if (from && to) to->SetText(from->Text());
                }
            }
        }
    }
    // Runs outside the block above, so the dialog is already destroyed by then.
    if (AfterCopyDay) AfterCopyDay();
}

}  // namespace quenmar
