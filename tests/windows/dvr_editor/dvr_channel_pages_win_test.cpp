// The users, channel video and motion pages of the DVR editor as real windows under Wine,
// driven through their windows (the copy-to dialog and the mouse on the motion grid included),
// with a picture of each page; the device's records are checked after the write.
#include <cstring>

#include "dialogs/chn_select_form.h"
#include "windows/dvr_editor/dvr_win_fixture.h"

namespace {

using namespace dvr_wintest;

// The record fields are fixed-size byte arrays and a full one has no terminating zero, so the
// length is capped at the field's size. "Duty B" in a 32-byte field stops at its first zero after
// 6 characters, while a name of 32 characters comes back whole without reading into the next
// field.
std::string Text(const std::uint8_t* field, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(field),
                       strnlen(reinterpret_cast<const char*>(field), size));
}

TEST_F(DvrPagesWinTest, UsersPageEditsASlot) {
    MessageBoxWatcher boxes;
    bool focus_on_password = false, name_enabled = true;
    wchar_t mask = 0;
    // The lambda runs inside the export, while the editor is open. What can be seen only then is
    // kept in the captured locals. Run clicks the write and leave buttons after the lambda
    // returns, so the device's records are read only once Run is back.
    EXPECT_EQ(Run("small",
                  [&](TDVRSysSetForm& f) {
                      quenmar::TUserPage& p = *f.UserPage;
                      ShowPage(f, 0);
                      // Row 0 is opened just to read whether its name box is enabled. Nothing is
                      // typed there, and BitBtn4 is clicked before row 2 is chosen for the real
                      // edit.
                      SelectListBox(Hwnd(*p.ListBoxUser), 0);
                      Click(Hwnd(*p.ChangeUser));
                      ui::ProcessMessages();
                      name_enabled = IsWindowEnabled(Hwnd(*p.EditUser));
                      Click(Hwnd(*p.BitBtn4));
                      SelectListBox(Hwnd(*p.ListBoxUser), 2);
                      Click(Hwnd(*p.ChangeUser));
                      ui::ProcessMessages();
                      // GetFocus knows only the calling thread's windows, so this works because
                      // the driver runs on the editor's own thread. It is read before the
                      // following steps touch other controls.
                      focus_on_password = GetFocus() == Hwnd(*p.EditPassword1);
                      mask = static_cast<wchar_t>(
                          SendMessageW(Hwnd(*p.EditPassword1), EM_GETPASSWORDCHAR, 0, 0));
                      SetEditText(Hwnd(*p.EditUser), "Duty B");
                      SetEditText(Hwnd(*p.EditPassword1), "Zb#2027");
                      SetEditText(Hwnd(*p.EditPassword2), "Zb#2027");
                      // The address boxes take hexadecimal text, one byte each: "c3" in box 5 has
                      // to arrive as byMACAddr[5] == 0xC3.
                      SetEditText(Hwnd(*p.EditPhyIP[5]), "c3");
                      Click(Hwnd(*p.UserChkBox[3]));
                      Click(Hwnd(*p.PrvChkBox[1]));
                      Picture(f, "dvr_user_page");
                      Click(Hwnd(*p.BitBtnAddOver));
                      ui::ProcessMessages();
                  }),
              -1);
    EXPECT_FALSE(name_enabled);
    EXPECT_TRUE(focus_on_password);
    EXPECT_EQ(mask, L'*');
    EXPECT_TRUE(boxes.Seen().empty());
    const auto users = Held<hik_sdk::NET_DVR_USER_EX>(hik_sdk::kGetUserCfgEx);
    const hik_sdk::NET_DVR_USER_INFO_EX& u = users.struUser[2];
    EXPECT_EQ(Text(u.sUserName, 32), "Duty B");
    EXPECT_EQ(Text(u.sPassword, 16), "Zb#2027");
    EXPECT_EQ(u.byMACAddr[5], 0xC3);
    EXPECT_EQ(u.dwLocalRight[3], 1u);
    EXPECT_EQ(u.dwRemoteRight[3], 1u);
    // Bit n stands for channel n + 1. The click on PrvChkBox[1] clears bit 1, which turns 0xF into
    // 0xD and leaves channels 1, 3 and 4.
    EXPECT_EQ(u.dwNetPreviewRight, 0xDu);  // channel 2 taken off
}

