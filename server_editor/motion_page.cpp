#include "server_editor/motion_page.h"

#include <algorithm>
#include <optional>
#include <string>

#include "server_editor/controls.h"
#include "server_editor/file_access.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

constexpr char kFile[] = "AlarmSet.ext";
// An absent row: the loader's default is one cell longer than the QZ form's rows, the writer's
// one cell shorter than the KX form's, so that Apply always writes an absent KX row.
constexpr char kRowLoadDefault[] = "00000000000";
constexpr char kRowCompareDefault[] = "0000000000";

constexpr KeyDef kMotionKeys[] = {
    {kEncoderSection, "AlarmY", KeyKind::Position, "TrackBar1", "2", "2", Families::KX},
    {kEncoderSection, "AlarmUV", KeyKind::Position, "TrackBar2", "0", "0", Families::KX},
    // The loader's 30 lies beyond the track bar and shows as 9.
    {kEncoderSection, "AlarmSense", KeyKind::Position, "TrackBar3", "30", "10", Families::KX},
    {kEncoderSection, "AutoAlarmRecord", KeyKind::Boolean, "CheckBox6", "0", "0"},
};

using W = CaptionRow::What;
constexpr CaptionRow kCaptions[] = {
    {"Label20", "视频通道选择", "Video channel"},
    {"BitBtn14", "当前设置复制到...", "Copy to..."},
    {"Label21", "注：设置报警 -- 鼠标左键，撤消报警 -- 鼠标右键",
     "Note: left button sets the area, right button clears it"},
    {"BitBtn11", "设置全部", "Set all"},
    {"BitBtn12", "撤消全部", "Clear all"},
    {"GroupBox8", "布防设置", "Schedule"},
    {"CheckBox6", "自动启动报警录像时间表", "Auto start alarm schedule"},
    {"OutChnListView", "关联报警输出通道", "Connect output channel", W::Column, 0},
    {"Label22", "高速运动检测帧间隔：", "High-speed frame interval:", W::Caption, 0, Families::KX},
    {"Label23", "低速运动检测帧间隔：", "Low-speed frame interval:", W::Caption, 0, Families::KX},
    {"Label36", "检测灵敏度：", "Sensitivity:", W::Caption, 0, Families::KX},
    {"Label33", "高", "High", W::Caption, 0, Families::KX},
    {"Label35", "低", "Low", W::Caption, 0, Families::KX},
};

// Writes `value` unless `compare_default` is given and the stored value (absent: the default)
// is the same text.
void WriteText(const platform::IniFile& ini, const std::string& section, const std::string& key,
               const std::string& value, std::optional<const char*> compare_default) {
    if (compare_default && ini.ReadString(section, key, *compare_default) == value) return;
    WriteKey(ini.Path(), section, key, value);
}

ui::TrackBar* PlaceTrackBar(ui::Control* parent, const char* name, int top, int max,
                            int position) {
    auto* bar = Place<ui::TrackBar>(parent, name, 150, top, 170, 25);
    bar->SetRange(0, max);
    bar->SetPosition(position);
    return bar;
}

}  // namespace

