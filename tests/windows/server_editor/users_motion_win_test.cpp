// The user page and the motion grid of both forms as real windows under Wine: a user added
// through the edit page's windows reaches the server's User.vrk with OK, and the grid is painted
// with real mouse messages (the pressed cell holds the capture, and losing it ends the drag).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/call_state.h"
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

class UsersMotionWinTest : public SiteWindowTest {};

TEST_P(UsersMotionWinTest, AUserAddedThroughTheWindowsReachesTheServersUserFile) {
    MessageBoxWatcher boxes;
    const fs::path users = Site() / "User" / "User.vrk";
    const std::string before = ReadText(users);
    const fs::path list_shot = Shot("user_list"), edit_shot = Shot("user_edit");
    fs::remove(list_shot);
    fs::remove(edit_shot);
    std::vector<std::string> rows;
    ui::testing::PushDriver([&](ui::Form& shown) {
        HWND window = Hwnd(shown);
        ASSERT_TRUE(ClickTab(FindByName(window, "PageControl1"), IsKX() ? 0 : 1));
        ui::ProcessMessages();
        EXPECT_TRUE(SaveScreenshot(window, list_shot));
        Click(FindByName(window, "AddUser"));
        ui::ProcessMessages();
        HWND name = FindByName(window, "EditUser");
        ASSERT_TRUE(IsWindowVisible(name));
        // The form's focus (the window's own depends on Wine's window activation under Xvfb).
        EXPECT_EQ(shown.ActiveControl(), shown.FindControl("EditUser"));
        Type(name, " carol ");
        Type(FindByName(window, "EditPassword1"), "c4r0l");
        Type(FindByName(window, "EditPassword2"), "c4r0l");
        // Shown masked.
        EXPECT_EQ(SendMessageW(FindByName(window, "EditPassword1"), EM_GETPASSWORDCHAR, 0, 0), '#');
        for (const char* box : {"UserChkBox2", "UserChkBox5", "PrvChkBox1", "PrvChkBox2",
                                "PrvChkBox3"})
            Click(FindByName(window, box));
        ui::ProcessMessages();
        EXPECT_TRUE(SaveScreenshot(window, edit_shot));
        Click(FindByName(window, "BitBtnAddOver"));
        ui::ProcessMessages();
        rows = shown.Get<ui::ListBox>("ListBoxUser").Items();
        EXPECT_TRUE(IsWindowVisible(FindByName(window, "ListBoxUser")));
        Click(FindByName(window, "BitBtn1"));
    });
    EXPECT_EQ(Open(), -1);
    EXPECT_TRUE(boxes.Seen().empty());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "carol");
    std::string record(IsKX() ? 110 : 112, '\0');
    record.replace(0, 5, "carol");
    record.replace(32, 5, "c4r0l");
    record[65] = record[68] = 1;
    for (int c = 0; c < 3; ++c) record[static_cast<std::size_t>((IsKX() ? 74 : 76) + c)] = 1;
    EXPECT_EQ(ReadText(users), before + record);
    EXPECT_TRUE(fs::exists(list_shot));
    EXPECT_TRUE(fs::exists(edit_shot));
}

