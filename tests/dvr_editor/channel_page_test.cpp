// The channel video page over the sample devices: what it shows of each channel's picture,
// compression and record records, what a store puts back, copy-day and copy-to.
#include <cstring>

#include "dialogs/chn_select_form.h"
#include "dvr_editor/record_fields.h"
#include "tests/dvr_editor/dvr_fixture.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_COMPRESSION_INFO;
using hik_sdk::NET_DVR_COMPRESSIONCFG;
using hik_sdk::NET_DVR_PICCFG_EX;
using hik_sdk::NET_DVR_RECORD;

// Takes the whole object representation, reserved bytes and padding included, so a comparison also
// notices a byte that no control stands for. It suits plain records without pointers, where equal
// bytes mean equal settings.
template <class Record>
std::vector<std::uint8_t> BytesOf(const Record& r) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&r);
    // Two pointers in braces pick the vector's range constructor here, since a pointer does not
    // convert to a byte; the result is a copy that outlives r.
    return {b, b + sizeof r};
}

// The three records of channel c (counted from 0) as the device holds them.
struct Channel {
    // The member order matters: HeldChannel fills the struct by position.
    NET_DVR_PICCFG_EX picture;
    NET_DVR_COMPRESSIONCFG compression;
    NET_DVR_RECORD record;
};

class ChannelPageTest : public DvrEditorTest {
  protected:
    // The tests count channels from 0 and the device's get commands from 1, hence c + 1: channel 5
    // here is read as 6. Each call reads afresh, so a copy taken before Open serves as the
    // "before" state.
    Channel HeldChannel(int c) const {
        return {Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, c + 1),
                Held<NET_DVR_COMPRESSIONCFG>(hik_sdk::kGetCompressCfg, c + 1),
                Held<NET_DVR_RECORD>(hik_sdk::kGetRecordCfg, c + 1)};
    }
    // Reads the device at the moment of the call, so it belongs after the store under test. The
    // three records are compared apart, so a failure tells which one differs, and the trace names
    // the channel as the user counts it.
    void ExpectHeld(int c, const Channel& expected) const {
        SCOPED_TRACE("channel " + std::to_string(c + 1));
        const Channel held = HeldChannel(c);
        EXPECT_EQ(BytesOf(held.picture), BytesOf(expected.picture));
        EXPECT_EQ(BytesOf(held.compression), BytesOf(expected.compression));
        EXPECT_EQ(BytesOf(held.record), BytesOf(expected.record));
    }
};

TChannelPage& Page(TDVRSysSetForm& f) {
    return *f.ChannelPage;
}

// The channel page on top, with `sheet` of its page control, and channel c shown.
void ShowChannel(TDVRSysSetForm& f, int c, ui::TabSheet* sheet = nullptr) {
    // Index 2 is the channel page; the motion page, used in one test below, is index 3.
    f.PageControl1->SetActivePageIndex(2);
    // Without a sheet the inner page control stays where it was, which is enough for tests that
    // set controls directly.
    if (sheet) Page(f).PageControl2->SetActivePage(sheet);
    // Comes last and loads the channel's records into the controls, so edits made before this call
    // are lost; call it before editing.
    Page(f).SelectChnTabSet->UserSelect(c);
}

// Answers the next selection dialog: ticks `rows`, then OK or Cancel.
void AnswerDialog(std::vector<int> rows, bool ok, int* item_count = nullptr) {
    // The driver runs later, when the dialog comes up, so it must be queued before the click that
    // opens it. It captures rows and ok by value for that reason; item_count is a bare pointer,
    // and its target must still exist then.
    ui::testing::PushDriver([rows, ok, item_count](ui::Form& shown) {
        // The cast to a reference throws std::bad_cast if some other form comes up, so a wrong
        // dialog cannot pass as the expected one.
        auto& d = dynamic_cast<TChnSelectForm&>(shown);
        if (item_count) *item_count = d.ItemCount;
        // Rows count from 0 and are only ticked here; a row that is not named stays as the dialog
        // opened it. The ticks are made for Cancel too, so a test can show that they are then
        // dropped.
        for (const int r : rows) d.ChnListView->UserCheck(r, true);
        (ok ? d.BitBtn1 : d.BitBtn2)->UserClick();
    });
}

// The five lists come in the order of their control numbers: stream type, picture quality,
// resolution, frame rate, bitrate type. The record keeps these fields in another order, so a
// caller passes the controls by number and not by record offset.
void ExpectStream(const std::array<ui::ComboBox*, 5>& combos, const ui::ComboBox& bitrate,
                  const ui::Edit& custom, const NET_DVR_COMPRESSION_INFO& s) {
    EXPECT_EQ(combos[0]->ItemIndex(), s.byStreamType);
    EXPECT_EQ(combos[1]->ItemIndex(), s.byPicQuality);
    EXPECT_EQ(combos[2]->ItemIndex(), s.byResolution);
    EXPECT_EQ(combos[3]->ItemIndex(), static_cast<int>(s.dwVideoFrameRate));
    EXPECT_EQ(combos[4]->ItemIndex(), s.byBitrateType);
    // Values up to 23 belong to the list, and anything above is custom, whether or not bit 31 is
    // set. The edit shows the number without that bit: 0x80000000 | 3000 reads "3000", and a plain
    // 24 reads "24".
    if (s.dwVideoBitrate > 23) {
        EXPECT_EQ(bitrate.SelectedText(), "自定义");
        EXPECT_EQ(custom.Text(), std::to_string(s.dwVideoBitrate & 0x7FFFFFFF));
        EXPECT_TRUE(custom.Enabled());
    } else {
        // The list starts at value 2, so 2 is item 0 and 23 is item 21, just before the custom
        // item 22. The cast comes before the subtraction: value 1 then gives -1, nothing selected,
        // where unsigned arithmetic would wrap.
        EXPECT_EQ(bitrate.ItemIndex(), static_cast<int>(s.dwVideoBitrate) - 2);
        EXPECT_EQ(custom.Text(), "0");
        EXPECT_FALSE(custom.Enabled());
    }
}

// The parameter is the name of the sample that UseDevice loads, so each TEST_P below runs once for
// "small" and once for "large".
class ChannelSampleTest : public ChannelPageTest,
                          public ::testing::WithParamInterface<const char*> {};

