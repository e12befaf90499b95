// The one seam between the library and its test code: a test build installs an object that
// steers modal forms and message boxes and watches drawing and timers; the product installs
// none, and then each of the library's calls into it is a null check.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/graphics.h"

namespace ui::detail {

class Hooks {
public:
    virtual ~Hooks() = default;
    // The modal form is up: what to run on it, or nothing.
    virtual std::function<void(Form&)> TakeDriver() = 0;
    // A message box owned by the form named `owner` ("" for the application window): `show`
    // puts up the backend's box and returns its answer. Returns the answer.
    virtual int MessageBox(const std::string& owner, const std::string& text,
                           const std::string& caption, MsgIcon icon, MsgButtons buttons,
                           const std::function<int()>& show) = 0;
    virtual void CanvasOp(const Control& target, const Canvas::Op& op) = 0;
    virtual void ControlGone(const Control& c) = 0;
    virtual void TimerAdded(Timer& t) = 0;
    virtual void TimerGone(Timer& t) = 0;
};

// nullptr unless a test build installed its hooks.
Hooks* InstalledHooks();
void InstallHooks(Hooks* hooks);

}  // namespace ui::detail
