/*
 * Edits the picture, compression and recording records of one channel at a time.
 * LoadChannelConfigs reads the records of all channels into the form's HikConfig,
 * SelectChnTabSetChange copies one channel's records into the controls and then brings their
 * enabled states into line, and StoreChannelConfigs, called through the form's Stores, writes the
 * same controls into the shown channel or the marked ones. Plain fields pass through FieldTable
 * rows that tie a control's name to a place in a record; bitrates, schedules and alarm handling
 * have helpers of their own. The picture record serves both the caption controls and the
 * video-loss tab.
 */
#include "dvr_editor/channel_page.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <span>

#include "dvr_editor/copy_targets.h"
#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/page_layout.h"
#include "dvr_editor/record_fields.h"

namespace quenmar {

namespace {

using hik_sdk::NET_DVR_COMPRESSIONCFG;
using hik_sdk::NET_DVR_PICCFG_EX;
using hik_sdk::NET_DVR_RECORD;

constexpr int kEditsPerDay = WeekScheduleEditor::kEditsPerDay;

// The item index goes into byRecordType through FieldKind::Index, so the order is part of the
// record's format. The segment combos and the all-day combos share the list.
const std::vector<std::string> kRecordTypes = {"定时录像",    "移动侦测",    "报警录像",
                                               "动测 | 报警", "动测 & 报警", "命令触发"};

// Shared by the X and Y edits of the camera title and of the date, which kTextFields treats as
// unsigned numbers.
ui::MaskEdit* PlacePosition(ui::Control* parent, std::string name, int left, int top) {
    auto* edit = Place<ui::MaskEdit>(parent, std::move(name), left, top, 50, 21);
    edit->SetEditMask("999;1; ");
    return edit;
}

// In the order of the store.
constexpr FieldDef kTextFields[] = {
    {"CameraCheckBox", FieldKind::Check, QUENMAR_FIELD(NET_DVR_PICCFG_EX, dwShowChanName)},
    {"CamXEdit", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_PICCFG_EX, wShowNameTopLeftX)},
    {"CamYEdit", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_PICCFG_EX, wShowNameTopLeftY)},
    {"DateCheckBox", FieldKind::Check, QUENMAR_FIELD(NET_DVR_PICCFG_EX, dwShowOsd)},
    {"DateXEdit", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_PICCFG_EX, wOSDTopLeftX)},
    {"DateYEdit", FieldKind::Unsigned, QUENMAR_FIELD(NET_DVR_PICCFG_EX, wOSDTopLeftY)},
    {"DateAttrComboBox", FieldKind::IndexFromOne, QUENMAR_FIELD(NET_DVR_PICCFG_EX, byOSDAttrib)},
    {"DateTypeComboBox", FieldKind::Index, QUENMAR_FIELD(NET_DVR_PICCFG_EX, byOSDType)},
    {"WeekCheckBox", FieldKind::Check, QUENMAR_FIELD(NET_DVR_PICCFG_EX, byDispWeek)},
};

// Combos 1 .. 5 of the stream at `stream` in the compression record, named `names`; combo 6,
// the bitrate, has rules of its own.
constexpr std::array<FieldDef, 5> StreamFields(const char* const (&names)[5], std::size_t stream) {
    using Info = hik_sdk::NET_DVR_COMPRESSION_INFO;
    // Both streams have the same layout inside the compression record, so a row's place is the
    // start of its stream plus the field's offset in the info structure. The names must come in
    // the order of these rows: type, quality, resolution, frame rate, bitrate type.
    return {{
        {names[0], FieldKind::Index, stream + QUENMAR_FIELD(Info, byStreamType), 1},
        {names[1], FieldKind::Index, stream + QUENMAR_FIELD(Info, byPicQuality), 2},
        {names[2], FieldKind::Index, stream + QUENMAR_FIELD(Info, byResolution), 1},
        {names[3], FieldKind::Index, stream + QUENMAR_FIELD(Info, dwVideoFrameRate)},
        {names[4], FieldKind::Index, stream + QUENMAR_FIELD(Info, byBitrateType)},
    }};
}
// Must match the names that BuildCompression puts together from the prefix "Rec", "ComboBox" and
// the number.
constexpr const char* kRecordCombos[] = {"RecComboBox1", "RecComboBox2", "RecComboBox3",
                                         "RecComboBox4", "RecComboBox5"};
