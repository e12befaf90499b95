// The video page of both forms end to end: what it shows from the site's TvCard.Ext, what Apply
// writes back (the changed keys of the shown channel or of every marked channel, byte for byte),
// the D1 group rule, the QZ encoding profile and the record schedule through its dialogs.
#include "server_editor/video_page.h"

#include "dialogs/chn_select_form.h"
#include "dialogs/rec_time_set_form.h"
#include "editor_fixture.h"
#include "platform/ansi.h"

namespace editor_test {
namespace {

using quenmar::TChnSelectForm;
using quenmar::TRecTimeSetForm;
using Keys = std::vector<std::pair<std::string, std::string>>;

// What a control shows, as one text: "1"/"0" for boxes and buttons, a bar's position, a list's
// check marks, an edit's text.
std::string ShownValue(ui::Form& f, const std::string& name) {
    // Looking up by the base type lets one name table cover all kinds of control. The casts then
    // pick the reading, and a control that matches none of them is read through Text(), as the
    // edits are.
    ui::Control& c = f.Get<ui::Control>(name);
    // The tables list radio buttons with "1" or "0", so they have to match this cast as well.
    // Otherwise their text would be compared with a flag.
    if (auto* box = dynamic_cast<ui::CheckBox*>(&c)) return box->Checked() ? "1" : "0";
    if (auto* bar = dynamic_cast<ui::TrackBar*>(&c)) return std::to_string(bar->Position());
    if (auto* list = dynamic_cast<ui::ListView*>(&c)) {
        std::string marks;
        // One character per row, row 0 first, which is the layout Flags builds. Expected check
        // marks can therefore be compared as plain strings.
        for (int i = 0; i < list->Count(); ++i) marks += list->Checked(i) ? '1' : '0';
        return marks;
    }
    return c.Text();
}

// Sets a control as the user would: a box or button to "1"/"0", a bar, a list's marks, a text.
void SetValue(ui::Form& f, const std::string& name, const std::string& value) {
    // The casts follow the same order as in ShownValue, so a value read there can be set here in
    // the same notation.
    ui::Control& c = f.Get<ui::Control>(name);
    if (auto* box = dynamic_cast<ui::CheckBox*>(&c)) {
        box->SetChecked(value == "1");
    } else if (auto* bar = dynamic_cast<ui::TrackBar*>(&c)) {
        // std::stoi throws if the text is not a number, so a bar's value in the tables has to be a
        // plain integer.
        bar->SetPosition(std::stoi(value));
    } else if (auto* list = dynamic_cast<ui::ListView*>(&c)) {
        // Sets each row, so marks left from the loaded channel are cleared as well. `value` needs
        // one character for each row of the list; Flags supplies 32.
        for (int i = 0; i < list->Count(); ++i) list->SetChecked(i, value[i] == '1');
    } else {
        // The cast to a reference throws std::bad_cast when the control is not an edit. A wrong
        // name in a table then ends the test instead of passing with nothing set.
        dynamic_cast<ui::Edit&>(c).SetText(value);
    }
}

// Builds a 32-character mark string with '1' at the given zero-based positions: {0, 5} gives
// "100001" followed by 26 zeros. Positions must lie in 0 to 31, as the index is not checked.
std::string Flags(std::initializer_list<int> on) {
    std::string flags(32, '0');
    for (int i : on) flags[static_cast<std::size_t>(i)] = '1';
    return flags;
}

// WithKeys with values given as the editor shows them, stored in the code page.
std::string WithShownKeys(const std::string& text, const std::string& section, const Keys& keys) {
    // Only the values are converted, the key names go through as they are. The order of `keys`
    // matters to callers, because the result is compared with the written file line by line.
    Keys stored;
    for (const auto& [key, value] : keys) stored.emplace_back(key, platform::ansi::ToAnsi(value));
    return editor_test::WithKeys(text, section, stored);
}

// The first line where two files differ, for a readable failure.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
    // `a` and `e` are the offsets where the current line starts in each text. They move
    // separately, though up to the first difference the lines before them have matched.
    std::size_t a = 0, e = 0;
    for (int line = 1;; ++line) {
        // On a last line without a line break find() gives npos. The substr count below is then
        // larger than what is left, and substr cuts it at the end of the text.
        const std::size_t ae = actual.find("\r\n", a), ee = expected.find("\r\n", e);
        const std::string al = platform::ansi::FromAnsi(actual.substr(a, ae - a));
        const std::string el = platform::ansi::FromAnsi(expected.substr(e, ee - e));
        if (al != el) return "line " + std::to_string(line) + ": " + al + " | expected " + el;
        // Reached only when the two lines are equal. If both texts end here they match; if only
        // one does, the other still has a line break. "x" against "x\r\n" gives "lengths differ",
        // although their first lines agree.
        if (ae == std::string::npos || ee == std::string::npos)
            return ae == ee ? "" : "lengths differ";
        // Steps over the two bytes of the line break. The offset may then equal the size of the
        // text, for which substr still returns an empty last line.
        a = ae + 2, e = ee + 2;
    }
}
// A macro rather than a function, so that a failure is reported at the test's own line and callers
// can stream more text after it. An empty string means no difference, so the failure message is
// the differing line itself.
#define EXPECT_SAME_FILE(actual, expected) EXPECT_EQ(FirstDifference(actual, expected), "")

// One control and the text ShownValue should give for it in two situations. The copy test also
// walks these rows, but only for the control names, and compares with what the source channel
// showed.
struct ControlCase {
    const char* control;
    const char* empty;   // shown for a section without any of the page's keys
    const char* sample;  // shown for the sample's channel 1
};

// The output list with nothing ticked. The same text is expected as the stored SignalOutputChn
// value, since the key holds the marks in the form ShownValue returns.
const std::string kNoOutputs(32, '0');
// Outputs 1 and 6 are ticked for the sample's channel 1, as the positions count from 0.
const std::string kSampleOutputs = Flags({0, 5});

// Radio buttons of a pair have a row each, so a load that sets one without clearing the other is
// caught. Bars and their edits are listed separately too, which checks the mirroring on load:
// IFrameTrackBar, IFrameEdit and both SubIFrame controls all show 100, or 75 for the sample.
const ControlCase kKXControls[] = {
    {"CameraCheckBox", "0", "1"},     {"CameraNameEdit", "Cam No.1", "营业大厅"},
    {"CamXEdit", "8", "16"},          {"CamYEdit", "10", "24"},
    {"DateCheckBox", "0", "1"},       {"TimeCheckBox", "0", "1"},
    {"DateXEdit", "80", "200"},       {"DateYEdit", "10", "34"},
    {"RecCoverCheckBox", "0", "1"},   {"PrecisionTrackBar", "20", "45"},
    {"PrecisionEdit", "20", "45"},    {"SignalLostChkBox", "0", "1"},
    {"LanRadioBtn", "1", "0"},        {"LineRadioBtn", "0", "1"},
    {"LVERadioBtn", "1", "0"},        {"LAVERadioBtn", "0", "1"},
    {"CheckBox65", "0", "1"},         {"IFrameTrackBar", "100", "75"},
    {"IFrameEdit", "100", "75"},      {"SubIFrameTrackBar", "100", "75"},
    {"SubIFrameEdit", "100", "75"},   {"CIFRadioBtn", "1", "0"},
    {"D1RadioBtn", "0", "1"},         {"VBRRadioBtn", "1", "0"},
    {"CBRRadioBtn", "0", "1"},        {"MaxRateTrackBar", "512", "1536"},
    {"MaxRateEdit", "512", "1536"},   {"QualityTrackBar", "15", "12"},
    {"QualityEdit", "15", "12"},      {"SubCIFRadioBtn", "1", "0"},
    {"SubDCIFRadioBtn", "0", "1"},    {"SubVBRRadioBtn", "1", "0"},
    {"SubCBRRadioBtn", "0", "1"},     {"SubMaxRateTrackBar", "512", "384"},
    {"SubMaxRateEdit", "512", "384"}, {"SubQualityTrackBar", "15", "20"},
    {"CheckBox5", "0", "1"},          {"SpinEdit2", "5", "7"},
    {"AutoRunCheckBox", "0", "1"},    {"SpinEdit1", "10", "11"},
    {"TerminalNoEdit", "1", "1001"},  {"SpinEdit7", "30", "31"},
    {"SpinEdit10", "30", "90"},       {"SpinEdit11", "30", "33"},
    {"SpinEdit12", "5", "6"},         {"PrevCoverCheckBox", "0", "1"},
    {"CoverXEdit", "0", "96"},        {"CoverYEdit", "0", "64"},
    {"CoverWEdit", "1", "120"},       {"CoverHEdit", "1", "88"},
};

// The same names can have other ranges and defaults than in the kx table, such as IFrameTrackBar
// with 4 instead of 100, so the two tables can't be merged.
const ControlCase kQZControls[] = {
    {"CameraCheckBox", "0", "1"},
    {"CameraNameEdit", "Cam No.1", "大门入口"},
    {"CamXEdit", "8", "16"},
    {"CamYEdit", "10", "24"},
    {"DateCheckBox", "0", "1"},
    {"TimeCheckBox", "0", "1"},
    {"DateXEdit", "80", "200"},
    {"DateYEdit", "10", "34"},
    {"PrevCoverCheckBox", "0", "1"},
    {"RecCoverCheckBox", "0", "1"},
    {"CoverXEdit", "0", "96"},
    {"CoverYEdit", "0", "64"},
    {"CoverWEdit", "1", "120"},
    {"CoverHEdit", "1", "80"},
    {"LVERadioBtn", "1", "0"},
    {"LAVERadioBtn", "0", "1"},
    {"RadioButton1", "1", "0"},
    {"RadioButton2", "0", "1"},
    {"RadioButton7", "1", "0"},
    {"RadioButton6", "0", "1"},
    {"CheckBox65", "0", "1"},
    {"IFrameTrackBar", "4", "3"},
    {"IFrameEdit", "4", "3"},
    {"TrackBar5", "2", "0"},
    {"PALRadioBtn", "1", "0"},
    {"NTSCRadioBtn", "0", "1"},
    {"CheckBox5", "0", "1"},
    {"SpinEdit2", "5", "7"},
    {"AutoRunCheckBox", "0", "1"},
    {"SpinEdit1", "10", "15"},
    // Without a profile file the profile's defaults.
    {"MaxRateTrackBar", "256", "256"},
    {"MaxRateEdit", "256", "256"},
    {"QualityTrackBar", "5", "5"},
    {"QualityEdit", "5", "5"},
};

// Brings the video page to the front.
void ShowVideoPage(TServerEditorForm& f) {
    // A failed ASSERT returns from this helper only. The calling test goes on, and its later
    // checks may then fail as a consequence.
    ASSERT_TRUE(f.PageControl1->UserSelect(TServerEditorForm::kVideoPage));
}
// `channel` counts from 0, like the ENCODER sections: 2 selects the channel whose default title is
// "Cam No.3" and whose keys are in ENCODER2.
void SelectChannel(TServerEditorForm& f, int channel) {
    ShowVideoPage(f);
    ASSERT_TRUE(f.Video().SelectChnTabSet->UserSelect(channel));
}
// Answers the next copy dialog with `rows` ticked and OK.
void CopyTo(std::vector<int> rows) {
    // The driver is only queued here and runs when the next dialog opens, so CopyTo has to come
    // before the click on the copy button. `rows` is captured by value because CopyTo has returned
    // by then.
    uit::PushDriver([rows](ui::Form& d) {
        auto& dialog = dynamic_cast<TChnSelectForm&>(d);
        // Rows count from 0, as in SelectChannel. The shown channel need not be listed; it takes
        // part in the copy anyway.
        for (int row : rows) EXPECT_TRUE(dialog.ChnListView->UserCheck(row, true));
        EXPECT_TRUE(dialog.BitBtn1->UserClick());
    });
}

// Each TEST_P on this fixture runs once for the kx form and once for the qz form. IsKX() selects
// the control names, keys and values wherever the two differ.
class VideoPageTest : public BothFormsTest {
  protected:
    // The tables have different lengths and so different array types, and the conditional needs
    // one common type. The spans view constants with static lifetime, so they stay valid after the
    // return.
    std::span<const ControlCase> Controls() const {
        return IsKX() ? std::span<const ControlCase>(kKXControls)
                      : std::span<const ControlCase>(kQZControls);
    }
    // Reads the site's file anew on each call. A test that prepares the file has to take its
    // `before` text after the last WriteText, or the expected result is built on old contents.
    // What Apply writes is read through Staged instead.
    std::string TvCard() const { return ReadText(SiteFile("TvCard.Ext")); }
    // Copies the built days into a vector, so that they can be compared with a vector of seven
    // expected strings in one check.
    static std::vector<std::string> Days(TServerEditorForm& f) {
        const auto days = f.Video().Schedule->BuildDays();
        return {days.begin(), days.end()};
    }
};

TEST_P(VideoPageTest, WithoutAnyKeyEveryControlShowsItsDefault) {
    WriteText(SiteFile("TvCard.Ext"), "");
    Open([&](TServerEditorForm& f) {
        for (const ControlCase& c : Controls())
            EXPECT_EQ(ShownValue(f, c.control), c.empty) << c.control;
        EXPECT_EQ(ShownValue(f, "LostChnListView"), kNoOutputs);
        // A day is stored as its number of segments followed by the segments, so a day without any
        // is "0,".
        EXPECT_EQ(Days(f), std::vector<std::string>(7, "0,"));
        // The title, date and pre-record fields are disabled because the boxes they follow are off
        // by default, as the table rows for CameraCheckBox, DateCheckBox, TimeCheckBox and
        // CheckBox5 state.
        EXPECT_FALSE(f.Get<ui::Control>("CamXEdit").Enabled());
        EXPECT_FALSE(f.Get<ui::Control>("DateYLabel").Enabled());
        EXPECT_FALSE(f.Get<ui::Control>("SpinEdit2").Enabled());
        // Loading has to be back at 0 once the page is filled, which shows that the load was also
        // ended for a file without any section.
        EXPECT_EQ(f.Loading, 0);
        if (IsKX()) {
            // No board class: the channel takes neither DCIF nor D1.
            EXPECT_FALSE(f.Get<ui::Control>("DCIFRadioBtn").Enabled());
            EXPECT_FALSE(f.Get<ui::Control>("D1RadioBtn").Enabled());
            EXPECT_FALSE(f.Get<ui::Control>("SubDCIFRadioBtn").Enabled());
            EXPECT_FALSE(f.Get<ui::TabSheet>("TabSheet14").TabVisible());
        }
        // Filling the controls with defaults must not count as a change by the user.
        EXPECT_FALSE(ApplyEnabled(f));
        // Channel 3's own defaults.
        SelectChannel(f, 2);
        EXPECT_EQ(ShownValue(f, "CameraNameEdit"), "Cam No.3");
        if (IsKX()) EXPECT_EQ(ShownValue(f, "TerminalNoEdit"), "3");
    });
}

// Where the two defaults differ, an untouched Apply writes the loader's; nothing else is written.
TEST_P(VideoPageTest, UntouchedApplyWritesOnlyWhereTheDefaultsDiffer) {
    // An absent key has one default for showing and another for comparing. IFrameInterval shows
    // 100 but is compared with 25, so the two differ and 100 is written although nobody touched
    // the bar. The keys stand in the order in which they are expected in the file.
    const Keys encoder = IsKX() ? Keys{{"IFrameInterval", "100"},
                                       {"SubMaxBitRate", "512"},
                                       {"SignalOutputChn", kNoOutputs}}
                                : Keys{{"CompressMode", "4"},
                                       {"FrameRateLevel", "2"},
                                       {"VideoSource", "1"},
                                       {"SignalOutputChn", kNoOutputs}};
    struct Case {
        std::string stored;
        Keys written;
    };
    // With the title and the date shown, the title's default and the date's position too.
    Keys shown = {{"CameraName", "Cam No.1"}, {"Date_X", "80"}};
    // The title and date keys come first because they are expected ahead of the encoder keys in
    // the written section.
    shown.insert(shown.end(), encoder.begin(), encoder.end());
    // In the first case neither title nor date is shown, so their keys are not expected, although
    // the title edit holds "Cam No.1" and the date position 80. The second case differs only in
    // the two boxes being stored as on.
    const Case cases[] = {{"", encoder}, {"[ENCODER0]\r\nShowCamera=1\r\nShowDate=1\r\n", shown}};
    for (const Case& c : cases) {
        WriteText(SiteFile("TvCard.Ext"), c.stored);
        std::string staged;
        Open([&](TServerEditorForm& f) {
            // Nothing was changed, so Apply is still disabled. It is enabled by hand to make the
            // click reach the write.
            f.ApplyBitBtn->SetEnabled(true);
            Click(f, "ApplyBitBtn");
            EXPECT_FALSE(ApplyEnabled(f));
            staged = Staged("TvCard.Ext");
        });
        EXPECT_SAME_FILE(staged, WithShownKeys(c.stored, "ENCODER0", c.written)) << c.stored;
    }
}

TEST_P(VideoPageTest, OneChangeAddsOnlyItsKey) {
    struct Change {
        const char* control;
        const char* value;
        const char* key;
        const char* written;
    };
    // The value set and the value written can differ: the blanks around " 77 " are dropped from
    // the terminal number, and choosing a radio button writes its code, such as 0 for
    // QCIFRadioBtn.
    const std::vector<Change> changes =
        IsKX() ? std::vector<Change>{{"SpinEdit11", "45", "SecondPerEventFile", "45"},
                                     {"QCIFRadioBtn", "1", "EncodeMode", "0"},
                                     {"SubQualityTrackBar", "9", "SubQuality", "9"},
                                     {"TerminalNoEdit", " 77 ", "TerminalNo", "77"}}
               : std::vector<Change>{{"SpinEdit1", "45", "SecondPerFile", "45"},
                                     {"RadioButton5", "1", "EncodeMode", "0"},
                                     {"NTSCRadioBtn", "1", "VideoSource", "2"}};
    for (const Change& change : changes) {
        // Stores beforehand the keys that even an untouched Apply would write. Without them each
        // of these would show up next to the one changed key and the exact comparison would fail.
        WriteText(SiteFile("TvCard.Ext"),
                  WithShownKeys("", "ENCODER0",
                                IsKX() ? Keys{{"IFrameInterval", "100"},
                                              {"SubMaxBitRate", "512"},
                                              {"SignalOutputChn", kNoOutputs}}
                                       : Keys{{"CompressMode", "4"},
                                              {"FrameRateLevel", "2"},
                                              {"VideoSource", "1"},
                                              {"SignalOutputChn", kNoOutputs}}));
        const std::string before = TvCard();
        std::string staged;
        Open([&](TServerEditorForm& f) {
            SetValue(f, change.control, change.value);
            EXPECT_TRUE(ApplyEnabled(f)) << change.control;
            Click(f, "ApplyBitBtn");
            staged = Staged("TvCard.Ext");
        });
        // Compares whole files, so a second key, a rewritten line or a changed order fails as
        // well.
        EXPECT_EQ(staged, WithShownKeys(before, "ENCODER0", {{change.key, change.written}}))
            << change.control;
    }
}

TEST_P(VideoPageTest, ShowsTheSampleChannelAndWritesEveryChangeByteForByte) {
    // Taken before the form opens, as the baseline into which the expected keys are put.
    const std::string before = TvCard();
    std::string staged;
    Open([&](TServerEditorForm& f) {
        for (const ControlCase& c : Controls())
            EXPECT_EQ(ShownValue(f, c.control), c.sample) << c.control;
        EXPECT_EQ(ShownValue(f, "LostChnListView"), kSampleOutputs);
        EXPECT_TRUE(f.Get<ui::Control>("CamXEdit").Enabled());
        EXPECT_TRUE(f.Get<ui::Control>("Label37").Enabled());
        if (IsKX()) EXPECT_TRUE(f.Get<ui::TabSheet>("TabSheet14").TabVisible());
        // Holds although the loaded values differ from the defaults: only a change by the user
        // enables Apply.
        EXPECT_FALSE(ApplyEnabled(f));

        // Every control to a third value.
        const Keys common = {{"CameraNameEdit", "北门 "}, {"CamXEdit", "24"},
                             {"CamYEdit", "32"},          {"TimeCheckBox", "0"},
                             {"DateXEdit", "208"},        {"DateYEdit", "40"},
                             {"CoverXEdit", "100"},       {"CoverYEdit", "70"},
                             {"CoverWEdit", "110"},       {"CoverHEdit", "90"},
                             {"LVERadioBtn", "1"},        {"AutoRunCheckBox", "0"},
                             {"SpinEdit1", "13"},         {"LostChnListView", Flags({1, 2})}};
        // DateCheckBox is left on while TimeCheckBox goes off, so a position is still in use and
        // Date_X and Date_Y can be expected below. ShowDate, being unchanged, is not among the
        // expected keys.
        for (const auto& [control, value] : common) SetValue(f, control, value);
        if (IsKX()) {
            // Only IFrameTrackBar is set, and the three controls that mirror it follow, so there
            // is a single IFrameInterval to expect. Of each radio group only the newly chosen
            // button is set; the others have to give way by themselves.
            for (const auto& [control, value] : Keys{{"RecCoverCheckBox", "0"},
                                                     {"PrecisionTrackBar", "60"},
                                                     {"SignalLostChkBox", "0"},
                                                     {"LanRadioBtn", "1"},
                                                     {"CheckBox65", "0"},
                                                     {"IFrameTrackBar", "150"},
                                                     {"QCIFRadioBtn", "1"},
                                                     {"VBRRadioBtn", "1"},
                                                     {"MaxRateTrackBar", "2048"},
                                                     {"QualityTrackBar", "9"},
                                                     {"SubQCIFRadioBtn", "1"},
                                                     {"SubVBRRadioBtn", "1"},
                                                     {"SubMaxRateTrackBar", "640"},
                                                     {"SubQualityTrackBar", "25"},
                                                     {"CheckBox5", "0"},
                                                     {"SpinEdit2", "9"},
                                                     {"TerminalNoEdit", " 2002 "},
                                                     {"SpinEdit7", "45"},
                                                     {"SpinEdit10", "60"},
                                                     {"SpinEdit11", "35"},
                                                     {"SpinEdit12", "8"},
                                                     {"PrevCoverCheckBox", "0"}})
                SetValue(f, control, value);
        } else {
            // The sample has RadioButton2 chosen, so setting RadioButton1 changes the codec back
            // and CompressMode is expected as 4.
            for (const auto& [control, value] : Keys{{"PrevCoverCheckBox", "0"},
                                                     {"RadioButton1", "1"},
                                                     {"RadioButton8", "1"},
                                                     {"IFrameTrackBar", "5"},
                                                     {"TrackBar5", "1"},
                                                     {"PALRadioBtn", "1"}})
                SetValue(f, control, value);
            // The hidden pre-record and cover boxes keep what is stored.
            EXPECT_FALSE(f.Get<ui::Control>("SpinEdit2").Visible());
        }
        EXPECT_TRUE(ApplyEnabled(f));
        Click(f, "ApplyBitBtn");
        // Applying valid values must not raise a message box.
        EXPECT_TRUE(uit::Messages().empty());
        EXPECT_FALSE(ApplyEnabled(f));
        staged = Staged("TvCard.Ext");
    });
    // The title keeps its trailing blank, whereas the terminal number " 2002 " is expected without
    // blanks.
    Keys written = {{"CameraName", "北门 "}, {"Camera_X", "24"},
                    {"Camera_Y", "32"},      {"ShowTime", "0"},
                    {"Date_X", "208"},       {"Date_Y", "40"},
                    {"Cover_X", "100"},      {"Cover_Y", "70"},
                    {"Cover_Width", "110"},  {"Cover_Height", "90"},
                    {"RecordMode", "2"},     {"AutoRecord", "0"},
                    {"SecondPerFile", "13"}, {"SignalOutputChn", Flags({1, 2})}};
    if (IsKX()) {
        // PreRecTime is expected although PreRecord goes to 0, and the cover rectangle although
        // both cover boxes are off. Switching such a box off does not stop its values from being
        // written, unlike the position of a title that is off.
        written.insert(written.end(), {{"RecordCover", "0"},        {"DetectPrecision", "60"},
                                       {"ChkVideoLost", "0"},       {"TransmitMode", "1"},
                                       {"DoubleEncoder", "0"},      {"IFrameInterval", "150"},
                                       {"EncodeMode", "0"},         {"RateControl", "2"},
                                       {"MaxBitRate", "2048"},      {"Quality", "9"},
                                       {"SubEncodeMode", "0"},      {"SubRateControl", "2"},
                                       {"SubMaxBitRate", "640"},    {"SubQuality", "25"},
                                       {"PreRecord", "0"},          {"PreRecTime", "9"},
                                       {"TerminalNo", "2002"},      {"RecFileKeepDays", "45"},
                                       {"EventFileKeepDays", "60"}, {"SecondPerEventFile", "35"},
                                       {"OsdDelayTime", "8"},       {"PreviewCover", "0"}});
    } else {
        written.insert(written.end(), {{"PreviewCover", "0"},
                                       {"CompressMode", "4"},
                                       {"EncodeMode", "3"},
                                       {"IFrameIntervalPS", "5"},
                                       {"FrameRateLevel", "1"},
                                       {"VideoSource", "1"}});
    }
    EXPECT_SAME_FILE(staged, WithShownKeys(before, "ENCODER0", written));
}

// The key lines of one section of `text`, in file order.
Keys SectionKeys(const std::string& text, const std::string& section) {
    Keys keys;
    // The line break belongs to the search text, so only a complete header line matches.
    const std::string header = "[" + section + "]\r\n";
    std::size_t at = text.find(header);
    if (at == std::string::npos) return keys;
    // `at` stands at the start of a line on each pass, so testing a single character is enough to
    // find the next section. Each line, the last one included, is expected to end with a line
    // break.
    for (at += header.size(); at < text.size() && text[at] != '[';) {
        const std::size_t eol = text.find("\r\n", at);
        const std::string line = text.substr(at, eol - at);
        // Lines without '=' are passed over, and the cut is at the first '=', so a value may
        // contain further ones. Values are returned as stored, in the code page.
        if (const std::size_t eq = line.find('='); eq != std::string::npos)
            keys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        at = eol + 2;
    }
    return keys;
}

// `text` without the given keys of `section`.
std::string WithoutKeys(std::string text, const std::string& section,
                        std::initializer_list<const char*> keys) {
    const std::size_t start = text.find("[" + section + "]\r\n");
    if (start == std::string::npos) return text;
    // For the last section find() gives npos, which min() turns into the size of the text.
    const std::size_t end = std::min(text.find("\r\n[", start + 1), text.size());
    for (const char* key : keys) {
        // The line break in front and the '=' behind make this match whole key names only:
        // "Quality" does not hit "SubQuality=". The break that ends the header serves for the
        // first key of the section.
        const std::size_t at = text.find("\r\n" + std::string(key) + "=", start);
        // A match past `end` belongs to another section, and npos is past it too, so an absent key
        // changes nothing. The erase starts at the key and takes its closing line break: in
        // "\r\nA=1\r\nB=2", `at` is 0 and the five bytes from offset 2 go, which leaves "\r\nB=2".
        if (at < end) text.erase(at + 2, text.find("\r\n", at + 2) - at);
    }
    return text;
}

TEST_P(VideoPageTest, CopiesTheShownSettingsToTheMarkedChannels) {
    // Channel 2 is copied with a new file length to the ticked channels; the page then moves to
    // a marked channel, which shows its own title and terminal number.
    struct Case {
        const char* what;
        bool lacks_own;  // the channel moved to stores neither its title, nor whether it is shown,
                         // nor its terminal number
        bool title;      // the title stays on
        // The rows ticked in the copy dialog, counted from 0. The test relies on `move_to` being
        // one of them, because moving to a channel outside the copy drops it.
        std::vector<int> rows;
        int move_to;
        std::string title_shown, terminal_shown;
    };
    // In the last case the title is off, and the edit is expected to go on showing the typed text
    // after the move, while the terminal number is the channel's own. No CameraName is expected in
    // the file for it.
    const Case cases[] = {
        {"own values", false, true, {0, 3}, 3, IsKX() ? "自助银行" : "营业厅西", "1004"},
        {"own defaults", true, true, {0, 3}, 3, "Cam No.4", "4"},
        {"title off", false, false, {0}, 0, "复制源", "1001"},
    };
    const std::string sample = TvCard();
    for (const Case& c : cases) {
        const std::string before =
            c.lacks_own
                ? WithoutKeys(sample, "ENCODER3", {"ShowCamera", "CameraName", "TerminalNo"})
                : sample;
        WriteText(SiteFile("TvCard.Ext"), before);
        std::string staged;
        Open([&](TServerEditorForm& f) {
            SelectChannel(f, 1);
            SetValue(f, "SpinEdit1", "21");
            Type(f, "CameraNameEdit", "复制源");
            if (!c.title) Click(f, "CameraCheckBox");
            // Queues the answer for the dialog that the next click opens; the other way round the
            // dialog would find no answer waiting.
            CopyTo(c.rows);
            Click(f, "BitBtn7");
            // The copy dialog only records which channels take part. The file is written by Apply,
            // after which the mark is expected at 0.
            EXPECT_EQ(f.VideoCopyPending, 1);
            // Moving inside the marked set keeps the copy pending, so the new file length has to
            // appear on this channel before anything is written.
            SelectChannel(f, c.move_to);
            EXPECT_EQ(ShownValue(f, "SpinEdit1"), "21") << c.what;
            EXPECT_EQ(ShownValue(f, "CameraNameEdit"), c.title_shown) << c.what;
            if (IsKX()) EXPECT_EQ(ShownValue(f, "TerminalNoEdit"), c.terminal_shown) << c.what;
            EXPECT_TRUE(ApplyEnabled(f));
            Click(f, "ApplyBitBtn");
            EXPECT_EQ(f.VideoCopyPending, 0);
            staged = Staged("TvCard.Ext");
        });
        // The marked channels get channel 2's values and the new file length; titles and
        // terminal numbers stay, but for the defaults the shown channel showed.
        Keys copied;
        // The values are already in the code page and WithShownKeys converts them once more. That
        // leaves ASCII values as they are, and the title, which need not be ASCII, is skipped in
        // the next step.
        for (const auto& [key, value] : SectionKeys(before, "ENCODER1")) {
            // A channel keeps its own title, terminal number and board class. Copying the last
            // would change which formats the target is taken to support.
            if (key == "CameraName" || key == "TerminalNo" || key == "BoardType") continue;
            // The position of a title that is off is not part of the copy, so the marked channels
            // keep their own.
            if (!c.title && (key == "Camera_X" || key == "Camera_Y")) continue;
            // Two values come from the page instead of channel 2's stored section: the new file
            // length 21 and, with the title switched off, ShowCamera 0.
            copied.emplace_back(key, key == "SecondPerFile"            ? "21"
                                     : key == "ShowCamera" && !c.title ? "0"
                                                                       : value);
        }
        // A title the channel lacks is added before the copied keys.
        std::string expected = before;
        const std::string moved_to = "ENCODER" + std::to_string(c.move_to);
        if (c.lacks_own)
            expected = WithShownKeys(expected, moved_to, {{"CameraName", c.title_shown}});
        std::vector<int> marked = c.rows;
        // The source channel takes part in its own copy. Most of its values stay the same, but the
        // new file length has to reach it too. The title typed there is expected nowhere, since
        // the page left the channel before Apply.
        marked.push_back(1);
        for (int n : marked)
            expected = WithShownKeys(expected, "ENCODER" + std::to_string(n), copied);
        if (c.lacks_own && IsKX())
            expected = WithShownKeys(expected, moved_to, {{"TerminalNo", c.terminal_shown}});
        EXPECT_SAME_FILE(staged, expected) << c.what;
    }
}

// A copy into a channel that has no keys yet: the channel then shows what was copied, also
// where the page showed a key's comparison default.
TEST_P(VideoPageTest, ACopyReachesAChannelWithoutTheKeys) {
    // The channel index and at the same time the section number. The channel count has to be one
    // higher for the channel to exist: with 4 the count is 5 and the section ENCODER4.
    const int added = IsKX() ? 4 : 16;
    SetSiteKey("System Options", "MaxRecCount", std::to_string(added + 1));
    // Values an absent key is compared with. A copy that skipped values equal to them would leave
    // Date_X out, and the target would then show the loader's 80 instead of the copied 140.
    const Keys defaults =
        IsKX() ? Keys{{"Date_X", "140"}, {"IFrameInterval", "25"}, {"SubMaxBitRate", "256"}}
               : Keys{{"Date_X", "140"}, {"FrameRateLevel", "1"}};
    WriteText(SiteFile("TvCard.Ext"), WithShownKeys(TvCard(), "ENCODER1", defaults));
    Open([&](TServerEditorForm& f) {
        SelectChannel(f, 1);
        std::vector<std::string> source;
        // Remembers what the source shows before the copy, in table order, so that the loop below
        // can match the entries by index.
        for (const ControlCase& c : Controls()) source.push_back(ShownValue(f, c.control));
        const std::string outputs = ShownValue(f, "LostChnListView");
        CopyTo({added});
        Click(f, "BitBtn7");
        // Applied before the move, so the target is loaded from what was written and not from
        // values still standing in the controls.
        Click(f, "ApplyBitBtn");
        SelectChannel(f, added);
        for (std::size_t i = 0; i < source.size(); ++i) {
            const std::string control = Controls()[i].control;
            // These two are not copied: the target shows its own defaults, which differ from the
            // source's values.
            if (control == "CameraNameEdit" || control == "TerminalNoEdit") continue;
            EXPECT_EQ(ShownValue(f, control), source[i]) << control;
        }
        EXPECT_EQ(ShownValue(f, "LostChnListView"), outputs);
        const platform::IniFile ini(StagedFile("TvCard.Ext").string());
        const std::string target = "ENCODER" + std::to_string(added);
        EXPECT_EQ(ini.ReadString(target, "CameraName", "absent"), "absent");
        if (!IsKX()) {
            // Written whatever the channel holds, also as the defaults it would show.
            EXPECT_EQ(ini.ReadString(target, "CompressMode", "absent"), "4");
            EXPECT_EQ(ini.ReadString(target, "VideoSource", "absent"), "1");
        }
    });
}

TEST_P(VideoPageTest, MovingToAnUnmarkedChannelWritesThatChannelAlone) {
    const std::string before = TvCard();
    std::string staged;
    Open([&](TServerEditorForm& f) {
        SelectChannel(f, 1);
        CopyTo({0, 3});
        Click(f, "BitBtn7");
        SelectChannel(f, 2);
        // Leaving for a channel outside the marked set cancels the copy. If it stayed pending, the
        // Apply below would also write the three channels of the set.
        EXPECT_EQ(f.VideoCopyPending, 0);
        SetValue(f, "SpinEdit1", "22");
        Click(f, "ApplyBitBtn");
        staged = Staged("TvCard.Ext");
    });
    // Equality of the whole file shows that the cancelled copy left no trace in channels 1, 2 and
    // 4.
    EXPECT_EQ(staged, WithShownKeys(before, "ENCODER2", {{"SecondPerFile", "22"}}));
}

TEST_P(VideoPageTest, ScheduleEditedThroughTheDialogsIsWrittenDayByDay) {
    const std::string before = TvCard();
    std::string staged;
    Open([&](TServerEditorForm& f) {
        quenmar::ScheduleEditor& e = *f.Video().Schedule;
        // The schedule's page has to be in front before its lists and buttons can be used as a
        // user would.
        ShowPageOf(*e.TabSet);
        // Monday: delete its first row, add a segment in the free time; copy Monday to
        // Saturday.
        ASSERT_TRUE(e.DayLists[0]->UserSelect(0));
        Click(f, "RecDelBitBtn");  // answered Yes
        // Seconds since midnight. 19 * 3600 is 19:00, and the end two and a half hours later is
        // 21:30; for qz the segment runs from 01:00 to 03:30.
        const int start = IsKX() ? 19 * 3600 : 1 * 3600;
        // Capturing by reference is fine here, since the dialog is answered during the click
        // below, while `start` still exists.
        uit::PushDriver([&](ui::Form& d) {
            auto& dialog = dynamic_cast<TRecTimeSetForm&>(d);
            EXPECT_TRUE(dialog.DateTimePicker1->UserSetTime(start));
            EXPECT_TRUE(dialog.DateTimePicker2->UserSetTime(start + 2 * 3600 + 30 * 60));
            if (IsKX()) {
                EXPECT_TRUE(dialog.FrameRateTrackBar->UserSetPosition(5));
            } else {
                EXPECT_TRUE(dialog.ComboBox1->UserSelect(0));
            }
            EXPECT_TRUE(dialog.BitBtn1->UserClick());
        });
        Click(f, "RecAddBitBtn");
        uit::PushDriver([&](ui::Form& d) {
            auto& dialog = dynamic_cast<TChnSelectForm&>(d);
            // Row 5 is Saturday, counting from Monday as 0. In the file the days count from 1, so
            // the copy is expected under key "6".
            EXPECT_TRUE(dialog.ChnListView->UserCheck(5, true));
            EXPECT_TRUE(dialog.BitBtn1->UserClick());
        });
        Click(f, "RecSetAllBitBtn");
        EXPECT_TRUE(ApplyEnabled(f));
        Click(f, "ApplyBitBtn");
        staged = Staged("TvCard.Ext");
    });
    // The leading number is the count of segments. In the qz text the new segment stands last
    // although it starts earliest, so segments keep the order of the list and are not sorted by
    // time.
    const std::string monday = IsKX() ? "2,13:00-18:00,35,21,19:00-21:30,15,35,"
                                      : "3,08:00-19:59,91,20:00-23:59,92,01:00-03:30,91,";
    EXPECT_SAME_FILE(staged,
                     WithShownKeys(before, "RECORD TABLE0", {{"1", monday}, {"6", monday}}));
}

// The page's own rules: the mirrored bars, the enabling that follows the boxes, values outside
// a control's range, an absent key set to its comparison default, a damaged schedule.
TEST_P(VideoPageTest, BarsMirrorAndBoxesEnableTheirFields) {
    Open([&](TServerEditorForm& f) {
        ShowVideoPage(f);
        Click(f, "CameraCheckBox");
        EXPECT_FALSE(f.Get<ui::Control>("CamYLabel").Enabled());
        EXPECT_TRUE(ApplyEnabled(f));
        Click(f, "DateCheckBox");  // the time still shows: the position stays
        EXPECT_TRUE(f.Get<ui::Control>("DateXEdit").Enabled());
        // With the date already off, this was the last box using the position, so only now are its
        // fields disabled.
        Click(f, "TimeCheckBox");
        EXPECT_FALSE(f.Get<ui::Control>("DateXEdit").Enabled());
        if (!IsKX()) return;
        Click(f, "CheckBox5");
        EXPECT_FALSE(f.Get<ui::Control>("Label38").Enabled());
        // Four controls show one value. Moving either bar has to bring its own edit and the other
        // pair along, so both directions are tried, first with 200 and then with 30.
        EXPECT_TRUE(Shown<ui::TrackBar>(f, "IFrameTrackBar").UserSetPosition(200));
        EXPECT_EQ(ShownValue(f, "IFrameEdit"), "200");
        EXPECT_EQ(ShownValue(f, "SubIFrameTrackBar"), "200");
        EXPECT_EQ(ShownValue(f, "SubIFrameEdit"), "200");
        EXPECT_TRUE(Shown<ui::TrackBar>(f, "SubIFrameTrackBar").UserSetPosition(30));
        EXPECT_EQ(ShownValue(f, "IFrameTrackBar"), "30");
        EXPECT_EQ(ShownValue(f, "IFrameEdit"), "30");
        Click(f, "CheckBox65");
        EXPECT_FALSE(f.Get<ui::TabSheet>("TabSheet14").TabVisible());
    });
}

TEST_P(VideoPageTest, ValuesOutsideTheRangesAreShownAndWrittenClamped) {
    // For kx one value lies below its range and one above, and a zero width covers the lower limit
    // of the rectangle. For qz two lie above, and CompressMode 6 is a code beyond the one the page
    // writes.
    const Keys stored =
        IsKX() ? Keys{{"Quality", "2"}, {"MaxBitRate", "9000"}, {"Cover_Width", "0"}}
               : Keys{{"PreRecTime", "120"}, {"IFrameIntervalPS", "9"}, {"CompressMode", "6"}};
    // Added to the sample and not to an empty file, so that the untouched Apply has no defaults to
    // write beside the clamped values.
    WriteText(SiteFile("TvCard.Ext"), WithShownKeys(TvCard(), "ENCODER0", stored));
    const std::string before = TvCard();
    std::string staged;
    Open([&](TServerEditorForm& f) {
        if (IsKX()) {
            EXPECT_EQ(ShownValue(f, "QualityTrackBar"), "4");
            EXPECT_EQ(ShownValue(f, "MaxRateEdit"), "5120");
            EXPECT_EQ(ShownValue(f, "CoverWEdit"), "1");
        } else {
            EXPECT_EQ(ShownValue(f, "SpinEdit2"), "60");
            EXPECT_EQ(ShownValue(f, "IFrameEdit"), "5");
            EXPECT_EQ(ShownValue(f, "RadioButton2"), "1");  // any code from 5 up is WMV9
        }
        // Clamping is no change by the user. Enabling the button by hand makes the write happen
        // without touching a control.
        f.ApplyBitBtn->SetEnabled(true);
        Click(f, "ApplyBitBtn");
        staged = Staged("TvCard.Ext");
    });
    // What is written is what the page showed, so the stored 9000 becomes 5120. On qz the
    // pre-record time is included even though its field is hidden there.
    const Keys written =
        IsKX() ? Keys{{"Quality", "4"}, {"MaxBitRate", "5120"}, {"Cover_Width", "1"}}
               : Keys{{"PreRecTime", "60"}, {"IFrameIntervalPS", "5"}, {"CompressMode", "5"}};
    EXPECT_SAME_FILE(staged, WithShownKeys(before, "ENCODER0", written));
}

// The typing limit of the title is for typing: a longer stored title is shown and kept as
// stored, a typed one is written as typed, blanks included.
TEST_P(VideoPageTest, TheTitleIsKeptAsStoredAndWrittenAsTyped) {
    const std::string stored = "营业大厅东侧自动柜员机一号甲";  // 28 bytes in the code page
    // Checks the premise of the test. The length that counts is that in the code page, two bytes
    // for each of the 14 characters, and not that of the source text.
    ASSERT_EQ(platform::ansi::ToAnsi(stored).size(), 28u);
    WriteText(SiteFile("TvCard.Ext"),
              WithShownKeys(TvCard(), "ENCODER1", {{"CameraName", stored}}));
    const std::string before = TvCard();
    const std::string typed = "北门自助银行 24h AT ";  // 20 bytes
    ASSERT_EQ(platform::ansi::ToAnsi(typed).size(), 20u);
    std::string untouched, edited;
    Open([&](TServerEditorForm& f) {
        SelectChannel(f, 1);
        EXPECT_EQ(ShownValue(f, "CameraNameEdit"), stored);
        // Changes a different key, so that Apply has something to write while the long title stays
        // untouched. A title cut on loading would show up as a second difference.
        SetValue(f, "SpinEdit1", "23");
        Click(f, "ApplyBitBtn");
        untouched = Staged("TvCard.Ext");
        Type(f, "CameraNameEdit", typed);
        Click(f, "ApplyBitBtn");
        edited = Staged("TvCard.Ext");
    });
    // The expected text after the first Apply is also the base for the second, because both are
    // written to the same staged file.
    const std::string expected = WithShownKeys(before, "ENCODER1", {{"SecondPerFile", "23"}});
    EXPECT_SAME_FILE(untouched, expected);
    EXPECT_SAME_FILE(edited, WithShownKeys(expected, "ENCODER1", {{"CameraName", typed}}));
}

// Where the loader's default differs from the comparison default, a control set to the
// comparison default while its key is absent still reaches the file, and shows on reopening.
TEST_P(VideoPageTest, AnAbsentKeySetToTheComparisonDefaultIsWritten) {
    // The date is shown but has no stored position, so the page falls back to its own default of
    // 80.
    WriteText(SiteFile("TvCard.Ext"), "[ENCODER0]\r\nShowDate=1\r\n");
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(ShownValue(f, "DateXEdit"), "80");
        // 140 is what an absent Date_X is compared with. A plain comparison would see no change
        // and write nothing, and the next load would show 80 again.
        SetValue(f, "DateXEdit", "140");
        if (IsKX()) SetValue(f, "IFrameTrackBar", "25");
        if (!IsKX()) SetValue(f, "TrackBar5", "1");
        Click(f, "ApplyBitBtn");
        uit::PushDriver([](ui::Form& d) { d.Close(); });
        // Reopened from the staged copy as the next load would see it.
        const platform::IniFile ini(StagedFile("TvCard.Ext").string());
        EXPECT_EQ(ini.ReadString("ENCODER0", "Date_X", "absent"), "140");
        if (IsKX()) EXPECT_EQ(ini.ReadString("ENCODER0", "IFrameInterval", "absent"), "25");
        if (!IsKX()) EXPECT_EQ(ini.ReadString("ENCODER0", "FrameRateLevel", "absent"), "1");
        // Left alone, the absent Date_Y stays absent.
        EXPECT_EQ(ini.ReadString("ENCODER0", "Date_Y", "absent"), "absent");
        SelectChannel(f, 1);
        // Going to another channel and back makes the page load channel 1 again, so the 140 seen
        // below comes from the written key.
        SelectChannel(f, 0);
        EXPECT_EQ(ShownValue(f, "DateXEdit"), "140");
    });
}

