#include "dvr_editor/motion_page.h"

#include <vector>

#include "common/motion_cells.h"
#include "dvr_editor/copy_targets.h"
#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/page_layout.h"

namespace quenmar {

namespace {

using hik_sdk::NET_DVR_PICCFG_EX;

constexpr int kRows = hik_sdk::kMotionRows;
constexpr int kColumns = hik_sdk::kMotionColumns;

// The list has items 0 to 6, so a sensitivity of 9 in the record shows item 4, captioned "3", and
// the next store writes 4.
constexpr FieldDef kSensitivityFields[] = {
    {"MotionComboBox", FieldKind::Index,
     QUENMAR_FIELD(NET_DVR_PICCFG_EX, struMotion.byMotionSensitive), 4},
};
constexpr FieldDef kEnableFields[] = {
    {"AutoMotionChkBox", FieldKind::Check,
     QUENMAR_FIELD(NET_DVR_PICCFG_EX, struMotion.byEnableHandleMotion)},
};

}  // namespace

TMotionPage::TMotionPage(TDVRSysSetForm& form, ui::PageControl* pages)
    : form_(form), drag_(form.MotionMarkSet, form.MotionMarkClear, [this](const ui::Shape& cell) {
          PaintCell(cell);
      }) {
    TabSheet7 = new ui::TabSheet(pages, "TabSheet7", "移动报警录像设置");
    PlaceLabel(TabSheet7, "AlarmChnLabel", "视频通道选择", 8, 12);
    AlarmChnTabSet = Place<ui::TabSet>(TabSheet7, "AlarmChnTabSet", 104, 6, 688, 21);
    AlarmPanel =
        Place<ui::Panel>(TabSheet7, "AlarmPanel", 8, 40, kColumns * kCellSize, kRows * kCellSize);
    AlarmPanel->BevelOuter = ui::Panel::Bevel::None;
    AlarmPanel->SetColor(ui::clBlack);
    auto* hint = Place<ui::Label>(TabSheet7, "MotionHintLabel", 8, 334, 352, 14);
    hint->SetCaption("注：设置报警 -- 鼠标左键，撤消报警 -- 鼠标右键");
    BitBtn13 = Place<ui::Button>(TabSheet7, "BitBtn13", 8, 356, 90, 25);
    BitBtn13->SetCaption("设置全部");
    BitBtn15 = Place<ui::Button>(TabSheet7, "BitBtn15", 108, 356, 90, 25);
    BitBtn15->SetCaption("撤消全部");

    PlaceLabel(TabSheet7, "MotionSenseLabel", "检测灵敏度：", 376, 44, 90);
    MotionComboBox = PlaceCombo(TabSheet7, "MotionComboBox", 470, 40, 110,
                                {"关闭", "0--最低", "1", "2", "3", "4", "5--最高"});
    AutoMotionChkBox =
        PlaceCheck(TabSheet7, "AutoMotionChkBox", "自动启动报警录像时间表", 376, 72, 200);
    PlaceLabel(TabSheet7, "MotionHandleLabel", "报警处理方式：", 376, 100);
    MotionChkBox1 = PlaceCheck(TabSheet7, "MotionChkBox1", "监视器上警告", 376, 122, 200);
    MotionChkBox2 = PlaceCheck(TabSheet7, "MotionChkBox2", "声音警告", 376, 146, 200);
    MotionChkBox3 = PlaceCheck(TabSheet7, "MotionChkBox3", "上传中心", 376, 170, 200);
    OutputChnListView3 = PlaceCheckList(TabSheet7, "OutputChnListView3", {{"触发报警输出", 110}},
                                        376, 196, 140, 110);
    LinkChnListView2 =
        PlaceCheckList(TabSheet7, "LinkChnListView2", {{"触发录像通道", 110}}, 600, 40, 140, 290);
    MotionHandling = {{{MotionChkBox1, hik_sdk::kHandleMonitorWarning},
                       {MotionChkBox2, hik_sdk::kHandleSound},
                       {MotionChkBox3, hik_sdk::kHandleUploadCentre}},
                      OutputChnListView3};

    GroupBox8 = PlaceGroup(TabSheet7, "GroupBox8", "布防设置", 8, 388, 490, 190);
    MotionSchedule = std::make_unique<WeekScheduleEditor>(
        form, GroupBox8,
        WeekScheduleNames{"Montion", "MotionTabSet", "MotionNotebook", "MtnSetAllBitBtn"}, 14, 24);
    MotionSchedule->AfterCopyDay = [this] { ChangeShapeTimer->SetEnabled(true); };
    BitBtn14 = Place<ui::Button>(TabSheet7, "BitBtn14", 680, 546, 140, 25);
    BitBtn14->SetCaption("当前设置复制到...");

    ChangeShapeTimer = &form.AddTimer("ChangeShapeTimer");
    ChangeShapeTimer->SetInterval(50);
    ChangeShapeTimer->OnTimer = [this](ui::Timer&) { ChangeShapeTimerTimer(); };

    sensitivity_ =
        std::make_unique<FieldTable>(kSensitivityFields, *TabSheet7, sizeof(NET_DVR_PICCFG_EX));
    enable_ = std::make_unique<FieldTable>(kEnableFields, *TabSheet7, sizeof(NET_DVR_PICCFG_EX));

    // The grid's hatch is painted again once the page's cells have painted themselves.
    pages->OnChange = [this, pages](ui::Control&) {
        if (pages->ActivePage() == TabSheet7) ChangeShapeTimer->SetEnabled(true);
    };
    AlarmChnTabSet->OnTabChange = [this](ui::TabSet&, int c, bool&) { AlarmChnTabSetChange(c); };
    BitBtn13->OnClick = [this](ui::Control&) { BitBtn13Click(); };
    BitBtn15->OnClick = [this](ui::Control&) { BitBtn15Click(); };
    BitBtn14->OnClick = [this](ui::Control&) { BitBtn14Click(); };
    form.Stores.StoreMotionConfigs = [this] { StoreMotionConfigs(); };
}

void TMotionPage::CreateMotionCells() {
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kColumns; ++k) {
            // Row 2, column 5 lands at left 80, top 32; CellAt reverses this by dividing by the
            // cell size.
            auto* cell = Place<ui::Shape>(AlarmPanel, "", k * kCellSize, r * kCellSize, kCellSize,
                                          kCellSize);
            cell->PenColor = ui::clRed;
            cell->BrushColor = ui::clBlack;
            cell->SetTag(0);
            cell->OnMouseDown = [this](ui::Control& c, ui::MouseButton b, unsigned, int, int) {
                MotionCellMouseDown(static_cast<ui::Shape&>(c), b);
            };
            cell->OnMouseMove = [this](ui::Control& c, unsigned, int x, int y) {
                MotionCellMouseMove(static_cast<ui::Shape&>(c), x, y);
            };
            // The button is not looked at, so releasing any of them ends the drag.
            cell->OnMouseUp = [this](ui::Control&, ui::MouseButton, unsigned, int, int) {
                MotionCellMouseUp();
            };
            cell->OnMouseCaptureLost = [this](ui::Control&) { MotionCellMouseUp(); };
            MotionCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = cell;
        }
    }
}

