// The motion page (AlarmSet.Ext, one video channel at a time): the detection area as a grid of
// cells painted with the mouse, the alarm outputs a motion alarm switches, whether the alarm
// schedule starts by itself, and in the KX form the two frame intervals and the sensitivity.
//
// A cell's Tag is its state (1 inside the area). The marks live only in what the page paints
// over the cells: every repaint of the panel by the platform draws the cells black again, so
// the page paints the marks back after the events that cause one (the repaint timer).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/motion_cells.h"
#include "platform/profile.h"
#include "platform/ui/ui.h"
#include "server_editor/captions.h"
#include "server_editor/key_table.h"
#include "server_editor/schedule_editor.h"

namespace quenmar {

class TServerEditorForm;

class MotionPage {
  public:
    MotionPage(TServerEditorForm& form, ui::TabSheet& page);
    ~MotionPage();

    // Shows channel CurMotionChn; while a copy is pending and the channel is one of its
    // targets, the page keeps what it shows.
    void LoadMotionSettings();
    // Stores the page into the shown channel, or into every target of a pending copy.
    void WriteMotionSettings();

    std::span<const CaptionRow> Captions() const;

    // Whether any cell is inside the detection area (Tag 1).
    bool IsMotionAreaSet() const;
    // Paints every cell from its Tag: all fills first, then all frames.
    void RedrawMotionGrid();
    void FreeMotionGrid();

    // The cells' mouse events; `cell` is the event's sender, x and y within it.
    void MotionCellMouseDown(ui::Shape& cell, ui::MouseButton button);
    void MotionCellMouseMove(ui::Shape& cell, int x, int y);
    void MotionCellMouseUp();
    // The press's capture ended without a release reaching the grid.
    void MotionCellCaptureLost();
    void BitBtn11Click();  // mark all
    void BitBtn12Click();  // clear all

    // The grid row r (from 0) as the file stores it.
    std::string MotionGridRow(int r) const;

    ui::TabSet* AlarmChnTabSet;
    ui::BitBtn* BitBtn14;
    ui::Panel* AlarmPanel;
    // Row by row from the top, each row from the left; cell i is named "MotionCell<i>".
    std::vector<ui::Shape*> MotionGrid;
    ui::Label* Label21;
    ui::BitBtn* BitBtn11;
    ui::BitBtn* BitBtn12;
    ui::ListView* OutChnListView;
    ui::CheckBox* CheckBox6;
    ui::GroupBox* GroupBox8;
    // The channel's arming schedule, in GroupBox8.
    std::unique_ptr<ScheduleEditor> Schedule;
    // KX only, else nullptr: frame intervals of fast and slow motion, sensitivity, and their
    // value labels.
    ui::TrackBar* TrackBar1 = nullptr;
    ui::TrackBar* TrackBar2 = nullptr;
    ui::TrackBar* TrackBar3 = nullptr;
    ui::Label* Label24 = nullptr;
    ui::Label* Label31 = nullptr;
    ui::Label* Label34 = nullptr;

  private:
    // What a copy to channels stores in every target, built once from the page.
    struct Shown {
        std::string outputs;
        std::vector<std::string> rows;
        std::array<std::string, 7> days;
    };
    Shown Build() const;
    // Writes the shown values into channel `n`; `compare` writes only what differs from the
    // stored values (the keys of the key table are compared in any case).
    void WriteChannel(const platform::IniFile& ini, int n, const Shown& shown, bool compare);
    void PaintCell(const ui::Shape& cell);
    ui::Shape* CellAt(int x, int y) const;
    void ShowPositions();

    TServerEditorForm& form_;
    int rows_, columns_;
    CellDrag drag_;
    std::unique_ptr<KeyTable> keys_;
};

}  // namespace quenmar
