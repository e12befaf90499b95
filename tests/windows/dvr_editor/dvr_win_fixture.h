// Shared by the Windows tests of the DVR editor's pages: the editor opened through the export
// on a copy of a sample device of the stand-in HCNetSDK.dll, a driver acting in its windows,
// and what the device holds afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dvr_editor/dvr_sys_set_form.h"
#include "entry/exports.h"
#include "platform/hik_sdk.h"
#include "platform/ui/testing.h"
#include "standins/hcnetsdk/hcnetsdk_standin.h"
#include "windows/support/win_ui.h"

namespace dvr_wintest {

namespace fs = std::filesystem;
namespace hs = standins::hcnetsdk;
using namespace wintest;
using quenmar::TDVRSysSetForm;

inline HWND Hwnd(const ui::Control& c) {
    return reinterpret_cast<HWND>(c.NativeHandle());
}

class DvrPagesWinTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (host_) DestroyWindow(host_);
        _putenv_s(hs::kDeviceVariable, "");
        ui::testing::Reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The editor on a copy of `sample`, shown through the export with `driver` acting in its
    // windows; the driver ends by writing and leaving. Returns the export's result.
    int Run(const char* sample, std::function<void(TDVRSysSetForm&)> driver) {
        ui::testing::Reset();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root_ = fs::path(temp) / ("quenmar-dvr-pages-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(HostPath(QUENMAR_SOURCE_DIR) / "standins" / "devices" / sample, Device(),
                 fs::copy_options::recursive);
        _putenv_s(hs::kDeviceVariable, Device().string().c_str());
        host_ = CreateHostWindow();
        ui::testing::PushDriver([driver](ui::Form& shown) {
            auto& f = dynamic_cast<TDVRSysSetForm&>(shown);
            driver(f);
            Click(Hwnd(*f.BitBtn1));
            Click(Hwnd(*f.ApplyBitBtn));
        });
        return ShowSetupForm_HikDVR(reinterpret_cast<std::uintptr_t>(host_), 0, 1, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0);
    }

    fs::path Device() const { return root_ / "device"; }

    template <class Record>
    Record Held(std::uint32_t command, std::int32_t channel = 0) const {
        auto r = hs::ReadRecord<Record>(Device().string(), command, channel);
        EXPECT_TRUE(r.has_value()) << command << " " << channel;
        return r.value_or(Record{});
    }

    // Shows page `index` through its tab and saves its picture as `name`.png.
    static void ShowPage(TDVRSysSetForm& f, int index) {
        ASSERT_TRUE(ClickTab(Hwnd(*f.PageControl1), index));
        ui::ProcessMessages();
    }
    static void Picture(TDVRSysSetForm& f, const char* name) {
        const auto shot = HostPath(std::string(QUENMAR_BINARY_DIR "/screenshots/") + name + ".png");
        fs::create_directories(shot.parent_path());
        fs::remove(shot);
        ui::ProcessMessages();
        EXPECT_TRUE(SaveScreenshot(Hwnd(f), shot)) << name;
        EXPECT_TRUE(fs::exists(shot)) << name;
    }

    fs::path root_;
    HWND host_ = nullptr;
};

}  // namespace dvr_wintest
