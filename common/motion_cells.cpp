/*
 * Keeps the marks of the motion-detection cells, draws the cells and turns mouse input into mark
 * changes. A cell's Tag is the state that PaintCells reads, and SetCellMarked writes it together
 * with the matching brush. CellDrag holds references to two flags owned elsewhere: Press raises
 * one, Cross applies them to the cells it is given, and Release lowers both.
 */
#include "common/motion_cells.h"

#include <utility>

namespace quenmar {

namespace {

constexpr ui::Brush kMarkedBrush{ui::Brush::Style::DiagCross, ui::clLime};
constexpr ui::Brush kClearBrush{ui::Brush::Style::Solid, ui::clBlack};
constexpr ui::Brush kFrameBrush{ui::Brush::Style::Solid, ui::clRed};

}  // namespace

void SetCellMarked(ui::Shape& cell, bool marked) {
    cell.SetTag(marked ? 1 : 0);
    cell.BrushStyle = marked ? kMarkedBrush.style : kClearBrush.style;
    cell.BrushColor = marked ? kMarkedBrush.color : kClearBrush.color;
    cell.BrushBackColor = ui::clBlack;
}

void PaintCells(ui::Control& panel, std::span<const ui::Shape* const> cells) {
    ui::Canvas canvas(panel);
    for (const ui::Shape* cell : cells) {
        const ui::Rect r = cell->BoundsRect();
        // One pixel in from each side, so the fill stays clear of the cell's red frame.
        const ui::Rect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        const bool marked = cell->Tag() == 1;
        // The gaps of a hatched brush take the canvas background colour, so it has to be black
        // before a marked cell is filled.
        if (marked) canvas.SetBkColor(ui::clBlack);
        canvas.FillRect(inner, marked ? kMarkedBrush : kClearBrush);
    }
    for (const ui::Shape* cell : cells) canvas.FrameRect(cell->BoundsRect(), kFrameBrush);
}

CellDrag::CellDrag(std::uint8_t& mark_set, std::uint8_t& mark_clear,
                   std::function<void(const ui::Shape&)> paint)
    : mark_set_(mark_set), mark_clear_(mark_clear), paint_(std::move(paint)) {}

void CellDrag::Press(ui::Shape& cell, ui::MouseButton button) {
    if (button == ui::MouseButton::Left) {
        mark_set_ = 1;
        SetCellMarked(cell, true);
    } else {
        mark_clear_ = 1;
        if (button == ui::MouseButton::Right) SetCellMarked(cell, false);
    }
    paint_(cell);
}

void CellDrag::Cross(ui::Shape* cell) {
    if (!cell) return;
    if (mark_set_ == 1) SetCellMarked(*cell, true);
    // With both buttons down both flags are 1, and clearing wins because it comes second.
    if (mark_clear_ == 1) SetCellMarked(*cell, false);
    paint_(*cell);
}

bool CellDrag::Release() {
    const bool dragging = mark_set_ || mark_clear_;
    mark_set_ = 0;
    mark_clear_ = 0;
    return dragging;
}

}  // namespace quenmar
