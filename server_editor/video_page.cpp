/*
 * Shows one video channel's settings from the staged Tvcard.ext and writes them back to that
 * channel or to the channels of a pending copy. The constructor places the controls, which differ
 * between the KX and QZ families, and only then builds the key table, whose entries name their
 * controls by string. The form drives the rest through two hooks: one loads the channel in
 * CurVideoChn, the other writes, and both go through the key table and the schedule editor. In
 * between, event handlers keep number fields, dependent controls and the paired key-frame bars in
 * step and mark the form as modified. On KX, the board type and the channel's stored board class
 * limit the picture formats, and D1 is handled for groups of four channels.
 */
#include "server_editor/video_page.h"

#include <cstdio>
#include <vector>

#include "common/call_state.h"
#include "server_editor/channel_copy.h"
#include "server_editor/controls.h"
#include "server_editor/file_access.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

using K = KeyKind;
constexpr Families KX = Families::KX;
constexpr Families QZ = Families::QZ;
constexpr const char* kFile = "Tvcard.ext";
constexpr const char* kSection = kEncoderSection;
// The channel's own board class, which the page reads and never writes.
constexpr const char* kBoardClass = "BoardType";
// The same key name means different things in the two families: on KX it holds the picture format
// (0, 1, 3 or 4, see kFormat), on QZ the quality preset (0 to 3, see kPreset). The D1 group code
// reads and writes it through this constant and runs only on KX.
constexpr const char* kFormatKey = "EncodeMode";

// The conditions name the same boxes that FollowBoxes uses to enable the edits, so a change to one
// of the two places needs the matching change in the other.
constexpr KeyCondition kWhileTitle{"CameraCheckBox"};
// Date and time share one position, so either box is enough to bring the two coordinates into
// play.
constexpr KeyCondition kWhileDateOrTime{"DateCheckBox", "TimeCheckBox"};
constexpr KeyCondition kWhileSecondStream{"CheckBox65", nullptr, true};

// Each choice lists a radio button with the number stored for it. The ChoiceDef adds the button
// and number that stand for the remaining case, when no listed button is checked; here that is
// LVERadioBtn with 2.
constexpr ChoiceItem kRecordModeItems[] = {{"LAVERadioBtn", 1}};
constexpr ChoiceDef kRecordMode{kRecordModeItems, {"LVERadioBtn", 2}};
constexpr ChoiceItem kTransmitItems[] = {{"LineRadioBtn", 0}};
constexpr ChoiceDef kTransmit{kTransmitItems, {"LanRadioBtn", 1}};
// Written as the first of QCIF, DCIF, D1 that is checked; CIF otherwise.
constexpr ChoiceItem kFormatItems[] = {{"QCIFRadioBtn", 0}, {"DCIFRadioBtn", 4}, {"D1RadioBtn", 3}};
// The stored numbers are not in the order of the buttons on the page: QCIF is 0, CIF 1, D1 3 and
// DCIF 4. ApplyD1GroupRule and WriteD1Group use the bare numbers 1, 3 and 4, so they depend on
// this table.
constexpr ChoiceDef kFormat{kFormatItems, {"CIFRadioBtn", 1}};
// A channel below board class 2 takes neither DCIF nor D1: a copy writes CIF there. With D1
// copied, the group rule gives the main format to every channel that can take it.
constexpr ClassLimit kFormatLimit{kBoardClass, 2, 1, true};
// The same limit without the group flag: the second stream offers no D1, so only DCIF has to give
// way to CIF (1) on a channel below class 2.
constexpr ClassLimit kSubFormatLimit{kBoardClass, 2, 1};
constexpr ChoiceItem kRateItems[] = {{"CBRRadioBtn", 1}};
constexpr ChoiceDef kRate{kRateItems, {"VBRRadioBtn", 2}};
constexpr ChoiceItem kSubFormatItems[] = {{"SubQCIFRadioBtn", 0}, {"SubDCIFRadioBtn", 4}};
constexpr ChoiceDef kSubFormat{kSubFormatItems, {"SubCIFRadioBtn", 1}};
constexpr ChoiceItem kSubRateItems[] = {{"SubCBRRadioBtn", 1}};
constexpr ChoiceDef kSubRate{kSubRateItems, {"SubVBRRadioBtn", 2}};
constexpr ChoiceItem kCodecItems[] = {{"RadioButton2", 5, true}};
constexpr ChoiceDef kCodec{kCodecItems, {"RadioButton1", 4}};
constexpr ChoiceItem kPresetItems[] = {
    {"RadioButton5", 0}, {"RadioButton6", 1}, {"RadioButton7", 2}};
// These numbers must equal the tags BuildQZCompression gives the four buttons, because the tag
// also picks the profile key that ShowProfileValues reads. RadioButton8 is the remaining case with
// 3, which is also what CheckedPreset returns when no button is checked.
constexpr ChoiceDef kPreset{kPresetItems, {"RadioButton8", 3}};
constexpr ChoiceItem kSourceItems[] = {{"NTSCRadioBtn", 2}};
constexpr ChoiceDef kSource{kSourceItems, {"PALRadioBtn", 1}};

// The keys both forms edit, each defined once.
constexpr KeyDef kShowCamera{kSection, "ShowCamera", K::Boolean, "CameraCheckBox", "0", "0"};
// Each channel keeps its own title in a copy; the shown one gets the edit's.
constexpr KeyDef kCameraName =
    OnCopy({kSection, "CameraName", K::Text, "CameraNameEdit", "Cam No.%d", "", Families::Both,
            nullptr, nullptr, kWhileTitle},
           CopyRule::OwnFirst);
constexpr KeyDef kCameraX{kSection, "Camera_X",     K::Coordinate, "CamXEdit", "8",
                          "8",      Families::Both, nullptr,       nullptr,    kWhileTitle};
constexpr KeyDef kCameraY{kSection, "Camera_Y",     K::Coordinate, "CamYEdit", "10",
                          "10",     Families::Both, nullptr,       nullptr,    kWhileTitle};
constexpr KeyDef kShowDate{kSection, "ShowDate", K::Boolean, "DateCheckBox", "0", "0"};
constexpr KeyDef kShowTime{kSection, "ShowTime", K::Boolean, "TimeCheckBox", "0", "0"};
// The two quoted numbers have different jobs, as with CompressMode below: 80 is what the page
// shows for an absent key, while 140 is what the absence counts as when a write looks for a
// change.
constexpr KeyDef kDateX{kSection, "Date_X",       K::Coordinate, "DateXEdit", "80",
                        "140",    Families::Both, nullptr,       nullptr,     kWhileDateOrTime};
constexpr KeyDef kDateY{kSection, "Date_Y",       K::Coordinate, "DateYEdit", "10",
                        "10",     Families::Both, nullptr,       nullptr,     kWhileDateOrTime};
constexpr KeyDef kRecordCover{kSection, "RecordCover", K::Boolean, "RecCoverCheckBox", "0", "0"};
constexpr KeyDef kPreviewCover{kSection, "PreviewCover", K::Boolean, "PrevCoverCheckBox", "0", "0"};
constexpr KeyDef kCoverX{kSection, "Cover_X", K::Integer, "CoverXEdit", "0", "0"};
constexpr KeyDef kCoverY{kSection, "Cover_Y", K::Integer, "CoverYEdit", "0", "0"};
constexpr KeyDef kCoverWidth{kSection, "Cover_Width", K::Integer, "CoverWEdit", "0", "1"};
constexpr KeyDef kCoverHeight{kSection, "Cover_Height", K::Integer, "CoverHEdit", "0", "1"};
constexpr KeyDef kRecordModeKey{kSection, "RecordMode",   K::Choice, "LAVERadioBtn", "2",
                                "2",      Families::Both, nullptr,   &kRecordMode};
