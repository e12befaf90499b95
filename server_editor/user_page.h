// The user page: the server's accounts in User.vrk with their rights and preview channels. It
// never goes through Apply: every commit and every deletion rewrites the staged user file at
// once. The built-in administrator is no record of the file but the fixed first row of the
// list; of its settings only the map right can change, and it lives in SysSet.Ext.
//
// Rows are tied to their records by the name as the file holds it, so change and delete reach
// the record a row shows even when its name has blanks around it or bytes that are no text.
// A change writes only what the user changed; every other byte of the file stays.
//
// The page refuses to touch the user file when there is none or it could not read it whole
// (saving from what it read would drop the server's accounts), and stays read-only for a login
// whose record lacks the user-management right. In both cases OK does not send the file back.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "server_editor/captions.h"
#include "server_editor/user_file.h"

namespace quenmar {

class TServerEditorForm;

class UserPage {
  public:
    UserPage(TServerEditorForm& form, ui::TabSheet& page);

    // The administrator row, then the name of every record in file order; no current row.
    void FillList();
    // Reads the staged User.vrk into the user array: the number of records, -1 without a file.
    int LoadUsers();
    // The first record whose name is exactly these bytes (ANSI, as the file holds them),
    // counted from 0, or -1.
    int FindUser(const std::string& name) const;
    // Removes the last record whose name is exactly these bytes: -1 when there are no records,
    // else 0.
    int DeleteUser(const std::string& name);
    // Writes the whole staged file from the user array, replacing it in one step; false (and
    // the old file untouched) when the file could not be written.
    bool SaveUsers();

    void ChangeUserClick();
    void AddUserClick();
    void BitBtnAddOverClick();
    void BitBtn4Click();
    void SubbUserClick();

    // The design texts and their English; the frame's language switch sets the composed ones
    // (the administrator's row, the preview boxes).
    std::span<const CaptionRow> Captions() const;

    const std::vector<UserRecord>& Users() const { return users_.records; }
    // Whether add, change and delete may rewrite the user file.
    bool FileWhole() const { return file_whole_; }
    bool MayManageUsers() const { return may_manage_; }

    ui::GroupBox* GroupBox1;
    ui::Notebook* NotebookUser;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::ListBox* ListBoxUser;
    ui::BitBtn* ChangeUser;
    ui::BitBtn* AddUser;
    ui::BitBtn* SubbUser;
    ui::Edit* EditUser;
    ui::Edit* EditPassword1;
    ui::Edit* EditPassword2;
    ui::Panel* Panel3;
    ui::Label* Label13;
    ui::BitBtn* BitBtnAddOver;
    ui::BitBtn* BitBtn4;
    // UserChkBox1 .. UserChkBox10 (KX) or UserChkBox12 (QZ), in the rights' byte order.
    std::vector<ui::CheckBox*> UserChkBox;
    std::array<ui::CheckBox*, kUserPreviewChannels> PrvChkBox{};

  private:
    const char* AdministratorText() const;
    // The edit page's boxes into a record, and a record into the boxes.
    void StoreBoxes(UserRecord& record) const;
    void ShowBoxes(const UserRecord& record);
    // The message and false when the user file may not be rewritten.
    bool RefuseDamagedFile();
    // Saves `next` as the user array; on failure tells the user and keeps the array as it was.
    bool Commit(UserFile next);
    // Refuses the name (EditUser, trimmed) or the password (EditPassword1) when its field cannot
    // hold it as typed: message, focus, false.
    bool Storable(ui::Edit& edit);
    void Retry(ui::Edit& edit, const char* chinese, const char* english);

    TServerEditorForm& form_;
    BoardFamily family_;
    UserFile users_;
    bool file_whole_ = false;
    bool may_manage_ = true;
    // The stored name of each row's record, row for row; row 0 (the administrator) has none.
    std::vector<std::string> row_names_;
    // The row whose edit page is open: 0 is the administrator. For a change of a user, the
    // stored name of its record and the password shown.
    int edit_row_ = -1;
    std::string edit_name_;
    std::string shown_password_;
};

}  // namespace quenmar
