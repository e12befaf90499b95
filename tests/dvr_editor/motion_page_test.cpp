// The motion page over the sample devices: what it shows of each channel's motion block, the
// grid painted with the mouse, the store, the copy-to and the repaint timer.
#include <cstring>

#include "dialogs/chn_select_form.h"
#include "tests/dvr_editor/dvr_fixture.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_MOTION;
using hik_sdk::NET_DVR_PICCFG_EX;

constexpr int kRows = 18, kColumns = 22;

std::vector<std::uint8_t> BytesOf(const NET_DVR_PICCFG_EX& p) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&p);
    return {b, b + sizeof p};
}

TMotionPage& Page(TDVRSysSetForm& f) {
    return *f.MotionPage;
}

ui::Shape& Cell(TDVRSysSetForm& f, int r, int k) {
    return *Page(f).MotionCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
}

// The motion page on top with channel c shown.
void ShowChannel(TDVRSysSetForm& f, int c) {
    f.PageControl1->UserSelect(3);
    Page(f).AlarmChnTabSet->UserSelect(c);
}

// What the cells show, row by row: '#' detects.
std::vector<std::string> Area(TDVRSysSetForm& f) {
    std::vector<std::string> rows;
    for (int r = 0; r < kRows; ++r) {
        std::string row;
        for (int k = 0; k < kColumns; ++k) row += Cell(f, r, k).Tag() == 1 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Area(const NET_DVR_MOTION& m) {
    std::vector<std::string> rows;
    for (int r = 0; r < kRows; ++r) {
        std::string row;
        for (int k = 0; k < kColumns; ++k) row += m.byMotionScope[r][k] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// A press on cell (r, k), moves to the centres of the given cells (the pressed cell keeps the
// mouse, so the points are taken from it, as the platform reports them), and a release there.
void Drag(TDVRSysSetForm& f, ui::MouseButton button, int r, int k,
          const std::vector<std::pair<int, int>>& over, bool release = true) {
    ui::Shape& pressed = Cell(f, r, k);
    EXPECT_TRUE(pressed.UserMouseDown(button, 8, 8));
    int x = 8, y = 8;
    for (auto [to_r, to_k] : over) {
        x = (to_k - k) * 16 + 8;
        y = (to_r - r) * 16 + 8;
        EXPECT_TRUE(pressed.UserMouseMove(x, y));
    }
    if (release) pressed.UserMouseUp(button, x, y);
}

class MotionSampleTest : public DvrEditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MotionSampleTest, EveryChannelShowsItsOwnMotionBlock) {
    UseDevice(GetParam());
    Open([this](TDVRSysSetForm& f) {
        TMotionPage& p = Page(f);
        // From the last channel down, so that every tab is a change (channel 1 is shown).
        for (int c = f.ChannelCount - 1; c >= 0; --c) {
            SCOPED_TRACE("channel " + std::to_string(c + 1));
            ui::ClearCanvasLog(*p.AlarmPanel);
            ShowChannel(f, c);
            const NET_DVR_MOTION m =
                Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, c + 1).struMotion;
            EXPECT_EQ(p.MotionComboBox->ItemIndex(), m.byMotionSensitive);
            EXPECT_EQ(p.AutoMotionChkBox->Checked(), m.byEnableHandleMotion != 0);
            const std::uint32_t type = m.strMotionHandleType.dwHandleType;
            EXPECT_EQ(p.MotionChkBox1->Checked(), (type & 1) != 0);
            EXPECT_EQ(p.MotionChkBox2->Checked(), (type & 2) != 0);
            EXPECT_EQ(p.MotionChkBox3->Checked(), (type & 4) != 0);
            ASSERT_EQ(p.OutputChnListView3->Count(), f.AlarmOutCount);
            for (int j = 0; j < f.AlarmOutCount; ++j)
                EXPECT_EQ(p.OutputChnListView3->Checked(j),
                          (type & 8) && m.strMotionHandleType.byRelAlarmOut[j]);
            ASSERT_EQ(p.LinkChnListView2->Count(), f.ChannelCount);
            for (int j = 0; j < f.ChannelCount; ++j)
                EXPECT_EQ(p.LinkChnListView2->Checked(j), m.byRelRecordChan[j] != 0) << j;
            for (int d = 0; d < 7; ++d)
                EXPECT_EQ(f.Get<ui::Edit>("MontionEdit11" + std::to_string(d)).Text(),
                          std::to_string(m.struAlarmTime.struTime[d][2].byStopHour));
            EXPECT_EQ(Area(f), Area(m));

            // The whole grid painted: every cell filled, then every cell framed in red.
            const auto& ops = ui::CanvasLog(*p.AlarmPanel);
            std::vector<ui::Canvas::Op> fills, frames;
            for (const auto& op : ops) {
                if (op.kind == ui::Canvas::Op::Kind::Fill) fills.push_back(op);
                if (op.kind == ui::Canvas::Op::Kind::Frame) frames.push_back(op);
            }
            ASSERT_EQ(fills.size(), 396u);
            ASSERT_EQ(frames.size(), 396u);
            EXPECT_EQ(ops.back().kind, ui::Canvas::Op::Kind::Frame);
            for (int r = 0; r < kRows; ++r) {
                for (int k = 0; k < kColumns; ++k) {
                    const auto& fill = fills[static_cast<std::size_t>(r * kColumns + k)];
                    EXPECT_EQ(fill.rect,
                              (ui::Rect{16 * k + 1, 16 * r + 1, 16 * k + 15, 16 * r + 15}));
                    const ui::Brush marked{ui::Brush::Style::DiagCross, ui::clLime};
                    const ui::Brush clear{ui::Brush::Style::Solid, ui::clBlack};
                    EXPECT_EQ(fill.brush, m.byMotionScope[r][k] ? marked : clear);
                    const auto& frame = frames[static_cast<std::size_t>(r * kColumns + k)];
                    EXPECT_EQ(frame.rect, (ui::Rect{16 * k, 16 * r, 16 * k + 16, 16 * r + 16}));
                    EXPECT_EQ(frame.brush, (ui::Brush{ui::Brush::Style::Solid, ui::clRed}));
                }
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Samples, MotionSampleTest, ::testing::Values("small", "large"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(DvrEditorTest, EveryMotionEditReachesItsOwnField) {
    UseDevice("large");
    const int c = 4;
    const auto before = Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, c + 1);
    const auto neighbour = Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, c + 2);
    Open([](TDVRSysSetForm& f) {
        TMotionPage& p = Page(f);
        ShowChannel(f, c);
        p.MotionComboBox->SetItemIndex(6);
        p.AutoMotionChkBox->SetChecked(!p.AutoMotionChkBox->Checked());
        p.MotionChkBox1->SetChecked(!p.MotionChkBox1->Checked());
        p.MotionChkBox3->SetChecked(!p.MotionChkBox3->Checked());
        for (int j = 0; j < 4; ++j) p.OutputChnListView3->SetChecked(j, j == 1 || j == 3);
        for (int j = 0; j < 13; ++j) p.LinkChnListView2->SetChecked(j, j == 0 || j == 12);
        f.Get<ui::Edit>("MontionEdit43").SetText("45");  // Thursday, segment 0, stop minute
        p.BitBtn15->UserClick();
        Drag(f, ui::MouseButton::Left, 17, 0, {{17, 1}, {16, 1}});
        f.BitBtn1->UserClick();
    });
    EXPECT_TRUE(Messages().empty());
    NET_DVR_PICCFG_EX e = before;
    NET_DVR_MOTION& m = e.struMotion;
    m.byMotionSensitive = 6;
    m.byEnableHandleMotion = !before.struMotion.byEnableHandleMotion;
    m.strMotionHandleType.dwHandleType =
        8 | ((before.struMotion.strMotionHandleType.dwHandleType & 7) ^ 5);
    std::memcpy(m.strMotionHandleType.byRelAlarmOut, "\0\1\0\1", 4);
    // A row per channel of the device's 13; the bytes past them keep what the device held.
    for (int j = 0; j < 13; ++j) m.byRelRecordChan[j] = j == 0 || j == 12;
    m.struAlarmTime.struTime[3][0].byStopMin = 45;
    std::memset(m.byMotionScope, 0, sizeof m.byMotionScope);
    m.byMotionScope[17][0] = m.byMotionScope[17][1] = m.byMotionScope[16][1] = 1;
    EXPECT_EQ(BytesOf(Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, c + 1)), BytesOf(e));
    EXPECT_EQ(BytesOf(Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, c + 2)), BytesOf(neighbour));
}

TEST_F(DvrEditorTest, ASensitivityPastTheListShowsItem4) {
    for (const std::uint8_t value : {7, 8, 255}) {
        fs::remove_all(Device());
        UseDevice("small");
        Patch<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1, [&](NET_DVR_PICCFG_EX& p) {
            p.struMotion.byMotionSensitive = value;
        });
        Open([&](TDVRSysSetForm& f) {
            EXPECT_EQ(Page(f).MotionComboBox->ItemIndex(), 4) << int(value);
            EXPECT_EQ(Page(f).MotionComboBox->SelectedText(), "3");
        });
    }
}

// Left sets the cells the pointer passes, right clears them with the pressed one, the middle
// button clears the passed cells but leaves the pressed one. Moves after the release paint
// but change nothing.
TEST_F(DvrEditorTest, DragsPaintTheCellsThePointerPasses) {
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        ShowChannel(f, 0);
        TMotionPage& p = Page(f);
        p.BitBtn15->UserClick();
        Drag(f, ui::MouseButton::Left, 2, 3, {{2, 4}, {2, 5}, {3, 5}});
        EXPECT_EQ(f.MotionMarkSet, 0);
        Cell(f, 0, 0).UserMouseMove(20, 20);  // over (1, 1), no button held
        std::vector<std::string> expected(kRows, std::string(kColumns, '.'));
        expected[2].replace(3, 3, "###");
        expected[3][5] = '#';
        EXPECT_EQ(Area(f), expected);

        p.BitBtn13->UserClick();
        Drag(f, ui::MouseButton::Right, 5, 5, {{5, 6}});
        Drag(f, ui::MouseButton::Middle, 9, 9, {{9, 10}, {10, 10}});
        expected.assign(kRows, std::string(kColumns, '#'));
        expected[5].replace(5, 2, "..");
        expected[9][10] = expected[10][10] = '.';
        EXPECT_EQ(Area(f), expected);
        EXPECT_EQ(f.MotionMarkClear, 0);

        // A move onto the pressed cell's far side and past the grid's edge.
        p.BitBtn15->UserClick();
        Drag(f, ui::MouseButton::Left, 17, 21, {{17, 22}, {18, 21}});
        expected.assign(kRows, std::string(kColumns, '.'));
        expected[17][21] = '#';
        EXPECT_EQ(Area(f), expected);
    });
}

// The drag ends when the button comes up away from the grid or the grid loses the mouse to
// another window: later moves with no button held paint nothing in.
TEST_F(DvrEditorTest, ADragEndsWithTheReleaseAnywhereAndWithTheLossOfTheCapture) {
    for (const bool capture_lost : {false, true}) {
        SCOPED_TRACE(capture_lost ? "capture lost" : "released outside");
        fs::remove_all(Device());
        UseDevice("small");
        Open([&](TDVRSysSetForm& f) {
            ShowChannel(f, 0);
            Page(f).BitBtn15->UserClick();
            Drag(f, ui::MouseButton::Left, 0, 0, {{0, 1}}, false);
            ui::Shape& pressed = Cell(f, 0, 0);
            if (capture_lost)
                EXPECT_TRUE(pressed.UserCaptureLost());
            else
                pressed.UserMouseUp(ui::MouseButton::Left, 500, -40);  // off the grid
            EXPECT_EQ(f.MotionMarkSet, 0);
            EXPECT_EQ(f.MotionMarkClear, 0);
            for (int k = 2; k < 8; ++k) Cell(f, 4, k).UserMouseMove(8, 8);
            std::vector<std::string> expected(kRows, std::string(kColumns, '.'));
            expected[0].replace(0, 2, "##");
            EXPECT_EQ(Area(f), expected);
        });
    }
}

TEST_F(DvrEditorTest, SetAllMarksEveryByteOfTheShownChannel) {
    UseDevice("small");
    const auto second = Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 2);
    Open([](TDVRSysSetForm& f) {
        ShowChannel(f, 0);
        Page(f).BitBtn13->UserClick();
        f.BitBtn1->UserClick();
    });
    const auto first = Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1);
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < kColumns; ++k) EXPECT_EQ(first.struMotion.byMotionScope[r][k], 1);
    EXPECT_EQ(BytesOf(Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 2)), BytesOf(second));
}

