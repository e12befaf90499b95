// The exports and the server link, natively against the in-process stand-in server.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/call_state.h"
#include "common/server_link.h"
#include "dvr_editor/dvr_sys_set_form.h"
#include "entry/exports.h"
#include "platform/ansi.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/services_testing.h"
#include "platform/ui/testing.h"
#include "server_editor/sys_set_form.h"
#include "standins/tcpclient/tcpclient_standin.h"
#include "support/served_site.h"

namespace {

namespace fs = std::filesystem;
namespace uit = ui::testing;
using standins::tcpclient::CallRecord;
using standins::tcpclient::ReadCallsLog;

// Handed to both setup exports as the host's window; no check here depends on its value.
constexpr std::uintptr_t kHostWindow = 0x1234;

// Binary mode keeps CR LF pairs as they are, so two results can be compared byte for byte. A file
// that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EntryTest : public test_support::ServedSiteTest {
protected:
    void SetUp() override {
        ServedSiteTest::SetUp();
        // The site list lives in the process, not in the fixture, so entries from an earlier test
        // would otherwise still be there.
        ResetSiteInfo();
    }

    // The log is read anew on each call and covers everything since it was started, so a test that
    // wants a later part alone has to remove the file first.
    std::vector<CallRecord> Calls() const { return ReadCallsLog(Site().string()); }

    // Changes the server's own SysSet.Ext, which the next login downloads. A failed ASSERT here
    // leaves this helper but not the calling test.
    void SetBoardType(const std::string& value) {
        ASSERT_TRUE(platform::WriteIniString("Encoder Options", "BoardType", value,
                                                 (Site() / "SysConfig" / "SysSet.Ext").string()));
    }

    // ShowSetupForm as the host calls it, with the user name in UTF-8 here and in the host's
    // code page on the way in.
    static std::int32_t Setup(const std::string& user, const std::string& password,
                              std::int32_t port = 5050, const char* host = "127.0.0.1") {
        // The converted strings are named locals because the export gets bare pointers into them,
        // and they must outlive the whole modal call.
        const std::string u = platform::ansi::ToAnsi(user), p = platform::ansi::ToAnsi(password);
        return ShowSetupForm(host, kHostWindow, u.c_str(), p.c_str(), port);
    }
};

TEST_F(EntryTest, ControlPortDerivation) {
    // Above 10 the control port is the port minus 10, so 11 gives 1 and 6010 gives 6000. At 10 or
    // below, zero and negatives included, it falls back to 5040.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {11, 1}, {10, 5040}, {5050, 5040}, {0, 5040}, {-5, 5040}, {6010, 6000}};
    for (auto [port, expected] : cases) EXPECT_EQ(quenmar::ControlPort(port), expected) << port;
}

TEST_F(EntryTest, LoginFailureMessagesInBothLanguages) {
    // The connection texts and the English login text contain the host, so it has to be set before
    // a message is built.
    quenmar::SetServerHost("10.0.0.7");
    struct {
        std::int32_t result;
        const char* chinese;
        const char* english;
    } cases[] = {
        {1, "登陆失败！请确认用户名与密码的正确性。", "Login Remote Host: 10.0.0.7 Failed"},
        {2, "登陆失败！请确认用户名与密码的正确性。", "Login Remote Host: 10.0.0.7 Failed"},
        {3, "登陆失败！该用户不允许远程配置。", "Login Remote Host: 10.0.0.7 Failed"},
        {4, "不能连接到远程计算机: 10.0.0.7", "Can not Connect Remote Host: 10.0.0.7"},
        {-1, "不能连接到远程计算机: 10.0.0.7", "Can not Connect Remote Host: 10.0.0.7"},
        {100, "不能连接到远程计算机: 10.0.0.7", "Can not Connect Remote Host: 10.0.0.7"},
    };
    for (const auto& c : cases) {
        quenmar::LanguageChinese = 1;
        EXPECT_EQ(quenmar::LoginFailureMessage(c.result), c.chinese) << c.result;
        quenmar::LanguageChinese = 0;
        EXPECT_EQ(quenmar::LoginFailureMessage(c.result), c.english) << c.result;
    }
}

