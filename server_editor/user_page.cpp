#include "server_editor/user_page.h"

#include <algorithm>

#include "common/call_state.h"
#include "common/staged_files.h"
#include "platform/ansi.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/text.h"
#include "server_editor/controls.h"
#include "server_editor/file_access.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

constexpr char kUserFile[] = "User.vrk";
constexpr int kUserManagementRight = 0;
// The tenth right and the last one of the KX form. For the administrator it is the UseElecMap
// switch in SysSet.ext, so several places below treat it apart from the others.
constexpr int kMapRight = 9;
// The QZ form's two further rights, shown for the administrator as granted and refused.
constexpr int kMinimizeRight = 10, kPowerOffRight = 11;

constexpr Families QZ = Families::QZ;
using W = CaptionRow::What;

constexpr CaptionRow kCaptions[] = {
    {"GroupBox1", "用户管理", "User management"},
    {"Label3", "系统用户", "User"},
    {"ChangeUser", "修改用户", "Modify user"},
    {"AddUser", "添加用户", "Add user"},
    {"SubbUser", "删除用户", "Delete user"},
    {"Label11", "用户名", "User name"},
    {"Label10", "密码", "Password"},
    {"Label12", "确认密码", "Password confirm"},
    {"Label9", "权限列表", "Authorization"},
    {"Label13", "设置完毕之后请点击 <完成> 按钮 ------>", "Press <OK> button after settings ------>"},
    {"BitBtnAddOver", "完  成", "OK"},
    {"BitBtn4", "放  弃", "Cancel"},
    // The rights in byte order; the first of them at kFirstRightCaption.
    {"UserChkBox1", "用户管理", "User management"},
    {"UserChkBox2", "参数设置", "System settings"},
    {"UserChkBox3", "手动录像/停止", "Manual record on/off"},
    {"UserChkBox4", "屏幕切换控制", "Screen switch"},
    {"UserChkBox5", "云台、镜头控制", "PTZ"},
    {"UserChkBox6", "历史录像检索", "Record searches"},
    {"UserChkBox7", "网络图像接收", "Remote access"},
    {"UserChkBox8", "图片浏览、抓拍", "Photo management"},
    {"UserChkBox9", "外部应用程序管理", "User application management"},
    {"UserChkBox10", "使用电子地图", "Use map"},
    {"UserChkBox11", "最小化", "Minimize", W::Caption, 0, QZ},
    {"UserChkBox12", "退出系统关闭电源", "Power off when exit", W::Caption, 0, QZ},
};
// Twelve caption rows, 0 to 11, come before the rights. The constructor finds the text of right i
// at this index plus i, so a row inserted above must raise it; the assertion stops the build
// otherwise.
constexpr int kFirstRightCaption = 12;
static_assert(std::string_view(kCaptions[kFirstRightCaption].control) == "UserChkBox1");

ui::Panel* NotebookPage(ui::Notebook* book, const char* name) {
    auto* page = Place<ui::Panel>(book, name, 0, 0, book->Width(), book->Height());
    page->BevelOuter = ui::Panel::Bevel::None;
    return page;
}

std::string Trimmed(const ui::Edit& edit) {
    return std::string(platform::Trim(edit.Text()));
}

// The messages that refuse a name or a password the field cannot hold as typed.
struct TextRefusals {
    const char* not_in_code_page_chinese;
    const char* not_in_code_page_english;
    const char* too_long_chinese;
    const char* too_long_english;
};
constexpr TextRefusals kNameRefusals = {
    "用户名含有系统不能保存的字符，请重新输入！",
    "User name has characters the system cannot store, enter again please!",
    "用户名不能超过31个字节！", "User name must not exceed 31 bytes!"};
constexpr TextRefusals kPasswordRefusals = {
    "密码含有系统不能保存的字符，请重新输入！",
    "Password has characters the system cannot store, enter again please!",
    "密码不能超过31个字节！", "Password must not exceed 31 bytes!"};

}  // namespace