constexpr const char* kNetCombos[] = {"NetComboBox1", "NetComboBox2", "NetComboBox3",
                                      "NetComboBox4", "NetComboBox5"};
constexpr auto kRecordStreamFields =
    StreamFields(kRecordCombos, offsetof(NET_DVR_COMPRESSIONCFG, struRecordPara));
constexpr auto kNetStreamFields =
    StreamFields(kNetCombos, offsetof(NET_DVR_COMPRESSIONCFG, struNetPara));

constexpr FieldDef kRecordingFields[] = {
    {"RecLenComboBox", FieldKind::Index, QUENMAR_FIELD(NET_DVR_RECORD, dwRecordTime), 6},
    {"AutoRunChkBox", FieldKind::Check, QUENMAR_FIELD(NET_DVR_RECORD, dwRecord)},
    {"PreRecComboBox", FieldKind::Index, QUENMAR_FIELD(NET_DVR_RECORD, dwPreRecordTime)},
};

// Six rows per day d: the record types of its four segments (combos 1 .. 4), then its all-day
// type (combo 0) and flag.
// clang-format off
#define QUENMAR_SEGMENT_TYPE(s, d)                                          \
    {"RecTypeComboBox" #s #d, FieldKind::Index,                             \
     QUENMAR_FIELD(NET_DVR_RECORD, struRecordSched[d][s - 1].byRecordType)}
// BuildRecording cuts these six rows up by position: 0 to 3 are the segments, 4 and 5 the all-day
// type and flag. The digits of a name are the segment, then the day: segment 2 of day 3 is
// "RecTypeComboBox23" and lies in struRecordSched[3][1], as segments count from 1 in names and
// from 0 in the record.
#define QUENMAR_DAY_FIELDS(d)                                               \
    QUENMAR_SEGMENT_TYPE(1, d),                                             \
    QUENMAR_SEGMENT_TYPE(2, d),                                             \
    QUENMAR_SEGMENT_TYPE(3, d),                                             \
    QUENMAR_SEGMENT_TYPE(4, d),                                             \
    {"RecTypeComboBox0" #d, FieldKind::Index,                               \
     QUENMAR_FIELD(NET_DVR_RECORD, struRecAllDay[d].byRecordType)},         \
    {"RecCheckBox0" #d, FieldKind::Check,                                   \
     QUENMAR_FIELD(NET_DVR_RECORD, struRecAllDay[d].wAllDayRecord)}
constexpr FieldDef kRecordDayFields[] = {
    QUENMAR_DAY_FIELDS(0),
    QUENMAR_DAY_FIELDS(1),
    QUENMAR_DAY_FIELDS(2),
    QUENMAR_DAY_FIELDS(3),
    QUENMAR_DAY_FIELDS(4),
    QUENMAR_DAY_FIELDS(5),
    QUENMAR_DAY_FIELDS(6),
};
#undef QUENMAR_DAY_FIELDS
#undef QUENMAR_SEGMENT_TYPE
// clang-format on
constexpr std::size_t kDayFieldCount = 6;
// Seven days of six rows make 42. A day or a row added in one place only stops the build here,
// before the slices in BuildRecording could fall out of step with the days.
static_assert(std::size(kRecordDayFields) == kDayFieldCount * hik_sdk::kMaxDays);

// Kept apart from kTextFields, although both describe the picture record, because this box sits in
// GroupBox15 and the others in LogoGroupBox.
constexpr FieldDef kVideoLostFields[] = {
    {"VideoLostDetectChkBox", FieldKind::Check,
     QUENMAR_FIELD(NET_DVR_PICCFG_EX, struVILost.byEnableHandleVILost)},
};

}  // namespace

