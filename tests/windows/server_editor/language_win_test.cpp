// Both recording-server editors as real windows under Wine: every page of each form photographed
// in the system's language, and the QZ form switched both ways by its language buttons. The
// screenshots land in screenshots/ of the build folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
    const PageTexts* Pages() const { return IsKX() ? kKXPages : kQZPages; }
    // The tab texts of PageControl1 as the window holds them, without showing any page.
    static std::vector<std::string> Tabs(HWND tabs) {
        std::vector<std::string> texts;
        for (int i = 0; i < TabCount(tabs); ++i) texts.push_back(TabText(tabs, i));
        return texts;
    }
    std::vector<std::string> Expected(bool chinese, bool designed) const {
        std::vector<std::string> texts;
        for (int i = 0; i < 8; ++i)
            texts.push_back(chinese ? Pages()[i].chinese : Pages()[i].english);
        // The QZ form's design-time text, which only a switch to Chinese replaces.
        if (chinese && designed && !IsKX()) texts[6] = "电子地图及网络端口";
        return texts;
    }
    static std::vector<std::string> VideoTabs(bool chinese) {
        if (chinese) return {"视频属性", "压缩及传输参数", "自动录像设置"};
        return {"Properties", "Compress/Trans", "Record schedule"};
    }
    // Clicks the language button and checks every tab, of the frame and of the video page's
    // page control, none of whose other pages has been shown.
    void SwitchAndCheckTabs(HWND window, bool to_chinese) {
        Click(FindByName(window, to_chinese ? "CnRadioBtn" : "EnRadioBtn"));
        ui::ProcessMessages();
        ASSERT_EQ(quenmar::LanguageChinese, to_chinese ? 1 : 0);
        EXPECT_EQ(Tabs(FindByName(window, "PageControl1")), Expected(to_chinese, false));
        HWND video = FindByName(window, "PageControl2");
        ASSERT_NE(video, nullptr);
        std::vector<std::string> shown = Tabs(video);
        shown.resize(std::min<std::size_t>(shown.size(), 3));
        EXPECT_EQ(shown, VideoTabs(to_chinese));
    }

    // Brings each page of PageControl1 to the front, checks its tab's text and photographs it.
    void PhotographEveryPage(HWND window, const char* language) {
        HWND pages = FindByName(window, "PageControl1");
        ASSERT_NE(pages, nullptr);
        const bool chinese = quenmar::LanguageChinese != 0;
        ASSERT_EQ(TabCount(pages), 8);
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(ClickTab(pages, i));
            ui::ProcessMessages();
            EXPECT_EQ(TabText(pages, i), chinese ? Pages()[i].chinese : Pages()[i].english) << i;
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

// The suite runs this twice: in Wine's default system (English, code page 1252), where the
// editors open in English and the English pages are photographed, and under a Chinese system
// (GBK), where they open in Chinese and the Chinese pages are photographed, with the samples'
// Chinese names as a user there sees them. The QZ form switches both ways, with the tabs of
// pages never shown checked after each switch.
TEST_P(LanguageWinTest, EveryPageInTheSystemsLanguageAndTheTabsOfBoth) {
    const bool chinese_system = GetACP() == 936;
    MessageBoxWatcher boxes;
    bool apply_left_alone = false;
    ui::testing::PushDriver([&](ui::Form& shown) {
        HWND window = Hwnd(shown);
        ASSERT_EQ(quenmar::LanguageChinese, chinese_system ? 1 : 0);
        EXPECT_EQ(TextOf(window), chinese_system ? "远程配置" : "Remote Config");
        EXPECT_EQ(Tabs(FindByName(window, "PageControl1")), Expected(chinese_system, true));
        if (IsKX()) {
            EXPECT_FALSE(IsWindowEnabled(FindByName(window, "CnRadioBtn")));
            if (chinese_system) EXPECT_EQ(TextOf(FindByName(window, "BitBtn1")), "发    送");
        } else {
            HWND apply = FindByName(window, "ApplyBitBtn");
            HWND pages = FindByName(window, "PageControl1");
            // The video page once, so that its own page control has windows; its other pages
            // stay unshown.
            ASSERT_TRUE(ClickTab(pages, 2));
            ASSERT_TRUE(ClickTab(pages, 0));
            ui::ProcessMessages();
            SwitchAndCheckTabs(window, !chinese_system);
            SwitchAndCheckTabs(window, chinese_system);
            apply_left_alone = !IsWindowEnabled(apply);
            EXPECT_EQ(TextOf(window), chinese_system ? "远程配置" : "Remote Config");
        }
        PhotographEveryPage(window, chinese_system ? "zh" : "en");
        if (!IsKX() && chinese_system) {
            EXPECT_EQ(TextOf(FindByName(window, "SMSCheckBox")), "报警触发时发送短信通知");
            EXPECT_EQ(TextOf(FindByName(window, "EnRadioBtn")), "英  文");
        }
        shown.Close();
    });
    EXPECT_EQ(Open(), -1);
    if (!IsKX()) {
        EXPECT_TRUE(apply_left_alone);
        EXPECT_EQ(quenmar::CamTypes[0], chinese_system ? "固定摄像机" : "Fixed camera");
    }
    EXPECT_TRUE(boxes.Seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, LanguageWinTest, ::testing::Values("kx", "qz"));

}  // namespace
