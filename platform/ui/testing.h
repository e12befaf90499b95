// Test hooks of the form and control library, available in both backends.
//
// Modal forms: ShowModal hands the form to the oldest queued driver (headless: instead of a
// window; Win32: from inside the running modal loop, once the window is up). A form left without
// a modal result by its driver, or shown with no driver queued, closes as if by its close box
// (headless); under Win32 it stays open for the user until its modal result is set.
//
// Message boxes: every box is recorded. Headless answers come from the queue (default: OK, or
// Yes for a Yes/No box); the Win32 backend shows a real box.
#pragma once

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

}  // namespace ui::testing
