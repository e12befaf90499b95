// The cells of the editors' motion-detection grids: shapes drawn by their panel, a detecting
// cell with a green cross-hatch on black and the others black, each in a red frame, and the
// painting of cells with the mouse.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/ui/ui.h"

namespace quenmar {

// A cell's state (Tag 1: detecting) and the look the platform gives it whenever it paints the
// cell itself, so that the marks outlive a repaint of the panel.
void SetCellMarked(ui::Shape& cell, bool marked);

// Paints `cells` on their panel at once: every fill first, then every frame.
void PaintCells(ui::Control& panel, std::span<const ui::Shape* const> cells);

// A drag over the cells. The left button marks the pressed cell and every cell the pointer then
// crosses; the right button clears them; the middle one clears the cells it crosses but not the
// one it pressed. The drag ends when the button is released anywhere or the grid loses the
// capture, so the two flags (the form's MotionMarkSet and MotionMarkClear) never stay set.
class CellDrag {
  public:
    // `paint` paints one cell after the drag has set its state.
    CellDrag(std::uint8_t& mark_set, std::uint8_t& mark_clear,
             std::function<void(const ui::Shape&)> paint);

    void Press(ui::Shape& cell, ui::MouseButton button);
    // The pointer is over `cell` (none: outside the grid).
    void Cross(ui::Shape* cell);
    // Ends the drag; whether one was going on.
    bool Release();

  private:
    std::uint8_t& mark_set_;
    std::uint8_t& mark_clear_;
    std::function<void(const ui::Shape&)> paint_;
};

}  // namespace quenmar