// A record value is a list code or a custom number with bit 31 set. The custom bit makes a value
// larger than any list code, so a custom 5 (0x80000005) is not taken for code 5, which is item 3,
// "80K".
void BitrateControls::Load(std::uint32_t bitrate) {
    // Cleared first, so that a 0 or 1 kept from the channel shown before is not stored into this
    // one.
    Unlisted = 0;
    if (bitrate > kBitrateItems) {
        List->SetItemIndex(kBitrateItems - 1);
        CustomEdit->SetText(std::to_string(bitrate & ~kCustomBitrate));
    } else {
        // Values 0 and 1 stand for no item.
        if (bitrate < 2) Unlisted = bitrate;
        // Codes start at 2 for item 0: code 2 shows "32K", code 7 shows item 5, "128K".
        List->SetItemIndex(static_cast<int>(bitrate) - 2);
        // Leaves a text that converts, in case the user switches to the custom item and types
        // nothing.
        CustomEdit->SetText("0");
    }
    // Called outright, so that the edit's state does not depend on the combo box reporting a
    // selection made by code.
    Change();
}

void BitrateControls::Store(std::uint32_t& bitrate) const {
    const int item = List->ItemIndex();
    if (item == kBitrateItems - 1) {
        // Bit 31 marks the value as custom: the number itself has the 31 bits below it.
        const auto custom = static_cast<std::uint32_t>(
            TextToIntIn(CustomEdit->Text(), 0, static_cast<std::int32_t>(~kCustomBitrate)));
        // A typed 3000 is stored as 0x80000BB8; Load masks the bit off again and shows 3000.
        bitrate = custom | kCustomBitrate;
    } else {
        // Item 5 goes back to code 7. Without a selection the 0 or 1 that Load kept is returned,
        // so a value outside the list survives a load and a store unchanged.
        bitrate = item >= 0 ? static_cast<std::uint32_t>(item + 2) : Unlisted;
    }
}

// The custom edit is open for the last item only. Runs after each Load and whenever the user picks
// another item.
void BitrateControls::Change() const {
    CustomEdit->SetEnabled(List->ItemIndex() == kBitrateItems - 1);
}

// The tab sheets must exist before the four Build methods run, as these place their controls on
// them. The handlers and the Stores callback capture this, so the page must not move while they
// can be called.
TChannelPage::TChannelPage(TDVRSysSetForm& form, ui::PageControl* pages) : form_(form) {
    TabSheet2 = new ui::TabSheet(pages, "TabSheet2", "图像属性及自动录像参数设置");
    PlaceLabel(TabSheet2, "SelectChnLabel", "视频通道选择", 8, 12);
    SelectChnTabSet = Place<ui::TabSet>(TabSheet2, "SelectChnTabSet", 104, 6, 688, 21);

    PageControl2 = Place<ui::PageControl>(TabSheet2, "PageControl2", 8, 34, 816, 506);
    TabSheet4 = new ui::TabSheet(PageControl2, "TabSheet4", "视频属性设置");
    TabSheet6 = new ui::TabSheet(PageControl2, "TabSheet6", "定时录像设置");
    TabSheet5 = new ui::TabSheet(PageControl2, "TabSheet5", "视频丢失设置");
    BitBtn7 = Place<ui::Button>(TabSheet2, "BitBtn7", 680, 546, 140, 25);
    BitBtn7->SetCaption("当前设置复制到...");

    BuildTexts();
    BuildCompression();
    BuildRecording();
    BuildVideoLoss();

    SelectChnTabSet->OnTabChange = [this](ui::TabSet&, int c, bool&) { SelectChnTabSetChange(c); };
    BitBtn7->OnClick = [this](ui::Control&) { BitBtn7Click(); };
    form.Stores.StoreChannelConfigs = [this] { StoreChannelConfigs(); };
}

