// quenmar-host.exe, the real host program, run as its own process: it loads the DLL, calls the
// export by ordinal from its window thread and prints the result. With QUENMAR_SCREENSHOT it
// pictures the plug-in's window and closes it, which lets a test run it unattended.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "standins/tcpclient/tcpclient_standin.h"
#include "tests/windows/support/host_process.h"
#include "tests/windows/support/win_ui.h"

namespace {

namespace fs = std::filesystem;

using wintest::HostRun;
using wintest::RunHost;

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root_ = fs::path(temp) / ("quenmar-host-" + std::to_string(GetCurrentProcessId()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void CopySample(const char* kind, const char* name) {
        fs::copy(wintest::HostPath(QUENMAR_SOURCE_DIR) / "standins" / kind / name, root_ / name,
                 fs::copy_options::recursive);
    }
    std::string Shot() const { return (root_ / "shot.bmp").string(); }
    fs::path root_;
};

TEST_F(HostTest, ServerCommandOpensTheEditorAndPrintsTheResult) {
    CopySample("sites", "kx");
    const HostRun run = RunHost("server 127.0.0.1 5050 admin kxAdmin#1",
                                {{"QUENMAR_SITE", (root_ / "kx").string()},
                                 {"QUENMAR_SCREENSHOT", Shot()}});
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    EXPECT_NE(run.output.find("result: -1"), std::string::npos) << run.output;
    EXPECT_GT(fs::file_size(Shot()), 800u * 600u * 3u);
    const auto calls = standins::tcpclient::ReadCallsLog((root_ / "kx").string());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().function, "QZ_VerifyUser");
    EXPECT_EQ(calls.front().port, 5040);
}

TEST_F(HostTest, ServerCommandWithAWrongPasswordPrintsZero) {
    CopySample("sites", "kx");
    // The screenshot watcher also answers the login message box by closing it.
    const HostRun run = RunHost("server 127.0.0.1 5050 admin nope",
                                {{"QUENMAR_SITE", (root_ / "kx").string()},
                                 {"QUENMAR_SCREENSHOT", Shot()}});
    EXPECT_NE(run.output.find("result: 0"), std::string::npos) << run.output;
}

TEST_F(HostTest, DvrCommandOpensTheEditorOnTheDevice) {
    CopySample("devices", "small");
    const HostRun run =
        RunHost("dvr 0 1", {{"QUENMAR_DEVICE", (root_ / "small").string()},
                            {"QUENMAR_SCREENSHOT", Shot()}});
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    EXPECT_NE(run.output.find("result: -1"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(Shot()));
    std::ifstream log(root_ / "small" / "calls.log", std::ios::binary);
    const std::string calls{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    // The editor read the device through the host's login handle 0.
    EXPECT_EQ(calls.rfind("NET_DVR_GetDVRConfig\t0\t100\t0\t132\t1", 0), 0u) << calls;
}

TEST_F(HostTest, SiteAndResetCommands) {
    EXPECT_NE(RunHost("site 站点 10.0.0.1 3", {}).output.find("result: -1"), std::string::npos);
    EXPECT_NE(RunHost("reset", {}).output.find("result: -1"), std::string::npos);
    EXPECT_EQ(RunHost("bogus", {}).exit_code, 2u);
}

}  // namespace
