// The user page: the list, the edit page with its messages, add, change and delete rewriting
// the staged User.vrk, the administrator's map right in SysSet.Ext, and the page's refusals
// (a user file not read whole, a login without the user-management right, texts too long).
#include <cstring>
#include <optional>

#include "editor_fixture.h"
#include "platform/text.h"
#include "server_editor/user_file.h"
#include "server_editor/user_page.h"

namespace editor_test {
namespace {

using quenmar::UserPage;

// One record as the file holds it: rights by 0-based byte, preview channels from 1.
std::string Record(bool kx, const std::string& name, const std::string& password,
                   std::initializer_list<int> rights, std::initializer_list<int> preview) {
    // The layout is 32 bytes of name, 32 of password, one byte for each right and 36 preview
    // bytes. KX has 10 rights, so 64 + 10 + 36 = 110; QZ has 12, so 64 + 12 + 36 = 112. Starting
    // from zero bytes leaves each short text zero-filled to the end of its field.
    std::string r(kx ? 110 : 112, '\0');
    // Field lengths count code page bytes, so the texts are converted before they are placed: one
    // Chinese character takes two bytes here, not the three of its UTF-8 literal.
    const std::string n = platform::ansi::ToAnsi(name), p = platform::ansi::ToAnsi(password);
    // Replacing n.size() bytes by n keeps the record's length. A text must stay within 31 bytes,
    // or its field has no closing zero; from 33 bytes on, a name would run into the password at
    // byte 32.
    r.replace(0, n.size(), n);
    r.replace(32, p.size(), p);
    // A right's index is one less than the number in its check box's name: UserChkBox3 is index 2
    // and lands in byte 66.
    for (int i : rights) r[static_cast<std::size_t>(64 + i)] = 1;
    // The preview bytes follow the rights, so their start differs by family. Channel 36 lands in
    // the last byte: 74 + 35 = 109 for KX and 76 + 35 = 111 for QZ.
    for (int c : preview) r[static_cast<std::size_t>((kx ? 74 : 76) + c - 1)] = 1;
    return r;
}

// A user file whose records differ in every field: names with blanks around them or with
// bytes that are no GBK text (two of them shown alike), one name that a blank alone tells from
// another, right and preview bytes of 0, 1 and 2, and bytes after the texts' zeros.
std::string FixtureUsers(bool kx) {
    const std::pair<std::string, std::string> texts[] = {
        {" ann", "a1"},
        {"ann", "a2"},
        {"ben  ", " b3 "},
        {"Jos\xE9", "caf\xE9"},
        {"Jos\xE8", "caf\xE8"},
        {"\xD5\xC5\xC8\xFD", "\xC3\xDC\xC2\xEB\x36"},  // 张三, 密码6
    };
    const quenmar::UserFileLayout layout =
        quenmar::UserLayout(kx ? quenmar::BoardFamily::KX : quenmar::BoardFamily::QZ);
    std::string file;
    for (std::size_t r = 0; r < std::size(texts); ++r) {
        std::string record(layout.record_size, '\0');
        record.replace(0, texts[r].first.size(), texts[r].first);
        record.replace(32, texts[r].second.size(), texts[r].second);
        record[28] = static_cast<char>('a' + r);
        record[60] = static_cast<char>('A' + r);
        for (std::size_t i = 0; i < static_cast<std::size_t>(layout.right_count); ++i)
            record[64 + i] = static_cast<char>((i + r) % 3);
        for (std::size_t c = 0; c < 36; ++c)
            record[layout.preview_offset + c] = static_cast<char>((2 * c + r) % 3);
        file += record;
    }
    return file;
}

// Sets the portable ANSI layer's code page for a scope.
class CodePageScope {
  public:
    explicit CodePageScope(const std::string& name) { platform::ansi::SetCodePage(name); }
    ~CodePageScope() { platform::ansi::SetCodePage("GBK"); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;
};

// The tests work on two copies of the user file: the server's, read by ServerUsers, and the staged
// one, read by Staged, which the page rewrites. The server's copy changes when OK uploads the
// staged one, so tests take ServerUsers before Open and compare both against it.
class UserPageTest : public BothFormsTest {
  protected:
    std::size_t RecordSize() const { return IsKX() ? 110 : 112; }
    fs::path SiteUsers() const { return Site() / "User" / "User.vrk"; }
    std::string ServerUsers() const { return ReadText(SiteUsers()); }
    // Record i of a user file's text.
    std::string RecordOf(const std::string& file, std::size_t i) const {
        // A record cut off at the end of the file comes back short, and an index that starts
        // beyond the end makes substr throw.
        return file.substr(i * RecordSize(), RecordSize());
    }
    static UserPage& Page(TServerEditorForm& f) { return f.Users(); }
    static ui::ListBox& List(TServerEditorForm& f) { return *f.Users().ListBoxUser; }
    static std::vector<std::string> Rows(TServerEditorForm& f) { return List(f).Items(); }
    // Row 0 is the administrator, who has no record, so record i of the file stands in row i + 1.
    // The list's page is brought forward first because UserSelect acts as a user's click would.
    static void SelectRow(TServerEditorForm& f, int row) {
        ShowPageOf(List(f));
        EXPECT_TRUE(List(f).UserSelect(row));
    }
    // The texts come in the order the messages appeared. The log spans several Open calls in one
    // test, so a test that loops over cases clears it between them.
    static std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const auto& m : uit::Messages()) texts.push_back(m.text);
        return texts;
    }
    // The remote names keep the order of the calls, which lets a test check what goes first. Tests
    // that open the editor repeatedly delete calls.log between rounds, so that a round sees its
    // own uploads.
    std::vector<std::string> Uploads() const {
        std::vector<std::string> remote;
        for (const auto& call : Calls("QZ_UploadFile")) remote.push_back(call.remote);
        return remote;
    }
    // The name of the sample's second user and its password.
    std::string Second() const { return IsKX() ? "monitor" : "operator"; }
    std::string SecondPassword() const { return IsKX() ? "monitor" : "op2024"; }
};

// The editor is opened twice, in Chinese (2052) and in the default English, because the first
// row's text and the captions depend on the language while the file's user names do not.
TEST_P(UserPageTest, ListsTheAdministratorThenTheFileUsersWithoutACurrentRow) {
    Open(
        [&](TServerEditorForm& f) {
            // The administrator comes first, then the records in file order: three for KX and four
            // for QZ.
            const std::vector<std::string> expected =
                IsKX() ? std::vector<std::string>{"系统管理员", "王强", "monitor", "值班员"}
                       : std::vector<std::string>{"系统管理员", "张伟", "operator", "guest",
                                                  "李娜"};
            EXPECT_EQ(Rows(f), expected);
            // In a multi-select list the current row and the selected rows are separate states, so
            // both are checked. A row left current after loading would let Change or Delete act
            // without a choice by the user.
            EXPECT_EQ(List(f).ItemIndex(), -1);
            EXPECT_EQ(List(f).SelCount(), 0);
            EXPECT_TRUE(List(f).MultiSelect);
            EXPECT_EQ(f.Get<ui::Notebook>("NotebookUser").PageIndex(), 0);
            EXPECT_TRUE(f.Get<ui::Control>("Label2").Visible());
            EXPECT_EQ(f.Get<ui::Control>("PrvChkBox36").Caption(), "预览通道36");
            // There is one box for each rights byte of the record, 10 or 12. The names count from
            // 1, so UserChkBox11 exists for QZ alone; Find is used there because it reports a
            // missing control as null.
            EXPECT_EQ(Page(f).UserChkBox.size(), IsKX() ? 10u : 12u);
            EXPECT_EQ(f.Find<ui::Control>("UserChkBox11") != nullptr, !IsKX());
            // QZ: the map right stands below the two further rights.
            if (!IsKX())
                EXPECT_GT(f.Get<ui::Control>("UserChkBox10").Top(),
                          f.Get<ui::Control>("UserChkBox12").Top());
        },
        2052);
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(Rows(f)[0], "Administrator");
        EXPECT_FALSE(f.Get<ui::Control>("Label2").Visible());
        EXPECT_EQ(f.Get<ui::Control>("ChangeUser").Caption(), "Modify user");
        EXPECT_EQ(f.Get<ui::Control>("UserChkBox1").Caption(), "User management");
        EXPECT_EQ(f.Get<ui::Control>("PrvChkBox7").Caption(), "Chn7 prv");
        EXPECT_EQ(f.Get<ui::Control>("BitBtnAddOver").Caption(), "OK");
    });
}

