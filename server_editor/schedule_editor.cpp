#include "server_editor/schedule_editor.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "common/call_state.h"
#include "dialogs/chn_select_form.h"
#include "dialogs/rec_time_set_form.h"
#include "server_editor/controls.h"
#include "server_editor/file_access.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

// The day arrays of the class and of BuildDays are sized 7 on their own, so this constant must
// agree with them.
constexpr int kDays = 7;
// An empty day is still a count and a comma. It also stands in for a missing key, so both read as
// no rows.
constexpr const char* kEmptyDay = "0,";
constexpr const char* kDayCode = "91";
constexpr const char* kNightCode = "92";

// The values a row falls back to where its text holds none: the time-segment dialog's own
// starting values.
constexpr int kDefaultFrameRate = 25;
constexpr int kDefaultSensitivity = 30;
// With the offset added, frame rates are stored as 11 to 35 and sensitivities as 10 to 59. Both
// ranges stay at two digits, which the fixed-length rows depend on.
constexpr int kMinFrameRate = 1, kMaxFrameRate = 25;
constexpr int kMinSensitivity = 0, kMaxSensitivity = 49;
// Two-digit fields are stored as value + 10.
constexpr int kStoredOffset = 10;

struct Names {
    const char* tab_set;
    const char* notebook;
    const char* list;
    const char* add;
    const char* del;
    const char* set_all;
    const char* section;
};

// The section entry is a printf format that must hold exactly one %d, since ScheduleSection passes
// it a single int.
const Names& NamesOf(ScheduleKind kind) {
    static const Names kRecord{"RecordTabSet", "RecordNotebook",  "RecordListView", "RecAddBitBtn",
                               "RecDelBitBtn", "RecSetAllBitBtn", "RECORD TABLE%d"};
    static const Names kMotion{"MotionTabSet",        "MotionNotebook", "MotionListView",
                               "MtnAddBitBtn",        "MtnDelBitBtn",   "MtnSetAllBitBtn",
                               "ALARM RECORD TABLE%d"};
    static const Names kSensor{"SensorTabSet",         "SensorNotebook", "SensorListView",
                               "SnrAddBitBtn",         "SnrDelBitBtn",   "SnrSetAllBitBtn",
                               "SENSOR DETECT TABLE%d"};
    switch (kind) {
        case ScheduleKind::Record:
            return kRecord;
        case ScheduleKind::Motion:
            return kMotion;
        case ScheduleKind::Sensor:
            break;
    }
    return kSensor;
}

struct Column {
    const char* chinese;
    const char* english;
    int width;
};

// The zero widths are placeholders that ColumnsOf replaces, because the time columns share
// whatever the other columns leave.
constexpr Column kStart{"开始时间", "Start time", 0};
constexpr Column kEnd{"结束时间", "End time", 0};

// The list columns of one editor; the first two are the times.
std::vector<Column> ColumnsOf(ScheduleKind kind, BoardFamily family) {
    // Column 0 shows the row's caption and column n shows sub-item n - 1. The record mode form
    // keeps its code in sub-item 2, which has no column here and is therefore carried by the row
    // unseen.
    const bool kx = family == BoardFamily::KX;
    auto times = [](int width) {
        Column start = kStart, end = kEnd;
        start.width = end.width = width;
        return std::vector<Column>{start, end};
    };
    switch (kind) {
        case ScheduleKind::Record: {
            if (!kx) {
                auto c = times(130);
                c.push_back({"录像模式", "Record mode", 120});
                return c;
            }
            auto c = times(105);
            c.push_back({"主通道帧率", "Main frame rate", 90});
            c.push_back({"子通道帧率", "Sub frame rate", 90});
            return c;
        }
        case ScheduleKind::Motion:
            if (!kx) {
                auto c = times(130);
                c.push_back({"检测灵敏度", "Detection sensitivity", 130});
                return c;
            }
            return times(180);
        case ScheduleKind::Sensor:
            break;
    }
    return times(180);
}