void TChannelPage::BuildTexts() {
    LogoGroupBox = PlaceGroup(TabSheet4, "LogoGroupBox", "字幕显示", 8, 8, 800, 220);
    ui::GroupBox* g = LogoGroupBox;
    CameraCheckBox = PlaceCheck(g, "CameraCheckBox", "摄像机标题", 16, 24);
    CameraNameLabel = PlaceLabel(g, "CameraNameLabel", "通道名称", 32, 54, 76);
    // Has no row in kTextFields: the name is loaded and stored by hand, because StoreChannel
    // writes it for the shown channel only and not for copy targets.
    CameraNameEdit = Place<ui::Edit>(g, "CameraNameEdit", 110, 50, 180, 21);
    CameraNameEdit->SetMaxLength(20);
    CamXLabel = PlaceLabel(g, "CamXLabel", "X坐标", 320, 54, 48);
    CamXEdit = PlacePosition(g, "CamXEdit", 370, 50);
    CamYLabel = PlaceLabel(g, "CamYLabel", "Y坐标", 450, 54, 48);
    CamYEdit = PlacePosition(g, "CamYEdit", 500, 50);

    DateCheckBox = PlaceCheck(g, "DateCheckBox", "日期、时间", 16, 90);
    DateXLabel = PlaceLabel(g, "DateXLabel", "X坐标", 32, 120, 76);
    DateXEdit = PlacePosition(g, "DateXEdit", 110, 116);
    DateYLabel = PlaceLabel(g, "DateYLabel", "Y坐标", 190, 120, 48);
    DateYEdit = PlacePosition(g, "DateYEdit", 240, 116);
    DateTypeLabel = PlaceLabel(g, "DateTypeLabel", "日期格式", 32, 152, 76);
    DateTypeComboBox = PlaceCombo(
        g, "DateTypeComboBox", 110, 148, 180,
        {"XXXX-XX-XX  (年月日)", "XX-XX-XXXX  (月日年)", "XXXX年XX月XX日", "XX月XX日XXXX年"});
    DateAttrLabel = PlaceLabel(g, "DateAttrLabel", "显示属性", 320, 152, 76);
    // Mapped with FieldKind::IndexFromOne, unlike the date format above, which uses Index. In both
    // lists a change of order would change what the stored values mean.
    DateAttrComboBox = PlaceCombo(g, "DateAttrComboBox", 400, 148, 150,
                                  {"透明，闪烁", "透明，不闪烁", "不透明，闪烁", "不透明，不闪烁"});
    WeekCheckBox = PlaceCheck(g, "WeekCheckBox", "显示星期", 32, 186);

    texts_ = std::make_unique<FieldTable>(kTextFields, *LogoGroupBox, sizeof(NET_DVR_PICCFG_EX));
    CameraCheckBox->OnClick = [this](ui::Control&) { CameraCheckBoxClick(); };
    DateCheckBox->OnClick = [this](ui::Control&) { DateCheckBoxClick(); };
}

void TChannelPage::BuildCompression() {
    const char* const labels[] = {"码流类型", "图像质量", "分辨率", "帧率", "码率类型", "视频码率"};
    // Builds the group of one stream and hands its combos back in `combo`, so that both streams
    // get the same controls under different name prefixes. `bitrate` has to be a member of the
    // page: the OnChange handler below keeps a reference to it long after this method has
    // returned.
    auto stream = [&](const char* group, const char* caption, int left, const std::string& prefix,
                      std::array<ui::ComboBox*, 6>& combo, BitrateControls& bitrate) {
        ui::GroupBox* g = PlaceGroup(TabSheet4, group, caption, left, 236, 396, 236);
        for (int k = 0; k < 6; ++k) {
            // Rows are 30 pixels apart, from 24 for the first to 174 for the sixth; the custom
            // edit at 204 continues the same spacing as a seventh row.
            const int top = 24 + 30 * k;
            const std::string n = std::to_string(k + 1);
            PlaceLabel(g, prefix + "Label" + n, labels[k], 16, top + 4);
            combo[static_cast<std::size_t>(k)] =
                PlaceCombo(g, prefix + "ComboBox" + n, 120, top, 150);
        }
        PlaceLabel(g, prefix + "EditLabel", "自定义码率", 16, 208);
        bitrate = {combo[5], Place<ui::Edit>(g, prefix + "Edit1", 120, 204, 150, 21)};
        combo[0]->SetItems({"视频流", "复合流"});
        combo[3]->SetItems(
            {"全部", "1/16", "1/8", "1/4", "1/2", "1", "2", "4", "6", "8", "10", "12", "16", "20"});
        combo[4]->SetItems({"变码率", "定码率"});
        // Item n stands for code n + 2, and BitrateControls takes the item at kBitrateItems - 1
        // for the custom one. A new rate therefore shifts the codes after it and needs the
        // constant changed along with the list, with "自定义" staying last.
        combo[5]->SetItems({"32K",  "48K",   "64K",   "80K",   "96K",   "128K",  "160K",  "192K",
                            "224K", "256K",  "320K",  "384K",  "448K",  "512K",  "640K",  "768K",
                            "896K", "1024K", "1280K", "1536K", "1792K", "2048K", "自定义"});
        combo[5]->OnChange = [&bitrate](ui::Control&) { bitrate.Change(); };
        return g;
    };
    std::array<ui::ComboBox*, 6> rec{}, net{};
    GroupBox3 = stream("GroupBox3", "主通道（录像）", 8, "Rec", rec, RecordBitrate);
    GroupBox4 = stream("GroupBox4", "子通道（网传）", 412, "Net", net, NetBitrate);
    // The arrays end with this method, so the pointers are copied into the members that the rest
    // of the page uses.
    RecComboBox1 = rec[0], RecComboBox2 = rec[1], RecComboBox3 = rec[2];
    RecComboBox4 = rec[3], RecComboBox5 = rec[4], RecComboBox6 = rec[5];
    NetComboBox1 = net[0], NetComboBox2 = net[1], NetComboBox3 = net[2];
    NetComboBox4 = net[3], NetComboBox5 = net[4], NetComboBox6 = net[5];
    RecEdit1 = RecordBitrate.CustomEdit;
    // Seven digits reach 9999999 at most, well below the 31 bits that a custom number may use.
    RecEdit1->SetMaxLength(7);
    NetEdit1 = NetBitrate.CustomEdit;
    // Twenty characters can exceed 31 bits, so for this stream the limit comes from the range that
    // BitrateControls::Store gives to TextToIntIn.
    NetEdit1->SetMaxLength(20);
    record_stream_ = std::make_unique<FieldTable>(kRecordStreamFields, *GroupBox3,
                                                  sizeof(NET_DVR_COMPRESSIONCFG));
    net_stream_ =
        std::make_unique<FieldTable>(kNetStreamFields, *GroupBox4, sizeof(NET_DVR_COMPRESSIONCFG));
}