// The test compares the staged file as soon as the edit page is confirmed, and the server's file
// after the form's OK. Both must be the old bytes followed by one new record, so a rewrite that
// touched an existing record would fail.
TEST_P(UserPageTest, AddsAUserAndOkSendsExactlyTheFileWithItsRecordAppended) {
    const std::string before = ServerUsers();
    Open([&](TServerEditorForm& f) {
        Click(f, "AddUser");
        EXPECT_TRUE(f.Get<ui::Control>("EditUser").Focused());
        // The name loses its outer spaces before it is stored and keeps the inner one, giving "Bob
        // Lee". The password is taken as typed, spaces included, so it must not be trimmed along
        // with the name.
        Type(f, "EditUser", "  Bob Lee ");
        Type(f, "EditPassword1", " pw 1 ");
        Type(f, "EditPassword2", " pw 1 ");
        Click(f, "UserChkBox3");
        // This is the family's last right, index 9 or 11. Together with channel 36 below it checks
        // the last byte of both flag areas.
        Click(f, IsKX() ? "UserChkBox10" : "UserChkBox12");
        for (const char* box : {"PrvChkBox2", "PrvChkBox5", "PrvChkBox36"}) Click(f, box);
        Click(f, "BitBtnAddOver");
        EXPECT_EQ(f.Get<ui::Notebook>("NotebookUser").PageIndex(), 0);
        EXPECT_EQ(Rows(f).back(), "Bob Lee");
        const int last = List(f).Count() - 1;
        // The new row becomes current and is the single selected one, so a following Change or
        // Delete applies to the user just added.
        EXPECT_EQ(List(f).ItemIndex(), last);
        EXPECT_TRUE(List(f).Selected(last));
        EXPECT_EQ(List(f).SelCount(), 1);
        // The staged file is already complete here, before OK is clicked: confirming the edit page
        // writes it at once.
        EXPECT_EQ(Staged("User.vrk"),
                  before + Record(IsKX(), "Bob Lee", " pw 1 ", {2, IsKX() ? 9 : 11}, {2, 5, 36}));
        // The page never goes through Apply.
        EXPECT_FALSE(ApplyEnabled(f));
        // BitBtn1 is the form's OK, which sends the staged files; the server's copy is compared
        // after the form has closed.
        Click(f, "BitBtn1");
    });
    EXPECT_TRUE(uit::Messages().empty());
    EXPECT_EQ(ServerUsers(),
              before + Record(IsKX(), "Bob Lee", " pw 1 ", {2, IsKX() ? 9 : 11}, {2, 5, 36}));
    // The user file is the first file sent; the login test below relies on this order when it
    // looks at the first upload.
    EXPECT_EQ(Uploads().front(), "User\\User.vrk");
}