constexpr KeyDef kPreRecord{kSection, "PreRecord", K::Boolean, "CheckBox5", "0", "0"};
constexpr KeyDef kPreRecTime{kSection, "PreRecTime", K::Integer, "SpinEdit2", "5", "5"};
constexpr KeyDef kAutoRecord{kSection, "AutoRecord", K::Boolean, "AutoRunCheckBox", "0", "0"};
constexpr KeyDef kSecondPerFile{kSection, "SecondPerFile", K::Integer, "SpinEdit1", "10", "10"};
constexpr KeyDef kSignalOutput{kSection, "SignalOutputChn", K::Flags, "LostChnListView", "", "",
                               KX};
// The QZ copy writes the outputs into every marked channel as they are shown.
constexpr KeyDef kQZSignalOutput = OnCopy(
    {kSection, "SignalOutputChn", K::Flags, "LostChnListView", "", "", QZ}, CopyRule::Always);

// The runs of keys that both forms write in the same order.
constexpr KeyDef kTitleAndDate[] = {kShowCamera, kCameraName, kCameraX, kCameraY,
                                    kShowDate,   kShowTime,   kDateX,   kDateY};
constexpr KeyDef kCoverArea[] = {kCoverX, kCoverY, kCoverWidth, kCoverHeight};
// SignalOutputChn stands here twice, once for each family, because only the QZ entry has a copy
// rule of its own. The family marks keep the two apart, so a form works with one of them.
constexpr KeyDef kRecording[] = {kPreRecord,     kPreRecTime,   kAutoRecord,
                                 kSecondPerFile, kSignalOutput, kQZSignalOutput};

// The entries that carry kWhileSecondStream depend on CheckBox65, the box stored as DoubleEncoder.
// The two format keys are the only ones here with a class limit, since a copy can reach channels
// whose board takes fewer formats than the shown one.
constexpr KeyDef kKXEncoder[] = {
    kRecordCover,
    {kSection, "DetectPrecision", K::Position, "PrecisionTrackBar", "20", "20"},
    {kSection, "ChkVideoLost", K::Boolean, "SignalLostChkBox", "0", "0"},
    {kSection, "TransmitMode", K::Choice, "LineRadioBtn", "1", "1", KX, nullptr, &kTransmit},
    kRecordModeKey,
    {kSection, "DoubleEncoder", K::Boolean, "CheckBox65", "0", "0"},
    {kSection, "IFrameInterval", K::Position, "IFrameTrackBar", "100", "25"},
    OnCopy({kSection, kFormatKey, K::Choice, "QCIFRadioBtn", "1", "1", KX, nullptr, &kFormat},
           CopyRule::Compared, &kFormatLimit),
    {kSection, "RateControl", K::Choice, "CBRRadioBtn", "2", "2", KX, nullptr, &kRate},
    {kSection, "MaxBitRate", K::Position, "MaxRateTrackBar", "512", "512"},
    {kSection, "Quality", K::Position, "QualityTrackBar", "15", "15"},
    OnCopy({kSection, "SubEncodeMode", K::Choice, "SubQCIFRadioBtn", "1", "1", KX, nullptr,
            &kSubFormat, kWhileSecondStream},
           CopyRule::Compared, &kSubFormatLimit),
    {kSection, "SubRateControl", K::Choice, "SubCBRRadioBtn", "2", "2", KX, nullptr, &kSubRate,
     kWhileSecondStream},
    {kSection, "SubMaxBitRate", K::Position, "SubMaxRateTrackBar", "512", "256", KX, nullptr,
     nullptr, kWhileSecondStream},
    {kSection, "SubQuality", K::Position, "SubQualityTrackBar", "15", "15", KX, nullptr, nullptr,
     kWhileSecondStream},
};
constexpr KeyDef kKXFiles[] = {
    OnCopy({kSection, "TerminalNo", K::WrittenTrimmed, "TerminalNoEdit", "%d", "%d", KX},
           CopyRule::Own),
    {kSection, "RecFileKeepDays", K::Integer, "SpinEdit7", "30", "30"},
    {kSection, "EventFileKeepDays", K::Integer, "SpinEdit10", "30", "30"},
    {kSection, "SecondPerEventFile", K::Integer, "SpinEdit11", "30", "30"},
    {kSection, "OsdDelayTime", K::Integer, "SpinEdit12", "5", "5"},
    kPreviewCover,
};
constexpr KeyDef kQZCovers[] = {kPreviewCover, kRecordCover};
// An absent CompressMode counts as 0, so it is always written; VideoSource is written always.
constexpr KeyDef kQZEncoder[] = {
    kRecordModeKey,
    {kSection, "CompressMode", K::Choice, "RadioButton1", "4", "0", QZ, nullptr, &kCodec},
    {kSection, "EncodeMode", K::Choice, "RadioButton5", "2", "2", QZ, nullptr, &kPreset},
    // The frame-rate reduction changes only with a copy to channels.
    OnCopy({kSection, "FrameRateReduction", K::Boolean, "CheckBox65", "0", "0", QZ},
           CopyRule::CopyOnly),
    {kSection, "IFrameIntervalPS", K::Position, "IFrameTrackBar", "4", "4"},
    {kSection, "FrameRateLevel", K::Position, "TrackBar5", "2", "1"},
    {kSection, "VideoSource", K::Choice, "NTSCRadioBtn", "1", nullptr, QZ, nullptr, &kSource},
};

// Appends the runs in the order given and keeps duplicates, so the order of the arguments is the
// order of the writes. The result holds its own copies of the entries.
std::vector<KeyDef> Join(std::initializer_list<std::span<const KeyDef>> runs) {
    std::vector<KeyDef> keys;
    for (auto run : runs) keys.insert(keys.end(), run.begin(), run.end());
    return keys;
}

// Each form's keys in the order of its writes.
const std::vector<KeyDef>& KeysOf(bool kx) {
    // Both lists are built on the first call, whichever family asks, and last until the program
    // ends, so the returned reference stays valid.
    static const std::vector<KeyDef> kKX =
        Join({kTitleAndDate, kKXEncoder, kRecording, kKXFiles, kCoverArea});
    static const std::vector<KeyDef> kQZ =
        Join({kTitleAndDate, kQZCovers, kCoverArea, kQZEncoder, kRecording});
    return kx ? kKX : kQZ;
}