// Index 0 is Monday, which is stored under key "1"; Sunday is index 6 and key "7".
constexpr const char* kDayTabsChinese[kDays] = {"星期一", "星期二", "星期三", "星期四",
                                                "星期五", "星期六", "星期天"};
constexpr const char* kDayTabsEnglish[kDays] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                "Friday", "Saturday", "Sunday"};

// Where a row's fields lie: start, end, then up to two two-digit values, one separator after
// each field. The stored rows and the rows built here share these places.
struct Field {
    std::size_t at, width;
};
constexpr Field kStartField{0, 5}, kEndField{6, 5}, kFirstValue{12, 2}, kSecondValue{15, 2};

// A row form's stored length and how many sub-items its list rows show (the stored bytes
// follow them).
struct Layout {
    int length;
    std::size_t shown;
};

Layout LayoutOf(ScheduleRowForm form) {
    switch (form) {
        case ScheduleRowForm::Times:
            return {12, 1};
        case ScheduleRowForm::FrameRates:
            return {18, 3};
        case ScheduleRowForm::RecordMode:
            return {15, 3};
        case ScheduleRowForm::Sensitivity:
            break;
    }
    return {15, 2};
}

std::size_t ShownSubItems(ScheduleRowForm form) {
    return LayoutOf(form).shown;
}

std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The end of the day: a segment may run up to midnight, which no time of day expresses.
constexpr const char* kEndOfDay = "24:00";

// A time as "hh:nn" (24:00 included); nothing when the text is no time.
std::optional<std::string> TimeText(std::string_view text) {
    if (const auto seconds = ParseTimeOfDay(text)) return FormatHHNN(*seconds);
    if (Trimmed(text) == kEndOfDay) return kEndOfDay;
    return std::nullopt;
}

