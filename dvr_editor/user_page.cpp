#include "dvr_editor/user_page.h"

#include <string>

#include "dvr_editor/dvr_sys_set_form.h"

namespace quenmar {

TUserPage::TUserPage(TDVRSysSetForm& form, ui::PageControl* pages) : form_(form) {
    TabSheet9 = new ui::TabSheet(pages, "TabSheet9", "系统用户管理");
    GroupBox1 = new ui::GroupBox(TabSheet9, "GroupBox1");
    GroupBox1->SetCaption("用户管理");
    GroupBox1->SetBounds(8, 8, 816, 560);
    NotebookUser = new ui::Notebook(GroupBox1, "NotebookUser");
    NotebookUser->SetBounds(8, 20, 800, 532);
    auto* list_page = new ui::Panel(NotebookUser, "UserListPage");
    list_page->BevelOuter = ui::Panel::Bevel::None;
    list_page->SetBounds(0, 0, 800, 532);
    auto* slot_page = new ui::Panel(NotebookUser, "UserSlotPage");
    slot_page->BevelOuter = ui::Panel::Bevel::None;
    slot_page->SetBounds(0, 0, 800, 532);

    ListBoxUser = new ui::ListBox(list_page, "ListBoxUser");
    ListBoxUser->SetBounds(16, 40, 400, 400);

    for (int c = 0; c < kMaxChannels; ++c) {
        const std::string n = std::to_string(c + 1);
        const int left = 16 + (c % 8) * 96, row = c / 8;
        auto* play = new ui::CheckBox(slot_page, "PlayChkBox" + n);
        play->SetCaption("通道" + n);
        play->SetBounds(left, 380 + row * 24, 90, 17);
        PlayChkBox[static_cast<std::size_t>(c)] = play;
        auto* preview = new ui::CheckBox(slot_page, "PrvChkBox" + n);
        preview->SetCaption("通道" + n);
        preview->SetBounds(left, 460 + row * 24, 90, 17);
        PrvChkBox[static_cast<std::size_t>(c)] = preview;
    }
}

void TUserPage::LoadUserConfig() {
    ListBoxUser->Clear();
    if (!form_.ConfigLoaded) return;
    HikRecordsRead& read = form_.HikConfigRead;
    read.Users = ReadRecord(form_.LoginHandle, hik_sdk::kGetUserCfgEx, 0, form_.HikConfig.Users);
    if (!read.Users) return;
    ListBoxUser->Add("超级用户");
    for (int k = 1; k < hik_sdk::kMaxUsers; ++k) ListBoxUser->Add("用户" + std::to_string(k));
}

}  // namespace quenmar
