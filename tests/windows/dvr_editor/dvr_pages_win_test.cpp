// The alarm, serial and transaction pages of the DVR editor as real windows under Wine, opened
// through the export on a copy of a sample device of the stand-in HCNetSDK.dll, driven through
// their windows (the dialogs they open included), with a picture of each page.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "dialogs/chn_select_form.h"
#include "dialogs/ptz_set_form.h"
#include "dvr_editor/dvr_sys_set_form.h"
#include "entry/exports.h"
#include "platform/hik_sdk.h"
#include "platform/ui/testing.h"
#include "standins/hcnetsdk/hcnetsdk_standin.h"
#include "windows/dvr_editor/dvr_win_fixture.h"
#include "windows/support/win_ui.h"

namespace {

using namespace dvr_wintest;

TEST_F(DvrPagesWinTest, AlarmPageWithThePtzLinkageDialog) {
    MessageBoxWatcher boxes;
    std::string shown_name, shown_hold, dialog_edit;
    EXPECT_EQ(Run("small",
                  [&](TDVRSysSetForm& f) {
                      quenmar::TAlarmPage& p = *f.AlarmPage;
                      ShowPage(f, 4);
                      // The sample's texts are read before the steps below replace them.
                      shown_name = TextOf(Hwnd(*p.InputNameEdit));
                      shown_hold = TextOf(Hwnd(*p.OutputTimeComboBox));
                      SetEditText(Hwnd(*p.InputNameEdit), "Door 1");
                      Click(Hwnd(*p.InputChkBox1));
                      CheckListViewRow(Hwnd(*p.LinkChnListView1), 1, true);
                      // Queued ahead of the double click, which is what opens the dialog.
                      ui::testing::PushDriver([&](ui::Form& shown) {
                          auto& d = dynamic_cast<quenmar::TPTZSetForm&>(shown);
                          // Read before "5" is typed, to show that the dialog opens with the
                          // cruise number the row already has, 0.
                          dialog_edit = TextOf(Hwnd(*d.Edit2));
                          Click(Hwnd(*d.CheckBox2));
                          SetEditText(Hwnd(*d.Edit2), "5");
                          Click(Hwnd(*d.BitBtn1));
                      });
                      DoubleClickRow(Hwnd(*p.LinkChnListView1), 1);
                      ui::ProcessMessages();
                      // Checked inside the driver, since the list is gone once Run returns:
                      // accepting the dialog has to bring its number back into column 2 of the
                      // row.
                      EXPECT_EQ(ListViewText(Hwnd(*p.LinkChnListView1), 1, 2), "5");
                      SelectCombo(Hwnd(*p.OutputTimeComboBox), 7);
                      Picture(f, "dvr_alarm_page");
                      // Stores the page's edits before Run's closing clicks write to the device.
                      Click(Hwnd(*f.BitBtn2));
                  }),
              -1);
    EXPECT_EQ(shown_hold, "30秒");
    EXPECT_EQ(dialog_edit, "0");
    EXPECT_TRUE(boxes.Seen().empty());
    // Alarm inputs and outputs are read from number 0, unlike the video channels, whose records
    // start at 1.
    const auto input = Held<hik_sdk::NET_DVR_ALARMINCFG>(hik_sdk::kGetAlarmInCfg, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(input.sAlarmInName)), "Door 1");
    EXPECT_EQ(input.struAlarmHandleType.dwHandleType, 0xFu);
    // List row 1 is entry 1 in all three arrays. The tick sets the recording link, and the dialog
    // sets the cruise switch and its number.
    EXPECT_EQ(input.byRelRecordChan[1], 1);
    EXPECT_EQ(input.byEnableCruise[1], 1);
    EXPECT_EQ(input.byCruiseNo[1], 5);
    // Row 7 of the hold times is stored as 0xFFFFFFFF and not as the row's number.
    EXPECT_EQ(Held<hik_sdk::NET_DVR_ALARMOUTCFG>(hik_sdk::kGetAlarmOutCfg, 0).dwAlarmOutDelay,
              0xFFFFFFFFu);
}

