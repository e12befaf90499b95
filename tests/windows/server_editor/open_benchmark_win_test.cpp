// Figures, not checks (disabled by default): what a host waits for when it opens the
// recording-server editor on the 16-channel site under Wine, and where that time goes. Run with
//   win_server_editor_tests.exe --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
// (LC_ALL=zh_CN.UTF-8 for the Chinese editor).
//
// The host's figure runs from the return of the last download to the first moment another
// thread sees the editor's window visible, as a host's own thread would; the pause after that
// download is given apart. The breakdown comes from the product's step marks. Wine's own wait
// inside ShowWindow (under Xvfb without a window manager, for any top-level window) is measured
// on a bare window of this program and given apart as well.
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/call_state.h"
#include "common/editor_edits.h"
#include "platform/step_clock.h"
#include "platform/ui/testing.h"
#include "server_editor/motion_page.h"
#include "server_editor/sensor_page.h"
#include "server_editor/sys_set_form.h"
#include "server_editor/video_page.h"
#include "windows/server_editor/site_window_fixture.h"
#include "windows/support/win_ui.h"

namespace {

using namespace wintest;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Spread {
    double median, min, max;
};

Spread SpreadOf(std::vector<double> v) {
    if (v.empty()) return {0, 0, 0};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

void PrintRow(const char* what, const std::vector<double>& figures) {
    const Spread s = SpreadOf(figures);
    std::printf("  %-44s %8.1f ms  (%.1f - %.1f)\n", what, s.median, s.min, s.max);
}

// The product's step marks, in the order they came.
class Steps : public platform::StepClock {
  public:
    void Mark(const char* step) override {
        std::lock_guard lock(mutex_);
        marks_.push_back({step, Clock::now()});
    }
    std::vector<std::pair<std::string, Clock::time_point>> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(marks_, {});
    }

  private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, Clock::time_point>> marks_;
};

// Another thread's view of the window thread: the first moment one of its top-level windows
// other than the host's is visible.
class VisibleWatcher {
  public:
    VisibleWatcher(DWORD thread, HWND host) : thread_(thread), host_(host) {
        worker_ = std::thread([this] {
            while (!stop_) {
                if (!seen_ && Find()) {
                    seen_at_ = Clock::now();
                    seen_ = true;
                }
                Sleep(1);
            }
        });
    }
    ~VisibleWatcher() {
        stop_ = true;
        worker_.join();
    }
    void Rearm() { seen_ = false; }
    bool Seen() const { return seen_; }
    Clock::time_point SeenAt() const { return seen_at_; }

  private:
    struct Search {
        HWND host;
        bool found = false;
    };
    static BOOL CALLBACK Visit(HWND w, LPARAM lp) {
        auto* s = reinterpret_cast<Search*>(lp);
        if (w != s->host && IsWindowVisible(w)) {
            s->found = true;
            return FALSE;
        }
        return TRUE;
    }
    bool Find() const {
        Search s{host_};
        EnumThreadWindows(thread_, Visit, reinterpret_cast<LPARAM>(&s));
        return s.found;
    }

    DWORD thread_;
    HWND host_;
    std::atomic<bool> stop_{false}, seen_{false};
    Clock::time_point seen_at_{};
    std::thread worker_;
};

// ShowWindow on a bare top-level window of this program: Wine's own wait, not the editor's.
double BareShowWindowMs() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuenmarBareWindow";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, wc.lpszClassName, L"bare", WS_OVERLAPPEDWINDOW, 10, 10, 640, 480,
                             nullptr, nullptr, wc.hInstance, nullptr);
    const auto t = Clock::now();
    ShowWindow(w, SW_SHOWNORMAL);
    const double ms = Ms(Clock::now() - t);
    DestroyWindow(w);
    return ms;
}

BOOL CALLBACK CountWindow(HWND, LPARAM lp) {
    ++*reinterpret_cast<int*>(lp);
    return TRUE;
}

// The form's window and every window under it.
int WindowCount(HWND form) {
    int n = 1;
    EnumChildWindows(form, CountWindow, reinterpret_cast<LPARAM>(&n));
    return n;
}

// The process's committed private memory (Wine fills PagefileUsage, not PrivateUsage).
double PrivateMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PagefileUsage) / (1024.0 * 1024.0);
}

// Changes every key of the system and port pages that a user can reach; `round` alternates.
void ChangeSystemKeys(quenmar::TServerEditorForm& editor, int round) {
    const std::string n = std::to_string(20 + round);
    for (const char* box : {"CheckBox2", "CheckBoxBeep", "CheckBox7", "CheckBox13", "CheckBox4",
                            "AutoSwitchCheckBox", "AutoChgStateChkBox", "AutoLoginChkBox"})
        editor.Get<ui::CheckBox>(box).SetChecked(round % 2 != 0);
    editor.Get<ui::RadioButton>(round % 2 ? "StopRecRadioBtn" : "DelFirstRadioBtn")
        .SetChecked(true);
    for (const char* edit :
         {"SpinEdit3", "SpinEdit5", "SpinEdit6", "SwitchTimeSpinEdit", "ChgStateSpinEdit",
          "SpinEdit4", "WebPortSpinEdit", "WebIPEdit", "AutoLoginUserEdit", "AutoLoginPwdEdit"})
        editor.Get<ui::Edit>(edit).SetText(n);
    if (auto* max = editor.Find<ui::Edit>("AlarmMaxSpinEdit")) max->SetText(n);
    editor.Get<ui::ComboBox>("OutTypeComboBox").SetItemIndex(round % 2);
    auto& drives = editor.Get<ui::ListView>("DriveListView");
    for (int r = 0; r < drives.Count(); ++r) drives.SetChecked(r, round % 2 != 0);
}