// One or two decimal digits, blanks around allowed.
std::optional<int> StoredNumber(std::string_view text) {
    text = Trimmed(text);
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// What a stored field shows: its meaning, or its characters where it has none.
std::string ShownTime(std::string_view field) {
    return TimeText(field).value_or(std::string(field));
}
std::string ShownNumber(std::string_view field) {
    const auto stored = StoredNumber(field);
    return stored ? std::to_string(*stored - kStoredOffset) : std::string(field);
}

// A row's time as it is built: "hh:nn", or `fallback` where the text is no time.
std::string RowTime(std::string_view text, int fallback) {
    return TimeText(text).value_or(FormatHHNN(fallback));
}

// A row's number in its range, `fallback` where the text is none.
int RowNumber(const std::string& text, int fallback, int min, int max) {
    // The fallback applies only to text that is not a number; a number out of range goes to the
    // nearer limit. As a frame rate, "40" gives 25 and "0" gives 1.
    return std::clamp(platform::ParseInt32(text).value_or(fallback), min, max);
}

std::string TwoDigitText(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// RecModes holds the day mode's name first and the night mode's second.
const std::string& ModeName(bool day) {
    return RecModes[day ? 0 : 1];
}

bool DayMode(const std::string& code) {
    return platform::ParseInt32(code) == 91;
}

// A row may have fewer sub-items than its form expects. The empty string returned then is static,
// so the reference stays valid, and the callers' number and time parsing turns it into their
// fallback.
const std::string& SubItem(const ScheduleRow& row, std::size_t i) {
    static const std::string kNone;
    return i < row.sub_items.size() ? row.sub_items[i] : kNone;
}

// A whole stored row, each field read at its place whatever the separators hold.
ScheduleRow ReadRow(std::string_view r, ScheduleRowForm form) {
    auto field = [r](Field f) { return r.substr(f.at, f.width); };
    ScheduleRow row{ShownTime(field(kStartField)), {ShownTime(field(kEndField))}, std::string(r)};
    switch (form) {
        case ScheduleRowForm::Times:
            break;
        case ScheduleRowForm::FrameRates:
            row.sub_items.push_back(ShownNumber(field(kFirstValue)));
            row.sub_items.push_back(ShownNumber(field(kSecondValue)));
            break;
        case ScheduleRowForm::RecordMode: {
            // Any code but the day mode's is the night mode.
            const bool day = StoredNumber(field(kFirstValue)) == 91;
            row.sub_items.push_back(ModeName(day));
            row.sub_items.push_back(day ? kDayCode : kNightCode);
            break;
        }
        case ScheduleRowForm::Sensitivity:
            row.sub_items.push_back(ShownNumber(field(kFirstValue)));
            break;
    }
    return row;
}

// The row in its fixed form, from what it shows.
std::string BuildRow(const ScheduleRow& row, ScheduleRowForm form) {
    std::string text =
        RowTime(row.start, kNewSegmentStart) + "-" + RowTime(SubItem(row, 0), kNewSegmentEnd) + ",";
    switch (form) {
        case ScheduleRowForm::Times:
            break;
        case ScheduleRowForm::FrameRates:
            for (std::size_t i : {1u, 2u})
                text += TwoDigitText(RowNumber(SubItem(row, i), kDefaultFrameRate, kMinFrameRate,
                                               kMaxFrameRate) +
                                     kStoredOffset) +
                        ",";
            break;
        case ScheduleRowForm::RecordMode:
            text += std::string(DayMode(SubItem(row, 2)) ? kDayCode : kNightCode) + ",";
            break;
        case ScheduleRowForm::Sensitivity:
            text += TwoDigitText(RowNumber(SubItem(row, 1), kDefaultSensitivity, kMinSensitivity,
                                           kMaxSensitivity) +
                                 kStoredOffset) +
                    ",";
            break;
    }
    return text;
}

// The row as it is written: its stored bytes, with each field that no longer shows what they
// say built anew.
std::string WrittenRow(const ScheduleRow& row, ScheduleRowForm form) {
    std::string built = BuildRow(row, form);
    if (row.stored.size() != built.size()) return built;
    const ScheduleRow as_stored = ReadRow(row.stored, form);
    std::string text = row.stored;
    auto renew = [&](bool same, Field f) {
        if (!same) text.replace(f.at, f.width, built, f.at, f.width);
    };
    renew(row.start == as_stored.start, kStartField);
    renew(SubItem(row, 0) == SubItem(as_stored, 0), kEndField);
    switch (form) {
        case ScheduleRowForm::Times:
            break;
        case ScheduleRowForm::FrameRates:
            renew(SubItem(row, 1) == SubItem(as_stored, 1), kFirstValue);
            renew(SubItem(row, 2) == SubItem(as_stored, 2), kSecondValue);
            break;
        case ScheduleRowForm::RecordMode:
            renew(DayMode(SubItem(row, 2)) == DayMode(SubItem(as_stored, 2)), kFirstValue);
            break;
        case ScheduleRowForm::Sensitivity:
            renew(SubItem(row, 1) == SubItem(as_stored, 1), kFirstValue);
            break;
    }
    return text;
}

// The whole rows of a stored day: nothing for a count of 0 or less or without a comma; a count
// that is no number does not hide the rows that follow it.
std::string_view RowsPart(std::string_view text, ScheduleRowForm form) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return {};
    const auto count = platform::ParseInt32(text.substr(0, comma));
    if (count && *count <= 0) return {};
    const std::string_view rest = text.substr(comma + 1);
    const auto length = static_cast<std::size_t>(RowLength(form));
    return rest.substr(0, rest.size() / length * length);
}

}  // namespace

// KX boards store two frame rates in record rows and bare times in motion rows; the other family
// stores a mode code and a sensitivity there. Sensor rows hold only times on both.
ScheduleRowForm RowFormOf(ScheduleKind kind, BoardFamily family) {
    const bool kx = family == BoardFamily::KX;
    switch (kind) {
        case ScheduleKind::Record:
            return kx ? ScheduleRowForm::FrameRates : ScheduleRowForm::RecordMode;
        case ScheduleKind::Motion:
            return kx ? ScheduleRowForm::Times : ScheduleRowForm::Sensitivity;
        case ScheduleKind::Sensor:
            break;
    }
    return ScheduleRowForm::Times;
}

int RowLength(ScheduleRowForm form) {
    return LayoutOf(form).length;
}