TEST_P(VideoPageTest, ADamagedScheduleLoadsWhatCanBeReadAndLeavesEditsWorking) {
    // Each day is damaged in its own way: a wrong separator or an unreadable count on the first,
    // no usable part at all on the second, and a bad value or an hour of 25 on the third.
    const Keys days_stored = {
        {"1", IsKX() ? "2,08:00-09:00,05,35,10:00+11:00,35,35," : "x,08:00-09:00,91,"},
        {"2", "abc"},
        {"3", IsKX() ? "1,08:00-09:00,3a,35," : "1,25:00-09:00,93,"}};
    WriteText(SiteFile("TvCard.Ext"), WithShownKeys(TvCard(), "RECORD TABLE1", days_stored));
    const std::string before = TvCard();
    std::string staged;
    Open([&](TServerEditorForm& f) {
        SelectChannel(f, 1);
        EXPECT_EQ(f.Loading, 0);
        const auto days = f.Video().Schedule->BuildDays();
        // For qz the count "x" can't be read, yet the segment after it is, and building the day
        // again counts one segment. For kx the text comes back as it was stored, '+' included.
        EXPECT_EQ(days[0], IsKX() ? days_stored[0].second : "1,08:00-09:00,91,");
        EXPECT_EQ(days[1], "0,");
        EXPECT_EQ(days[2], days_stored[2].second);
        // Changes a key outside the schedule, to show that the page still reacts after such a load
        // and that Apply does not rewrite the schedule with its repaired form.
        SetValue(f, "SpinEdit1", "44");
        EXPECT_TRUE(ApplyEnabled(f));
        Click(f, "ApplyBitBtn");
        staged = Staged("TvCard.Ext");
    });
    // The days stay as the server holds them.
    EXPECT_SAME_FILE(staged, WithShownKeys(before, "ENCODER1", {{"SecondPerFile", "44"}}));
}

