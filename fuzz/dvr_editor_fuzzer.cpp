// The DVR editor as a whole, on a served sample device whose records hold the fuzzer's bytes:
// FormShow, every page shown, store and write without an edit, twice. The first write may bring
// values that a list cannot show to the item it shows (what is shown is what is written); the
// second, on what the first wrote, must write every record exactly as it read it, so the
// device's files stay as they were.
//
// Where byte 0's bit 1 is set, a copy to other items follows on the device as written: a page's
// shown item (the source) copied to the items the input ticks, perhaps after an edit of the
// source, or followed by a move to another item and an edit there; then store and write. The
// source's record stays as it was unless the edit was on it; a copy carried out gives every
// target the source's value of the page's field; no other record changes.
//
// Input: byte 0 chooses the device (bit 0: small or large); the rest is laid over the device's
// record files one after the other (DEVICECFG, NETCFG, USER_EX first, then by name); where the
// input ends, the sample's bytes stay. The copy takes its page, road, items and targets from
// the last three bytes.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>

#include "common/call_state.h"
#include "dialogs/chn_select_form.h"
#include "dvr_editor/alarm_page.h"
#include "dvr_editor/channel_page.h"
#include "dvr_editor/dvr_sys_set_form.h"
#include "dvr_editor/motion_page.h"
#include "dvr_editor/serial_page.h"
#include "dvr_editor/server_page.h"
#include "fuzz/editor_support.h"
#include "platform/ui/testing.h"
#include "standins/hcnetsdk/hcnetsdk_standin.h"

namespace {

using fuzz::Check;
using Files = std::map<std::string, std::string>;
namespace fs = fuzz::fs;
namespace hs = standins::hcnetsdk;

struct Device {
    Files files;                       // the device folder's files, without the factory profile
    std::vector<std::string> records;  // the record files in the order the input covers them
};

std::vector<Device>& Devices() {
    static std::vector<Device> devices = [] {
        std::vector<Device> d;
        for (const char* name : {"small", "large"}) {
            Device device;
            for (const auto& e :
                 fs::directory_iterator(fs::path(QUENMAR_SOURCE_DIR) / "standins/devices" / name))
                if (e.is_regular_file())
                    device.files[e.path().filename().string()] = fuzz::ReadBytes(e.path());
            for (const auto& [file, bytes] : device.files)
                if (file.ends_with(".bin")) device.records.push_back(file);
            const char* first[] = {"USER_EX.bin", "NETCFG.bin", "DEVICECFG.bin"};
            for (const char* f : first) {
                auto it = std::find(device.records.begin(), device.records.end(), f);
                if (it != device.records.end()) std::rotate(device.records.begin(), it, it + 1);
            }
            d.push_back(std::move(device));
        }
        return d;
    }();
    return devices;
}

Files Records(const fs::path& folder) {
    Files files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".bin")
            files[e.path().filename().string()] = fuzz::ReadBytes(e.path());
    return files;
}

// The editor on the served device, every page shown, store and write without an edit.
void OpenStoreAndWrite(unsigned choice) {
    ui::testing::Reset();
    auto form = std::make_unique<quenmar::TDVRSysSetForm>();
    form->DeviceKind = quenmar::DeviceKindHik;
    form->LoginHandle = hs::kDeviceHandle;
    bool shown = false;
    ui::testing::PushDriver([&](ui::Form&) {
        shown = true;
        fuzz::ShowEveryPage(*form, choice);
        form->BitBtn2->UserClick();
        form->BitBtn1->UserClick();
    });
    form->ShowModal();
    Check(shown, "the editor was not shown");
}

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A page with a copy-to: how many items it has and how one is shown, its button, an edit of the
// shown item, the record file of item i and the field of that record the edit sets (a text
// field compares up to its first zero byte), and the other records of item i the page stores.
struct CopyPage {
    int page;
    std::function<int(const quenmar::TDVRSysSetForm&)> count;
    std::function<void(quenmar::TDVRSysSetForm&, int)> show;
    std::function<ui::Button*(quenmar::TDVRSysSetForm&)> button;
    std::function<void(quenmar::TDVRSysSetForm&)> edit;
    std::function<std::string(int)> file;
    std::size_t offset, size;
    bool text;
    std::vector<std::string> also = {};
};