std::vector<ScheduleRow> ParseScheduleDay(std::string_view text, ScheduleRowForm form) {
    std::vector<ScheduleRow> rows;
    const std::string_view part = RowsPart(text, form);
    const auto length = static_cast<std::size_t>(RowLength(form));
    for (std::size_t at = 0; at < part.size(); at += length)
        rows.push_back(ReadRow(part.substr(at, length), form));
    return rows;
}

std::string BuildScheduleDay(const std::vector<ScheduleRow>& rows, ScheduleRowForm form) {
    if (rows.empty()) return kEmptyDay;
    std::string text = std::to_string(rows.size()) + ",";
    for (const ScheduleRow& row : rows) text += WrittenRow(row, form);
    return text;
}

bool SameScheduleRows(std::string_view a, std::string_view b, ScheduleRowForm form) {
    return RowsPart(a, form) == RowsPart(b, form);
}

std::string ScheduleSection(ScheduleKind kind, int index) {
    char name[64];
    std::snprintf(name, sizeof name, NamesOf(kind).section, index);
    return name;
}

// Builds the controls with Chinese texts; SetLanguage replaces them when needed. The handlers and
// the form's editor list keep a plain pointer to this object, so it must not be moved or copied.
// family_ is read to initialise form_of_rows_ and so has to be declared before it.
ScheduleEditor::ScheduleEditor(TServerEditorForm& form, ui::Control& parent, ScheduleKind kind,
                               int left, int top, int width, int height)
    : form_(form), kind_(kind), family_(form.FamilyId()), form_of_rows_(RowFormOf(kind, family_)) {
    const Names& names = NamesOf(kind);
    constexpr int kTabHeight = 21, kButtonHeight = 25, kGap = 4;
    // The parts stack as lists, day tabs and buttons. For a height of 300 the lists get 300 - 21 -
    // 25 - 8 = 246, which leaves 8 units between the tabs and the buttons.
    const int book_height = height - kTabHeight - kButtonHeight - 2 * kGap;

    Notebook = Place<ui::Notebook>(&parent, names.notebook, left, top, width, book_height);
    const std::vector<Column> columns = ColumnsOf(kind, family_);
    for (int d = 0; d < kDays; ++d) {
        const std::string page_name = std::string(names.notebook) + "Page" + std::to_string(d);
        auto* page = Place<ui::Panel>(Notebook, page_name.c_str(), 0, 0, width, book_height);
        page->BevelOuter = ui::Panel::Bevel::None;
        const std::string list_name = names.list + std::to_string(d);
        auto* list = Place<ui::ListView>(page, list_name.c_str(), 0, 0, width, book_height);
        list->GridLines = true;
        list->RowSelect = true;
        list->MultiSelect = true;
        list->ReadOnlyCaptions = true;
        for (const Column& c : columns) list->AddColumn(c.chinese, c.width);
        // The second stream is gone on board type 2; its rate stays in the rows and the file.
        if (kind == ScheduleKind::Record && family_ == BoardFamily::KX && BoardType == 2 &&
            list->ColumnCount() > 3)
            list->DeleteColumn(3);
        list->OnClick = [this](ui::Control&) { ListViewClick(); };
        list->OnDblClick = [this](ui::Control&) { ListViewDblClick(); };
        DayLists[static_cast<std::size_t>(d)] = list;
    }

    TabSet = Place<ui::TabSet>(&parent, names.tab_set, left, top + book_height, width, kTabHeight);
    for (const char* day : kDayTabsChinese) TabSet->AddTab(day);
    TabSet->SetTabIndex(0);
    // The last argument of the event is left alone, so this handler never vetoes a change of day.
    TabSet->OnTabChange = [this](ui::TabSet&, int index, bool&) { TabSetChange(index); };

    constexpr int kButtonWidth = 90, kCopyWidth = 110;
    const int buttons_top = top + height - kButtonHeight;
    // The buttons are laid out from the right edge leftwards, so extra width opens up on the left
    // of the add button.
    const int copy_left = left + width - kCopyWidth;
    const int del_left = copy_left - kGap * 2 - kButtonWidth;
    const int add_left = del_left - kGap * 2 - kButtonWidth;
    AddBitBtn = Place<ui::BitBtn>(&parent, names.add, add_left, buttons_top, kButtonWidth,
                                  kButtonHeight, "增加");
    DelBitBtn = Place<ui::BitBtn>(&parent, names.del, del_left, buttons_top, kButtonWidth,
                                  kButtonHeight, "删除");
    // No row is selected at first; ListViewClick enables the button once one is.
    DelBitBtn->SetEnabled(false);
    SetAllBitBtn = Place<ui::BitBtn>(&parent, names.set_all, copy_left, buttons_top, kCopyWidth,
                                     kButtonHeight, "该日复制到");
    AddBitBtn->OnClick = [this](ui::Control&) { AddBitBtnClick(); };
    DelBitBtn->OnClick = [this](ui::Control&) { DelBitBtnClick(); };
    SetAllBitBtn->OnClick = [this](ui::Control&) { SetAllBitBtnClick(); };
    form_.ScheduleEditors.push_back(this);
}