TEST_F(DvrPagesWinTest, ChannelPageWithACustomBitrateAndTheCopyTo) {
    MessageBoxWatcher boxes;
    bool custom_enabled = false, edits_greyed = false;
    EXPECT_EQ(Run("small",
                  [&](TDVRSysSetForm& f) {
                      quenmar::TChannelPage& p = *f.ChannelPage;
                      ShowPage(f, 2);
                      SetEditText(Hwnd(*p.CameraNameEdit), "Gate A");
                      SelectCombo(Hwnd(*p.RecComboBox6), 22);
                      custom_enabled = IsWindowEnabled(Hwnd(*p.RecEdit1));
                      SetEditText(Hwnd(*p.RecEdit1), "1500");
                      Picture(f, "dvr_channel_page");
                      // A failed ASSERT leaves only this lambda. Run's own driver still goes on to
                      // click BitBtn1 and ApplyBitBtn, so the editor is not left open with the
                      // export waiting.
                      ASSERT_TRUE(ClickTab(Hwnd(*p.PageControl2), 1));
                      ASSERT_TRUE(ClickTab(Hwnd(*p.RecordTabSet), 3));
                      ui::ProcessMessages();
                      // A click toggles the box, so it is sent only when the sample has the box
                      // unticked. Day 3 then ends as recorded all day whatever the sample holds.
                      if (!p.RecCheckBox[3]->Checked()) Click(Hwnd(*p.RecCheckBox[3]));
                      edits_greyed = !IsWindowEnabled(Hwnd(*p.RecordSchedule->EditOf(3, 1)));
                      Picture(f, "dvr_channel_record_page");
                      ASSERT_TRUE(ClickTab(Hwnd(*p.PageControl2), 2));
                      ui::ProcessMessages();
                      Picture(f, "dvr_channel_video_loss_page");
                      // The dialog's driver has to be queued before BitBtn7 is clicked, because
                      // that click is what shows the dialog.
                      ui::testing::PushDriver([](ui::Form& shown) {
                          auto& d = dynamic_cast<quenmar::TChnSelectForm&>(shown);
                          // List rows count from 0 and channels from 1, so row 2 is channel 3.
                          CheckListViewRow(Hwnd(*d.ChnListView), 2, true);
                          Click(Hwnd(*d.BitBtn1));
                      });
                      Click(Hwnd(*p.BitBtn7));
                  }),
              -1);
    EXPECT_TRUE(custom_enabled);
    EXPECT_TRUE(edits_greyed);
    EXPECT_TRUE(boxes.Seen().empty());
    const auto one = Held<hik_sdk::NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1);
    EXPECT_EQ(Text(one.sChanName, 32), "Gate A");
    // Channel 1 was edited and channel 3 was ticked in the dialog, so both must agree. The top bit
    // marks a custom bitrate and the low bits carry the typed number: 1500 is 0x5DC, stored as
    // 0x800005DC.
    for (int c : {1, 3}) {
        EXPECT_EQ(Held<hik_sdk::NET_DVR_COMPRESSIONCFG>(hik_sdk::kGetCompressCfg, c)
                      .struRecordPara.dwVideoBitrate,
                  0x80000000u | 1500)
            << c;
        EXPECT_EQ(
            Held<hik_sdk::NET_DVR_RECORD>(hik_sdk::kGetRecordCfg, c).struRecAllDay[3].wAllDayRecord,
            1)
            << c;
    }
    // The copy target keeps its own name; a channel not ticked keeps its bitrate.
    EXPECT_NE(Text(Held<hik_sdk::NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 3).sChanName, 32),
              "Gate A");
    EXPECT_NE(Held<hik_sdk::NET_DVR_COMPRESSIONCFG>(hik_sdk::kGetCompressCfg, 2)
                  .struRecordPara.dwVideoBitrate,
              0x80000000u | 1500);
}