using W = CaptionRow::What;
// Rows without a family mark name controls that both forms place. The marks matter where a name is
// used twice: Label6 is "Faster video" on QZ, but on KX it is the day unit beside SpinEdit7, which
// an unmarked row would overwrite. CheckBox65 likewise has another meaning on QZ, so its row is
// for KX alone.
constexpr CaptionRow kCaptions[] = {
    {"Label14", "视频通道选择", "Video channel"},
    {"BitBtn7", "当前设置复制到...", "Copy to ..."},
    {"LogoGroupBox", "字幕显示", "OSD"},
    {"CameraCheckBox", "摄像机标题", "Camera title"},
    {"CameraNameLabel", "标题：", "Title:"},
    {"CamLabel", "最多36字节", "36 bytes at most"},
    {"CamXLabel", "X：", "X:"},
    {"CamYLabel", "Y：", "Y:"},
    {"DateCheckBox", "日期", "Date"},
    {"TimeCheckBox", "时间", "Time"},
    {"DateXLabel", "X：", "X:"},
    {"DateYLabel", "Y：", "Y:"},
    {"RecCoverCheckBox", "录像遮蔽", "Record cover"},
    {"RateSetupGroupBox", "压缩参数设置", "Compress settings"},
    {"IFrameLabel", "关键帧间隔：", "I frame interval:"},
    {"MaxRateLabel", "最大码率：", "Max bit rate:"},
    {"QualityLabel", "图像质量：", "Quality:"},
    {"VBRHighLabel", "好", "High"},
    {"VBRLowLabel", "差", "Low"},
    {"EncodeGroupBox", "压缩模式设置", "Encode mode"},
    {"ModeGroupBox", "工作模式", "Record mode"},
    {"LAVERadioBtn", "音视频录像", "Video and audio"},
    {"LVERadioBtn", "视频录像", "Video only"},
    {"GroupBox11", "录像文件设置", "Record file settings"},
    {"Label30", "录像文件长度：", "Record file length:"},
    {"Label1", "分钟", "min"},
    {"CheckBox5", "启动提前预录功能", "Pre-record"},
    {"Label37", "预录时间：", "Pre-record time:"},
    {"Label38", "秒", "s"},
    {"AutoRunCheckBox", "自动启动录像时间表", "Run the record schedule automatically"},
    {"GroupBox13", "录像时间表", "Record schedule"},
    {"LostChnListView", "视频信号丢失关联报警输出通道", "Connect output channel when signal lost",
     W::Column, 0},
    // KX
    {"PrecisionLabel", "检测精度：", "Precision:", W::Caption, 0, KX},
    {"PrecisionHighLabel", "高", "High", W::Caption, 0, KX},
    {"PrecisionLowLabel", "低", "Low", W::Caption, 0, KX},
    {"TerminalNoLabel", "交易终端号：", "Terminal no.:", W::Caption, 0, KX},
    {"RateGroupBox", "码率控制", "Rate control", W::Caption, 0, KX},
    {"CBRRadioBtn", "定码率", "CBR", W::Caption, 0, KX},
    {"VBRRadioBtn", "变码率", "VBR", W::Caption, 0, KX},
    {"SubRateSetupGroupBox", "压缩参数设置", "Compress settings", W::Caption, 0, KX},
    {"SubIFrameLabel", "关键帧间隔：", "I frame interval:", W::Caption, 0, KX},
    {"SubMaxRateLabel", "最大码率：", "Max bit rate:", W::Caption, 0, KX},
    {"SubQualityLabel", "图像质量：", "Quality:", W::Caption, 0, KX},
    {"SubVBRHighLabel", "好", "High", W::Caption, 0, KX},
    {"SubVBRLowLabel", "差", "Low", W::Caption, 0, KX},
    {"SubEncodeGroupBox", "压缩模式设置", "Encode mode", W::Caption, 0, KX},
    {"SubRateGroupBox", "码率控制", "Rate control", W::Caption, 0, KX},
    {"SubCBRRadioBtn", "定码率", "CBR", W::Caption, 0, KX},
    {"SubVBRRadioBtn", "变码率", "VBR", W::Caption, 0, KX},
    {"VidFormatGroupBox", "传输模式", "Transmission", W::Caption, 0, KX},
    {"LineRadioBtn", "窄带传输", "Narrow band", W::Caption, 0, KX},
    {"LanRadioBtn", "宽带传输", "Broadband", W::Caption, 0, KX},
    {"CheckBox65", "启动双编码压缩模式", "Second encoding stream", W::Caption, 0, KX},
    // QZ
    {"GroupBox14", "区域遮蔽", "Cover area", W::Caption, 0, QZ},
    {"PrevCoverCheckBox", "预览遮蔽", "Preview cover", W::Caption, 0, QZ},
    {"CoverXLabel", "X：", "X:", W::Caption, 0, QZ},
    {"CoverYLabel", "Y：", "Y:", W::Caption, 0, QZ},
    {"CoverWLabel", "宽：", "W:", W::Caption, 0, QZ},
    {"CoverHLabel", "高：", "H:", W::Caption, 0, QZ},
    {"Label28", "区域大小范围：宽 1-352，高 1-288", "Range: width 1-352, height 1-288", W::Caption,
     0, QZ},
    {"IFrameSecondLabel", "秒", "s", W::Caption, 0, QZ},
    {"RadioButton1", "H.264 (较低CPU占用率)", "H.264 (lower CPU load)", W::Caption, 0, QZ},
    {"RadioButton2", "WMV9", "WMV9", W::Caption, 0, QZ},
    {"QualityGroupBox", "图像质量设置", "Picture quality", W::Caption, 0, QZ},
    {"RadioButton5", "优秀", "Excellent", W::Caption, 0, QZ},
    {"RadioButton6", "良好", "Good", W::Caption, 0, QZ},
    {"RadioButton7", "标准", "Standard", W::Caption, 0, QZ},
    {"VideoGroupBox", "视频设置", "Video", W::Caption, 0, QZ},
    {"Label5", "更好的图像", "Better picture", W::Caption, 0, QZ},
    {"Label6", "更快的视频", "Faster video", W::Caption, 0, QZ},
};

// The mask takes up to three digits and fills an empty place with a space.
ui::MaskEdit* CoordinateEdit(ui::Control* parent, const char* name, int left, int top) {
    auto* e = Place<ui::MaskEdit>(parent, name, left, top, 40, 21);
    e->SetEditMask("999;1; ");
    return e;
}

// The range is set before the position, so that a start value such as 512 is measured against the
// bar's own limits, here 20 to 5120, and not against those it was created with.
ui::TrackBar* PlaceTrackBar(ui::Control* parent, const char* name, int left, int top, int width,
                            int min, int max, int position) {
    auto* t = Place<ui::TrackBar>(parent, name, left, top, width, 24);
    t->SetRange(min, max);
    t->SetPosition(position);
    return t;
}

// Shows a bar's number. The user moves the bar and code fills the edit, so whatever moves a bar
// without its change handler running has to write the text as well.
ui::Edit* ReadOnlyEdit(ui::Control* parent, const char* name, int left, int top, int width = 48) {
    auto* e = Place<ui::Edit>(parent, name, left, top, width, 21);
    e->SetReadOnly(true);
    return e;
}

ui::RadioButton* Radio(ui::Control* parent, const char* name, int left, int top, int width,
                       const char* caption) {
    return Place<ui::RadioButton>(parent, name, left, top, width, 17, caption);
}

// One stream's bars: key-frame interval, maximum bit rate, quality, each with its read-only
// edit; names with `prefix` ("" or "Sub").
struct StreamBars {
    ui::TrackBar *iframe, *max_rate, *quality;
    ui::Edit *iframe_edit, *max_rate_edit, *quality_edit;
};

// Builds the same block for the KX main stream (prefix ""), the KX second stream ("Sub") and QZ
// (""). The ranges are those of KX; BuildQZCompression narrows them afterwards. The names matter
// beyond this function: the key table, the captions and FindControl look the controls up by them,
// for example "SubMaxRateTrackBar".
StreamBars PlaceStreamBars(ui::Control* group, const std::string& prefix) {
    auto name = [&](const char* base) { return prefix + base; };
    StreamBars b{};
    Place<ui::Label>(group, name("IFrameLabel").c_str(), 12, 28, 90, 13, "关键帧间隔：");
    b.iframe = PlaceTrackBar(group, name("IFrameTrackBar").c_str(), 104, 22, 260, 25, 250, 100);
    b.iframe_edit = ReadOnlyEdit(group, name("IFrameEdit").c_str(), 372, 24);
    Place<ui::Label>(group, name("MaxRateLabel").c_str(), 12, 70, 90, 13, "最大码率：");
    b.max_rate = PlaceTrackBar(group, name("MaxRateTrackBar").c_str(), 104, 64, 260, 20, 5120, 512);
    b.max_rate_edit = ReadOnlyEdit(group, name("MaxRateEdit").c_str(), 372, 66);
    Place<ui::Label>(group, name("MaxRateUnitLabel").c_str(), 424, 70, 40, 13, "Kbps");
    Place<ui::Label>(group, name("QualityLabel").c_str(), 12, 112, 90, 13, "图像质量：");
    b.quality = PlaceTrackBar(group, name("QualityTrackBar").c_str(), 104, 106, 260, 4, 31, 6);
    b.quality_edit = ReadOnlyEdit(group, name("QualityEdit").c_str(), 372, 108);
    Place<ui::Label>(group, name("VBRHighLabel").c_str(), 110, 134, 30, 13, "好");
    Place<ui::Label>(group, name("VBRLowLabel").c_str(), 340, 134, 30, 13, "差");
    // No change handler is attached yet, since the callers do that after this returns, so the
    // start texts are written by hand.
    for (auto [bar, edit] : {std::pair{b.iframe, b.iframe_edit},
                             {b.max_rate, b.max_rate_edit},
                             {b.quality, b.quality_edit}})
        edit->SetText(std::to_string(bar->Position()));
    return b;
}

