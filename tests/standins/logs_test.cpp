// What the stand-in records: every call in calls.log, every received command in commands.log.
#include "platform/ansi.h"
#include "platform/services.h"
#include "tests/standins/site_fixture.h"

namespace standins_test {
namespace {

namespace tc = standins::tcpclient;
using tc::CallRecord;

// Drives the client calls against a sample site and checks the text they leave in two log files
// there. GoogleTest runs SetUp before each test, so each one starts by selecting the sample; the
// tests then make calls, check the return values and look at the logs. Some compare the raw file
// text, which pins separators and line ends, while others go through ReadCallsLog and
// ReadCommandsLog, which pins the parsed fields. Order matters within a test, since log lines are
// expected in call order and time moves on with platform::Sleep.
class LogTest : public SiteTest {
  protected:
    // This override replaces the base version, so the base SetUp has to be called by hand; without
    // that call its preparation would be skipped.
    void SetUp() override {
        SiteTest::SetUp();
        UseSample("qz");
    }
    // Returns the unparsed text, so a test can see tabs, dashes and CRLF that the reader would
    // hide.
    std::string CallsLog() const { return ReadText(SitePath() / "calls.log"); }
    std::string CommandsLog() const { return ReadText(SitePath() / "commands.log"); }
};

TEST_F(LogTest, EachCallIsOneLineWithItsFieldsAndTheTestClock) {
    const fs::path local = LocalPath("SysSet.Ext");
    EXPECT_EQ(Login("admin", "qzAdmin#1"), client_lib::kLoginOk);
    // The time column is compared exactly: the login is logged at 0, the download at 200 after
    // this sleep, and the upload at 200 + 100 = 300. The later calls stay at 300 because nothing
    // sleeps again.
    platform::Sleep(200);
    EXPECT_EQ(Download("SysConfig\\SysSet.Ext", local), tc::kTransferOk);
    platform::Sleep(100);
    EXPECT_EQ(Upload("SysConfig\\SysSet.Ext", local), tc::kTransferOk);
    const std::uint32_t handle = Connect();
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(Send(handle, "!!!!APPLYALL"), 12);
    EXPECT_EQ(QZ_DisConnectTCPServer(handle), 0);

    const std::string l = local.string();
    // Columns are function, remote path, local path, user, host, port, time and result, split by
    // tabs, with a dash where a call has no such value. The result of a connect is its handle,
    // which is known only at run time and so is spliced into the expected text.
    EXPECT_EQ(CallsLog(),
              "QZ_VerifyUser\t-\t-\tadmin\t127.0.0.1\t5040\t0\t0\r\n"
              "QZ_GetRemoteFile\tSysConfig\\SysSet.Ext\t" +
                  l +
                  "\t-\t127.0.0.1\t5040\t200\t0\r\n"
                  "QZ_UploadFile\tSysConfig\\SysSet.Ext\t" +
                  l +
                  "\t-\t127.0.0.1\t5040\t300\t0\r\n"
                  "QZ_ConnectTCPServer\t-\t-\t-\t127.0.0.1\t5040\t300\t" +
                  std::to_string(handle) +
                  "\r\n"
                  "QZ_ClientSendBuf\t-\t-\t-\t127.0.0.1\t5040\t300\t12\r\n"
                  "QZ_DisConnectTCPServer\t-\t-\t-\t127.0.0.1\t5040\t300\t0\r\n");
}

TEST_F(LogTest, TheReaderGivesBackEveryField) {
    // Port 5050 differs from the 5040 seen in the other calls, so the login finds no connection,
    // yet the line must keep the port that was asked for.
    EXPECT_EQ(Login("operator", "op2024", "127.0.0.1", 5050), client_lib::kLoginNoConnection);
    platform::Sleep(200);
    EXPECT_EQ(Download("SysConfig\\NoSuch.Ext", LocalPath("NoSuch.Ext")), tc::kTransferNotFound);
    // Handle 0 belongs to no connection, so there is no host or port to log: the reader gives a
    // dash for the host and nullopt for the port.
    EXPECT_EQ(QZ_DisConnectTCPServer(0), tc::kConnectionFailed);

    const std::vector<CallRecord> calls = tc::ReadCallsLog(Site());
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // vector.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].function, "QZ_VerifyUser");
    EXPECT_EQ(calls[0].user, "operator");
    EXPECT_EQ(calls[0].remote, "-");
    EXPECT_EQ(calls[0].port, 5050);
    EXPECT_EQ(calls[0].time_ms, 0u);
    EXPECT_EQ(calls[0].result, client_lib::kLoginNoConnection);
    EXPECT_EQ(calls[1].function, "QZ_GetRemoteFile");
    EXPECT_EQ(calls[1].remote, "SysConfig\\NoSuch.Ext");
    EXPECT_EQ(calls[1].local, LocalPath("NoSuch.Ext").string());
    EXPECT_EQ(calls[1].host, "127.0.0.1");
    EXPECT_EQ(calls[1].port, 5040);
    EXPECT_EQ(calls[1].time_ms, 200u);
    EXPECT_EQ(calls[1].result, tc::kTransferNotFound);
    EXPECT_EQ(calls[2].function, "QZ_DisConnectTCPServer");
    EXPECT_EQ(calls[2].port, std::nullopt);
    EXPECT_EQ(calls[2].host, "-");
    EXPECT_EQ(calls[2].result, tc::kConnectionFailed);
}

TEST_F(LogTest, TextsAreLoggedAsUtf8OnOneLine) {
    EXPECT_EQ(Login(platform::ansi::ToAnsi("张伟"), "zw#2024"), client_lib::kLoginOk);
    EXPECT_EQ(Download("SysConfig\\a\tb\r\nc", LocalPath("x")), tc::kTransferRefusedPath);
    const auto calls = tc::ReadCallsLog(Site());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].user, "张伟");
    EXPECT_EQ(calls[1].remote, "SysConfig\\a?b??c");
}