TEST_P(VideoPageTest, EnglishTextsOfThePage) {
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(f.Get<ui::Control>("BitBtn7").Caption(), "Copy to ...");
        EXPECT_EQ(f.Get<ui::Control>("GroupBox13").Caption(), "Record schedule");
        // Column heads, tabs and list cells hold their texts outside the controls' captions, so
        // one of each is looked at separately.
        EXPECT_EQ(f.Get<ui::ListView>("LostChnListView").Columns()[0].caption,
                  "Connect output channel when signal lost");
        EXPECT_EQ(f.Get<ui::TabSet>("RecordTabSet").Tabs()[6], "Sunday");
        if (IsKX()) {
            EXPECT_EQ(f.Get<ui::Control>("LanRadioBtn").Caption(), "Broadband");
            EXPECT_EQ(f.Get<ui::Control>("Label6").Caption(), "天");  // kept in both languages
        } else {
            EXPECT_EQ(f.Get<ui::Control>("RadioButton8").Caption(), "一般");
            EXPECT_EQ(f.Get<ui::ListView>("RecordListView0").SubItem(0, 1), "Nighttime");
        }
    });
}

// These strings choose the form and its sample site, and they also decide what IsKX() answers.
INSTANTIATE_TEST_SUITE_P(Forms, VideoPageTest, ::testing::Values("kx", "qz"));