UserPage::UserPage(TServerEditorForm& form, ui::TabSheet& page)
    : form_(form), family_(form.FamilyId()) {
    const UserFileLayout layout = UserLayout(family_);
    GroupBox1 = Place<ui::GroupBox>(&page, "GroupBox1", 8, 8, 816, 564, "用户管理");
    NotebookUser = Place<ui::Notebook>(GroupBox1, "NotebookUser", 8, 20, 800, 536);
    ui::Panel* list_page = NotebookPage(NotebookUser, "UserListPage");
    ui::Panel* edit_page = NotebookPage(NotebookUser, "UserEditPage");

    Label2 = Place<ui::Label>(
        list_page, "Label2", 16, 12, 760, 13,
        "        以下显示了本系统的所有用户设置，每一个用户都拥有自己的密码和权限范围。");
    Label3 = Place<ui::Label>(list_page, "Label3", 16, 44, 120, 13, "系统用户");
    ListBoxUser = Place<ui::ListBox>(list_page, "ListBoxUser", 16, 62, 420, 440);
    ListBoxUser->MultiSelect = true;
    ChangeUser = Place<ui::BitBtn>(list_page, "ChangeUser", 470, 62, 110, 25, "修改用户");
    AddUser = Place<ui::BitBtn>(list_page, "AddUser", 470, 102, 110, 25, "添加用户");
    SubbUser = Place<ui::BitBtn>(list_page, "SubbUser", 470, 142, 110, 25, "删除用户");

    Place<ui::Label>(edit_page, "Label11", 16, 16, 80, 13, "用户名");
    EditUser = Place<ui::Edit>(edit_page, "EditUser", 110, 12, 200, 21);
    Place<ui::Label>(edit_page, "Label10", 16, 44, 80, 13, "密码");
    EditPassword1 = Place<ui::Edit>(edit_page, "EditPassword1", 110, 40, 200, 21);
    Place<ui::Label>(edit_page, "Label12", 16, 72, 90, 13, "确认密码");
    EditPassword2 = Place<ui::Edit>(edit_page, "EditPassword2", 110, 68, 200, 21);
    for (ui::Edit* e : {EditPassword1, EditPassword2}) e->SetPasswordChar('#');

    Place<ui::Label>(edit_page, "Label9", 16, 102, 90, 13, "权限列表");
    Panel3 = Place<ui::Panel>(edit_page, "Panel3", 16, 120, 768, 312);
    // One column of rights; in the QZ form the map right stands below the two further ones.
    for (int i = 0; i < layout.right_count; ++i) {
        // With 12 rights, the map right (i = 9) goes to slot 11, while 10 and 11 move up to slots
        // 9 and 10. Only the place on the panel changes: UserChkBox stays in byte order, which
        // ShowBoxes and StoreBoxes rely on.
        const int slot = family_ == BoardFamily::QZ && i >= kMapRight
                             ? (i == kMapRight ? layout.right_count - 1 : i - 1)
                             : i;
        const std::string name = "UserChkBox" + std::to_string(i + 1);
        UserChkBox.push_back(Place<ui::CheckBox>(Panel3, name.c_str(), 12, 12 + slot * 24, 190,
                                                 17, kCaptions[kFirstRightCaption + i].chinese));
    }
    for (int n = 1; n <= kUserPreviewChannels; ++n) {
        // Three columns of twelve, filled downwards: channel 14 gives column 1, row 1, so it
        // stands at x = 410, y = 36; channel 36 ends the third column at x = 590, y = 276.
        const int column = (n - 1) / 12, row = (n - 1) % 12;
        const std::string name = "PrvChkBox" + std::to_string(n);
        const std::string caption = "预览通道" + std::to_string(n);
        PrvChkBox[static_cast<std::size_t>(n - 1)] = Place<ui::CheckBox>(
            Panel3, name.c_str(), 230 + column * 180, 12 + row * 24, 160, 17, caption.c_str());
    }
    Label13 = Place<ui::Label>(edit_page, "Label13", 250, 452, 300, 13,
                               "设置完毕之后请点击 <完成> 按钮 ------>");
    BitBtnAddOver = Place<ui::BitBtn>(edit_page, "BitBtnAddOver", 570, 446, 90, 25, "完  成");
    BitBtn4 = Place<ui::BitBtn>(edit_page, "BitBtn4", 680, 446, 90, 25, "放  弃");
    ChangeUser->OnClick = [this](ui::Control&) { ChangeUserClick(); };
    AddUser->OnClick = [this](ui::Control&) { AddUserClick(); };
    BitBtnAddOver->OnClick = [this](ui::Control&) { BitBtnAddOverClick(); };
    BitBtn4->OnClick = [this](ui::Control&) { BitBtn4Click(); };
    SubbUser->OnClick = [this](ui::Control&) { SubbUserClick(); };
    // The form reaches the list through this hook. It captures the page itself, so the page must
    // still exist whenever the hook is called.
    form.Operations.LoadUsers = [this] { FillList(); };
}

std::span<const CaptionRow> UserPage::Captions() const { return kCaptions; }