TEST_F(DvrPagesWinTest, SerialPageWithTheDecodersCopyTo) {
    MessageBoxWatcher boxes;
    bool phone_enabled = false, phone_greyed = false;
    EXPECT_EQ(Run("large",
                  [&](TDVRSysSetForm& f) {
                      quenmar::TSerialPage& p = *f.SerialPage;
                      ShowPage(f, 5);
                      // This user name is exactly 32 characters long, so a text cut short, or one
                      // running on into the next field, would not match.
                      EXPECT_EQ(TextOf(Hwnd(*p.RS232Edit1)), "szhd_warehouse_dialup_ppp_user01");
                      SelectCombo(Hwnd(*p.RS232ComboBox1), 13);
                      SetEditText(Hwnd(*p.RS232Edit7), "13800138000");
                      // The phone box is read twice: here, and again after RS232ComboBox6 is set
                      // to row 1, which must grey it.
                      phone_enabled = IsWindowEnabled(Hwnd(*p.RS232Edit7));
                      Picture(f, "dvr_serial_page");
                      SelectCombo(Hwnd(*p.RS232ComboBox6), 1);
                      phone_greyed = !IsWindowEnabled(Hwnd(*p.RS232Edit7));
                      SelectCombo(Hwnd(*p.DecComboBox6), 64);
                      SetEditText(Hwnd(*p.DecEdit), "77");
                      ui::testing::PushDriver([](ui::Form& shown) {
                          auto& d = dynamic_cast<quenmar::TChnSelectForm&>(shown);
                          // Row 2 of the list is channel 3; channel 2 stays unticked for the
                          // comparison at the end.
                          CheckListViewRow(Hwnd(*d.ChnListView), 2, true);
                          Click(Hwnd(*d.BitBtn1));
                      });
                      Click(Hwnd(*p.BitBtn8));
                  }),
              -1);
    EXPECT_TRUE(phone_enabled);
    EXPECT_TRUE(phone_greyed);
    EXPECT_TRUE(boxes.Seen().empty());
    const auto rs232 = Held<hik_sdk::NET_DVR_RS232CFG>(hik_sdk::kGetRs232Cfg);
    // Both combo boxes are stored by row number: row 13 as baud rate 13 and row 1 as work mode 1.
    EXPECT_EQ(rs232.dwBaudRate, 13u);
    EXPECT_EQ(rs232.dwWorkMode, 1u);
    // Greying the box must not lose its text: the number typed before the mode changed is still
    // written.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rs232.struPPPConfig.sTelephoneNumber)),
              "13800138000");
    // Channel 1 was edited in the page and channel 3 got the copy, so both hold type 64 and
    // address 77. Channel 2 keeps the sample's address, 2.
    for (int c : {1, 3}) {
        const auto d = Held<hik_sdk::NET_DVR_DECODERCFG>(hik_sdk::kGetDecoderCfg, c);
        EXPECT_EQ(d.wDecoderType, 64) << c;
        EXPECT_EQ(d.wDecoderAddress, 77) << c;
    }
    EXPECT_EQ(Held<hik_sdk::NET_DVR_DECODERCFG>(hik_sdk::kGetDecoderCfg, 2).wDecoderAddress, 2);
}

TEST_F(DvrPagesWinTest, TransactionPageAndTheExceptionButton) {
    MessageBoxWatcher boxes;
    EXPECT_EQ(Run("large",
                  [&](TDVRSysSetForm& f) {
                      quenmar::TTransactionPage& p = *f.TransactionPage;
                      ShowPage(f, 6);
                      EXPECT_EQ(TextOf(Hwnd(*p.ATMEdit3)), "TRANSDATA001");
                      SetEditText(Hwnd(*p.ATMEdit1), "5");
                      SelectCombo(Hwnd(*p.ATMComboBox2), 3);
                      // The combo box chooses which exception the controls below it edit; row 2 is
                      // struExceptionHandleType[2].
                      SelectCombo(Hwnd(*p.ExceptionComboBox), 2);
                      Click(Hwnd(*p.ExceptionChkBox1));
                      // The ticks are set to a given state rather than toggled, so outputs 0 and 3
                      // end as 1 and 0 whatever the sample had.
                      CheckListViewRow(Hwnd(*p.OutputChnListView2), 0, true);
                      CheckListViewRow(Hwnd(*p.OutputChnListView2), 3, false);
                      // Keeps the edits of exception 2, and so has to come before the combo box
                      // moves on to exception 0.
                      Click(Hwnd(*p.BitBtn10));
                      SelectCombo(Hwnd(*p.ExceptionComboBox), 0);
                      Click(Hwnd(*p.ExceptionChkBox1));  // changed, never stored
                      Picture(f, "dvr_transaction_page");
                  }),
              -1);
    EXPECT_TRUE(boxes.Seen().empty());
    // The frame format is looked up under command 0 instead of one of the kGet constants.
    const auto frame = Held<hik_sdk::NET_DVR_FRAMEFORMAT>(0);
    EXPECT_EQ(frame.dwFrameSignBeginPos, 5u);
    EXPECT_EQ(frame.dwATMType, 3u);
    const auto exception = Held<hik_sdk::NET_DVR_EXCEPTION>(hik_sdk::kGetExceptionCfg);
    // 12 is 8 + 4, the handling bits of exception 2 after the click on ExceptionChkBox1 was
    // stored.
    EXPECT_EQ(exception.struExceptionHandleType[2].dwHandleType, 12u);
    EXPECT_EQ(exception.struExceptionHandleType[2].byRelAlarmOut[0], 1);
    EXPECT_EQ(exception.struExceptionHandleType[2].byRelAlarmOut[3], 0);
    // Exception 0 must still hold 6, or 4 + 2: its box was clicked too, but BitBtn10 was not
    // clicked again, and the final write must not pick the change up.
    EXPECT_EQ(exception.struExceptionHandleType[0].dwHandleType, 6u);
}

}  // namespace
