// The recording-server editor as a real window under Wine, opened through ShowSetupForm on a
// copy of each sample site served by the stand-in TCPClientDLL.dll, and driven through its
// windows as a user would: find the controls by name, click, type, Apply, OK. The server's files
// are compared afterwards; the system page of each form is photographed.
#include <gtest/gtest.h>
#include <stdlib.h>

// clang-format off
#include <windows.h>
// clang-format on

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/call_state.h"
#include "dialogs/cam_set_form.h"
#include "dialogs/preset_pos_form.h"
#include "dialogs/rec_time_set_form.h"
#include "entry/exports.h"
#include "platform/ui/testing.h"
#include "server_editor/motion_page.h"
#include "server_editor/site_text.h"
#include "server_editor/sys_set_form.h"
#include "standins/tcpclient/tcpclient_standin.h"
#include "windows/server_editor/site_window_fixture.h"
#include "windows/support/win_ui.h"

namespace {

namespace fs = std::filesystem;
namespace tc = standins::tcpclient;
using namespace wintest;
using editor_test::ReadText;
using editor_test::WithKeys;
using editor_test::WithLines;
using editor_test::WithSectionLines;

class ServerEditorWinTest : public SiteWindowTest {};

// An edit box's text, or a list box's items one a line.
BOOL CALLBACK AddLoadedText(HWND h, LPARAM lp) {
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    std::string text;
    if (std::wstring(cls) == L"Edit") {
        text = TextOf(h);
    } else if (std::wstring(cls) == L"ListBox") {
        const auto count = SendMessageW(h, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t item[512] = {};
            SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            text += Utf8(item) + "\n";
        }
    } else {
        return TRUE;
    }
    if (!NameOf(h).empty())
        (*reinterpret_cast<std::map<std::string, std::string>*>(lp))[NameOf(h)] = text;
    return TRUE;
}

// The texts of the edit and list boxes under a window, by control name.
std::map<std::string, std::string> LoadedTexts(HWND top) {
    std::map<std::string, std::string> texts;
    EnumChildWindows(top, AddLoadedText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// The first top-level window of this thread other than the host's to be shown, and its edit and
// list boxes' texts at that moment: what the first visible frame holds.
struct FirstShown {
    HWND host = nullptr;
    HWND window = nullptr;
    std::map<std::string, std::string> texts;
};
FirstShown* g_first_shown = nullptr;

LRESULT CALLBACK WatchShowWindow(int code, WPARAM wp, LPARAM lp) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && m->message == WM_SHOWWINDOW && m->wParam &&
        !(GetWindowLongW(m->hwnd, GWL_STYLE) & WS_CHILD) && m->hwnd != g_first_shown->host &&
        !g_first_shown->window) {
        g_first_shown->window = m->hwnd;
        g_first_shown->texts = LoadedTexts(m->hwnd);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// The editor's window appears only once its pages are loaded: its first visible frame already
// shows the site's values, as it shows them once open.
TEST_P(ServerEditorWinTest, TheFirstVisibleFrameHoldsTheLoadedValues) {
    FirstShown first;
    first.host = host_;
    g_first_shown = &first;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchShowWindow, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    std::map<std::string, std::string> open_texts;
    HWND editor = nullptr;
    ui::testing::PushDriver([&](ui::Form& shown) {
        editor = Hwnd(shown);
        open_texts = LoadedTexts(editor);
        shown.Close();
    });
    EXPECT_EQ(Open(), -1);
    UnhookWindowsHookEx(hook);
    g_first_shown = nullptr;
    ASSERT_EQ(first.window, editor);
    int filled = 0;
    for (const auto& [name, text] : first.texts) {
        EXPECT_EQ(text, open_texts[name]) << name;
        if (!text.empty()) ++filled;
    }
    // The KX editor opens on the user list, the QZ editor on the system settings.
    EXPECT_GE(filled, IsKX() ? 1 : 10);
}

TEST_P(ServerEditorWinTest, EditApplyAndOkThroughTheWindows) {
    MessageBoxWatcher boxes;
    const auto shot = HostPath(QUENMAR_BINARY_DIR "/screenshots/server_editor_" +
                               std::string(GetParam()) + "_system_page.png");
    fs::create_directories(shot.parent_path());
    fs::remove(shot);
    const std::string before = ReadText(SysSet());
    std::string caption, staged;
    bool owner_disabled = false, applied = false;
    ui::testing::PushDriver([&](ui::Form& shown) {
        HWND window = Hwnd(shown);
        ASSERT_TRUE(IsWindowVisible(window));
        caption = TextOf(window);
        owner_disabled = !IsWindowEnabled(host_);
        HWND pages = FindByName(window, "PageControl1");
        ASSERT_TRUE(ClickTab(pages, IsKX() ? 1 : 0));
        ui::ProcessMessages();
        Click(FindByName(window, "CheckBox2"));
        Click(FindByName(window, "DelFirstRadioBtn"));
        SetEditText(FindByName(window, "SpinEdit3"), "45");
        SelectCombo(FindByName(window, "OutTypeComboBox"), 1);
        CheckListViewRow(FindByName(window, "DriveListView"), 1, false);
        ui::ProcessMessages();
        EXPECT_TRUE(SaveScreenshot(window, shot));
        ASSERT_TRUE(ClickTab(pages, 6));
        ui::ProcessMessages();
        SetEditText(FindByName(window, "SpinEdit4"), "6000");
        HWND apply = FindByName(window, "ApplyBitBtn");
        EXPECT_TRUE(IsWindowEnabled(apply));
        Click(apply);
        ui::ProcessMessages();
        applied = !IsWindowEnabled(apply);
        staged = ReadText(quenmar::StagingFolder + "SysSet.Ext");
        Click(FindByName(window, "BitBtn1"));
    });
    EXPECT_EQ(Open(), -1);
    EXPECT_EQ(caption, quenmar::LanguageChinese ? "远程配置" : "Remote Config");
    EXPECT_TRUE(owner_disabled);
    EXPECT_TRUE(applied);
    EXPECT_TRUE(boxes.Seen().empty());

    const std::string expected = WithLines(
        before,
        IsKX()
            ? std::vector<std::pair<std::string, std::string>>{{"VideoLostBeep=1",
                                                                "VideoLostBeep=0"},
                                                               {"DeleteFirstFile=0",
                                                                "DeleteFirstFile=1"},
                                                               {"BackRecTime=20", "BackRecTime=45"},
                                                               {"TransmitPort=5060",
                                                                "TransmitPort=6000"},
                                                               {"OutType=0", "OutType=1"},
                                                               {"UseState=2201", "UseState=2200"}}
            : std::vector<std::pair<std::string, std::string>>{
                  {"VideoLostBeep=1", "VideoLostBeep=0"},
                  {"DeleteFirstFile=0", "DeleteFirstFile=1"},
                  {"BackRecTime=30", "BackRecTime=45"},
                  {"TransmitPort=6050", "TransmitPort=6000"},
                  {"OutType=0", "OutType=1"},
                  {"UseState=22011", "UseState=22001"}});
    EXPECT_EQ(staged, expected);
    EXPECT_EQ(ReadText(SysSet()), expected);
    std::vector<std::string> uploads;
    for (const tc::CallRecord& c : tc::ReadCallsLog(Site().string()))
        if (c.function == "QZ_UploadFile" && c.result == 0) uploads.push_back(c.remote);
    EXPECT_EQ(uploads.size(), IsKX() ? 7u : 8u);
    if (!IsKX() && uploads.size() > 2) {
        EXPECT_EQ(uploads[2], "SysConfig\\TVCard.Ext");
    }
    EXPECT_EQ(tc::ReadCommandsLog(Site().string()), std::vector<std::string>{"!!!!APPLYALL"});
    EXPECT_TRUE(fs::exists(shot));
}

// The alarm-input and control-devices pages through their windows: an input picked on its tab,
// a linked channel ticked and its preset chosen in the preset dialog, Apply; a camera edited in
// the camera dialog, the PTZ port picked; OK. The server's files hold exactly those edits.
TEST_P(ServerEditorWinTest, AlarmInputAndControlPagesThroughTheWindows) {
    MessageBoxWatcher boxes;
    const fs::path sensors = Site() / "SysConfig" / "SensorSet.Ext";
    const fs::path cameras = Site() / "SysConfig" / "CameraSet.Ext";
    const std::string sensors_before = ReadText(sensors), cameras_before = ReadText(cameras);
    std::string preset_shown, row_preset, camera_channel, camera_type;
    bool applied = false;
    ui::testing::PushDriver([&](ui::Form& shown) {
        HWND window = Hwnd(shown);
        HWND pages = FindByName(window, "PageControl1");
        ASSERT_TRUE(ClickTab(pages, 4));
        ui::ProcessMessages();
        ASSERT_TRUE(ClickTab(FindByName(window, "SensorChnTabSet"), 2));
        HWND links = FindByName(window, "LinkChnListView");
        CheckListViewRow(links, 3, true);
        ui::testing::PushDriver([&](ui::Form& dialog) {
            auto& d = dynamic_cast<quenmar::TPresetPosForm&>(dialog);
            preset_shown = TextOf(Hwnd(*d.PosComboBox));
            SelectCombo(Hwnd(*d.PosComboBox), 12);
            Click(Hwnd(*d.BitBtn1));
        });
        DoubleClickRow(links, 3);
        ui::ProcessMessages();
        row_preset = ListViewText(links, 3, 1);
        HWND apply = FindByName(window, "ApplyBitBtn");
        EXPECT_TRUE(IsWindowEnabled(apply));
        Click(apply);
        ui::ProcessMessages();
        applied = !IsWindowEnabled(apply);

        ASSERT_TRUE(ClickTab(pages, 5));
        ui::ProcessMessages();
        HWND list = FindByName(window, "ListView2");
        SelectListViewRow(list, 0);
        ui::testing::PushDriver([&](ui::Form& dialog) {
            auto& d = dynamic_cast<quenmar::TCamSetForm&>(dialog);
            camera_channel = TextOf(Hwnd(*d.ComboBox1));
            camera_type = TextOf(Hwnd(*d.ComboBox2));
            SelectCombo(Hwnd(*d.ComboBox2), 2);
            SetEditText(Hwnd(*d.SpinEdit1), "77");
            SelectCombo(Hwnd(*d.ComboBox3), 8);
            SelectCombo(Hwnd(*d.ComboBox4), 1);
            Click(Hwnd(*d.BitBtn1));
        });
        Click(FindByName(window, "BitBtn15"));
        ui::ProcessMessages();
        EXPECT_EQ(ListViewText(list, 0, 2), "77");
        HWND port = FindByName(window, "PTZComboBox");
        SelectCombo(port,
                    static_cast<int>(SendMessageW(port, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(L"COM4"))));
        ui::ProcessMessages();
        Click(FindByName(window, "BitBtn1"));
    });
    EXPECT_EQ(Open(), -1);
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_TRUE(applied);
    EXPECT_EQ(preset_shown, quenmar::LanguageChinese ? "无" : "NULL");
    EXPECT_EQ(row_preset, "12");
    EXPECT_EQ(camera_channel, "1");
    EXPECT_EQ(camera_type, quenmar::CamTypes[1]);

    const std::string link_line = [&] {
        const std::size_t at = sensors_before.find("[SENSOR2]");
        const std::size_t key = sensors_before.find("LinkChn=", at);
        return sensors_before.substr(key, sensors_before.find("\r\n", key) - key);
    }();
    std::string linked = link_line;
    linked.replace(8 + 9, 3, "112");
    EXPECT_EQ(ReadText(sensors),
              WithSectionLines(sensors_before, "SENSOR2", {{link_line, linked}}));
    const std::string port_line = IsKX() ? "CtrlPort=2" : "CtrlPort=6";
    const std::vector<std::pair<std::string, std::string>> camera =
        IsKX() ? std::vector<std::pair<std::string, std::string>>{{"CamType=1", "CamType=2"},
                                                                  {"CamNo=12", "CamNo=77"},
                                                                  {"Protocol=4", "Protocol=8"},
                                                                  {"Baudrate=2", "Baudrate=1"}}
               : std::vector<std::pair<std::string, std::string>>{{"CamType=1", "CamType=2"},
                                                                  {"CamNo=20", "CamNo=77"},
                                                                  {"Protocol=5", "Protocol=8"},
                                                                  {"Baudrate=0", "Baudrate=1"}};
    EXPECT_EQ(ReadText(cameras),
              WithSectionLines(WithLines(cameras_before, {{port_line, "CtrlPort=3"}}), "ENCODER0",
                               camera));
}

// The video page through its windows: a channel picked on its tab, a value typed, a record
// segment added through the time-segment dialog (the QZ form's full day: its last segment
// narrowed first), Apply, OK. The server's TvCard.Ext holds exactly those edits; the compression
// and schedule sub-pages are photographed (every page in both languages: language_win_test.cpp).
TEST_P(ServerEditorWinTest, VideoPageThroughTheWindows) {
    constexpr int H = 3600, M = 60;
    MessageBoxWatcher boxes;
    const fs::path tv = Site() / "SysConfig" / "TvCard.Ext";
    const std::string before = ReadText(tv);
    auto shot = [&](const std::string& what) {
        const fs::path file = HostPath(QUENMAR_BINARY_DIR "/screenshots/server_editor_" +
                                       std::string(GetParam()) + "_video_" + what + ".png");
        fs::create_directories(file.parent_path());
        fs::remove(file);
        return file;
    };
    const fs::path compression = shot("compression"), schedule = shot("schedule");
    // Answers the next time-segment dialog: times, the KX main frame rate or the QZ mode, OK.
    auto segment = [this](int start, int end, int rate_or_mode, std::string* caption) {
        ui::testing::PushDriver([=, this](ui::Form& shown) {
            auto& d = dynamic_cast<quenmar::TRecTimeSetForm&>(shown);
            if (caption) *caption = TextOf(Hwnd(d));
            SetPickerTime(Hwnd(*d.DateTimePicker1), start);
            SetPickerTime(Hwnd(*d.DateTimePicker2), end);
            if (IsKX())
                DragTrackBar(Hwnd(*d.FrameRateTrackBar), rate_or_mode);
            else
                SelectCombo(Hwnd(*d.ComboBox1), rate_or_mode);
            Click(Hwnd(*d.BitBtn1));
        });
    };
    std::string staged, dialog_caption;
    bool applied = false;
    int rows = 0;
    ui::testing::PushDriver([&](ui::Form& shown) {
        HWND window = Hwnd(shown);
        ASSERT_TRUE(ClickTab(FindByName(window, "PageControl1"), 2));
        ui::ProcessMessages();
        ASSERT_TRUE(ClickTab(FindByName(window, "SelectChnTabSet"), 1));
        ui::ProcessMessages();
        HWND sub_pages = FindByName(window, "PageControl2");
        ASSERT_TRUE(ClickTab(sub_pages, 1));
        ui::ProcessMessages();
        EXPECT_TRUE(SaveScreenshot(window, compression));
        ASSERT_TRUE(ClickTab(sub_pages, 2));
        ui::ProcessMessages();
        SetEditText(FindByName(window, "SpinEdit1"), "21");
        HWND monday = FindByName(window, "RecordListView0");
        if (!IsKX()) {
            segment(20 * H, 22 * H, 1, nullptr);
            DoubleClickRow(monday, 2);
            ui::ProcessMessages();
        }
        segment(IsKX() ? 19 * H : 22 * H + 30 * M, IsKX() ? 20 * H + 30 * M : 23 * H + 30 * M,
                IsKX() ? 12 : 0, &dialog_caption);
        Click(FindByName(window, "RecAddBitBtn"));
        ui::ProcessMessages();
        rows = static_cast<int>(SendMessageW(monday, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_TRUE(SaveScreenshot(window, schedule));
        HWND apply = FindByName(window, "ApplyBitBtn");
        EXPECT_TRUE(IsWindowEnabled(apply));
        Click(apply);
        ui::ProcessMessages();
        applied = !IsWindowEnabled(apply);
        staged = ReadText(quenmar::StagingFolder + "Tvcard.ext");
        Click(FindByName(window, "BitBtn1"));
    });
    EXPECT_EQ(Open(), -1);
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_TRUE(applied);
    EXPECT_EQ(dialog_caption, quenmar::LanguageChinese ? "录像设置" : "Record settings");
    EXPECT_EQ(rows, IsKX() ? 3 : 4);
    const std::string monday =
        IsKX() ? "3,08:00-12:00,35,21,13:00-18:00,35,21,19:00-20:30,22,35,"
               : "4,00:00-07:59,92,08:00-19:59,91,20:00-22:00,92,22:30-23:30,91,";
    const std::string expected = WithKeys(WithKeys(before, "ENCODER1", {{"SecondPerFile", "21"}}),
                                          "RECORD TABLE1", {{"1", monday}});
    EXPECT_EQ(staged, expected);
    EXPECT_EQ(ReadText(tv), expected);
    EXPECT_TRUE(fs::exists(compression));
    EXPECT_TRUE(fs::exists(schedule));
}

// Runs every test of the suite once per form; the value is what GetParam() returns and also ends
// up in the screenshot names.
INSTANTIATE_TEST_SUITE_P(Forms, ServerEditorWinTest, ::testing::Values("kx", "qz"));

}  // namespace
