// The recording-server editor's Windows tests: a copy of one sample site ("kx" or "qz", the
// test's parameter) served by the stand-in TCPClientDLL.dll, a host window to own the editor,
// and ShowSetupForm as the host calls it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "entry/exports.h"
#include "platform/ui/testing.h"
#include "standins/tcpclient/tcpclient_standin.h"
#include "windows/support/win_ui.h"

namespace wintest {

inline HWND Hwnd(const ui::Control& c) {
    return reinterpret_cast<HWND>(c.NativeHandle());
}

class SiteWindowTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ui::testing::Reset();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root_ = fs::path(temp) / ("quenmar-site-window-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(HostPath(QUENMAR_SOURCE_DIR) / "standins" / "sites" / GetParam(), Site(),
                 fs::copy_options::recursive);
        // The stand-in DLL reads the variable through the C runtime both modules share.
        _putenv_s(standins::tcpclient::kSiteVariable, Site().string().c_str());
        host_ = CreateHostWindow();
        fs::create_directories(Shots());
    }
    void TearDown() override {
        DestroyWindow(host_);
        _putenv_s(standins::tcpclient::kSiteVariable, "");
        ui::testing::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    bool IsKX() const { return std::string(GetParam()) == "kx"; }
    std::filesystem::path Site() const { return root_ / "site"; }
    std::filesystem::path SysSet() const { return Site() / "SysConfig" / "SysSet.Ext"; }
    static std::filesystem::path Shots() { return HostPath(QUENMAR_BINARY_DIR "/screenshots"); }
    // screenshots/server_editor_<form>_<what>.png
    std::filesystem::path Shot(const std::string& what) const {
        return Shots() / ("server_editor_" + std::string(GetParam()) + "_" + what + ".png");
    }
    std::int32_t Open() const {
        return ShowSetupForm("127.0.0.1", reinterpret_cast<std::uintptr_t>(host_), "admin",
                             IsKX() ? "kxAdmin#1" : "qzAdmin#1", 5050);
    }

    std::filesystem::path root_;
    HWND host_ = nullptr;
};

}  // namespace wintest