void TChannelPage::BuildRecording() {
    AutoRunChkBox = PlaceCheck(TabSheet6, "AutoRunChkBox", "自动启动录像时间表", 16, 16, 200);
    PlaceLabel(TabSheet6, "RecLenLabel", "录像文件长度", 16, 52);
    RecLenComboBox = PlaceCombo(TabSheet6, "RecLenComboBox", 120, 48, 120,
                                {"5秒", "10秒", "30秒", "1分钟", "2分钟", "5分钟", "10分钟"});
    PlaceLabel(TabSheet6, "PreRecLabel", "预录时间", 280, 52, 76);
    PreRecComboBox =
        PlaceCombo(TabSheet6, "PreRecComboBox", 360, 48, 120,
                   {"不预录", "5秒", "10秒", "15秒", "20秒", "25秒", "30秒", "不受限制"});

    RecordSchedule = std::make_unique<WeekScheduleEditor>(
        form_, TabSheet6,
        WeekScheduleNames{"Rec", "RecordTabSet", "RecordNotebook", "RecSetAllBitBtn"}, 16, 96);
    // Second names for controls that the schedule editor has made; the loop below adds its own
    // controls to the same day pages.
    RecordTabSet = RecordSchedule->TabSet;
    RecordNotebook = RecordSchedule->Notebook;
    RecSetAllBitBtn = RecordSchedule->CopyDayButton;
    // Room on each day's page for the segments' record types and the all-day choice.
    RecordNotebook->SetWidth(780);
    for (int d = 0; d < hik_sdk::kMaxDays; ++d) {
        ui::Control* page = RecordNotebook->Page(d);
        page->SetWidth(780);
        const std::string day = std::to_string(d);
        for (int s = 0; s < hik_sdk::kMaxTimeSegments; ++s) {
            // The first index is the row on the page, with 0 for the all-day combo and the
            // segments from 1, and the second is the day. The name uses the same two digits, as
            // kRecordDayFields expects: the first segment of day 6 is "RecTypeComboBox16".
            RecTypeComboBox[static_cast<std::size_t>(s + 1)][static_cast<std::size_t>(d)] =
                PlaceCombo(page, "RecTypeComboBox" + std::to_string(s + 1) + day, 320,
                           WeekScheduleEditor::kEditsTop + s * WeekScheduleEditor::kRowHeight, 110,
                           kRecordTypes);
        }
        auto* all_day = PlaceCheck(page, "RecCheckBox0" + day, "全天录像", 470,
                                   WeekScheduleEditor::kEditsTop + 2, 90);
        // The tag carries the day, so that one handler can serve the boxes of all seven days.
        all_day->SetTag(d);
        all_day->OnClick = [this](ui::Control& box) { RecCheckBox00Click(box.Tag()); };
        RecCheckBox[static_cast<std::size_t>(d)] = all_day;
        RecTypeComboBox[0][static_cast<std::size_t>(d)] = PlaceCombo(
            page, "RecTypeComboBox0" + day, 570, WeekScheduleEditor::kEditsTop, 110, kRecordTypes);
    }
    // A copied day takes the source day's all-day choice, record types and the edits' state.
    RecordSchedule->BeforeDayCopied = [this](int from, int to) {
        const auto s = static_cast<std::size_t>(from), d = static_cast<std::size_t>(to);
        RecCheckBox[d]->SetChecked(RecCheckBox[s]->Checked());
        for (auto& types : RecTypeComboBox) {
            types[d]->SetItemIndex(types[s]->ItemIndex());
            types[d]->SetEnabled(types[s]->Enabled());
        }
        // Copies the look that RecCheckBox00Click gave the source day: from an all-day source the
        // target's time edits become grey and disabled as well. Edits are numbered from 1.
        for (int k = 1; k <= kEditsPerDay; ++k) {
            ui::Edit* source = RecordSchedule->EditOf(from, k);
            ui::Edit* target = RecordSchedule->EditOf(to, k);
            target->SetColor(source->GetColor());
            target->SetEnabled(source->Enabled());
        }
    };

    recording_ = std::make_unique<FieldTable>(kRecordingFields, *TabSheet6, sizeof(NET_DVR_RECORD));
    for (std::size_t d = 0; d < all_day_.size(); ++d) {
        // Day 2 starts at row 12: rows 12 to 15 become one table per segment, rows 16 and 17 the
        // all-day table. Separate tables let StoreChannel write each segment's type right after
        // its times.
        const std::span<const FieldDef> day(&kRecordDayFields[kDayFieldCount * d], kDayFieldCount);
        for (std::size_t s = 0; s < segment_types_[d].size(); ++s)
            segment_types_[d][s] = std::make_unique<FieldTable>(day.subspan(s, 1), *RecordNotebook,
                                                                sizeof(NET_DVR_RECORD));
        all_day_[d] = std::make_unique<FieldTable>(day.subspan(4, 2), *RecordNotebook,
                                                   sizeof(NET_DVR_RECORD));
    }
}

