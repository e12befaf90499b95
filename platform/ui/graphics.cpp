/*
 * Brackets drawing on a control between CanvasBegin and CanvasEnd, carrying the backend's opaque
 * state from one to the other.
 */
#include "platform/ui/graphics.h"

#include "platform/ui/backend.h"
#include "platform/ui/hooks.h"

namespace ui {

Canvas::Canvas(Control& target) : target_(target) { state_ = backend::CanvasBegin(target_); }

Canvas::~Canvas() { backend::CanvasEnd(target_, state_); }

namespace {
// The hooks see an operation before the backend does, so it can be logged even where the backend
// draws nothing.
void Draw(Control& target, void* state, const Canvas::Op& op) {
    if (detail::Hooks* hooks = detail::InstalledHooks()) hooks->CanvasOp(target, op);
    backend::CanvasOp(target, state, op);
}
}  // namespace

void Canvas::SetBkColor(Color c) { Draw(target_, state_, {Op::Kind::BkColor, {}, {}, c}); }

void Canvas::FillRect(const Rect& r, const Brush& b) {
    Draw(target_, state_, {Op::Kind::Fill, r, b, 0});
}

void Canvas::FrameRect(const Rect& r, const Brush& b) {
    Draw(target_, state_, {Op::Kind::Frame, r, b, 0});
}

}  // namespace ui
