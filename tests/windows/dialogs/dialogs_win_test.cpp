// The dialogs in real windows: each is shown modally, driven once as a user would drive it
// (the same calls as the native tests), and photographed in both languages. The screenshots
// land in <build>/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/call_state.h"
#include "dialogs/cam_set_form.h"
#include "dialogs/chn_select_form.h"
#include "dialogs/preset_pos_form.h"
#include "dialogs/ptz_set_form.h"
#include "dialogs/rec_time_set_form.h"
#include "platform/ui/testing.h"
#include "windows/support/png.h"
#include "windows/support/win_ui.h"

namespace quenmar::test {
namespace {

// The screenshots' folder in the build tree.
std::filesystem::path ScreenshotFolder() {
    return wintest::HostPath(QUENMAR_BINARY_DIR) / "screenshots";
}

// Distinct colours of a picture, counted up to `cap`: a blank capture has one or two.
int Colours(const wintest::Capture& c, std::size_t cap = 64) {
    // Both loops stop once cap colours are found, so a rich picture is not scanned to its end. The
    // result never exceeds cap, and an empty capture gives 0.
    std::set<std::uint32_t> seen;
    for (int y = 0; y < c.height && seen.size() < cap; ++y)
        for (int x = 0; x < c.width && seen.size() < cap; ++x) seen.insert(c.Pixel(x, y));
    return static_cast<int>(seen.size());
}

// One dialog, driven once: `drive` acts as the user up to the point worth a picture, `finish`
// closes the dialog the way the user would; the test checks the result afterwards.
struct Scenario {
    // Used for the screenshot's file name and for the test's name, so it must be unique and made
    // of letters, digits and underscores.
    const char* name;
    std::function<std::unique_ptr<ui::Form>()> make;
    std::function<void(ui::Form&)> drive;
    std::function<void(ui::Form&)> finish;
    int expected_result;
    std::function<void(ui::Form&)> check;
};

template <class T>
T& As(ui::Form& f) {
    // A cast to a reference throws std::bad_cast if the scenario is paired with the wrong form,
    // where a pointer cast would give null.
    return dynamic_cast<T&>(f);
}

// The editor form that holds the day list a schedule editor hands over; both outlive the dialog.
ui::Form& Editor() {
    static ui::Form editor(nullptr, "TestEditorForm");
    return editor;
}
ui::ListView& DayList() {
    // The lambda runs on the first call only, so the list and its one row are made once and later
    // calls return the same list.
    static ui::ListView* day = [] {
        auto* l = new ui::ListView(&Editor(), "RecordListView0");
        l->AddItem("12:00", {"18:00", "25", "25"});
        return l;
    }();
    return *day;
}

// Each call builds the table anew, but no form is made until a test runs make. That keeps it cheap
// to call for the count and the names as well.
std::vector<Scenario> Scenarios() {
    return {
        {"chn_select",
         [] {
             auto f = std::make_unique<TChnSelectForm>(nullptr);
             f->ItemCount = 16;
             f->WeekdayMode = 0;
             return std::unique_ptr<ui::Form>(std::move(f));
         },
         [](ui::Form& f) {
             auto& d = As<TChnSelectForm>(f);
             ASSERT_TRUE(d.ChnListView->UserCheck(1, true));
             // After one channel is ticked by hand, this button must tick all 16, and its caption
             // must then offer to clear them.
             ASSERT_TRUE(d.BitBtn3->UserClick());
         },
         [](ui::Form& f) { As<TChnSelectForm>(f).BitBtn1->UserClick(); }, ui::mrOk,
         [](ui::Form& f) {
             auto& d = As<TChnSelectForm>(f);
             ASSERT_EQ(d.ChnListView->Count(), 16);
             EXPECT_EQ(d.ChnListView->Item(15).caption, Tr("通道16", "Channel16"));
             for (int i = 0; i < 16; ++i) EXPECT_TRUE(d.ChnListView->Checked(i)) << i;
             EXPECT_EQ(d.BitBtn3->Caption(), Tr("全清", "Cancel all"));
         }},
        {"rec_time_set",
         [] {
             auto f = std::make_unique<TRecTimeSetForm>(nullptr);
             f->DateTimePicker1->SetTime(kNewSegmentStart);
             f->DateTimePicker2->SetTime(kNewSegmentEnd);
             f->DayList = &DayList();
             f->EditIndex = -1;
             return std::unique_ptr<ui::Form>(std::move(f));
         },
         [](ui::Form& f) {
             auto& d = As<TRecTimeSetForm>(f);
             // Times are seconds since midnight: 8 * 3600 = 28800 reads as 08:00, and 11 * 3600 +
             // 30 * 60 = 41400 reads as 11:30.
             ASSERT_TRUE(d.DateTimePicker1->UserSetTime(8 * 3600));
             ASSERT_TRUE(d.DateTimePicker2->UserSetTime(11 * 3600 + 30 * 60));
             ASSERT_TRUE(d.FrameRateTrackBar->UserSetPosition(15));
         },
         [](ui::Form& f) { As<TRecTimeSetForm>(f).BitBtn1->UserClick(); }, ui::mrOk,
         [](ui::Form& f) {
             auto& d = As<TRecTimeSetForm>(f);
             // Only the track bar was moved, so the edit showing 15 proves that the two are
             // linked.
             EXPECT_EQ(d.FrameRateEdit->Text(), "15");
             EXPECT_EQ(PickerHHNN(*d.DateTimePicker1), "08:00");
             EXPECT_EQ(PickerHHNN(*d.DateTimePicker2), "11:30");
         }},
        {"preset_pos", [] { return std::unique_ptr<ui::Form>(new TPresetPosForm(nullptr)); },
         [](ui::Form& f) { ASSERT_TRUE(As<TPresetPosForm>(f).PosComboBox->UserSelect(5)); },
         [](ui::Form& f) { As<TPresetPosForm>(f).BitBtn1->UserClick(); }, ui::mrOk,
         [](ui::Form& f) {
             EXPECT_EQ(As<TPresetPosForm>(f).PosComboBox->Text(), "5");
             EXPECT_EQ(As<TPresetPosForm>(f).PosComboBox->Count(), 65);
         }},
        {"cam_set",
         [] {
             auto f = std::make_unique<TCamSetForm>(nullptr);
             // The type and protocol lists are filled from outside the form, and this has to
             // happen before drive selects entries 1 and 4 in them.
             for (const std::string& t : CamTypes) f->ComboBox2->Add(t);
             for (const std::string& p : PtzProtocols) f->ComboBox3->Add(p);
             f->ComboBox1->SetItemIndex(2);
             f->ComboBox4->SetItemIndex(3);
             return std::unique_ptr<ui::Form>(std::move(f));
         },
         [](ui::Form& f) {
             auto& d = As<TCamSetForm>(f);
             ASSERT_TRUE(d.ComboBox2->UserSelect(1));
             ASSERT_TRUE(d.ComboBox3->UserSelect(4));
             // 200 is typed and a key is then released. By the time the dialog has closed, the
             // field must hold 127.
             ASSERT_TRUE(d.SpinEdit1->UserSetText("200"));
             ASSERT_TRUE(d.SpinEdit1->UserKeyUp('0'));
         },
         [](ui::Form& f) { As<TCamSetForm>(f).BitBtn1->UserClick(); }, ui::mrOk,
         [](ui::Form& f) {
             auto& d = As<TCamSetForm>(f);
             EXPECT_EQ(d.SpinEdit1->Text(), "127");
             EXPECT_EQ(d.ComboBox2->Text(), CamTypes[1]);
             EXPECT_EQ(d.ComboBox3->Text(), PtzProtocols[4]);
             EXPECT_EQ(d.ComboBox4->Text(), "9600");
         }},
        {"ptz_set",
         [] {
             auto f = std::make_unique<TPTZSetForm>(nullptr);
             // Only the first of the three values is changed by drive, from -1 to 5. The 3 and the
             // 0 must come back as they were loaded.
             LoadPTZLinkage(*f, {"-1", "3", "0"});
             return std::unique_ptr<ui::Form>(std::move(f));
         },
         [](ui::Form& f) {
             auto& d = As<TPTZSetForm>(f);
             ASSERT_TRUE(d.CheckBox1->UserClick());
             ASSERT_TRUE(d.Edit1->UserSetText("5"));
         },
         [](ui::Form& f) { As<TPTZSetForm>(f).BitBtn1->UserClick(); }, ui::mrOk,
         [](ui::Form& f) {
             EXPECT_EQ(ReadPTZLinkage(As<TPTZSetForm>(f)), (PTZLinkage{"5", "3", "0"}));
         }},
    };
}

struct Case {
    // An index into Scenarios(), which keeps the parameter small and lets the test build its own
    // copy of the scenario.
    std::size_t scenario;
    bool chinese;
};

// Runs each scenario in both languages. The call state and the UI test state are shared by all
// tests in the program, so both are reset before and after each one, and BoardType is set after
// the reset that might otherwise overwrite it.
class DialogWindowTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        ResetCallState();
        BoardType = 1;
        ui::testing::Reset();
    }
    void TearDown() override {
        ui::testing::Reset();
        ResetCallState();
    }
};