TEST_F(DvrPagesWinTest, MotionGridPaintedWithRealMouseMessages) {
    MessageBoxWatcher boxes;
    bool captured = false, released = false;
    // The -1 here and in green_clear can't pass the checks for 0 below, so a driver that stops
    // early is not taken for a success.
    int clear_after_capture_lost = -1;
    int green_marked = 0, green_clear = -1;
    EXPECT_EQ(Run("small",
                  [&](TDVRSysSetForm& f) {
                      quenmar::TMotionPage& p = *f.MotionPage;
                      ShowPage(f, 3);
                      // The last loop allows no marks besides the dragged cells, so every other
                      // cell has to be empty by the time the drag starts.
                      Click(Hwnd(*p.BitBtn15));
                      // The cells are drawn on the panel, which takes the mouse for them.
                      HWND panel = Hwnd(*p.AlarmPanel);
                      // Press on the first cell, drag right over two cells and down one.
                      Mouse(panel, WM_LBUTTONDOWN, 8, 8, MK_LBUTTON);
                      captured = GetCapture() == panel;
                      // The cells are 16 pixels apart and each point is the middle of one: x 8, 24
                      // and 40 are columns 0, 1 and 2, and y 8 and 24 are rows 0 and 1.
                      Mouse(panel, WM_MOUSEMOVE, 24, 8, MK_LBUTTON);
                      Mouse(panel, WM_MOUSEMOVE, 40, 8, MK_LBUTTON);
                      Mouse(panel, WM_MOUSEMOVE, 40, 24, MK_LBUTTON);
                      Mouse(panel, WM_LBUTTONUP, 40, 24);
                      // Both must be undone by the button's release: the capture, or the panel
                      // would go on taking the mouse, and the marking flag, or later moves would
                      // go on marking cells.
                      released = GetCapture() == nullptr && f.MotionMarkSet == 0;
                      // A right press whose capture another window takes: the drag ends.
                      Mouse(panel, WM_RBUTTONDOWN, 88, 88, MK_RBUTTON);
                      // Giving the capture to the host window makes Windows send WM_CAPTURECHANGED
                      // to the panel. No WM_RBUTTONUP follows, so the loss of the capture alone
                      // has to bring MotionMarkClear back to 0.
                      SetCapture(host_);
                      ReleaseCapture();
                      clear_after_capture_lost = f.MotionMarkClear;
                      Mouse(panel, WM_MOUSEMOVE, 104, 88);
                      ui::ProcessMessages();
                      Picture(f, "dvr_motion_page");
                      // After the platform's own repaint a marked cell shows the green hatch.
                      const Capture picture = CaptureWindow(Hwnd(f));
                      // The picture starts at the outer corner of the editor's window, but the
                      // cells are placed within the panel. The distance between the two screen
                      // rectangles' corners turns one into the other.
                      RECT frame{}, grid{};
                      GetWindowRect(Hwnd(f), &frame);
                      GetWindowRect(panel, &grid);
                      // Counts the pure green pixels inside a cell, leaving out its one-pixel
                      // border. A hatch covers only part of the cell, so a marked cell is asked
                      // for more than zero and not for an exact number.
                      auto greens = [&](const ui::Shape& cell) {
                          int count = 0;
                          for (int y = cell.Top() + 1; y < cell.Top() + cell.Height() - 1; ++y)
                              for (int x = cell.Left() + 1; x < cell.Left() + cell.Width() - 1; ++x)
                                  count += picture.Pixel(grid.left - frame.left + x,
                                                         grid.top - frame.top + y) == 0x00FF00;
                          return count;
                      };
                      // The drag ended on row 1, column 2 and never crossed row 1, column 0.
                      // Marking the whole rectangle between the start and the end would turn the
                      // second cell green too.
                      green_marked = greens(*p.MotionCells[1][2]);
                      green_clear = greens(*p.MotionCells[1][0]);
                  }),
              -1);
    EXPECT_TRUE(captured);
    EXPECT_TRUE(released);
    EXPECT_EQ(clear_after_capture_lost, 0);
    EXPECT_GT(green_marked, 0);
    EXPECT_EQ(green_clear, 0);
    EXPECT_TRUE(boxes.Seen().empty());
    const auto m = Held<hik_sdk::NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1).struMotion;
    for (int r = 0; r < 18; ++r)
        for (int k = 0; k < 22; ++k) {
            // The path of the drag is four cells: columns 0 to 2 of row 0, then column 2 of row 1.
            // The other 392 of the 18 by 22 must be 0.
            const bool marked = (r == 0 && k <= 2) || (r == 1 && k == 2);
            EXPECT_EQ(m.byMotionScope[r][k], marked ? 1 : 0) << r << "," << k;
        }
}

}  // namespace
