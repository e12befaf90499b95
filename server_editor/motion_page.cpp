#include "server_editor/motion_page.h"

#include <algorithm>
#include <string>

#include "server_editor/controls.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

constexpr ui::Brush kMarkedBrush{ui::Brush::Style::DiagCross, ui::clLime};
constexpr ui::Brush kClearBrush{ui::Brush::Style::Solid, ui::clBlack};
constexpr ui::Brush kFrameBrush{ui::Brush::Style::Solid, ui::clRed};

ui::Rect Outer(const ui::Shape& cell) {
    return cell.BoundsRect();
}

ui::Rect Inner(const ui::Shape& cell) {
    const ui::Rect r = cell.BoundsRect();
    return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

}  // namespace

MotionPage::MotionPage(TServerEditorForm& form, ui::TabSheet& page) {
    const EditorFamily& family = form.Family();
    const bool kx = family.id == BoardFamily::KX;
    AlarmChnTabSet = Place<ui::TabSet>(&page, "AlarmChnTabSet", 100, 6, 0, 21);
    BitBtn14 = Place<ui::BitBtn>(&page, "BitBtn14", 690, 552, 130, 25, "当前设置复制到...");

    AlarmPanel = kx ? Place<ui::Panel>(&page, "AlarmPanel", 16, 60, 352, 288)
                    : Place<ui::Panel>(&page, "AlarmPanel", 44, 60, 350, 290);
    AlarmPanel->SetColor(ui::clBlack);
    AlarmPanel->BevelOuter = ui::Panel::Bevel::None;
    for (int r = 0; r < family.motion_rows; ++r) {
        for (int c = 0; c < family.motion_columns; ++c) {
            const std::string name = "MotionCell" + std::to_string(MotionGrid.size());
            auto* cell = Place<ui::Shape>(AlarmPanel, name.c_str(), c * family.motion_cell_width,
                                          r * family.motion_cell_height, family.motion_cell_width,
                                          family.motion_cell_height);
            cell->PenColor = ui::clRed;
            cell->BrushColor = ui::clBlack;
            MotionGrid.push_back(cell);
        }
    }
    Place<ui::Label>(&page, "Label21", 16, 360, 360, 13,
                     "注：设置报警 -- 鼠标左键，撤消报警 -- 鼠标右键");

    OutChnListView = Place<ui::ListView>(&page, "OutChnListView", 420, 60, 200, 290);
    OutChnListView->Checkboxes = true;
    OutChnListView->AddColumn("关联报警输出通道", 150);
    CheckBox6 =
        Place<ui::CheckBox>(&page, "CheckBox6", 420, 364, 200, 17, "自动启动报警录像时间表");

    form.MarksModifiedOnChange({OutChnListView});
    form.MarksModifiedOnClick({CheckBox6});
}

bool MotionPage::IsMotionAreaSet() const {
    return std::any_of(MotionGrid.begin(), MotionGrid.end(),
                       [](const ui::Shape* cell) { return cell->Tag() == 1; });
}

void MotionPage::RedrawMotionGrid() {
    ui::Canvas canvas(*AlarmPanel);
    for (const ui::Shape* cell : MotionGrid) {
        const bool marked = cell->Tag() == 1;
        if (marked) canvas.SetBkColor(ui::clBlack);
        canvas.FillRect(Inner(*cell), marked ? kMarkedBrush : kClearBrush);
    }
    for (const ui::Shape* cell : MotionGrid) canvas.FrameRect(Outer(*cell), kFrameBrush);
}

void MotionPage::FreeMotionGrid() {
    for (ui::Shape* cell : MotionGrid) delete cell;
    MotionGrid.clear();
}

}  // namespace quenmar
