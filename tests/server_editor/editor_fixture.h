// The recording-server editor opened as the host opens it: ShowSetupForm on a copy of a sample
// site, served by the in-process stand-in, with a driver that acts as the user while the editor
// is shown. The staged copies are gone when ShowSetupForm returns, so drivers read them while
// the editor is open.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/call_state.h"
#include "platform/ansi.h"
#include "entry/exports.h"
#include "platform/profile.h"
#include "platform/services_testing.h"
#include "platform/ui/testing.h"
#include "server_editor/site_text.h"
#include "server_editor/sys_set_form.h"
#include "standins/tcpclient/tcpclient_standin.h"
#include "support/served_site.h"

namespace editor_test {

namespace fs = std::filesystem;
namespace uit = ui::testing;
using quenmar::TServerEditorForm;

// The tab clicks that bring the control's page, and sub-page, to the front.
inline void ShowPageOf(ui::Control& c) {
    std::vector<ui::TabSheet*> sheets;
    for (ui::Control* p = &c; p; p = p->Parent())
        if (auto* sheet = dynamic_cast<ui::TabSheet*>(p)) sheets.insert(sheets.begin(), sheet);
    for (ui::TabSheet* sheet : sheets)
        EXPECT_TRUE(sheet->Owner()->UserSelect(sheet->PageIndex())) << sheet->Name();
}

template <class T>
T& Shown(ui::Form& f, const char* name) {
    T& c = f.Get<T>(name);
    ShowPageOf(c);
    return c;
}

inline void Type(ui::Form& f, const char* name, const std::string& text) {
    EXPECT_TRUE(Shown<ui::Edit>(f, name).UserSetText(text)) << name;
}
inline void Click(ui::Form& f, const char* name) {
    EXPECT_TRUE(Shown<ui::Control>(f, name).UserClick()) << name;
}
inline void KeyUp(ui::Form& f, const char* name) {
    EXPECT_TRUE(Shown<ui::Control>(f, name).UserKeyUp('0')) << name;
}
inline void Pick(ui::Form& f, const char* name, int index) {
    EXPECT_TRUE(Shown<ui::ComboBox>(f, name).UserSelect(index)) << name;
}
inline void CheckRow(ui::Form& f, const char* name, int row, bool on) {
    EXPECT_TRUE(Shown<ui::ListView>(f, name).UserCheck(row, on)) << name;
}
inline bool ApplyEnabled(ui::Form& f) {
    return f.Get<ui::Control>("ApplyBitBtn").Enabled();
}
// Apply after an edit that is undone before it runs: the writers see the loaded values.
inline void ApplyUnchanged(ui::Form& f) {
    Click(f, "CheckBox4");
    Click(f, "CheckBox4");
    Click(f, "ApplyBitBtn");
}
// The items of a serial port list that lacks the given ports (1 = "COM1").
inline std::vector<std::string> PortsWithout(std::initializer_list<int> ports) {
    std::vector<std::string> items;
    for (int p = 1; p <= 10; ++p)
        if (std::find(ports.begin(), ports.end(), p) == ports.end())
            items.push_back("COM" + std::to_string(p));
    return items;
}

class EditorTest : public test_support::ServedSiteTest {
  protected:
    fs::path SiteFile(const std::string& name) const { return Site() / "SysConfig" / name; }
    fs::path StagedFile(const std::string& name) const { return root_ / "win" / "Temp" / name; }
    std::string Staged(const std::string& name) const { return ReadText(StagedFile(name)); }

    void SetSiteKey(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& file = "SysSet.Ext") {
        ASSERT_TRUE(platform::WriteIniString(section, key, value, SiteFile(file).string()));
    }

    // Opens the site's editor through ShowSetupForm (the administrator's login) and runs
    // `drive` as the user while it is shown; without a result of its own it leaves by the close
    // box.
    void Open(const std::function<void(TServerEditorForm&)>& drive, std::uint16_t language = 1033) {
        OpenAs("admin", sample_ == "kx" ? "kxAdmin#1" : "qzAdmin#1", drive, language);
    }
    // The same with the login of `user` (UTF-8).
    void OpenAs(const std::string& user, const std::string& password,
                const std::function<void(TServerEditorForm&)>& drive,
                std::uint16_t language = 1033) {
        platform::testing::SetSystemDefaultLangID(language);
        bool driven = false;
        uit::PushDriver([&](ui::Form& f) {
            auto* editor = dynamic_cast<TServerEditorForm*>(&f);
            ASSERT_NE(editor, nullptr);
            driven = true;
            // The host's guard would swallow what the driver raises.
            try {
                drive(*editor);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the driver raised: " << e.what();
            }
        });
        EXPECT_EQ(ShowSetupForm("127.0.0.1", 0x1234, platform::ansi::ToAnsi(user).c_str(),
                                platform::ansi::ToAnsi(password).c_str(), 5050),
                  -1);
        EXPECT_TRUE(driven);
    }

    std::vector<standins::tcpclient::CallRecord> Calls(const char* function) const {
        std::vector<standins::tcpclient::CallRecord> calls;
        for (auto& call : standins::tcpclient::ReadCallsLog(Site().string()))
            if (call.function == function) calls.push_back(call);
        return calls;
    }
    std::vector<std::string> Commands() const {
        return standins::tcpclient::ReadCommandsLog(Site().string());
    }

};

// Runs a test body once per sample site.
class BothFormsTest : public EditorTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        UseSite(GetParam());
    }
    bool IsKX() const { return sample_ == "kx"; }
};

}  // namespace editor_test
