// Test hooks of the form and control library, available in both backends. Only test builds
// link them (the quenmar_ui_testing library); the product has none of this.
//
// Modal forms: ShowModal hands the form to the oldest queued driver (headless: instead of a
// window; Win32: from inside the running modal loop, once the window is up). A form left without
// a modal result by its driver, or shown with no driver queued, closes as if by its close box
// (headless); under Win32 it stays open for the user until its modal result is set.
//
// Message boxes: every box is recorded. Headless answers come from the queue (default: OK, or
// Yes for a Yes/No box); the Win32 backend shows a real box.
//
// Drawing: every canvas operation on a control is kept, in order, while the control lives
// (unless a test turns that off with KeepCanvasLog).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace ui::testing {

using Driver = std::function<void(Form&)>;

void PushDriver(Driver driver);
std::size_t PendingDrivers();

struct MessageRecord {
    std::string owner;  // name of the owner's form, "" for the application window
    std::string text;
    std::string caption;
    MsgIcon icon;
    MsgButtons buttons;
    int answer;
};
const std::vector<MessageRecord>& Messages();
void ClearMessages();
void QueueMessageAnswer(int answer);

// Fires every enabled timer once (headless has no clock of its own for them).
void RunTimers();

// Forgets drivers, messages and queued answers.
void Reset();

// Whether canvas operations are kept (on unless a test turns it off, as a benchmark does to
// see the library's own memory).
void KeepCanvasLog(bool keep);

}  // namespace ui::testing

namespace ui {

// Every drawing operation done on a control, in order.
const std::vector<Canvas::Op>& CanvasLog(const Control& c);
void ClearCanvasLog(const Control& c);

}  // namespace ui