// Takes the pointer off the form's list so that nothing calls a dead editor. The form must still
// exist at this point.
ScheduleEditor::~ScheduleEditor() {
    auto& editors = form_.ScheduleEditors;
    editors.erase(std::remove(editors.begin(), editors.end(), this), editors.end());
}

// The tab index can fall outside the week, for instance -1 when no tab is selected; it is then
// brought to the nearest day so that a list is always returned.
ui::ListView& ScheduleEditor::ShownDay() const {
    const int day = std::clamp(TabSet->TabIndex(), 0, kDays - 1);
    return *DayLists[static_cast<std::size_t>(day)];
}

// Returns copies, so later changes to the list do not affect them. A day outside 0 to 6 throws
// from at(), since a negative one turns into a huge index.
std::vector<ScheduleRow> ScheduleEditor::Rows(int day) const {
    const ui::ListView& list = *DayLists.at(static_cast<std::size_t>(day));
    std::vector<ScheduleRow> rows;
    for (int i = 0; i < list.Count(); ++i) rows.push_back(RowOf(list, i));
    return rows;
}

ScheduleRow ScheduleEditor::RowOf(const ui::ListView& list, int i) const {
    const ui::ListItem& item = list.Item(i);
    ScheduleRow row{item.caption, item.sub_items, {}};
    const std::size_t shown = ShownSubItems(form_of_rows_);
    if (row.sub_items.size() > shown) {
        row.stored = row.sub_items[shown];
        row.sub_items.resize(shown);
    }
    return row;
}

void ScheduleEditor::SetRows(int day, const std::vector<ScheduleRow>& rows) {
    ui::ListView& list = *DayLists.at(static_cast<std::size_t>(day));
    list.ClearItems();
    for (const ScheduleRow& row : rows) {
        std::vector<std::string> sub_items = row.sub_items;
        if (!row.stored.empty()) {
            sub_items.resize(ShownSubItems(form_of_rows_));
            sub_items.push_back(row.stored);
        }
        list.AddItem(row.start, std::move(sub_items));
    }
}

// The index selects the section, and keys "1" to "7" the days. The previous contents of the lists
// are discarded, including edits not yet written.
void ScheduleEditor::Load(const platform::IniFile& ini, int index) {
    const std::string section = ScheduleSection(kind_, index);
    for (int d = 0; d < kDays; ++d) {
        DayLists[static_cast<std::size_t>(d)]->ClearItems();
        SetRows(d, ParseScheduleDay(ini.ReadString(section, std::to_string(d + 1), kEmptyDay),
                                    form_of_rows_));
    }
}

std::array<std::string, 7> ScheduleEditor::BuildDays(bool let_messages_run) const {
    std::array<std::string, 7> days;
    for (int d = 0; d < kDays; ++d) {
        // Events handled here may change the lists between days. Each day's rows are therefore
        // read only after the call, and the result is a day-by-day picture rather than one taken
        // at a single moment.
        if (let_messages_run) ui::ProcessMessages();
        days[static_cast<std::size_t>(d)] = BuildScheduleDay(Rows(d), form_of_rows_);
    }
    return days;
}