// Every control against its own field, on every channel of both samples (where neighbouring
// fields hold different values, so a swapped offset shows).
TEST_P(ChannelSampleTest, EveryChannelShowsItsOwnRecords) {
    UseDevice(GetParam());
    Open([this](TDVRSysSetForm& f) {
        TChannelPage& p = Page(f);
        // The walk uses one open form, so a control that a switch fails to reload would still show
        // the previous channel and fail here.
        for (int c = 0; c < f.ChannelCount; ++c) {
            SCOPED_TRACE("channel " + std::to_string(c + 1));
            ShowChannel(f, c);
            const Channel h = HeldChannel(c);
            const NET_DVR_PICCFG_EX& pic = h.picture;
            EXPECT_EQ(p.CameraNameEdit->Text(), FieldText(pic.sChanName));
            EXPECT_EQ(p.CameraCheckBox->Checked(), pic.dwShowChanName != 0);
            EXPECT_EQ(p.CamXEdit->Text(), std::to_string(pic.wShowNameTopLeftX));
            EXPECT_EQ(p.CamYEdit->Text(), std::to_string(pic.wShowNameTopLeftY));
            // The enabled state has to follow the record on loading as well, not just a click on
            // the box.
            EXPECT_EQ(p.CameraNameEdit->Enabled(), pic.dwShowChanName != 0);
            EXPECT_EQ(p.DateCheckBox->Checked(), pic.dwShowOsd != 0);
            EXPECT_EQ(p.DateXEdit->Text(), std::to_string(pic.wOSDTopLeftX));
            EXPECT_EQ(p.DateYEdit->Text(), std::to_string(pic.wOSDTopLeftY));
            EXPECT_EQ(p.WeekCheckBox->Enabled(), pic.dwShowOsd != 0);
            EXPECT_EQ(p.DateTypeComboBox->ItemIndex(), pic.byOSDType);
            EXPECT_EQ(p.WeekCheckBox->Checked(), pic.byDispWeek != 0);
            // The attribute counts from 1: 1 to 4 are items 0 to 3, and 0 gives -1, no item. The
            // byte is promoted to int first, so the 0 does not wrap.
            EXPECT_EQ(p.DateAttrComboBox->ItemIndex(), pic.byOSDAttrib - 1);

            ExpectStream(
                {p.RecComboBox1, p.RecComboBox2, p.RecComboBox3, p.RecComboBox4, p.RecComboBox5},
                *p.RecComboBox6, *p.RecEdit1, h.compression.struRecordPara);
            ExpectStream(
                {p.NetComboBox1, p.NetComboBox2, p.NetComboBox3, p.NetComboBox4, p.NetComboBox5},
                *p.NetComboBox6, *p.NetEdit1, h.compression.struNetPara);

            const NET_DVR_RECORD& rec = h.record;
            EXPECT_EQ(p.AutoRunChkBox->Checked(), rec.dwRecord != 0);
            EXPECT_EQ(p.RecLenComboBox->ItemIndex(), static_cast<int>(rec.dwRecordTime));
            EXPECT_EQ(p.PreRecComboBox->ItemIndex(), static_cast<int>(rec.dwPreRecordTime));
            // Schedule controls are found by name, with the day as the last digit, 0 for Monday to
            // 6 for Sunday. A 0 before the day marks the all-day box and its type list.
            for (int d = 0; d < 7; ++d) {
                const std::string day = std::to_string(d);
                const bool all_day = rec.struRecAllDay[d].wAllDayRecord != 0;
                EXPECT_EQ(f.Get<ui::CheckBox>("RecCheckBox0" + day).Checked(), all_day) << d;
                EXPECT_EQ(f.Get<ui::ComboBox>("RecTypeComboBox0" + day).ItemIndex(),
                          rec.struRecAllDay[d].byRecordType);
                for (int s = 0; s < 4; ++s) {
                    const auto& seg = rec.struRecordSched[d][s];
                    // The order follows the edits of a segment from left to right in number: start
                    // hour, start minute, stop hour, stop minute.
                    const std::uint8_t bytes[] = {
                        seg.struRecordTime.byStartHour, seg.struRecordTime.byStartMin,
                        seg.struRecordTime.byStopHour, seg.struRecordTime.byStopMin};
                    // The edits of a day are numbered 1 to 16, four for each segment. Segment 3,
                    // stop minute (j = 3) on day 6 is 4 * 3 + 3 + 1 = 16, so its name is
                    // "RecEdit166".
                    for (int j = 0; j < 4; ++j)
                        EXPECT_EQ(
                            f.Get<ui::Edit>("RecEdit" + std::to_string(4 * s + j + 1) + day).Text(),
                            std::to_string(bytes[j]))
                            << "day " << d << " segment " << s;
                    // The segment lists are numbered from 1, because number 0 is the day's all-day
                    // type.
                    EXPECT_EQ(f.Get<ui::ComboBox>("RecTypeComboBox" + std::to_string(s + 1) + day)
                                  .ItemIndex(),
                              seg.byRecordType);
                }
            }

            const auto& lost = pic.struVILost;
            EXPECT_EQ(p.VideoLostDetectChkBox->Checked(), lost.byEnableHandleVILost != 0);
            EXPECT_EQ(p.GroupBox16->Enabled(), lost.byEnableHandleVILost != 0);
            // One word holds the four responses: bits 1, 2 and 4 are the three boxes, and bit 8
            // says that alarm outputs are triggered.
            const std::uint32_t type = lost.strVILostHandleType.dwHandleType;
            EXPECT_EQ(p.VideoLostChkBox1->Checked(), (type & 1) != 0);
            EXPECT_EQ(p.VideoLostChkBox2->Checked(), (type & 2) != 0);
            EXPECT_EQ(p.VideoLostChkBox3->Checked(), (type & 4) != 0);
            // An assertion, because the loop after it asks for rows by index. It leaves just this
            // lambda, not the whole test.
            ASSERT_EQ(p.OutputChnListView4->Count(), f.AlarmOutCount);
            // An output shows as ticked only if bit 8 is set as well; marks left in the record
            // without that bit are not shown.
            for (int j = 0; j < f.AlarmOutCount; ++j)
                EXPECT_EQ(p.OutputChnListView4->Checked(j),
                          (type & 8) && lost.strVILostHandleType.byRelAlarmOut[j]);
            // The video loss edits use the same numbering: 14 is 4 * 3 + 1 + 1, the start minute
            // of segment 3. One edit for each day is enough to show a slip in either day or
            // segment.
            for (int d = 0; d < 7; ++d)
                EXPECT_EQ(f.Get<ui::Edit>("VideoLostEdit14" + std::to_string(d)).Text(),
                          std::to_string(lost.struAlarmTime.struTime[d][3].byStartMin));
        }
    });
}