void TChannelPage::BuildVideoLoss() {
    GroupBox15 = PlaceGroup(TabSheet5, "GroupBox15", "", 8, 8, 800, 464);
    VideoLostDetectChkBox =
        PlaceCheck(GroupBox15, "VideoLostDetectChkBox", "启动视频信号丢失检测", 16, 24, 200);
    Label23 = PlaceLabel(GroupBox15, "Label23", "报警处理方式：", 16, 60);
    VideoLostChkBox1 = PlaceCheck(GroupBox15, "VideoLostChkBox1", "监视器上警告", 16, 84);
    VideoLostChkBox2 = PlaceCheck(GroupBox15, "VideoLostChkBox2", "声音警告", 16, 108);
    VideoLostChkBox3 = PlaceCheck(GroupBox15, "VideoLostChkBox3", "上传中心", 16, 132);
    OutputChnListView4 = PlaceCheckList(GroupBox15, "OutputChnListView4", {{"触发报警输出", 120}},
                                        16, 164, 160, 120);
    VideoLostHandling = {{{VideoLostChkBox1, hik_sdk::kHandleMonitorWarning},
                          {VideoLostChkBox2, hik_sdk::kHandleSound},
                          {VideoLostChkBox3, hik_sdk::kHandleUploadCentre}},
                         OutputChnListView4};
    // Holds the whole schedule, so that VideoLostDetectChkBoxClick can switch it as one control.
    GroupBox16 = PlaceGroup(GroupBox15, "GroupBox16", "布防设置", 200, 56, 490, 200);
    VideoLostSchedule = std::make_unique<WeekScheduleEditor>(
        form_, GroupBox16,
        WeekScheduleNames{"VideoLost", "VideoLostTabSet", "VideoLostNotebook",
                          "VideoLostSetAllBitBtn"},
        14, 24);
    video_lost_ =
        std::make_unique<FieldTable>(kVideoLostFields, *GroupBox15, sizeof(NET_DVR_PICCFG_EX));
    VideoLostDetectChkBox->OnClick = [this](ui::Control&) { VideoLostDetectChkBoxClick(); };
}