TEST_P(UserPageTest, ChangeShowsTheRecordAndAShorterPasswordLeavesTheFieldZero) {
    const std::string before = ServerUsers();
    std::string staged;
    Open([&](TServerEditorForm& f) {
        // The administrator's fixed rights first: a user's boxes are editable again after them.
        SelectRow(f, 0);
        Click(f, "ChangeUser");
        Click(f, "BitBtn4");
        SelectRow(f, 2);
        Click(f, "ChangeUser");
        EXPECT_FALSE(f.Get<ui::Control>("EditUser").Enabled());
        for (const char* edit : {"EditPassword1", "EditPassword2"})
            EXPECT_TRUE(f.Get<ui::Control>(edit).Enabled()) << edit;
        for (ui::CheckBox* box : Page(f).UserChkBox) EXPECT_TRUE(box->Enabled()) << box->Name();
        for (ui::CheckBox* box : Page(f).PrvChkBox) EXPECT_TRUE(box->Enabled()) << box->Name();
        EXPECT_EQ(f.Get<ui::Edit>("EditUser").Text(), Second());
        EXPECT_EQ(f.Get<ui::Edit>("EditPassword1").Text(), SecondPassword());
        EXPECT_EQ(f.Get<ui::Edit>("EditPassword2").Text(), SecondPassword());
        EXPECT_EQ(f.Get<ui::Edit>("EditPassword1").PasswordChar(), '#');
        EXPECT_TRUE(f.Get<ui::Control>("EditPassword1").Focused());
        // The record's own bytes, right by right and channel by channel.
        const UserPage& page = Page(f);
        const std::string record = RecordOf(before, 1);
        for (std::size_t i = 0; i < page.UserChkBox.size(); ++i)
            EXPECT_EQ(page.UserChkBox[i]->Checked(), record[64 + i] != 0) << i;
        for (int c = 1; c <= 36; ++c)
            EXPECT_EQ(page.PrvChkBox[static_cast<std::size_t>(c - 1)]->Checked(),
                      record[static_cast<std::size_t>((IsKX() ? 74 : 76) + c - 1)] != 0)
                << c;
        Type(f, "EditPassword1", "ab");
        Type(f, "EditPassword2", "ab");
        Click(f, "UserChkBox1");
        Click(f, "PrvChkBox1");
        Click(f, "BitBtnAddOver");
        EXPECT_EQ(f.Get<ui::Notebook>("NotebookUser").PageIndex(), 0);
        staged = Staged("User.vrk");
    });
    EXPECT_TRUE(uit::Messages().empty());
    const std::string expected =
        IsKX() ? Record(true, "monitor", "ab", {0, 5, 6}, {2, 3, 4})
               : Record(false, "operator", "ab", {0, 2, 3, 4, 5, 6, 7, 10}, {2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(staged, RecordOf(before, 0) + expected + before.substr(2 * RecordSize()));
}

TEST_P(UserPageTest, DeletesTheCurrentUserOrTheSelectedOnesAfterAsking) {
    const std::string before = ServerUsers();
    Open(
        [&](TServerEditorForm& f) {
            SelectRow(f, 2);
            // The queued answer serves the first question alone. Later questions find no queued
            // answer and get Yes, which is why the second click on the same button deletes.
            uit::QueueMessageAnswer(ui::mrNo);
            Click(f, "SubbUser");
            EXPECT_EQ(Staged("User.vrk"), before);
            EXPECT_EQ(List(f).Count(), IsKX() ? 4 : 5);

            Click(f, "SubbUser");
            // Deleting takes the record's bytes out and closes the gap, so the third record
            // follows the first directly.
            EXPECT_EQ(Staged("User.vrk"), RecordOf(before, 0) + before.substr(2 * RecordSize()));
            EXPECT_EQ(List(f).Count(), IsKX() ? 3 : 4);

            // Rows 1 and the last: both go, with one question.
            List(f).SetItemIndex(1);
            // The KX list now has rows 0 to 2 and the QZ list rows 0 to 3. Selecting row 1 and the
            // last therefore empties the KX file, while QZ keeps row 2, "guest", which was record
            // 2 of the file before.
            List(f).SetSelected(1, true);
            List(f).SetSelected(List(f).Count() - 1, true);
            Click(f, "SubbUser");
            const std::vector<std::string> left =
                IsKX() ? std::vector<std::string>{"系统管理员"}
                       : std::vector<std::string>{"系统管理员", "guest"};
            EXPECT_EQ(Rows(f), left);
            EXPECT_EQ(Staged("User.vrk"), IsKX() ? "" : RecordOf(before, 2));
        },
        2052);
    // There are three questions for the three clicks: the refused one and the accepted one name
    // the user, and the last gives the count of 2 in place of names.
    const std::string second = Second();
    const std::vector<std::string> expected = {
        "您确定要删除用户 \"" + second + "\" 吗？", "您确定要删除用户 \"" + second + "\" 吗？",
        "您确定要删除这 2 个用户吗？"};
    EXPECT_EQ(MessageTexts(), expected);
    for (const auto& m : uit::Messages()) {
        EXPECT_EQ(m.icon, ui::MsgIcon::Question);
        EXPECT_EQ(m.buttons, ui::MsgButtons::YesNo);
        EXPECT_EQ(m.caption, "提示信息");
        EXPECT_EQ(m.owner, IsKX() ? "KXSysSetForm" : "QZSysSetForm");
    }
}

// The administrator's rights come from no record. Index 9, the map right, is the one box that can
// be changed, and it is kept as UseElecMap in SysSet.Ext; the user file has to stay as it was
// through both commits.
TEST_P(UserPageTest, TheAdministratorShowsFixedRightsAndItsCommitWritesOnlyTheMapRight) {
    // Without the key the box shows unchecked, and the commit writes it all the same.
    const std::string sysset = ReadText(SiteFile("SysSet.Ext"));
    WriteText(SiteFile("SysSet.Ext"), WithoutLine(sysset, "UseElecMap=1"));
    const std::string users = ServerUsers();
    Open([&](TServerEditorForm& f) {
        SelectRow(f, 0);
        Click(f, "ChangeUser");
        const UserPage& page = Page(f);
        EXPECT_EQ(page.EditUser->Text(), "Administrator");
        EXPECT_FALSE(page.EditUser->Enabled());
        // Both edits show eight fixed # characters and are disabled, so the administrator's
        // password can be neither read nor changed on this page.
        for (ui::Edit* e : {page.EditPassword1, page.EditPassword2}) {
            EXPECT_EQ(e->Text(), "########");
            EXPECT_FALSE(e->Enabled());
        }
        // Indexes 0 to 8 are ticked and locked. For QZ index 10 is ticked and 11 is not, both
        // locked as well, so the boxes around the map right must be handled one by one and not as
        // a range.
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_TRUE(page.UserChkBox[i]->Checked()) << i;
            EXPECT_FALSE(page.UserChkBox[i]->Enabled()) << i;
        }
        EXPECT_FALSE(page.UserChkBox[9]->Checked());
        EXPECT_TRUE(page.UserChkBox[9]->Enabled());
        if (!IsKX()) {
            EXPECT_TRUE(page.UserChkBox[10]->Checked());
            EXPECT_FALSE(page.UserChkBox[11]->Checked());
            EXPECT_FALSE(page.UserChkBox[10]->Enabled());
            EXPECT_FALSE(page.UserChkBox[11]->Enabled());
        }
        for (ui::CheckBox* box : page.PrvChkBox) {
            EXPECT_TRUE(box->Checked());
            EXPECT_FALSE(box->Enabled());
        }
        Click(f, "BitBtnAddOver");
        EXPECT_EQ(f.Get<ui::Notebook>("NotebookUser").PageIndex(), 0);
        // The added key takes the place of the removed line, so the result equals the first text
        // with 0 in place of 1. Ticking the box and committing again brings that text back
        // exactly.
        EXPECT_EQ(Staged("SysSet.Ext"), WithLines(sysset, {{"UseElecMap=1", "UseElecMap=0"}}));
        Click(f, "ChangeUser");
        Click(f, "UserChkBox10");
        Click(f, "BitBtnAddOver");
        EXPECT_EQ(Staged("SysSet.Ext"), sysset);
        EXPECT_EQ(Staged("User.vrk"), users);
        EXPECT_FALSE(ApplyEnabled(f));
    });
    EXPECT_TRUE(uit::Messages().empty());
}

// Each message of the edit page and the list, in the language it opens in.
struct MessageCase {
    const char* name;
    std::function<void(TServerEditorForm&)> act;
    const char* chinese;
    const char* english;
    const char* focused;  // the control that has the focus afterwards, or ""
    const char* code_page = "GBK";
};

// This fixture adds nothing. As a suite of its own it needs its own instantiation line at the end.
class UserMessagesTest : public UserPageTest {};

// The new-user commit with these texts (the confirmation as the first password unless given).
std::function<void(TServerEditorForm&)> AddUserWith(std::string name, std::string password,
                                                    std::optional<std::string> again = {}) {
    return [=](TServerEditorForm& f) {
        Click(f, "AddUser");
        Type(f, "EditUser", name);
        Type(f, "EditPassword1", password);
        Type(f, "EditPassword2", again.value_or(password));
        Click(f, "BitBtnAddOver");
    };
}

// The change of row 1's password, typed twice.
std::function<void(TServerEditorForm&)> ChangePasswordOfRow1(std::string password) {
    return [=](TServerEditorForm& f) {
        f.Users().ListBoxUser->UserSelect(1);
        Click(f, "ChangeUser");
        Type(f, "EditPassword1", password);
        Type(f, "EditPassword2", password);
        Click(f, "BitBtnAddOver");
    };
}

const MessageCase kMessageCases[] = {
    {"ChangeWithoutRow", [](TServerEditorForm& f) { Click(f, "ChangeUser"); },
     "对不起,您没有选择用户,请先选择用户！", "Select user please!", ""},
    {"DeleteWithoutRow", [](TServerEditorForm& f) { Click(f, "SubbUser"); },
     "对不起，您没有选择用户，请先选择用户！", "Select user please!", ""},
    {"DeleteAdministrator",
     [](TServerEditorForm& f) {
         f.Users().ListBoxUser->SetItemIndex(0);
         f.Users().ListBoxUser->SetSelected(0, true);
         f.Users().ListBoxUser->SetSelected(2, true);
         Click(f, "SubbUser");
     },
     "“系统管理员”用户不允许删除！", "Cannot delete user: \"Administrator\"!", ""},
    {"NewWithoutName", AddUserWith("   ", "", ""), "对不起，您没有输入用户名称，请输入！",
     "Input user name please!", "EditUser"},
    {"NewPasswordsDiffer", AddUserWith("carl", "abc", "abc "),
     "对不起，您两次输入的密码不相符，请重新输入！", "Sorry, password incorrect, retry again!",
     "EditPassword2"},
    {"NewNameExists", AddUserWith(" guest ", "x", "x"), "该用户已经存在，请更改其他用户名！",
     "User name exist, enter again please!", "EditUser"},
    {"ChangePasswordsDiffer",
     [](TServerEditorForm& f) {
         f.Users().ListBoxUser->UserSelect(1);
         Click(f, "ChangeUser");
         Type(f, "EditPassword2", "other");
         Click(f, "BitBtnAddOver");
     },
     "对不起，您两次输入的密码不相符，请重新输入密码！", "Sorry, password incorrect, retry again!",
     "EditPassword2"},
    {"NameTooLong", AddUserWith(std::string(32, 'n'), "", ""), "用户名不能超过31个字节！",
     "User name must not exceed 31 bytes!", "EditUser"},
    // 16 characters, 32 bytes in GBK.
    {"PasswordTooLong", ChangePasswordOfRow1("口令口令口令口令口令口令口令口令"),
     "密码不能超过31个字节！", "Password must not exceed 31 bytes!", "EditPassword1"},
    {"NewPasswordTooLong", AddUserWith("carl", "口令口令口令口令口令口令口令口令"),
     "密码不能超过31个字节！", "Password must not exceed 31 bytes!", "EditPassword1"},
    // Texts the code page cannot hold would be stored with '?' in place of a character.
    {"NameNotInTheCodePage", AddUserWith("bob\xF0\x9F\x98\x80", "x"),
     "用户名含有系统不能保存的字符，请重新输入！",
     "User name has characters the system cannot store, enter again please!", "EditUser"},
    {"ChineseNameUnder1252", AddUserWith("张三", ""), "用户名含有系统不能保存的字符，请重新输入！",
     "User name has characters the system cannot store, enter again please!", "EditUser", "CP1252"},
    {"ChinesePasswordUnder1252", AddUserWith("carl", "密码"),
     "密码含有系统不能保存的字符，请重新输入！",
     "Password has characters the system cannot store, enter again please!", "EditPassword1",
     "CP1252"},
    {"ChangedPasswordNotInTheCodePage", ChangePasswordOfRow1("pw\xF0\x9F\x98\x81"),
     "密码含有系统不能保存的字符，请重新输入！",
     "Password has characters the system cannot store, enter again please!", "EditPassword1"},
};

TEST_P(UserMessagesTest, EachRefusalShowsItsMessageAndStoresNothing) {
    // "guest" stands in both samples for the exists case.
    if (IsKX()) {
        std::string users = ServerUsers();
        users += Record(true, "guest", "g", {}, {});
        WriteText(SiteUsers(), users);
    }
    const std::string before = ServerUsers();
    for (const MessageCase& c : kMessageCases) {
        for (const std::uint16_t language : {2052, 1033}) {
            SCOPED_TRACE(std::string(c.name) + (language == 2052 ? " Chinese" : " English"));
            const CodePageScope code_page(c.code_page);
            uit::ClearMessages();
            Open(
                [&](TServerEditorForm& f) {
                    ShowPageOf(List(f));
                    c.act(f);
                    ASSERT_EQ(uit::Messages().size(), 1u);
                    if (*c.focused) {
                        EXPECT_TRUE(f.Get<ui::Control>(c.focused).Focused());
                        EXPECT_EQ(f.Get<ui::Notebook>("NotebookUser").PageIndex(), 1);
                    }
                    EXPECT_EQ(Staged("User.vrk"), before);
                },
                language);
            ASSERT_EQ(uit::Messages().size(), 1u);
            const auto& m = uit::Messages()[0];
            EXPECT_EQ(m.text, language == 2052 ? c.chinese : c.english);
            EXPECT_EQ(m.icon, ui::MsgIcon::Information);
            EXPECT_EQ(m.caption, language == 2052 ? "提示信息" : "Information");
        }
    }
}

TEST_P(UserPageTest, ChangeWithTwoRowsSelectedAndDeleteWithOnlyTheAdministratorDoNothing) {
    WriteText(SiteUsers(), Record(IsKX(), "solo", "s", {1}, {1}));
    Open([&](TServerEditorForm& f) {
        // Change needs a single user. With two rows selected it does nothing and shows no message,
        // although row 1 is current.
        List(f).SetItemIndex(1);
        List(f).SetSelected(0, true);
        List(f).SetSelected(1, true);
        Click(f, "ChangeUser");
        EXPECT_EQ(f.Get<ui::Notebook>("NotebookUser").PageIndex(), 0);
        // The last user goes: an empty file, and then a list of one row where delete does
        // nothing.
        SelectRow(f, 1);
        Click(f, "SubbUser");
        EXPECT_EQ(Staged("User.vrk"), "");
        // With nobody but the administrator listed, Delete stays silent. The refusal for the
        // administrator appears when the list also holds other users.
        SelectRow(f, 0);
        Click(f, "SubbUser");
    });
    // The one text is the question from deleting "solo"; neither the Change nor the second Delete
    // added a message.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Do you really want to delete user: \"solo\"?"});
}

// The administrator row is the first row whichever way it is reached: a file record that
// bears its display name is never deleted or changed through it.
TEST_P(UserPageTest, TheAdministratorRowIsNeverTakenForAFileRecord) {
    // The list then shows "Administrator" twice, in row 0 and in row 1. A lookup by the row's text
    // would find the record in row 1, so the row number has to decide.
    const std::string users = Record(IsKX(), "Administrator", "a", {1}, {1}) +
                              Record(IsKX(), "other", "o", {2}, {2});
    WriteText(SiteUsers(), users);
    Open([&](TServerEditorForm& f) {
        // Current but not selected, with another row selected.
        List(f).SetItemIndex(0);
        // Row 0 is current in both attempts, and that alone is enough for the refusal, whether or
        // not row 2 is selected.
        List(f).SetSelected(2, false);
        Click(f, "SubbUser");
        List(f).SetSelected(2, true);
        Click(f, "SubbUser");
        EXPECT_EQ(Rows(f).size(), 3u);
        EXPECT_EQ(Staged("User.vrk"), users);
        // Change through row 0 shows and stores the administrator, not the record.
        Click(f, "ChangeUser");
        // The record's password is "a"; the eight # characters prove that the administrator's view
        // was opened.
        EXPECT_EQ(f.Get<ui::Edit>("EditPassword1").Text(), "########");
        Click(f, "BitBtnAddOver");
        EXPECT_EQ(Staged("User.vrk"), users);
    });
    EXPECT_EQ(MessageTexts(), std::vector<std::string>(2, "Cannot delete user: \"Administrator\"!"));
}

// Change and delete reach the record that the row shows, whatever its stored name holds, and
// change only the bytes that the user changed: a ticked or cleared box writes 1 or 0, an edited
// password its text with the field zero after it. Every other byte of the file stays, and OK
// sends the file as it is then.
struct RowEditCase {
    std::size_t record;    // the row's record, from 0
    int right;             // the right box clicked, from 0, or -1
    int channel;           // the preview box clicked, from 1, or 0
    const char* password;  // typed into both password fields, or nullptr
    bool remove;           // deletes the row instead
};

TEST_P(UserPageTest, ChangeAndDeleteReachTheRowsRecordAndOnlyTheBytesEdited) {
    const std::string fixture = FixtureUsers(IsKX());
    const std::size_t size = RecordSize();
    const std::size_t preview = IsKX() ? 74 : 76;
    const RowEditCase cases[] = {
        {0, 1, 0, nullptr, false},    // " ann", which trimmed is the next record's name
        {1, -1, 3, "new pw", false},  // "ann"
        {2, -1, 0, nullptr, true},    // "ben  "
        {3, -1, 0, nullptr, true},    // "Jos\xE9", shown as the next one is
        {4, 0, 36, nullptr, false},   // "Jos\xE8" with "caf\xE8"
        {5, 0, 0, nullptr, false},    // 张三: a right byte of 2 cleared, the other 2s kept
        {0, -1, 0, nullptr, true},
    };
    for (const RowEditCase& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.record) + (c.remove ? " deleted" : " changed"));
        WriteText(SiteUsers(), fixture);
        fs::remove(Site() / "calls.log");
        uit::ClearMessages();
        const std::string stored = fixture.substr(c.record * size, size);
        std::string expected = fixture;
        if (c.remove) {
            expected.erase(c.record * size, size);
        } else {
            std::string record = stored;
            auto flip = [&](std::size_t at) { record[at] = record[at] ? '\0' : '\1'; };
            if (c.right >= 0) flip(64 + static_cast<std::size_t>(c.right));
            if (c.channel) flip(preview + static_cast<std::size_t>(c.channel - 1));
            if (c.password) {
                std::string field(32, '\0');
                field.replace(0, std::strlen(c.password), c.password);
                record.replace(32, 32, field);
            }
            expected.replace(c.record * size, size, record);
        }
        std::string staged, row_text;
        Open([&](TServerEditorForm& f) {
            const int row = static_cast<int>(c.record) + 1;
            row_text = std::string(platform::Trim(Rows(f).at(static_cast<std::size_t>(row))));
            SelectRow(f, row);
            if (c.remove) {
                Click(f, "SubbUser");
                EXPECT_EQ(List(f).Count(), 6);
            } else {
                Click(f, "ChangeUser");
                const UserPage& page = Page(f);
                EXPECT_EQ(page.EditUser->Text(), row_text);
                EXPECT_EQ(page.EditPassword1->Text(),
                          platform::ansi::FromField(stored.data() + 32, 32));
                // Any byte that is not 0 shows granted.
                for (std::size_t i = 0; i < page.UserChkBox.size(); ++i)
                    EXPECT_EQ(page.UserChkBox[i]->Checked(), stored[64 + i] != 0) << i;
                for (std::size_t n = 0; n < 36; ++n)
                    EXPECT_EQ(page.PrvChkBox[n]->Checked(), stored[preview + n] != 0) << n + 1;
                if (c.right >= 0) Click(f, ("UserChkBox" + std::to_string(c.right + 1)).c_str());
                if (c.channel) Click(f, ("PrvChkBox" + std::to_string(c.channel)).c_str());
                if (c.password) {
                    Type(f, "EditPassword1", c.password);
                    Type(f, "EditPassword2", c.password);
                }
                Click(f, "BitBtnAddOver");
                EXPECT_EQ(List(f).Count(), 7);
            }
            staged = Staged("User.vrk");
            Click(f, "BitBtn1");
        });
        EXPECT_EQ(staged, expected);
        EXPECT_EQ(ServerUsers(), expected);
        ASSERT_FALSE(Uploads().empty());
        EXPECT_EQ(Uploads().front(), "User\\User.vrk");
        EXPECT_EQ(MessageTexts(),
                  c.remove ? std::vector<std::string>{"Do you really want to delete user: \"" +
                                                      row_text + "\"?"}
                           : std::vector<std::string>{});
    }
}