// The first family's format rules: the D1 group on load and on copy, and board type 2.
class KXVideoTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        // This fixture takes no parameter, so it has to name its site itself.
        UseSite("kx");
    }
    // `count` channels and `sections` sections of board class 2, all CIF, but for `changed`
    // (section, key, value).
    struct Change {
        int n;
        const char* key;
        const char* value;
    };
    // Replaces the whole TvCard.Ext, so it has to run before a test sets single keys and before
    // the form opens. `count` and `sections` are separate because some tests need sections beyond
    // the channel count.
    void Channels(int count, int sections, const std::vector<Change>& changed = {}) {
        SetSiteKey("System Options", "MaxRecCount", std::to_string(count));
        std::string tv;
        for (int n = 0; n < sections; ++n)
            tv = WithShownKeys(tv, "ENCODER" + std::to_string(n),
                               {{"BoardType", "2"}, {"EncodeMode", "1"}});
        // Applied last, so that an entry can override the board class or format just given to its
        // section.
        for (const Change& c : changed)
            tv = WithShownKeys(tv, "ENCODER" + std::to_string(c.n), {{c.key, c.value}});
        WriteText(SiteFile("TvCard.Ext"), tv);
    }
    void EightChannels() { Channels(8, 8); }
};

// Which formats a load offers: any member of the group of four in D1 takes DCIF and D1 from the
// others, any in DCIF takes D1; a channel below board class 2 has neither.
TEST_F(KXVideoTest, D1GroupRuleSetsWhichFormatsALoadOffers) {
    // 13 channels: the last group has one channel and three sections past the count.
    Channels(13, 16,
             {{4, "EncodeMode", "3"},
              {6, "BoardType", "1"},
              {11, "EncodeMode", "4"},
              {15, "EncodeMode", "3"}});
    struct Case {
        int n;
        bool dcif, d1, sub_dcif;
    };
    // The groups are 0 to 3, 4 to 7, 8 to 11 and 12 to 15. Channel 4 keeps both formats because
    // only the other members count: it is in D1 itself and they are in CIF. The second stream's
    // DCIF depends on the channel's own board class alone, so channel 5 still has it.
    const Case cases[] = {
        {0, true, true, true},     // no member in D1 or DCIF
        {5, false, false, true},   // the first member in D1
        {4, true, true, true},     // the D1 channel itself
        {6, false, false, false},  // board class 1
        {8, true, false, true},    // the fourth member in DCIF
        {12, false, false, true},  // a member past the channel count in D1
    };
    Open([&](TServerEditorForm& f) {
        auto enabled = [&](const char* name) { return f.Get<ui::Control>(name).Enabled(); };
        for (const Case& c : cases) {
            // The form opens on channel 0, so that one needs no switch.
            if (c.n != 0) SelectChannel(f, c.n);
            EXPECT_EQ(enabled("DCIFRadioBtn"), c.dcif) << c.n;
            EXPECT_EQ(enabled("D1RadioBtn"), c.d1) << c.n;
            EXPECT_EQ(enabled("SubDCIFRadioBtn"), c.sub_dcif) << c.n;
        }
    });
}