void HideAll(std::initializer_list<ui::Control*> controls) {
    for (ui::Control* c : controls) c->Hide();
}

// One KX stream's sub-page: its bars, its formats (D1 only for the main stream), its rate
// control; names with `prefix`.
struct Stream {
    ui::GroupBox *setup, *encode;
    StreamBars bars;
    ui::RadioButton *qcif, *cif, *dcif, *d1 = nullptr, *cbr, *vbr;
};

// With with_d1 false, d1 stays null, so the caller must not use it for the second stream. The
// names are the prefix plus the base name, and they have to match the radio buttons in kFormat,
// kRate, kSubFormat and kSubRate.
Stream PlaceStream(ui::Control* sheet, const std::string& prefix, bool with_d1) {
    auto name = [&](const char* base) { return prefix + base; };
    Stream st{};
    st.setup = Place<ui::GroupBox>(sheet, name("RateSetupGroupBox").c_str(), 8, 8, 480, 160,
                                   "压缩参数设置");
    st.bars = PlaceStreamBars(st.setup, prefix);
    st.encode =
        Place<ui::GroupBox>(sheet, name("EncodeGroupBox").c_str(), 500, 8, 290, 70, "压缩模式设置");
    st.qcif = Radio(st.encode, name("QCIFRadioBtn").c_str(), 12, 30, 60, "QCIF");
    st.cif = Radio(st.encode, name("CIFRadioBtn").c_str(), 80, 30, 60, "CIF");
    st.dcif = Radio(st.encode, name("DCIFRadioBtn").c_str(), 148, 30, 60, "DCIF");
    if (with_d1) st.d1 = Radio(st.encode, name("D1RadioBtn").c_str(), 216, 30, 60, "D1");
    // CIF and VBR start out checked, which agrees with the key defaults 1 and 2.
    st.cif->SetChecked(true);
    auto* rates =
        Place<ui::GroupBox>(sheet, name("RateGroupBox").c_str(), 500, 98, 290, 70, "码率控制");
    st.cbr = Radio(rates, name("CBRRadioBtn").c_str(), 12, 30, 120, "定码率");
    st.vbr = Radio(rates, name("VBRRadioBtn").c_str(), 148, 30, 120, "变码率");
    st.vbr->SetChecked(true);
    return st;
}

// Takes null as unchecked, for a button that the page's family does not have.
bool Checked(const ui::RadioButton* button) {
    return button && button->Checked();
}

}  // namespace

std::span<const CaptionRow> VideoPage::Captions() const {
    return kCaptions;
}

// Rounds the channel count up to the next size that has a section in the profile: 10 channels give
// "12 Chn Options". A count of 4 or less, zero included, gives 4, and a count above 16 gives 24,
// however large it is.
std::string VideoPage::ChnOptionsSection(int channel_count) {
    const int size = channel_count <= 4    ? 4
                     : channel_count <= 8  ? 8
                     : channel_count <= 12 ? 12
                     : channel_count <= 16 ? 16
                                           : 24;
    return std::to_string(size) + " Chn Options";
}

VideoPage::VideoPage(TServerEditorForm& form, ui::TabSheet& page)
    : form_(form), kx_(form.FamilyId() == BoardFamily::KX) {
    Label14 = Place<ui::Label>(&page, "Label14", 8, 10, 90, 13, "视频通道选择");
    SelectChnTabSet = Place<ui::TabSet>(&page, "SelectChnTabSet", 100, 6, 0, 21);
    BitBtn7 = Place<ui::BitBtn>(&page, "BitBtn7", 690, 552, 130, 25, "当前设置复制到...");

    PageControl2 = Place<ui::PageControl>(&page, "PageControl2", 4, 32, 824, 514);
    auto* properties = new ui::TabSheet(PageControl2, "TabSheet4", "视频属性");
    auto* compression = new ui::TabSheet(PageControl2, "TabSheet5", "压缩及传输参数");
    auto* recording = new ui::TabSheet(PageControl2, "TabSheet6", "自动录像设置");
    // On KX the signal-loss list gets a tab of its own, together with its detection box. On QZ it
    // sits on the right of the first tab, where KX has the detection precision and the terminal
    // number.
    ui::Control* loss_page = properties;
    if (kx_) loss_page = new ui::TabSheet(PageControl2, "TabSheet12", "视频丢失报警设置");
    LostChnListView = kx_ ? Place<ui::ListView>(loss_page, "LostChnListView", 16, 16, 300, 440)
                          : Place<ui::ListView>(loss_page, "LostChnListView", 580, 16, 230, 440);
    LostChnListView->Checkboxes = true;
    LostChnListView->AddColumn("视频信号丢失关联报警输出通道", kx_ ? 270 : 200);
    if (kx_)
        SignalLostChkBox = Place<ui::CheckBox>(loss_page, "SignalLostChkBox", 340, 16, 200, 17,
                                               "视频信号丢失检测");

    // The order counts. BuildRecording hands CheckBox65 to the schedule editor, so the compression
    // tab must be built first, and the key table, the form's lists and FollowBoxes below need the
    // controls from these three steps.
    BuildProperties(*properties);
    if (kx_)
        BuildKXCompression(*compression);
    else
        BuildQZCompression(*compression);
    BuildRecording(*recording);

    keys_ = std::make_unique<KeyTable>(KeysOf(kx_), page, form.FamilyId());

    // Only controls without a handler of their own are listed here and below. The others, such as
    // the rate bars and the boxes with FollowingBoxClick, call MarkModified in their handlers, so
    // a new control needs one way or the other.
    form.MarksModifiedOnChange({CameraNameEdit, CamXEdit, CamYEdit, DateXEdit, DateYEdit,
                                CoverXEdit, CoverYEdit, CoverWEdit, CoverHEdit, SpinEdit1,
                                SpinEdit2, LostChnListView});
    form.MarksModifiedOnClick(
        {PrevCoverCheckBox, RecCoverCheckBox, LAVERadioBtn, LVERadioBtn, AutoRunCheckBox});
    form.ClampsOnKeyUp({CoverXEdit, CoverYEdit, CoverWEdit, CoverHEdit, SpinEdit1, SpinEdit2});
    // Each branch names controls that its family's build methods have placed. CheckBox65 exists on
    // both, but on KX it has its own click handler, which also shows or hides the second stream's
    // tab.
    if (kx_) {
        form.MarksModifiedOnChange({TerminalNoEdit, SpinEdit7, SpinEdit10, SpinEdit11, SpinEdit12});
        form.MarksModifiedOnClick({QCIFRadioBtn, CIFRadioBtn, DCIFRadioBtn, D1RadioBtn, CBRRadioBtn,
                                   VBRRadioBtn, SubCBRRadioBtn, SubVBRRadioBtn, SubQCIFRadioBtn,
                                   SubCIFRadioBtn, SubDCIFRadioBtn, LineRadioBtn, LanRadioBtn,
                                   SignalLostChkBox});
        form.ClampsOnKeyUp({SpinEdit7, SpinEdit10, SpinEdit11, SpinEdit12});
    } else {
        form.MarksModifiedOnChange({TrackBar5});
        form.MarksModifiedOnClick({CheckBox65, PALRadioBtn, NTSCRadioBtn});
    }

    for (ui::CheckBox* box : {CameraCheckBox, DateCheckBox, TimeCheckBox, CheckBox5})
        box->OnClick = [this](ui::Control&) { FollowingBoxClick(); };
    // Brings the dependent edits into line with the boxes' start state, before any channel has
    // been loaded.
    FollowBoxes();

    // Both hooks hold a plain pointer to this page, so the page must live as long as the form may
    // call them.
    form.Operations.LoadVideoChannelSettings = [this] { LoadVideoChannelSettings(); };
    form.Operations.WriteVideoChannelSettings = [this] { WriteVideoChannelSettings(); };
}

