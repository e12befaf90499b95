// Both recording-server editors in both languages as real windows under Wine: every page of
// each form photographed in English and in Chinese, and the QZ form switched to Chinese by a
// click on its language button. The screenshots land in screenshots/ of the build folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/call_state.h"
#include "entry/exports.h"
#include "platform/ui/testing.h"
#include "server_editor/sys_set_form.h"
#include "standins/tcpclient/tcpclient_standin.h"
#include "windows/server_editor/site_window_fixture.h"
#include "windows/support/win_ui.h"

namespace {

namespace fs = std::filesystem;
namespace tc = standins::tcpclient;
using namespace wintest;

struct PageTexts {
    const char* chinese;
    const char* english;
};

class LanguageWinTest : public SiteWindowTest {
  protected:
    // Brings each page of PageControl1 to the front, checks its tab's text and photographs it.
    void PhotographEveryPage(HWND window, const char* language) {
        HWND pages = FindByName(window, "PageControl1");
        ASSERT_NE(pages, nullptr);
        const bool chinese = quenmar::LanguageChinese != 0;
        ASSERT_EQ(TabCount(pages), 8);
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(ClickTab(pages, i));
            ui::ProcessMessages();
            const PageTexts& texts = (IsKX() ? kKXPages : kQZPages)[i];
            EXPECT_EQ(TabText(pages, i), chinese ? texts.chinese : texts.english) << i;
            const fs::path shot = Shot(std::string(language) + "_page" + std::to_string(i));
            fs::remove(shot);
            EXPECT_TRUE(SaveScreenshot(window, shot));
            EXPECT_TRUE(fs::exists(shot)) << shot;
        }
        ASSERT_TRUE(ClickTab(pages, IsKX() ? 1 : 0));
        ui::ProcessMessages();
    }

    static constexpr PageTexts kKXPages[8] = {
        {"系统用户管理", "System user settings"}, {"系统参数设置", "System settings"},
        {"图像属性及自动录像参数设置", "Video settings"}, {"移动报警录像设置", "Motion detection"},
        {"报警探头设置", "Alarm sensor"},         {"控制设备设置", "PTZ settings"},
        {"其它设置", "Other settings"},           {"叠加信息设置", "叠加信息设置"},
    };
    // Designed "电子地图及网络端口"; the caption table's Chinese text after a switch.
    static constexpr PageTexts kQZPages[8] = {
        {"系统参数设置", "System settings"},     {"系统用户管理", "System user settings"},
        {"图像属性及自动录像参数设置", "Video settings"}, {"移动报警录像设置", "Motion detection"},
        {"报警探头设置", "Alarm sensor"},        {"控制设备设置", "PTZ settings"},
        {"网络端口设置", "Network port settings"}, {"报警通知", "Notice"},
    };
};

// The suite runs in Wine's default (English) system language: the editors open in English; the
// KX form, which cannot switch, is then built once more for Chinese over the same staged files.
TEST_P(LanguageWinTest, EveryPageInBothLanguages) {
    MessageBoxWatcher boxes;
    bool switched = false, apply_left_alone = false;
    ui::testing::PushDriver([&](ui::Form& shown) {
        HWND window = Hwnd(shown);
        ASSERT_EQ(quenmar::LanguageChinese, 0);
        EXPECT_EQ(TextOf(window), "Remote Config");
        PhotographEveryPage(window, "en");
        if (IsKX()) {
            EXPECT_FALSE(IsWindowEnabled(FindByName(window, "CnRadioBtn")));
            quenmar::LanguageChinese = 1;
            auto chinese = std::make_unique<quenmar::TKXSysSetForm>();
            ui::testing::PushDriver([&](ui::Form& f) {
                EXPECT_EQ(TextOf(Hwnd(f)), "远程配置");
                EXPECT_EQ(TextOf(FindByName(Hwnd(f), "BitBtn1")), "发    送");
                PhotographEveryPage(Hwnd(f), "zh");
                f.Close();
            });
            chinese->ShowModal();
            quenmar::LanguageChinese = 0;
            quenmar::FillDeviceNameTables();
        } else {
            HWND apply = FindByName(window, "ApplyBitBtn");
            Click(FindByName(window, "CnRadioBtn"));
            ui::ProcessMessages();
            switched = quenmar::LanguageChinese == 1;
            apply_left_alone = !IsWindowEnabled(apply);
            EXPECT_EQ(TextOf(window), "远程配置");
            EXPECT_EQ(TextOf(FindByName(window, "SMSCheckBox")), "报警触发时发送短信通知");
            EXPECT_EQ(TextOf(FindByName(window, "EnRadioBtn")), "英  文");
            PhotographEveryPage(window, "zh");
        }
        shown.Close();
    });
    EXPECT_EQ(Open(), -1);
    if (!IsKX()) {
        EXPECT_TRUE(switched);
        EXPECT_TRUE(apply_left_alone);
        EXPECT_EQ(quenmar::CamTypes[0], "固定摄像机");
    }
    EXPECT_TRUE(boxes.Seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, LanguageWinTest, ::testing::Values("kx", "qz"));

}  // namespace