// Channel 1 onto channel 2 takes the detection area along; channels 3 and 4 keep theirs. The
// copy is then done; the repaint timer runs after the dialog, also after a cancel.
TEST_F(DvrEditorTest, MotionCopyToTakesTheAreaAlong) {
    UseDevice("small");
    const auto one = Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1);
    const auto two = Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 2);
    const auto three = Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 3);
    // The copy shows only where the sample's two areas differ.
    ASSERT_NE(std::memcmp(one.struMotion.byMotionScope, two.struMotion.byMotionScope,
                          sizeof one.struMotion.byMotionScope),
              0);
    Open([](TDVRSysSetForm& f) {
        TMotionPage& p = Page(f);
        ShowChannel(f, 0);
        for (const bool ok : {false, true}) {
            ui::testing::PushDriver([ok](ui::Form& shown) {
                auto& d = dynamic_cast<TChnSelectForm&>(shown);
                EXPECT_EQ(d.ItemCount, 4);
                d.ChnListView->UserCheck(1, true);
                (ok ? d.BitBtn1 : d.BitBtn2)->UserClick();
            });
            p.ChangeShapeTimer->SetEnabled(false);
            p.BitBtn14->UserClick();
            EXPECT_TRUE(p.ChangeShapeTimer->Enabled());
            EXPECT_EQ(f.MotionCopy.Pending, ok ? 1 : 0);
        }
        f.BitBtn2->UserClick();
        EXPECT_EQ(f.MotionCopy.Pending, 0);
        f.BitBtn1->UserClick();
    });
    NET_DVR_PICCFG_EX expected = two;
    expected.struMotion = one.struMotion;
    EXPECT_EQ(BytesOf(Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 2)), BytesOf(expected));
    EXPECT_EQ(BytesOf(Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1)), BytesOf(one));
    EXPECT_EQ(BytesOf(Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 3)), BytesOf(three));
}