void TMotionPage::AlarmChnTabSetChange(int c) {
    if (c < 0 || c >= form_.ChannelCount) return;
    ShownItemChanged(form_.MotionCopy, c);
    const NET_DVR_PICCFG_EX& picture = form_.HikConfig.Pictures[static_cast<std::size_t>(c)];
    const hik_sdk::NET_DVR_MOTION& motion = picture.struMotion;
    sensitivity_->Show(picture);
    ShowRowFlags(*LinkChnListView2, motion.byRelRecordChan, hik_sdk::kMaxChannels);
    ShowHandling(MotionHandling, motion.strMotionHandleType);
    enable_->Show(picture);
    MotionSchedule->Load(motion.struAlarmTime);
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < kColumns; ++k)
            SetCellMarked(*MotionCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)],
                          motion.byMotionScope[r][k] != 0);
    RedrawMotionGrid();
}

void TMotionPage::StoreMotionConfigs() {
    // StoreChannel takes its values from the controls alone, so each target gets the same
    // settings, whichever channel is on show.
    ForEachStoreTarget(form_.MotionCopy, form_.ChannelCount, AlarmChnTabSet->TabIndex(),
                       [this](int c) { StoreChannel(c); });
}

// In the device's order, straight into the record: a schedule text that does not convert
// leaves the fields before it stored and the detection area as it was.
void TMotionPage::StoreChannel(int c) {
    const auto i = static_cast<std::size_t>(c);
    if (!form_.HikConfigRead.Pictures[i]) return;
    NET_DVR_PICCFG_EX& picture = form_.HikConfig.Pictures[i];
    hik_sdk::NET_DVR_MOTION& motion = picture.struMotion;
    sensitivity_->Store(picture);
    StoreRowFlags(*LinkChnListView2, motion.byRelRecordChan, hik_sdk::kMaxChannels);
    StoreHandling(MotionHandling, motion.strMotionHandleType);
    enable_->Store(picture);
    MotionSchedule->Store(motion.struAlarmTime);
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < kColumns; ++k)
            motion.byMotionScope[r][k] = static_cast<std::uint8_t>(
                MotionCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]->Tag());
}

