// Logins against the sample sites and against small user files made for one case.
#include <vector>

#include "platform/ansi.h"
#include "platform/profile.h"
#include "tests/standins/site_fixture.h"

namespace standins_test {
namespace {

using client_lib::kLoginNoConnection;
using client_lib::kLoginNoRight;
using client_lib::kLoginOk;
using client_lib::kLoginUnknownUser;
using client_lib::kLoginWrongPassword;

// Checks which result a login gets, first with the users of the sample sites, then with user files
// built byte by byte, and finally with sites that cannot be reached. UserFile lays out the
// records, WriteUsers puts them in place of the sample's file, and SetBoardType changes the
// setting that decides how long a record is taken to be. The administrator is kept in site.ini and
// not in the user file, so several tests log in as admin to show that the site still answers while
// the records are missing or do not fit.
struct LoginCase {
    const char* site;
    std::string user;  // the bytes sent, in the ANSI code page
    std::string password;
    std::int32_t expected;
};

// The user name is decoded for the message because the case holds it as raw code page bytes.
void PrintTo(const LoginCase& c, std::ostream* out) {
    *out << c.site << " user \"" << platform::ansi::FromAnsi(c.user) << "\" password \""
         << c.password << "\"";
}

class SampleLoginTest : public SiteTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(SampleLoginTest, GivesTheServersResult) {
    UseSample(GetParam().site);
    EXPECT_EQ(Login(GetParam().user, GetParam().password), GetParam().expected);
}

// The literals in this source are UTF-8, while a login sends code page bytes.
std::string Gbk(const char* utf8) {
    return platform::ansi::ToAnsi(utf8);
}

// Checks run in the order name, password, right: "nobody" is unknown even with a password another
// user has, and "operator" with a wrong password gets kLoginWrongPassword although the right is
// missing too. The qz administrator with the kx password shows that each site has its own.
INSTANTIATE_TEST_SUITE_P(
    Results, SampleLoginTest,
    ::testing::Values(
        LoginCase{"qz", "admin", "qzAdmin#1", kLoginOk},
        LoginCase{"qz", Gbk("张伟"), "zw#2024", kLoginOk},
        LoginCase{"qz", Gbk("李娜"), "Ln 2024", kLoginOk},
        // Users without the system-settings right, though they hold others.
        LoginCase{"qz", "operator", "op2024", kLoginNoRight},
        LoginCase{"qz", "guest", "guest", kLoginNoRight},
        LoginCase{"qz", "nobody", "guest", kLoginUnknownUser},
        LoginCase{"qz", "", "", kLoginUnknownUser},
        // Byte for byte: letter case, blanks, prefixes and the text's encoding all count.
        LoginCase{"qz", "Operator", "op2024", kLoginUnknownUser},
        LoginCase{"qz", "ADMIN", "qzAdmin#1", kLoginUnknownUser},
        LoginCase{"qz", "operator ", "op2024", kLoginUnknownUser},
        LoginCase{"qz", "张伟", "zw#2024", kLoginUnknownUser},  // UTF-8 bytes, not GBK
        LoginCase{"qz", "operator", "OP2024", kLoginWrongPassword},
        LoginCase{"qz", Gbk("张伟"), "zw#2024 ", kLoginWrongPassword},
        LoginCase{"qz", Gbk("张伟"), "zw#202", kLoginWrongPassword},
        LoginCase{"qz", Gbk("张伟"), "", kLoginWrongPassword},
        LoginCase{"qz", "admin", "qzadmin#1", kLoginWrongPassword},
        LoginCase{"qz", "admin", "kxAdmin#1", kLoginWrongPassword},
        LoginCase{"kx", "admin", "kxAdmin#1", kLoginOk},
        LoginCase{"kx", Gbk("王强"), "wq1234", kLoginOk},
        LoginCase{"kx", "monitor", "monitor", kLoginNoRight},
        LoginCase{"kx", Gbk("值班员"), "duty8", kLoginNoRight},
        LoginCase{"kx", Gbk("张伟"), "zw#2024", kLoginUnknownUser}));

// A user file of the given record size; each user gets the rights at the given byte offsets.
struct FileUser {
    std::string name;
    std::string password;
    // Offsets from the start of the record. Each must be below the record size, since UserFile
    // writes there without a check.
    std::vector<std::size_t> right_bytes;
    // The value stored at each of those offsets; a case can set another one to see whether 1 is
    // the only value that counts.
    std::uint8_t granted = 1;
};

std::string UserFile(const std::vector<FileUser>& users, std::size_t record_size) {
    std::string file;
    for (const FileUser& user : users) {
        // Starting from zeros pads the short fields and leaves every right not listed switched
        // off.
        std::string record(record_size, '\0');
        // Replaces as many bytes as it inserts, so the record keeps its length. The name field
        // covers bytes 0 to 31 and the password 32 to 63; "first" with "one" fills 0 to 4 and 32
        // to 34. A text longer than 32 bytes would run into the next field.
        record.replace(0, user.name.size(), user.name);
        record.replace(32, user.password.size(), user.password);
        for (const std::size_t byte : user.right_bytes) record[byte] = char(user.granted);
        // Records follow each other without a separator, so the second one starts at byte 112 or
        // 110, depending on the size.
        file += record;
    }
    return file;
}

class UserFileTest : public SiteTest {
  protected:
    void SetUp() override {
        SiteTest::SetUp();
        UseSample("qz");
    }
    // Replaces the sample's user file completely, so its users are unknown afterwards. The record
    // size has to match the board type of the site, 112 for an unchanged qz.
    void WriteUsers(const std::vector<FileUser>& users, std::size_t record_size) {
        WriteText(SitePath() / "User" / "User.vrk", UserFile(users, record_size));
    }
    // Takes text instead of a number so that a case can also write the setting in hexadecimal.
    void SetBoardType(const std::string& value) {
        ASSERT_TRUE(
            platform::WriteIniString("Encoder Options", "BoardType", value,
                                         (SitePath() / "SysConfig" / "SysSet.Ext").string()));
    }
};

struct RecordSizeCase {
    const char* board_type;  // nullptr: no SysSet.Ext at all
    std::size_t record_size;
    std::int32_t expected;  // for the second user of a two-record file
};

class RecordSizeTest : public UserFileTest, public ::testing::WithParamInterface<RecordSizeCase> {};

// Only the second record tells the sizes apart: its offset differs, and 220 bytes are no whole
// number of 112-byte records nor 224 of 110-byte ones.
TEST_P(RecordSizeTest, FollowsTheBoardTypeOfTheSite) {
    const RecordSizeCase& c = GetParam();
    if (c.board_type) {
        SetBoardType(c.board_type);
    } else {
        fs::remove(SitePath() / "SysConfig" / "SysSet.Ext");
    }
    // Both users hold the right at byte 65, so only the record size can spoil the login. In a file
    // of 110-byte records "second" starts at byte 110, and a reader stepping by 112 would begin at
    // "cond"; in the opposite case it would begin two padding bytes too early.
    WriteUsers({{"first", "one", {65}}, {"second", "two", {65}}}, c.record_size);
    EXPECT_EQ(Login("second", "two"), c.expected);
    EXPECT_EQ(Login("admin", "qzAdmin#1"), kLoginOk);  // the administrator is no record
}

// Only board type 3 goes with 112 bytes; 1, 2, 4 and a missing SysSet.Ext go with 110. "0x3" has
// to be read as the number 3, not compared as text.
INSTANTIATE_TEST_SUITE_P(BoardTypes, RecordSizeTest,
                         ::testing::Values(RecordSizeCase{"3", 112, kLoginOk},
                                           RecordSizeCase{"3", 110, kLoginUnknownUser},
                                           RecordSizeCase{"1", 110, kLoginOk},
                                           RecordSizeCase{"1", 112, kLoginUnknownUser},
                                           RecordSizeCase{"2", 110, kLoginOk},
                                           RecordSizeCase{"2", 112, kLoginUnknownUser},
                                           RecordSizeCase{"4", 110, kLoginOk},
                                           RecordSizeCase{"0x3", 112, kLoginOk},
                                           RecordSizeCase{nullptr, 110, kLoginOk},
                                           RecordSizeCase{nullptr, 112, kLoginUnknownUser}));

TEST_F(UserFileTest, TheSystemSettingsRightIsByte65) {
    // The second user holds the rights on both sides of byte 65, so a check that is off by one
    // would let it in. The third stores 2 instead of 1, which must count as granted as well.
    WriteUsers({{"only65", "p", {65}},
                {"all-but-65", "p", {64, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75}},
                {"65-as-2", "p", {65}, 2},
                {"none", "p", {}}},
               112);
    EXPECT_EQ(Login("only65", "p"), kLoginOk);
    EXPECT_EQ(Login("all-but-65", "p"), kLoginNoRight);
    EXPECT_EQ(Login("65-as-2", "p"), kLoginOk);
    EXPECT_EQ(Login("none", "p"), kLoginNoRight);
}

TEST_F(UserFileTest, TheFirstRecordOfANameDecides) {
    WriteUsers({{"twin", "old", {}}, {"twin", "new", {65}}}, 112);
    EXPECT_EQ(Login("twin", "old"), kLoginNoRight);
    // The password fits the second record, but the search ends at the first record of that name.
    EXPECT_EQ(Login("twin", "new"), kLoginWrongPassword);
}

TEST_F(UserFileTest, NamesAndPasswordsFillingTheirFieldsAreRead) {
    // At 32 characters no null is left between name and password, so a reader that looks for a
    // terminator would run on into the next field.
    const std::string name(32, 'n');
    const std::string password(32, 'p');
    WriteUsers({{name, password, {65}}}, 112);
    EXPECT_EQ(Login(name, password), kLoginOk);
    // One character short: a full field must not match a shorter text, neither for the name nor
    // for the password.
    EXPECT_EQ(Login(name.substr(1), password), kLoginUnknownUser);
    EXPECT_EQ(Login(name, password.substr(1)), kLoginWrongPassword);
}

TEST_F(UserFileTest, AMissingUserFileLeavesOnlyTheAdministrator) {
    fs::remove(SitePath() / "User" / "User.vrk");
    // This user exists in the sample, so the result comes from the removed file alone and is the
    // same as for an unknown name.
    EXPECT_EQ(Login("operator", "op2024"), kLoginUnknownUser);
    EXPECT_EQ(Login("admin", "qzAdmin#1"), kLoginOk);
}

TEST_F(UserFileTest, TheAdministratorComesFromSiteIni) {
    SetSiteIni("Administrator", "Name", "系统管理员");
    SetSiteIni("Administrator", "Password", "新密码");
    // The ini file is written from UTF-8 text while the login sends code page bytes, so both name
    // and password must be brought to one encoding before they are compared.
    EXPECT_EQ(Login(platform::ansi::ToAnsi("系统管理员"), platform::ansi::ToAnsi("新密码")),
              kLoginOk);
    // The new name replaces the old one; admin does not remain as a second administrator.
    EXPECT_EQ(Login("admin", "qzAdmin#1"), kLoginUnknownUser);
}

// Every way the site cannot be reached: the login, both transfers and a connection all fail,
// and no file is touched.
struct UnreachableCase {
    // Becomes part of the test name, so it may hold only letters, digits and underscores.
    const char* what;
    // Damages the site copy or its environment after UseSample. Null means that only the host or
    // port is wrong.
    void (*prepare)(const fs::path& site);
    const char* host;
    std::int32_t port;
};

class UnreachableTest : public SiteTest, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachableTest, AnswersNoConnection) {
    UseSample("qz");
    const UnreachableCase& c = GetParam();
    if (c.prepare) c.prepare(SitePath());
    const fs::path local = LocalPath("SysSet.Ext");
    WriteText(local, "staged");
    // Taken after prepare, so that what the case itself removed or changed is part of the starting
    // point.
    const auto before = Snapshot(Root());

