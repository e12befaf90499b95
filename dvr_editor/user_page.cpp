#include "dvr_editor/user_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/page_layout.h"
#include "dvr_editor/record_fields.h"

namespace quenmar {

namespace {

using hik_sdk::NET_DVR_USER_INFO_EX;

// The box of each right shown, by right number: rights 0 .. 5 are shown from the local rights
// and stored into both, 6 .. 10 are remote rights only.
struct Right {
    // Index into UserChkBox and the number in the control's name, not the right number.
    int box;
    const char* caption;
};
// An entry's position is the right number, used as the index into dwLocalRight and dwRemoteRight,
// so reordering entries changes which right a box stores. Entry 2 has box 10 and entry 7 has box
// 11, the two boxes that also enable the channel rows.
constexpr Right kRights[] = {
    {1, "云台控制"},       {2, "手动录像"},           {10, "录像回放"},    {3, "设置参数"},
    {4, "查看状态、日志"}, {5, "升级、格式化、重启"}, {7, "语音对讲"},     {11, "网络预览"},
    {8, "报警上传、输出"}, {9, "远程控制本地输出"},   {6, "远程控制串口"},
};
constexpr int kLocalRights = 6;

ui::Edit* PlaceEdit(ui::Control* parent, const char* name, const char* label, int top) {
    PlaceLabel(parent, std::string(name) + "Label", label, 16, top + 4, 90);
    return Place<ui::Edit>(parent, name, 110, top, 160, 21);
}

}  // namespace

TUserPage::TUserPage(TDVRSysSetForm& form, ui::PageControl* pages) : form_(form) {
    TabSheet9 = new ui::TabSheet(pages, "TabSheet9", "系统用户管理");
    GroupBox1 = PlaceGroup(TabSheet9, "GroupBox1", "用户管理", 8, 8, 816, 560);
    NotebookUser = Place<ui::Notebook>(GroupBox1, "NotebookUser", 8, 20, 800, 532);
    auto* list_page = Place<ui::Panel>(NotebookUser, "UserListPage", 0, 0, 800, 532);
    list_page->BevelOuter = ui::Panel::Bevel::None;
    auto* slot_page = Place<ui::Panel>(NotebookUser, "UserSlotPage", 0, 0, 800, 532);
    slot_page->BevelOuter = ui::Panel::Bevel::None;

    auto* intro = Place<ui::Label>(list_page, "UserListLabel", 16, 12, 700, 14);
    intro->SetCaption("以下显示了本系统的所有用户设置，每一个用户都拥有自己的密码和权限范围。");
    ListBoxUser = Place<ui::ListBox>(list_page, "ListBoxUser", 16, 40, 400, 400);
    ChangeUser = Place<ui::Button>(list_page, "ChangeUser", 440, 40, 100, 25);
    ChangeUser->SetCaption("修改用户");

    EditUser = PlaceEdit(slot_page, "EditUser", "用户名", 12);
    EditPassword1 = PlaceEdit(slot_page, "EditPassword1", "密码", 42);
    EditPassword1->SetPasswordChar('*');
    EditPassword2 = PlaceEdit(slot_page, "EditPassword2", "确认密码", 72);
    EditPassword2->SetPasswordChar('*');
    EditIP = PlaceEdit(slot_page, "EditIP", "允许IP地址", 102);
    PlaceLabel(slot_page, "EditPhyIPLabel", "允许物理地址", 16, 136);
    // One edit per address byte, 34 apart: the first at 110, the sixth at 280.
    for (int j = 0; j < hik_sdk::kMacLength; ++j)
        EditPhyIP[static_cast<std::size_t>(j)] = Place<ui::Edit>(
            slot_page, "EditPhyIP" + std::to_string(j + 1), 110 + 34 * j, 132, 28, 21);

    auto* rights = PlaceGroup(slot_page, "UserRightGroup", "权限", 320, 8, 460, 180);
    // Six boxes to a column: entry 7 lands in the second column and second row, at (236, 48).
    for (int i = 0; i < static_cast<int>(std::size(kRights)); ++i) {
        auto* box = Place<ui::CheckBox>(rights, "UserChkBox" + std::to_string(kRights[i].box),
                                        16 + (i / 6) * 220, 24 + (i % 6) * 24, 200, 17);
        box->SetCaption(kRights[i].caption);
        UserChkBox[static_cast<std::size_t>(kRights[i].box)] = box;
    }

    PlaceLabel(slot_page, "PlayChkLabel", "录像回放通道", 16, 356);
    PlaceLabel(slot_page, "PrvChkLabel", "网络预览通道", 16, 436);
    // Boxes exist for all kMaxChannels channels, but the methods below touch only the first
    // ChannelCount. With eight to a row, channel 10 (c = 9) is at left 112, its playback box at
    // top 404 and its preview box at 484.
    for (int c = 0; c < kMaxChannels; ++c) {
        const std::string n = std::to_string(c + 1);
        const int left = 16 + (c % 8) * 96, row = c / 8;
        auto* play = Place<ui::CheckBox>(slot_page, "PlayChkBox" + n, left, 380 + row * 24, 90, 17);
        play->SetCaption("通道" + n);
        PlayChkBox[static_cast<std::size_t>(c)] = play;
        auto* preview =
            Place<ui::CheckBox>(slot_page, "PrvChkBox" + n, left, 460 + row * 24, 90, 17);
        preview->SetCaption("通道" + n);
        PrvChkBox[static_cast<std::size_t>(c)] = preview;
    }
    BitBtnAddOver = Place<ui::Button>(slot_page, "BitBtnAddOver", 560, 200, 100, 25);
    BitBtnAddOver->SetCaption("完  成");
    BitBtn4 = Place<ui::Button>(slot_page, "BitBtn4", 680, 200, 100, 25);
    BitBtn4->SetCaption("放  弃");

    // The handlers capture this, so the page object must stay at its address for as long as its
    // controls can fire.
    ChangeUser->OnClick = [this](ui::Control&) { ChangeUserClick(); };
    BitBtnAddOver->OnClick = [this](ui::Control&) { BitBtnAddOverClick(); };
    BitBtn4->OnClick = [this](ui::Control&) { BitBtn4Click(); };
    UserChkBox[10]->OnClick = [this](ui::Control&) { UserChkBox10Click(); };
    UserChkBox[11]->OnClick = [this](ui::Control&) { UserChkBox11Click(); };
}

void TUserPage::LoadUserConfig() {
    // Emptied before the early returns, so a skipped or failed read leaves no rows from an earlier
    // load.
    ListBoxUser->Clear();
    if (!form_.ConfigLoaded) return;
    HikRecordsRead& read = form_.HikConfigRead;
    // The result is kept in the form's own read flags, where it outlasts this call.
    read.Users = ReadRecord(form_.LoginHandle, hik_sdk::kGetUserCfgEx, 0, form_.HikConfig.Users);
    if (!read.Users) return;
    // Row number equals slot number, and ChangeUserClick uses the selected row directly as the
    // slot index; keep slot 0 first.
    ListBoxUser->Add("超级用户");
    for (int k = 1; k < hik_sdk::kMaxUsers; ++k) ListBoxUser->Add("用户" + std::to_string(k));
}

void TUserPage::ChangeUserClick() {
    if (ListBoxUser->Count() == 0) return;
    const int k = ListBoxUser->ItemIndex();
    if (k < 0 || k >= hik_sdk::kMaxUsers) {
        ui::ShowMessageBox(&form_, "对不起,您没有选择用户,请先选择用户！", "提示信息",
                           ui::MsgIcon::Information, ui::MsgButtons::Ok);
        return;
    }
    // Remembered for BitBtnAddOverClick, which stores into this slot whatever the list selection
    // is by then.
    edited_ = k;
    NotebookUser->SetPageIndex(1);
    const NET_DVR_USER_INFO_EX& user = form_.HikConfig.Users.struUser[static_cast<std::size_t>(k)];
    const bool super = k == 0;
    EditUser->SetText(FieldText(user.sUserName));
    EditUser->SetColor(super ? ui::clBtnFace : ui::clWindow);
    EditUser->SetEnabled(!super);
    if (!super) EditPassword1->SetFocus();
    // Both edits get the stored password, so a slot can be stored again without retyping it.
    EditPassword1->SetText(FieldText(user.sPassword));
    EditPassword2->SetText(FieldText(user.sPassword));
    EditIP->SetText(FieldText(user.sUserIP));
    // Shown in hexadecimal; the store puts "$" before the text to read it back in the same base.
    for (std::size_t j = 0; j < EditPhyIP.size(); ++j)
        EditPhyIP[j]->SetText(HexByte(user.byMACAddr[j]));

    // Indexes the box arrays, so ChannelCount must lie within 0 .. kMaxChannels.
    const auto channels = static_cast<std::size_t>(form_.ChannelCount);
    // The ticks ignore what the record holds, and storing this slot then writes 1 for each entry
    // of kRights.
    if (super) {
        // The super user holds every right on every channel.
        for (const Right& r : kRights) {
            UserChkBox[static_cast<std::size_t>(r.box)]->SetChecked(true);
            UserChkBox[static_cast<std::size_t>(r.box)]->SetEnabled(false);
        }
        for (std::size_t c = 0; c < channels; ++c) {
            for (ui::CheckBox* box : {PlayChkBox[c], PrvChkBox[c]}) {
                box->SetChecked(true);
                box->SetEnabled(false);
            }
        }
        return;
    }
    // Undoes the locked state that showing the super user leaves on these boxes.
    for (const Right& r : kRights) {
        UserChkBox[static_cast<std::size_t>(r.box)]->SetChecked(false);
        UserChkBox[static_cast<std::size_t>(r.box)]->SetEnabled(true);
    }
    // Bit c stands for channel c + 1: a mask of 5 ticks channels 1 and 3.
    for (std::size_t c = 0; c < channels; ++c) {
        PlayChkBox[c]->SetEnabled(true);
        PlayChkBox[c]->SetChecked((user.dwLocalPlaybackRight >> c) & 1);
        PrvChkBox[c]->SetEnabled(true);
        PrvChkBox[c]->SetChecked((user.dwNetPreviewRight >> c) & 1);
    }
    // Any nonzero value counts as granted, though the store writes back just 0 or 1.
    for (int i = 0; i < static_cast<int>(std::size(kRights)); ++i) {
        const std::uint32_t value = i < kLocalRights ? user.dwLocalRight[i] : user.dwRemoteRight[i];
        UserChkBox[static_cast<std::size_t>(kRights[i].box)]->SetChecked(value != 0);
    }
    // Has to follow the loop above: the channel rows are enabled according to the ticks it has
    // just set.
    UserChkBox10Click();
    UserChkBox11Click();
}

// The slot is checked whole before any of its fields changes: differing passwords and a MAC
// text that is not a hexadecimal byte (00 .. FF) leave the slot as it was, and open.
void TUserPage::BitBtnAddOverClick() {
    if (EditPassword1->Text() != EditPassword2->Text()) {
        ui::ShowMessageBox(&form_, "对不起，您两次输入的密码不相符，请重新输入！", "提示信息",
                           ui::MsgIcon::Information, ui::MsgButtons::Ok);
        EditPassword2->SelectAll();
        EditPassword2->SetFocus();
        return;
    }
    std::array<std::uint8_t, hik_sdk::kMacLength> mac{};
    for (std::size_t j = 0; j < EditPhyIP.size(); ++j) {
        const std::int32_t value = ui::StrToInt("$" + EditPhyIP[j]->Text());
        if (value < 0 || value > 0xFF) throw RangeError("Value must be between 00 and FF");
        mac[j] = static_cast<std::uint8_t>(value);
    }
    if (edited_ < 0 || edited_ >= hik_sdk::kMaxUsers) return;
    NET_DVR_USER_INFO_EX& user = form_.HikConfig.Users.struUser[static_cast<std::size_t>(edited_)];
    StoreFieldText(EditUser->Text(), user.sUserName);
    StoreFieldText(EditPassword1->Text(), user.sPassword);
    StoreFieldText(EditIP->Text(), user.sUserIP);
    std::copy(mac.begin(), mac.end(), user.byMACAddr);
    for (int i = 0; i < static_cast<int>(std::size(kRights)); ++i) {
        const std::uint32_t granted =
            UserChkBox[static_cast<std::size_t>(kRights[i].box)]->Checked() ? 1 : 0;
        if (i < kLocalRights) user.dwLocalRight[i] = granted;
        user.dwRemoteRight[i] = granted;
    }
    // Only the device's channels: a mask bit past them would grant a channel it lacks.
    std::uint32_t playback = 0, preview = 0;
    for (std::size_t c = 0; c < static_cast<std::size_t>(form_.ChannelCount); ++c) {
        if (PlayChkBox[c]->Checked()) playback |= 1u << c;
        if (PrvChkBox[c]->Checked()) preview |= 1u << c;
    }
    user.dwLocalPlaybackRight = user.dwNetPlaybackRight = playback;
    user.dwNetPreviewRight = preview;
    NotebookUser->SetPageIndex(0);
}

// The slot keeps its values, and the abandoned texts are overwritten when ChangeUserClick next
// fills the page.
void TUserPage::BitBtn4Click() {
    NotebookUser->SetPageIndex(0);
}

// Greys the playback row when the playback right is off but leaves its ticks, so they reappear
// unchanged if the right is ticked again.
void TUserPage::UserChkBox10Click() {
    for (std::size_t c = 0; c < static_cast<std::size_t>(form_.ChannelCount); ++c)
        PlayChkBox[c]->SetEnabled(UserChkBox[10]->Checked());
}

void TUserPage::UserChkBox11Click() {
    for (std::size_t c = 0; c < static_cast<std::size_t>(form_.ChannelCount); ++c)
        PrvChkBox[c]->SetEnabled(UserChkBox[11]->Checked());
}

}  // namespace quenmar