// Walking every channel of the channel and motion pages and storing without an edit gives the
// device back every byte.
TEST_P(ChannelSampleTest, AnUntouchedStoreAfterEveryChannelWritesEveryRecordAsRead) {
    UseDevice(GetParam());
    // Taken after UseDevice and before Open, so it is the sample as it was put in place.
    const auto before = DeviceFiles();
    Open([](TDVRSysSetForm& f) {
        for (int c = 0; c < f.ChannelCount; ++c) {
            ShowChannel(f, c);
            // Stores straight after loading, so a field whose reading and writing are not exact
            // inverses turns up as a changed byte. The form stays in use, and the walk goes on.
            f.BitBtn2->UserClick();
            // The motion page works on the same channel c. The next round's ShowChannel brings the
            // channel page back to the front.
            f.PageControl1->UserSelect(3);
            f.MotionPage->AlarmChnTabSet->UserSelect(c);
            f.BitBtn2->UserClick();
        }
        f.BitBtn1->UserClick();
    });
    // A conversion error would stop the store and leave the files alone, so equal files prove
    // something only when no message was shown.
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(DeviceFiles() == before);
}

// The generated name becomes part of the test's name, and googletest accepts only letters, digits
// and underscores there; a new sample name must keep to that.
INSTANTIATE_TEST_SUITE_P(Samples, ChannelSampleTest, ::testing::Values("small", "large"),
                         [](const auto& info) { return std::string(info.param); });

// Every control of one channel changed: each reaches its own field, nothing else changes, and
// the other channels keep every byte.
TEST_F(ChannelPageTest, EveryEditReachesItsOwnFieldAndNoOther) {
    // Channel index 5 and its neighbour 6 need a sample of at least seven channels.
    UseDevice("large");
    const int c = 5;
    const Channel before = HeldChannel(c);
    const Channel neighbour = HeldChannel(c + 1);
    // The lambda uses c without capturing it, which works because c is a const int with a constant
    // initializer; a c computed at run time would have to be captured.
    Open([](TDVRSysSetForm& f) {
        TChannelPage& p = Page(f);
        ShowChannel(f, c);
        p.CameraNameEdit->SetText("北门");
        // The boxes are flipped rather than set, so the edit is a real change whatever the sample
        // holds; the expected record flips the same fields.
        p.CameraCheckBox->SetChecked(!p.CameraCheckBox->Checked());
        p.CamXEdit->SetText("704");
        // The leading blank is deliberate: the store has to read this as 576.
        p.CamYEdit->SetText(" 576");
        p.DateCheckBox->SetChecked(!p.DateCheckBox->Checked());
        p.DateXEdit->SetText("9");
        p.DateYEdit->SetText("999");
        p.DateAttrComboBox->SetItemIndex(3);
        p.DateTypeComboBox->SetItemIndex(0);
        p.WeekCheckBox->SetChecked(!p.WeekCheckBox->Checked());
        // Stream type, picture quality, resolution, frame rate, bitrate type: no two alike.
        const int rec_items[] = {1, 4, 2, 13, 0};
        const int net_items[] = {0, 5, 3, 7, 1};
        // These lists take the item index as the stored value, so rec_items and net_items appear
        // again in the expected records, in the order of the record's fields.
        for (int k = 0; k < 5; ++k) {
            f.Get<ui::ComboBox>("RecComboBox" + std::to_string(k + 1)).SetItemIndex(rec_items[k]);
            f.Get<ui::ComboBox>("NetComboBox" + std::to_string(k + 1)).SetItemIndex(net_items[k]);
        }
        // The bitrate lists are then worked as a user would, with their sheet in front, so that
        // choosing an item also switches its edit on or off.
        p.PageControl2->SetActivePage(p.TabSheet4);
        // Item 22 is the custom bitrate. It is chosen before the text is set, since the store
        // takes the edit's number only for this item.
        p.RecComboBox6->UserSelect(22);
        p.RecEdit1->SetText("2500");
        p.NetComboBox6->UserSelect(0);

        p.AutoRunChkBox->SetChecked(!p.AutoRunChkBox->Checked());
        p.RecLenComboBox->SetItemIndex(6);
        p.PreRecComboBox->SetItemIndex(0);
        // Day 3 becomes all-day with type 0, while day 6 below loses just its all-day flag and has
        // to keep its type.
        f.Get<ui::CheckBox>("RecCheckBox03").SetChecked(true);
        f.Get<ui::ComboBox>("RecTypeComboBox03").SetItemIndex(0);
        f.Get<ui::CheckBox>("RecCheckBox06").SetChecked(false);
        f.Get<ui::Edit>("RecEdit22").SetText("59");   // Wednesday, segment 0, start minute
        f.Get<ui::Edit>("RecEdit166").SetText("23");  // Sunday, segment 3, stop minute
        // List 4 of day 2 is segment 3 on Wednesday, the same day as the edited minute above but
        // in another segment.
        f.Get<ui::ComboBox>("RecTypeComboBox42").SetItemIndex(5);

        p.VideoLostDetectChkBox->SetChecked(!p.VideoLostDetectChkBox->Checked());
        p.VideoLostChkBox1->SetChecked(!p.VideoLostChkBox1->Checked());
        p.VideoLostChkBox2->SetChecked(!p.VideoLostChkBox2->Checked());
        p.VideoLostChkBox3->SetChecked(!p.VideoLostChkBox3->Checked());
        // Leaves output 2 as the one ticked among the first four, whatever was marked before; this
        // also has to set bit 8 of the handling word.
        for (int j = 0; j < 4; ++j) p.OutputChnListView4->SetChecked(j, j == 2);
        f.Get<ui::Edit>("VideoLostEdit95").SetText("17");  // Saturday, segment 2, start hour
        f.BitBtn1->UserClick();
    });
    EXPECT_TRUE(Messages().empty());

    // Starts from the record as read and changes only the edited fields, so every other byte,
    // reserved ones included, must come back untouched.
    Channel e = before;
    NET_DVR_PICCFG_EX& pic = e.picture;
    // The store has to clear the rest of the field: if the old name was longer, its tail must not
    // remain behind the new four bytes.
    std::memset(pic.sChanName, 0, sizeof pic.sChanName);
    std::memcpy(pic.sChanName, "\xB1\xB1\xC3\xC5", 4);  // 北门 in GBK
    // Negation gives 0 or 1, and that is also what a check box stores, so a flag that was on
    // becomes 0 and one that was off becomes exactly 1.
    pic.dwShowChanName = !before.picture.dwShowChanName;
    // The positions are expected without regard to the flag above: edits that are greyed because
    // the name is hidden are stored all the same.
    pic.wShowNameTopLeftX = 704;
    pic.wShowNameTopLeftY = 576;
    pic.dwShowOsd = !before.picture.dwShowOsd;
    pic.wOSDTopLeftX = 9;
    pic.wOSDTopLeftY = 999;
    pic.byOSDAttrib = 4;
    pic.byOSDType = 0;
    pic.byDispWeek = !before.picture.byDispWeek;
    // Stream type, resolution, bitrate type, picture quality, bitrate, frame rate.
    e.compression.struRecordPara = {1, 2, 0, 4, 0x80000000u | 2500, 13};
    // net_items {0, 5, 3, 7, 1} in record order: stream type 0, resolution 3, bitrate type 1,
    // quality 5, then bitrate 0 + 2 = 2 for the first list item, and frame rate 7.
    e.compression.struNetPara = {0, 3, 1, 5, 2, 7};
    e.record.dwRecord = !before.record.dwRecord;
    e.record.dwRecordTime = 6;
    e.record.dwPreRecordTime = 0;
    // The whole entry is replaced, so its last member is expected to be 0, while for day 6 only
    // the flag changes.
    e.record.struRecAllDay[3] = {1, 0, 0};
    e.record.struRecAllDay[6].wAllDayRecord = 0;
    e.record.struRecordSched[2][0].struRecordTime.byStartMin = 59;
    e.record.struRecordSched[6][3].struRecordTime.byStopMin = 23;
    e.record.struRecordSched[2][3].byRecordType = 5;
    auto& lost = pic.struVILost;
    lost.byEnableHandleVILost = !before.picture.struVILost.byEnableHandleVILost;
    // The three box bits are inverted and bit 8 is added for the ticked output. An old value of 5
    // gives ~5 & 7 = 2, so 10 is expected.
    lost.strVILostHandleType.dwHandleType =
        8 + (~before.picture.struVILost.strVILostHandleType.dwHandleType & 7);
    // The count is given because the text has zero bytes in it; a string copy would stop at the
    // first one.
    std::memcpy(lost.strVILostHandleType.byRelAlarmOut, "\0\0\1\0", 4);
    lost.struAlarmTime.struTime[5][2].byStartHour = 17;
    ExpectHeld(c, e);
    // Channel 7 was never shown, so a store that writes with a wrong channel index would be seen
    // here.
    ExpectHeld(c + 1, neighbour);
}

