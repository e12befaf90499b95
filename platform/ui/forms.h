// Forms, timers, the modal loop, the application and message boxes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace ui {

class Timer;

class Form : public Control {
public:
    enum class Position { Designed, ScreenCenter, OwnerFormCenter };
    enum class Border { Dialog, Single, Sizeable };

    // owner: the form that owns this one as a window (its dialogs), or nullptr for the
    // application's window (the host's window).
    Form(Form* owner, std::string name);
    ~Form() override;

    Form* Owner() const { return owner_; }
    void SetClientSize(int width, int height);
    int ClientWidth() const { return client_width_; }
    int ClientHeight() const { return client_height_; }
    Position WindowPosition = Position::ScreenCenter;
    Border BorderStyle = Border::Dialog;  // fixed dialog frame, as every form here has
    bool CloseBox = true;

    std::function<void(Form&)> OnShow;
    std::function<void(Form&)> OnClose;

    // Shows the form modally until ModalResult is set; returns it.
    int ShowModal();
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r);
    bool Modal() const { return modal_; }
    // The close box: cancel result.
    void Close();

    Control* ActiveControl() const { return active_; }
    void SetActiveControl(Control* c);

    // Timers are owned by the form they belong to.
    Timer& AddTimer(std::string name);

private:
    friend class Control;
    friend class Timer;
    friend int RunModalLoop(Form&);
    Form* owner_;
    int client_width_ = 0, client_height_ = 0;
    int modal_result_ = mrNone;
    bool modal_ = false;
    Control* active_ = nullptr;
    std::vector<std::unique_ptr<Timer>> timers_;
};

class Timer {
public:
    Timer(Form& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    ~Timer();
    const std::string& Name() const { return name_; }
    Form& Owner() const { return owner_; }
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    std::function<void(Timer&)> OnTimer;
    // The timer's period ended: OnTimer inside Dispatch.
    void Fire();
    std::uintptr_t native = 0;

private:
    Form& owner_;
    std::string name_;
    int interval_ = 1000;
    bool enabled_ = false;
};

// ---------------------------------------------------------------------------------------------
// Application

// The window that owns every form without an owner form: the host's window.
void SetApplicationHandle(std::uintptr_t hwnd);
std::uintptr_t ApplicationHandle();
// The title of the platform's own boxes (ShowMessage, the conversion error).
const std::string& ApplicationTitle();

// Handles the window messages that are waiting (headless: due timers).
void ProcessMessages();

enum class MsgIcon { None, Information, Exclamation, Question, Error };
enum class MsgButtons { Ok, YesNo };

// A message box owned by `owner`'s window (nullptr: the application window). Returns mrOk,
// mrYes or mrNo.
int ShowMessageBox(Control* owner, const std::string& text, const std::string& caption, MsgIcon icon,
               MsgButtons buttons);
// The platform's simple message: application title, no icon, OK.
void ShowMessage(const std::string& text);

}  // namespace ui