// An empty user file is a server without accounts: no users listed, and the first one is
// added and sent.
TEST_P(UserPageTest, AnEmptyFileListsNoUsersAndTakesANewOne) {
    WriteText(SiteUsers(), "");
    const std::string added = Record(IsKX(), "first", "p1", {1}, {4});
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(Rows(f), std::vector<std::string>{"Administrator"});
        EXPECT_TRUE(Page(f).FileWhole());
        Click(f, "AddUser");
        Type(f, "EditUser", "first");
        Type(f, "EditPassword1", "p1");
        Type(f, "EditPassword2", "p1");
        Click(f, "UserChkBox2");
        Click(f, "PrvChkBox4");
        Click(f, "BitBtnAddOver");
        EXPECT_EQ(Rows(f), (std::vector<std::string>{"Administrator", "first"}));
        EXPECT_EQ(Staged("User.vrk"), added);
        Click(f, "BitBtn1");
    });
    EXPECT_TRUE(uit::Messages().empty());
    EXPECT_EQ(ServerUsers(), added);
    ASSERT_FALSE(Uploads().empty());
    EXPECT_EQ(Uploads().front(), "User\\User.vrk");
}

// A row stands for a name and not for a position in the file, so with equal names the row chosen
// does not pick the record: Change works on the first match and Delete on the last.
TEST_P(UserPageTest, TwoRecordsOfOneNameChangeTheFirstAndDeleteTheLast) {
    const std::string first = Record(IsKX(), "twin", "one", {1}, {1});
    const std::string second = Record(IsKX(), "twin", "two", {2}, {2});
    WriteText(SiteUsers(), first + second);
    Open([&](TServerEditorForm& f) {
        // The second "twin" is selected, yet the edit page shows the first one's password, "one".
        SelectRow(f, 2);
        Click(f, "ChangeUser");
        EXPECT_EQ(f.Get<ui::Edit>("EditPassword1").Text(), "one");
        Type(f, "EditPassword1", "1");
        Type(f, "EditPassword2", "1");
        Click(f, "BitBtnAddOver");
        EXPECT_EQ(Staged("User.vrk"), Record(IsKX(), "twin", "1", {1}, {1}) + second);
        // The first "twin" is selected, yet the second record goes and the changed first one
        // remains.
        SelectRow(f, 1);
        Click(f, "SubbUser");
        EXPECT_EQ(Staged("User.vrk"), Record(IsKX(), "twin", "1", {1}, {1}));
        EXPECT_EQ(Rows(f).size(), 2u);
    });
}

