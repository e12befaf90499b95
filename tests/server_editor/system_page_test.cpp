// The system and port pages end to end: what they load from the site's SysSet.Ext, what Apply
// writes back (only the changed keys, byte for byte), and the page's own rules.
#include "editor_fixture.h"

namespace editor_test {
namespace {

// Reads through the ui::Control base, so one call serves plain edits and spin edits alike; a spin
// edit's number is therefore compared as text, "20" and not 20.
std::string Text(ui::Form& f, const char* name) {
    return f.Get<ui::Control>(name).Text();
}
// The tests pass the names of radio buttons here as well, so those must be reachable as
// ui::CheckBox too.
bool Checked(ui::Form& f, const char* name) {
    return f.Get<ui::CheckBox>(name).Checked();
}
// Asked of the ui::Control base so that labels and group boxes can be checked with the same call
// as edits and check boxes.
bool Enabled(ui::Form& f, const char* name) {
    return f.Get<ui::Control>(name).Enabled();
}

// The drive list as (caption, ticked) pairs in row order. Comparing the whole vector also catches
// a missing, extra or misplaced drive, which a check row by row could pass over.
std::vector<std::pair<std::string, bool>> Drives(ui::Form& f) {
    auto& list = f.Get<ui::ListView>("DriveListView");
    std::vector<std::pair<std::string, bool>> rows;
    for (int i = 0; i < list.Count(); ++i) rows.push_back({list.Item(i).caption, list.Checked(i)});
    return rows;
}

// Only opens the form and looks, so every value here comes from the loader. The sample values
// differ from the loader defaults, so a key that is not read shows up as a wrong value.
TEST_P(BothFormsTest, LoadsTheSitesSettings) {
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(Text(f, "VideoFilesPathEdit"), IsKX() ? "\\KXVideo" : "\\QZVideo");
        EXPECT_TRUE(f.Get<ui::Edit>("VideoFilesPathEdit").ReadOnly());
        EXPECT_FALSE(Enabled(f, "BitBtn3"));
        EXPECT_EQ(Text(f, "PhotoPathEdit"), IsKX() ? "D:\\KXPhoto" : "E:\\QZSnap");
        // One key, DeleteFirstFile, drives the pair of radio buttons: both samples store 0, so
        // this one is off and StopRecRadioBtn is on.
        EXPECT_FALSE(Checked(f, "DelFirstRadioBtn"));
        EXPECT_TRUE(Checked(f, "StopRecRadioBtn"));
        EXPECT_TRUE(Checked(f, "CheckBox2"));
        EXPECT_TRUE(Checked(f, "CheckBoxBeep"));
        EXPECT_TRUE(Checked(f, "CheckBox7"));
        // The samples store 0 while the loader default is 1, so index 0 proves that the key was
        // read.
        EXPECT_EQ(f.Get<ui::ComboBox>("OutTypeComboBox").ItemIndex(), 0);
        EXPECT_FALSE(Checked(f, "CheckBox4"));
        EXPECT_EQ(Text(f, "SpinEdit4"), IsKX() ? "5060" : "6050");
        EXPECT_EQ(f.Get<ui::Edit>("AutoLoginPwdEdit").PasswordChar(), '#');
        // Filling the controls must not count as an edit: Apply stays disabled until the user
        // changes something.
        EXPECT_FALSE(ApplyEnabled(f));
        if (IsKX()) {
            EXPECT_EQ(f.ChannelCount, 4);
            EXPECT_EQ(f.SensorCount, 4);
            EXPECT_EQ(Text(f, "SpinEdit3"), "20");
            EXPECT_EQ(Text(f, "SpinEdit6"), "9");
            EXPECT_EQ(Text(f, "AlarmMaxSpinEdit"), "300");
            EXPECT_TRUE(Checked(f, "CheckBox13"));
            EXPECT_TRUE(Enabled(f, "SpinEdit6"));
            EXPECT_TRUE(Checked(f, "AutoSwitchCheckBox"));
            EXPECT_TRUE(Enabled(f, "SwitchTimeSpinEdit"));
            EXPECT_TRUE(Checked(f, "AutoLoginChkBox"));
            EXPECT_TRUE(Enabled(f, "AutoLoginUserEdit"));
            // UseState holds one digit per drive letter from A: on: 2 leaves the drive out of the
            // list, 0 lists it unticked, 1 lists it ticked. The sample's 2201 thus skips A: and B:
            // and gives C: off and D: on.
            EXPECT_EQ(Drives(f),
                      (std::vector<std::pair<std::string, bool>>{{"C:", false}, {"D:", true}}));
            EXPECT_FALSE(f.Get<ui::Control>("WebPortSpinEdit").Visible());
            EXPECT_FALSE(f.Get<ui::Control>("CenterEdit1").Visible());
            EXPECT_TRUE(Enabled(f, "CenterEdit1"));  // the centre login is on
            EXPECT_FALSE(Enabled(f, "CheckBox1"));
            EXPECT_FALSE(Enabled(f, "GroupBox15"));
        } else {
            EXPECT_EQ(f.ChannelCount, 16);
            EXPECT_EQ(f.SensorCount, 8);
            // SystemKeysTest gets Profile2.ext from a file without the pages' keys, so
            // Profile3.ext shows that the stored profile number was used.
            EXPECT_EQ(f.ProfileFileName, "Profile3.ext");
            EXPECT_EQ(Text(f, "SpinEdit3"), "30");
            EXPECT_EQ(Text(f, "SpinEdit5"), "15");
            EXPECT_EQ(Text(f, "SpinEdit6"), "7");
            EXPECT_TRUE(Checked(f, "CheckBox13"));
            EXPECT_TRUE(Enabled(f, "SpinEdit6"));
            EXPECT_TRUE(Checked(f, "AutoSwitchCheckBox"));
            EXPECT_TRUE(Enabled(f, "SwitchTimeSpinEdit"));
            EXPECT_EQ(Text(f, "SwitchTimeSpinEdit"), "8");
            EXPECT_TRUE(Checked(f, "AutoChgStateChkBox"));
            EXPECT_EQ(Text(f, "ChgStateSpinEdit"), "12");
            EXPECT_EQ(Text(f, "WebPathEdit"), "D:\\QZWeb");
            EXPECT_EQ(Text(f, "WebIPEdit"), "192.168.1.20");
            EXPECT_EQ(Text(f, "AutoLoginUserEdit"), "operator");
            EXPECT_EQ(Text(f, "AutoLoginPwdEdit"), "op2024");
            EXPECT_TRUE(Enabled(f, "AutoLoginUserEdit"));
            // The sample's 22011: A: and B: are left out, C: is off, D: and E: are on.
            EXPECT_EQ(Drives(f), (std::vector<std::pair<std::string, bool>>{
                                     {"C:", false}, {"D:", true}, {"E:", true}}));
            EXPECT_TRUE(f.Get<ui::Control>("WebPortSpinEdit").Visible());
            // Find returns null for a control that this form does not have at all, unlike
            // CheckBox1 below, which exists but is hidden.
            EXPECT_EQ(f.Find<ui::Control>("AlarmMaxSpinEdit"), nullptr);
            EXPECT_EQ(f.Find<ui::Control>("CenterEdit1"), nullptr);
            EXPECT_FALSE(f.Get<ui::Control>("CheckBox1").Visible());
            EXPECT_TRUE(Enabled(f, "GroupBox15"));
        }
    });
}