// With D1 copied the first channel of every group of four that can take D1 is in D1 and the
// other three in CIF, marked or not; a marked channel that cannot gets CIF; only the marked
// channels get the other keys, and only the shown one its terminal number.
TEST_F(KXVideoTest, D1CopyPutsTheFirstChannelOfEachGroupInD1) {
    struct Case {
        const char* what;
        int count;
        int shown;
        std::vector<int> rows;
        std::vector<Change> changed;
        std::string modes;   // EncodeMode of sections 0 .. 7 afterwards, '-' absent
        std::string marked;  // 1 for each section that got the copy
    };
    // In the first case sections 0 and 4 go to D1. Sections 3 and 7 are unmarked but go to CIF as
    // later members of their groups. Section 5 keeps its 4, being unmarked and of board class 1,
    // while section 6, also class 1 but marked, falls back to 1. In the second case the shown
    // channel 5 itself ends in CIF, as section 4 takes the group's D1.
    const Case cases[] = {
        // The shown group holds neither D1 nor DCIF, or D1 could not be chosen.
        {"first channel shown",
         8,
         0,
         {1, 6},
         {{3, "EncodeMode", "0"},
          {5, "BoardType", "1"},
          {5, "EncodeMode", "4"},
          {6, "BoardType", "1"},
          {6, "EncodeMode", "4"},
          {7, "EncodeMode", "4"}},
         "31113411",
         "11000010"},
        {"later channel shown", 8, 5, {0}, {{3, "EncodeMode", "0"}}, "31113111", "10000100"},
        // Sections past the channel count are written by the board class they hold.
        {"single channel",
         1,
         0,
         {},
         {{1, "EncodeMode", "0"},
          {2, "BoardType", "1"},
          {2, "EncodeMode", "0"},
          {3, "EncodeMode", "0"}},
         "3101----",
         "10000000"},
    };
    for (const Case& c : cases) {
        // With one channel only the first group gets sections. The four missing ones have to stay
        // missing afterwards, which the '-' in `modes` checks.
        Channels(c.count, c.count == 1 ? 4 : 8, c.changed);
        std::string staged;
        Open([&](TServerEditorForm& f) {
            if (c.shown != 0) SelectChannel(f, c.shown);
            Click(f, "D1RadioBtn");
            CopyTo(c.rows);
            Click(f, "BitBtn7");
            Click(f, "ApplyBitBtn");
            staged = Staged("TvCard.Ext");
        });
        // The staged text was taken while the form was open. It is saved under the test's own
        // folder because IniFile reads from a path.
        const fs::path copy = root_ / "TvCard.Ext";
        WriteText(copy, staged);
        const platform::IniFile ini(copy.string());
        for (int n = 0; n < 8; ++n) {
            const std::string section = "ENCODER" + std::to_string(n);
            // The fallback "-" is also the sign for an absent key in `modes`, so the two can be
            // compared directly.
            const std::string mode = ini.ReadString(section, "EncodeMode", "-");
            EXPECT_EQ(mode, std::string(1, c.modes[static_cast<std::size_t>(n)]))
                << c.what << ", section " << n;
            const bool marked = c.marked[static_cast<std::size_t>(n)] == '1';
            // Channels() stores no IFrameInterval, so its presence tells which sections got the
            // full copy. A channel that was only moved to CIF by the group rule has to stay
            // without it.
            EXPECT_EQ(ini.ReadString(section, "IFrameInterval", "-"), marked ? "100" : "-")
                << c.what << ", section " << n;
            // The number written is the page's default, the channel number counted from 1: 6 for
            // the shown channel 5.
            EXPECT_EQ(ini.ReadString(section, "TerminalNo", "-"),
                      n == c.shown ? std::to_string(n + 1) : "-")
                << c.what << ", section " << n;
        }
    }
}

