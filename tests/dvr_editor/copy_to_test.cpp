// The copy-to of the five pages that have one (video channel, motion, alarm input, alarm output,
// PTZ decoder): which records the store after it writes, and when the copy ends.
#include <set>

#include "dialogs/chn_select_form.h"
#include "dvr_editor/record_fields.h"
#include "tests/dvr_editor/dvr_fixture.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_ALARMINCFG;
using hik_sdk::NET_DVR_ALARMOUTCFG;
using hik_sdk::NET_DVR_DECODERCFG;
using hik_sdk::NET_DVR_PICCFG_EX;

// Answers the next selection dialog: ticks `rows`, then OK.
void Tick(std::vector<int> rows) {
    ui::testing::PushDriver([rows](ui::Form& shown) {
        auto& d = dynamic_cast<TChnSelectForm&>(shown);
        for (const int r : rows) d.ChnListView->UserCheck(r, true);
        d.BitBtn1->UserClick();
    });
}

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The records the device holds, for the checks of the table below.
class CopyToTest : public DvrEditorTest {
  public:
    template <class Record>
    Record HeldOf(std::uint32_t command, std::int32_t channel) const {
        return Held<Record>(command, channel);
    }
};

// One page's copy-to: its page, how an item is shown, its button, an edit of the shown item,
// the file of item i and a check that the edit reached item i.
struct CopyPage {
    const char* name;
    int page;
    std::function<void(TDVRSysSetForm&, int)> show;
    std::function<ui::Button*(TDVRSysSetForm&)> button;
    std::function<void(TDVRSysSetForm&)> edit;
    std::function<std::string(int)> file;
    std::function<void(const CopyToTest&, int)> edited;
};

const CopyPage kPages[] = {
    {"video channel", 2,
     [](TDVRSysSetForm& f, int i) { f.ChannelPage->SelectChnTabSet->UserSelect(i); },
     [](TDVRSysSetForm& f) { return f.ChannelPage->BitBtn7; },
     [](TDVRSysSetForm& f) { f.ChannelPage->CamXEdit->SetText("77"); },
     [](int i) { return "PICCFG_EX-" + TwoDigits(i + 1) + ".bin"; },
     [](const CopyToTest& test, int i) {
         EXPECT_EQ(test.HeldOf<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, i + 1).wShowNameTopLeftX,
                   77);
     }},
    {"motion", 3, [](TDVRSysSetForm& f, int i) { f.MotionPage->AlarmChnTabSet->UserSelect(i); },
     [](TDVRSysSetForm& f) { return f.MotionPage->BitBtn14; },
     [](TDVRSysSetForm& f) { f.MotionPage->BitBtn13->UserClick(); },  // every cell
     [](int i) { return "PICCFG_EX-" + TwoDigits(i + 1) + ".bin"; },
     [](const CopyToTest& test, int i) {
         const auto m = test.HeldOf<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, i + 1).struMotion;
         for (const auto& row : m.byMotionScope)
             for (const std::uint8_t cell : row) EXPECT_EQ(cell, 1);
     }},
    {"alarm input", 4,
     [](TDVRSysSetForm& f, int i) { f.AlarmPage->InputChnComboBox->UserSelect(i); },
     [](TDVRSysSetForm& f) { return f.AlarmPage->BitBtn17; },
     [](TDVRSysSetForm& f) { f.AlarmPage->InputNameEdit->SetText("复制源"); },
     [](int i) { return "ALARMINCFG-" + TwoDigits(i) + ".bin"; },
     [](const CopyToTest& test, int i) {
         const auto input = test.HeldOf<NET_DVR_ALARMINCFG>(hik_sdk::kGetAlarmInCfg, i);
         EXPECT_EQ(FieldText(input.sAlarmInName), "复制源");
     }},
    {"alarm output", 4,
     [](TDVRSysSetForm& f, int i) { f.AlarmPage->OutputChnComboBox->UserSelect(i); },
     [](TDVRSysSetForm& f) { return f.AlarmPage->BitBtn3; },
     [](TDVRSysSetForm& f) { f.AlarmPage->OutputTimeComboBox->UserSelect(5); },
     [](int i) { return "ALARMOUTCFG-" + TwoDigits(i) + ".bin"; },
     [](const CopyToTest& test, int i) {
         EXPECT_EQ(test.HeldOf<NET_DVR_ALARMOUTCFG>(hik_sdk::kGetAlarmOutCfg, i).dwAlarmOutDelay,
                   5u);
     }},
    {"decoder", 5, [](TDVRSysSetForm& f, int i) { f.SerialPage->DecChnComboBox->UserSelect(i); },
     [](TDVRSysSetForm& f) { return f.SerialPage->BitBtn8; },
     [](TDVRSysSetForm& f) { f.SerialPage->DecEdit->SetText("177"); },
     [](int i) { return "DECODERCFG-" + TwoDigits(i + 1) + ".bin"; },
     [](const CopyToTest& test, int i) {
         EXPECT_EQ(test.HeldOf<NET_DVR_DECODERCFG>(hik_sdk::kGetDecoderCfg, i + 1).wDecoderAddress,
                   177);
     }},
};

// Item 1 (counted from 0) copied onto items 2 and 3; the user then looks at another item, edits
// it and writes. The copy ended with the move: the store writes the item now shown and no other,
// so neither the copy's source nor its targets get settings the user did not copy.
TEST_F(CopyToTest, ACopyEndsWhenTheShownItemChanges) {
    struct {
        const char* name;
        int moved_to;
    } moves[] = {{"to a target", 2}, {"to the other target", 3}, {"to an item not marked", 0}};
    for (const CopyPage& page : kPages) {
        for (const auto& move : moves) {
            SCOPED_TRACE(std::string(page.name) + ", " + move.name);
            fs::remove_all(Device());
            UseDevice("large");
            const auto before = DeviceFiles();
            Open([&](TDVRSysSetForm& f) {
                ASSERT_TRUE(f.PageControl1->UserSelect(page.page));
                page.show(f, 1);
                Tick({2, 3});
                ASSERT_TRUE(page.button(f)->UserClick());
                page.show(f, move.moved_to);
                page.edit(f);
                f.BitBtn1->UserClick();
            });
            EXPECT_TRUE(Messages().empty());
            std::set<std::string> changed;
            for (const auto& [file, bytes] : DeviceFiles())
                if (before.at(file) != bytes) changed.insert(file);
            EXPECT_EQ(changed, std::set<std::string>{page.file(move.moved_to)});
            page.edited(*this, move.moved_to);
        }
    }
}

}  // namespace
}  // namespace quenmar::test
