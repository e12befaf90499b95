// The DVR editor as a whole, on a served sample device whose records hold the fuzzer's bytes:
// FormShow, every page shown, store and write without an edit, twice. The first write may bring
// values that a list cannot show to the item it shows (what is shown is what is written); the
// second, on what the first wrote, must write every record exactly as it read it, so the
// device's files stay as they were.
//
// Input: byte 0 chooses the device (bit 0: small or large); the rest is laid over the device's
// record files one after the other (DEVICECFG, NETCFG, USER_EX first, then by name); where the
// input ends, the sample's bytes stay.
#include <stdlib.h>

#include <algorithm>
#include <memory>

#include "common/call_state.h"
#include "dvr_editor/dvr_sys_set_form.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const Device& device = Devices()[data[0] & 1];
    const unsigned choice = data[0] >> 2;
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    quenmar::ResetCallState();
    ui::testing::Reset();
    const fs::path folder = fuzz::FreshFolder("device");
    for (auto [name, bytes] : device.files) {
        if (std::find(device.records.begin(), device.records.end(), name) != device.records.end()) {
            const std::size_t n = std::min(input.size(), bytes.size());
            bytes.replace(0, n, input.substr(0, n));
            input.remove_prefix(n);
        }
        fuzz::WriteBytes(folder / name, bytes);
    }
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
    return 0;
}