void ScheduleEditor::WriteDays(const platform::IniFile& ini, int index,
                               const std::array<std::string, 7>& days, bool compare) const {
    const std::string section = ScheduleSection(kind_, index);
    for (int d = 0; d < kDays; ++d) {
        const std::string key = std::to_string(d + 1);
        const std::string& day = days[static_cast<std::size_t>(d)];
        if (compare &&
            SameScheduleRows(ini.ReadString(section, key, kEmptyDay), day, form_of_rows_))
            continue;
        WriteKey(ini.Path(), section, key, day);
    }
}

bool ScheduleEditor::CanAct() const {
    // With no Usable callback set, editing is allowed.
    return !Usable || Usable();
}

void ScheduleEditor::Finish() const {
    if (AfterDialog) AfterDialog();
}

// Runs before the tab set switches: the tab set still shows the old day.
void ScheduleEditor::TabSetChange(int new_index) {
    if (new_index < 0 || new_index >= kDays) return;
    ui::ListView& to = *DayLists[static_cast<std::size_t>(new_index)];
    const int old_index = TabSet->TabIndex();
    const ui::ListView* from = old_index >= 0 && old_index < kDays
                                   ? DayLists[static_cast<std::size_t>(old_index)]
                                   : nullptr;
    if (from) {
        // Widths the user dragged carry over to the next day.
        const int carried = to.ColumnCount() > 2 ? 3 : 2;
        for (int c = 0; c < carried && c < from->ColumnCount() && c < to.ColumnCount(); ++c)
            to.SetColumnWidth(c, from->Columns()[static_cast<std::size_t>(c)].width);
    }
    // The selected row number carries over where the new day has such a row: row 2 stays selected
    // in a day with three rows. Otherwise nothing is selected and deletion is switched off.
    const int selected = from ? from->ItemIndex() : -1;
    to.SetItemIndex(-1);
    if (selected >= 0 && selected < to.Count()) {
        to.SetItemIndex(selected);
    } else {
        DelBitBtn->SetEnabled(false);
    }
    Notebook->SetPageIndex(new_index);
}

void ScheduleEditor::ListViewClick() {
    DelBitBtn->SetEnabled(ShownDay().SelCount() > 0);
}

void ScheduleEditor::ListViewDblClick() {
    if (!CanAct()) return;
    const int row = ShownDay().ItemIndex();
    // A double click below the last row can leave no row selected.
    if (row < 0) return;
    EditSegment(row);
}

void ScheduleEditor::AddBitBtnClick() {
    if (!CanAct()) return;
    EditSegment(-1);
}