void TChannelPage::LoadChannelConfigs() {
    if (!form_.ConfigLoaded) return;
    HikRecordSet& set = form_.HikConfig;
    HikRecordsRead& read = form_.HikConfigRead;
    for (int i = 0; i < form_.ChannelCount; ++i) {
        const auto c = static_cast<std::size_t>(i);
        // The device counts channels from 1, the arrays from 0: channel 4 is kept at index 3.
        const std::int32_t login = form_.LoginHandle, channel = i + 1;
        // Each of the three records has a read flag of its own, so a failed read keeps just that
        // record out of a later store.
        read.Pictures[c] = ReadRecord(login, hik_sdk::kGetPicCfgEx, channel, set.Pictures[c]);
        read.Compressions[c] =
            ReadRecord(login, hik_sdk::kGetCompressCfg, channel, set.Compressions[c]);
        read.Records[c] = ReadRecord(login, hik_sdk::kGetRecordCfg, channel, set.Records[c]);
    }
}

void TChannelPage::SelectChnTabSetChange(int c) {
    // An index outside the channels changes nothing, neither the controls nor the copy marks.
    if (c < 0 || c >= form_.ChannelCount) return;
    ShownItemChanged(form_.VideoCopy, c);
    const auto i = static_cast<std::size_t>(c);
    const NET_DVR_PICCFG_EX& picture = form_.HikConfig.Pictures[i];
    CameraNameEdit->SetText(FieldText(picture.sChanName));
    texts_->Show(picture);

    const NET_DVR_COMPRESSIONCFG& compression = form_.HikConfig.Compressions[i];
    // Both stream tables take the whole compression record; the offsets in their rows choose the
    // stream. The bitrates follow separately, since their codes do not equal the item index.
    record_stream_->Show(compression);
    RecordBitrate.Load(compression.struRecordPara.dwVideoBitrate);
    net_stream_->Show(compression);
    NetBitrate.Load(compression.struNetPara.dwVideoBitrate);

    const NET_DVR_RECORD& record = form_.HikConfig.Records[i];
    recording_->Show(record);
    for (int d = 0; d < hik_sdk::kMaxDays; ++d) {
        const auto day = static_cast<std::size_t>(d);
        all_day_[day]->Show(record);
        RecCheckBox00Click(d);  // also when the box did not change
        for (int s = 0; s < hik_sdk::kMaxTimeSegments; ++s) {
            // The times are filled in for an all-day day too, although its edits are disabled;
            // they are there when the user unticks the box.
            RecordSchedule->LoadSegment(d, s, record.struRecordSched[day][s].struRecordTime);
            segment_types_[day][static_cast<std::size_t>(s)]->Show(record);
        }
    }

    video_lost_->Show(picture);
    ShowHandling(VideoLostHandling, picture.struVILost.strVILostHandleType);
    VideoLostSchedule->Load(picture.struVILost.struAlarmTime);

    // Run once all values are in place, and directly, because a box that keeps its state need not
    // report a click. Without them the controls could keep the enabled states of the channel shown
    // before.
    CameraCheckBoxClick();
    DateCheckBoxClick();
    VideoLostDetectChkBoxClick();
}

// Each target gets the contents of the same controls, so copying to other channels takes effect
// here and not when the channels are picked.
void TChannelPage::StoreChannelConfigs() {
    ForEachStoreTarget(form_.VideoCopy, form_.ChannelCount, SelectChnTabSet->TabIndex(),
                       [this](int c) { StoreChannel(c); });
}

