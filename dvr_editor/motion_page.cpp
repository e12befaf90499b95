#include "dvr_editor/motion_page.h"

#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/page_layout.h"

namespace quenmar {

TMotionPage::TMotionPage(TDVRSysSetForm& form, ui::PageControl* pages) {
    TabSheet7 = new ui::TabSheet(pages, "TabSheet7", "移动报警录像设置");
    PlaceLabel(TabSheet7, "AlarmChnLabel", "视频通道选择", 8, 12);
    AlarmChnTabSet = Place<ui::TabSet>(TabSheet7, "AlarmChnTabSet", 104, 6, 688, 21);
    AlarmPanel =
        Place<ui::Panel>(TabSheet7, "AlarmPanel", 8, 40, hik_sdk::kMotionColumns * kCellSize,
                         hik_sdk::kMotionRows * kCellSize);
    AlarmPanel->BevelOuter = ui::Panel::Bevel::None;
    AlarmPanel->SetColor(ui::clBlack);
    LinkChnListView2 =
        PlaceCheckList(TabSheet7, "LinkChnListView2", {{"触发录像通道", 100}}, 376, 40, 130, 288);
    OutputChnListView3 =
        PlaceCheckList(TabSheet7, "OutputChnListView3", {{"触发报警输出", 100}}, 516, 40, 130, 120);
    ChangeShapeTimer = &form.AddTimer("ChangeShapeTimer");
    ChangeShapeTimer->SetInterval(100);
}

void TMotionPage::CreateMotionCells() {
    for (int r = 0; r < hik_sdk::kMotionRows; ++r) {
        for (int k = 0; k < hik_sdk::kMotionColumns; ++k) {
            auto* cell = Place<ui::Shape>(AlarmPanel, "", k * kCellSize, r * kCellSize, kCellSize,
                                          kCellSize);
            cell->PenColor = ui::clRed;
            cell->BrushColor = ui::clBlack;
            cell->SetTag(0);
            MotionCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = cell;
        }
    }
}

}  // namespace quenmar