// Builds the first tab. The title, date and cover controls are placed for both families; the part
// after the kx_ test is for KX alone, and on QZ its members must not be used.
void VideoPage::BuildProperties(ui::TabSheet& sheet) {
    auto* panel = Place<ui::Panel>(&sheet, "Panel1", 16, 16, 352, 288);
    panel->SetColor(ui::clBlack);
    panel->BevelOuter = ui::Panel::Bevel::None;

    LogoGroupBox = Place<ui::GroupBox>(&sheet, "LogoGroupBox", 380, 10, 190, 200, "字幕显示");
    CameraCheckBox =
        Place<ui::CheckBox>(LogoGroupBox, "CameraCheckBox", 10, 20, 170, 17, "摄像机标题");
    CameraNameLabel = Place<ui::Label>(LogoGroupBox, "CameraNameLabel", 10, 44, 40, 13, "标题：");
    CameraNameEdit = Place<ui::Edit>(LogoGroupBox, "CameraNameEdit", 50, 40, 130, 21);
    CameraNameEdit->SetMaxLength(20);
    CamLabel = Place<ui::Label>(LogoGroupBox, "CamLabel", 50, 64, 130, 13, "最多36字节");
    CamXLabel = Place<ui::Label>(LogoGroupBox, "CamXLabel", 10, 86, 20, 13, "X：");
    CamXEdit = CoordinateEdit(LogoGroupBox, "CamXEdit", 30, 82);
    CamYLabel = Place<ui::Label>(LogoGroupBox, "CamYLabel", 96, 86, 20, 13, "Y：");
    CamYEdit = CoordinateEdit(LogoGroupBox, "CamYEdit", 116, 82);
    DateCheckBox = Place<ui::CheckBox>(LogoGroupBox, "DateCheckBox", 10, 116, 80, 17, "日期");
    TimeCheckBox = Place<ui::CheckBox>(LogoGroupBox, "TimeCheckBox", 96, 116, 80, 17, "时间");
    DateXLabel = Place<ui::Label>(LogoGroupBox, "DateXLabel", 10, 146, 20, 13, "X：");
    DateXEdit = CoordinateEdit(LogoGroupBox, "DateXEdit", 30, 142);
    DateYLabel = Place<ui::Label>(LogoGroupBox, "DateYLabel", 96, 146, 20, 13, "Y：");
    DateYEdit = CoordinateEdit(LogoGroupBox, "DateYEdit", 116, 142);

    GroupBox14 = Place<ui::GroupBox>(&sheet, "GroupBox14", 380, 220, 190, 170, "区域遮蔽");
    PrevCoverCheckBox =
        Place<ui::CheckBox>(GroupBox14, "PrevCoverCheckBox", 10, 20, 80, 17, "预览遮蔽");
    RecCoverCheckBox =
        Place<ui::CheckBox>(GroupBox14, "RecCoverCheckBox", 96, 20, 80, 17, "录像遮蔽");
    // Hidden on QZ but still created, because the QZ key list contains RecordCover and the
    // constructor's click list names the box for both families.
    RecCoverCheckBox->SetVisible(kx_);
    Place<ui::Label>(GroupBox14, "CoverXLabel", 10, 50, 20, 13, "X：");
    // Positions count from 0 and sizes from 1, in a picture of 352 by 288: the last column is 351
    // and the last row 287, while the largest area is 352 wide and 288 high.
    CoverXEdit = PlaceSpinEdit(GroupBox14, "CoverXEdit", 30, 46, 60, 0, 351);
    Place<ui::Label>(GroupBox14, "CoverYLabel", 96, 50, 20, 13, "Y：");
    CoverYEdit = PlaceSpinEdit(GroupBox14, "CoverYEdit", 116, 46, 60, 0, 287);
    Place<ui::Label>(GroupBox14, "CoverWLabel", 10, 82, 20, 13, "宽：");
    CoverWEdit = PlaceSpinEdit(GroupBox14, "CoverWEdit", 30, 78, 60, 1, 352);
    Place<ui::Label>(GroupBox14, "CoverHLabel", 96, 82, 20, 13, "高：");
    CoverHEdit = PlaceSpinEdit(GroupBox14, "CoverHEdit", 116, 78, 60, 1, 288);
    Place<ui::Label>(GroupBox14, "Label28", 10, 116, 170, 40, "区域大小范围：宽 1-352，高 1-288");

    if (!kx_) return;
    Place<ui::Label>(&sheet, "PrecisionLabel", 590, 20, 200, 13, "检测精度：");
    PrecisionTrackBar = PlaceTrackBar(&sheet, "PrecisionTrackBar", 586, 40, 160, 0, 100, 20);
    PrecisionEdit = ReadOnlyEdit(&sheet, "PrecisionEdit", 752, 42, 40);
    PrecisionEdit->SetText("20");
    Place<ui::Label>(&sheet, "PrecisionHighLabel", 592, 68, 20, 13, "高");
    Place<ui::Label>(&sheet, "PrecisionLowLabel", 726, 68, 20, 13, "低");
    Place<ui::Label>(&sheet, "TerminalNoLabel", 590, 104, 90, 13, "交易终端号：");
    TerminalNoEdit = Place<ui::Edit>(&sheet, "TerminalNoEdit", 686, 100, 100, 21);
    // Keeps the number beside the bar in step. Loading writes the edit as well, for the case where
    // the bar does not move.
    PrecisionTrackBar->OnChange = [this](ui::Control&) {
        PrecisionEdit->SetText(std::to_string(PrecisionTrackBar->Position()));
        form_.MarkModified();
    };
}