TEST_F(KXVideoTest, DCIFCopyFollowsEachChannelsBoardClass) {
    EightChannels();
    // Has to follow EightChannels(), which writes the whole file and would put the board class
    // back to 2.
    SetSiteKey("ENCODER2", "BoardType", "1", "TvCard.Ext");
    Open([&](TServerEditorForm& f) {
        Click(f, "DCIFRadioBtn");
        // Switches the second stream on before its format is chosen, since TabSheet14 is hidden
        // while this box is off.
        Click(f, "CheckBox65");
        Click(f, "SubDCIFRadioBtn");
        CopyTo({2, 3});
        Click(f, "BitBtn7");
        Click(f, "ApplyBitBtn");
        WriteText(root_ / "TvCard.Ext", Staged("TvCard.Ext"));
    });
    const platform::IniFile ini((root_ / "TvCard.Ext").string());
    // An absent key and an empty one both read as "" here, which the checks below use for "not
    // written".
    auto key = [&](int n, const char* k) {
        return ini.ReadString("ENCODER" + std::to_string(n), k, "");
    };
    EXPECT_EQ(key(0, "EncodeMode"), "4");
    EXPECT_EQ(key(2, "EncodeMode"), "1");  // board class 1 takes no DCIF
    EXPECT_EQ(key(3, "EncodeMode"), "4");
    EXPECT_EQ(key(1, "EncodeMode"), "1");  // not marked
    EXPECT_EQ(key(0, "SubEncodeMode"), "4");
    EXPECT_EQ(key(2, "SubEncodeMode"), "");  // CIF, as an absent key counts
    // Only the shown channel gets its terminal number, written without comparing.
    EXPECT_EQ(key(0, "TerminalNo"), "1");
    EXPECT_EQ(key(3, "TerminalNo"), "");
}

