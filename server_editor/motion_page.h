// The motion page (AlarmSet.Ext, one channel at a time). Its loader, writer and the painting by
// mouse arrive with the page's own settings; until then it holds what the frame and Apply use:
// the channel selector, the copy button, the motion output rows, the grid of detection cells
// and the automatic alarm-schedule box whose grid Apply checks.
#pragma once

#include <vector>

#include "platform/ui/ui.h"

namespace quenmar {

class TServerEditorForm;

class MotionPage {
  public:
    MotionPage(TServerEditorForm& form, ui::TabSheet& page);

    // Whether any cell is inside the detection area (Tag 1).
    bool IsMotionAreaSet() const;
    // Paints every cell from its Tag: all fills first, then all frames.
    void RedrawMotionGrid();
    void FreeMotionGrid();

    ui::TabSet* AlarmChnTabSet;
    ui::BitBtn* BitBtn14;
    ui::Panel* AlarmPanel;
    // Row by row from the top, each row from the left; cell i is named "MotionCell<i>".
    std::vector<ui::Shape*> MotionGrid;
    ui::ListView* OutChnListView;
    ui::CheckBox* CheckBox6;
};

}  // namespace quenmar