TEST_F(ChannelPageTest, ListsShowTheirFallbackItemForValuesOutsideThem) {
    UseDevice("small");
    Patch<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1, [](NET_DVR_PICCFG_EX& p) {
        // The date type list falls back to its first item, but the attribute list to its last one,
        // item 3.
        p.byOSDType = 4;
        p.byOSDAttrib = 9;
    });
    Patch<NET_DVR_COMPRESSIONCFG>(hik_sdk::kGetCompressCfg, 1, [](NET_DVR_COMPRESSIONCFG& c) {
        // In record order: stream type 2, resolution 5, bitrate type 2, quality 6, bitrate 10,
        // frame rate 14. The bitrate is left at a listed value, as the bitrate list has no
        // fallback item; it has a test of its own.
        c.struRecordPara = {2, 5, 2, 6, 10, 14};
        // The same fields again, further out of range up to the largest byte, and the same items
        // are expected.
        c.struNetPara = {7, 9, 7, 255, 3, 99};
    });
    Patch<NET_DVR_RECORD>(hik_sdk::kGetRecordCfg, 1, [](NET_DVR_RECORD& r) {
        // Item 6 of the record length is valid, so 7 is the first value past the list. It falls
        // back to item 6, while the pre-record time falls back to item 0.
        r.dwRecordTime = 7;
        r.dwPreRecordTime = 8;
        r.struRecAllDay[1].byRecordType = 6;
        // Day 4, segment 2, so the list to look at is "RecTypeComboBox34".
        r.struRecordSched[4][2].byRecordType = 200;
    });
    // No channel is selected here: the form opens with channel 1 shown, which is the patched one.
    Open([](TDVRSysSetForm& f) {
        const TChannelPage& p = Page(f);
        // The fallback differs from list to list and is not simply the first item, so each
        // expected item is written out. The failure message adds the control's name.
        const std::pair<const ui::ComboBox*, int> shown[] = {
            {p.DateTypeComboBox, 0},
            {p.DateAttrComboBox, 3},
            {p.RecComboBox1, 1},
            {p.RecComboBox2, 2},
            {p.RecComboBox3, 1},
            {p.RecComboBox4, 0},
            {p.RecComboBox5, 0},
            {p.NetComboBox1, 1},
            {p.NetComboBox2, 2},
            {p.NetComboBox3, 1},
            {p.NetComboBox4, 0},
            {p.NetComboBox5, 0},
            {p.RecLenComboBox, 6},
            {p.PreRecComboBox, 0},
            {&f.Get<ui::ComboBox>("RecTypeComboBox01"), 0},
            {&f.Get<ui::ComboBox>("RecTypeComboBox34"), 0},
        };
        for (auto [list, item] : shown) EXPECT_EQ(list->ItemIndex(), item) << list->Name();
    });
}

// A bitrate past the list is a custom value: shown in the edit, written with bit 31 set.
TEST_F(ChannelPageTest, BitratesOfTheListAndCustomOnes) {
    // An untouched store changes just one of these values: a plain 24 comes back as 0x80000018,
    // since a custom value is written with bit 31. For 0xFFFFFFFF the edit shows the lower 31
    // bits, and putting bit 31 back gives the same word.
    struct {
        std::uint32_t value;
        const char* item;
        const char* edit;
        std::uint32_t stored;  // after an untouched store
    } cases[] = {
        {2, "32K", "0", 2},
        {23, "2048K", "0", 23},
        {24, "自定义", "24", 0x80000018u},
        {0x80000000u | 3000, "自定义", "3000", 0x80000000u | 3000},
        {0xFFFFFFFFu, "自定义", "2147483647", 0xFFFFFFFFu},
        {1, "", "0", 1},  // no item stands for it: kept as read
        {0, "", "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Clears what the previous case stored, so that every case starts from the sample.
        fs::remove_all(Device());
        UseDevice("small");
        // Patch counts channels from 1, so this is the channel that ShowChannel(f, 1) selects.
        // Using the second one also shows that the value is taken from the selected channel.
        Patch<NET_DVR_COMPRESSIONCFG>(hik_sdk::kGetCompressCfg, 2, [&](NET_DVR_COMPRESSIONCFG& r) {
            r.struNetPara.dwVideoBitrate = c.value;
        });
        Open([&](TDVRSysSetForm& f) {
            ShowChannel(f, 1);
            EXPECT_EQ(Page(f).NetComboBox6->SelectedText(), c.item);
            EXPECT_EQ(Page(f).NetEdit1->Text(), c.edit);
            f.BitBtn1->UserClick();
        });
        EXPECT_EQ(
            Held<NET_DVR_COMPRESSIONCFG>(hik_sdk::kGetCompressCfg, 2).struNetPara.dwVideoBitrate,
            c.stored);
    }

    // Choosing: a listed item stores its index + 2, the custom one the edit's number; the edit
    // takes input only while the custom item is chosen.
    fs::remove_all(Device());
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        TChannelPage& p = Page(f);
        ShowChannel(f, 0, p.TabSheet4);
        // The edit has to become enabled with the choice itself, before any store or reload.
        p.RecComboBox6->UserSelect(22);
        EXPECT_TRUE(p.RecEdit1->Enabled());
        // Blanks on both sides must not stop the conversion; the reload below shows the bare
        // "3000".
        p.RecEdit1->SetText(" 3000 ");
        p.NetComboBox6->UserSelect(2);
        EXPECT_FALSE(p.NetEdit1->Enabled());
        f.BitBtn1->UserClick();
        // Going to another channel and back makes the controls load from the stored records, so
        // the checks below do not just see what was typed.
        ShowChannel(f, 1);
        ShowChannel(f, 0);
        EXPECT_EQ(p.RecComboBox6->SelectedText(), "自定义");
        EXPECT_EQ(p.RecEdit1->Text(), "3000");
    });
    const auto held = Held<NET_DVR_COMPRESSIONCFG>(hik_sdk::kGetCompressCfg, 1);
    EXPECT_EQ(held.struRecordPara.dwVideoBitrate, 0x80000000u | 3000);
    // Item 2 of the list stands for 2 + 2 = 4, stored without bit 31.
    EXPECT_EQ(held.struNetPara.dwVideoBitrate, 4u);
}