TEST_P(UserPageTest, TextsUpToThirtyOneBytesAreTakenWholeAndNoCharacterIsCut) {
    const std::string name31(31, 'n');
    const std::string chinese = "用户用户用户用户用户用户用户用户";  // 32 bytes in GBK
    const std::string before = ServerUsers();
    std::string staged;
    Open([&](TServerEditorForm& f) {
        Click(f, "AddUser");
        Type(f, "EditUser", name31);
        Type(f, "EditPassword1", "口令口令口令口令口令口令口令口x");  // 31 bytes
        Type(f, "EditPassword2", "口令口令口令口令口令口令口令口x");
        Click(f, "BitBtnAddOver");
        Click(f, "AddUser");
        Type(f, "EditUser", chinese);
        Click(f, "BitBtnAddOver");
        Type(f, "EditUser", chinese.substr(0, chinese.size() - 3) + "a");  // 31 bytes
        Click(f, "BitBtnAddOver");
        staged = Staged("User.vrk");
    });
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"User name must not exceed 31 bytes!"});
    EXPECT_EQ(staged, before + Record(IsKX(), name31, "口令口令口令口令口令口令口令口x", {}, {}) +
                          Record(IsKX(), "用户用户用户用户用户用户用户用a", "", {}, {}));
}


// A user file that did not arrive whole: the page lists what it could read, refuses every
// change of the file with one message, and OK leaves the server's file alone.
struct DamagedCase {
    // The content function builds the damaged file from the sample's text and the family's record
    // size. Returning the single byte \x01 is the mark for "no file at all", which has to differ
    // from an empty file.
    const char* name;
    std::function<std::string(const std::string& users, std::size_t record)> content;
    std::size_t listed;  // users listed
};

