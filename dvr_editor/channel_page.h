// The channel video page: per video channel the picture record's texts and video-loss
// handling, the two compression streams and the recording schedule. The frame builds the
// channel tabs.
#pragma once

#include "platform/ui/ui.h"

namespace quenmar {

class TDVRSysSetForm;

class TChannelPage {
  public:
    TChannelPage(TDVRSysSetForm& form, ui::PageControl* pages);

    ui::TabSheet* TabSheet2;
    ui::TabSet* SelectChnTabSet;
    ui::PageControl* PageControl2;
    ui::TabSheet* TabSheet4;     // texts and compression
    ui::TabSheet* TabSheet6;     // recording
    ui::TabSheet* TabSheet5;     // video loss
    ui::GroupBox* GroupBox3;     // record stream
    ui::ComboBox* RecComboBox2;  // picture quality
    ui::ComboBox* RecComboBox3;  // resolution
    ui::GroupBox* GroupBox4;     // network stream
    ui::ComboBox* NetComboBox2;
    ui::ComboBox* NetComboBox3;
    ui::Notebook* RecordNotebook;
    ui::GroupBox* GroupBox15;
    ui::ListView* OutputChnListView4;  // alarm outputs of the video-loss handling

    // Reads the picture, compression and record records of every channel.
    void LoadChannelConfigs();

  private:
    TDVRSysSetForm& form_;
};

}  // namespace quenmar