TEST_F(ChannelPageTest, TextAttributesCountFromOne) {
    // An untouched 0 stays 0, as no item is selected, but an untouched 9 is stored as 4, because
    // the list shows it as item 3 and the store writes item + 1. In the last case 2 shows as item
    // 1, and choosing item 2 stores 3.
    struct {
        std::uint8_t value;
        int item;
        int chosen;  // -1: left as shown
        std::uint8_t stored;
    } cases[] = {
        {0, -1, -1, 0}, {0, -1, 0, 1}, {1, 0, -1, 1}, {4, 3, -1, 4}, {9, 3, -1, 4}, {2, 1, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " chosen " + std::to_string(c.chosen));
        fs::remove_all(Device());
        UseDevice("small");
        Patch<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1,
                                 [&](NET_DVR_PICCFG_EX& p) { p.byOSDAttrib = c.value; });
        Open([&](TDVRSysSetForm& f) {
            EXPECT_EQ(Page(f).DateAttrComboBox->ItemIndex(), c.item);
            if (c.chosen >= 0) Page(f).DateAttrComboBox->SetItemIndex(c.chosen);
            f.BitBtn1->UserClick();
        });
        EXPECT_EQ(Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1).byOSDAttrib, c.stored);
    }
}

// A bitrate that no item stands for (0 or 1) reaches the copy targets as the shown channel
// holds it; a target's own bitrate does not stay.
TEST_F(ChannelPageTest, CopyToCarriesABitrateOfNoItem) {
    for (const std::uint32_t shown : {0u, 1u}) {
        SCOPED_TRACE(shown);
        fs::remove_all(Device());
        UseDevice("small");
        // Channel 1 holds the value without an item, channel 2 a listed bitrate and channel 3 a
        // custom one. All three differ, so the result tells which channel a value came from.
        const std::uint32_t own[] = {shown, 9, 0x80000000u | 700};
        for (int c = 0; c < 3; ++c)
            Patch<NET_DVR_COMPRESSIONCFG>(
                hik_sdk::kGetCompressCfg, c + 1,
                [&](NET_DVR_COMPRESSIONCFG& r) { r.struNetPara.dwVideoBitrate = own[c]; });
        Open([](TDVRSysSetForm& f) {
            ShowChannel(f, 0);
            EXPECT_EQ(Page(f).NetComboBox6->ItemIndex(), -1);
            // Row 1 is channel 2, the single target. The answer has to be queued before BitBtn7
            // opens the dialog.
            AnswerDialog({1}, true);
            EXPECT_TRUE(Page(f).BitBtn7->UserClick());
            // BitBtn7 only marks the targets; it is this store that writes the shown settings to
            // them.
            f.BitBtn1->UserClick();
        });
        auto held = [this](int c) {
            return Held<NET_DVR_COMPRESSIONCFG>(hik_sdk::kGetCompressCfg, c + 1)
                .struNetPara.dwVideoBitrate;
        };
        EXPECT_EQ(held(0), shown);
        EXPECT_EQ(held(1), shown);
        // Channel 3 was not ticked and keeps its custom 700.
        EXPECT_EQ(held(2), own[2]);
    }
}

// A shown channel whose attribute selects no item hands its 0 to the copy targets, as it
// shows; a target with an attribute of its own does not keep it.
TEST_F(ChannelPageTest, CopyToCarriesATextAttributeOfNoItem) {
    UseDevice("small");
    // Source, target and bystander get 0, 3 and 2. The target's own 3 must give way to the 0, and
    // the bystander's 2 shows that the copy goes no further.
    Patch<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1,
                             [](NET_DVR_PICCFG_EX& p) { p.byOSDAttrib = 0; });
    Patch<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 2,
                             [](NET_DVR_PICCFG_EX& p) { p.byOSDAttrib = 3; });
    Patch<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 3,
                             [](NET_DVR_PICCFG_EX& p) { p.byOSDAttrib = 2; });
    Open([](TDVRSysSetForm& f) {
        ShowChannel(f, 0);
        EXPECT_EQ(Page(f).DateAttrComboBox->ItemIndex(), -1);
        AnswerDialog({1}, true);
        EXPECT_TRUE(Page(f).BitBtn7->UserClick());
        f.BitBtn1->UserClick();
    });
    EXPECT_EQ(Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1).byOSDAttrib, 0);
    EXPECT_EQ(Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 2).byOSDAttrib, 0);
    EXPECT_EQ(Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 3).byOSDAttrib, 2);
}

