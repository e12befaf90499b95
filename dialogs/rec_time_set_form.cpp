/*
 * Edits one recording time segment with either its recording mode or its frame rates, depending on
 * the board, and provides the conversions between times and "hh:nn" text. The constructor builds
 * the controls for all boards, some at overlapping places, and FormCreate hides those that
 * BoardType does not use, so the board and the language must be set before construction. Moving a
 * track bar updates the text beside it. OK runs BitBtn1Click, which compares the segment with the
 * other rows of DayList before it lets the dialog close.
 */
#include "dialogs/rec_time_set_form.h"

#include <cstdio>
#include <initializer_list>

#include "common/call_state.h"

namespace quenmar {

namespace {

ui::Label* NewLabel(ui::Form* form, const char* name, const char* text, int left, int top,
                    int width) {
    auto* l = new ui::Label(form, name);
    l->SetBounds(left, top, width, 12);
    l->SetCaption(text);
    return l;
}

ui::TrackBar* NewTrackBar(ui::Form* form, const char* name, int left, int top, int width, int min,
                          int max, int position) {
    auto* t = new ui::TrackBar(form, name);
    t->SetBounds(left, top, width, 22);
    t->SetRange(min, max);
    t->SetPosition(position);
    t->Frequency = 1;
    t->LineSize = 1;
    return t;
}

ui::Edit* NewRateEdit(ui::Form* form, const char* name, int top) {
    auto* e = new ui::Edit(form, name);
    e->SetBounds(336, top, 30, 20);
    // Read-only because it just mirrors its track bar; the text "25" matches the bar's starting
    // position.
    e->SetReadOnly(true);
    e->SetText("25");
    return e;
}

ui::BitBtn* NewButton(ui::Form* form, const char* name, const char* caption, int left,
                      int modal_result) {
    auto* b = new ui::BitBtn(form, name);
    b->SetBounds(left, 124, 90, 22);
    b->SetCaption(caption);
    b->SetModalResult(modal_result);
    return b;
}

void HideAll(std::initializer_list<ui::Control*> controls) {
    for (ui::Control* c : controls) c->Hide();
}

}  // namespace

TRecTimeSetForm::TRecTimeSetForm(ui::Form* owner) : ui::Form(owner, "RecTimeSetForm") {
    SetCaption("录像设置");
    SetClientSize(406, 156);
    CloseBox = false;
    WindowPosition = Position::ScreenCenter;

    Label1 = NewLabel(this, "Label1", "开始时间：", 21, 23, 72);
    DateTimePicker1 = new ui::DateTimePicker(this, "DateTimePicker1");
    DateTimePicker1->SetBounds(93, 19, 105, 21);
    Label2 = NewLabel(this, "Label2", "结束时间：", 211, 23, 70);
    DateTimePicker2 = new ui::DateTimePicker(this, "DateTimePicker2");
    DateTimePicker2->SetBounds(281, 19, 105, 21);
    Label3 = NewLabel(this, "Label3", "注意：“开始时间”一定要比“结束时间”早", 21, 53, 370);
    Label3->SetFont(ui::Font{"宋体", 12, true, ui::clMaroon});

    Label4 = NewLabel(this, "Label4", "录像模式：", 21, 84, 72);
    ComboBox1 = new ui::ComboBox(this, "ComboBox1");
    ComboBox1->SetBounds(93, 79, 105, 20);

    FrameRateLabel = NewLabel(this, "FrameRateLabel", "帧    率：", 21, 76, 72);
    FrameRateTrackBar = NewTrackBar(this, "FrameRateTrackBar", 93, 71, 240, 1, 25, 25);
    FrameRateEdit = NewRateEdit(this, "FrameRateEdit", 72);
    fpsLabel = NewLabel(this, "fpsLabel", "fps", 370, 76, 24);
    SubFrameRateLabel = NewLabel(this, "SubFrameRateLabel", "子通道帧率：", 21, 103, 72);
    SubFrameRateTrackBar = NewTrackBar(this, "SubFrameRateTrackBar", 93, 98, 240, 1, 25, 25);
    SubFrameRateEdit = NewRateEdit(this, "SubFrameRateEdit", 99);
    subfpsLabel = NewLabel(this, "subfpsLabel", "fps", 370, 103, 24);

    Label5 = NewLabel(this, "Label5", "检测灵敏度：", 21, 84, 100);
    TrackBar1 = NewTrackBar(this, "TrackBar1", 124, 85, 200, 0, 49, 30);
    Label6 = NewLabel(this, "Label6", "高", 128, 107, 30);
    Label7 = NewLabel(this, "Label7", "低", 300, 107, 24);
    Label8 = NewLabel(this, "Label8", "30", 330, 88, 24);
    // The sensitivity controls share the space of the mode and frame rate rows, so they start out
    // hidden on every board.
    HideAll({Label5, TrackBar1, Label6, Label7, Label8});

    // No modal result here, so the dialog closes through OK only when BitBtn1Click sets one.
    BitBtn1 = NewButton(this, "BitBtn1", "确  定", 75, ui::mrNone);
    BitBtn2 = NewButton(this, "BitBtn2", "取  消", 241, ui::mrCancel);

    // Connected after the bars have their starting positions, which is why the texts beside them
    // are given matching values by hand.
    FrameRateTrackBar->OnChange = [this](ui::Control&) { FrameRateTrackBarChange(); };
    SubFrameRateTrackBar->OnChange = [this](ui::Control&) { SubFrameRateTrackBarChange(); };
    TrackBar1->OnChange = [this](ui::Control&) { TrackBar1Change(); };
    BitBtn1->OnClick = [this](ui::Control&) { BitBtn1Click(); };

    FormCreate();
}

void TRecTimeSetForm::FormCreate() {
    if (!LanguageChinese) {
        SetCaption("Record settings");
        Label1->SetCaption("Start:");
        Label2->SetCaption("End:");
        Label3->SetCaption("Note: The start time must be earlier than the end time.");
        Label4->SetCaption("Mode:");
        FrameRateLabel->SetCaption("Frame rate:");
        SubFrameRateLabel->SetCaption("Sub rate:");
        BitBtn1->SetCaption("OK");
        BitBtn2->SetCaption("Cancel");
        Label5->SetCaption("Sensitivity:");
        Label6->SetCaption("High");
        Label7->SetCaption("Low");
    }

    ComboBox1->Clear();
    for (const std::string& mode : RecModes) ComboBox1->Add(mode);
    // Index 1 is the night mode in both languages.
    ComboBox1->SetItemIndex(1);

    // Board 3 keeps the mode list and loses both frame rates. Other boards lose the mode list, and
    // board 2 also loses the sub-channel rate, so values 0 and 1 show both rates.
    if (BoardType == 3) {
        HideAll({FrameRateLabel, FrameRateTrackBar, FrameRateEdit, fpsLabel, SubFrameRateLabel,
                 SubFrameRateTrackBar, SubFrameRateEdit, subfpsLabel});
    } else {
        HideAll({Label4, ComboBox1});
        if (BoardType == 2)
            HideAll({SubFrameRateLabel, SubFrameRateTrackBar, SubFrameRateEdit, subfpsLabel});
    }
}

void TRecTimeSetForm::FrameRateTrackBarChange() {
    FrameRateEdit->SetText(std::to_string(FrameRateTrackBar->Position()));
}

void TRecTimeSetForm::SubFrameRateTrackBarChange() {
    SubFrameRateEdit->SetText(std::to_string(SubFrameRateTrackBar->Position()));
}

void TRecTimeSetForm::TrackBar1Change() {
    Label8->SetCaption(std::to_string(TrackBar1->Position()));
}

void TRecTimeSetForm::BitBtn1Click() {
    // Shows the message and leaves the modal result at none, which keeps the dialog open for a
    // correction. The callers still have to return themselves.
    auto refuse = [this](const char* text, const std::string& caption) {
        ui::ShowMessageBox(this, text, caption, ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
        SetModalResult(ui::mrNone);
    };

    if (DateTimePicker1->DateTimeValue() > DateTimePicker2->DateTimeValue()) {
        refuse(Tr("“开始时间” 一定要比 “结束时间” 早！", "Start time is less than end time!"),
               Tr("录像设置", "Timetable Setup"));
        DateTimePicker1->SetFocus();
        return;
    }

    // The rows hold "hh:nn" texts, so the segments are compared as those texts, to the minute.
    const std::string start = PickerHHNN(*DateTimePicker1);
    const std::string end = PickerHHNN(*DateTimePicker2);
    // Without a DayList there is nothing to compare with, and the segment is accepted.
    const int rows = DayList ? DayList->Count() : 0;
    for (int i = 0; i < rows; ++i) {
        // The row being edited is left out, as it would otherwise collide with its own old times.
        // An EditIndex outside the list leaves no row out.
        if (i == EditIndex) continue;
        const std::string& row_start = DayList->Item(i).caption;
        const std::string& row_end = DayList->SubItem(i, 0);
        // Only segments that lie wholly before or after the row pass. A shared minute counts as an
        // overlap: next to a row 08:00 to 10:00, a segment from 10:00 is refused and one from
        // 10:01 is accepted.
        if (end < row_start || start > row_end) continue;
        // Picks the field to correct. Against a row 08:00 to 10:00, a segment 09:00 to 11:00
        // starts inside, so the start picker gets the focus; 07:00 to 09:00 does not, so the end
        // picker gets it.
        const bool start_inside = row_start < start && start < row_end;
        (start_inside ? DateTimePicker1 : DateTimePicker2)->SetFocus();
        refuse(Tr("该时间段与现有时间段存在重复！\r\r请重新设置后避免时间段再出现重复现象。",
                  "The timetable segment existed, set again please."),
               Caption());
        return;
    }
    SetModalResult(ui::mrOk);
}

std::string FormatHHNN(int seconds) {
    // Brings any value into one day. The second step is needed because % keeps the sign in C++:
    // -60 becomes -60 + 86400 = 86340, which prints as "23:59". A full 86400 becomes "00:00".
    seconds = ((seconds % 86400) + 86400) % 86400;
    char text[8];
    // Seconds are cut off, not rounded: 3599 gives "00:59". After the wrap the text has exactly
    // five characters, which fit the buffer with the terminator.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 3600, seconds % 3600 / 60);
    return text;
}

std::string PickerHHNN(const ui::DateTimePicker& picker) {
    return FormatHHNN(picker.Time());
}

// Accepts "h:m" or "h:m:s" with one or two digits a field and blanks around the whole text, and
// returns the seconds since midnight. Anything else, including an empty text, gives no value.
std::optional<int> ParseTimeOfDay(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);

    int fields[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (true) {
        int digits = 0, value = 0;
        // Reads up to three digits although two are the limit, so that a field such as "123" is
        // noticed and refused below instead of being split.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 3; ++i, ++digits)
            value = value * 10 + (text[i] - '0');
        // An empty field ends the parse here, which also refuses "08:" and "8::5". The test for
        // three fields must come before the store, as a fourth would be written past the array.
        if (digits == 0 || digits > 2 || count == 3) return std::nullopt;
        fields[count++] = value;
        if (i == text.size()) break;
        if (text[i] != ':') return std::nullopt;
        ++i;
    }
    // A lone "12" has too few fields, and "24:00" is out of range. "8:05" passes with seconds left
    // at 0 and gives 8 * 3600 + 5 * 60 = 29100.
    if (count < 2 || fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
    return fields[0] * 3600 + fields[1] * 60 + fields[2];
}

int SegmentStartFromText(std::string_view text) {
    // A text that is no valid time is not reported; the caller gets the default start of a new
    // segment. The end time below works the same way with its own default.
    return ParseTimeOfDay(text).value_or(kNewSegmentStart);
}

int SegmentEndFromText(std::string_view text) {
    return ParseTimeOfDay(text).value_or(kNewSegmentEnd);
}

}  // namespace quenmar