class DamagedUserFileTest : public UserPageTest {};

TEST_P(DamagedUserFileTest, ListsWhatItCouldReadRefusesChangesAndOkKeepsTheServersFile) {
    const DamagedCase cases[] = {
        {"Missing", [](const std::string&, std::size_t) { return std::string("\x01"); }, 0},
        {"PartialRecord",
         [](const std::string& users, std::size_t record) {
             return users.substr(0, record + record / 2);
         },
         1},
    };
    const std::string original = ReadText(SiteUsers());
    const char* refusal =
        "The user file could not be read whole: users cannot be added, changed or deleted!";
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string content = c.content(original, RecordSize());
        if (content == "\x01")
            fs::remove(SiteUsers());
        else
            WriteText(SiteUsers(), content);
        uit::ClearMessages();
        std::string staged;
        Open([&](TServerEditorForm& f) {
            EXPECT_EQ(List(f).Count(), static_cast<int>(1 + c.listed));
            EXPECT_FALSE(Page(f).FileWhole());
            Click(f, "AddUser");
            EXPECT_EQ(f.Get<ui::Notebook>("NotebookUser").PageIndex(), 0);
            if (c.listed) {
                SelectRow(f, 1);
                Click(f, "ChangeUser");
                Click(f, "SubbUser");
            }
            // The administrator's map right is no part of the user file.
            SelectRow(f, 0);
            Click(f, "ChangeUser");
            Click(f, "BitBtnAddOver");
            if (fs::exists(StagedFile("User.vrk"))) staged = Staged("User.vrk");
            Click(f, "BitBtn1");
        });
        EXPECT_EQ(MessageTexts(), std::vector<std::string>(c.listed ? 3 : 1, refusal));
        EXPECT_EQ(staged, content == "\x01" ? "" : content);
        const auto uploads = Uploads();
        EXPECT_EQ(std::count(uploads.begin(), uploads.end(), "User\\User.vrk"), 0);
        EXPECT_EQ(std::count(uploads.begin(), uploads.end(), "SysConfig\\SysSet.Ext"), 1);
        EXPECT_EQ(fs::exists(SiteUsers()), content != "\x01");
        if (content != "\x01") EXPECT_EQ(ServerUsers(), content);
        fs::remove(Site() / "calls.log");
    }
}