TEST_F(ChannelPageTest, TheCheckBoxesEnableWhatTheyGovern) {
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        TChannelPage& p = Page(f);
        ShowChannel(f, 0, p.TabSheet4);
        // Off first and then on, so whatever state the sample loads, the last step is a real
        // change and both states are checked.
        for (const bool on : {false, true}) {
            p.CameraCheckBox->SetChecked(on);
            // The list type is spelled out because the controls have different classes and a
            // braced list could not deduce a common one.
            for (ui::Control* c : std::initializer_list<ui::Control*>{
                     p.CameraNameLabel, p.CameraNameEdit, p.CamXLabel, p.CamXEdit, p.CamYLabel,
                     p.CamYEdit})
                EXPECT_EQ(c->Enabled(), on) << c->Name();
            p.DateCheckBox->SetChecked(on);
            for (ui::Control* c : std::initializer_list<ui::Control*>{
                     p.DateXLabel, p.DateXEdit, p.DateYLabel, p.DateYEdit, p.DateAttrLabel,
                     p.DateAttrComboBox, p.DateTypeLabel, p.DateTypeComboBox, p.WeekCheckBox})
                EXPECT_EQ(c->Enabled(), on) << c->Name();
            p.VideoLostDetectChkBox->SetChecked(on);
            for (ui::Control* c : std::initializer_list<ui::Control*>{
                     p.Label23, p.VideoLostChkBox1, p.VideoLostChkBox2, p.VideoLostChkBox3,
                     p.OutputChnListView4, p.GroupBox16})
                EXPECT_EQ(c->Enabled(), on) << c->Name();
            // The time edits are not switched one by one: GroupBox16 is disabled around them, so
            // the check has to take the parents into account and not just the edit's own flag.
            EXPECT_EQ(f.Get<ui::Edit>("VideoLostEdit10").EffectivelyEnabled(), on);
        }
    });
}

// An all-day day keeps its times in the record; its edits are grey and off, and only its
// all-day type can be chosen.
TEST_F(ChannelPageTest, TheAllDayBoxGreysTheDaysTimes) {
    UseDevice("small");
    // Sets every day's flag, so day 0 is surely not all-day and day 1 surely is, whatever the
    // sample holds.
    Patch<NET_DVR_RECORD>(hik_sdk::kGetRecordCfg, 1, [](NET_DVR_RECORD& r) {
        for (auto& day : r.struRecAllDay) day.wAllDayRecord = 0;
        r.struRecAllDay[1].wAllDayRecord = 1;
    });
    // Read after the patch, so that the final comparison is against the patched record.
    const auto before = Held<NET_DVR_RECORD>(hik_sdk::kGetRecordCfg, 1);
    Open([](TDVRSysSetForm& f) {
        auto expect_day = [&f](int d, bool all_day) {
            const std::string day = std::to_string(d);
            // Checks both the enabled state and the colour, since a greyed edit has to be switched
            // off and also look it.
            for (int k = 1; k <= 16; ++k) {
                const auto& e = f.Get<ui::Edit>("RecEdit" + std::to_string(k) + day);
                EXPECT_EQ(e.Enabled(), !all_day) << e.Name();
                EXPECT_EQ(e.GetColor(), all_day ? ui::clBtnFace : ui::clWindow) << e.Name();
            }
            // The all-day type list runs opposite to the segment lists: for any state of the box,
            // one kind can be used and the other cannot.
            EXPECT_EQ(f.Get<ui::ComboBox>("RecTypeComboBox0" + day).Enabled(), all_day);
            for (int s = 1; s <= 4; ++s)
                EXPECT_EQ(
                    f.Get<ui::ComboBox>("RecTypeComboBox" + std::to_string(s) + day).Enabled(),
                    !all_day);
        };
        // Checked before any click, so these two show the state that loading the record gives.
        expect_day(0, false);
        expect_day(1, true);
        ShowChannel(f, 0, Page(f).TabSheet6);
        Page(f).RecordTabSet->UserSelect(1);
        // The box is clicked twice and ends as it began. The store must therefore give back the
        // same record, with day 1's times still in it although its edits are disabled.
        f.Get<ui::CheckBox>("RecCheckBox01").UserClick();
        expect_day(1, false);
        f.Get<ui::CheckBox>("RecCheckBox01").UserClick();
        expect_day(1, true);
        f.BitBtn1->UserClick();
    });
    EXPECT_EQ(BytesOf(Held<NET_DVR_RECORD>(hik_sdk::kGetRecordCfg, 1)), BytesOf(before));
}

// Copying an all-day Monday to Wednesday gives Wednesday the all-day choice and the state of
// Monday's edits and type lists; the record changes with the store.
TEST_F(ChannelPageTest, CopyDayOfTheRecordScheduleCarriesTheAllDayChoice) {
    UseDevice("small");
    // Monday and Wednesday differ in both flag and type, so copying just one of the two would be
    // noticed.
    Patch<NET_DVR_RECORD>(hik_sdk::kGetRecordCfg, 1, [](NET_DVR_RECORD& r) {
        r.struRecAllDay[0] = {1, 4, 0};
        r.struRecAllDay[2] = {0, 1, 0};
    });
    const auto before = Held<NET_DVR_RECORD>(hik_sdk::kGetRecordCfg, 1);
    int item_count = 0;
    Open([&](TDVRSysSetForm& f) {
        TChannelPage& p = Page(f);
        ShowChannel(f, 0, p.TabSheet6);
        // Row 2 is Wednesday. The count is fetched as well and checked below: the dialog offers
        // all seven days, the source day among them.
        AnswerDialog({2}, true, &item_count);
        EXPECT_TRUE(p.RecSetAllBitBtn->UserClick());
        EXPECT_TRUE(f.Get<ui::CheckBox>("RecCheckBox02").Checked());
        for (int k = 1; k <= 16; ++k) {
            const auto& e = f.Get<ui::Edit>("RecEdit" + std::to_string(k) + "2");
            EXPECT_FALSE(e.Enabled());
            EXPECT_EQ(e.GetColor(), ui::clBtnFace);
            // The texts are copied even though the edits are disabled, so Monday's times are there
            // again if the all-day box is later cleared.
            EXPECT_EQ(e.Text(), f.Get<ui::Edit>("RecEdit" + std::to_string(k) + "0").Text());
        }
        EXPECT_TRUE(f.Get<ui::ComboBox>("RecTypeComboBox02").Enabled());
        EXPECT_EQ(f.Get<ui::ComboBox>("RecTypeComboBox02").ItemIndex(), 4);
        for (int s = 1; s <= 4; ++s) {
            const auto& type = f.Get<ui::ComboBox>("RecTypeComboBox" + std::to_string(s) + "2");
            EXPECT_FALSE(type.Enabled());
            EXPECT_EQ(type.ItemIndex(), before.struRecordSched[0][s - 1].byRecordType);
        }
        // Until the store the record is as read.
        EXPECT_EQ(BytesOf(f.HikConfig.Records[0]), BytesOf(before));
        f.BitBtn1->UserClick();
    });
    EXPECT_EQ(item_count, 7);
    NET_DVR_RECORD expected = before;
    // The expected day is built from the record as read: the all-day entry and the four segments
    // of day 0, with the other days unchanged.
    expected.struRecAllDay[2] = before.struRecAllDay[0];
    for (int s = 0; s < 4; ++s) expected.struRecordSched[2][s] = before.struRecordSched[0][s];
    EXPECT_EQ(BytesOf(Held<NET_DVR_RECORD>(hik_sdk::kGetRecordCfg, 1)), BytesOf(expected));
}