void VideoPage::BuildKXCompression(ui::TabSheet& sheet) {
    PageControl3 = Place<ui::PageControl>(&sheet, "PageControl3", 4, 4, 808, 330);
    auto* main = new ui::TabSheet(PageControl3, "TabSheet13", "主通道");
    auto* second = new ui::TabSheet(PageControl3, "TabSheet14", "子通道");

    // Stream is only a carrier: the controls are placed under the sheet, and the pointers are
    // copied into the members that the handlers and the load use. The main stream is built with
    // D1, the second without.
    const Stream m = PlaceStream(main, "", true);
    RateSetupGroupBox = m.setup, EncodeGroupBox = m.encode;
    IFrameTrackBar = m.bars.iframe, MaxRateTrackBar = m.bars.max_rate;
    QualityTrackBar = m.bars.quality;
    IFrameEdit = m.bars.iframe_edit, MaxRateEdit = m.bars.max_rate_edit;
    QualityEdit = m.bars.quality_edit;
    QCIFRadioBtn = m.qcif, CIFRadioBtn = m.cif, DCIFRadioBtn = m.dcif, D1RadioBtn = m.d1;
    CBRRadioBtn = m.cbr, VBRRadioBtn = m.vbr;
    const Stream s = PlaceStream(second, "Sub", false);
    SubIFrameTrackBar = s.bars.iframe, SubMaxRateTrackBar = s.bars.max_rate;
    SubQualityTrackBar = s.bars.quality;
    SubIFrameEdit = s.bars.iframe_edit, SubMaxRateEdit = s.bars.max_rate_edit;
    SubQualityEdit = s.bars.quality_edit;
    SubQCIFRadioBtn = s.qcif, SubCIFRadioBtn = s.cif, SubDCIFRadioBtn = s.dcif;
    SubCBRRadioBtn = s.cbr, SubVBRRadioBtn = s.vbr;

    auto* transmit = Place<ui::GroupBox>(&sheet, "VidFormatGroupBox", 8, 346, 260, 60, "传输模式");
    LineRadioBtn = Radio(transmit, "LineRadioBtn", 12, 26, 110, "窄带传输");
    LanRadioBtn = Radio(transmit, "LanRadioBtn", 130, 26, 110, "宽带传输");
    // The start choice agrees with the default 1 of TransmitMode, as LVERadioBtn below agrees with
    // the default 2 of RecordMode.
    LanRadioBtn->SetChecked(true);
    ModeGroupBox = Place<ui::GroupBox>(&sheet, "ModeGroupBox", 280, 346, 260, 60, "工作模式");
    LAVERadioBtn = Radio(ModeGroupBox, "LAVERadioBtn", 12, 26, 110, "音视频录像");
    LVERadioBtn = Radio(ModeGroupBox, "LVERadioBtn", 130, 26, 110, "视频录像");
    LVERadioBtn->SetChecked(true);
    CheckBox65 = Place<ui::CheckBox>(&sheet, "CheckBox65", 556, 366, 240, 17, "启动双编码压缩模式");

    // Board type 2 has neither the second stream nor the D1 and DCIF formats.
    if (BoardType == 2) {
        // The controls are hidden and not left out, because the key table and the constructor's
        // click list still refer to them.
        HideAll({CheckBox65, DCIFRadioBtn, D1RadioBtn});
        second->SetTabVisible(false);
    }

    // Attaches a handler that copies the bar's position to its edit. The inner lambda takes bar
    // and edit by value, since it runs long after this call has returned and its parameters are
    // gone. The two key-frame bars are left out because they also have to move each other.
    auto mirror = [this](ui::TrackBar* bar, ui::Edit* edit) {
        bar->OnChange = [this, bar, edit](ui::Control&) {
            edit->SetText(std::to_string(bar->Position()));
            form_.MarkModified();
        };
    };
    mirror(MaxRateTrackBar, MaxRateEdit);
    mirror(QualityTrackBar, QualityEdit);
    mirror(SubMaxRateTrackBar, SubMaxRateEdit);
    mirror(SubQualityTrackBar, SubQualityEdit);
    IFrameTrackBar->OnChange = [this](ui::Control&) { IFrameTrackBarChange(); };
    SubIFrameTrackBar->OnChange = [this](ui::Control&) { SubIFrameTrackBarChange(); };
    CheckBox65->OnClick = [this](ui::Control&) { CheckBox65Click(); };
}

// Reuses the KX block of bars and then changes it to the QZ ranges. Profile values reach the
// bit-rate and quality bars through ShowProfileValues, so those bars need handlers even though the
// user cannot move them.
void VideoPage::BuildQZCompression(ui::TabSheet& sheet) {
    RateSetupGroupBox =
        Place<ui::GroupBox>(&sheet, "RateSetupGroupBox", 8, 8, 480, 160, "压缩参数设置");
    const StreamBars m = PlaceStreamBars(RateSetupGroupBox, "");
    IFrameTrackBar = m.iframe, MaxRateTrackBar = m.max_rate, QualityTrackBar = m.quality;
    IFrameEdit = m.iframe_edit, MaxRateEdit = m.max_rate_edit, QualityEdit = m.quality_edit;
    // On QZ the interval is in seconds, 1 to 5, where KX has 25 to 250. The KX start position 100
    // lies outside the new range, so a new one is set, equal to the default of IFrameIntervalPS.
    IFrameTrackBar->SetRange(1, 5);
    IFrameTrackBar->SetPosition(4);
    Place<ui::Label>(RateSetupGroupBox, "IFrameSecondLabel", 424, 28, 40, 13, "秒");
    // No new position is needed here or for the quality: the start values 512 and 6 lie inside 56
    // to 2000 and 1 to 31.
    MaxRateTrackBar->SetRange(56, 2000);
    QualityTrackBar->SetRange(1, 31);
    // Bit rate and quality come from the encoding profile: shown, never edited.
    for (const char* name :
         {"MaxRateLabel", "MaxRateTrackBar", "MaxRateEdit", "MaxRateUnitLabel", "QualityLabel",
          "QualityTrackBar", "QualityEdit", "VBRHighLabel", "VBRLowLabel"})
        RateSetupGroupBox->FindControl(name)->SetEnabled(false);

    EncodeGroupBox = Place<ui::GroupBox>(&sheet, "EncodeGroupBox", 500, 8, 300, 76, "压缩模式设置");
    RadioButton1 = Radio(EncodeGroupBox, "RadioButton1", 12, 24, 270, "H.264 (较低CPU占用率)");
    RadioButton2 = Radio(EncodeGroupBox, "RadioButton2", 12, 48, 270, "WMV9");
    RadioButton1->SetChecked(true);
    auto* presets =
        Place<ui::GroupBox>(&sheet, "QualityGroupBox", 500, 92, 300, 76, "图像质量设置");
    RadioButton5 = Radio(presets, "RadioButton5", 12, 30, 66, "优秀");
    RadioButton6 = Radio(presets, "RadioButton6", 82, 30, 66, "良好");
    RadioButton7 = Radio(presets, "RadioButton7", 152, 30, 66, "标准");
    RadioButton8 = Radio(presets, "RadioButton8", 222, 30, 66, "一般");
    RadioButton7->SetChecked(true);
    auto* video = Place<ui::GroupBox>(&sheet, "VideoGroupBox", 8, 180, 480, 80, "视频设置");
    TrackBar5 = PlaceTrackBar(video, "TrackBar5", 104, 22, 260, 0, 2, 2);
    Place<ui::Label>(video, "Label5", 12, 52, 90, 13, "更好的图像");
    Place<ui::Label>(video, "Label6", 330, 52, 90, 13, "更快的视频");
    ModeGroupBox = Place<ui::GroupBox>(&sheet, "ModeGroupBox", 500, 180, 300, 80, "工作模式");
    LAVERadioBtn = Radio(ModeGroupBox, "LAVERadioBtn", 12, 30, 130, "音视频录像");
    LVERadioBtn = Radio(ModeGroupBox, "LVERadioBtn", 150, 30, 130, "视频录像");
    LVERadioBtn->SetChecked(true);
    auto* source = Place<ui::GroupBox>(&sheet, "VidSourceGroupBox", 8, 272, 480, 60, "视频源制式");
    PALRadioBtn = Radio(source, "PALRadioBtn", 12, 26, 100, "PAL");
    NTSCRadioBtn = Radio(source, "NTSCRadioBtn", 130, 26, 100, "NTSC");
    PALRadioBtn->SetChecked(true);
    // On QZ this box stands for FrameRateReduction, not for a second stream. It stays hidden, but
    // the key table reads and writes its state, so it has to exist.
    CheckBox65 =
        Place<ui::CheckBox>(&sheet, "CheckBox65", 500, 290, 300, 17, "显示帧率随捕获帧率而减少");
    CheckBox65->Hide();

    // Tags the presets 0 to 3 from left to right, so the list must keep this order. RadioButton6
    // gets 1, the number stored for it in EncodeMode and the last part of its profile keys, such
    // as "BitRate_H_1".
    int level = 0;
    for (ui::RadioButton* preset : {RadioButton5, RadioButton6, RadioButton7, RadioButton8}) {
        preset->SetTag(level++);
        preset->OnClick = [this, preset](ui::Control&) { RadioButton5Click(preset->Tag()); };
    }
    // A change of codec keeps the preset but reads other profile keys, so both bars have to be
    // filled again.
    for (ui::RadioButton* codec : {RadioButton1, RadioButton2})
        codec->OnClick = [this](ui::Control&) { RadioButton1Click(); };
    IFrameTrackBar->OnChange = [this](ui::Control&) { IFrameTrackBarChange(); };
    MaxRateTrackBar->OnChange = [this](ui::Control&) {
        MaxRateEdit->SetText(std::to_string(MaxRateTrackBar->Position()));
        form_.MarkModified();
    };
    QualityTrackBar->OnChange = [this](ui::Control&) {
        QualityEdit->SetText(std::to_string(QualityTrackBar->Position()));
        form_.MarkModified();
    };
}

