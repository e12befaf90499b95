// Writes the sample devices (device_samples.h).
//
//   gen_devices [--check] [folder]
//
// Rewrites folder/small and folder/large (default: the source tree's standins/devices); with
// --check writes nothing and exits with 1 when a file differs from what would be written.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/ansi.h"
#include "platform/services.h"
#include "standins/devices/device_samples.h"
#include "standins/hcnetsdk/hcnetsdk_standin.h"

namespace samples = standins::hcnetsdk::samples;
using standins::hcnetsdk::DevicePath;

// Brings the sample device folders in line with what the code builds, or checks that they already
// are. Each sample is built in memory by BuildSample and then either written by WriteSample or
// compared byte for byte with the files on disk. The exit code is 0 on success, 1 for differences
// under --check, and 2 for a failed write or an exception.
int main(int argc, char** argv) {
    bool check = false;
    std::string folder = QUENMAR_DEVICES_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else {
            // Anything but --check is taken as the folder; if several are given, the last one
            // wins.
            folder = arg;
        }
    }
    try {
        platform::ansi::SetCodePage("GBK");
        int differences = 0;
        for (const std::string& name : samples::SampleNames()) {
            const std::string device = DevicePath(folder, name);
            const samples::DeviceFiles files = samples::BuildSample(name);
            if (!check) {
                if (!samples::WriteSample(device, files)) {
                    std::fprintf(stderr, "gen_devices: cannot write %s\n", device.c_str());
                    return 2;
                }
                std::printf("%s: %zu files\n", device.c_str(), files.size());
                continue;
            }
            for (const auto& [file, bytes] : files) {
                // The read yields an optional, so a file that cannot be read compares unequal and
                // counts as a difference. Files on disk that the sample lacks are not looked at.
                if (platform::ReadFileBytes(DevicePath(device, file)) != bytes) {
                    std::printf("differs: %s\n", DevicePath(device, file).c_str());
                    ++differences;
                }
            }
        }
        return differences == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gen_devices: %s\n", error.what());
        return 2;
    }
}
