// The alarm-input page end to end: an input loaded from the site's SensorSet.Ext and written
// back with exactly the edited keys, the copy to other inputs, the linked channels' presets
// through the preset dialog, the alarm box in AlarmCard.Ext and SysSet.Ext, and the port lists
// of the alarm box and the PTZ control kept apart through every change.
#include <map>

#include "dialogs/preset_pos_form.h"
#include "dialogs/rec_time_set_form.h"
#include "editor_fixture.h"
#include "platform/ansi.h"
#include "server_editor/sensor_page.h"

namespace editor_test {
namespace {

using quenmar::TPresetPosForm;
using Changes = std::vector<std::pair<std::string, std::string>>;

// A LinkChnString from {channel: {linked, preset}}.
std::string Links(const std::map<int, std::pair<bool, int>>& links) {
    // The result holds 36 triples of three characters, 108 in all, whatever the map holds.
    // Links({{0, {true, 21}}, {2, {false, 5}}}) gives "121", "000", "005" and then 33 times "000".
    std::string text;
    for (int i = 0; i < 36; ++i) {
        const auto it = links.find(i);
        char triple[8];
        // The flag prints as 1 or 0, and %02d pads preset 5 to "05", so a preset of 0 to 99 keeps
        // the triple at three characters. A wider one would shift the triples after it. A channel
        // absent from the map gives "000".
        std::snprintf(triple, sizeof triple, "%d%02d", it != links.end() && it->second.first,
                      it != links.end() ? it->second.second : 0);
        text += triple;
    }
    return text;
}

// One character for each of 32 outputs, "1" at the given indexes: Flags({0, 4}) is "10001" and 27
// zeros. The index is not checked, so it must lie in 0 .. 31.
std::string Flags(std::initializer_list<int> on) {
    std::string text(32, '0');
    for (int i : on) text[static_cast<std::size_t>(i)] = '1';
    return text;
}

// One row of the linked channels as the list shows it. `shown` and `preset` are the first and
// second sub-item; they hold the same number except for preset 0, where `shown` is the word for no
// preset and `preset` is "0".
struct LinkRow {
    bool checked;
    std::string shown, preset;
    bool operator==(const LinkRow&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LinkRow. It makes a failed comparison print readable rows.
std::ostream& operator<<(std::ostream& os, const LinkRow& r) {
    return os << "{" << r.checked << "," << r.shown << "," << r.preset << "}";
}

// Rows come back in list order, so the index in the result is the channel number that the maps
// given to ExpectedRows use as key.
std::vector<LinkRow> LinkRows(ui::Form& f) {
    auto& list = f.Get<ui::ListView>("LinkChnListView");
    std::vector<LinkRow> rows;
    for (int i = 0; i < list.Count(); ++i)
        rows.push_back({list.Checked(i), list.SubItem(i, 0), list.SubItem(i, 1)});
    return rows;
}

// Rows of `count` channels: unlinked without a preset but those given.
std::vector<LinkRow> ExpectedRows(int count, const std::map<int, LinkRow>& rows,
                                  const char* none = "NULL") {
    // Starts with `count` default rows and overwrites those in the map. Keys must be below
    // `count`, as the index is not checked. `none` is the word for no preset, which changes with
    // the form's language.
    std::vector<LinkRow> all(static_cast<std::size_t>(count), LinkRow{false, none, "0"});
    for (const auto& [i, row] : rows) all[static_cast<std::size_t>(i)] = row;
    return all;
}

// The string is as long as the list, so comparing it with Flags() also checks that the list has 32
// rows.
std::string CheckedOutputs(ui::Form& f) {
    auto& list = f.Get<ui::ListView>("OutputChnListView");
    std::string flags;
    for (int i = 0; i < list.Count(); ++i) flags += list.Checked(i) ? '1' : '0';
    return flags;
}

bool Checked(ui::Form& f, const char* name) {
    return f.Get<ui::CheckBox>(name).Checked();
}
// Returns the control itself, not a copy. A test that keeps the reference, as the port tests do
// with `ptz` and `alarm`, reads the present items and selection after each pick.
ui::ComboBox& List(ui::Form& f, const char* name) {
    return f.Get<ui::ComboBox>(name);
}

// `text` (a SensorSet.Ext) with the seven days of each target input set to those of `from`.
std::string WithCopiedSchedules(std::string text, const fs::path& file, int from,
                                std::initializer_list<int> targets) {
    // Old and new lines are both built from the file on disk, not from `text`. The call therefore
    // needs a site file that still holds the schedules `text` started from.
    const platform::IniFile ini(file.string());
    const std::string table = "SENSOR DETECT TABLE";
    for (int n : targets)
        for (int day = 1; day <= 7; ++day) {
            const std::string key = std::to_string(day);
            // The day keys 1 .. 7 recur in the table of each input, so a replacement has to be
            // confined to one section. Replacing over the whole text could hit another input's
            // day.
            text = WithSectionLines(
                text, table + std::to_string(n),
                {{key + "=" + ini.ReadString(table + std::to_string(n), key, ""),
                  key + "=" + ini.ReadString(table + std::to_string(from), key, "")}});
        }
    return text;
}

void ShowInput(ui::Form& f, int input) {
    EXPECT_TRUE(Shown<ui::TabSet>(f, "SensorChnTabSet").UserSelect(input));
}

// Queues the preset dialog's user: checks the preset it shows, then picks one (or cancels).
void AnswerPresetDialog(int shown, std::optional<int> pick) {
    // The lambda runs later, when the dialog is shown and this function has returned, so it
    // captures its arguments by value.
    uit::PushDriver([shown, pick](ui::Form& form) {
        // A cast to a reference throws std::bad_cast when another kind of dialog opens, so a wrong
        // dialog cannot be answered by mistake.
        auto& d = dynamic_cast<TPresetPosForm&>(form);
        // The item index equals the preset number, with item 0 for no preset. It is -1 for a
        // stored preset that the list does not offer.
        EXPECT_EQ(d.PosComboBox->ItemIndex(), shown);
        // `pick` has three meanings: no value cancels with BitBtn2, a negative value presses OK
        // without choosing, and 0 or more selects that preset and presses OK.
        if (!pick) {
            EXPECT_TRUE(d.BitBtn2->UserClick());
            return;
        }
        if (*pick >= 0) EXPECT_TRUE(d.PosComboBox->UserSelect(*pick));
        EXPECT_TRUE(d.BitBtn1->UserClick());
    });
}

void ChoosePreset(ui::Form& f, int row, int shown, std::optional<int> pick) {
    // The answer must be queued before the double click, because the double click is what opens
    // the dialog.
    AnswerPresetDialog(shown, pick);
    auto& list = Shown<ui::ListView>(f, "LinkChnListView");
    ASSERT_TRUE(list.UserSelect(row));
    EXPECT_TRUE(list.UserDblClick());
    // An empty queue proves that the dialog did open and was answered. Without this check a double
    // click that did nothing would leave the expectations inside the driver unrun and unnoticed.
    EXPECT_EQ(uit::PendingDrivers(), 0u);
}

TEST_P(BothFormsTest, ShowsEachInputAndTheAlarmBox) {
    Open([&](TServerEditorForm& f) {
        if (IsKX()) {
            EXPECT_EQ(List(f, "ComboBox3").Items(),
                      (std::vector<std::string>{"", "TR4083-K", "KP3915", "LW491E", "k472K",
                                                "十六路报警主机"}));
            // Item 0 is the empty name, meaning no alarm box model. That is why the port list
            // below has no selection and is disabled together with its label.
            EXPECT_EQ(List(f, "ComboBox3").ItemIndex(), 0);
            EXPECT_EQ(List(f, "AlarmComboBox").ItemIndex(), -1);
            EXPECT_FALSE(f.Get<ui::Control>("AlarmComboBox").Enabled());
            EXPECT_FALSE(f.Get<ui::Control>("Label46").Enabled());
            EXPECT_EQ(f.Get<ui::Edit>("SpinEdit8").Text(), "12");
            EXPECT_EQ(f.Get<ui::Edit>("SpinEdit9").Text(), "24");
            // Input 0, then input 1 through its tab.
            EXPECT_TRUE(Checked(f, "CheckBox11"));
            EXPECT_TRUE(Checked(f, "RadioButton3"));
            EXPECT_EQ(f.Get<ui::Edit>("SpinEdit13").Text(), "17");
            // The zone number has no place on the page.
            EXPECT_FALSE(f.Get<ui::Control>("SpinEdit13").Visible());
            EXPECT_FALSE(f.Get<ui::Control>("Label53").Visible());
            // The stored value has 36 triples but the list shows only this server's 4 channels.
            // "121" for channel 0 reads as linked with preset 21; "005" for channel 2 reads as
            // unlinked with preset 5, which is still displayed.
            EXPECT_EQ(LinkRows(f), ExpectedRows(4, {{0, {true, "21", "21"}}, {2, {false, "5", "5"}}}));
            EXPECT_EQ(CheckedOutputs(f), Flags({0, 4}));
            // The values checked for input 2 all differ from those of input 0, so a control left
            // over from the previous tab would be noticed.
            ShowInput(f, 2);
            EXPECT_FALSE(Checked(f, "CheckBox11"));
            EXPECT_EQ(f.Get<ui::Edit>("SpinEdit13").Text(), "23");
            EXPECT_EQ(LinkRows(f), ExpectedRows(4, {{2, {true, "43", "43"}}, {0, {false, "7", "7"}}}));
            EXPECT_EQ(CheckedOutputs(f), Flags({2, 14}));
            ShowInput(f, 3);
            EXPECT_TRUE(Checked(f, "RadioButton4"));
            EXPECT_FALSE(Checked(f, "RadioButton3"));
        } else {
            EXPECT_EQ(List(f, "ComboBox3").Items(),
                      (std::vector<std::string>{"", "TR4083-Q", "KP3915B", "QZ531", "k472S",
                                                "八防区报警盒", "十六防区报警盒"}));
            // The item index is the stored BaseType, here 1. The port is stored one below its
            // name: BaseAddr=1 is shown as COM2.
            EXPECT_EQ(List(f, "ComboBox3").ItemIndex(), 1);
            EXPECT_EQ(List(f, "AlarmComboBox").Text(), "COM2");
            EXPECT_TRUE(f.Get<ui::Control>("AlarmComboBox").Enabled());
            EXPECT_EQ(f.Get<ui::Edit>("SpinEdit8").Text(), "6");
            EXPECT_EQ(f.Get<ui::Edit>("SpinEdit9").Text(), "16");
            // The control does not exist on this form at all, whereas the other form has it but
            // hides it. Code shared by both forms must allow for a null result here.
            EXPECT_EQ(f.Find<ui::Control>("SpinEdit13"), nullptr);
            EXPECT_EQ(LinkRows(f),
                      ExpectedRows(16, {{0, {true, "11", "11"}}, {1, {true, "40", "40"}}}));
            EXPECT_EQ(CheckedOutputs(f), Flags({0, 8}));
            ShowInput(f, 5);
            EXPECT_TRUE(Checked(f, "CheckBox11"));
            EXPECT_TRUE(Checked(f, "RadioButton4"));
            EXPECT_EQ(LinkRows(f),
                      ExpectedRows(16, {{10, {true, "46", "46"}}, {11, {false, "45", "45"}}}));
            EXPECT_EQ(CheckedOutputs(f), Flags({5, 23}));
            // A switch of language renames the rows without a preset, and only them.
            Click(f, "CnRadioBtn");
            EXPECT_EQ(
                LinkRows(f),
                ExpectedRows(16, {{10, {true, "46", "46"}}, {11, {false, "45", "45"}}}, "无"));
            Click(f, "EnRadioBtn");
            EXPECT_EQ(LinkRows(f),
                      ExpectedRows(16, {{10, {true, "46", "46"}}, {11, {false, "45", "45"}}}));
        }
        // Changing tabs and, in the second branch, the language counts as viewing, so nothing may
        // be marked as changed.
        EXPECT_FALSE(ApplyEnabled(f));
    });
}

// Every control of one input changed: the file is the server's with exactly those keys.
TEST_P(BothFormsTest, AppliesEveryKeyOfTheShownInput) {
    // Taken before the form opens, so the expected text is the site's own file plus the listed
    // edits. The comparison covers the whole file and fails on any other difference.
    const std::string before = ReadText(SiteFile("SensorSet.Ext"));
    std::string after;
    Open([&](TServerEditorForm& f) {
        ShowInput(f, 1);
        Click(f, "CheckBox11");
        // RadioButton3 stands for SensorType=1 and RadioButton4 for SensorType=0. Input 1 stores a
        // different type in the two samples, so the test clicks the button that is not yet set.
        Click(f, IsKX() ? "RadioButton4" : "RadioButton3");
        if (IsKX()) f.Get<ui::SpinEdit>("SpinEdit13").SetValue(31);  // hidden: set as stored
        CheckRow(f, "LinkChnListView", 0, true);
        // Both rows are linked in the file. Clearing the check changes only the flag and keeps the
        // preset: "132" becomes "032" in one sample and "118" becomes "018" in the other.
        CheckRow(f, "LinkChnListView", IsKX() ? 1 : 2, false);
        // Channel 0 has no preset, so the dialog must open on 0. 64 is the highest preset the
        // dialog offers; with the check set above, the triple becomes "164".
        ChoosePreset(f, 0, 0, 64);
        // Row 3 is unlinked but has a stored preset, on which the dialog must open. Choosing 9
        // gives "009": the zero is padded and the row stays unlinked.
        ChoosePreset(f, 3, IsKX() ? 6 : 41, 9);
        CheckRow(f, "OutputChnListView", 1, false);
        // Output 31 is the last flag, so a string cut short or shifted by one would show up here.
        CheckRow(f, "OutputChnListView", 31, true);
        // A Wednesday segment through the schedule editor's add button.
        EXPECT_TRUE(Shown<ui::TabSet>(f, "SensorTabSet").UserSelect(2));
        // Queued before the click on the add button, which opens the dialog. The times are seconds
        // since midnight: 12 * 3600 = 43200 is 12:00, and 13 * 3600 + 30 * 60 = 48600 is 13:30.
        uit::PushDriver([](ui::Form& shown) {
            auto& d = dynamic_cast<quenmar::TRecTimeSetForm&>(shown);
            EXPECT_TRUE(d.DateTimePicker1->UserSetTime(12 * 3600));
            EXPECT_TRUE(d.DateTimePicker2->UserSetTime(13 * 3600 + 30 * 60));
            EXPECT_TRUE(d.BitBtn1->UserClick());
        });
        Click(f, "SnrAddBitBtn");
        EXPECT_EQ(uit::PendingDrivers(), 0u);
        EXPECT_TRUE(ApplyEnabled(f));
        Click(f, "ApplyBitBtn");
        // Applying makes the current values the new reference, so the button goes back to disabled
        // until the next change.
        EXPECT_FALSE(ApplyEnabled(f));
        after = Staged("SensorSet.Ext");
    });
    // The expected triples show two rules at once. Edited channels change, while channel 10 of the
    // KX sample ("161"), which lies past the server's 4 channels and has no row, must come through
    // as stored.
    const Changes changes =
        IsKX() ? Changes{{"StartupDetect=1", "StartupDetect=0"},
                         {"DefenceAreaNo=20", "DefenceAreaNo=31"},
                         {"LinkChn=" + Links({{1, {true, 32}}, {3, {false, 6}}, {10, {true, 61}}}),
                          "LinkChn=" + Links({{0, {true, 64}}, {1, {false, 32}}, {3, {false, 9}},
                                              {10, {true, 61}}})},
                         {"OutputChn=" + Flags({1, 9}), "OutputChn=" + Flags({9, 31})},
                         {"SensorType=1", "SensorType=0"}}
               : Changes{{"StartupDetect=1", "StartupDetect=0"},
                         {"LinkChn=" + Links({{2, {true, 18}}, {3, {false, 41}}}),
                          "LinkChn=" + Links({{0, {true, 64}}, {2, {false, 18}}, {3, {false, 9}}})},
                         {"OutputChn=" + Flags({1, 11}), "OutputChn=" + Flags({11, 31})},
                         {"SensorType=0", "SensorType=1"}};
    // A day's value is the number of segments followed by the segments, each ending in a comma.
    // The day keys start at 1 while the tabs start at 0, so tab 2 is key 3.
    const std::string wednesday = IsKX() ? "3=2,00:00-07:29,18:30-23:59,"
                                         : "3=2,01:00-01:59,18:15-23:59,";
    // substr(3) drops "3=2" and keeps the comma after it, so the count goes from 2 to 3 and the
    // new segment is added at the end: "3=3,00:00-07:29,18:30-23:59,12:00-13:30,". The segments
    // are not sorted by time.
    EXPECT_EQ(after, WithSectionLines(WithSectionLines(before, "SENSOR1", changes),
                                      "SENSOR DETECT TABLE1",
                                      {{wednesday, "3=3" + wednesday.substr(3) + "12:00-13:30,"}}));
}

// Input 0 copied to inputs 1 .. 3: each gets the shown keys where they differ, keeps its own
// triples past the server's channels, and (KX) its own defence zone, the shown input's too.
TEST_P(BothFormsTest, CopiesTheShownInputToThreeOthers) {
    const std::string before = ReadText(SiteFile("SensorSet.Ext"));
    std::string after;
    Open([&](TServerEditorForm& f) {
        // The edits to input 0 come before the copy. The targets must receive these edited values,
        // not the ones stored in the file.
        Click(f, "RadioButton4");
        CheckRow(f, "OutputChnListView", 30, true);
        // 5 must not turn up in the result: the expected changes below have no DefenceAreaNo line,
        // not even for SENSOR0. Without a copy, the same control is written, as the test of the
        // shown input's keys has it.
        if (IsKX()) f.Get<ui::SpinEdit>("SpinEdit13").SetValue(5);
        uit::PushDriver([](ui::Form& d) {
            auto& rows = d.Get<ui::ListView>("ChnListView");
            for (int i : {1, 2, 3}) EXPECT_TRUE(rows.UserCheck(i, true));
            EXPECT_TRUE(d.Get<ui::Control>("BitBtn1").UserClick());
        });
        Click(f, "BitBtn17");
        Click(f, "ApplyBitBtn");
        // Apply has carried out the copy, so no target may stay marked. A mark left over would
        // make that input go on showing the copied settings.
        EXPECT_EQ(f.SensorCopyPending, 0);
        after = Staged("SensorSet.Ext");
    });
    std::string expected = before;
    if (IsKX()) {
        // 4 channels of 3 characters are 12, so `shown` is "121000005000". Only this part of a
        // target's value is replaced.
        const std::string shown = Links({{0, {true, 21}}, {2, {false, 5}}}).substr(0, 12);
        // The first element is a filler, so that the index is the input number. The same holds for
        // `outputs`.
        const std::string own[] = {"", Links({{1, {true, 32}}, {3, {false, 6}}, {10, {true, 61}}}),
                                   Links({{2, {true, 43}}, {0, {false, 7}}}),
                                   Links({{3, {true, 54}}, {1, {false, 8}}, {12, {true, 63}}})};
        const std::string outputs[] = {"", Flags({1, 9}), Flags({2, 14}), Flags({3, 19})};
        expected = WithSectionLines(expected, "SENSOR0",
                                    {{"SensorType=1", "SensorType=0"},
                                     {"OutputChn=" + Flags({0, 4}), "OutputChn=" + Flags({0, 4, 30})}});
        for (int n = 1; n <= 3; ++n) {
            // For input 1, "000132000006" at the front becomes "121000005000", and the rest, with
            // "161" at channel 10, stays as it was.
            Changes c = {{"LinkChn=" + own[n], "LinkChn=" + shown + own[n].substr(12)},
                         {"OutputChn=" + outputs[n], "OutputChn=" + Flags({0, 4, 30})}};
            // Input 3 already has contact type 0, and of the three targets only input 2 has
            // detection off. A key whose value is already right gets no change line.
            if (n != 3) c.push_back({"SensorType=1", "SensorType=0"});
            if (n == 2) c.push_back({"StartupDetect=0", "StartupDetect=1"});
            expected = WithSectionLines(expected, "SENSOR" + std::to_string(n), c);
        }
    } else {
        // This form shows 16 channels and the triples set in the three targets all lie below 16.
        // The whole 108-character value of input 0 can therefore stand for the result, with no
        // tail to keep.
        const std::string shown = Links({{0, {true, 11}}, {1, {true, 40}}});
        expected = WithSectionLines(expected, "SENSOR0",
                                    {{"SensorType=1", "SensorType=0"},
                                     {"OutputChn=" + Flags({0, 8}), "OutputChn=" + Flags({0, 8, 30})}});
        const std::string own[] = {"", Links({{2, {true, 18}}, {3, {false, 41}}}),
                                   Links({{4, {true, 25}}, {5, {true, 42}}}),
                                   Links({{6, {true, 32}}, {7, {false, 43}}})};
        const std::string outputs[] = {"", Flags({1, 11}), Flags({2, 14}), Flags({3, 17})};
        for (int n = 1; n <= 3; ++n) {
            Changes c = {{"LinkChn=" + own[n], "LinkChn=" + shown},
                         {"OutputChn=" + outputs[n], "OutputChn=" + Flags({0, 8, 30})}};
            if (n == 2) c.push_back({"SensorType=1", "SensorType=0"});
            expected = WithSectionLines(expected, "SENSOR" + std::to_string(n), c);
        }
    }
    // The schedule of input 0 was not edited, and Apply leaves the site's own file alone, so that
    // file still supplies both the source days and the old days of the targets.
    EXPECT_EQ(after, WithCopiedSchedules(expected, SiteFile("SensorSet.Ext"), 0, {1, 2, 3}));
}

// While a copy waits for Apply, a marked input keeps showing what is to be copied.
TEST_P(BothFormsTest, MarkedInputKeepsTheSettingsToCopy) {
    Open([&](TServerEditorForm& f) {
        // Makes input 0 differ from its stored state, so that the marked input can be seen to show
        // the edited outputs and not merely those in the file.
        CheckRow(f, "OutputChnListView", 30, true);
        uit::PushDriver([](ui::Form& d) {
            EXPECT_TRUE(d.Get<ui::ListView>("ChnListView").UserCheck(2, true));
            EXPECT_TRUE(d.Get<ui::Control>("BitBtn1").UserClick());
        });
        Click(f, "BitBtn17");
        const std::string shown = CheckedOutputs(f);
        // Input 2 is marked, so it shows the flags of input 0, output 30 included, and Apply is
        // enabled there.
        ShowInput(f, 2);
        EXPECT_EQ(CheckedOutputs(f), shown);
        EXPECT_TRUE(ApplyEnabled(f));
        // Input 1 is not marked: it shows its own stored outputs and Apply is disabled. The
        // pending copy is not lost; the button's state goes with the shown input.
        ShowInput(f, 1);
        EXPECT_EQ(CheckedOutputs(f), IsKX() ? Flags({1, 9}) : Flags({1, 11}));
        EXPECT_FALSE(ApplyEnabled(f));
    });
}

TEST_P(BothFormsTest, PresetDialogSetsTheRowsPresetOnly) {
    const std::string before = ReadText(SiteFile("SensorSet.Ext"));
    std::string after;
    Open([&](TServerEditorForm& f) {
        // Row 1 is unlinked: its preset is kept with a first character "0".
        const int row = IsKX() ? 1 : 2;
        // Both samples store "000" for the chosen row, so the dialog opens on 0. Setting a preset
        // must not tick the row.
        ChoosePreset(f, row, 0, 33);
        EXPECT_EQ(LinkRows(f)[static_cast<std::size_t>(row)], (LinkRow{false, "33", "33"}));
        ChoosePreset(f, row, 33, std::nullopt);  // cancelled
        EXPECT_EQ(LinkRows(f)[static_cast<std::size_t>(row)], (LinkRow{false, "33", "33"}));
        // Choosing item 0 takes the preset away again, so the row shows the word for no preset.
        ChoosePreset(f, row, 33, 0);
        EXPECT_EQ(LinkRows(f)[static_cast<std::size_t>(row)], (LinkRow{false, "NULL", "0"}));
        // Only the last choice counts at Apply. The triple is written as "017", and the values
        // tried before leave no trace in the file.
        ChoosePreset(f, row, 0, 17);
        Click(f, "ApplyBitBtn");
        after = Staged("SensorSet.Ext");
    });
    const std::string old = IsKX() ? Links({{0, {true, 21}}, {2, {false, 5}}})
                                   : Links({{0, {true, 11}}, {1, {true, 40}}});
    const std::string now = IsKX() ? Links({{0, {true, 21}}, {1, {false, 17}}, {2, {false, 5}}})
                                   : Links({{0, {true, 11}}, {1, {true, 40}}, {2, {false, 17}}});
    EXPECT_EQ(after, WithSectionLines(before, "SENSOR0", {{"LinkChn=" + old, "LinkChn=" + now}}));
}

// The alarm box's model, port and counts: AlarmCard.Ext and the two keys of SysSet.Ext.
TEST_P(BothFormsTest, AlarmBoxIntoAlarmCardAndSysSet) {
    // A later port, and the first one, whose number is 0.
    for (const auto& [port, base_addr] :
         {std::pair{"COM9", "BaseAddr=8"}, {"COM1", "BaseAddr=0"}}) {
        SCOPED_TRACE(port);
        // OK at the end of a pass writes to the site, so the second port has to start from a fresh
        // copy of the sample.
        fs::remove_all(Site());
        UseSite(sample_);
        const std::string card_before = ReadText(SiteFile("AlarmCard.Ext"));
        const std::string sys_before = ReadText(SiteFile("SysSet.Ext"));
        std::string card, sys;
        Open([&](TServerEditorForm& f) {
            // Item 3 is stored as BaseType=3. The list position is the stored number, because item
            // 0 is the empty name.
            Pick(f, "ComboBox3", 3);
            // KX: a model chosen for the first time takes the port that the file stores (COM2).
            EXPECT_EQ(List(f, "AlarmComboBox").Text(), "COM2");
            EXPECT_TRUE(f.Get<ui::Control>("AlarmComboBox").Enabled());
            // The position has to be looked up by name. The list leaves out the port that the PTZ
            // control holds, so in a list without COM7, for example, COM9 is item 7 and not item
            // 8.
            Pick(f, "AlarmComboBox", List(f, "AlarmComboBox").IndexOf(port));
            EXPECT_EQ(List(f, "AlarmComboBox").Text(), port);
            Type(f, "SpinEdit8", "15");
            Type(f, "SpinEdit9", "31");
            Click(f, "ApplyBitBtn");
            card = Staged("AlarmCard.Ext");
            sys = Staged("SysSet.Ext");
            // The staged texts are read before OK is pressed, and the site's files are compared
            // with them after the form has closed.
            Click(f, "BitBtn1");
        });
        EXPECT_EQ(card,
                  WithLines(card_before, IsKX() ? Changes{{"AlarmIn=24", "AlarmIn=31"},
                                                          {"BaseAlarmIn=12", "BaseAlarmIn=15"}}
                                                : Changes{{"AlarmIn=16", "AlarmIn=31"},
                                                          {"BaseAlarmIn=6", "BaseAlarmIn=15"}}));
        // BaseAddr is the number in the port name less one: COM9 gives 8 and COM1 gives 0. The
        // value 0 shows that a zero is written like another port and not taken for no port.
        EXPECT_EQ(sys, WithLines(sys_before, {{IsKX() ? "BaseType=0" : "BaseType=1", "BaseType=3"},
                                              {"BaseAddr=1", base_addr}}));
        // OK sends both.
        EXPECT_EQ(ReadText(SiteFile("SysSet.Ext")), sys);
        EXPECT_EQ(ReadText(SiteFile("AlarmCard.Ext")), card);
    }
}

// The two port lists never offer the same port, whatever the user changes.
TEST_F(EditorTest, PortListsStayApartThroughEveryChange) {
    UseSite("qz");
    SetSiteKey("Camera Ctrl", "CtrlPort", "2", "CameraSet.Ext");  // COM3
    SetSiteKey("Sensor Options", "BaseAddr", "4");                 // COM5
    // Run after the changes below. The alarm list may not offer the PTZ port in any state. The
    // reverse is required only while the alarm box has a port, because without a model the PTZ
    // list offers them all.
    auto apart = [](TServerEditorForm& f) {
        const auto& ptz = List(f, "PTZComboBox");
        const auto& alarm = List(f, "AlarmComboBox");
        EXPECT_EQ(alarm.IndexOf(ptz.Text()), -1) << ptz.Text();
        if (alarm.Enabled() && alarm.ItemIndex() >= 0) {
            EXPECT_EQ(ptz.IndexOf(alarm.Text()), -1) << alarm.Text();
        }
        // A list may lose at most the one port held by the other, so nine must be left. This
        // catches a port that was taken out and not put back.
        EXPECT_GE(ptz.Count(), 9);
        EXPECT_GE(alarm.Count(), 9);
    };
    std::string sys;
    Open([&](TServerEditorForm& f) {
        auto& ptz = List(f, "PTZComboBox");
        auto& alarm = List(f, "AlarmComboBox");
        EXPECT_EQ(ptz.Items(), PortsWithout({5}));
        EXPECT_EQ(alarm.Items(), PortsWithout({3}));
        EXPECT_EQ(ptz.Text(), "COM3");
        EXPECT_EQ(alarm.Text(), "COM5");
        apart(f);
        // Moving the PTZ control from COM3 to COM1 has to put COM3 back into the alarm list and
        // take COM1 out, without disturbing the alarm box's own choice of COM5.
        Pick(f, "PTZComboBox", ptz.IndexOf("COM1"));
        EXPECT_EQ(alarm.Items(), PortsWithout({1}));
        EXPECT_EQ(alarm.Text(), "COM5");
        apart(f);
        Pick(f, "AlarmComboBox", alarm.IndexOf("COM7"));
        EXPECT_EQ(ptz.Items(), PortsWithout({7}));
        EXPECT_EQ(ptz.Text(), "COM1");
        apart(f);
        Pick(f, "ComboBox3", 0);  // no model: the PTZ list offers every port
        EXPECT_EQ(ptz.Items(), PortsWithout({}));
        EXPECT_EQ(ptz.Text(), "COM1");
        EXPECT_EQ(alarm.ItemIndex(), -1);
        EXPECT_FALSE(alarm.Enabled());
        EXPECT_FALSE(f.Get<ui::Control>("Label46").Enabled());
        apart(f);
        // COM5 is the port the file stores for the alarm box. The PTZ control can take it only
        // because the alarm box has no model now.
        Pick(f, "PTZComboBox", ptz.IndexOf("COM5"));
        EXPECT_EQ(alarm.Items(), PortsWithout({5}));
        apart(f);
        // A model again: the port stored in the file, which the PTZ control now holds, gives
        // the alarm box the first port its list offers.
        Pick(f, "ComboBox3", 2);
        // The alarm list is without COM5 at this point, so its first port is COM1. The PTZ list
        // must lose COM1 in turn.
        EXPECT_EQ(alarm.Text(), "COM1");
        EXPECT_EQ(ptz.Items(), PortsWithout({1}));
        EXPECT_EQ(ptz.Text(), "COM5");
        apart(f);
        // Frees COM5 while the alarm box holds COM1. The model choice that follows must go back to
        // the stored port even though another one was already selected.
        Pick(f, "PTZComboBox", ptz.IndexOf("COM2"));
        Pick(f, "ComboBox3", 4);  // the stored port is free: the alarm box takes it
        EXPECT_EQ(alarm.Text(), "COM5");
        EXPECT_EQ(ptz.Items(), PortsWithout({5}));
        apart(f);
        Click(f, "ApplyBitBtn");
        sys = Staged("SysSet.Ext");
        // CtrlPort is counted like BaseAddr, so COM2 is stored as 1.
        EXPECT_EQ(platform::IniFile(StagedFile("CameraSet.Ext").string())
                      .ReadString("Camera Ctrl", "CtrlPort", ""),
                  "1");
    });
    // The line end belongs to the search text: without it "BaseType=4" would also match a value
    // such as 40.
    EXPECT_NE(sys.find("BaseType=4\r\n"), std::string::npos);
    EXPECT_NE(sys.find("BaseAddr=4\r\n"), std::string::npos);
}

// A model without a stored port: the loader and the model choice both take COM2, and Apply
// writes it, since the port is written whenever the alarm box has a model.
TEST_F(EditorTest, AModelWithoutAStoredPortTakesCom2) {
    UseSite("qz");  // BaseType 1, CtrlPort 6 (COM7)
    WriteText(SiteFile("SysSet.Ext"), WithoutLine(ReadText(SiteFile("SysSet.Ext")), "BaseAddr=1"));
    std::string port_after_apply;
    Open([&](TServerEditorForm& f) {
        auto& alarm = List(f, "AlarmComboBox");
        EXPECT_EQ(alarm.Text(), "COM2");
        // The default port counts as held just like a stored one, so the PTZ list must leave it
        // out from the start.
        EXPECT_EQ(List(f, "PTZComboBox").IndexOf("COM2"), -1);
        Pick(f, "ComboBox3", 0);
        EXPECT_EQ(alarm.ItemIndex(), -1);
        Pick(f, "ComboBox3", 3);
        EXPECT_EQ(alarm.Text(), "COM2");
        Click(f, "ApplyBitBtn");
        // The fallback "absent" is no port number, so a key that was not written cannot pass for
        // one with a value.
        port_after_apply = platform::IniFile(StagedFile("SysSet.Ext").string())
                               .ReadString("Sensor Options", "BaseAddr", "absent");
    });
    EXPECT_EQ(port_after_apply, "1");
}

// Stored ports the lists cannot show together: nothing is written for a port that no list
// shows, and no list loses a port that the other does not hold.
TEST_F(EditorTest, ConflictingStoredPortsWriteNoGuessedPort) {
    struct Case {
        const char* name;
        const char* ctrl_port;
        const char* base_addr;
        const char* ptz_shown;
        std::vector<std::string> ptz_items;
        const char* alarm_shown;
    };
    // Ports are numbered from 0, so 15 would be COM16 and -1 has no name. In all three cases the
    // PTZ control keeps its port and the alarm box shows none, which leaves the PTZ list complete.
    const Case cases[] = {
        {"both on COM2", "1", "1", "COM2", PortsWithout({}), ""},
        {"alarm port beyond COM10", "0", "15", "COM1", PortsWithout({}), ""},
        {"negative alarm port", "3", "-1", "COM4", PortsWithout({}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Site());
        UseSite("qz");
        SetSiteKey("Camera Ctrl", "CtrlPort", c.ctrl_port, "CameraSet.Ext");
        SetSiteKey("Sensor Options", "BaseAddr", c.base_addr);
        const std::string sys_before = ReadText(SiteFile("SysSet.Ext"));
        const std::string cam_before = ReadText(SiteFile("CameraSet.Ext"));
        std::string sys, cam;
        Open([&](TServerEditorForm& f) {
            EXPECT_EQ(List(f, "PTZComboBox").Text(), c.ptz_shown);
            EXPECT_EQ(List(f, "PTZComboBox").Items(), c.ptz_items);
            EXPECT_EQ(List(f, "AlarmComboBox").Text(), c.alarm_shown);
            // The alarm list still leaves out the PTZ port, even where the file gives both the
            // same one.
            EXPECT_EQ(List(f, "AlarmComboBox").IndexOf(c.ptz_shown), -1);
            // Saves without a user edit. The alarm box has no selected port here, so the stored
            // BaseAddr must survive as it is, and both files are compared in full below.
            ApplyUnchanged(f);
            sys = Staged("SysSet.Ext");
            cam = Staged("CameraSet.Ext");
        });
        EXPECT_EQ(sys, sys_before);
        EXPECT_EQ(cam, cam_before);
    }
}

// Damaged LinkChn values through load and an unchanged Apply of input 0 (4 channels).
TEST_F(EditorTest, DamagedLinkedChannels) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // none: no LinkChn key
        std::vector<LinkRow> rows;
        std::string written;  // "" for the stored value unchanged
    };
    // A full value of 36 empty triples. substr(3) takes one triple off, so that a case can put its
    // own in front and still reach 108 characters.
    const std::string zeros(108, '0');
    // Follows 12 characters for the 4 channels, which makes 120, more than a full value. The whole
    // tail must be kept, including the part past 108 and the first character "7" in triples
    // without a row.
    const std::string tail(108, '7');
    // Loading reads a preset without digits as 0 and a first character other than "1" as unlinked,
    // and Apply writes that reading back: "1a5" becomes "100" and "212" becomes "012". "099" reads
    // as unlinked with preset 99 and encodes to the same text, so nothing changes.
    const Case cases[] = {
        {"one short triple", "105", ExpectedRows(4, {{0, {true, "5", "5"}}}), "105" + zeros.substr(3)},
        {"absent", std::nullopt, ExpectedRows(4, {}), zeros},
        {"longer than 108 characters", "000100200300" + tail,
         ExpectedRows(4, {{1, {true, "NULL", "0"}}}), "000100000000" + tail},
        {"preset characters that are no digits", "1a5" + zeros.substr(3),
         ExpectedRows(4, {{0, {true, "NULL", "0"}}}), "100" + zeros.substr(3)},
        {"preset beyond the dialog's 64", "099" + zeros.substr(3),
         ExpectedRows(4, {{0, {false, "99", "99"}}}), ""},
        {"a first character other than 1", "212" + zeros.substr(3),
         ExpectedRows(4, {{0, {false, "12", "12"}}}), "012" + zeros.substr(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Site());
        UseSite("kx");
        std::string original = ReadText(SiteFile("SensorSet.Ext"));
        const std::string line = "LinkChn=" + Links({{0, {true, 21}}, {2, {false, 5}}});
        original = c.stored ? WithLines(original, {{line, "LinkChn=" + *c.stored}})
                            : WithoutLine(original, line);
        WriteText(SiteFile("SensorSet.Ext"), original);
        std::string after;
        Open([&](TServerEditorForm& f) {
            EXPECT_EQ(LinkRows(f), c.rows);
            ApplyUnchanged(f);
            after = Staged("SensorSet.Ext");
        });
        // The replacement text for SensorType contains a line break and a second line, which is
        // how a replacement helper is made to describe an inserted line.
        if (!c.stored) {
            // Added after the section's last key.
            EXPECT_EQ(after, WithSectionLines(original, "SENSOR0",
                                              {{"SensorType=1", "SensorType=1\r\nLinkChn=" + zeros}}));
        } else {
            EXPECT_EQ(after, c.written.empty()
                                 ? original
                                 : WithLines(original, {{"LinkChn=" + *c.stored, "LinkChn=" + c.written}}));
        }
    }
}

// A preset that has no two-digit form never reaches the file: the stored digits stay, and every
// later triple keeps its place.
TEST(LinkChnStringTest, PresetsKeepTheirTwoDigits) {
    // The links are encoded over this text. 100 and -1 do not fit two digits, so "123" and "456"
    // change only in the flag, to "123" and "056"; 7 fits and turns "789" into "107". The text
    // after 108 characters stays.
    const std::string stored = "123456789" + std::string(99, '0') + "tail";
    const std::string written =
        quenmar::EncodeChannelLinks(stored, {{true, 100}, {false, -1}, {true, 7}});
    EXPECT_EQ(written, "123056107" + std::string(99, '0') + "tail");
    // An empty stored value is filled with zeros to 108 characters: one given triple and 105
    // zeros.
    EXPECT_EQ(quenmar::EncodeChannelLinks("", {{false, 99}}), "099" + std::string(105, '0'));
    // Channel 35 would start at offset 105, far past this one-character value. The result must be
    // an empty link and not a read beyond the end.
    const quenmar::ChannelLink far = quenmar::DecodeChannelLink("1", 35);
    EXPECT_FALSE(far.linked);
    EXPECT_EQ(far.preset, 0);
}

// Triples and the padding count bytes of the code page, as the file holds the value: a value
// with characters of several bytes (here bytes the code page has no character for, read as
// U+FFFD) is written as 108 bytes, and writing what was written changes nothing.
TEST(LinkChnStringTest, TriplesCountBytesOfTheCodePage) {
    namespace ansi = platform::ansi;
    // In the code page this is 9 + 7 + 3 = 19 bytes, since a character without a counterpart
    // becomes one "?". In UTF-8 those seven take 21 bytes, so counting there would put the later
    // triples in the wrong place.
    std::string stored = "121000005";
    for (int i = 0; i < 7; ++i) stored += "\xEF\xBF\xBD";
    stored += "000";
    const std::vector<quenmar::ChannelLink> links = {{true, 21}, {false, 0}, {false, 5}, {true, 3}};
    // Going to the code page and back does what saving and loading the file does to the text.
    const std::string written =
        ansi::FromAnsi(ansi::ToAnsi(quenmar::EncodeChannelLinks(stored, links)));
    // Triple 3 covers three of the seven "?" with "103", and four remain. 12 + 4 + 92 zeros make
    // 108 bytes.
    EXPECT_EQ(ansi::ToAnsi(written), "121000005103" + std::string(4, '?') + std::string(92, '0'));
    EXPECT_EQ(quenmar::EncodeChannelLinks(written, links), written);
    // "中" takes two bytes: triple 1 starts at the value's fourth byte.
    const quenmar::ChannelLink second = quenmar::DecodeChannelLink("中105", 1);
    // The value has 5 bytes, so triple 1 finds only "05": the flag is 0, and the absent last digit
    // counts as 0, which makes the preset 50.
    EXPECT_FALSE(second.linked);
    EXPECT_EQ(second.preset, 50);
}

// The preset dialog cannot offer a stored preset above 64: OK without a choice keeps it.
TEST_F(EditorTest, PresetBeyondTheDialogStaysUnlessChosen) {
    UseSite("kx");
    const std::string line = "LinkChn=" + Links({{0, {true, 21}}, {2, {false, 5}}});
    // substr(11) skips the 8 characters of "LinkChn=" and the first triple, so only channel 0
    // changes, from "121" to "199".
    const std::string stored = "199" + line.substr(11);
    WriteText(SiteFile("SensorSet.Ext"),
              WithLines(ReadText(SiteFile("SensorSet.Ext")), {{line, "LinkChn=" + stored}}));
    const std::string before = ReadText(SiteFile("SensorSet.Ext"));
    std::string after;
    Open([&](TServerEditorForm& f) {
        // The first -1 says that the dialog has nothing selected, as 99 is not among its items;
        // the second presses OK without a choice. That must not be taken as a wish for preset 0.
        ChoosePreset(f, 0, -1, -1);
        EXPECT_EQ(LinkRows(f)[0], (LinkRow{true, "99", "99"}));
        ApplyUnchanged(f);
        after = Staged("SensorSet.Ext");
    });
    EXPECT_EQ(after, before);
}

// Model lists from damaged or short counts, and other stored values the page shows otherwise.
TEST_F(EditorTest, DamagedAlarmBoxValues) {
    // `check` runs while the form is open and before Apply. A file that `written` does not name
    // must come out unchanged.
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 4>> stored;  // file, section, key, value
        std::function<void(TServerEditorForm&)> check;
        std::vector<std::pair<const char*, Changes>> written;  // file, changed lines
    };
    auto names = [](TServerEditorForm& f) { return List(f, "ComboBox3").Items(); };
    const Case cases[] = {
        {"count 2 without names",
         {{"AlarmCard.Ext", "Equipments", "Count", "2"},
          {"AlarmCard.Ext", "Equipment Name", "1", ""},
          {"AlarmCard.Ext", "Equipment Name", "2", " "}},
         [&](TServerEditorForm& f) {
             // The list has at least four models, even for a count of 2. Models 1 and 2 have an
             // empty or blank name and get the built-in ones, while 3 and 4 keep the names from
             // the file.
             EXPECT_EQ(names(f), (std::vector<std::string>{"", "TR4083", "KP3915", "LW491E", "k472K"}));
         },
         {}},
        {"count 7 with names for 5 only",
         {{"AlarmCard.Ext", "Equipments", "Count", "7"}},
         [&](TServerEditorForm& f) {
             // Past the built-in names a model without a stored name shows its number, here 6 and
             // 7.
             EXPECT_EQ(names(f), (std::vector<std::string>{"", "TR4083-K", "KP3915", "LW491E",
                                                           "k472K", "十六路报警主机", "6", "7"}));
         },
         {}},
        {"a count no file can hold",
         {{"AlarmCard.Ext", "Equipments", "Count", "2000000000"}},
         [&](TServerEditorForm& f) {
             // The list is capped at 256 models plus the empty first item. The size is asserted
             // first, so that back() is not called on an empty list.
             ASSERT_EQ(names(f).size(), 257u);
             EXPECT_EQ(names(f).back(), "256");
         },
         {}},
        {"negative count",
         {{"AlarmCard.Ext", "Equipments", "Count", "-3"}},
         [&](TServerEditorForm& f) { EXPECT_EQ(names(f).size(), 5u); },
         {}},
        {"model beyond the list",
         {{"SysSet.Ext", "Sensor Options", "BaseType", "9"}},
         [&](TServerEditorForm& f) {
             // Index 9 is past the last item, so nothing is selected and the port list is disabled
             // as for no model. The stored 9 must still survive Apply.
             EXPECT_EQ(List(f, "ComboBox3").ItemIndex(), -1);
             EXPECT_FALSE(f.Get<ui::Control>("AlarmComboBox").Enabled());
         },
         // A list without a selection writes nothing.
         {}},
        {"counts beyond the spin edits",
         {{"AlarmCard.Ext", "AlarmCard Options", "AlarmIn", "40"},
          {"AlarmCard.Ext", "AlarmCard Options", "BaseAlarmIn", "2"}},
         [&](TServerEditorForm& f) {
             // The spin edits pull a value into their range, 40 down to 32 and 2 up to 4. Apply
             // then writes what is shown, so the file changes without a user edit.
             EXPECT_EQ(f.Get<ui::Edit>("SpinEdit9").Text(), "32");
             EXPECT_EQ(f.Get<ui::Edit>("SpinEdit8").Text(), "4");
         },
         {{"AlarmCard.Ext", {{"AlarmIn=40", "AlarmIn=32"}, {"BaseAlarmIn=2", "BaseAlarmIn=4"}}}}},
        {"contact type 2",
         {{"SensorSet.Ext", "SENSOR0", "SensorType", "2"}},
         [&](TServerEditorForm& f) {
             // Only type 1 selects RadioButton3. The stored 2 shows as RadioButton4 and is written
             // back as 0.
             EXPECT_TRUE(Checked(f, "RadioButton4"));
             EXPECT_FALSE(Checked(f, "RadioButton3"));
         },
         {{"SensorSet.Ext", {{"SensorType=2", "SensorType=0"}}}}},
        {"defence zone beyond 32",
         {{"SensorSet.Ext", "SENSOR0", "DefenceAreaNo", "40"}},
         [&](TServerEditorForm& f) { EXPECT_EQ(f.Get<ui::Edit>("SpinEdit13").Text(), "32"); },
         {{"SensorSet.Ext", {{"DefenceAreaNo=40", "DefenceAreaNo=32"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Site());
        UseSite("kx");
        for (const auto& [file, section, key, value] : c.stored) SetSiteKey(section, key, value, file);
        std::map<std::string, std::string> before, after;
        // Read after the damaged values have been stored, so the comparison starts from the
        // damaged files and shows only what Apply did to them.
        for (const char* file : {"AlarmCard.Ext", "SensorSet.Ext", "SysSet.Ext"})
            before[file] = ReadText(SiteFile(file));
        Open([&](TServerEditorForm& f) {
            c.check(f);
            ApplyUnchanged(f);
            for (const auto& [file, text] : before) after[file] = Staged(file);
        });
        for (const auto& [file, text] : before) {
            Changes changes;
            // A file without an entry leaves `changes` empty, so all three files are checked in
            // each case, not just the one a case is about.
            for (const auto& [written_file, lines] : c.written)
                if (file == written_file) changes = lines;
            EXPECT_EQ(after[file], WithLines(text, changes)) << file;
        }
    }
}

// Sites without SensorSet.Ext and AlarmCard.Ext: every control shows its default; the first
// Apply that stores an input adds the changed key and the two flag strings, which always take
// their full length, and nothing else.
TEST_P(BothFormsTest, MissingFilesShowTheDefaults) {
    fs::remove(SiteFile("SensorSet.Ext"));
    fs::remove(SiteFile("AlarmCard.Ext"));
    std::string sensors, card;
    // Starts as true, so that the expectation below fails if the code inside Open does not get as
    // far as setting it.
    bool card_after_first = true;
    Open([&](TServerEditorForm& f) {
        EXPECT_FALSE(Checked(f, "CheckBox11"));
        EXPECT_TRUE(Checked(f, "RadioButton4"));
        EXPECT_EQ(LinkRows(f), ExpectedRows(f.ChannelCount, {}));
        EXPECT_EQ(CheckedOutputs(f), std::string(32, '0'));
        for (int day = 0; day < 7; ++day)
            EXPECT_EQ(f.Get<ui::ListView>("SensorListView" + std::to_string(day)).Count(), 0);
        if (IsKX()) EXPECT_EQ(f.Get<ui::Edit>("SpinEdit13").Text(), "0");
        EXPECT_EQ(f.Get<ui::Edit>("SpinEdit8").Text(), "8");
        EXPECT_EQ(f.Get<ui::Edit>("SpinEdit9").Text(), "8");
        EXPECT_EQ(List(f, "ComboBox3").Items(),
                  (std::vector<std::string>{"", "TR4083", "KP3915", IsKX() ? "LW491" : "QZ531",
                                            "k472"}));
        Click(f, "CheckBox11");
        Click(f, "ApplyBitBtn");
        // Looked at between the two Applies: the first one changed only an input, so it must not
        // create the alarm box's file.
        card_after_first = fs::exists(StagedFile("AlarmCard.ext"));
        Type(f, "SpinEdit9", "20");
        Click(f, "ApplyBitBtn");
        sensors = Staged("SensorSet.ext");
        card = Staged("AlarmCard.ext");
    });
    // SensorType and the schedules are not in the file because they still have their defaults.
    // Only the changed StartupDetect and the two full-length strings are there.
    EXPECT_EQ(sensors, "[SENSOR0]\r\nStartupDetect=1\r\nLinkChn=" + std::string(108, '0') +
                           "\r\nOutputChn=" + std::string(32, '0') + "\r\n");
    EXPECT_FALSE(card_after_first);
    // BaseAlarmIn still shows its default of 8, so only the edited count is written.
    EXPECT_EQ(card, "[AlarmCard Options]\r\nAlarmIn=20\r\n");
}

// A server without alarm inputs: the alarm box still works; SensorSet.Ext is never touched.
TEST_P(BothFormsTest, NoAlarmInputs) {
    SetSiteKey("Sensor Options", "AlarmDevChn", "0");
    const std::string sensors = ReadText(SiteFile("SensorSet.Ext"));
    std::string card, after;
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(f.Get<ui::TabSet>("SensorChnTabSet").Count(), 0);
        // No dialog opens for the copy button or a linked row.
        uit::PushDriver([](ui::Form&) { ADD_FAILURE() << "dialog shown"; });
        Click(f, "BitBtn17");
        auto& links = Shown<ui::ListView>(f, "LinkChnListView");
        ASSERT_TRUE(links.UserSelect(0));
        EXPECT_TRUE(links.UserDblClick());
        Click(f, "SnrAddBitBtn");
        // The driver must still be waiting after the three attempts; if a dialog had opened, it
        // would have been used up and have reported the failure.
        EXPECT_EQ(uit::PendingDrivers(), 1u);
        // Removes the unused driver, so that it cannot answer a later dialog.
        uit::Reset();
        // With no input to belong to, this change must go nowhere, which the comparison of
        // SensorSet.Ext below checks. The change to the alarm box made with it must still be
        // written.
        Click(f, "CheckBox11");
        Type(f, "SpinEdit8", "9");
        Click(f, "ApplyBitBtn");
        card = Staged("AlarmCard.Ext");
        after = Staged("SensorSet.Ext");
    });
    EXPECT_EQ(after, sensors);
    EXPECT_NE(card.find("BaseAlarmIn=9\r\n"), std::string::npos);
}

}  // namespace
}  // namespace editor_test
