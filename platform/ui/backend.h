// What the control library asks of a backend. Two implement it: headless.cpp (native build)
// and win32/ (the Windows build). Only the library itself includes this.
#pragma once

#include <string>

#include "platform/ui/testing.h"

namespace ui::backend {

// Shows the form modally: fires OnShow, runs until its ModalResult is set (handing it to the
// next queued test driver on the way), fires OnClose, hides it. Returns the modal result.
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

int ShowMessageBox(Control* owner, const std::string& text, const std::string& caption, MsgIcon icon,
               MsgButtons buttons);
void ProcessMessages();

}  // namespace ui::backend

namespace ui::detail {
// Shared by the backends.
void FireShow(Form& f);
void FireClose(Form& f);
// A control is being destroyed: what the library kept about it goes.
void ControlGone(const Control& c);
testing::Driver TakeDriver();
int NextQueuedAnswer(MsgButtons buttons);
}  // namespace ui::detail