TEST_F(KXVideoTest, SecondBoardTypeOffersAndWritesNoSecondStream) {
    // Set in the options file and not per channel, so it limits the whole form, whatever board
    // class the single channels store.
    SetSiteKey("Encoder Options", "BoardType", "2");
    const std::string before = ReadText(SiteFile("TvCard.Ext"));
    std::string staged;
    Open([&](TServerEditorForm& f) {
        EXPECT_TRUE(f.Get<ui::RadioButton>("CIFRadioBtn").Checked());  // stored D1
        EXPECT_FALSE(f.Get<ui::Control>("CheckBox65").Visible());
        EXPECT_FALSE(f.Get<ui::TabSheet>("TabSheet14").TabVisible());
        EXPECT_EQ(f.Get<ui::ListView>("RecordListView0").ColumnCount(), 3);
        // The list has three columns here, yet each segment is built with both numbers after its
        // time, 35 and 21, so neither is lost.
        EXPECT_EQ(f.Video().Schedule->BuildDays()[0], "2,08:00-12:00,35,21,13:00-18:00,35,21,");
        // The control can still be set while hidden. Its value must not reach the file, so
        // SubQuality is missing from the expected keys.
        SetValue(f, "SubQualityTrackBar", "30");
        SetValue(f, "SpinEdit1", "12");
        Click(f, "ApplyBitBtn");
        staged = Staged("TvCard.Ext");
    });
    // EncodeMode goes to 1 without being touched: the stored D1 is shown as CIF, and what is shown
    // is written.
    EXPECT_SAME_FILE(
        staged, WithShownKeys(before, "ENCODER0", {{"EncodeMode", "1"}, {"SecondPerFile", "12"}}));
}