TEST_F(EntryTest, FailedLoginShowsOneMessageByLanguageAndStagesNothing) {
    UseSite("qz");
    struct {
        std::uint16_t lang;
        std::string user, password;
        std::string message;
    } cases[] = {
        {2052, "admin", "wrong", "登陆失败！请确认用户名与密码的正确性。"},
        {2052, "nobody", "x", "登陆失败！请确认用户名与密码的正确性。"},
        {2052, "operator", "op2024", "登陆失败！该用户不允许远程配置。"},
        {1033, "operator", "op2024", "Login Remote Host: 127.0.0.1 Failed"},
        // Chinese (Taiwan) is not Chinese (PRC): English texts.
        {1028, "admin", "wrong", "Login Remote Host: 127.0.0.1 Failed"},
    };
    for (const auto& c : cases) {
        uit::ClearMessages();
        // The language is taken from the system's ID on each call, so changing it between calls is
        // enough. 2052 selects Chinese; 1028 and 1033 give English.
        platform::testing::SetSystemDefaultLangID(c.lang);
        EXPECT_EQ(Setup(c.user, c.password), 0);
        ASSERT_EQ(uit::Messages().size(), 1u) << c.user;
        EXPECT_EQ(uit::Messages()[0].text, c.message);
        EXPECT_EQ(quenmar::LanguageChinese, c.lang == 2052 ? 1 : 0);
    }
    EXPECT_EQ(quenmar::BoardType, 0);  // never read without a login
    // The log spans the five attempts, so a single download after any refused login would show up
    // here.
    for (const auto& call : Calls()) EXPECT_EQ(call.function, "QZ_VerifyUser");
    // The staging folder is made before the login is checked, so it exists after a refusal but
    // holds nothing.
    EXPECT_TRUE(fs::is_directory(Staging()));
    EXPECT_TRUE(fs::is_empty(Staging()));
}

TEST_F(EntryTest, NoConnectionNamesTheServer) {
    UseSite("qz");
    platform::testing::SetSystemDefaultLangID(2052);
    // Nothing answers at this host, so the login fails on the connection, not on the password, and
    // the message has to name the host the caller passed.
    EXPECT_EQ(Setup("admin", "qzAdmin#1", 5050, "192.0.2.9"), 0);
    ASSERT_EQ(uit::Messages().size(), 1u);
    EXPECT_EQ(uit::Messages()[0].text, "不能连接到远程计算机: 192.0.2.9");
    EXPECT_EQ(uit::Messages()[0].caption, ui::ApplicationTitle());
}

TEST_F(EntryTest, LoginStagesTheFilesInOrderWithPausesAndOpensTheEditor) {
    UseSite("qz");
    std::string seen_form;
    std::map<std::string, std::string> staged;
    // The staged copies are deleted when the call returns, so they are read here, while the editor
    // is open.
    uit::PushDriver([&](ui::Form& f) {
        seen_form = f.Name();
        EXPECT_EQ(quenmar::QZSysSetForm, &f);
        for (const auto& e : fs::directory_iterator(Staging()))
            staged[e.path().filename().string()] = ReadText(e.path());
        f.SetModalResult(ui::mrOk);
    });
    // The non-ASCII user name also tests the way through the host's code page: the login succeeds
    // only if the ANSI bytes match the server's user.
    EXPECT_EQ(Setup("张伟", "zw#2024"), -1);
    EXPECT_EQ(seen_form, "QZSysSetForm");
    EXPECT_EQ(quenmar::QZSysSetForm, nullptr);
    EXPECT_EQ(quenmar::BoardType, 3);

    const auto calls = Calls();
    // One login check and ten downloads.
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0].function, "QZ_VerifyUser");
    // The order counts as well as the names, and the spelling is exact: the last two files end in
    // a lower-case .ext, the others before them, apart from User.vrk, in .Ext.
    const char* expected[] = {"User\\User.vrk",       "SysConfig\\SysSet.Ext",
                              "SysConfig\\TvCard.Ext", "SysConfig\\AlarmSet.Ext",
                              "SysConfig\\AlarmCard.Ext", "SysConfig\\SensorSet.Ext",
                              "SysConfig\\CameraSet.Ext", "SysConfig\\EventSet.Ext",
                              "SysConfig\\SMSSet.ext", "SysConfig\\MailSet.ext"};
    for (std::size_t i = 0; i < 10; ++i) {
        const CallRecord& c = calls[i + 1];
        EXPECT_EQ(c.function, "QZ_GetRemoteFile");
        EXPECT_EQ(c.remote, expected[i]);
        // Every record carries the control port, never the host's port.
        EXPECT_EQ(c.port, 5040);
        EXPECT_EQ(c.host, "127.0.0.1");
        // calls[i] is the record just before c. The first download follows the login at once, with
        // a difference of 0, and each later one comes 200 ms after the one before.
        EXPECT_EQ(c.time_ms - calls[i].time_ms, i == 0 ? 0u : 200u) << expected[i];
    }
    EXPECT_EQ(calls[0].port, 5040);
    // Ten downloads have nine gaps between them, yet ten pauses are recorded: the last download is
    // followed by a pause as well.
    EXPECT_EQ(platform::testing::RecordedSleeps(), std::vector<std::uint32_t>(10, 200));

    // The editor saw the server's files, byte for byte.
    EXPECT_EQ(staged["User.vrk"], ReadText(Site() / "User" / "User.vrk"));
    EXPECT_EQ(staged["SysSet.Ext"], ReadText(Site() / "SysConfig" / "SysSet.Ext"));
    EXPECT_EQ(staged["MailSet.ext"], ReadText(Site() / "SysConfig" / "MailSet.ext"));
    // With the count fixed at ten, a stray file in the staging folder would fail the test even
    // though the three compared above match.
    EXPECT_EQ(staged.size(), 10u);
}