void ScheduleEditor::PrepareDialog(TRecTimeSetForm& dialog, const ScheduleRow* row) const {
    auto hide = [](std::initializer_list<ui::Control*> controls) {
        for (ui::Control* c : controls) c->Hide();
    };
    const std::initializer_list<ui::Control*> main_rate = {
        dialog.FrameRateLabel, dialog.FrameRateTrackBar, dialog.FrameRateEdit, dialog.fpsLabel};
    const std::initializer_list<ui::Control*> sub_rate = {
        dialog.SubFrameRateLabel, dialog.SubFrameRateTrackBar, dialog.SubFrameRateEdit,
        dialog.subfpsLabel};
    if (kind_ != ScheduleKind::Record) dialog.SetCaption(Tr("布防设置", "Schedule Setup"));

    switch (form_of_rows_) {
        case ScheduleRowForm::FrameRates:
            if (SecondStreamBox) {
                for (ui::Control* c : sub_rate) {
                    c->SetVisible(SecondStreamBox->Visible());
                    c->SetEnabled(SecondStreamBox->Checked());
                }
            }
            if (row) {
                const auto rate = [&](std::size_t i, ui::TrackBar& bar, ui::Edit& edit) {
                    bar.SetPosition(RowNumber(SubItem(*row, i), kDefaultFrameRate, kMinFrameRate,
                                              kMaxFrameRate));
                    edit.SetText(std::to_string(bar.Position()));
                };
                rate(1, *dialog.FrameRateTrackBar, *dialog.FrameRateEdit);
                rate(2, *dialog.SubFrameRateTrackBar, *dialog.SubFrameRateEdit);
            }
            break;
        case ScheduleRowForm::RecordMode:
            if (row) dialog.ComboBox1->SetItemIndex(DayMode(SubItem(*row, 2)) ? 0 : 1);
            break;
        case ScheduleRowForm::Sensitivity:
            hide({dialog.Label4, dialog.ComboBox1});
            for (ui::Control* c : std::initializer_list<ui::Control*>{
                     dialog.Label5, dialog.TrackBar1, dialog.Label6, dialog.Label7, dialog.Label8})
                c->Show();
            if (row) {
                dialog.TrackBar1->SetPosition(RowNumber(SubItem(*row, 1), kDefaultSensitivity,
                                                        kMinSensitivity, kMaxSensitivity));
                dialog.Label8->SetCaption(std::to_string(dialog.TrackBar1->Position()));
            }
            break;
        case ScheduleRowForm::Times:
            if (kind_ == ScheduleKind::Motion && family_ == BoardFamily::KX) {
                for (ui::Control* c : main_rate) c->SetEnabled(false);
                hide(sub_rate);
            } else if (family_ == BoardFamily::KX) {
                hide(main_rate);
                hide(sub_rate);
            } else {
                hide({dialog.Label4, dialog.ComboBox1});
            }
            break;
    }
}

// The sub-items are added in the order ReadRow uses: end time first, then the form's own fields.
ScheduleRow ScheduleEditor::FromDialog(const TRecTimeSetForm& dialog) const {
    ScheduleRow row{PickerHHNN(*dialog.DateTimePicker1), {PickerHHNN(*dialog.DateTimePicker2)}};
    switch (form_of_rows_) {
        case ScheduleRowForm::Times:
            break;
        case ScheduleRowForm::FrameRates:
            row.sub_items.push_back(dialog.FrameRateEdit->Text());
            row.sub_items.push_back(dialog.SubFrameRateEdit->Text());
            break;
        case ScheduleRowForm::RecordMode:
            row.sub_items.push_back(dialog.ComboBox1->SelectedText());
            // The list position gives the code: 0 for day is 91, 1 for night is 92. The order of
            // the box's entries must keep to this.
            row.sub_items.push_back(std::to_string(dialog.ComboBox1->ItemIndex() + 91));
            break;
        case ScheduleRowForm::Sensitivity:
            row.sub_items.push_back(dialog.Label8->Caption());
            break;
    }
    return row;
}

void ScheduleEditor::EditSegment(int row) {
    {
        ui::ListView& day = ShownDay();
        TRecTimeSetForm dialog(&form_);
        std::optional<ScheduleRow> current;
        if (row >= 0) current = RowOf(day, row);
        dialog.DateTimePicker1->SetTime(current ? SegmentStartFromText(current->start)
                                                : kNewSegmentStart);
        dialog.DateTimePicker2->SetTime(current ? SegmentEndFromText(SubItem(*current, 0))
                                                : kNewSegmentEnd);
        PrepareDialog(dialog, current ? &*current : nullptr);
        dialog.DayList = &day;
        dialog.EditIndex = row;
        const int start_time = dialog.DateTimePicker1->Time();
        const int end_time = dialog.DateTimePicker2->Time();
        const ScheduleRow started = FromDialog(dialog);
        if (dialog.ShowModal() == ui::mrOk) {
            ScheduleRow edited = FromDialog(dialog);
            if (current) {
                // What the user left as the dialog started it keeps the row's text.
                if (dialog.DateTimePicker1->Time() == start_time) edited.start = current->start;
                if (dialog.DateTimePicker2->Time() == end_time)
                    edited.sub_items[0] = SubItem(*current, 0);
                for (std::size_t i = 1; i < edited.sub_items.size(); ++i)
                    if (edited.sub_items[i] == started.sub_items[i])
                        edited.sub_items[i] = SubItem(*current, i);
            }
            if (row < 0) {
                day.AddItem(edited.start, edited.sub_items);
            } else if (row < day.Count()) {
                day.SetItemCaption(row, edited.start);
                for (std::size_t i = 0; i < edited.sub_items.size(); ++i)
                    day.SetSubItem(row, static_cast<int>(i), edited.sub_items[i]);
            }
            form_.MarkModified();
        }
    }
    Finish();
}