// Builds the schedule and the record file settings. It runs after the compression tab and uses kx_
// for the choice of rows: QZ keeps the file length and the automatic start and stops there.
void VideoPage::BuildRecording(ui::TabSheet& sheet) {
    GroupBox13 = Place<ui::GroupBox>(&sheet, "GroupBox13", 8, 8, 450, 472, "录像时间表");
    Schedule = std::make_unique<ScheduleEditor>(form_, *GroupBox13, ScheduleKind::Record, 10, 20,
                                                430, 442);
    // Set only on KX, where CheckBox65 switches the second stream; the QZ box of that name is
    // about the frame rate.
    if (kx_) Schedule->SecondStreamBox = CheckBox65;

    GroupBox11 = Place<ui::GroupBox>(&sheet, "GroupBox11", 466, 8, 342, 472, "录像文件设置");
    // Places one line of label, number field and unit and returns the field alone. The labels are
    // created under the given names, so a caller that needs one gets it from the group box by
    // name, as is done for Label37 and Label38.
    auto row = [this](const char* label, const char* caption, const char* name, int top, int min,
                      int max, const char* unit_name, const char* unit) {
        Place<ui::Label>(GroupBox11, label, 12, top + 4, 180, 13, caption);
        auto* edit = PlaceSpinEdit(GroupBox11, name, 196, top, 70, min, max);
        Place<ui::Label>(GroupBox11, unit_name, 272, top + 4, 50, 13, unit);
        return edit;
    };
    SpinEdit1 = row("Label30", "录像文件长度：", "SpinEdit1", 24, 1, 999, "Label1", "分钟");
    AutoRunCheckBox =
        Place<ui::CheckBox>(GroupBox11, "AutoRunCheckBox", 12, 60, 300, 17, "自动启动录像时间表");
    CheckBox5 = Place<ui::CheckBox>(GroupBox11, "CheckBox5", 12, 90, 300, 17, "启动提前预录功能");
    SpinEdit2 = row("Label37", "预录时间：", "SpinEdit2", 116, 1, kx_ ? 999 : 60, "Label38", "秒");
    // FollowBoxes enables these two labels together with SpinEdit2, so they must be set before the
    // constructor calls it.
    Label37 = &GroupBox11->Get<ui::Label>("Label37");
    Label38 = &GroupBox11->Get<ui::Label>("Label38");
    if (!kx_) {
        // The QZ servers record without pre-recording: its keys are kept as stored.
        CheckBox5->SetEnabled(false);
        // PreRecord and PreRecTime are in the key run shared by both families, so QZ hides these
        // controls but keeps them for the key table.
        HideAll({CheckBox5, Label37, SpinEdit2, Label38});
        return;
    }
    SpinEdit7 = row("Label42", "录像文件保存时间：", "SpinEdit7", 160, 1, 365, "Label6", "天");
    SpinEdit10 =
        row("Label43", "敏感交易文件保存时间：", "SpinEdit10", 196, 1, 365, "Label18", "天");
    SpinEdit11 =
        row("Label47", "敏感交易录像文件长度：", "SpinEdit11", 232, 1, 999, "Label29", "分钟");
    SpinEdit12 =
        row("Label48", "敏感交易结束信息叠加：", "SpinEdit12", 268, 1, 999, "Label19", "秒");
}

// Sets the enabled state from the boxes alone and does not mark the form as modified, so the
// constructor and the load can call it too. With the date off and the time on, the date position
// stays enabled, because the time is drawn from the same two coordinates.
void VideoPage::FollowBoxes() {
    SetEnabled(
        {CamXLabel, CamXEdit, CamYLabel, CamYEdit, CameraNameLabel, CameraNameEdit, CamLabel},
        CameraCheckBox->Checked());
    SetEnabled({DateXLabel, DateXEdit, DateYLabel, DateYEdit},
               DateCheckBox->Checked() || TimeCheckBox->Checked());
    SetEnabled({Label37, SpinEdit2, Label38}, CheckBox5->Checked());
}

// The one click handler for the four boxes that other controls depend on; unlike the load, a click
// counts as a change by the user.
void VideoPage::FollowingBoxClick() {
    FollowBoxes();
    form_.MarkModified();
}

// Attached on KX only. The second stream's tab exists for the user only on board type 1; on
// another type the click neither shows the tab nor marks the form.
void VideoPage::CheckBox65Click() {
    if (BoardType != 1) return;
    form_.Get<ui::TabSheet>("TabSheet14").SetTabVisible(CheckBox65->Checked());
    form_.MarkModified();
}

// The second stream has no key-frame interval of its own: the two bars move together.
void VideoPage::IFrameTrackBarChange() {
    IFrameEdit->SetText(std::to_string(IFrameTrackBar->Position()));
    // QZ builds no second stream and uses this handler too, hence the test. On KX, moving the main
    // bar to 125 sets the second bar to 125, whose handler sets the main bar to 125 again; it is
    // already there, so the exchange ends.
    if (SubIFrameTrackBar) {
        SubIFrameTrackBar->SetPosition(IFrameTrackBar->Position());
        SubIFrameEdit->SetText(IFrameEdit->Text());
    }
    form_.MarkModified();
}

// The reverse direction of IFrameTrackBarChange. It needs no null test because only
// BuildKXCompression attaches it, when both bars exist. The key table knows just the main bar, so
// a move of this one is stored only because it is passed on here.
void VideoPage::SubIFrameTrackBarChange() {
    SubIFrameEdit->SetText(std::to_string(SubIFrameTrackBar->Position()));
    IFrameTrackBar->SetPosition(SubIFrameTrackBar->Position());
    IFrameEdit->SetText(SubIFrameEdit->Text());
    form_.MarkModified();
}

// Returns the tag, 0 to 3, of the checked preset. With none checked the result is 3, the same case
// kPreset falls back to.
int VideoPage::CheckedPreset() const {
    for (const ui::RadioButton* preset : {RadioButton5, RadioButton6, RadioButton7, RadioButton8})
        if (preset->Checked()) return preset->Tag();
    return 3;
}