// A channel onto two others, before and after it: they get its settings, not its name; the
// fourth keeps its own. The copy is then done: the next store reaches the shown channel alone.
TEST_F(ChannelPageTest, CopyToGivesTheTickedChannelsTheShownSettingsButNotTheName) {
    // The source lies before its targets in the first case and after them in the other two, so a
    // store that reads the source again after overwriting a lower channel would show.
    struct {
        int source;
        int targets[2];
        int untouched;
    } cases[] = {{0, {1, 2}, 3}, {2, {0, 1}, 3}, {3, {1, 2}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("from channel " + std::to_string(c.source + 1));
        fs::remove_all(Device());
        UseDevice("small");
        const Channel source = HeldChannel(c.source), first = HeldChannel(c.targets[0]),
                      second = HeldChannel(c.targets[1]), untouched = HeldChannel(c.untouched);
        int item_count = 0;
        Open([&](TDVRSysSetForm& f) {
            TChannelPage& p = Page(f);
            ShowChannel(f, c.source);
            // This edit is not stored before the copy, so the targets getting 77 shows that the
            // values come from the controls and not from the source's old record.
            p.CamXEdit->SetText("77");
            AnswerDialog({c.targets[0], c.targets[1]}, true, &item_count);
            EXPECT_TRUE(p.BitBtn7->UserClick());
            // Carries out the copy and ends it, which the count of 0 pending channels confirms.
            // Without that end, the 88 typed below would go to the other target too.
            f.BitBtn2->UserClick();
            EXPECT_EQ(f.VideoCopy.Pending, 0);
            ShowChannel(f, c.targets[0]);
            EXPECT_EQ(p.CamXEdit->Text(), "77");
            p.CamXEdit->SetText("88");
            f.BitBtn1->UserClick();
        });
        // The small sample has four channels, and the dialog lists all of them, the source
        // included.
        EXPECT_EQ(item_count, 4);
        // The target with every field the page shows taken from the source, but its name.
        auto copied = [&](const Channel& target, std::uint16_t x) {
            // The picture record is copied field by field, because it also holds the name and
            // settings that this page does not show; those must stay the target's own. The
            // compression and record records are taken whole.
            Channel e = target;
            NET_DVR_PICCFG_EX& p = e.picture;
            const NET_DVR_PICCFG_EX& from = source.picture;
            p.dwShowChanName = from.dwShowChanName;
            p.wShowNameTopLeftX = x;
            p.wShowNameTopLeftY = from.wShowNameTopLeftY;
            p.dwShowOsd = from.dwShowOsd;
            p.wOSDTopLeftX = from.wOSDTopLeftX;
            p.wOSDTopLeftY = from.wOSDTopLeftY;
            p.byOSDType = from.byOSDType;
            p.byOSDAttrib = from.byOSDAttrib;
            p.byDispWeek = from.byDispWeek;
            p.struVILost = from.struVILost;
            e.compression = source.compression;
            e.record = source.record;
            return e;
        };
        Channel shown = source;
        shown.picture.wShowNameTopLeftX = 77;
        ExpectHeld(c.source, shown);
        // The first target got 77 with the copy and then 88 from the second store. The second
        // target staying at 77 shows that the later store did not reach it.
        ExpectHeld(c.targets[0], copied(first, 88));
        ExpectHeld(c.targets[1], copied(second, 77));
        ExpectHeld(c.untouched, untouched);
    }
}

// The copy ends when it is given up: after a cancelled dialog, or after moving to a channel it
// does not mark, a store reaches the shown channel, not the old marks and not none.
TEST_F(ChannelPageTest, AGivenUpCopyLeavesTheStoreToTheShownChannel) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "moved off");
        fs::remove_all(Device());
        UseDevice("small");
        const Channel one = HeldChannel(0), two = HeldChannel(1), three = HeldChannel(2),
                      four = HeldChannel(3);
        Open([&](TDVRSysSetForm& f) {
            TChannelPage& p = Page(f);
            ShowChannel(f, 0);
            AnswerDialog({1}, true);
            p.BitBtn7->UserClick();
            if (cancel) {
                // The second dialog ticks channel 3 and is then cancelled, so neither the old mark
                // on channel 2 nor this new tick may count.
                AnswerDialog({2}, false);
                p.BitBtn7->UserClick();
            } else {
                // Channel 4 is not among the marked ones, so showing it ends the copy.
                ShowChannel(f, 3);
            }
            EXPECT_EQ(f.VideoCopy.Pending, 0);
            p.CamYEdit->SetText("12");
            f.BitBtn1->UserClick();
        });
        // The edit is expected in the channel on show when the store runs: channel 1 after the
        // cancelled dialog, channel 4 after the move.
        const int shown = cancel ? 0 : 3;
        const Channel held[] = {one, two, three, four};
        for (int c = 0; c < 4; ++c) {
            Channel expected = held[c];
            if (c == shown) expected.picture.wShowNameTopLeftY = 12;
            ExpectHeld(c, expected);
        }
    }
}

// A switch of channel shows the records: edits made before it are gone unless stored.
TEST_F(ChannelPageTest, ASwitchOfChannelReloadsWithoutStoring) {
    UseDevice("small");
    const auto files = DeviceFiles();
    Open([](TDVRSysSetForm& f) {
        TChannelPage& p = Page(f);
        ShowChannel(f, 0);
        const std::string name = p.CameraNameEdit->Text();
        // One edit goes to the picture record and one to the record schedule, so both have to be
        // reloaded.
        p.CameraNameEdit->SetText("改过");
        f.Get<ui::Edit>("RecEdit10").SetText("3");
        ShowChannel(f, 1);
        ShowChannel(f, 0);
        EXPECT_EQ(p.CameraNameEdit->Text(), name);
        // The store after the return proves that the edits are gone from what would be written
        // too, not just from the screen.
        f.BitBtn1->UserClick();
    });
    EXPECT_TRUE(DeviceFiles() == files);
}