double ApplyMs(quenmar::TServerEditorForm& editor) {
    editor.ApplyBitBtn->SetEnabled(true);
    const auto t = Clock::now();
    editor.ApplyBitBtnClick();
    return Ms(Clock::now() - t);
}

class OpenBenchmarkWinTest : public SiteWindowTest {};

TEST_P(OpenBenchmarkWinTest, DISABLED_Benchmark) {
    ASSERT_TRUE(WritePrivateProfileStringA("System Options", "MaxRecCount", "16",
                                           SysSet().string().c_str()));
    constexpr int kOpenings = 7;
    constexpr int kRuns = 10;
    constexpr int kRepaints = 1000;
    // The library's own memory, as the product has it: no test log of the drawing.
    ui::testing::KeepCanvasLog(false);
    Steps steps;
    platform::InstallStepClock(&steps);
    VisibleWatcher watcher(GetCurrentThreadId(), host_);

    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> by_step;
    std::vector<double> pause, visible, ready, bare;
    for (int run = 0; run < kOpenings; ++run) {
        watcher.Rearm();
        steps.Take();
        Clock::time_point driven{};
        ui::testing::PushDriver([&](ui::Form& shown) {
            // What the loaders changed is painted; nothing else is drawn again.
            RedrawWindow(Hwnd(shown), nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
            driven = Clock::now();
            shown.Close();
        });
        ASSERT_EQ(Open(), -1);
        const auto marks = steps.Take();
        auto last_download = std::find_if(marks.rbegin(), marks.rend(),
                                          [](const auto& m) { return m.first == "download"; });
        ASSERT_NE(last_download, marks.rend());
        ASSERT_TRUE(watcher.Seen());
        const Clock::time_point downloaded = last_download->second;
        Clock::time_point previous = downloaded, paused = downloaded;
        for (auto it = last_download.base(); it != marks.end(); ++it) {
            if (it->first == "pause after the downloads") {
                paused = it->second;
                pause.push_back(Ms(paused - downloaded));
            } else {
                if (!by_step.count(it->first)) order.push_back(it->first);
                by_step[it->first].push_back(Ms(it->second - previous));
            }
            previous = it->second;
        }
        visible.push_back(Ms(watcher.SeenAt() - paused));
        ready.push_back(Ms(driven - paused));
        bare.push_back(BareShowWindowMs());
    }
    std::printf("%s form under Wine, %s, 16 channels, %d openings (median, min - max):\n",
                GetParam(), quenmar::LanguageChinese ? "Chinese" : "English", kOpenings);
    PrintRow("pause after the last download", pause);
    PrintRow("visible to the host, beyond that pause", visible);
    PrintRow("painted with its values, beyond that pause", ready);
    std::printf("  steps after the pause, each from the one before:\n");
    for (const std::string& step : order) PrintRow(("    " + step).c_str(), by_step[step]);
    PrintRow("ShowWindow of a bare window (Wine's own)", bare);

    double memory_before = 0, memory_after = 0;
    int windows = 0;
    std::vector<double> building, showing, apply_system, apply_copy;
    ui::testing::PushDriver([&](ui::Form& shown) {
        windows = WindowCount(Hwnd(shown));
        auto& editor = dynamic_cast<quenmar::TServerEditorForm&>(shown);
        ASSERT_TRUE(ClickTab(FindByName(Hwnd(shown), "PageControl1"), 3));
        ui::ProcessMessages();
        ui::Control& panel = *editor.Motion().AlarmPanel;
        auto repaint = [&] {
            RedrawWindow(Hwnd(panel), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            editor.Motion().RedrawMotionGrid();
        };
        for (int i = 0; i < 10; ++i) repaint();
        memory_before = PrivateMegabytes();
        for (int i = 0; i < kRepaints; ++i) repaint();
        memory_after = PrivateMegabytes();
        for (int i = 0; i < kRuns; ++i) {
            auto t = Clock::now();
            std::unique_ptr<quenmar::TServerEditorForm> form;
            if (IsKX())
                form = std::make_unique<quenmar::TKXSysSetForm>();
            else
                form = std::make_unique<quenmar::TQZSysSetForm>();
            building.push_back(Ms(Clock::now() - t));
            ui::testing::PushDriver([](ui::Form& f) { f.Close(); });
            t = Clock::now();
            form->ShowModal();
            showing.push_back(Ms(Clock::now() - t));
        }
        for (int i = 0; i < kRuns; ++i) {
            ChangeSystemKeys(editor, i);
            apply_system.push_back(ApplyMs(editor));
            EXPECT_FALSE(editor.ApplyBitBtn->Enabled());
        }
        const editor_edits::CopiedFiles copied;
        EXPECT_EQ(copied.Count(), 3u);
        for (int i = 0; i < kRuns; ++i) {
            copied.PutBack();
            editor_edits::CopyToEveryChannel(editor, i);
            apply_copy.push_back(ApplyMs(editor));
            EXPECT_FALSE(editor.ApplyBitBtn->Enabled());
        }
        editor.Close();
    });
    EXPECT_EQ(Open(), -1);
    platform::InstallStepClock(nullptr);
    ui::testing::KeepCanvasLog(true);
    std::printf(
        "  %d windows at opening; private memory %.2f MB before and %.2f MB after %d "
        "repaints of the motion grid\n",
        windows, memory_before, memory_after, kRepaints);
    PrintRow("form built again", building);
    PrintRow("shown (windows, loaders, closed)", showing);
    PrintRow("Apply, every system-page key changed", apply_system);
    PrintRow("Apply, a 16-channel copy (each a first)", apply_copy);
}

INSTANTIATE_TEST_SUITE_P(Forms, OpenBenchmarkWinTest, ::testing::Values("kx", "qz"));

}  // namespace