// The kx sample has the centre login on, so the key is turned off before Open; the loader alone
// has to disable the edits, without a click on the check box.
TEST_F(EditorTest, CentreEditsFollowTheCentreLogin) {
    UseSite("kx");
    SetSiteKey("Center Options", "Login", "0");
    Open([&](TServerEditorForm& f) {
        for (const char* name : {"CenterLabel1", "CenterEdit1", "CenterEdit2", "CenterEdit3"})
            EXPECT_FALSE(Enabled(f, name)) << name;
        // The label is left out here: only the edits are expected to take the button face colour
        // while disabled.
        for (const char* name : {"CenterEdit1", "CenterEdit2", "CenterEdit3"})
            EXPECT_EQ(f.Get<ui::Control>(name).GetColor(), ui::clBtnFace) << name;
    });
}

// One change of every kind of key on the two pages.
TEST_P(BothFormsTest, ApplyWritesExactlyTheChangedKeys) {
    const std::string before = ReadText(SiteFile("SysSet.Ext"));
    // Each pair is a whole line of the file, before and after. WithLines expects the old line
    // exactly once, so a sample value that has moved on fails here too. The order of the pairs
    // does not matter, since each line is replaced where it stands.
    std::vector<std::pair<std::string, std::string>> changes = {
        {"VideoLostBeep=1", "VideoLostBeep=0"},
        {"DeleteFirstFile=0", "DeleteFirstFile=1"},
        {IsKX() ? "TransmitPort=5060" : "TransmitPort=6050", "TransmitPort=6000"},
        {"OutType=0", "OutType=1"},
    };
    // Unticking row 1 of the drive list is drive D:, the fourth digit of UseState: 2201 becomes
    // 2200 here and 22011 becomes 22001 for the other form.
    if (IsKX()) {
        changes.insert(changes.end(), {{"BackRecTime=20", "BackRecTime=45"},
                                       {"AutoLogin=1", "AutoLogin=0"},
                                       {"AutoUserName=teller", "AutoUserName=guard"},
                                       {"WebSiteIP=10.20.30.40", "WebSiteIP=10.1.2.3"},
                                       {"UseState=2201", "UseState=2200"},
                                       {"AlarmFileMaxTime=300", "AlarmFileMaxTime=600"}});
    } else {
        changes.insert(changes.end(), {{"BackRecTime=30", "BackRecTime=45"},
                                       {"AutoUserName=operator", "AutoUserName=guard"},
                                       {"WebSiteIP=192.168.1.20", "WebSiteIP=10.1.2.3"},
                                       {"UseState=22011", "UseState=22001"},
                                       {"WebSitePort=8081", "WebSitePort=8080"}});
    }
    // Filled inside the callback, while the form is open, and compared after it.
    std::map<std::string, std::string> staged_after;
    Open([&](TServerEditorForm& f) {
        Click(f, "CheckBox2");
        Click(f, "DelFirstRadioBtn");
        Type(f, "SpinEdit3", "45");
        Pick(f, "OutTypeComboBox", 1);
        Type(f, "AutoLoginUserEdit", "guard");
        if (IsKX()) Click(f, "AutoLoginChkBox");  // the name stays and is written
        Type(f, "WebIPEdit", "10.1.2.3");
        CheckRow(f, "DriveListView", 1, false);
        Type(f, "SpinEdit4", "6000");
        // Each form gets the spin edit it can show: AlarmMaxSpinEdit does not exist in the qz
        // form, and WebPortSpinEdit is hidden in the kx form.
        Type(f, IsKX() ? "AlarmMaxSpinEdit" : "WebPortSpinEdit", IsKX() ? "600" : "8080");
        ASSERT_TRUE(ApplyEnabled(f));
        Click(f, "ApplyBitBtn");
        // Once applied, the controls match the staged file, so there is nothing left to apply.
        EXPECT_FALSE(ApplyEnabled(f));
        // Takes whatever lies in the staging folder rather than a fixed list of names, so a change
        // to a file that Apply should leave alone is seen below.
        for (const auto& e : fs::directory_iterator(StagedFile("").parent_path()))
            staged_after[e.path().filename().string()] = ReadText(e.path());
    });
    EXPECT_TRUE(uit::Messages().empty());
    // If SysSet.Ext was not staged, operator[] yields an empty text and the comparison fails.
    EXPECT_EQ(staged_after["SysSet.Ext"], WithLines(before, changes));
    // Every other staged file is the server's, untouched.
    for (const auto& [name, content] : staged_after) {
        if (name == "SysSet.Ext") continue;
        // User.vrk lies in the site's User folder; the other files are found through SiteFile.
        const fs::path server = name == "User.vrk" ? Site() / "User" / name : SiteFile(name);
        EXPECT_EQ(content, ReadText(server)) << name;
    }
    // Leaving by the close box uploads nothing.
    EXPECT_TRUE(Calls("QZ_UploadFile").empty());
    EXPECT_TRUE(Commands().empty());
    // Apply works on the staged copy alone, so the site's own file must still hold the old bytes.
    EXPECT_EQ(ReadText(SiteFile("SysSet.Ext")), before);
}

