// The stand-alone DVR editor: reads the device's configuration records when shown, lets the
// pages edit them, stores the pages back into the records and writes the records to the device.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dvr_editor/alarm_page.h"
#include "dvr_editor/channel_page.h"
#include "dvr_editor/copy_targets.h"
#include "dvr_editor/hik_config.h"
#include "dvr_editor/motion_page.h"
#include "dvr_editor/serial_page.h"
#include "dvr_editor/server_page.h"
#include "dvr_editor/transaction_page.h"
#include "dvr_editor/user_page.h"
#include "platform/ui/ui.h"

namespace quenmar {

constexpr std::int32_t DeviceKindHik = 1;

// The page stores of the store chain after the device and network page, in the chain's
// order. A page that has a store sets its entry; the chain runs those that are set.
struct PageStores {
    std::function<void()> StoreChannelConfigs;
    std::function<void()> StoreMotionConfigs;
    std::function<void()> StoreAlarmInConfigs;
    std::function<void()> StoreAlarmOutConfigs;
    std::function<void()> StoreSerialConfig;
    std::function<void()> StoreDecoderConfigs;
    std::function<void()> StoreTransactionFormat;
};

class TDVRSysSetForm : public ui::Form {
  public:
    TDVRSysSetForm();

    // 1 once the device and network records were read; until then every loader, store, write
    // and restore does nothing.
    std::uint8_t ConfigLoaded = 0;
    HikRecordSet HikConfig;
    HikRecordsRead HikConfigRead;
    CopyTargetSet VideoCopy, MotionCopy, AlarmInCopy, AlarmOutCopy, DecoderCopy;
    std::uint8_t MotionMarkSet = 0;  // the motion grid's drag state
    std::uint8_t MotionMarkClear = 0;
    std::int32_t DeviceKind = 0;  // set by the creator; DeviceKindHik is the only one served
    std::int32_t LoginHandle = 0;
    // The device's numbers, bounded to the record set.
    std::int32_t ChannelCount = 0;
    std::int32_t AlarmInCount = 0;
    std::int32_t AlarmOutCount = 0;

    ui::PageControl* PageControl1;
    std::unique_ptr<TUserPage> UserPage;                // page 0
    std::unique_ptr<TServerPage> ServerPage;            // page 1
    std::unique_ptr<TChannelPage> ChannelPage;          // page 2
    std::unique_ptr<TMotionPage> MotionPage;            // page 3
    std::unique_ptr<TAlarmPage> AlarmPage;              // page 4
    std::unique_ptr<TSerialPage> SerialPage;            // page 5
    std::unique_ptr<TTransactionPage> TransactionPage;  // page 6
    ui::Button* BitBtn1;                                // write to the device
    ui::Button* BitBtn2;                                // store all pages
    ui::Button* BitBtn9;                                // restore the device's defaults
    ui::Button* ApplyBitBtn;                            // leave

    PageStores Stores;

    void FormShow();
    void FillDeviceKindLists();
    void BitBtn2Click();
    void BitBtn1Click();
    void BitBtn9Click();

  private:
    void BuildChannelTabs(ui::TabSet& tabs);
    void AddChannelRows();
    void AddAlarmItems();
    void SelectShownItems();
};

// The open DVR editor while it is shown; none otherwise.
extern TDVRSysSetForm* DVRSysSetForm;

}  // namespace quenmar
