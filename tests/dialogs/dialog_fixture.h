// Shared by the dialog tests: a clean call-wide state, no queued drivers or answers, and an
// editor form to own the dialogs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/call_state.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui.h"

namespace quenmar::test {

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCallState();
        ui::testing::Reset();
    }
    void TearDown() override {
        EXPECT_EQ(ui::testing::PendingDrivers(), 0u) << "a dialog was not shown";
        ui::testing::Reset();
        ResetCallState();
    }

    // Shows the dialog modally with `driver` acting as the user; returns the modal result.
    template <class Dialog, class Driver>
    int Show(Dialog& dialog, Driver driver) {
        ui::testing::PushDriver([&dialog, driver](ui::Form& shown) {
            ASSERT_EQ(&shown, &dialog);
            driver(dialog);
        });
        return dialog.ShowModal();
    }

    const std::vector<ui::testing::MessageRecord>& Messages() { return ui::testing::Messages(); }

    ui::Form editor_{nullptr, "TestEditorForm"};
};

using Controls = std::initializer_list<ui::Control*>;

inline std::string FocusedName(ui::Form& form) {
    return form.ActiveControl() ? form.ActiveControl()->Name() : std::string("(none)");
}

// The language of a parameterised test, readable in its name.
inline std::string LanguageName(bool chinese) {
    return chinese ? "Chinese" : "English";
}

}  // namespace quenmar::test
