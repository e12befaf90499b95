// Settings of the portable services for tests. Only the portable build has them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::testing {

// Back to the defaults: language 1033, Windows folder and module path under the system's
// temporary folder, clock at 0, no recorded sleeps. The default folders lie in a folder of
// this process ("quenmar-<pid>"), which nothing creates up front and which is removed when
// the process ends.
void ResetServices();

void SetSystemDefaultLangID(std::uint16_t id);
// The empty text makes WindowsDirectory report that it cannot be read.
void SetWindowsDirectory(const std::string& path);
void SetModuleFileName(const std::string& path);

// Every pause that Sleep was asked for, in order.
const std::vector<std::uint32_t>& RecordedSleeps();
void ClearRecordedSleeps();
void AdvanceClock(std::uint64_t ms);

}  // namespace platform::testing