const char* UserPage::AdministratorText() const { return Tr("系统管理员", "Administrator"); }

int UserPage::LoadUsers() {
    const std::string path = StagedPath(kUserFile);
    if (!platform::FileExists(path)) return -1;
    users_ = {};
    const auto bytes = platform::ReadFileBytes(path);
    if (bytes) users_ = ParseUserFile(*bytes, family_);
    // Only a file read whole, holding whole records, may be rewritten from the array. An empty
    // file is whole: a server without accounts.
    file_whole_ = bytes && users_.trailing.empty();
    return static_cast<int>(users_.records.size());
}

void UserPage::FillList() {
    ListBoxUser->Clear();
    ListBoxUser->Add(AdministratorText());
    row_names_.assign(1, std::string());
    file_whole_ = false;
    LoadUsers();
    for (const UserRecord& record : users_.records) {
        ListBoxUser->Add(record.Name());
        row_names_.push_back(record.StoredName());
    }
    ListBoxUser->ClearSelection();
    ListBoxUser->SetItemIndex(-1);

    // A login that the file holds is that account; any other is the built-in administrator.
    const auto& records = users_.records;
    const auto login = std::find_if(records.begin(), records.end(),
                                    [](const UserRecord& r) { return r.Name() == LoginUser; });
    may_manage_ = login == records.end() || login->Right(kUserManagementRight);
    SetEnabled({ChangeUser, AddUser, SubbUser}, may_manage_);
    if (!file_whole_ || !may_manage_) ForgetStaged(kUserFile);
}

int UserPage::FindUser(const std::string& name) const {
    for (std::size_t i = 0; i < users_.records.size(); ++i)
        if (users_.records[i].StoredName() == name) return static_cast<int>(i);
    return -1;
}

