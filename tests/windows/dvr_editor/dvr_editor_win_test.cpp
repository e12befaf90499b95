// The DVR editor as a real window under Wine, opened through the export on the stand-in
// HCNetSDK.dll's sample device, and driven through its windows as a user would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dvr_editor/dvr_sys_set_form.h"
#include "entry/exports.h"
#include "platform/ansi.h"
#include "platform/hik_sdk.h"
#include "platform/ui/testing.h"
#include "standins/hcnetsdk/hcnetsdk_standin.h"
#include "windows/support/win_ui.h"

namespace {

namespace fs = std::filesystem;
namespace hs = standins::hcnetsdk;
using namespace wintest;

HWND Hwnd(const ui::Control& c) {
    return reinterpret_cast<HWND>(c.NativeHandle());
}

class DvrEditorWinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::testing::Reset();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps test programs running at the same time apart. A folder left by an
        // earlier process with the same id is removed first, so no old records mix with the fresh
        // copy.
        root_ = fs::path(temp) / ("quenmar-dvr-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(HostPath(QUENMAR_SOURCE_DIR) / "standins" / "devices" / "small", Device(),
                 fs::copy_options::recursive);
        // The stand-in DLL reads the variable through the C runtime both modules share.
        _putenv_s(hs::kDeviceVariable, Device().string().c_str());
        host_ = CreateHostWindow();
    }
    void TearDown() override {
        DestroyWindow(host_);
        _putenv_s(hs::kDeviceVariable, "");
        ui::testing::Reset();
        // With an error code the removal reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path Device() const { return root_ / "device"; }

    fs::path root_;
    HWND host_ = nullptr;
};

TEST_F(DvrEditorWinTest, EditStoreAndWriteThroughTheWindows) {
    MessageBoxWatcher boxes;
    const auto shot = HostPath(QUENMAR_BINARY_DIR "/screenshots/dvr_device_page.png");
    fs::create_directories(shot.parent_path());
    // An old picture is deleted first, so the check that it exists at the end proves this run
    // saved it.
    fs::remove(shot);
    // The device's texts cross in the system code page: Chinese ones need the Chinese code page
    // (the suite run with LC_ALL=zh_CN.UTF-8); any other code page gets a name it can carry.
    const bool chinese = platform::ansi::CodePage() == "CP936";
    const std::string name = chinese ? "一号库区" : "Gate No.1";
    // The device keeps the name in the system code page, not in the UTF-8 of the window's text. In
    // CP936 each of the four characters takes two bytes, 8 in all; the plain ASCII name is the
    // same in both.
    const std::string name_bytes = chinese ? "\xD2\xBB\xBA\xC5\xBF\xE2\xC7\xF8" : "Gate No.1";
    std::string shown_version, shown_mac, shown_name, caption;
    bool owner_disabled = false;
    // The export returns only after the editor has closed, so the driver is queued before the call
    // and does its work during it.
    ui::testing::PushDriver([&](ui::Form& shown) {
        auto& f = dynamic_cast<quenmar::TDVRSysSetForm&>(shown);
        HWND window = Hwnd(f);
        ASSERT_TRUE(IsWindowVisible(window));
        caption = TextOf(window);
        owner_disabled = !IsWindowEnabled(host_);
        ASSERT_TRUE(ClickTab(Hwnd(*f.PageControl1), 1));
        ui::ProcessMessages();
        shown_version = TextOf(Hwnd(*f.ServerPage->SoftVersionEdit));
        shown_mac = TextOf(Hwnd(*f.ServerPage->DVRMacEdit));
        shown_name = TextOf(Hwnd(*f.ServerPage->DVRNameEdit));
        SetEditText(Hwnd(*f.ServerPage->DVRNameEdit), name);
        ui::ProcessMessages();
        EXPECT_TRUE(SaveScreenshot(window, shot));
        // BitBtn2 is clicked while the new name is still in the page. BitBtn1 then writes to the
        // device and ApplyBitBtn leaves the editor, which lets the export return.
        Click(Hwnd(*f.BitBtn2));
        Click(Hwnd(*f.BitBtn1));
        Click(Hwnd(*f.ApplyBitBtn));
    });
    EXPECT_EQ(ShowSetupForm_HikDVR(reinterpret_cast<std::uintptr_t>(host_), 0, 1, 0, 0, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0, 0),
              -1);
    EXPECT_EQ(caption, "远程配置");
    EXPECT_TRUE(owner_disabled);
    EXPECT_EQ(shown_version, "V2.0 bulid 20090318");
    EXPECT_EQ(shown_mac, "00:40:30:C5:9E:1F");
    // The sample's name is Chinese text in CP936 bytes, so it can be compared only where the
    // system reads it with that code page.
    if (chinese) {
        EXPECT_EQ(shown_name, "营业厅前台录像机");
    }
    EXPECT_TRUE(boxes.Seen().empty());

    const auto device =
        hs::ReadRecord<hik_sdk::NET_DVR_DEVICECFG>(Device().string(), hik_sdk::kGetDeviceCfg, 0);
    ASSERT_TRUE(device);
    const auto* stored = reinterpret_cast<const char*>(device->sDVRName);
    EXPECT_EQ(std::string(stored, strnlen(stored, sizeof device->sDVRName)), name_bytes);

    // Each write becomes one line of function, command, channel and result, such as
    // "NET_DVR_SetDVRConfig 101 0 1". A call logged without a command or channel gets 0 or -1, so
    // the lines keep four parts.
    std::vector<std::string> writes;
    for (const hs::CallRecord& r : hs::ReadCallsLog(Device().string()))
        if (r.function.find("Set") != std::string::npos)
            writes.push_back(r.function + " " + std::to_string(r.command.value_or(0)) + " " +
                             std::to_string(r.channel.value_or(-1)) + " " +
                             std::to_string(r.result));
    // The sum is 27 writes. The count is asserted because the checks below index into the list;
    // writes[3] is the first one after the leading group of three and goes to channel 1.
    ASSERT_EQ(writes.size(), 3u + 4u * 4u + 4u + 1u + 3u);
    EXPECT_EQ(writes.front(), "NET_DVR_SetDVRConfig 101 0 1");
    EXPECT_EQ(writes[3], "NET_DVR_SetDVRConfig 201 1 1");
    EXPECT_EQ(writes.back(), "NET_DVR_SetDVRConfig 127 0 1");
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