TEST_F(LogTest, NoPasswordReachesAnyLog) {
    const std::vector<std::string> passwords = {"qzAdmin#1", "zw#2024", "op2024", "wrongSecret",
                                                "Ln 2024"};
    Login("admin", "qzAdmin#1");
    Login(platform::ansi::ToAnsi("张伟"), "zw#2024");
    Login("operator", "op2024");
    Login("operator", "wrongSecret");
    // The set of logins also covers a wrong password and a different port, so failed attempts are
    // searched for leaks too.
    Login(platform::ansi::ToAnsi("李娜"), "Ln 2024", "127.0.0.1", 1);
    const std::uint32_t handle = Connect();
    Send(handle, "!!!!APPLYALL");
    QZ_DisConnectTCPServer(handle);

    const std::string calls = CallsLog();
    // Five logins plus connect, send and disconnect make 8 calls and 1 command. Without these
    // counts, empty logs would pass the search below.
    ASSERT_EQ(tc::ReadCallsLog(Site()).size(), 8u);
    ASSERT_EQ(tc::ReadCommandsLog(Site()).size(), 1u);
    for (const auto& [name, text] : Snapshot(SitePath())) {
        // Other files of the site are skipped, so this test says nothing about their content.
        if (name != "calls.log" && name != "commands.log") continue;
        for (const std::string& password : passwords) {
            EXPECT_EQ(text.find(password), std::string::npos) << password << " in " << name;
        }
    }
    // Finding a user name shows that the log does hold login data and that just the password is
    // left out.
    EXPECT_NE(calls.find("operator"), std::string::npos);
}

TEST_F(LogTest, CallsAreLoggedAlsoWhenTheSiteIsOffline) {
    SetSiteIni("Server", "Offline", "1");
    Login("admin", "qzAdmin#1");
    const auto calls = tc::ReadCallsLog(Site());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].result, client_lib::kLoginNoConnection);
}

TEST_F(LogTest, CommandsLogHoldsOneLinePerCommandReceived) {
    const std::uint32_t handle = Connect();
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(Send(handle, "!!!!APPLYALL"), 12);
    EXPECT_EQ(Send(handle, ""), 0);
    const char buffer[] = "!!!!APPLYALL and what follows in the buffer";
    // The length argument decides what is received: 12 covers exactly the 4 exclamation marks and
    // the 8 letters, so the rest of the buffer must not show up in the log.
    EXPECT_EQ(QZ_ClientSendBuf(handle, buffer, 12, 0), 12);
    // The result counts the bytes sent, 3 + 2 + 5 = 10, although CR and LF are each logged as a
    // question mark.
    EXPECT_EQ(Send(handle, "two\r\nlines"), 10);
    EXPECT_EQ(QZ_DisConnectTCPServer(handle), 0);
    // A closed or never opened connection receives nothing.
    EXPECT_EQ(Send(handle, "late"), tc::kConnectionFailed);
    EXPECT_EQ(QZ_DisConnectTCPServer(handle), tc::kConnectionFailed);
    EXPECT_EQ(Send(0, "none"), tc::kConnectionFailed);
    // A newly opened connection is used here so that the null buffer, not a closed handle, is what
    // makes the call fail.
    EXPECT_EQ(QZ_ClientSendBuf(Connect(), nullptr, 4, 0), tc::kConnectionFailed);

    // The empty command leaves a bare CRLF, and the reader must return it as an empty string
    // instead of dropping it. The failed sends add no line.
    EXPECT_EQ(CommandsLog(), "!!!!APPLYALL\r\n\r\n!!!!APPLYALL\r\ntwo??lines\r\n");
    EXPECT_EQ(tc::ReadCommandsLog(Site()),
              (std::vector<std::string>{"!!!!APPLYALL", "", "!!!!APPLYALL", "two??lines"}));
}

TEST_F(LogTest, EachConnectionHasItsOwnHandle) {
    const std::uint32_t first = Connect();
    const std::uint32_t second = Connect();
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(QZ_DisConnectTCPServer(first), 0);
    // The second connection must still work after the first is closed.
    EXPECT_EQ(Send(second, "!!!!APPLYALL"), 12);
    EXPECT_EQ(QZ_DisConnectTCPServer(second), 0);
    EXPECT_EQ(tc::ReadCommandsLog(Site()), std::vector<std::string>{"!!!!APPLYALL"});
}

}  // namespace
}  // namespace standins_test
