// Figures, not checks: how long opening each form on the 16-channel site takes, Apply with
// every key of the system and port pages changed, and Apply with a copy onto all 16 channels.
// Disabled by default; run with
//   server_editor_tests --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
#include <chrono>
#include <cstdio>

#include "common/editor_edits.h"
#include "editor_fixture.h"

namespace editor_test {
namespace {

using Clock = std::chrono::steady_clock;

// Converts through a double-based duration, so fractions survive: 1500 microseconds come back as
// 1.5, not 1.
double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Changes every key of the two pages that a user can reach; `round` alternates the values.
void ChangeEverything(TServerEditorForm& f, int round) {
    // Odd rounds tick the boxes and even rounds clear them, so two rounds in a row never leave a
    // box as it was.
    const bool odd = round % 2 != 0;
    for (const char* box : {"CheckBox2", "CheckBoxBeep", "CheckBox7", "CheckBox13", "CheckBox4",
                            "AutoSwitchCheckBox", "AutoChgStateChkBox", "AutoLoginChkBox"})
        f.Get<ui::CheckBox>(box).SetChecked(odd);
    f.Get<ui::RadioButton>(odd ? "StopRecRadioBtn" : "DelFirstRadioBtn").SetChecked(true);
    // Runs from 20 to 49 and then starts again: round 29 gives 49, round 30 gives 20. Neighbouring
    // rounds always differ, so each Apply has new numbers to write.
    const std::string n = std::to_string(20 + round % 30);
    for (const char* spin : {"SpinEdit3", "SpinEdit5", "SpinEdit6", "SwitchTimeSpinEdit",
                             "ChgStateSpinEdit", "SpinEdit4", "WebPortSpinEdit"})
        f.Get<ui::Edit>(spin).SetText(n);
    // Looked up with Find because one of the two forms may lack this edit; Get is kept for
    // controls that both have.
    if (auto* max = f.Find<ui::Edit>("AlarmMaxSpinEdit")) max->SetText(n);
    for (const char* text : {"WebIPEdit", "AutoLoginUserEdit", "AutoLoginPwdEdit"})
        f.Get<ui::Edit>(text).SetText("v" + n);
    f.Get<ui::ComboBox>("OutTypeComboBox").SetItemIndex(odd ? 0 : 1);
    auto& drives = f.Get<ui::ListView>("DriveListView");
    for (int i = 0; i < drives.Count(); ++i) drives.SetChecked(i, odd);
    // Enabled by hand, so that a disabled button after the click shows that Apply ran through to
    // its end.
    f.ApplyBitBtn->SetEnabled(true);
}

// Averages over whole lifetimes: the form is built, shown and destroyed inside the timed loop, so
// the destructor counts too. `runs` must be positive, since the total is divided by it.
template <class Form>
double OpenMilliseconds(int runs) {
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) {
        Form form;
        form.FormShow();
    }
    return Milliseconds(Clock::now() - start) / runs;
}

TEST_F(EditorTest, DISABLED_Benchmark) {
    constexpr int kRuns = 50;
    for (const char* sample : {"kx", "qz"}) {
        fs::remove_all(Site());
        UseSite(sample);
        // Both samples are brought to the same channel count, which makes the two printed lines
        // comparable.
        SetSiteKey("System Options", "MaxRecCount", "16");
        double call = 0, open = 0, apply = 0, copy = 0;
        const auto started = Clock::now();
        Open([&](TServerEditorForm& f) {
            call = Milliseconds(Clock::now() - started);
            // Measured inside the driver because the staged files that a form loads exist only
            // while the editor is open.
            open = std::string(sample) == "kx" ? OpenMilliseconds<quenmar::TKXSysSetForm>(kRuns)
                                               : OpenMilliseconds<quenmar::TQZSysSetForm>(kRuns);
            Clock::duration total{};
            for (int i = 0; i < kRuns; ++i) {
                ChangeEverything(f, i);
                // Only the click is timed; ChangeEverything stays outside the span.
                const auto t = Clock::now();
                f.ApplyBitBtnClick();
                total += Clock::now() - t;
                // A failed ASSERT leaves only this lambda. The later figures then stay 0 and the
                // line is still printed.
                ASSERT_FALSE(f.ApplyBitBtn->Enabled());
            }
            apply = Milliseconds(total) / kRuns;
            total = {};
            const editor_edits::CopiedFiles copied;
            ASSERT_EQ(copied.Count(), 3u);
            for (int i = 0; i < kRuns; ++i) {
                // Puts the files back before every round, outside the timed span, so that no copy
                // finds the result of the one before.
                copied.PutBack();
                editor_edits::CopyToEveryChannel(f, i);
                const auto t = Clock::now();
                f.ApplyBitBtnClick();
                total += Clock::now() - t;
                ASSERT_FALSE(f.ApplyBitBtn->Enabled());
            }
            copy = Milliseconds(total) / kRuns;
        });
        std::printf(
            "%s form, 16 channels: ShowSetupForm to the shown editor %.2f ms (login, "
            "10 downloads, create, show); create and show %.3f ms; Apply with every "
            "system-page key changed %.3f ms; Apply with a copy onto all 16 channels (each a "
            "first) %.3f ms\n",
            sample, call, open, apply, copy);
    }
}

}  // namespace
}  // namespace editor_test