TEST(UserFileTest, KeepsATrailingPartialRecordByteForByte) {
    std::vector<std::uint8_t> bytes(110 + 40);
    // The factor 7 shares no divisor with 256, so the 150 values are distinct, and a byte that is
    // lost, moved or changed breaks the round trip.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const quenmar::UserFile file = quenmar::ParseUserFile(bytes, quenmar::BoardFamily::KX);
    ASSERT_EQ(file.records.size(), 1u);
    EXPECT_EQ(file.trailing.size(), 40u);
    EXPECT_EQ(quenmar::SerializeUserFile(file), bytes);
    // The same bytes are no whole QZ record at all.
    const quenmar::UserFile qz = quenmar::ParseUserFile(bytes, quenmar::BoardFamily::QZ);
    // For QZ the 150 bytes give one record of 112 and 38 bytes left over; for KX they give 110 and
    // 40.
    EXPECT_EQ(qz.records.size(), 1u);
    EXPECT_EQ(qz.trailing.size(), 38u);
}

// The record writer never leaves a field without its terminating zero, nor empties it: a text
// too long for it is cut at a character.
TEST(UserFileTest, ATextTooLongForItsFieldIsCutAtACharacter) {
    const std::string kou = "\xBF\xDA", kou_ling = kou + "\xC1\xEE";  // 口, 口令 in GBK
    std::string seven_kou_ling;
    for (int i = 0; i < 7; ++i) seven_kou_ling += kou_ling;
    const std::pair<std::string, std::string> cases[] = {
        {std::string(40, 'p'), std::string(31, 'p')},
        {"口令口令口令口令口令口令口令口令", seven_kou_ling + kou},  // 32 bytes
        {std::string(29, 'x') + "口令", std::string(29, 'x') + kou},
        {std::string(30, 'x') + "口", std::string(30, 'x')},
    };
    for (const auto& [text, field] : cases) {
        for (const auto family : {quenmar::BoardFamily::KX, quenmar::BoardFamily::QZ}) {
            quenmar::UserRecord record(family);
            EXPECT_FALSE(record.SetName(text));
            EXPECT_FALSE(record.SetPassword(text));
            const auto& bytes = record.Bytes();
            std::string expected(field);
            expected.resize(32, '\0');
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 32), expected) << text;
            EXPECT_EQ(std::string(bytes.begin() + 32, bytes.begin() + 64), expected) << text;
            EXPECT_EQ(std::count(bytes.begin() + 64, bytes.end(), 0),
                      static_cast<std::ptrdiff_t>(bytes.size() - 64));
        }
    }
}

