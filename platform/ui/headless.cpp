// The headless backend of the native build: no windows. A modal form goes to the test build's
// driver; without one it closes as if by its close box.
#include "platform/ui/backend.h"

namespace ui::backend {

int RunModal(Form& form) {
    detail::FireShow(form);
    std::function<void(Form&)> driver = detail::TakeDriver();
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
    return buttons == MsgButtons::YesNo ? mrYes : mrOk;
}

void ProcessMessages() {}

}  // namespace ui::backend
