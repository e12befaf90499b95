// The fixture of the Win32 control tests: a form shown for real, a driver run inside its modal
// loop, and a message-box watcher so that no box can block a test.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ui/testing.h"
#include "platform/ui/ui.h"
#include "windows/support/win_ui.h"

namespace wintest {

inline HWND Hwnd(const ui::Control& c) {
    return reinterpret_cast<HWND>(c.NativeHandle());
}

// What a driver leaves behind when it sets no result itself.
constexpr int kDriverEnded = 99;

class Win32UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::testing::Reset();
        ui::SetApplicationHandle(0);
    }
    void TearDown() override {
        if (!expect_boxes_)
            for (const auto& box : boxes_->Seen()) ADD_FAILURE() << "message box: " << box.text;
        boxes_.reset();
        ui::testing::Reset();
        ui::SetApplicationHandle(0);
    }

    // Message boxes are expected from here on, answered with `answers`.
    MessageBoxWatcher& ExpectBoxes(std::vector<int> answers) {
        boxes_.reset();
        boxes_ = std::make_unique<MessageBoxWatcher>(std::move(answers));
        expect_boxes_ = true;
        return *boxes_;
    }

    // Shows the form with `body` as its driver; a driver that leaves the form open closes it with
    // kDriverEnded.
    int Run(ui::Form& form, std::function<void(ui::Form&)> body) {
        ui::testing::PushDriver([body](ui::Form& f) {
            try {
                body(f);
            } catch (...) {
                ADD_FAILURE() << "the driver threw";
            }
            if (f.ModalResult() == ui::mrNone) f.SetModalResult(kDriverEnded);
        });
        return ShowGuarded(form);
    }

    // ShowModal, with a watchdog that closes the form if it is still up after 20 seconds.
    static int ShowGuarded(ui::Form& form) {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(m);
            if (!cv.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) {
                ADD_FAILURE() << "the form was still open after 20 s";
                PostMessageW(Hwnd(form), WM_CLOSE, 0, 0);
            }
        });
        int result = form.ShowModal();
        {
            std::lock_guard<std::mutex> lock(m);
            done = true;
        }
        cv.notify_one();
        watchdog.join();
        return result;
    }

    std::unique_ptr<MessageBoxWatcher> boxes_ = std::make_unique<MessageBoxWatcher>();
    bool expect_boxes_ = false;
};

// Counts how often an event fired.
struct Counter {
    int n = 0;
    std::function<void(ui::Control&)> Handler() {
        return [this](ui::Control&) { ++n; };
    }
};

}  // namespace wintest
