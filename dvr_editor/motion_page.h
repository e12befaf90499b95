// The motion detection page: per video channel the motion block of the picture record, with
// the detection area painted on a grid of cells. The frame builds the channel tabs and the
// channel and output rows.
#pragma once

#include <array>

#include "platform/hik_sdk.h"
#include "platform/ui/ui.h"

namespace quenmar {

class TDVRSysSetForm;

class TMotionPage {
  public:
    TMotionPage(TDVRSysSetForm& form, ui::PageControl* pages);

    ui::TabSheet* TabSheet7;
    ui::TabSet* AlarmChnTabSet;
    ui::Panel* AlarmPanel;
    ui::ListView* LinkChnListView2;    // channels to record
    ui::ListView* OutputChnListView3;  // alarm outputs to trigger
    ui::Timer* ChangeShapeTimer;       // one-shot repaint of the grid
    // Row r, column k of the detection area; a cell's Tag is 1 where it detects.
    std::array<std::array<ui::Shape*, hik_sdk::kMotionColumns>, hik_sdk::kMotionRows> MotionCells{};

    static constexpr int kCellSize = 16;

    // The cells on AlarmPanel, none detecting.
    void CreateMotionCells();
};

}  // namespace quenmar