// Fills the bit-rate and quality bars from the encoding profile, for QZ only, since KX has no
// codec buttons. With 16 channels, H.264 and level 2 it reads "BitRate_H_2" and "Quality_H_2" in
// "16 Chn Options"; WMV9 puts W in place of H. An absent key gives 256 or 5. The codec is taken
// from the buttons, so they must hold their final state before the call.
void VideoPage::ShowProfileValues(int level) {
    const platform::IniFile profile(StagedPath(form_.ProfileFileName));
    const std::string section = ChnOptionsSection(form_.ChannelCount);
    const std::string suffix =
        std::string(RadioButton2->Checked() ? "W" : "H") + "_" + std::to_string(level);
    MaxRateTrackBar->SetPosition(profile.ReadInteger(section, "BitRate_" + suffix, 256));
    QualityTrackBar->SetPosition(profile.ReadInteger(section, "Quality_" + suffix, 5));
}

// Takes the level from the clicked button's tag and so does not depend on which button is checked
// at that moment.
void VideoPage::RadioButton5Click(int level) {
    ShowProfileValues(level);
    form_.MarkModified();
}

void VideoPage::RadioButton1Click() {
    ShowProfileValues(CheckedPreset());
    form_.MarkModified();
}

// Decides which of DCIF and D1 the shown channel may choose, for KX on board type 1. It must run
// after the key table has loaded the channel, because it looks at D1RadioBtn, and it reads the
// other members from the file, so it sees stored formats only.
void VideoPage::ApplyD1GroupRule(const platform::IniFile& ini, int channel) {
    // The channel shown before may have been below class 2 and left this button disabled.
    SubDCIFRadioBtn->SetEnabled(true);
    // A channel that already has D1 keeps both buttons enabled, so the user can leave D1 and come
    // back to it. Without this early return the scan below would find the channel's own D1 and
    // disable the button that is checked.
    if (D1RadioBtn->Checked()) {
        SetEnabled({DCIFRadioBtn, D1RadioBtn}, true);
        return;
    }
    // A channel without a stored class reads as -1 and is treated like one below class 2.
    if (ini.ReadInteger(SectionName(kSection, channel), kBoardClass, -1) < 2) {
        SetEnabled({DCIFRadioBtn, D1RadioBtn, SubDCIFRadioBtn}, false);
        return;
    }
    // Every member of the group counts, also one past the channel count.
    bool d1 = false, dcif = false;
    // Integer division finds the first of the four: for channel 6, 6 / 4 * 4 is 4, so channels 4
    // to 7 are looked at. An absent format counts as 1, CIF, and blocks nothing.
    const int first = channel / 4 * 4;
    for (int n = first; n < first + 4; ++n) {
        const int mode = ini.ReadInteger(SectionName(kSection, n), kFormatKey, 1);
        d1 = d1 || mode == 3;
        dcif = dcif || mode == 4;
    }
    // One D1 in the group rules out both formats for the shown channel, while one DCIF rules out
    // only D1. With stored formats 1, 4, 1, 1 in channels 4 to 7, channel 6 may take DCIF but not
    // D1. The shown channel's own DCIF counts as well.
    DCIFRadioBtn->SetEnabled(!d1);
    D1RadioBtn->SetEnabled(!d1 && !dcif);
}

void VideoPage::LoadVideoChannelSettings() {
    // Declared first and alive until the method returns, so it spans every control change below
    // and the early return too.
    LoadingScope loading(form_);
    const int n = form_.CurVideoChn;
    const platform::IniFile ini(StagedPath(kFile));
    if (form_.VideoCopy().Marks(n)) {
        // The page goes on showing what is to be copied; only the channel's own values change.
        keys_->LoadOwn(ini, n);
        return;
    }
    // This comes before everything else because the following steps work from the loaded controls:
    // FollowBoxes from the boxes, the D1 rule from its button, the profile lookup from codec and
    // preset.
    keys_->Load(ini, n);
    FollowBoxes();
    if (kx_) {
        // On another board type the tab and the format buttons stay as BuildKXCompression left
        // them.
        if (BoardType == 1) {
            form_.Get<ui::TabSheet>("TabSheet14").SetTabVisible(CheckBox65->Checked());
            ApplyD1GroupRule(ini, n);
        }
        // The bars' mirrors also when a bar kept its position.
        for (auto [bar, edit] : {std::pair{PrecisionTrackBar, PrecisionEdit},
                                 {IFrameTrackBar, IFrameEdit},
                                 {MaxRateTrackBar, MaxRateEdit},
                                 {QualityTrackBar, QualityEdit},
                                 {SubMaxRateTrackBar, SubMaxRateEdit},
                                 {SubQualityTrackBar, SubQualityEdit}})
            edit->SetText(std::to_string(bar->Position()));
        // The second bar has no key of its own, so it is set from the loaded main bar. That is
        // also why the list above leaves it out.
        SubIFrameTrackBar->SetPosition(IFrameTrackBar->Position());
        SubIFrameEdit->SetText(IFrameEdit->Text());
    } else {
        // Needed when the bar does not move: it starts at 4 while its edit still has "100" from
        // PlaceStreamBars, so a stored 4 would otherwise leave the wrong number showing.
        IFrameEdit->SetText(std::to_string(IFrameTrackBar->Position()));
        // The profile values are not among the channel's keys, so they are looked up again for
        // each loaded channel.
        ShowProfileValues(CheckedPreset());
        MaxRateEdit->SetText(std::to_string(MaxRateTrackBar->Position()));
        QualityEdit->SetText(std::to_string(QualityTrackBar->Position()));
    }
    Schedule->Load(ini, n);
}

// Gives D1 (3) to the first channel of a group and CIF (1) to the other three. For first = 4 with
// all four of class 2, channel 4 gets 3 and channels 5 to 7 get 1, replacing any DCIF stored
// there. Members below class 2, or without a class, keep their format. It writes members whether
// or not the copy marks them.
void VideoPage::WriteD1Group(const platform::IniFile& ini, int first) {
    for (int c = first; c < first + 4; ++c) {
        const std::string section = SectionName(kSection, c);
        if (ini.ReadInteger(section, kBoardClass, -1) >= 2)
            WriteKey(ini.Path(), section, kFormatKey, c == first ? "3" : "1");
    }
}

void VideoPage::WriteVideoChannelSettings() {
    const platform::IniFile ini(StagedPath(kFile));
    ChannelCopyMask copy = form_.VideoCopy();
    // Without a pending copy only the shown channel is written, by the plain Write and with no
    // group handling.
    if (!copy.Pending) {
        keys_->Write(ini, form_.CurVideoChn);
        Schedule->Write(ini, form_.CurVideoChn);
        return;
    }
    // The schedule is turned into text once, before the loop, so every target gets the same seven
    // days.
    const std::array<std::string, 7> days = Schedule->BuildDays(true);
    // The family and board type are tested along with the button, which QZ does not have. The flag
    // goes to WriteCopy as well as to the group step, so that both agree on who sets the format.
    const bool d1_group = kx_ && BoardType == 1 && Checked(D1RadioBtn);
    ForEachWriteTarget(
        copy, form_.CurVideoChn,
        [&](int channel) {
            // The first flag tells WriteCopy whether the target is the shown channel, which
            // matters for keys such as CameraName, where only that channel takes the text from the
            // edit.
            keys_->WriteCopy(ini, channel, {channel == form_.CurVideoChn, d1_group});
            Schedule->WriteDays(ini, channel, days);
        },
        [&](int channel) {
            // Only a group's first channel (0, 4, 8 and so on) starts the group write, since one
            // call covers four channels; started from channel 5 it would run over into channel 8
            // of the next group.
            if (d1_group && channel % 4 == 0) WriteD1Group(ini, channel);
        });
}

}  // namespace quenmar
