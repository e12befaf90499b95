/*
 * Loads the overlay settings from the staged EventSet.ext into a port field and a checkable list,
 * and writes back the values that differ. The list holds the state between the two: loading fills
 * its rows, a double click opens a small panel over it for one row's X and Y, and the panel's
 * confirm button copies the texts back into that row. Rows are tied to settings by position alone,
 * so the fixed item table must be walked in the same order when building, loading and writing.
 */
#include "server_editor/overlay_page.h"

#include <string>

#include "platform/text.h"
#include "platform/profile.h"
#include "server_editor/controls.h"
#include "server_editor/file_access.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

constexpr const char* kSection = "Event Config";
constexpr int kDefaultPort = 25100;

struct Item {
    const char* caption;
    const char* stem;
};
// The index in this table is the row number in the list. The stem yields three keys: "Handler"
// gives ShowHandler, HandlerX and HandlerY, so changing a stem orphans the values already stored
// under it.
constexpr Item kItems[] = {
    {"经办柜员", "Handler"},        {"终端号", "Terminal"},
    {"交易码", "Checker"},          {"帐号一", "DebitAccounts"},
    {"帐号二", "CreditAccounts"},   {"交易金额", "Sum"},
};

std::string ShowKey(const Item& item) {
    return std::string("Show") + item.stem;
}
std::string PositionKey(const Item& item, char axis) {
    return std::string(item.stem) + axis;
}

// The position rows' height and the list's first row, in the frame's coordinates, at design
// size; the panel opens under the row, or above it where it would leave the frame.
constexpr int kRowHeight = 17, kFirstRowOffset = 37, kLowestPanelTop = 262;

}  // namespace

OverlayPage::OverlayPage(TServerEditorForm& form, ui::TabSheet& page) : form_(form) {
    GroupBox5 = Place<ui::GroupBox>(&page, "GroupBox5", 16, 12, 336, 390, "重要交易信息叠加");
    Place<ui::Label>(GroupBox5, "Label27", 26, 32, 120, 13, "数据服务器端口号：");
    ExchangeEdit = Place<ui::Edit>(GroupBox5, "ExchangeEdit", 150, 28, 150, 21);

    ExchangeListView = Place<ui::ListView>(GroupBox5, "ExchangeListView", 26, 72, 281, 294);
    ExchangeListView->Checkboxes = true;
    ExchangeListView->GridLines = true;
    ExchangeListView->RowSelect = true;
    ExchangeListView->ReadOnlyCaptions = true;
    ExchangeListView->AddColumn("叠加信息", 100);
    ExchangeListView->AddColumn("X坐标", 60);
    ExchangeListView->AddColumn("Y坐标", 60);
    ExchangeListView->ClearItems();
    // The three empty strings create the sub-items for X, Y and the last seen check state. The
    // change handler ignores a row that has fewer, so a row added without them could never mark
    // the form as modified.
    for (const Item& item : kItems) ExchangeListView->AddItem(item.caption, {"", "", ""});

    ExchangePanel = Place<ui::Panel>(GroupBox5, "ExchangePanel", 29, 109, 277, 102);
    ExchangePanel->SetVisible(false);
    Place<ui::Label>(ExchangePanel, "Label5", 16, 20, 60, 13, "X 坐标：");
    ExchangeXEdit = Place<ui::Edit>(ExchangePanel, "ExchangeXEdit", 76, 16, 50, 21);
    Place<ui::Label>(ExchangePanel, "Label17", 142, 20, 60, 13, "Y 坐标：");
    ExchangeYEdit = Place<ui::Edit>(ExchangePanel, "ExchangeYEdit", 202, 16, 50, 21);
    BitBtn9 = Place<ui::BitBtn>(ExchangePanel, "BitBtn9", 56, 62, 75, 25, "确定");
    BitBtn10 = Place<ui::BitBtn>(ExchangePanel, "BitBtn10", 146, 62, 75, 25, "取消");

    // Only the port field reports its own edits. The X and Y fields are left out because typing
    // there has no effect until the panel is confirmed, and a cancelled panel must not count as an
    // edit.
    form_.MarksModifiedOnChange({ExchangeEdit});
    ExchangeListView->OnChange = [this](ui::Control&) {
        ExchangeListViewChange(ExchangeListView->ChangedIndex());
    };
    ExchangeListView->OnDblClick = [this](ui::Control&) { ExchangeListViewDblClick(); };
    BitBtn9->OnClick = [this](ui::Control&) { BitBtn9Click(); };
    BitBtn10->OnClick = [this](ui::Control&) { BitBtn10Click(); };
}

