// The sample devices served by the stand-in DVR SDK (layout: standins/hcnetsdk/hcnetsdk_standin.h):
//
//   small  4 video channels, 4 alarm inputs, 1 alarm output; a DVR
//   large  13 video channels, 10 alarm inputs, 4 alarm outputs; an ATM DVR whose texts fill
//          their fields where a device allows it (device, channel, input and user names, serial
//          number, NFS directory, PPPoE and dial-up user and password, frame-sign content)
//
// Each holds its records, a factory profile with the same identity (serial number, versions,
// counts, MAC addresses) and the manufacturer's defaults, and a device.ini. Texts are GBK.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace standins::hcnetsdk::samples {

// File contents by path relative to the device folder ("DEVICECFG.bin",
// "factory\PICCFG_EX-01.bin", "device.ini").
using DeviceFiles = std::map<std::string, std::vector<std::uint8_t>>;

const std::vector<std::string>& SampleNames();

// The files of sample "small" or "large"; throws std::invalid_argument for another name and
// std::length_error when a text does not fit its field (a fault of the values here).
DeviceFiles BuildSample(const std::string& name);

// Replaces the device folder's files by `files` (other files in it are left alone); false when
// a file could not be written.
bool WriteSample(const std::string& device_folder, const DeviceFiles& files);

}  // namespace standins::hcnetsdk::samples