TEST_F(EntryTest, StagedCopiesGoWhenTheCallReturnsButOtherFilesStay) {
    UseSite("qz");
    fs::create_directories(Staging());
    // Profile2.ext is not among the ten staged names, so the cleanup must leave it. Clearing the
    // whole folder would lose it.
    std::ofstream(Staging() / "Profile2.ext") << "[16]\r\n";
    uit::PushDriver([](ui::Form& f) { f.Close(); });
    EXPECT_EQ(Setup("admin", "qzAdmin#1"), -1);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(Staging()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Profile2.ext"});
}

TEST_F(EntryTest, AFailedDownloadLeavesNoEarlierCopy) {
    UseSite("kx");
    // With the file gone from the server its download fails, so a copy seen by the editor could
    // only be the one planted below.
    fs::remove(Site() / "SysConfig" / "EventSet.Ext");
    fs::create_directories(Staging());
    // Left behind by a call to another server.
    std::ofstream(Staging() / "EventSet.Ext") << "[Event Config]\r\nOther=1\r\n";
    // The planted name differs from SMSSet.ext in case alone. Clearing has to ignore case, as
    // Windows file names do, or this copy would be taken for the server's.
    std::ofstream(Staging() / "smsset.EXT") << "[SMS Config]\r\n";
    // Both start as true, so the checks at the end fail as well if the editor never opens and the
    // driver does not run.
    bool had_event = true, had_sms = true;
    uit::PushDriver([&](ui::Form& f) {
        had_event = platform::FileExists(quenmar::StagingFolder + "EventSet.Ext");
        had_sms = platform::FileExists(quenmar::StagingFolder + "SMSSet.ext");
        f.Close();
    });
    EXPECT_EQ(Setup("admin", "kxAdmin#1"), -1);
    EXPECT_FALSE(had_event);
    EXPECT_FALSE(had_sms);  // a first-family server has none
}

// A stale copy that cannot be removed would pass for the server's file and go back over it on
// OK: the call stops before anything is fetched, with one message that names the file.
TEST_F(EntryTest, AStagedCopyThatCannotBeRemovedStopsTheCall) {
    // stale and named differ in the first case: the folder holds eventset.ext, but the message
    // uses the program's own spelling, EventSet.Ext.
    struct {
        const char* site;
        const char* password;
        const char* stale;  // as the folder holds it
        const char* named;  // as the message names it
        std::uint16_t lang;
        const char* before;
        const char* after;
    } cases[] = {
        {"kx", "kxAdmin#1", "eventset.ext", "EventSet.Ext", 2052, "无法删除上次留下的配置文件: ",
         "，请去掉它的只读属性或关闭使用它的程序后重试。"},
        {"qz", "qzAdmin#1", "SMSSet.ext", "SMSSet.ext", 1033,
         "Can not delete the old configuration file: ",
         ". Clear its read-only attribute or close the program using it, then try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site);
        // Running the pair by hand gives each case a new site and empty logs. The framework's own
        // SetUp comes before the first TearDown and its own TearDown after the last SetUp, so the
        // calls stay balanced.
        TearDown();
        SetUp();
        UseSite(c.site);
        platform::testing::SetSystemDefaultLangID(c.lang);
        fs::create_directories(Staging());
        const fs::path stale = Staging() / c.stale;
        std::ofstream(stale) << "[Other Server]\r\nKey=1\r\n";
        std::ofstream(Staging() / "SysSet.Ext") << "[Encoder Options]\r\nBoardType=3\r\n";
        // Taking the write bits away stands for the Windows read-only attribute. POSIX would still
        // allow the deletion in a writable folder, so the platform layer has to refuse it.
        fs::permissions(stale, fs::perms::owner_write | fs::perms::group_write |
                                   fs::perms::others_write, fs::perm_options::remove);
        const std::string site_before = ReadText(Site() / "SysConfig" / c.named);

        // The result is 0, the same as for a refused login, although the login itself succeeded.
        EXPECT_EQ(Setup("admin", c.password), 0);
        ASSERT_EQ(uit::Messages().size(), 1u);
        EXPECT_EQ(uit::Messages()[0].text,
                  c.before + quenmar::StagingFolder + c.named + c.after);
        // Logged in, then nothing fetched, uploaded or sent, and no editor.
        const auto calls = Calls();
        // The single record fixes the order of steps: the login is checked first, then old copies
        // are cleared, and downloads start only if that worked.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].function, "QZ_VerifyUser");
        EXPECT_TRUE(standins::tcpclient::ReadCommandsLog(Site().string()).empty());
        EXPECT_EQ(quenmar::KXSysSetForm, nullptr);
        EXPECT_EQ(quenmar::QZSysSetForm, nullptr);
        // The server's file must keep its own content; the planted text would appear here if the
        // stale copy had been uploaded.
        EXPECT_EQ(ReadText(Site() / "SysConfig" / c.named), site_before);
        EXPECT_EQ(ReadText(stale), "[Other Server]\r\nKey=1\r\n");
        // The copies that could go went.
        EXPECT_FALSE(fs::exists(Staging() / "SysSet.Ext"));
        // Gives the write permission back before the next TearDown has to deal with the folder.
        fs::permissions(stale, fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST_F(EntryTest, BoardTypeChoosesTheEditor) {
    // 1 and 2 open one editor and 3 the other; 0, 4, -1 and a missing key become 1. Text that does
    // not convert also gives 1, as "3x" does, while "x3" is accepted and gives 3: a leading x is
    // allowed, a trailing one is not.
    struct {
        const char* stored;  // nullptr: key missing
        std::int32_t board_type;
        const char* form;
    } cases[] = {{"1", 1, "KXSysSetForm"}, {"2", 2, "KXSysSetForm"}, {"3", 3, "QZSysSetForm"},
                 {"0", 1, "KXSysSetForm"}, {"4", 1, "KXSysSetForm"}, {"-1", 1, "KXSysSetForm"},
                 {"3x", 1, "KXSysSetForm"}, {"x3", 3, "QZSysSetForm"}, {nullptr, 1, "KXSysSetForm"}};
    UseSite("kx");
    for (const auto& c : cases) {
        if (c.stored) {
            SetBoardType(c.stored);
        } else {
            // Removes the whole section, not just the BoardType key, so the reader has to cope
            // with both being absent.
            platform::IniFile((Site() / "SysConfig" / "SysSet.Ext").string())
                .EraseSection("Encoder Options");
        }
        std::string form;
        uit::PushDriver([&](ui::Form& f) {
            form = f.Name();
            f.Close();
        });
        EXPECT_EQ(Setup("admin", "kxAdmin#1"), -1) << (c.stored ? c.stored : "missing");
        EXPECT_EQ(form, c.form) << (c.stored ? c.stored : "missing");
        // The global holds the corrected value, not the stored one: after "4" it is 1.
        EXPECT_EQ(quenmar::BoardType, c.board_type);
    }
}

TEST_F(EntryTest, FailedLoginKeepsTheEarlierBoardType) {
    UseSite("qz");
    uit::PushDriver([](ui::Form& f) { f.Close(); });
    ASSERT_EQ(Setup("admin", "qzAdmin#1"), -1);
    // A refused login downloads nothing, so the 3 read by the first call has to stay in place, not
    // fall back to 0 or 1.
    EXPECT_EQ(Setup("admin", "bad"), 0);
    EXPECT_EQ(quenmar::BoardType, 3);
}

TEST_F(EntryTest, ResultIsTheSameForOkAndClose) {
    UseSite("kx");
    // The result says that the editor was shown, not how it was left; the host cannot tell OK from
    // closing by it.
    uit::PushDriver([](ui::Form& f) { f.SetModalResult(ui::mrOk); });
    EXPECT_EQ(Setup("admin", "kxAdmin#1"), -1);
    uit::PushDriver([](ui::Form& f) { f.Close(); });
    EXPECT_EQ(Setup("admin", "kxAdmin#1"), -1);
}

TEST_F(EntryTest, StagingFolderUnderTheHostProgramWhenWindowsFolderIsUnreadable) {
    UseSite("kx");
    fs::create_directories(root_ / "Program" / "Host");
    // An empty Windows directory plays the failed lookup, which sends GetWindowsFolder to the
    // folder of the host's executable.
    platform::testing::SetWindowsDirectory("");
    platform::testing::SetModuleFileName((root_ / "Program" / "Host").string() + "\\host.exe");
    // The program name is cut off and the backslash kept, because callers append "Temp\" directly
    // to this result.
    EXPECT_EQ(quenmar::GetWindowsFolder(), (root_ / "Program" / "Host").string() + "\\");
    uit::PushDriver([&](ui::Form& f) {
        EXPECT_TRUE(fs::exists(root_ / "Program" / "Host" / "Temp" / "SysSet.Ext"));
        f.Close();
    });
    EXPECT_EQ(Setup("admin", "kxAdmin#1"), -1);
    // StagingFolder keeps its value after the call has returned, so it can still be compared here.
    EXPECT_EQ(quenmar::StagingFolder, (root_ / "Program" / "Host").string() + "\\Temp\\");
}

TEST_F(EntryTest, WindowsFolderAlwaysGetsABackslash) {
    platform::testing::SetWindowsDirectory("C:\\");
    // The backslash is appended without looking at the end of the path, so a root folder comes
    // back with two.
    EXPECT_EQ(quenmar::GetWindowsFolder(), "C:\\\\");
}

TEST_F(EntryTest, StagingFolderIsCreatedWithItsParents) {
    UseSite("kx");
    platform::testing::SetWindowsDirectory((root_ / "a" / "b").string());
    // The wrong password is deliberate: the folder and its missing parents must be created before
    // the login is decided.
    EXPECT_EQ(Setup("admin", "wrong"), 0);
    EXPECT_TRUE(fs::is_directory(root_ / "a" / "b" / "Temp"));
}

TEST_F(EntryTest, UploadOfAFileNeverStagedMakesNoCall) {
    UseSite("qz");
    // TransferFile works from these globals, which a login would normally fill; without one the
    // test sets the folder, port and host itself.
    quenmar::StagingFolder = (root_ / "win").string() + "\\Temp\\";
    fs::create_directories(Staging());
    quenmar::ServerPort = 5040;
    quenmar::SetServerHost("127.0.0.1");
    // The missing local file is noticed before the library is reached: the result is -1 and the
    // server's log stays empty.
    EXPECT_EQ(quenmar::TransferFile(quenmar::Transfer::Upload, "SysConfig\\", "SMSSet.ext"), -1);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EntryTest, DownloadReplacesAnExistingCopyThroughTheLibrary) {
    UseSite("qz");
    quenmar::StagingFolder = (root_ / "win").string() + "\\Temp\\";
    fs::create_directories(Staging());
    // The planted copy differs from the server's file, so the comparison below passes only if the
    // download overwrote it.
    std::ofstream(Staging() / "TvCard.Ext") << "old";
    quenmar::ServerPort = 5040;
    quenmar::SetServerHost("127.0.0.1");
    quenmar::TransferFile(quenmar::Transfer::Download, "SysConfig\\", "TvCard.Ext");
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(ReadText(Staging() / "TvCard.Ext"), ReadText(Site() / "SysConfig" / "TvCard.Ext"));
}

// The text the messages show and the bytes the library gets back come from one setter.
TEST_F(EntryTest, TheServerHostsTextAndBytesChangeTogether) {
    const std::string ansi = platform::ansi::ToAnsi("录像服务器");
    // The setter takes code page bytes. ServerHost holds them decoded to UTF-8 for messages, and
    // ServerHostBytes gives back exactly what was passed in.
    quenmar::SetServerHost(ansi);
    EXPECT_EQ(quenmar::ServerHost, "录像服务器");
    EXPECT_EQ(quenmar::ServerHostBytes(), ansi);
    // A second call must replace both forms; a decoded text left from the first would make
    // messages name the wrong server.
    quenmar::SetServerHost("10.0.0.8");
    EXPECT_EQ(quenmar::ServerHost, "10.0.0.8");
    EXPECT_EQ(quenmar::ServerHostBytes(), "10.0.0.8");
}

TEST_F(EntryTest, HostCommandOnOpenAndFailedConnections) {
    UseSite("qz");
    quenmar::ServerPort = 5040;
    quenmar::SetServerHost("127.0.0.1");
    EXPECT_TRUE(quenmar::SendHostCommand("!!!!APPLYALL"));
    // An empty command is not filtered out: it is sent, succeeds and appears in the log as an
    // empty entry.
    EXPECT_TRUE(quenmar::SendHostCommand(""));
    EXPECT_EQ(standins::tcpclient::ReadCommandsLog(Site().string()),
              (std::vector<std::string>{"!!!!APPLYALL", ""}));

    // Drops the records of the two successful commands, so the count below covers the failed
    // attempt alone.
    std::filesystem::remove(Site() / "calls.log");
    quenmar::ServerPort = 5041;
    EXPECT_FALSE(quenmar::SendHostCommand("!!!!APPLYALL"));
    const auto calls = Calls();
    // A failed connect is still followed by a disconnect, and no command is attempted between the
    // two.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].function, "QZ_ConnectTCPServer");
    EXPECT_EQ(calls[0].result, 0);
    EXPECT_EQ(calls[1].function, "QZ_DisConnectTCPServer");
}

TEST_F(EntryTest, DvrEntryChecksHandleAndKind) {
    platform::testing::SetSystemDefaultLangID(1033);
    // A handle of 0 is a valid login and -1 is a failed one, which gets a message. Kinds other
    // than 1, here 2 and 7, are refused without a word.
    struct {
        std::int32_t handle, kind, result;
        bool shown;
        const char* message;
    } cases[] = {{0, 1, -1, true, nullptr},
                 {-1, 1, 0, false, "登陆失败！"},
                 {0, 2, 0, false, nullptr},
                 {3, 7, 0, false, nullptr}};
    for (const auto& c : cases) {
        uit::ClearMessages();
        // Both the global and the system language say English before each call, so the 1 found
        // afterwards was set by the entry itself, even when it refused to open the editor.
        quenmar::LanguageChinese = 0;
        bool shown = false;
        // A driver is queued just for the case that opens the form; one queued for a refused call
        // would stay behind and fail the last check.
        if (c.shown)
            uit::PushDriver([&](ui::Form& f) {
                auto& dvr = dynamic_cast<quenmar::TDVRSysSetForm&>(f);
                EXPECT_EQ(dvr.LoginHandle, c.handle);
                EXPECT_EQ(dvr.DeviceKind, c.kind);
                EXPECT_EQ(quenmar::DVRSysSetForm, &dvr);
                shown = true;
                f.SetModalResult(ui::mrOk);
            });
        EXPECT_EQ(ShowSetupForm_HikDVR(kHostWindow, c.handle, c.kind, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0),
                  c.result);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(quenmar::LanguageChinese, 1);
        EXPECT_EQ(quenmar::DVRSysSetForm, nullptr);
        ASSERT_EQ(uit::Messages().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(uit::Messages()[0].text, c.message);
        }
    }
    EXPECT_EQ(uit::PendingDrivers(), 0u);
}

TEST_F(EntryTest, SiteListKeepsCopiesUntilReset) {
    std::string a = "站点一", b = "192.168.1.20";
    EXPECT_EQ(SetSiteInfo(a.c_str(), b.c_str(), 7), -1);
    // Overwriting the caller's buffer after the call shows that the list holds its own copy of the
    // text, not the pointer.
    a[0] = 'X';
    EXPECT_EQ(SetSiteInfo("s2", "", -3), -1);
    EXPECT_EQ(SetSiteInfo("s3", "h3", 0), -1);
    const auto& list = quenmar::SiteList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].text1, "站点一");
    EXPECT_EQ(list[0].text2, "192.168.1.20");
    EXPECT_EQ(list[0].number, 7);
    // Numbers are kept as given, negative ones included, and an empty second text does not stop an
    // entry from being added.
    EXPECT_EQ(list[1].number, -3);
    EXPECT_EQ(ResetSiteInfo(), -1);
    // The list is fetched again after the reset, so the check does not rely on the earlier
    // reference.
    EXPECT_TRUE(quenmar::SiteList().empty());
}

}  // namespace