#define FIELD(record, member) offsetof(record, member), sizeof(std::declval<record>().member)
using hik_sdk::NET_DVR_ALARMINCFG;
using hik_sdk::NET_DVR_ALARMOUTCFG;
using hik_sdk::NET_DVR_DECODERCFG;
using hik_sdk::NET_DVR_PICCFG_EX;
using Form = quenmar::TDVRSysSetForm;
const CopyPage kCopyPages[] = {
    {2,
     [](const Form& f) { return f.ChannelCount; },
     [](Form& f, int i) { f.ChannelPage->SelectChnTabSet->UserSelect(i); },
     [](Form& f) { return f.ChannelPage->BitBtn7; },
     [](Form& f) { f.ChannelPage->CamXEdit->UserSetText("77"); },
     [](int i) { return "PICCFG_EX-" + TwoDigits(i + 1) + ".bin"; },
     FIELD(NET_DVR_PICCFG_EX, wShowNameTopLeftX),
     false,
     {"COMPRESSIONCFG", "RECORD"}},
    {3, [](const Form& f) { return f.ChannelCount; },
     [](Form& f, int i) { f.MotionPage->AlarmChnTabSet->UserSelect(i); },
     [](Form& f) { return f.MotionPage->BitBtn14; },
     [](Form& f) { f.MotionPage->BitBtn13->UserClick(); },
     [](int i) { return "PICCFG_EX-" + TwoDigits(i + 1) + ".bin"; },
     FIELD(NET_DVR_PICCFG_EX, struMotion.byMotionScope), false},
    {4, [](const Form& f) { return f.AlarmInCount; },
     [](Form& f, int i) { f.AlarmPage->InputChnComboBox->UserSelect(i); },
     [](Form& f) { return f.AlarmPage->BitBtn17; },
     [](Form& f) { f.AlarmPage->InputNameEdit->UserSetText("copy7"); },
     [](int i) { return "ALARMINCFG-" + TwoDigits(i) + ".bin"; },
     FIELD(NET_DVR_ALARMINCFG, sAlarmInName), true},
    {4, [](const Form& f) { return f.AlarmOutCount; },
     [](Form& f, int i) { f.AlarmPage->OutputChnComboBox->UserSelect(i); },
     [](Form& f) { return f.AlarmPage->BitBtn3; },
     [](Form& f) { f.AlarmPage->OutputTimeComboBox->UserSelect(5); },
     [](int i) { return "ALARMOUTCFG-" + TwoDigits(i) + ".bin"; },
     FIELD(NET_DVR_ALARMOUTCFG, dwAlarmOutDelay), false},
    {5, [](const Form& f) { return f.ChannelCount; },
     [](Form& f, int i) { f.SerialPage->DecChnComboBox->UserSelect(i); },
     [](Form& f) { return f.SerialPage->BitBtn8; },
     [](Form& f) { f.SerialPage->DecEdit->UserSetText("177"); },
     [](int i) { return "DECODERCFG-" + TwoDigits(i + 1) + ".bin"; },
     FIELD(NET_DVR_DECODERCFG, wDecoderAddress), false},
};
#undef FIELD

std::string Field(const std::string& record, const CopyPage& page) {
    if (record.size() < page.offset + page.size) return record;
    std::string field = record.substr(page.offset, page.size);
    if (page.text) field = field.substr(0, field.find('\0'));
    return field;
}