TEST_P(UsersMotionWinTest, TheGridIsPaintedWithRealMouseMessages) {
    MessageBoxWatcher boxes;
    const fs::path shot = Shot("motion_drag");
    fs::remove(shot);
    std::vector<int> tags;
    int set_after_capture_lost = -1;
    bool apply_after_drag = false;
    std::string staged;
    ui::testing::PushDriver([&](ui::Form& shown) {
        auto& editor = dynamic_cast<quenmar::TServerEditorForm&>(shown);
        HWND window = Hwnd(shown);
        ASSERT_TRUE(ClickTab(FindByName(window, "PageControl1"), 3));
        ui::ProcessMessages();
        // Clear all, without the automatic schedule that would need an area: applied.
        Click(FindByName(window, "BitBtn12"));
        if (editor.Motion().CheckBox6->Checked()) Click(FindByName(window, "CheckBox6"));
        Click(FindByName(window, "ApplyBitBtn"));
        ui::ProcessMessages();
        EXPECT_FALSE(IsWindowEnabled(FindByName(window, "ApplyBitBtn")));
        const int w = IsKX() ? 32 : 35, h = IsKX() ? 32 : 29;
        // The cells are drawn on the panel, which takes the mouse messages over them.
        HWND panel = FindByName(window, "AlarmPanel");
        ASSERT_NE(panel, nullptr);
        // Press on the first cell and drag right and down over two more.
        Mouse(panel, WM_LBUTTONDOWN, 4, 4, MK_LBUTTON);
        EXPECT_EQ(GetCapture(), panel);
        Mouse(panel, WM_MOUSEMOVE, w + 4, 4, MK_LBUTTON);
        Mouse(panel, WM_MOUSEMOVE, w + 4, h + 4, MK_LBUTTON);
        Mouse(panel, WM_LBUTTONUP, w + 4, h + 4);
        EXPECT_EQ(GetCapture(), nullptr);
        apply_after_drag = IsWindowEnabled(FindByName(window, "ApplyBitBtn"));
        // A press whose capture another window takes: the drag ends there.
        Mouse(panel, WM_RBUTTONDOWN, 2 * w + 4, 4, MK_RBUTTON);
        SetCapture(host_);
        ReleaseCapture();
        set_after_capture_lost = editor.MotionMarkClear;
        Mouse(panel, WM_MOUSEMOVE, 2 * w + 4, 4);
        for (const ui::Shape* cell : editor.Motion().MotionGrid) tags.push_back(cell->Tag());
        ui::ProcessMessages();
        EXPECT_TRUE(SaveScreenshot(window, shot));
        // After the platform's own repaint, a marked cell shows the green hatch, an unmarked
        // one none.
        const Capture picture = CaptureWindow(window);
        RECT frame{};
        GetWindowRect(window, &frame);
        RECT grid{};
        GetWindowRect(panel, &grid);
        auto greens = [&](int column) {
            const RECT r{grid.left + column * w, grid.top, grid.left + (column + 1) * w,
                         grid.top + h};
            int count = 0;
            for (int y = r.top + 1; y < r.bottom - 1; ++y)
                for (int x = r.left + 1; x < r.right - 1; ++x)
                    if (picture.Pixel(x - frame.left, y - frame.top) == 0x00FF00) ++count;
            return count;
        };
        EXPECT_GT(greens(0), 0);
        EXPECT_EQ(greens(2), 0);
        Click(FindByName(window, "ApplyBitBtn"));
        ui::ProcessMessages();
        staged = ReadText(quenmar::StagingFolder + "AlarmSet.Ext");
        Click(FindByName(window, "BitBtn1"));
    });
    EXPECT_EQ(Open(), -1);
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_TRUE(apply_after_drag);
    EXPECT_EQ(set_after_capture_lost, 0);
    const int columns = IsKX() ? 11 : 10;
    ASSERT_EQ(tags.size(), static_cast<std::size_t>(IsKX() ? 99 : 100));
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const bool marked = i == 0 || i == 1 || i == static_cast<std::size_t>(columns + 1);
        EXPECT_EQ(tags[i], marked ? 1 : 0) << i;
    }
    // The server's file holds the drawn rows.
    const std::string file = (Site() / "SysConfig" / "AlarmSet.Ext").string();
    char row[64];
    GetPrivateProfileStringA("ALARM MOTION0", "1", "", row, sizeof row, file.c_str());
    EXPECT_EQ(std::string(row), std::string("11") + std::string(columns - 2, '0'));
    GetPrivateProfileStringA("ALARM MOTION0", "2", "", row, sizeof row, file.c_str());
    EXPECT_EQ(std::string(row), std::string("01") + std::string(columns - 2, '0'));
    EXPECT_NE(staged.find("[ALARM MOTION0]"), std::string::npos);
    EXPECT_TRUE(fs::exists(shot));
}

INSTANTIATE_TEST_SUITE_P(Forms, UsersMotionWinTest, ::testing::Values("kx", "qz"));

}  // namespace