// A missing key shows as port 25100, unchecked, or position 0. WriteEventSettings compares against
// the same defaults, so the two must change together.
void OverlayPage::LoadEventSettings() {
    const platform::IniFile ini(StagedPath("EventSet.ext"));
    ExchangeEdit->SetText(std::to_string(ini.ReadInteger(kSection, "EventPort", kDefaultPort)));
    for (int row = 0; row < static_cast<int>(std::size(kItems)); ++row) {
        const Item& item = kItems[row];
        ExchangeListView->SetChecked(row, ini.ReadBool(kSection, ShowKey(item), false));
        ExchangeListView->SetSubItem(
            row, 0, std::to_string(ini.ReadInteger(kSection, PositionKey(item, 'X'), 0)));
        ExchangeListView->SetSubItem(
            row, 1, std::to_string(ini.ReadInteger(kSection, PositionKey(item, 'Y'), 0)));
    }
}

// Only a change of the row's check mark counts as an edit; selecting a row does not.
void OverlayPage::ExchangeListViewChange(int row) {
    if (row < 0 || row >= ExchangeListView->Count()) return;
    const std::string state = ExchangeListView->Checked(row) ? "1" : "0";
    if (ExchangeListView->Item(row).sub_items.size() <= 2) return;
    if (ExchangeListView->SubItem(row, 2) == state) return;
    ExchangeListView->SetSubItem(row, 2, state);
    form_.MarkModified();
}

void OverlayPage::ExchangeListViewDblClick() {
    const int row = ExchangeListView->ItemIndex();
    // While the panel is open its Tag names the row being edited; a second double click would
    // redirect the pending texts to another row.
    if (ExchangePanel->Visible() || row < 0) return;
    ExchangePanel->SetTag(row);
    ExchangeXEdit->SetText(ExchangeListView->SubItem(row, 0));
    ExchangeYEdit->SetText(ExchangeListView->SubItem(row, 1));
    const int list_top = ExchangeListView->Top(), height = ExchangePanel->Height();
    // With the list at 72, row 2 puts the panel at 72 + 37 + 17 * 2 = 143. Row 0 has no row above
    // it and so opens below in every case.
    int top = list_top + kFirstRowOffset + kRowHeight * row;
    if (row > 0 && top > kLowestPanelTop)
        top = list_top + kFirstRowOffset - 2 + kRowHeight * (row - 1) - height;
    ExchangePanel->SetTop(top);
    ExchangePanel->SetVisible(true);
}

// The texts go into the row as typed; Apply converts them.
void OverlayPage::BitBtn9Click() {
    ExchangePanel->SetVisible(false);
    // The row comes from the Tag and not from the list's selection, which may have moved since the
    // panel opened.
    const int row = ExchangePanel->Tag();
    ExchangeListView->SetSubItem(row, 0, ExchangeXEdit->Text());
    ExchangeListView->SetSubItem(row, 1, ExchangeYEdit->Text());
    form_.MarkModified();
}

void OverlayPage::BitBtn10Click() {
    ExchangePanel->SetVisible(false);
}

// Each value is compared as a number but written as text, so a field that reads "025100" against a
// stored 25100 causes no write. A value equal to its default is likewise not written when the key
// is absent.
void OverlayPage::WriteEventSettings() {
    const std::string path = StagedPath("EventSet.ext");
    const platform::IniFile ini(path);
    // The port is trimmed once, so the comparison and the stored text use the same string.
    const std::string port(platform::Trim(ExchangeEdit->Text()));
    if (ini.ReadInteger(kSection, "EventPort", kDefaultPort) != ui::StrToInt(port))
        WriteKey(path, kSection, "EventPort", port);
    for (int row = 0; row < static_cast<int>(std::size(kItems)); ++row) {
        const Item& item = kItems[row];
        const bool shown = ExchangeListView->Checked(row);
        if (ini.ReadBool(kSection, ShowKey(item), false) != shown)
            WriteKey(path, kSection, ShowKey(item), shown ? "1" : "0");
        for (int axis = 0; axis < 2; ++axis) {
            const std::string key = PositionKey(item, axis == 0 ? 'X' : 'Y');
            const std::string& text = ExchangeListView->SubItem(row, axis);
            if (ini.ReadInteger(kSection, key, 0) != ui::StrToInt(text))
                WriteKey(path, kSection, key, text);
        }
    }
}

}  // namespace quenmar