// The copy road on the device as the two untouched writes left it.
void CopyToTargets(const fs::path& folder, std::uint8_t p0, std::uint8_t p1, std::uint8_t p2) {
    const CopyPage& page = kCopyPages[p0 % std::size(kCopyPages)];
    const unsigned road =
        (p0 / std::size(kCopyPages)) % 3;  // 0: edit, copy; 1: copy; 2: copy, move, edit
    ui::testing::Reset();
    auto form = std::make_unique<Form>();
    form->DeviceKind = quenmar::DeviceKindHik;
    form->LoginHandle = hs::kDeviceHandle;
    ui::testing::PushDriver([&](ui::Form&) {
        Form& f = *form;
        const int count = std::min(page.count(f), quenmar::CopyTargetSet::kSize);
        if (!f.ConfigLoaded || count <= 0 || !f.PageControl1->UserSelect(page.page)) return;
        const int source = p1 % count, moved = (p1 >> 4) % count;
        page.show(f, source);
        // What the shown item holds once the page has stored it.
        f.BitBtn1->UserClick();
        const Files settled = Records(folder);
        if (road == 0) page.edit(f);
        std::set<int> targets;
        for (int i = 0; i < std::min(count, 8); ++i)
            if (p2 & (1u << i)) targets.insert(i);
        ui::testing::PushDriver([&](ui::Form& shown) {
            auto& d = dynamic_cast<quenmar::TChnSelectForm&>(shown);
            for (const int t : targets) d.ChnListView->UserCheck(t, true);
            d.BitBtn1->UserClick();
        });
        if (!page.button(f)->UserClick()) return;
        if (road == 2) {
            page.show(f, moved);
            page.edit(f);
        }
        f.BitBtn1->UserClick();
        const Files after = Records(folder);

        // A move to the item shown keeps the copy: it is carried out with the edit.
        const bool carried = road != 2 || moved == source;
        const bool source_edited = road != 1;
        std::set<std::string> may_change;
        if (!carried) {
            may_change.insert(page.file(moved));
        } else {
            for (const int t : targets) may_change.insert(page.file(t));
            if (source_edited) may_change.insert(page.file(source));
        }
        // The page's other records of an item share its record file's number.
        for (const std::string& file : std::set<std::string>(may_change))
            for (const std::string& kind : page.also)
                may_change.insert(kind + file.substr(file.rfind('-')));
        for (const auto& [name, bytes] : settled)
            Check(may_change.count(name) || after.at(name) == bytes,
                  name + " changed by a copy from item " + std::to_string(source) +
                      (name == page.file(source) ? " (its source)" : ""));
        if (!carried || !after.count(page.file(source))) return;
        const std::string value = Field(after.at(page.file(source)), page);
        for (const int t : targets)
            if (after.count(page.file(t)))
                Check(Field(after.at(page.file(t)), page) == value,
                      page.file(t) + " did not get the value of item " + std::to_string(source));
    });
    form->ShowModal();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const Device& device = Devices()[data[0] & 1];
    const unsigned choice = data[0] >> 2;
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzz::Tail tail(data + 1, size - 1);
    const std::uint8_t p0 = tail.Byte(), p1 = tail.Byte(), p2 = tail.Byte();

    quenmar::ResetCallState();
    ui::testing::Reset();
    const fs::path folder = fuzz::FreshFolder("device");
    // The input covers the record files in the order the device lists them, the others stay.
    Files files = device.files;
    for (const std::string& name : device.records) {
        std::string& bytes = files.at(name);
        const std::size_t n = std::min(input.size(), bytes.size());
        bytes.replace(0, n, input.substr(0, n));
        input.remove_prefix(n);
    }
    for (const auto& [name, bytes] : files) fuzz::WriteBytes(folder / name, bytes);
    setenv(hs::kDeviceVariable, folder.c_str(), 1);

    OpenStoreAndWrite(choice);
    const Files written = Records(folder);
    OpenStoreAndWrite(choice);
    const Files after = Records(folder);
    for (const auto& [name, bytes] : written) {
        const std::string& now = after.at(name);
        if (now == bytes) continue;
        std::size_t at = 0;
        while (at < bytes.size() && at < now.size() && bytes[at] == now[at]) ++at;
        char where[96];
        std::snprintf(where, sizeof where, " at offset %zu (%02X -> %02X)", at,
                      at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u,
                      at < now.size() ? static_cast<unsigned char>(now[at]) : 0u);
        fuzz::Fail(name + " changed by a store and write without an edit" + where);
    }
    if (data[0] & 2) CopyToTargets(folder, p0, p1, p2);
    return 0;
}