void TMotionPage::BitBtn14Click() {
    PickCopyTargets(form_, form_.MotionCopy, form_.ChannelCount, AlarmChnTabSet->TabIndex());
    ChangeShapeTimer->SetEnabled(true);
}

void TMotionPage::BitBtn13Click() {
    for (auto& row : MotionCells)
        for (ui::Shape* cell : row) SetCellMarked(*cell, true);
    RedrawMotionGrid();
}

void TMotionPage::BitBtn15Click() {
    for (auto& row : MotionCells)
        for (ui::Shape* cell : row) SetCellMarked(*cell, false);
    RedrawMotionGrid();
}

void TMotionPage::MotionCellMouseDown(ui::Shape& cell, ui::MouseButton button) {
    drag_.Press(cell, button);
}

// While the button is held the pressed cell keeps the mouse, so the point is taken on the
// panel to find the cell the pointer is over.
void TMotionPage::MotionCellMouseMove(ui::Shape& cell, int x, int y) {
    // x and y are relative to the pressed cell and can be negative or past its edge: from a cell
    // at left 48, x = -20 gives panel x 28, which is column 1. Outside the grid Cross receives
    // nullptr.
    drag_.Cross(CellAt(cell.Left() + x, cell.Top() + y));
}

void TMotionPage::MotionCellMouseUp() {
    drag_.Release();
}

ui::Shape* TMotionPage::CellAt(int x, int y) const {
    // Tested before the division, because integer division rounds toward zero: -5 / 16 is 0 and
    // would pick the first row or column.
    if (x < 0 || y < 0) return nullptr;
    const int r = y / kCellSize, k = x / kCellSize;
    if (r >= kRows || k >= kColumns) return nullptr;
    return MotionCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
}

void TMotionPage::PaintCell(const ui::Shape& cell) {
    const ui::Shape* const one[] = {&cell};
    PaintCells(*AlarmPanel, one);
}

void TMotionPage::RedrawMotionGrid() {
    std::vector<const ui::Shape*> cells;
    for (const auto& row : MotionCells)
        for (const ui::Shape* cell : row) cells.push_back(cell);
    PaintCells(*AlarmPanel, cells);
}

void TMotionPage::ChangeShapeTimerTimer() {
    // Turned off first so that each request repaints once; left on, the timer would repaint every
    // 50 ms.
    ChangeShapeTimer->SetEnabled(false);
    RedrawMotionGrid();
}

}  // namespace quenmar
