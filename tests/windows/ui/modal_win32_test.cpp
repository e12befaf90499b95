// The real modal loop: it disables the owner window, runs the queued drivers once the window is
// up, ends on the modal result, and hands message boxes, errors and timers to the real system.
#include <gtest/gtest.h>

#include "platform/ui/testing.h"
#include "platform/ui/ui.h"
#include "windows/support/win_ui.h"
#include "windows/ui/ui_fixture.h"

namespace {

using namespace ui;
using namespace wintest;

// A plain top-level window standing in for the host program's.
class HostWindow {
  public:
    // The window has neither parent nor owner and starts visible and enabled, so a later disabled
    // state can only come from the modal code under test.
    HostWindow() {
        hwnd_ = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                640, 480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    // In the owner test the application handle still names this window after it is destroyed here;
    // the base TearDown then sets the handle back to 0.
    ~HostWindow() { DestroyWindow(hwnd_); }
    HWND hwnd() const { return hwnd_; }

  private:
    HWND hwnd_;
};

class ModalWin32Test : public Win32UiTest {
  protected:
    Form form{nullptr, "SetupForm"};
    // The base SetUp goes first because it resets the testing state and application handle. The
    // form itself is a member, so it is built before either SetUp runs, and anew for each test.
    void SetUp() override {
        Win32UiTest::SetUp();
        form.SetCaption("设置");
        form.SetClientSize(300, 200);
    }
};

TEST_F(ModalWin32Test, OwnerIsDisabledWhileTheFormRunsAndEnabledAfter) {
    HostWindow host;
    // This has to be set before the form is shown, since the form has no owner of its own and
    // takes the host window as its native owner.
    SetApplicationHandle(reinterpret_cast<std::uintptr_t>(host.hwnd()));
    Form dialog(&form, "ChnSelectForm");
    dialog.SetClientSize(200, 100);
    dialog.WindowPosition = Form::Position::OwnerFormCenter;
    auto* open = new Button(&form, "Open");
    open->SetBounds(10, 10, 75, 25);
    HWND form_window = nullptr, dialog_window = nullptr;
    // Runs a second modal loop inside the first. Click in the outer driver returns only after the
    // dialog has closed, which is what lets that driver check the state afterwards.
    open->OnClick = [&](Control&) { ShowGuarded(dialog); };
    // Drivers are used up in the order they are pushed: this one goes to the outer form, the next
    // to the dialog that its click opens. Swapping the two would hand each window the wrong
    // checks.
    ui::testing::PushDriver([&](Form& f) {
        form_window = Hwnd(f);
        EXPECT_TRUE(IsWindowVisible(form_window));
        EXPECT_FALSE(IsWindowEnabled(host.hwnd()));
        EXPECT_EQ(GetWindow(form_window, GW_OWNER), host.hwnd());
        Click(Hwnd(*open));
        EXPECT_TRUE(IsWindowEnabled(form_window));  // again, once the dialog is gone
        EXPECT_FALSE(IsWindow(dialog_window));
        f.SetModalResult(mrOk);
    });
    ui::testing::PushDriver([&](Form& d) {
        dialog_window = Hwnd(d);
        EXPECT_EQ(GetWindow(dialog_window, GW_OWNER), form_window);
        EXPECT_FALSE(IsWindowEnabled(form_window));
        // Centred over its owner.
        RECT owner, own;
        GetWindowRect(form_window, &owner);
        GetWindowRect(dialog_window, &own);
        // Compares midpoints, not edges, as the two windows differ in size. The tolerance of 1
        // absorbs integer halving: edges 100 and 401 give 250, though the true centre is 250.5.
        EXPECT_NEAR((own.left + own.right) / 2, (owner.left + owner.right) / 2, 1);
        EXPECT_NEAR((own.top + own.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
        d.SetModalResult(mrOk);
    });
    EXPECT_EQ(ShowGuarded(form), mrOk);
    EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
    EXPECT_FALSE(IsWindow(form_window));
    EXPECT_EQ(ui::testing::PendingDrivers(), 0u);
}

TEST_F(ModalWin32Test, DriverClicksAButtonThatEndsTheLoopAndTheFormShowsAgain) {
    auto* ok = new Button(&form, "BitBtn1");
    ok->SetBounds(10, 10, 75, 25);
    ok->SetCaption("确定");
    ok->SetModalResult(mrOk);
    std::vector<std::string> steps;
    form.OnShow = [&](Form& f) { steps.push_back(IsWindowVisible(Hwnd(f)) ? "show" : "hidden"); };
    form.OnClose = [&](Form&) { steps.push_back("close"); };
    // Each showing uses up one driver, so one is pushed per round. The second round also proves
    // that the mrOk left from the first does not end the new loop at once.
    for (int round = 0; round < 2; ++round) {
        ui::testing::PushDriver([&](Form& f) {
            steps.push_back("driver");
            EXPECT_TRUE(f.Modal());
            Click(FindByName(Hwnd(f), "BitBtn1"));
            // Setting the result does not close the form on the spot: the driver still reads it
            // here, and "close" is recorded only after "result".
            steps.push_back(f.ModalResult() == mrOk ? "result" : "no result");
        });
        EXPECT_EQ(ShowGuarded(form), mrOk);
    }
    // The show handler runs before the window appears, so that its first frame holds what the
    // handler loaded.
    EXPECT_EQ(steps, (std::vector<std::string>{"hidden", "driver", "result", "close", "hidden",
                                               "driver", "result", "close"}));
}

TEST_F(ModalWin32Test, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    auto* edit = new Edit(&form, "Edit1");
    edit->SetBounds(10, 10, 100, 20);
    auto* ok = new Button(&form, "BitBtn1");
    ok->SetBounds(10, 40, 75, 25);
    ok->Default = true;
    ok->SetModalResult(mrOk);
    auto* cancel = new Button(&form, "BitBtn2");
    cancel->SetBounds(100, 40, 75, 25);
    cancel->Cancel = true;
    cancel->SetModalResult(mrCancel);
    for (auto [key, expected] : {std::pair{VK_RETURN, mrOk}, std::pair{VK_ESCAPE, mrCancel}}) {
        // The init-capture copies the key; before C++20 a structured binding cannot be captured by
        // a lambda directly.
        ui::testing::PushDriver([&, key = key](Form&) {
            edit->SetFocus();
            // Posted, not sent, so that the key passes through the modal message loop, where it
            // can be turned into a button click. The driver returns with the form still open, so
            // Run is not used: it would set kDriverEnded first.
            PostMessageW(Hwnd(*edit), WM_KEYDOWN, static_cast<WPARAM>(key), 1);
        });
        EXPECT_EQ(ShowGuarded(form), expected) << key;
    }
}

TEST_F(ModalWin32Test, CloseBoxEndsTheFormWithCancel) {
    bool closed = false;
    form.OnClose = [&](Form&) { closed = true; };
    // The watchdog closes a stuck form with the same message, so mrCancel alone would not tell the
    // two apart; the failure it records does.
    ui::testing::PushDriver([](Form& f) { PostMessageW(Hwnd(f), WM_CLOSE, 0, 0); });
    EXPECT_EQ(ShowGuarded(form), mrCancel);
    EXPECT_TRUE(closed);
}

TEST_F(ModalWin32Test, FormLeftOpenByItsDriverRunsUntilATimerEndsIt) {
    Timer& timer = form.AddTimer("ChangeShapeTimer");
    timer.SetInterval(30);
    int ticks = 0;
    bool visible_at_tick = false;
    timer.OnTimer = [&](Timer& t) {
        visible_at_tick = IsWindowVisible(Hwnd(t.Owner()));
        // The first tick leaves the form open, showing that the loop keeps running without a
        // driver; the second stops the timer and ends the form.
        if (++ticks == 2) {
            t.SetEnabled(false);
            t.Owner().SetModalResult(mrYes);
        }
    };
    ui::testing::PushDriver([&](Form&) { timer.SetEnabled(true); });
    EXPECT_EQ(ShowGuarded(form), mrYes);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(visible_at_tick);
    // Gives a tick still waiting in the queue the chance to arrive; it would raise the count to 3.
    ProcessMessages();
    EXPECT_EQ(ticks, 2);  // stopped
}

TEST_F(ModalWin32Test, MessageBoxFromADriverIsShownWithItsTextAndAnswered) {
    // Answers are given in order: IDNO to the question, IDOK to the plain message. The reference
    // stays valid until TearDown or another ExpectBoxes call replaces the watcher.
    auto& boxes = ExpectBoxes({IDNO, IDOK});
    auto* button = new Button(&form, "DelBitBtn");
    int answer = 0;
    HWND form_window = nullptr;
    Run(form, [&](Form& f) {
        form_window = Hwnd(f);
        answer = ui::ShowMessageBox(button, "确定要删除该用户吗？", "提示信息", MsgIcon::Question,
                                MsgButtons::YesNo);
        ShowMessage("保存成功！");
    });
    EXPECT_EQ(answer, mrNo);
    auto seen = boxes.Seen();
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "确定要删除该用户吗？");
    EXPECT_EQ(seen[0].caption, "提示信息");
    EXPECT_EQ(seen[0].owner, form_window);
    EXPECT_EQ(seen[0].buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(seen[1].text, "保存成功！");
    EXPECT_EQ(seen[1].caption, ApplicationTitle());
    EXPECT_EQ(seen[1].owner, form_window);  // no owner given: the running modal form
    EXPECT_EQ(seen[1].buttons, std::vector<int>{IDOK});
    const auto& records = ui::testing::Messages();
    ASSERT_EQ(records.size(), 2u);
    // The box was given the button as owner, yet the record names the form that holds it.
    EXPECT_EQ(records[0].owner, "SetupForm");
    EXPECT_EQ(records[0].answer, mrNo);
    EXPECT_EQ(records[1].answer, mrOk);
}

TEST_F(ModalWin32Test, ErrorsInEventsFromWindowsEndInTheErrorBox) {
    // No answers are listed, but the call still marks boxes as expected; otherwise TearDown would
    // report both error boxes as failures.
    auto& boxes = ExpectBoxes({});
    auto* edit = new Edit(&form, "PortEdit");
    edit->SetBounds(10, 10, 100, 20);
    auto* apply = new Button(&form, "ApplyBitBtn");
    apply->SetBounds(10, 40, 75, 25);
    std::vector<int> stored;
    apply->OnClick = [&](Control&) {
        // The conversion throws on "12a" before push_back is entered, so the list stays empty.
        stored.push_back(StrToInt(edit->Text()));
        stored.push_back(1);  // never reached
    };
    auto* check = new CheckBox(&form, "CheckBox1");
    check->SetBounds(10, 70, 100, 20);
    check->OnClick = [](Control&) { throw std::runtime_error("写文件失败"); };
    Run(form, [&](Form&) {
        SetEditText(Hwnd(*edit), "12a");
        // The error must not come back through this call: Run would catch it and record that the
        // driver threw, and the second click would never happen.
        Click(Hwnd(*apply));
        Click(Hwnd(*check));
        EXPECT_TRUE(check->Checked());  // the state changed before its handler failed
    });
    EXPECT_TRUE(stored.empty());
    auto seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "'12a' is not a valid integer value");
    EXPECT_EQ(seen[0].caption, ApplicationTitle());
    EXPECT_EQ(seen[1].text, "写文件失败");
}

}  // namespace