    EXPECT_EQ(Login("admin", "qzAdmin#1", c.host, c.port), kLoginNoConnection);
    EXPECT_EQ(Download("SysConfig\\SysSet.Ext", local, c.host, c.port),
              standins::tcpclient::kTransferNoConnection);
    EXPECT_EQ(Upload("SysConfig\\SysSet.Ext", local, c.host, c.port),
              standins::tcpclient::kTransferNoConnection);
    // Connect reports failure as handle 0, unlike the other calls, which have a result code for
    // it.
    EXPECT_EQ(Connect(c.host, c.port), 0u);

    auto after = Snapshot(Root());
    after.erase("site/calls.log");
    EXPECT_EQ(after, before);
}

void SetOffline(const fs::path& site) {
    // ASSERT_TRUE returns from the function it stands in, which therefore has to return void; this
    // fits the type of prepare.
    ASSERT_TRUE(
        platform::WriteIniString("Server", "Offline", "1", (site / "site.ini").string()));
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// UnreachableCase. Cases with a null prepare leave the site intact, so the address alone must
// cause the failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachableTest,
    ::testing::Values(
        UnreachableCase{"offline", SetOffline, "127.0.0.1", 5040},
        UnreachableCase{"wrong_host", nullptr, "127.0.0.2", 5040},
        UnreachableCase{"empty_host", nullptr, "", 5040},
        UnreachableCase{"host_port_not_control_port", nullptr, "127.0.0.1", 5050},
        UnreachableCase{"other_port", nullptr, "127.0.0.1", 5041},
        UnreachableCase{"site_folder_missing", [](const fs::path& site) { fs::remove_all(site); },
                        "127.0.0.1", 5040},
        UnreachableCase{"no_site_ini", [](const fs::path& site) { fs::remove(site / "site.ini"); },
                        "127.0.0.1", 5040},
        UnreachableCase{"variable_unset",
                        [](const fs::path&) { unsetenv(standins::tcpclient::kSiteVariable); },
                        "127.0.0.1", 5040}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SiteTest, TheHostIsMatchedWithoutLetterCaseAndThePortExactly) {
    UseSample("kx");
    // Both keys are read from the copy at login, so they have to be written before the first call.
    SetSiteIni("Server", "Host", "DVR-Server.local");
    SetSiteIni("Server", "Port", "6000");
    EXPECT_EQ(Login("admin", "kxAdmin#1", "dvr-server.LOCAL", 6000), kLoginOk);
    // The host spelling differs from the ini file only in letter case, which the login above
    // accepts, so the old port 5040 is what makes this one fail.
    EXPECT_EQ(Login("admin", "kxAdmin#1", "dvr-server.local", 5040), kLoginNoConnection);
}

}  // namespace
}  // namespace standins_test
