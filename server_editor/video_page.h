// The video page (TvCard.Ext, one channel at a time). Its loader and writer arrive with the
// page's own settings; until then it holds what the frame and Apply use: the channel selector,
// the copy button, the sub-pages, the video-loss output rows, and the title, date and mask
// controls whose values Apply checks before any writer runs.
#pragma once

#include <memory>

#include "platform/ui/ui.h"
#include "server_editor/schedule_editor.h"

namespace quenmar {

class TServerEditorForm;

class VideoPage {
  public:
    VideoPage(TServerEditorForm& form, ui::TabSheet& page);

    ui::Label* Label14;
    ui::TabSet* SelectChnTabSet;
    ui::BitBtn* BitBtn7;
    ui::PageControl* PageControl2;
    ui::PageControl* PageControl3;  // KX only: main and second stream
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
    ui::CheckBox* CheckBox65;  // KX only: the second encoding stream
    ui::GroupBox* GroupBox13;
    // The channel's record schedule.
    std::unique_ptr<ScheduleEditor> Schedule;

  private:
    void CameraCheckBoxClick();
    void DateTimeCheckBoxClick();

    TServerEditorForm& form_;
};

}  // namespace quenmar
