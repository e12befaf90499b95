// The headless backend of the native build: no windows. A modal form goes to the next queued
// test driver; message boxes are answered from the test's queue.
#include "platform/ui/backend.h"

namespace ui::backend {

int RunModal(Form& form) {
    detail::FireShow(form);
    testing::Driver driver = detail::TakeDriver();
    if (driver && form.ModalResult() == mrNone) Dispatch([&] { driver(form); });
    if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
    detail::FireClose(form);
    return form.ModalResult();
}

void ControlAdded(Control&) {}
void ControlRemoved(Control&) {}
void TimerChanged(Timer&) {}
void TimerDestroyed(Timer&) {}
void* CanvasBegin(Control&) { return nullptr; }
void CanvasOp(Control&, void*, const Canvas::Op&) {}
void CanvasEnd(Control&, void*) {}

int ShowMessageBox(Control*, const std::string&, const std::string&, MsgIcon, MsgButtons buttons) {
    return detail::NextQueuedAnswer(buttons);
}

void ProcessMessages() {}

}  // namespace ui::backend