// A text that does not convert or does not fit ends the store at its field: what came before
// it is stored, nothing after it, and nothing is written.
TEST_F(ChannelPageTest, AConversionErrorStopsTheStoreAtItsField) {
    // The cases follow the order of the store: the name, the other picture fields, the streams,
    // the schedule and then video loss. An error in CamXEdit leaves the new name stored but the
    // streams old, while one in RecEdit1 comes after the stream type is stored.
    struct {
        const char* edit;
        const char* text;
        const char* message;
        bool name_stored;
        bool streams_stored;
    } cases[] = {
        {"CamXEdit", "12a", "'12a' is not a valid integer value", true, false},
        {"DateYEdit", "70000", "Value must be between 0 and 65535", true, false},
        {"RecEdit1", "-5", "Value must be between 0 and 2147483647", true, true},
        {"NetEdit1", "x", "'x' is not a valid integer value", true, true},
        {"NetEdit1", "2147483648", "'2147483648' is not a valid integer value", true, true},
        {"RecEdit53", "", "'' is not a valid integer value", true, true},
        {"RecEdit53", "300", "Value must be between 0 and 24", true, true},
        {"VideoLostEdit26", "-1", "Value must be between 0 and 59", true, true},
        {"VideoLostEdit16", "1.5", "'1.5' is not a valid integer value", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        fs::remove_all(Device());
        UseDevice("small");
        const auto files = DeviceFiles();
        // Drops the messages of the previous case; otherwise the count of exactly one below would
        // fail from the second case on.
        ui::testing::ClearMessages();
        // The form is kept after Open, because the partly changed records exist only in its
        // HikConfig and not on the device.
        TDVRSysSetForm& form = Open([&](TDVRSysSetForm& f) {
            TChannelPage& p = Page(f);
            ShowChannel(f, 0);
            // Both bitrates are made custom so that the store reads RecEdit1 and NetEdit1; with a
            // listed item their bad texts would not be converted.
            p.RecComboBox6->SetItemIndex(22);
            p.RecEdit1->SetText("2000");
            p.NetComboBox6->SetItemIndex(22);
            p.NetEdit1->SetText("1000");
            p.CameraNameEdit->SetText("新名");
            // Swaps items 0 and 1, so the stored stream type surely differs from the device's,
            // provided the list shows one of these two.
            p.RecComboBox1->SetItemIndex(1 - p.RecComboBox1->ItemIndex());
            // Set last, as it may replace one of the valid texts given above.
            f.Get<ui::Edit>(c.edit).SetText(c.text);
            EXPECT_FALSE(f.BitBtn1->UserClick());
        });
        EXPECT_TRUE(DeviceFiles() == files);
        // An assertion, since the next line takes the first message by index.
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, c.message);
        const auto& set = form.HikConfig;
        EXPECT_EQ(FieldText(set.Pictures[0].sChanName) == "新名", c.name_stored);
        // The device has been shown to be unchanged, so reading it again gives the original stream
        // type to compare with.
        EXPECT_EQ(set.Compressions[0].struRecordPara.byStreamType !=
                      HeldChannel(0).compression.struRecordPara.byStreamType,
                  c.streams_stored);
    }
}

// The word is rebuilt from the controls: 1, 2 and 4 for the boxes and 8 if an output is ticked.
// The second and third box give 2 + 4 = 6, and everything together gives 15.
TEST_F(ChannelPageTest, VideoLossHandlingWord) {
    struct {
        std::vector<bool> boxes;
        bool output;
        std::uint32_t word;
    } cases[] = {
        {{false, false, false}, false, 0}, {{true, false, false}, false, 1},
        {{false, true, true}, false, 6},   {{false, false, false}, true, 8},
        {{true, true, true}, true, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        fs::remove_all(Device());
        UseDevice("small");
        Open([&](TDVRSysSetForm& f) {
            TChannelPage& p = Page(f);
            ShowChannel(f, 2);
            p.VideoLostChkBox1->SetChecked(c.boxes[0]);
            p.VideoLostChkBox2->SetChecked(c.boxes[1]);
            p.VideoLostChkBox3->SetChecked(c.boxes[2]);
            // Sets just output 0, so the words without bit 8 rely on this channel of the sample
            // having no other output ticked.
            p.OutputChnListView4->SetChecked(0, c.output);
            f.BitBtn1->UserClick();
        });
        const auto& h =
            Held<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 3).struVILost.strVILostHandleType;
        EXPECT_EQ(h.dwHandleType, c.word);
        EXPECT_EQ(h.byRelAlarmOut[0], c.output ? 1 : 0);
    }
}

}  // namespace
}  // namespace quenmar::test

namespace quenmar::test {
namespace {

// Records that hold nothing but their sizes: every list shows its first item or, where no item
// stands for 0 (the text attribute, the bitrate), none; an untouched store writes every byte
// back, and one edit changes its own field alone.
TEST_F(ChannelPageTest, EmptyRecordsShowTheListsDefaultsAndComeBackAsTheyWere) {
    UseDevice("small");
    // Generic, so it serves the three record types. The size is put back because it describes the
    // record itself and is not a setting.
    auto empty = [](auto& r) {
        const std::uint32_t size = r.dwSize;
        std::memset(&r, 0, sizeof r);
        r.dwSize = size;
    };
    Patch<NET_DVR_PICCFG_EX>(hik_sdk::kGetPicCfgEx, 1, empty);
    Patch<NET_DVR_COMPRESSIONCFG>(hik_sdk::kGetCompressCfg, 1, empty);
    Patch<NET_DVR_RECORD>(hik_sdk::kGetRecordCfg, 1, empty);
    // Read after the three patches, so it is the emptied channel. It stays valid for both rounds
    // below, as the first one has to leave the device unchanged.
    const Channel before = HeldChannel(0);
    // The untouched round must come first: the device is not reset in between, and the edit would
    // otherwise still be there.
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "one edit" : "untouched");
        Open([edit](TDVRSysSetForm& f) {
            const TChannelPage& p = Page(f);
            EXPECT_EQ(p.CameraNameEdit->Text(), "");
            EXPECT_FALSE(p.CameraCheckBox->Checked());
            EXPECT_EQ(p.CamXEdit->Text(), "0");
            EXPECT_EQ(p.DateAttrComboBox->ItemIndex(), -1);
            EXPECT_EQ(p.RecComboBox6->ItemIndex(), -1);
            EXPECT_EQ(p.NetEdit1->Text(), "0");
            for (const ui::ComboBox* list :
                 {p.DateTypeComboBox, p.RecComboBox1, p.RecComboBox4, p.NetComboBox5,
                  p.RecLenComboBox, p.PreRecComboBox, p.RecTypeComboBox[2][6]})
                EXPECT_EQ(list->ItemIndex(), 0) << list->Name();
            // Day 6, edit 16 is the last edit of the schedule, so the texts are seen to be filled
            // in to the very end.
            EXPECT_EQ(p.RecordSchedule->EditOf(6, 16)->Text(), "0");
            if (edit) p.DateAttrComboBox->SetItemIndex(2);
            f.BitBtn1->UserClick();
        });
        Channel expected = before;
        // Item 2 is stored as 2 + 1 = 3, and no other byte of the three records may change with
        // it.
        if (edit) expected.picture.byOSDAttrib = 3;
        ExpectHeld(0, expected);
    }
}

}  // namespace
}  // namespace quenmar::test
