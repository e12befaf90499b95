/*
 * Shows a list of tickable rows, either numbered channels or the seven weekdays, with a button
 * that ticks or clears them together. The constructor only builds the controls; FormShow creates
 * the rows on each showing from WeekdayMode and ItemCount, so the caller has to set both after
 * construction and before showing. The ticks stay in ChnListView for the caller to read.
 */
#include "dialogs/chn_select_form.h"

#include <algorithm>
#include <string>

#include "common/call_state.h"

namespace quenmar {

namespace {

ui::BitBtn* NewButton(ui::Form* form, const char* name, const char* caption, int left,
                      int modal_result) {
    auto* b = new ui::BitBtn(form, name);
    b->SetBounds(left, 320, 72, 25);
    b->SetCaption(caption);
    b->SetModalResult(modal_result);
    ui::Font font = b->GetFont();
    font.color = ui::clNavy;
    b->SetFont(font);
    b->SetCursor(ui::Cursor::Hand);
    return b;
}

}  // namespace

TChnSelectForm::TChnSelectForm(ui::Form* owner) : ui::Form(owner, "ChnSelectForm") {
    SetCaption("通道选择");
    SetClientSize(284, 361);
    CloseBox = false;
    WindowPosition = Position::ScreenCenter;

    ChnListView = new ui::ListView(this, "ChnListView");
    ChnListView->SetBounds(24, 10, 234, 294);
    ChnListView->Checkboxes = true;
    ChnListView->GridLines = true;
    ChnListView->RowSelect = true;
    ChnListView->ReadOnlyCaptions = true;
    ChnListView->AddColumn("通道", 100);

    // No modal result, so pressing it changes the ticks and leaves the dialog open; the other two
    // buttons close it.
    BitBtn3 = NewButton(this, "BitBtn3", "全选", 24, ui::mrNone);
    BitBtn1 = NewButton(this, "BitBtn1", "确定", 105, ui::mrOk);
    BitBtn2 = NewButton(this, "BitBtn2", "取消", 186, ui::mrCancel);

    // The rows wait for OnShow because ItemCount and WeekdayMode still have their defaults while
    // the constructor runs.
    OnShow = [this](ui::Form&) { FormShow(); };
    BitBtn3->OnClick = [this](ui::Control&) { BitBtn3Click(); };
}

void TChnSelectForm::FormShow() {
    const bool weekdays = WeekdayMode != 0;
    SetCaption(weekdays ? Tr("星期选择", "Date selection") : Tr("通道选择", "Channel selection"));
    ChnListView->SetColumnCaption(0, weekdays ? Tr("星期", "Date") : Tr("通道", "Channel"));
    if (!LanguageChinese) {
        BitBtn1->SetCaption("OK");
        BitBtn2->SetCaption("Cancel");
        BitBtn3->SetCaption("Select all");
    }

    // Without this a second showing would append its rows to those of the first. Ticks from an
    // earlier showing go with the old rows.
    ChnListView->ClearItems();
    if (weekdays) {
        FillWeekdays();
    } else {
        for (int n = 1; n <= ItemCount; ++n) AddChannelItem(n);
    }
}

int TChnSelectForm::AddChannelItem(int n) {
    // The number follows the word without a space, as in "Channel5". Called for 1, 2, 3 and so on,
    // channel n gets row index n - 1.
    return ChnListView->AddItem(Tr("通道", "Channel") + std::to_string(n));
}

void TChnSelectForm::FillWeekdays() {
    static const char* const kChinese[] = {"星期一", "星期二", "星期三", "星期四",
                                           "星期五", "星期六", "星期日"};
    static const char* const kEnglish[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                           "Friday", "Saturday", "Sunday"};
    // Monday is row 0 and Sunday row 6, in both languages.
    for (int d = 0; d < 7; ++d) ChnListView->AddItem(Tr(kChinese[d], kEnglish[d]));
}

void TChnSelectForm::BitBtn3Click() {
    // The toggle ignores how the rows are ticked now: the first press always ticks them all.
    const bool check = BitBtn3->Tag() <= 0;
    BitBtn3->SetTag(check ? 1 : 0);
    BitBtn3->SetCaption(check ? Tr("全清", "Cancel all") : Tr("全选", "Select all"));
    // The smaller of the two counts keeps the loop within the existing rows if ItemCount is larger
    // than the list.
    const int rows = std::min<int>(ItemCount, ChnListView->Count());
    for (int i = 0; i < rows; ++i) ChnListView->SetChecked(i, check);
}

}  // namespace quenmar