// Straight into the records, field by field in the device's order, so that a text that does
// not convert leaves what was stored before it. A record the device did not give is left out.
void TChannelPage::StoreChannel(int c) {
    const auto i = static_cast<std::size_t>(c);
    HikRecordSet& set = form_.HikConfig;
    const HikRecordsRead& read = form_.HikConfigRead;
    NET_DVR_PICCFG_EX& picture = set.Pictures[i];
    if (read.Pictures[i]) {
        // A copy target keeps its own name.
        if (c == SelectChnTabSet->TabIndex())
            StoreFieldText(CameraNameEdit->Text(), picture.sChanName);
        texts_->Store(picture);
    }
    if (read.Compressions[i]) {
        NET_DVR_COMPRESSIONCFG& compression = set.Compressions[i];
        record_stream_->Store(compression);
        // If this custom number does not convert, the texts and the first five combos of the main
        // stream are already stored, while its bitrate, the second stream, the recording and the
        // video-loss part keep their values.
        RecordBitrate.Store(compression.struRecordPara.dwVideoBitrate);
        net_stream_->Store(compression);
        NetBitrate.Store(compression.struNetPara.dwVideoBitrate);
    }
    if (read.Records[i]) {
        NET_DVR_RECORD& record = set.Records[i];
        recording_->Store(record);
        for (int d = 0; d < hik_sdk::kMaxDays; ++d) {
            const auto day = static_cast<std::size_t>(d);
            // Nothing here asks whether a control is enabled: on an all-day day the segments are
            // stored as well, so their times and types are not lost.
            for (int s = 0; s < hik_sdk::kMaxTimeSegments; ++s) {
                RecordSchedule->StoreSegment(d, s, record.struRecordSched[day][s].struRecordTime);
                segment_types_[day][static_cast<std::size_t>(s)]->Store(record);
            }
            all_day_[day]->Store(record);
        }
    }
    // The second half of the picture record, under the same flag as the texts. It comes after the
    // recording part, so an error there leaves the video-loss settings as they were.
    if (read.Pictures[i]) {
        video_lost_->Store(picture);
        StoreHandling(VideoLostHandling, picture.struVILost.strVILostHandleType);
        VideoLostSchedule->Store(picture.struVILost.struAlarmTime);
    }
}

void TChannelPage::BitBtn7Click() {
    PickCopyTargets(form_, form_.VideoCopy, form_.ChannelCount, SelectChnTabSet->TabIndex());
}

// Changes the enabled states only. StoreChannel still reads the disabled edits, so switching the
// title off keeps its name and position in the record.
void TChannelPage::CameraCheckBoxClick() {
    const bool on = CameraCheckBox->Checked();
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             CameraNameLabel, CameraNameEdit, CamXLabel, CamXEdit, CamYLabel, CamYEdit})
        c->SetEnabled(on);
}

void TChannelPage::DateCheckBoxClick() {
    const bool on = DateCheckBox->Checked();
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             DateXLabel, DateXEdit, DateYLabel, DateYEdit, DateAttrLabel, DateAttrComboBox,
             DateTypeLabel, DateTypeComboBox, WeekCheckBox})
        c->SetEnabled(on);
}

// Swaps a day between its two ways of recording: the all-day combo is enabled exactly when the
// segments' edits and combos are not. Called from the box's click with the day from its tag, and
// from SelectChnTabSetChange for each day after its flag has been shown.
void TChannelPage::RecCheckBox00Click(int day) {
    if (day < 0 || day >= hik_sdk::kMaxDays) return;
    const auto d = static_cast<std::size_t>(day);
    const bool all_day = RecCheckBox[d]->Checked();
    for (int k = 1; k <= kEditsPerDay; ++k) {
        ui::Edit* edit = RecordSchedule->EditOf(day, k);
        edit->SetEnabled(!all_day);
        edit->SetColor(all_day ? ui::clBtnFace : ui::clWindow);
    }
    RecTypeComboBox[0][d]->SetEnabled(all_day);
    // Starts at 1 because row 0 is the all-day combo, which has just been given the opposite
    // state.
    for (std::size_t k = 1; k < RecTypeComboBox.size(); ++k)
        RecTypeComboBox[k][d]->SetEnabled(!all_day);
}

// The detection box itself is not in the list, as it must stay usable to switch the others on
// again.
void TChannelPage::VideoLostDetectChkBoxClick() {
    const bool on = VideoLostDetectChkBox->Checked();
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{Label23, VideoLostChkBox1, VideoLostChkBox2,
                                             VideoLostChkBox3, OutputChnListView4, GroupBox16})
        c->SetEnabled(on);
}

}  // namespace quenmar