void ScheduleEditor::DelBitBtnClick() {
    if (!CanAct()) return;
    ui::ListView& day = ShownDay();
    // The button's state is updated by clicks and changes of day, so the selection is checked
    // afresh before asking.
    if (day.SelCount() == 0) return;
    if (ui::ShowMessageBox(&form_,
                           Tr("确定删除记录吗？", "Do you really want to delete the record(s)?"),
                           Tr("提示信息", "Information"), ui::MsgIcon::Question,
                           ui::MsgButtons::YesNo) != ui::mrYes)
        return;
    // Going backwards keeps the rows still to be visited in place: with rows 1 and 3 selected,
    // removing 3 does not move 1. The count is tested again each time because the events handled
    // in between may shorten the list.
    for (int i = day.Count() - 1; i >= 0; --i) {
        ui::ProcessMessages();
        if (i < day.Count() && day.Selected(i)) day.DeleteItem(i);
    }
    form_.MarkModified();
}

void ScheduleEditor::SetAllBitBtnClick() {
    if (!CanAct()) return;
    {
        TChnSelectForm dialog(&form_);
        dialog.ItemCount = kDays;
        dialog.WeekdayMode = 1;
        if (dialog.ShowModal() == ui::mrOk) {
            const int shown = std::clamp(TabSet->TabIndex(), 0, kDays - 1);
            // The source rows are copied before the loop, so events handled during it cannot
            // change what is being copied.
            const std::vector<ScheduleRow> rows = Rows(shown);
            for (int d = 0; d < kDays; ++d) {
                if (!dialog.ChnListView->Checked(d)) continue;
                // Copying an empty day clears the chosen days. Otherwise the shown day is skipped,
                // as it already holds these rows.
                if (rows.empty()) {
                    DayLists[static_cast<std::size_t>(d)]->ClearItems();
                } else if (d != shown) {
                    ui::ProcessMessages();
                    SetRows(d, rows);
                }
            }
            form_.MarkModified();
        }
    }
    Finish();
}

void ScheduleEditor::SetLanguage() {
    // Renaming the tabs must not count as the user's change of day.
    const int day = TabSet->TabIndex();
    auto handler = std::move(TabSet->OnTabChange);
    TabSet->OnTabChange = nullptr;
    std::vector<std::string> tabs;
    for (int d = 0; d < kDays; ++d) tabs.emplace_back(Tr(kDayTabsChinese[d], kDayTabsEnglish[d]));
    TabSet->SetTabs(std::move(tabs));
    TabSet->SetTabIndex(day);
    TabSet->OnTabChange = std::move(handler);
    ui::Font font = TabSet->GetFont();
    font.name = LanguageChinese ? "宋体" : "MS Sans Serif";
    TabSet->SetFont(font);

    const std::vector<Column> columns = ColumnsOf(kind_, family_);
    for (ui::ListView* list : DayLists) {
        for (int c = 0; c < list->ColumnCount() && c < static_cast<int>(columns.size()); ++c)
            list->SetColumnCaption(c, Tr(columns[static_cast<std::size_t>(c)].chinese,
                                         columns[static_cast<std::size_t>(c)].english));
        if (form_of_rows_ != ScheduleRowForm::RecordMode) continue;
        for (int i = 0; i < list->Count(); ++i)
            list->SetSubItem(i, 1, ModeName(DayMode(list->SubItem(i, 2))));
    }
    AddBitBtn->SetCaption(Tr("增加", "Add"));
    DelBitBtn->SetCaption(Tr("删除", "Delete"));
    SetAllBitBtn->SetCaption(Tr("该日复制到", "Copy day to"));
}

}  // namespace quenmar