// The second family's encoding profile: section by channel count, keys by codec and preset.
class QZProfileTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        UseSite("qz");
    }
};

TEST_F(QZProfileTest, ProfileSectionsByChannelCount) {
    using quenmar::VideoPage;
    // The count is rounded up to the next section there is, and the pairs probe the edges: 4 still
    // belongs to the first section and 5 starts the next, while 17 goes to 24 because none lies
    // between.
    const std::pair<int, const char*> cases[] = {{1, "4 Chn Options"},   {4, "4 Chn Options"},
                                                 {5, "8 Chn Options"},   {9, "12 Chn Options"},
                                                 {16, "16 Chn Options"}, {17, "24 Chn Options"}};
    for (const auto& [count, section] : cases)
        EXPECT_EQ(VideoPage::ChnOptionsSection(count), section) << count;
}

TEST_F(QZProfileTest, ShowsTheProfilesValuesForCodecAndPreset) {
    // Nine channels select the section for 12. The 999 in the 16-channel section is there to show
    // up if the wrong section were read.
    SetSiteKey("System Options", "MaxRecCount", "9");
    SetSiteKey("ENCODER0", "CompressMode", "3", "TvCard.Ext");  // below 5: H.264
    Open([&](TServerEditorForm& f) {
        // The profile is only ever read from the staging folder.
        const std::string profile =
            "[12 Chn Options]\r\nBitRate_H_1=700\r\nQuality_H_1=7\r\nBitRate_W_1=4000\r\n"
            "Quality_W_1=0\r\nBitRate_W_3=300\r\nQuality_W_3=9\r\n"
            "[16 Chn Options]\r\nBitRate_H_1=999\r\n";
        // Written only after the form is open, so the first load saw no profile. Leaving the
        // channel and coming back makes the page read it.
        WriteText(StagedFile(f.ProfileFileName), profile);
        SelectChannel(f, 1);
        SelectChannel(f, 0);
        EXPECT_TRUE(f.Get<ui::RadioButton>("RadioButton1").Checked());
        EXPECT_EQ(ShownValue(f, "MaxRateEdit"), "700");
        EXPECT_EQ(ShownValue(f, "QualityEdit"), "7");
        EXPECT_FALSE(ApplyEnabled(f));
        // The codec picks the H or W keys, and the preset picks the number at their end. The page
        // now reads BitRate_W_1 and Quality_W_1, whose 4000 and 0 are brought to 2000 and 1.
        Click(f, "RadioButton2");  // WMV9: clamped into the bars' ranges
        EXPECT_EQ(ShownValue(f, "MaxRateTrackBar"), "2000");
        EXPECT_EQ(ShownValue(f, "QualityTrackBar"), "1");
        EXPECT_TRUE(ApplyEnabled(f));
        // Keeps the codec and changes the preset, so BitRate_W_3 and Quality_W_3 are read. Both
        // lie within range and appear unchanged.
        Click(f, "RadioButton8");
        EXPECT_EQ(ShownValue(f, "MaxRateEdit"), "300");
        EXPECT_EQ(ShownValue(f, "QualityEdit"), "9");
        // The rate is shown but can't be edited for this preset.
        EXPECT_FALSE(f.Get<ui::Control>("MaxRateTrackBar").Enabled());
        Click(f, "ApplyBitBtn");
        const platform::IniFile ini(StagedFile("TvCard.Ext").string());
        // The stored 3 had been shown as H.264. After the switch to WMV9 the file gets that
        // codec's own code, 5, and the preset's 3 as EncodeMode.
        EXPECT_EQ(ini.ReadString("ENCODER0", "CompressMode", ""), "5");
        EXPECT_EQ(ini.ReadString("ENCODER0", "EncodeMode", ""), "3");
        // The profile is never written.
        EXPECT_EQ(ReadText(StagedFile(f.ProfileFileName)), profile);
    });
}

}  // namespace
}  // namespace editor_test