// Enabling and disabling is a matter of display: a control that goes grey keeps its value, and
// Apply must not write a key just because its control was disabled.
TEST_P(BothFormsTest, DisablingAControlKeepsItsValue) {
    SetSiteKey("Login Options", "AutoLogin", "1");
    SetSiteKey("Login Options", "AutoUserName", "  night guard  ");
    SetSiteKey("Alarm Options", "DisplayAlarmVideo", "0");
    SetSiteKey("Alarm Options", "ChangeAlarmVideo", "1");
    const std::string before = ReadText(SiteFile("SysSet.Ext"));
    std::string after;
    Open([&](TServerEditorForm& f) {
        // The switch between alarm pictures follows the alarm picture, whatever it holds.
        EXPECT_TRUE(Checked(f, "CheckBox13"));
        EXPECT_FALSE(Enabled(f, "CheckBox13"));
        EXPECT_FALSE(Enabled(f, "SpinEdit6"));
        EXPECT_FALSE(Enabled(f, "Label8"));
        // CheckBox13 was loaded ticked, so ticking the alarm picture enables both it and the spin
        // edit; the spin edit needs both boxes ticked.
        Click(f, "CheckBox7");
        EXPECT_TRUE(Enabled(f, "CheckBox13"));
        EXPECT_TRUE(Enabled(f, "SpinEdit6"));
        Click(f, "CheckBox13");
        EXPECT_FALSE(Enabled(f, "SpinEdit6"));
        // CheckBox13 is put back first, while it is still enabled, then CheckBox7. Both end as
        // stored, 1 and 0, so neither key may appear among the written changes.
        Click(f, "CheckBox13");
        Click(f, "CheckBox7");
        EXPECT_FALSE(Enabled(f, "SpinEdit6"));

        EXPECT_EQ(Text(f, "AutoLoginUserEdit"), "night guard");  // trimmed by the loader
        Click(f, "AutoLoginChkBox");
        EXPECT_FALSE(Enabled(f, "AutoLoginUserEdit"));
        EXPECT_FALSE(Enabled(f, "AutoLoginPwdLabel"));
        EXPECT_EQ(Text(f, "AutoLoginUserEdit"), "night guard");
        Click(f, "ApplyBitBtn");
        after = Staged("SysSet.Ext");
    });
    // The trimmed name equals the stored one as read: only the check box's key changes.
    EXPECT_EQ(after, WithLines(before, {{"AutoLogin=1", "AutoLogin=0"}}));
}

