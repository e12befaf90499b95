// The key table of the system and port pages (SysSet.Ext), row by row, as two table tests: a
// site whose file holds none of the pages' keys, and the samples, whose every value differs
// from both defaults and from the other keys. A wrong key name, default, control or write
// order fails one of them.
#include <sstream>

#include "editor_fixture.h"

namespace editor_test {
namespace {

enum class Kind { Text, Check, Radio, Spin, Index };

struct KeyRow {
    const char* section;
    const char* key;
    const char* control;
    Kind kind;
    bool kx_only;
    const char* loader_default;  // as stored; the control shows it
    const char* kx_sample;       // the sample's value (nullptr: the QZ form does not use the key)
    const char* qz_sample;
    const char* changed;  // a third value
};

// In the writer's order.
const KeyRow kRows[] = {
    {"Record Options", "VideoFilesPath", "VideoFilesPathEdit", Kind::Text, false, "\\VideoFiles",
     "\\KXVideo", "\\QZVideo", "\\Rec2"},
    {"Photo Options", "SavePhotoPath", "PhotoPathEdit", Kind::Text, false, "D:\\QZPhoto",
     "D:\\KXPhoto", "E:\\QZSnap", "F:\\Snap2"},
    {"Record Options", "DeleteFirstFile", "DelFirstRadioBtn", Kind::Radio, false, "1", "0", "0",
     "1"},
    {"Alarm Options", "VideoLostBeep", "CheckBox2", Kind::Check, false, "0", "1", "1", "0"},
    {"Alarm Options", "AlarmBeep", "CheckBoxBeep", Kind::Check, false, "0", "1", "1", "0"},
    {"Alarm Options", "DisplayAlarmVideo", "CheckBox7", Kind::Check, false, "0", "1", "1", "0"},
    {"Alarm Options", "BackRecTime", "SpinEdit3", Kind::Spin, false, "10", "20", "30", "40"},
    {"Alarm Options", "ChangeAlarmVideo", "CheckBox13", Kind::Check, false, "0", "1", "1", "0"},
    {"Alarm Options", "ChangeAlarmTime", "SpinEdit6", Kind::Spin, false, "3", "9", "7", "11"},
    {"Display Options", "AutoSwitch", "AutoSwitchCheckBox", Kind::Check, false, "0", "1", "1",
     "0"},
    {"Display Options", "SwitchTime", "SwitchTimeSpinEdit", Kind::Spin, false, "5", "6", "8",
     "13"},
    {"Transfers Options", "TransmitPort", "SpinEdit4", Kind::Spin, false, "5050", "5060", "6050",
     "7070"},
    {"Login Options", "AutoLogin", "AutoLoginChkBox", Kind::Check, false, "0", "1", "1", "0"},
    {"Login Options", "AutoUserName", "AutoLoginUserEdit", Kind::Text, false, "", "teller",
     "operator", "guard"},
    {"Login Options", "AutoUserPwd", "AutoLoginPwdEdit", Kind::Text, false, "", "tl#77", "op2024",
     "pw#3"},
    {"Alarm Options", "OutType", "OutTypeComboBox", Kind::Index, false, "1", "0", "0", "1"},
    {"Alarm Options", "OutTime", "SpinEdit5", Kind::Spin, false, "10", "25", "15", "17"},
    {"Sensor Options", "CenterHighestCtrl", "CheckBox1", Kind::Check, true, "0", "1", nullptr,
     "0"},
    {"Sensor Options", "ManualFortify", "CheckBox66", Kind::Check, true, "0", "1", nullptr, "0"},
    {"System Options", "AutoChgState", "AutoChgStateChkBox", Kind::Check, false, "0", "1", "1",
     "0"},
    {"System Options", "ChgStateTime", "ChgStateSpinEdit", Kind::Spin, false, "5", "15", "12",
     "19"},
    {"System Options", "UserQuery", "CheckBox4", Kind::Check, false, "1", "0", "0", "1"},
    {"Http Options", "WebSitePath", "WebPathEdit", Kind::Text, false, "", "D:\\KXWeb", "D:\\QZWeb",
     "G:\\Web2"},
    {"Http Options", "WebSitePort", "WebPortSpinEdit", Kind::Spin, false, "80", "8088", "8081",
     "8090"},
    {"Http Options", "WebSiteIP", "WebIPEdit", Kind::Text, false, "", "10.20.30.40",
     "192.168.1.20", "172.16.0.5"},
    {"Center Options", "Login", "CenterLoginChkBox", Kind::Check, true, "0", "1", nullptr, "0"},
    {"Center Options", "IPAddr", "CenterEdit1", Kind::Text, true, "", "10.0.0.9", nullptr,
     "10.0.0.10"},
    {"Center Options", "UserName", "CenterEdit2", Kind::Text, true, "", "centre", nullptr, "hub"},
    {"Center Options", "UserPwd", "CenterEdit3", Kind::Text, true, "", "ct#9", nullptr, "hb#1"},
    {"Alarm Options", "AlarmFileMaxTime", "AlarmMaxSpinEdit", Kind::Spin, true, "60", "300",
     nullptr, "450"},
};

// Keys of the pages that no control of this table holds: the alarm box (another page loads
// it), the drive list and the profile number.
const char* const kOtherPageKeys[] = {"BaseType", "BaseAddr", "UseState", "CurFile"};

std::string Shown(TServerEditorForm& f, const KeyRow& row) {
    switch (row.kind) {
        case Kind::Text:
        case Kind::Spin:
            return f.Get<ui::Control>(row.control).Text();
        case Kind::Check:
            return f.Get<ui::CheckBox>(row.control).Checked() ? "1" : "0";
        case Kind::Radio: {
            const bool first = f.Get<ui::RadioButton>(row.control).Checked();
            EXPECT_NE(f.Get<ui::RadioButton>("StopRecRadioBtn").Checked(), first);
            return first ? "1" : "0";
        }
        case Kind::Index:
            return std::to_string(f.Get<ui::ComboBox>(row.control).ItemIndex());
    }
    return {};
}

// Sets the control as a loader would: hidden and disabled controls take their values too, so
// that every row's writer runs.
void Set(TServerEditorForm& f, const KeyRow& row, const std::string& value) {
    switch (row.kind) {
        case Kind::Text:
            f.Get<ui::Edit>(row.control).SetText(value);
            break;
        case Kind::Spin:
            f.Get<ui::SpinEdit>(row.control).SetValue(std::stoi(value));
            break;
        case Kind::Check:
            f.Get<ui::CheckBox>(row.control).SetChecked(value == "1");
            break;
        case Kind::Radio:
            f.Get<ui::RadioButton>(row.control).SetChecked(value == "1");
            f.Get<ui::RadioButton>("StopRecRadioBtn").SetChecked(value != "1");
            break;
        case Kind::Index:
            f.Get<ui::ComboBox>(row.control).SetItemIndex(std::stoi(value));
            break;
    }
    ASSERT_EQ(Shown(f, row), value) << row.key;
}

// `after` is `before` with the one line `line` added in section `section`.
void ExpectOneLineAdded(const std::string& before, const std::string& after,
                        const std::string& section, const std::string& line) {
    const auto old_lines = SplitLines(before);
    auto new_lines = SplitLines(after);
    ASSERT_EQ(new_lines.size(), old_lines.size() + 1) << line << "\n" << after;
    std::size_t at = 0;
    while (at < old_lines.size() && old_lines[at] == new_lines[at]) ++at;
    EXPECT_EQ(new_lines[at], line);
    std::string header;
    for (std::size_t i = at; i-- > 0;) {
        if (!new_lines[i].empty() && new_lines[i].front() == '[') {
            header = new_lines[i];
            break;
        }
    }
    EXPECT_EQ(header, "[" + section + "]") << line;
    new_lines.erase(new_lines.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_EQ(new_lines, old_lines) << line;
}

class SystemKeysTest : public BothFormsTest {
  protected:
    bool Uses(const KeyRow& row) const { return IsKX() || !row.kx_only; }
    const char* Sample(const KeyRow& row) const { return IsKX() ? row.kx_sample : row.qz_sample; }

    // The sample's SysSet.Ext without any key of the two pages.
    std::string WithoutPageKeys() const {
        std::istringstream in(ReadText(SiteFile("SysSet.Ext")));
        std::string kept;
        for (std::string line; std::getline(in, line);) {
            const std::string key = line.substr(0, line.find('='));
            bool page_key = std::any_of(std::begin(kRows), std::end(kRows),
                                        [&](const KeyRow& r) { return key == r.key; });
            for (const char* other : kOtherPageKeys) page_key = page_key || key == other;
            if (!page_key) kept += line + "\n";
        }
        return kept;
    }

    void Apply(TServerEditorForm& f) {
        f.ApplyBitBtn->SetEnabled(true);
        Click(f, "ApplyBitBtn");
        EXPECT_TRUE(uit::Messages().empty()) << uit::Messages()[0].text;
        EXPECT_FALSE(ApplyEnabled(f));
    }
};

// No key in the file: every control shows its loader default, which the writer takes as
// unchanged; each change then adds its own key, and only it, to its section. All changes in one
// Apply add the keys in the writer's order.
TEST_P(SystemKeysTest, AFileWithoutThePagesKeysShowsTheDefaults) {
    const std::string stripped = WithoutPageKeys();
    ASSERT_EQ(stripped.find("TransmitPort"), std::string::npos);
    WriteText(SiteFile("SysSet.Ext"), stripped);
    std::string one_by_one;
    Open([&](TServerEditorForm& f) {
        for (const KeyRow& row : kRows) {
            if (Uses(row)) {
                EXPECT_EQ(Shown(f, row), row.loader_default) << row.key;
            }
        }
        EXPECT_EQ(f.Get<ui::ListView>("DriveListView").Count(), 0);
        if (!IsKX()) {
            EXPECT_EQ(f.ProfileFileName, "Profile2.ext");
        }
        // Nothing differs from the file yet.
        Apply(f);
        std::string before = Staged("SysSet.Ext");
        EXPECT_EQ(before, stripped);
        for (const KeyRow& row : kRows) {
            if (!Uses(row)) continue;
            SCOPED_TRACE(row.key);
            Set(f, row, Sample(row));
            Apply(f);
            const std::string after = Staged("SysSet.Ext");
            ExpectOneLineAdded(before, after, row.section,
                               std::string(row.key) + "=" + Sample(row));
            before = after;
        }
        one_by_one = before;
    });

    TearDown();
    SetUp();
    WriteText(SiteFile("SysSet.Ext"), stripped);
    std::string at_once;
    Open([&](TServerEditorForm& f) {
        for (const KeyRow& row : kRows)
            if (Uses(row)) Set(f, row, Sample(row));
        Apply(f);
        at_once = Staged("SysSet.Ext");
    });
    EXPECT_EQ(at_once, one_by_one);
}

// Every control shows the sample's value; changing every one of them rewrites exactly their
// lines, and nothing else of the file.
TEST_P(SystemKeysTest, EverySampleValueIsShownAndEveryChangeWritten) {
    const std::string before = ReadText(SiteFile("SysSet.Ext"));
    std::vector<std::pair<std::string, std::string>> changes;
    for (const KeyRow& row : kRows) {
        if (!Uses(row)) continue;
        // The samples hold a value of their own for every key.
        EXPECT_STRNE(Sample(row), row.loader_default) << row.key;
        EXPECT_STRNE(Sample(row), row.changed) << row.key;
        changes.push_back({std::string(row.key) + "=" + Sample(row),
                           std::string(row.key) + "=" + row.changed});
    }
    changes.push_back(IsKX() ? std::pair<std::string, std::string>{"UseState=2201", "UseState=2210"}
                             : std::pair<std::string, std::string>{"UseState=22011",
                                                                   "UseState=22100"});
    std::string after;
    Open([&](TServerEditorForm& f) {
        for (const KeyRow& row : kRows) {
            if (Uses(row)) {
                EXPECT_EQ(Shown(f, row), Sample(row)) << row.key;
            }
        }
        if (!IsKX()) {
            EXPECT_EQ(f.ProfileFileName, "Profile3.ext");
        }
        for (const KeyRow& row : kRows)
            if (Uses(row)) Set(f, row, row.changed);
        auto& drives = f.Get<ui::ListView>("DriveListView");
        for (int i = 0; i < drives.Count(); ++i) CheckRow(f, "DriveListView", i, !drives.Checked(i));
        Apply(f);
        after = Staged("SysSet.Ext");
    });
    EXPECT_EQ(after, WithLines(before, changes));
}

INSTANTIATE_TEST_SUITE_P(Forms, SystemKeysTest, ::testing::Values("kx", "qz"));

}  // namespace
}  // namespace editor_test