MotionPage::MotionPage(TServerEditorForm& form, ui::TabSheet& page)
    : form_(form),
      rows_(form.Family().motion_rows),
      columns_(form.Family().motion_columns),
      drag_(form.MotionMarkSet, form.MotionMarkClear,
            [this](const ui::Shape& cell) { PaintCell(cell); }) {
    const EditorFamily& family = form.Family();
    const bool kx = family.id == BoardFamily::KX;
    Place<ui::Label>(&page, "Label20", 8, 10, 90, 13, "视频通道选择");
    AlarmChnTabSet = Place<ui::TabSet>(&page, "AlarmChnTabSet", 100, 6, 0, 21);
    BitBtn14 = Place<ui::BitBtn>(&page, "BitBtn14", 690, 552, 130, 25, "当前设置复制到...");

    AlarmPanel = kx ? Place<ui::Panel>(&page, "AlarmPanel", 16, 60, 352, 288)
                    : Place<ui::Panel>(&page, "AlarmPanel", 44, 60, 350, 290);
    AlarmPanel->SetColor(ui::clBlack);
    AlarmPanel->BevelOuter = ui::Panel::Bevel::None;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const std::string name = "MotionCell" + std::to_string(MotionGrid.size());
            auto* cell = Place<ui::Shape>(AlarmPanel, name.c_str(), c * family.motion_cell_width,
                                          r * family.motion_cell_height, family.motion_cell_width,
                                          family.motion_cell_height);
            cell->PenColor = ui::clRed;
            cell->BrushColor = ui::clBlack;
            cell->OnMouseDown = [this, cell](ui::Control&, ui::MouseButton b, unsigned, int, int) {
                MotionCellMouseDown(*cell, b);
            };
            cell->OnMouseMove = [this, cell](ui::Control&, unsigned, int x, int y) {
                MotionCellMouseMove(*cell, x, y);
            };
            cell->OnMouseUp = [this](ui::Control&, ui::MouseButton, unsigned, int, int) {
                MotionCellMouseUp();
            };
            cell->OnMouseCaptureLost = [this](ui::Control&) { MotionCellCaptureLost(); };
            MotionGrid.push_back(cell);
        }
    }
    Label21 = Place<ui::Label>(&page, "Label21", 16, 356, 360, 13,
                               "注：设置报警 -- 鼠标左键，撤消报警 -- 鼠标右键");
    BitBtn11 = Place<ui::BitBtn>(&page, "BitBtn11", 16, 378, 90, 25, "设置全部");
    BitBtn12 = Place<ui::BitBtn>(&page, "BitBtn12", 116, 378, 90, 25, "撤消全部");

    if (kx) {
        Place<ui::Label>(&page, "Label22", 16, 420, 130, 13, "高速运动检测帧间隔：");
        TrackBar1 = PlaceTrackBar(&page, "TrackBar1", 414, 12, 2);
        Label24 = Place<ui::Label>(&page, "Label24", 326, 420, 30, 13, "2");
        Place<ui::Label>(&page, "Label23", 16, 454, 130, 13, "低速运动检测帧间隔：");
        TrackBar2 = PlaceTrackBar(&page, "TrackBar2", 448, 12, 0);
        Label31 = Place<ui::Label>(&page, "Label31", 326, 454, 30, 13, "0");
        Place<ui::Label>(&page, "Label36", 16, 488, 110, 13, "检测灵敏度：");
        Place<ui::Label>(&page, "Label33", 124, 488, 24, 13, "高");
        TrackBar3 = PlaceTrackBar(&page, "TrackBar3", 482, 9, 2);
        Place<ui::Label>(&page, "Label35", 324, 488, 24, 13, "低");
        Label34 = Place<ui::Label>(&page, "Label34", 352, 488, 30, 13, "2");
        // Each track bar shows its position in the label beside it.
        for (const auto& mirror : {std::pair{TrackBar1, Label24}, std::pair{TrackBar2, Label31},
                                   std::pair{TrackBar3, Label34}}) {
            ui::TrackBar* track = mirror.first;
            ui::Label* shown = mirror.second;
            track->OnChange = [this, track, shown](ui::Control&) {
                shown->SetCaption(std::to_string(track->Position()));
                form_.MarkModified();
            };
        }
    }

    OutChnListView = Place<ui::ListView>(&page, "OutChnListView", 400, 36, 200, 240);
    OutChnListView->Checkboxes = true;
    OutChnListView->AddColumn("关联报警输出通道", 150);
    CheckBox6 =
        Place<ui::CheckBox>(&page, "CheckBox6", 616, 40, 200, 17, "自动启动报警录像时间表");
    GroupBox8 = Place<ui::GroupBox>(&page, "GroupBox8", 400, 286, 424, 258, "布防设置");
    Schedule = std::make_unique<ScheduleEditor>(form, *GroupBox8, ScheduleKind::Motion, 8, 18,
                                                408, 232);
    // The schedule's dialogs close over the grid, which loses its marks.
    Schedule->AfterDialog = [&form] { form.ChangeShapeTimer->SetEnabled(true); };

    form.MarksModifiedOnChange({OutChnListView});
    form.MarksModifiedOnClick({CheckBox6});
    BitBtn11->OnClick = [this](ui::Control&) { BitBtn11Click(); };
    BitBtn12->OnClick = [this](ui::Control&) { BitBtn12Click(); };
    keys_ = std::make_unique<KeyTable>(kMotionKeys, page, family.id);
    form.Operations.LoadMotionSettings = [this] { LoadMotionSettings(); };
    form.Operations.WriteMotionSettings = [this] { WriteMotionSettings(); };
}

MotionPage::~MotionPage() = default;

std::span<const CaptionRow> MotionPage::Captions() const { return kCaptions; }

bool MotionPage::IsMotionAreaSet() const {
    return std::any_of(MotionGrid.begin(), MotionGrid.end(),
                       [](const ui::Shape* cell) { return cell->Tag() == 1; });
}

void MotionPage::RedrawMotionGrid() {
    PaintCells(*AlarmPanel, MotionGrid);
}

void MotionPage::PaintCell(const ui::Shape& cell) {
    const ui::Shape* const one[] = {&cell};
    PaintCells(*AlarmPanel, one);
}

void MotionPage::FreeMotionGrid() {
    for (ui::Shape* cell : MotionGrid) delete cell;
    MotionGrid.clear();
}