int UserPage::DeleteUser(const std::string& name) {
    auto& records = users_.records;
    if (records.empty()) return -1;
    for (std::size_t i = records.size(); i-- > 0;) {
        if (records[i].StoredName() == name) {
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return 0;
}

bool UserPage::SaveUsers() {
    // Only a WriteFailed becomes false; any other exception passes through to the caller.
    try {
        WriteWholeFile(kUserFile, SerializeUserFile(users_));
    } catch (const WriteFailed&) {
        return false;
    }
    return true;
}

// Makes the new array current and writes it. SaveUsers serializes users_, so the swap has to come
// first; if the write fails, the second swap brings the old array back before the message appears.
// Callers touch the list box only after true, which keeps list and array in step.
bool UserPage::Commit(UserFile next) {
    std::swap(users_, next);
    if (SaveUsers()) return true;
    std::swap(users_, next);
    form_.InformWriteFailed(StagedPath(kUserFile));
    return false;
}

// True means the caller must stop, and the user has been told why. Rewriting the file from an
// array that was not read whole would drop the accounts missing from it.
bool UserPage::RefuseDamagedFile() {
    if (file_whole_) return false;
    form_.Inform(Tr("用户文件未能完整读取，不能添加、修改或删除用户！",
                    "The user file could not be read whole: users cannot be added, changed or "
                    "deleted!"));
    return true;
}

void UserPage::ShowBoxes(const UserRecord& record) {
    for (std::size_t i = 0; i < UserChkBox.size(); ++i) {
        UserChkBox[i]->SetChecked(record.Right(static_cast<int>(i)));
        // Enabling undoes the locks that showing the administrator leaves on the boxes. The map
        // box is not locked there, so its state is left as it is.
        if (static_cast<int>(i) != kMapRight) UserChkBox[i]->SetEnabled(true);
    }
    for (int n = 1; n <= kUserPreviewChannels; ++n) {
        ui::CheckBox* box = PrvChkBox[static_cast<std::size_t>(n - 1)];
        box->SetChecked(record.Preview(n));
        box->SetEnabled(true);
    }
}

void UserPage::StoreBoxes(UserRecord& record) const {
    // A box writes its byte only when its state differs from what the byte grants, so a byte
    // the user left keeps its stored value, whatever non-zero value grants it.
    for (std::size_t i = 0; i < UserChkBox.size(); ++i) {
        const int right = static_cast<int>(i);
        if (UserChkBox[i]->Checked() != record.Right(right))
            record.SetRight(right, UserChkBox[i]->Checked());
    }
    for (int n = 1; n <= kUserPreviewChannels; ++n) {
        const bool checked = PrvChkBox[static_cast<std::size_t>(n - 1)]->Checked();
        if (checked != record.Preview(n)) record.SetPreview(n, checked);
    }
}

void UserPage::ChangeUserClick() {
    if (ListBoxUser->SelCount() > 1) return;
    const int row = ListBoxUser->ItemIndex();
    if (row < 0) {
        form_.Inform(Tr("对不起,您没有选择用户,请先选择用户！", "Select user please!"));
        return;
    }
    if (row > 0 && RefuseDamagedFile()) return;
    edit_row_ = row;
    NotebookUser->SetPageIndex(1);
    EditUser->SetText("");
    EditUser->SetEnabled(false);
    EditPassword1->SetText("");
    EditPassword2->SetText("");
    if (row == 0) {
        SetEnabled({EditPassword1, EditPassword2}, false);
        EditUser->SetText(AdministratorText());
        EditPassword1->SetText("########");
        EditPassword2->SetText(EditPassword1->Text());
        for (int i = 0; i < kMapRight; ++i) {
            UserChkBox[static_cast<std::size_t>(i)]->SetChecked(true);
            UserChkBox[static_cast<std::size_t>(i)]->SetEnabled(false);
        }
        const platform::IniFile sysset(StagedPath("SysSet.ext"));
        UserChkBox[kMapRight]->SetChecked(sysset.ReadBool("ElecMap Options", "UseElecMap", false));
        if (family_ == BoardFamily::QZ) {
            UserChkBox[kMinimizeRight]->SetChecked(true);
            UserChkBox[kPowerOffRight]->SetChecked(false);
            SetEnabled({UserChkBox[kMinimizeRight], UserChkBox[kPowerOffRight]}, false);
        }
        for (ui::CheckBox* box : PrvChkBox) {
            box->SetChecked(true);
            box->SetEnabled(false);
        }
        return;
    }
    SetEnabled({EditPassword1, EditPassword2}, true);
    EditPassword1->SetFocus();
    EditUser->SetText(std::string(platform::Trim(ListBoxUser->Item(row))));
    // The row's record is found by its stored name, blanks and all, not by the text shown.
    edit_name_ = row_names_.at(static_cast<std::size_t>(row));
    const int found = FindUser(edit_name_);
    if (found < 0) return;
    const UserRecord& record = users_.records[static_cast<std::size_t>(found)];
    shown_password_ = record.Password();
    EditPassword1->SetText(shown_password_);
    EditPassword2->SetText(shown_password_);
    ShowBoxes(record);
}

void UserPage::AddUserClick() {
    if (RefuseDamagedFile()) return;
    edit_row_ = -1;
    NotebookUser->SetPageIndex(1);
    for (ui::Edit* e : {EditUser, EditPassword1, EditPassword2}) {
        e->SetText("");
        // The enabled name box makes OK take the branch for a new account.
        e->SetEnabled(true);
    }
    EditUser->SetFocus();
    // A new account starts without rights. Both the marks and the locks of the account shown
    // before have to be cleared.
    for (ui::CheckBox* box : UserChkBox) {
        box->SetChecked(false);
        box->SetEnabled(true);
    }
    for (ui::CheckBox* box : PrvChkBox) {
        box->SetChecked(false);
        box->SetEnabled(true);
    }
}

void UserPage::Retry(ui::Edit& edit, const char* chinese, const char* english) {
    form_.Inform(Tr(chinese, english));
    edit.SelectAll();
    edit.SetFocus();
}

bool UserPage::Storable(ui::Edit& edit) {
    const bool name = &edit == EditUser;
    const TextRefusals& refusals = name ? kNameRefusals : kPasswordRefusals;
    const std::string text = name ? Trimmed(edit) : edit.Text();
    switch (CheckUserText(text)) {
        case UserTextCheck::Fits:
            return true;
        case UserTextCheck::NotInCodePage:
            Retry(edit, refusals.not_in_code_page_chinese, refusals.not_in_code_page_english);
            return false;
        case UserTextCheck::TooLong:
            break;
    }
    Retry(edit, refusals.too_long_chinese, refusals.too_long_english);
    return false;
}

void UserPage::BitBtnAddOverClick() {
    if (EditUser->Enabled()) {
        const std::string name = Trimmed(*EditUser);
        if (name.empty()) {
            form_.Inform(Tr("对不起，您没有输入用户名称，请输入！", "Input user name please!"));
            return;
        }
        if (!Storable(*EditUser)) return;
        if (EditPassword1->Text() != EditPassword2->Text()) {
            Retry(*EditPassword2, "对不起，您两次输入的密码不相符，请重新输入！",
                  "Sorry, password incorrect, retry again!");
            return;
        }
        if (!Storable(*EditPassword1)) return;
        const std::string stored_name = platform::ansi::ToAnsi(name);
        if (FindUser(stored_name) >= 0) {
            Retry(*EditUser, "该用户已经存在，请更改其他用户名！",
                  "User name exist, enter again please!");
            return;
        }
        UserRecord record(family_);
        record.SetName(name);
        record.SetPassword(EditPassword1->Text());
        StoreBoxes(record);
        UserFile next = users_;
        next.records.push_back(std::move(record));
        if (!Commit(std::move(next))) return;
        ListBoxUser->ClearSelection();
        ListBoxUser->Add(name);
        row_names_.push_back(stored_name);
        NotebookUser->SetPageIndex(0);
        const int row = ListBoxUser->Count() - 1;
        ListBoxUser->SetItemIndex(row);
        ListBoxUser->SetSelected(row, true);
        return;
    }

    if (EditPassword2->Text() != EditPassword1->Text()) {
        Retry(*EditPassword2, "对不起，您两次输入的密码不相符，请重新输入密码！",
              "Sorry, password incorrect, retry again!");
        return;
    }
    if (edit_row_ == 0) {
        try {
            WriteKey(StagedPath("SysSet.ext"), "ElecMap Options", "UseElecMap",
                     UserChkBox[kMapRight]->Checked() ? "1" : "0");
        } catch (const WriteFailed& failed) {
            form_.InformWriteFailed(failed.Path());
            return;
        }
        NotebookUser->SetPageIndex(0);
        return;
    }
    const int found = FindUser(edit_name_);
    if (found >= 0) {
        // Only what the user changed is written: the name cannot change here, and a password
        // left as shown keeps its stored bytes, which need not be text of this code page.
        const bool new_password = EditPassword1->Text() != shown_password_;
        if (new_password && !Storable(*EditPassword1)) return;
        UserFile next = users_;
        UserRecord& record = next.records[static_cast<std::size_t>(found)];
        if (new_password) record.SetPassword(EditPassword1->Text());
        StoreBoxes(record);
        if (!Commit(std::move(next))) return;
    }
    NotebookUser->SetPageIndex(0);
}

// Turning the page is enough to cancel, because the boxes reach a record only when OK is pressed.
void UserPage::BitBtn4Click() { NotebookUser->SetPageIndex(0); }

void UserPage::SubbUserClick() {
    if (ListBoxUser->Count() <= 1) return;
    const int current = ListBoxUser->ItemIndex();
    if (current < 0) {
        form_.Inform(Tr("对不起，您没有选择用户，请先选择用户！", "Select user please!"));
        return;
    }
    const int selected = ListBoxUser->SelCount();
    // The administrator row is reached by its selection, and also as the current row of a
    // single deletion.
    if (ListBoxUser->Selected(0) || (selected <= 1 && current == 0)) {
        form_.Inform(Tr("“系统管理员”用户不允许删除！", "Cannot delete user: \"Administrator\"!"));
        return;
    }
    if (RefuseDamagedFile()) return;
    const int yes = ui::mrYes;
    auto ask = [this](const std::string& text) {
        return ui::ShowMessageBox(&form_, text, Tr("提示信息", "Information"),
                                  ui::MsgIcon::Question, ui::MsgButtons::YesNo);
    };
    UserFile kept = users_;
    std::vector<int> rows;
    if (selected > 1) {
        const std::string count = std::to_string(selected);
        if (ask(LanguageChinese ? "您确定要删除这 " + count + " 个用户吗？"
                                : "Do you really want to delete these " + count + " users?") != yes)
            return;
        for (int row = ListBoxUser->Count() - 1; row > 0; --row)
            if (ListBoxUser->Selected(row)) rows.push_back(row);
    } else {
        const std::string name(platform::Trim(ListBoxUser->Item(current)));
        if (ask(LanguageChinese ? "您确定要删除用户 \"" + name + "\" 吗？"
                                : "Do you really want to delete user: \"" + name + "\"?") != yes)
            return;
        rows.push_back(current);
    }
    // Each row's record by its stored name, whatever blanks or bytes it holds.
    for (int row : rows) DeleteUser(row_names_.at(static_cast<std::size_t>(row)));
    UserFile next = users_;
    users_ = std::move(kept);
    if (!Commit(std::move(next))) return;
    for (int row : rows) {
        ListBoxUser->Delete(row);
        row_names_.erase(row_names_.begin() + row);
    }
}

}  // namespace quenmar