TEST_P(DialogWindowTest, ShowsDrivesAndPhotographsTheDialog) {
    const Scenario s = Scenarios()[GetParam().scenario];
    // The language is set before the form is made and stays in force until check, where Tr picks
    // the expected text by it.
    LanguageChinese = GetParam().chinese;
    std::unique_ptr<ui::Form> form = s.make();
    const std::filesystem::path file =
        ScreenshotFolder() / (std::string(s.name) + (GetParam().chinese ? "_zh" : "_en") + ".png");

    // A failed ASSERT inside the driver leaves only the driver and not the test, so this flag
    // tells the test whether the picture was really taken.
    bool driven = false;
    std::string window_text;
    wintest::Capture shot;
    // Runs inside ShowModal. The order matters: drive brings the dialog to the state worth a
    // picture, the title and the image are taken while the window exists, and only then does
    // finish close it.
    ui::testing::PushDriver([&](ui::Form& shown) {
        ASSERT_EQ(&shown, form.get());
        s.drive(shown);
        HWND hwnd = reinterpret_cast<HWND>(shown.NativeHandle());
        ASSERT_NE(hwnd, nullptr) << "the backend made no window";
        EXPECT_TRUE(IsWindowVisible(hwnd));
        window_text = wintest::TextOf(hwnd);
        shot = wintest::CaptureWindow(hwnd);
        driven = true;
        s.finish(shown);
    });
    EXPECT_EQ(form->ShowModal(), s.expected_result);
    ASSERT_TRUE(driven);
    EXPECT_EQ(window_text, form->Caption());
    // The streamed part is evaluated only when the check fails, so element 0 exists whenever it is
    // read.
    EXPECT_TRUE(ui::testing::Messages().empty()) << ui::testing::Messages()[0].text;
    // The window is closed by now, but the form object is still alive and its controls keep their
    // values.
    s.check(*form);

    ASSERT_GT(shot.width, 0);
    EXPECT_GE(Colours(shot), 3) << "blank screenshot";
    ASSERT_TRUE(png::Write(file, shot.width, shot.height, shot.rgb)) << file.string();
    // The file reads back as a PNG of the window's size.
    std::ifstream in(file, std::ios::binary);
    // 8 bytes of signature, 4 of length, 4 of chunk type and 4 each for width and height make 24.
    // A shorter file makes the read fail and the ASSERT below stop the test.
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_TRUE(in) << file.string();
    EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
    EXPECT_EQ(std::string(head.begin() + 12, head.begin() + 16), "IHDR");
    // Joins four bytes with the highest first: 0, 0, 3, 32 gives 3 * 256 + 32 = 800.
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    EXPECT_EQ(be32(16), shot.width);
    EXPECT_EQ(be32(20), shot.height);
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    // Five scenarios in two languages give ten cases, with the Chinese one first in each pair.
    for (std::size_t i = 0; i < Scenarios().size(); ++i)
        for (bool chinese : {true, false}) cases.push_back({i, chinese});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogWindowTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             // Gives the test the same name as its screenshot, so a failure leads
                             // straight to its picture.
                             return std::string(Scenarios()[info.param.scenario].name) +
                                    (info.param.chinese ? "_zh" : "_en");
                         });

}  // namespace
}  // namespace quenmar::test
