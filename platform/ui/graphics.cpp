#include "platform/ui/graphics.h"

#include <map>

#include "platform/ui/backend.h"

namespace ui {

namespace {

std::map<const Control*, std::vector<Canvas::Op>>& CanvasLogs() {
    static std::map<const Control*, std::vector<Canvas::Op>> logs;
    return logs;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Canvas

Canvas::Canvas(Control& target) : target_(target) { state_ = backend::CanvasBegin(target_); }

Canvas::~Canvas() { backend::CanvasEnd(target_, state_); }

void Canvas::SetBkColor(Color c) {
    Op op{Op::Kind::BkColor, {}, {}, c};
    CanvasLogs()[&target_].push_back(op);
    backend::CanvasOp(target_, state_, op);
}

void Canvas::FillRect(const Rect& r, const Brush& b) {
    Op op{Op::Kind::Fill, r, b, 0};
    CanvasLogs()[&target_].push_back(op);
    backend::CanvasOp(target_, state_, op);
}

void Canvas::FrameRect(const Rect& r, const Brush& b) {
    Op op{Op::Kind::Frame, r, b, 0};
    CanvasLogs()[&target_].push_back(op);
    backend::CanvasOp(target_, state_, op);
}

const std::vector<Canvas::Op>& CanvasLog(const Control& c) {
    static const std::vector<Canvas::Op> none;
    auto it = CanvasLogs().find(&c);
    return it == CanvasLogs().end() ? none : it->second;
}

void ClearCanvasLog(const Control& c) { CanvasLogs().erase(&c); }

namespace detail {
void ControlGone(const Control& c) { CanvasLogs().erase(&c); }
}  // namespace detail

}  // namespace ui
