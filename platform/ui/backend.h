// What the control library asks of a backend. Two implement it: headless.cpp (native build)
// and win32/ (the Windows build). Only the library itself includes this.
#pragma once

#include <string>

#include "platform/ui/ui.h"

namespace ui::backend {

// Shows the form modally: fires OnShow, runs until its ModalResult is set (handing it to the
// test build's driver on the way, when there is one), fires OnClose, hides it. Returns the modal
// result.
int RunModal(Form& form);

// A control was created under `c.Parent()` (its constructor has not finished yet) / is about to
// be destroyed.
void ControlAdded(Control& c);
void ControlRemoved(Control& c);

void TimerChanged(Timer& t);
void TimerDestroyed(Timer& t);

void* CanvasBegin(Control& c);
void CanvasOp(Control& c, void* state, const Canvas::Op& op);
void CanvasEnd(Control& c, void* state);

// The backend's own box; headless: the default answer (OK, or Yes for a Yes/No box).
int ShowMessageBox(Control* owner, const std::string& text, const std::string& caption, MsgIcon icon,
               MsgButtons buttons);
void ProcessMessages();

}  // namespace ui::backend

namespace ui::detail {
// Shared by the backends.
void FireShow(Form& f);
void FireClose(Form& f);
// The test build's driver for the modal form that is up, or nothing.
std::function<void(Form&)> TakeDriver();
}  // namespace ui::detail
