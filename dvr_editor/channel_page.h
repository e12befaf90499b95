// The channel video page: per video channel the picture record's texts and video-loss
// handling, the two compression streams and the recording settings and schedule. The frame
// builds the channel tabs and the alarm-output rows.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "dvr_editor/field_table.h"
#include "dvr_editor/handling_block.h"
#include "dvr_editor/week_schedule.h"
#include "platform/hik_sdk.h"
#include "platform/ui/ui.h"

namespace quenmar {

class TDVRSysSetForm;

// The video bitrate of one compression stream: the list (combo 6) and the custom value's edit.
struct BitrateControls {
    ui::ComboBox* List = nullptr;
    ui::Edit* CustomEdit = nullptr;
    // The value shown as no item (0 or 1): what a store writes while no item is chosen, to the
    // shown channel and its copy targets alike.
    std::uint32_t Unlisted = 0;

    void Load(std::uint32_t bitrate);
    void Store(std::uint32_t& bitrate) const;
    // The custom value's edit is enabled only while "自定义" is chosen.
    void Change() const;
};

// The bitrate list "32K" .. "2048K", "自定义": item i stands for the value i + 2; the last one
// for a value of the custom edit, with bit 31 set.
constexpr int kBitrateItems = 23;
constexpr std::uint32_t kCustomBitrate = 0x80000000u;

class TChannelPage {
  public:
    TChannelPage(TDVRSysSetForm& form, ui::PageControl* pages);

    ui::TabSheet* TabSheet2;
    ui::TabSet* SelectChnTabSet;
    ui::PageControl* PageControl2;
    ui::TabSheet* TabSheet4;  // texts and compression
    ui::TabSheet* TabSheet6;  // recording
    ui::TabSheet* TabSheet5;  // video loss
    ui::Button* BitBtn7;      // copy to other channels

    // On-screen texts.
    ui::GroupBox* LogoGroupBox;
    ui::CheckBox* CameraCheckBox;
    ui::Label* CameraNameLabel;
    ui::Edit* CameraNameEdit;
    ui::Label* CamXLabel;
    ui::MaskEdit* CamXEdit;
    ui::Label* CamYLabel;
    ui::MaskEdit* CamYEdit;
    ui::CheckBox* DateCheckBox;
    ui::Label* DateXLabel;
    ui::MaskEdit* DateXEdit;
    ui::Label* DateYLabel;
    ui::MaskEdit* DateYEdit;
    ui::Label* DateTypeLabel;
    ui::ComboBox* DateTypeComboBox;
    ui::Label* DateAttrLabel;
    ui::ComboBox* DateAttrComboBox;
    ui::CheckBox* WeekCheckBox;

    // Compression: the record stream and the network stream.
    ui::GroupBox* GroupBox3;
    ui::ComboBox* RecComboBox1;
    ui::ComboBox* RecComboBox2;  // picture quality
    ui::ComboBox* RecComboBox3;  // resolution
    ui::ComboBox* RecComboBox4;
    ui::ComboBox* RecComboBox5;
    ui::ComboBox* RecComboBox6;
    ui::Edit* RecEdit1;
    ui::GroupBox* GroupBox4;
    ui::ComboBox* NetComboBox1;
    ui::ComboBox* NetComboBox2;
    ui::ComboBox* NetComboBox3;
    ui::ComboBox* NetComboBox4;
    ui::ComboBox* NetComboBox5;
    ui::ComboBox* NetComboBox6;
    ui::Edit* NetEdit1;
    BitrateControls RecordBitrate, NetBitrate;

    // Recording.
    ui::CheckBox* AutoRunChkBox;
    ui::ComboBox* RecLenComboBox;
    ui::ComboBox* PreRecComboBox;
    std::unique_ptr<WeekScheduleEditor> RecordSchedule;
    ui::TabSet* RecordTabSet;
    ui::Notebook* RecordNotebook;
    ui::Button* RecSetAllBitBtn;
    std::array<ui::CheckBox*, hik_sdk::kMaxDays> RecCheckBox{};  // RecCheckBox0d, all day
    // RecTypeComboBox<k><d>: k = 0 the all-day type, k = s + 1 segment s's type.
    std::array<std::array<ui::ComboBox*, hik_sdk::kMaxDays>, 5> RecTypeComboBox{};

    // Video loss.
    ui::GroupBox* GroupBox15;
    ui::CheckBox* VideoLostDetectChkBox;
    ui::Label* Label23;
    ui::CheckBox* VideoLostChkBox1;
    ui::CheckBox* VideoLostChkBox2;
    ui::CheckBox* VideoLostChkBox3;
    ui::ListView* OutputChnListView4;  // alarm outputs of the video-loss handling
    HandlingControls VideoLostHandling;
    ui::GroupBox* GroupBox16;
    std::unique_ptr<WeekScheduleEditor> VideoLostSchedule;

    // Reads the picture, compression and record records of every channel.
    void LoadChannelConfigs();
    // Shows channel c's records (tab index c).
    void SelectChnTabSetChange(int c);
    // The controls into every channel the video copy-to selects.
    void StoreChannelConfigs();
    void BitBtn7Click();

    void CameraCheckBoxClick();
    void DateCheckBoxClick();
    void RecCheckBox00Click(int day);
    void VideoLostDetectChkBoxClick();

  private:
    void StoreChannel(int c);
    void BuildTexts();
    void BuildCompression();
    void BuildRecording();
    void BuildVideoLoss();

    TDVRSysSetForm& form_;
    std::unique_ptr<FieldTable> texts_, record_stream_, net_stream_, recording_, video_lost_;
    // The record types of day d, segment s, and the day's all-day type and flag.
    std::array<std::array<std::unique_ptr<FieldTable>, hik_sdk::kMaxTimeSegments>,
               hik_sdk::kMaxDays>
        segment_types_;
    std::array<std::unique_ptr<FieldTable>, hik_sdk::kMaxDays> all_day_;
};

}  // namespace quenmar