// The timer is a one-shot: started by showing the page and by the copy-day dialog, stopped
// by its own repaint.
TEST_F(DvrEditorTest, TheRepaintTimerRunsOnceAfterThePageAndTheCopyDayDialog) {
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        TMotionPage& p = Page(f);
        EXPECT_EQ(p.ChangeShapeTimer->Interval(), 50);
        EXPECT_FALSE(p.ChangeShapeTimer->Enabled());
        f.PageControl1->UserSelect(2);
        EXPECT_FALSE(p.ChangeShapeTimer->Enabled());
        f.PageControl1->UserSelect(3);
        EXPECT_TRUE(p.ChangeShapeTimer->Enabled());
        ui::ClearCanvasLog(*p.AlarmPanel);
        ui::testing::RunTimers();
        EXPECT_FALSE(p.ChangeShapeTimer->Enabled());
        EXPECT_GE(ui::CanvasLog(*p.AlarmPanel).size(), 792u);

        ui::testing::PushDriver([](ui::Form& shown) { shown.SetModalResult(ui::mrCancel); });
        p.MotionSchedule->CopyDayButton->UserClick();
        EXPECT_TRUE(p.ChangeShapeTimer->Enabled());
    });
}

// A schedule text that does not convert: the fields before it are stored, the area is not.
TEST_F(DvrEditorTest, AMotionScheduleErrorLeavesTheAreaUnstored) {
    UseDevice("small");
    const auto before = Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1);
    TDVRSysSetForm& form = Open([](TDVRSysSetForm& f) {
        ShowChannel(f, 0);
        Page(f).MotionComboBox->SetItemIndex(0);
        Page(f).BitBtn13->UserClick();
        f.Get<ui::Edit>("MontionEdit96").SetText("8点");
        EXPECT_FALSE(f.BitBtn1->UserClick());
    });
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "'8点' is not a valid integer value");
    const NET_DVR_MOTION& m = form.HikConfig.Pictures[0].struMotion;
    EXPECT_EQ(m.byMotionSensitive, 0);
    EXPECT_EQ(Area(m), Area(before.struMotion));
    EXPECT_EQ(BytesOf(Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1)), BytesOf(before));
}

}  // namespace
}  // namespace quenmar::test
