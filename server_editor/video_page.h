// The video page (TvCard.Ext, one channel at a time): section ENCODER<n> and the channel's record
// schedule RECORD TABLE<n>. Both forms share the title, date, cover, recording-mode, record-file
// and video-loss keys; the KX form adds its encoder (two streams on board type 1, the main stream
// on board type 2), the QZ form its codec, quality preset and encoding profile. One key table
// per form, built from the same rows for what the two share.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "platform/profile.h"
#include "platform/ui/ui.h"
#include "server_editor/captions.h"
#include "server_editor/key_table.h"
#include "server_editor/schedule_editor.h"

namespace quenmar {

class TServerEditorForm;

class VideoPage {
  public:
    VideoPage(TServerEditorForm& form, ui::TabSheet& page);

    // Fills the page for the shown channel (CurVideoChn); while a copy to the shown channel is
    // pending, only the channel's own values (title, KX terminal number).
    void LoadVideoChannelSettings();
    // Writes the changed keys of the shown channel or, while a copy is pending, of every marked
    // channel, then ends the copy.
    void WriteVideoChannelSettings();

    std::span<const CaptionRow> Captions() const;

    // The profile section for a channel count: "4 Chn Options" .. "24 Chn Options".
    static std::string ChnOptionsSection(int channel_count);

    ui::Label* Label14;
    ui::TabSet* SelectChnTabSet;
    ui::BitBtn* BitBtn7;
    ui::PageControl* PageControl2;
    ui::PageControl* PageControl3 = nullptr;  // KX only: main and second stream
    ui::ListView* LostChnListView;
    ui::GroupBox* LogoGroupBox;
    ui::CheckBox* CameraCheckBox;
    ui::Label *CameraNameLabel, *CamLabel, *CamXLabel, *CamYLabel;
    ui::Edit* CameraNameEdit;
    ui::MaskEdit *CamXEdit, *CamYEdit;
    ui::CheckBox *DateCheckBox, *TimeCheckBox;
    ui::Label *DateXLabel, *DateYLabel;
    ui::MaskEdit *DateXEdit, *DateYEdit;
    ui::GroupBox* GroupBox14;
    ui::CheckBox *PrevCoverCheckBox, *RecCoverCheckBox;
    ui::SpinEdit *CoverXEdit, *CoverYEdit, *CoverWEdit, *CoverHEdit;

    // Compression, both forms.
    ui::GroupBox* RateSetupGroupBox;
    ui::TrackBar *IFrameTrackBar, *MaxRateTrackBar, *QualityTrackBar;
    ui::Edit *IFrameEdit, *MaxRateEdit, *QualityEdit;
    ui::GroupBox* EncodeGroupBox;
    ui::GroupBox* ModeGroupBox;
    ui::RadioButton *LAVERadioBtn, *LVERadioBtn;
    // KX: the second encoding stream; QZ: the hidden frame-rate reduction box.
    ui::CheckBox* CheckBox65;

    // KX only.
    ui::TrackBar* PrecisionTrackBar = nullptr;
    ui::Edit* PrecisionEdit = nullptr;
    ui::Edit* TerminalNoEdit = nullptr;
    ui::CheckBox* SignalLostChkBox = nullptr;
    ui::RadioButton *QCIFRadioBtn = nullptr, *CIFRadioBtn = nullptr, *DCIFRadioBtn = nullptr,
                    *D1RadioBtn = nullptr;
    ui::RadioButton *CBRRadioBtn = nullptr, *VBRRadioBtn = nullptr;
    ui::TrackBar *SubIFrameTrackBar = nullptr, *SubMaxRateTrackBar = nullptr,
                 *SubQualityTrackBar = nullptr;
    ui::Edit *SubIFrameEdit = nullptr, *SubMaxRateEdit = nullptr, *SubQualityEdit = nullptr;
    ui::RadioButton *SubQCIFRadioBtn = nullptr, *SubCIFRadioBtn = nullptr,
                    *SubDCIFRadioBtn = nullptr;
    ui::RadioButton *SubCBRRadioBtn = nullptr, *SubVBRRadioBtn = nullptr;
    ui::RadioButton *LineRadioBtn = nullptr, *LanRadioBtn = nullptr;

    // QZ only.
    ui::RadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;  // H.264, WMV9
    ui::RadioButton *RadioButton5 = nullptr, *RadioButton6 = nullptr, *RadioButton7 = nullptr,
                    *RadioButton8 = nullptr;  // quality presets, Tag = level
    ui::TrackBar* TrackBar5 = nullptr;        // frame-rate level
    ui::RadioButton *PALRadioBtn = nullptr, *NTSCRadioBtn = nullptr;

    // Recording.
    ui::GroupBox* GroupBox11;
    ui::SpinEdit *SpinEdit1, *SpinEdit2;
    ui::Label *Label37, *Label38;
    ui::CheckBox *AutoRunCheckBox, *CheckBox5;
    ui::SpinEdit *SpinEdit7 = nullptr, *SpinEdit10 = nullptr, *SpinEdit11 = nullptr,
                 *SpinEdit12 = nullptr;  // KX only
    ui::GroupBox* GroupBox13;
    // The channel's record schedule.
    std::unique_ptr<ScheduleEditor> Schedule;

  private:
    void BuildProperties(ui::TabSheet& sheet);
    void BuildKXCompression(ui::TabSheet& sheet);
    void BuildQZCompression(ui::TabSheet& sheet);
    void BuildRecording(ui::TabSheet& sheet);

    // The click of the title, date, time and pre-record boxes: the fields that follow each box
    // (the date and the time share one position), and Apply.
    void FollowingBoxClick();
    void CheckBox65Click();
    void IFrameTrackBarChange();
    void SubIFrameTrackBarChange();
    void RadioButton5Click(int level);
    void RadioButton1Click();
    // The enabled states that follow the check boxes.
    void FollowBoxes();

    // KX, board type 1: which formats the shown channel's group of four channels leaves free.
    void ApplyD1GroupRule(const platform::IniFile& ini, int channel);
    // KX copy to channels with D1 shown: the first channel of the group of `first` in D1, the
    // other three in CIF, for every channel that can take D1.
    void WriteD1Group(const platform::IniFile& ini, int first);
    // The QZ profile's bit rate and quality for the chosen codec and preset `level`.
    void ShowProfileValues(int level);
    int CheckedPreset() const;

    TServerEditorForm& form_;
    bool kx_;
    std::unique_ptr<KeyTable> keys_;
};

}  // namespace quenmar
