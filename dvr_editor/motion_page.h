// The motion detection page: per video channel the motion block of the picture record, with
// the detection area painted on a grid of cells. The frame builds the channel tabs and the
// channel and output rows.
#pragma once

#include <array>
#include <memory>

#include "common/motion_cells.h"
#include "dvr_editor/field_table.h"
#include "dvr_editor/handling_block.h"
#include "dvr_editor/week_schedule.h"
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
    ui::Button* BitBtn13;  // every cell detects
    ui::Button* BitBtn15;  // no cell detects
    ui::ComboBox* MotionComboBox;
    ui::CheckBox* AutoMotionChkBox;
    ui::CheckBox* MotionChkBox1;
    ui::CheckBox* MotionChkBox2;
    ui::CheckBox* MotionChkBox3;
    ui::ListView* LinkChnListView2;    // channels to record
    ui::ListView* OutputChnListView3;  // alarm outputs to trigger
    ui::GroupBox* GroupBox8;
    std::unique_ptr<WeekScheduleEditor> MotionSchedule;
    ui::Button* BitBtn14;         // copy to other channels
    ui::Timer* ChangeShapeTimer;  // one-shot repaint of the grid
    HandlingControls MotionHandling;
    // Row r, column k of the detection area; a cell's Tag is 1 where it detects.
    std::array<std::array<ui::Shape*, hik_sdk::kMotionColumns>, hik_sdk::kMotionRows> MotionCells{};

    static constexpr int kCellSize = 16;

    // The cells on AlarmPanel, none detecting.
    void CreateMotionCells();
    // Shows channel c's motion block (tab index c).
    void AlarmChnTabSetChange(int c);
    // The controls into every channel the motion copy-to selects.
    void StoreMotionConfigs();
    void BitBtn14Click();
    void BitBtn13Click();
    void BitBtn15Click();

    // The cells' mouse handlers. A press starts a drag that sets (left button) or clears
    // (other buttons) the cells the pointer passes; the release, wherever it happens, or the
    // loss of the mouse capture ends it.
    void MotionCellMouseDown(ui::Shape& cell, ui::MouseButton button);
    void MotionCellMouseMove(ui::Shape& cell, int x, int y);
    void MotionCellMouseUp();

    void RedrawMotionGrid();
    void ChangeShapeTimerTimer();

  private:
    void PaintCell(const ui::Shape& cell);
    void StoreChannel(int c);
    // The cell under a point of AlarmPanel, or nullptr.
    ui::Shape* CellAt(int x, int y) const;

    TDVRSysSetForm& form_;
    CellDrag drag_;
    std::unique_ptr<FieldTable> sensitivity_, enable_;
};

}  // namespace quenmar