// The pressed cell keeps the mouse until the release, so a drag's moves all arrive at it: the
// cell under the pointer is found from the panel's coordinates.
ui::Shape* MotionPage::CellAt(int x, int y) const {
    for (ui::Shape* cell : MotionGrid) {
        const ui::Rect r = cell->BoundsRect();
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return cell;
    }
    return nullptr;
}

void MotionPage::MotionCellMouseDown(ui::Shape& cell, ui::MouseButton button) {
    drag_.Press(cell, button);
}

void MotionPage::MotionCellMouseMove(ui::Shape& sender, int x, int y) {
    drag_.Cross(CellAt(sender.Left() + x, sender.Top() + y));
}

// What the drag painted is an edit, also when the capture ended it.
void MotionPage::MotionCellMouseUp() {
    if (drag_.Release()) form_.MarkModified();
}

void MotionPage::MotionCellCaptureLost() {
    MotionCellMouseUp();
}

void MotionPage::BitBtn11Click() {
    for (ui::Shape* cell : MotionGrid) SetCellMarked(*cell, true);
    RedrawMotionGrid();
    form_.MarkModified();
}

void MotionPage::BitBtn12Click() {
    for (ui::Shape* cell : MotionGrid) SetCellMarked(*cell, false);
    RedrawMotionGrid();
    form_.MarkModified();
}

std::string MotionPage::MotionGridRow(int r) const {
    std::string row;
    for (int c = 0; c < columns_; ++c)
        row += MotionGrid[static_cast<std::size_t>(r * columns_ + c)]->Tag() == 1 ? '1' : '0';
    return row;
}

void MotionPage::ShowPositions() {
    if (!TrackBar1) return;
    Label24->SetCaption(std::to_string(TrackBar1->Position()));
    Label31->SetCaption(std::to_string(TrackBar2->Position()));
    Label34->SetCaption(std::to_string(TrackBar3->Position()));
}

void MotionPage::LoadMotionSettings() {
    const LoadingScope loading(form_);
    const int n = form_.CurMotionChn;
    if (form_.MotionCopy().Marks(n)) return;
    const platform::IniFile ini(StagedPath(kFile));
    keys_->Load(ini, n);
    ShowPositions();
    DecodeChannelFlags(*OutChnListView,
                       ini.ReadString(SectionName(kEncoderSection, n), "MotionOutputChn", ""));

    const std::string grid = SectionName("ALARM MOTION%d", n);
    for (int r = 0; r < rows_ && MotionGrid.size() == static_cast<std::size_t>(rows_ * columns_);
         ++r) {
        const std::string key = std::to_string(r + 1);
        std::string row = ini.ReadString(grid, key, kRowLoadDefault);
        if (row.size() < static_cast<std::size_t>(columns_)) {
            row.resize(static_cast<std::size_t>(columns_), '0');
            try {
                WriteKey(ini.Path(), grid, key, row);
            } catch (const WriteFailed&) {
                // The grid shows the row completed all the same; Apply writes it.
            }
        }
        for (int c = 0; c < columns_; ++c)
            SetCellMarked(*MotionGrid[static_cast<std::size_t>(r * columns_ + c)],
                      row[static_cast<std::size_t>(c)] == '1');
    }
    RedrawMotionGrid();
    Schedule->Load(ini, n);
}

MotionPage::Shown MotionPage::Build() const {
    Shown shown{EncodeChannelFlags(*OutChnListView), {}, {}};
    for (int r = 0; r < rows_; ++r) shown.rows.push_back(MotionGridRow(r));
    shown.days = Schedule->BuildDays(form_.MotionCopyPending != 0);
    return shown;
}

void MotionPage::WriteChannel(const platform::IniFile& ini, int n, const Shown& shown,
                              bool compare) {
    keys_->Write(ini, n);
    const auto compare_with = [compare](const char* value) {
        return compare ? std::optional<const char*>(value) : std::nullopt;
    };
    WriteText(ini, SectionName(kEncoderSection, n), "MotionOutputChn", shown.outputs,
              compare_with(""));
    const std::string grid = SectionName("ALARM MOTION%d", n);
    for (int r = 0; r < rows_; ++r)
        WriteText(ini, grid, std::to_string(r + 1), shown.rows[static_cast<std::size_t>(r)],
                  compare_with(kRowCompareDefault));
    Schedule->WriteDays(ini, n, shown.days, compare);
}

void MotionPage::WriteMotionSettings() {
    const platform::IniFile ini(StagedPath(kFile));
    const Shown shown = Build();
    // The QZ form stores a copy into its targets without comparing (but for the schedule's
    // start); the KX form compares every key with each target's own.
    const bool compare = !form_.MotionCopyPending || form_.FamilyId() == BoardFamily::KX;
    if (!form_.MotionCopyPending) ui::ProcessMessages();
    ForEachWriteTarget(form_.MotionCopy(), form_.CurMotionChn,
                       [&](int n) { WriteChannel(ini, n, shown, compare); });
}

}  // namespace quenmar