// Values that the pages cannot hold as stored, and the file rules around them.
struct StoredCase {
    // Shown by SCOPED_TRACE when a check of the case fails.
    const char* name;
    std::vector<std::array<const char*, 3>> stored;  // section, key, value
    // Run on the freshly loaded form, before any click.
    std::function<void(TServerEditorForm&)> check;
    // Empty when Apply must leave the file byte for byte as it was.
    std::vector<std::pair<std::string, std::string>> written;  // after Apply
};

TEST_F(EditorTest, StoredValuesAreShownAsThePagesHoldThem) {
    const StoredCase cases[] = {
        {"spin edit below its range",
         {{"Display Options", "SwitchTime", "1"}},
         [](TServerEditorForm& f) { EXPECT_EQ(Text(f, "SwitchTimeSpinEdit"), "3"); },
         {{"SwitchTime=1", "SwitchTime=3"}}},
        {"every spin edit at the top of its range",
         {{"Transfers Options", "TransmitPort", "99999"},
          {"Http Options", "WebSitePort", "70000"},
          {"Alarm Options", "BackRecTime", "999"},
          {"Alarm Options", "OutTime", "999"},
          {"Alarm Options", "ChangeAlarmTime", "999"},
          {"Display Options", "SwitchTime", "999"},
          {"System Options", "ChgStateTime", "60"}},
         [](TServerEditorForm& f) {
             EXPECT_EQ(Text(f, "SpinEdit4"), "99999");
             EXPECT_EQ(Text(f, "WebPortSpinEdit"), "70000");
             for (const char* name : {"SpinEdit3", "SpinEdit5", "SpinEdit6", "SwitchTimeSpinEdit"})
                 EXPECT_EQ(Text(f, name), "999") << name;
             EXPECT_EQ(Text(f, "ChgStateSpinEdit"), "60");
         },
         {}},
        {"every spin edit at the bottom of its range",
         {{"Transfers Options", "TransmitPort", "1"},
          {"Http Options", "WebSitePort", "1"},
          {"Alarm Options", "BackRecTime", "1"},
          {"Alarm Options", "OutTime", "1"},
          {"Alarm Options", "ChangeAlarmTime", "1"},
          {"Display Options", "SwitchTime", "3"},
          {"System Options", "ChgStateTime", "1"}},
         [](TServerEditorForm& f) {
             for (const char* name : {"SpinEdit4", "WebPortSpinEdit", "SpinEdit3", "SpinEdit5",
                                      "SpinEdit6", "ChgStateSpinEdit"})
                 EXPECT_EQ(Text(f, name), "1") << name;
             EXPECT_EQ(Text(f, "SwitchTimeSpinEdit"), "3");
         },
         {}},
        {"port above its range",
         {{"Transfers Options", "TransmitPort", "100000"}},
         [](TServerEditorForm& f) { EXPECT_EQ(Text(f, "SpinEdit4"), "99999"); },
         {{"TransmitPort=100000", "TransmitPort=99999"}}},
        {"integer forms",
         {{"Alarm Options", "BackRecTime", "0x1A"},
          {"Alarm Options", "OutTime", " 12 "},
          {"Alarm Options", "ChangeAlarmTime", "12ab"}},
         [](TServerEditorForm& f) {
             EXPECT_EQ(Text(f, "SpinEdit3"), "26");
             EXPECT_EQ(Text(f, "SpinEdit5"), "12");
             EXPECT_EQ(Text(f, "SpinEdit6"), "3");  // the loader default
         },
         // The same numbers are not rewritten; the default differs from the stored text's
         // non-number, which reads as the comparison default too.
         {}},
        {"boolean stored as 2",
         {{"Alarm Options", "AlarmBeep", "2"}},
         [](TServerEditorForm& f) { EXPECT_TRUE(Checked(f, "CheckBoxBeep")); },
         {}},
        {"output type outside the list",
         {{"Alarm Options", "OutType", "5"}},
         [](TServerEditorForm& f) {
             EXPECT_EQ(f.Get<ui::ComboBox>("OutTypeComboBox").ItemIndex(), -1);
         },
         // Without a selection the key is left as it is.
         {}},
        {"output type 0",
         {{"Alarm Options", "OutType", "0"}},
         [](TServerEditorForm& f) {
             EXPECT_EQ(f.Get<ui::ComboBox>("OutTypeComboBox").ItemIndex(), 0);
         },
         {}},
        {"no drive list",
         {{"Drive Options", "UseState", ""}},
         [](TServerEditorForm& f) { EXPECT_TRUE(Drives(f).empty()); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Site());
        UseSite("qz");
        for (const auto& [section, key, value] : c.stored) SetSiteKey(section, key, value);
        const std::string before = ReadText(SiteFile("SysSet.Ext"));
        std::string after;
        Open([&](TServerEditorForm& f) {
            c.check(f);
            // Any edit enables Apply; this one is undone before Apply runs.
            Click(f, "CheckBox4");
            Click(f, "CheckBox4");
            Click(f, "ApplyBitBtn");
            after = Staged("SysSet.Ext");
        });
        EXPECT_EQ(after, WithLines(before, c.written));
    }
}

// The two keys are typed in the reverse of the writer's order, so the result shows whether the
// order comes from the writer or from the edits.
TEST_F(EditorTest, AbsentKeysAreAddedInTheWritersOrder) {
    UseSite("kx");
    std::string original = ReadText(SiteFile("SysSet.Ext"));
    original = WithoutLine(WithoutLine(original, "OutTime=25"), "BackRecTime=20");
    WriteText(SiteFile("SysSet.Ext"), original);
    std::string after;
    Open([&](TServerEditorForm& f) {
        // Absent keys show their loader defaults.
        EXPECT_EQ(Text(f, "SpinEdit3"), "10");
        // The sample's 25 is gone from the file, so this 10 can only be the default.
        EXPECT_EQ(Text(f, "SpinEdit5"), "10");
        Type(f, "SpinEdit5", "35");
        Type(f, "SpinEdit3", "15");
        Click(f, "ApplyBitBtn");
        after = Staged("SysSet.Ext");
    });
    // Both keys go after AlarmFileMaxTime, the section's last key, which is why one replaced line
    // stands for three: BackRecTime first, though OutTime was typed first.
    EXPECT_EQ(after,
              WithLines(original, {{"AlarmFileMaxTime=300",
                                    "AlarmFileMaxTime=300\r\nBackRecTime=15\r\nOutTime=35"}}));
}

TEST_F(EditorTest, DrivesPastZStayUntouched) {
    UseSite("qz");
    // 28 digits for 26 letters: the 24 twos leave out A: to X:, then 1 and 0 are Y: and Z:, and
    // the final 01 belongs to no drive letter.
    const std::string stored = std::string(24, '2') + "1001";
    SetSiteKey("Drive Options", "UseState", stored);
    const std::string before = ReadText(SiteFile("SysSet.Ext"));
    std::string after;
    Open([&](TServerEditorForm& f) {
        // An ASSERT, since the click below relies on row 1 being Z:.
        ASSERT_EQ(Drives(f),
                  (std::vector<std::pair<std::string, bool>>{{"Y:", true}, {"Z:", false}}));
        CheckRow(f, "DriveListView", 1, true);
        Click(f, "ApplyBitBtn");
        after = Staged("SysSet.Ext");
    });
    // Only the digit of Z: turns to 1, so 1001 becomes 1101; the 01 past Z: must survive although
    // no row shows it.
    EXPECT_EQ(
        after,
        WithLines(before, {{"UseState=" + stored, "UseState=" + std::string(24, '2') + "1101"}}));
}

// BaseType and BaseAddr belong to the alarm box of the alarm-input page, whose loader fills its
// two lists; here the test puts the lists in the states that loader leaves.
TEST_F(EditorTest, AlarmBoxKeysNeedASelection) {
    UseSite("qz");  // BaseType=1, BaseAddr=1
    const std::string before = ReadText(SiteFile("SysSet.Ext"));
    std::vector<std::string> after;
    Open([&](TServerEditorForm& f) {
        auto& model = f.Get<ui::ComboBox>("ComboBox3");
        auto& port = f.Get<ui::ComboBox>("AlarmComboBox");
        // Two clicks on CheckBox4 enable Apply and leave its own key unchanged, so any difference
        // in the snapshot comes from the two lists.
        auto apply = [&] {
            Click(f, "CheckBox4");
            Click(f, "CheckBox4");
            Click(f, "ApplyBitBtn");
            after.push_back(Staged("SysSet.Ext"));
        };
        apply();  // no model list, no port selected: neither key is written
        // The item index is what BaseType stores, so the empty first item, index 0, means no
        // model.
        model.SetItems({"", "Box A", "Box B"});
        model.SetItemIndex(2);
        port.SetItemIndex(2);
        apply();  // both written
        // BaseAddr keeps the 2 from the apply before; only BaseType goes to 0.
        port.SetEnabled(false);
        model.SetItemIndex(0);
        apply();  // no model: the port is not written
    });
    // Stops here if a snapshot is missing, before the vector is indexed.
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before);
    const std::string chosen =
        WithLines(before, {{"BaseType=1", "BaseType=2"}, {"BaseAddr=1", "BaseAddr=2"}});
    // The applies build on each other in the staged file, so the third snapshot is compared with
    // this text and not with `before`.
    EXPECT_EQ(after[1], chosen);
    EXPECT_EQ(after[2], WithLines(chosen, {{"BaseType=2", "BaseType=0"}}));
}

// Runs the TEST_P tests of this file once per form. The TEST_F tests run once and pick their site
// with UseSite; SystemKeysTest, though derived from BothFormsTest, is a suite of its own and needs
// its own instantiation.
INSTANTIATE_TEST_SUITE_P(Forms, BothFormsTest, ::testing::Values("kx", "qz"));

}  // namespace
}  // namespace editor_test