// Sizes that hold whole records of one family only.
TEST_P(UserPageTest, ASizeOfTheOtherFamilyListsOnlyWholeRecords) {
    const std::size_t other = IsKX() ? 112 : 110;
    // The records are built in the other family's size. The KX form gets 224 bytes, two records
    // and 4 bytes over; the QZ form gets 220, one record and 108 over. The rest makes the file
    // count as not whole.
    std::string content = Record(!IsKX(), "alpha", "a", {1}, {1}) + Record(!IsKX(), "beta", "b", {1}, {1});
    ASSERT_EQ(content.size(), 2 * other);
    WriteText(SiteUsers(), content);
    Open([&](TServerEditorForm& f) {
        // 220 bytes are one whole QZ record, 224 two whole KX records.
        EXPECT_EQ(List(f).Count(), IsKX() ? 3 : 2);
        EXPECT_EQ(Page(f).FileWhole(), false);
        // The name starts at byte 0 in both layouts, so the first record's name reads correctly
        // even here.
        EXPECT_EQ(Rows(f)[1], "alpha");
    });
}

// A login that the file holds without the user-management right sees the page read-only, and
// OK does not send the file; one with the right, and the built-in administrator, may change it.
struct LoginCase {
    const char* kx_user;
    const char* kx_password;
    const char* qz_user;
    const char* qz_password;
    bool may_manage;
};

TEST_P(UserPageTest, ALoginWithoutTheUserManagementRightSeesThePageReadOnly) {
    // The KX sample has no manager among its records: give 值班员 the right, and the remote
    // configuration right that its login needs.
    if (IsKX()) {
        std::string users = ServerUsers();
        // 值班员 is the third KX record, starting at byte 220. Byte 64 of a record is the first
        // right, user management, and byte 65 is the one the login needs.
        users[2 * 110 + 64] = users[2 * 110 + 65] = 1;
        WriteText(SiteUsers(), users);
    }
    const std::string before = ServerUsers();
    const LoginCase cases[] = {
        {"王强", "wq1234", "张伟", "zw#2024", false},
        {"值班员", "duty8", "李娜", "Ln 2024", true},
        {"admin", "kxAdmin#1", "admin", "qzAdmin#1", true},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(IsKX() ? c.kx_user : c.qz_user);
        // Clearing the log first makes front() below the first upload of this login. Removing a
        // file that does not exist is no error.
        fs::remove(Site() / "calls.log");
        OpenAs(IsKX() ? c.kx_user : c.qz_user, IsKX() ? c.kx_password : c.qz_password,
               [&](TServerEditorForm& f) {
                   EXPECT_EQ(Page(f).MayManageUsers(), c.may_manage);
                   for (const char* button : {"AddUser", "ChangeUser", "SubbUser"})
                       EXPECT_EQ(f.Get<ui::Control>(button).Enabled(), c.may_manage) << button;
                   Click(f, "BitBtn1");
               });
        const auto uploads = Uploads();
        // front() on an empty vector is undefined, so the test stops here if OK sent nothing.
        ASSERT_FALSE(uploads.empty());
        // The user file goes first for a login that may manage users. For the others a different
        // file comes first.
        EXPECT_EQ(uploads.front() == "User\\User.vrk", c.may_manage);
    }
    EXPECT_EQ(ServerUsers(), before);
}

TEST_P(UserPageTest, AFailedSaveNamesTheFileAndKeepsTheListAsTheFileHoldsIt) {
    const std::string before = ServerUsers();
    Open([&](TServerEditorForm& f) {
        // A folder in the file's place takes no replacement.
        fs::remove(StagedFile("User.vrk"));
        // The staged file is replaced by a folder of the same name, so the page can still load but
        // each save of the user list fails.
        fs::create_directory(StagedFile("User.vrk"));
        Click(f, "AddUser");
        Type(f, "EditUser", "nobody");
        // The failed add leaves the list as it was and the edit page open, so the input is not
        // lost.
        Click(f, "BitBtnAddOver");
        EXPECT_EQ(List(f).Count(), IsKX() ? 4 : 5);
        EXPECT_EQ(f.Get<ui::Notebook>("NotebookUser").PageIndex(), 1);
        Click(f, "BitBtn4");
        SelectRow(f, 1);
        // The delete asks first and then fails to write. The user must stay in the list and also
        // in Users(), because the next save writes from what the page holds.
        Click(f, "SubbUser");
        EXPECT_EQ(List(f).Count(), IsKX() ? 4 : 5);
        EXPECT_EQ(Page(f).Users().size(), IsKX() ? 3u : 4u);
        fs::remove(StagedFile("User.vrk"));
        WriteText(StagedFile("User.vrk"), before);
        // The next save writes what the list shows: the user of the failed add is not in it.
        SelectRow(f, 1);
        Click(f, "SubbUser");
        // This leaves out the first record alone. The failed delete did not drop a user twice, and
        // "nobody" was not kept from the failed add.
        EXPECT_EQ(Staged("User.vrk"), before.substr(RecordSize()));
    });
    const std::string path = quenmar::StagingFolder + "User.vrk";
    // Index 0 is the failed add, 1 the delete question and 2 the failed delete. The last delete
    // asks once more, hence at least three and not exactly three.
    ASSERT_GE(uit::Messages().size(), 3u);
    EXPECT_EQ(uit::Messages()[0].text, "Cannot write the file: " + path);
    EXPECT_EQ(uit::Messages()[2].text, "Cannot write the file: " + path);
}

// Tests belong to the suite they name, so the two derived fixtures need their own lines and do not
// run the tests of UserPageTest again.
INSTANTIATE_TEST_SUITE_P(Forms, UserPageTest, ::testing::Values("kx", "qz"));
INSTANTIATE_TEST_SUITE_P(Forms, UserMessagesTest, ::testing::Values("kx", "qz"));
INSTANTIATE_TEST_SUITE_P(Forms, DamagedUserFileTest, ::testing::Values("kx", "qz"));

}  // namespace
}  // namespace editor_test
