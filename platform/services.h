// System services the program needs from the operating system. One interface; the Win32
// implementation wraps the real functions, the portable one works on the local file system and
// doubles as the test double (see services_testing.h).
//
// Paths are UTF-8 texts in Windows form ("C:\WINDOWS\Temp\SysSet.Ext"). The portable
// implementation maps backslashes to slashes and looks every path component up without letter
// case, so the program can keep building Windows paths everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// GetSystemDefaultLangID.
std::uint16_t SystemDefaultLangID();

// GetWindowsDirectoryA: the Windows folder without a trailing backslash, or the empty text when
// it cannot be read.
std::string WindowsDirectory();

// GetModuleFileNameA(nullptr): full path of the host program's executable; empty on failure.
std::string ModuleFileName();

// Sleep. The portable implementation records the pause and advances its clock instead.
void Sleep(std::uint32_t ms);

// Milliseconds of a monotonic clock (GetTickCount). Portable: the test clock, which only moves
// through Sleep and testing::AdvanceClock.
std::uint64_t TickCount();

// Creates the folder together with every missing parent; true when it exists afterwards.
bool ForceDirectories(const std::string& path);
bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);
// False when the file is missing or cannot be removed. As on Windows, a read-only file (the
// portable build: one without its owner's write permission) cannot be removed.
bool RemoveFile(const std::string& path);

// Whole-file access for the fixed-record files. ReadFileBytes gives nothing when the file cannot
// be opened. WriteFileBytes replaces the file's content; false when any byte could not be written.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The path as the local file system takes it: unchanged on Windows; elsewhere with slashes and
// each existing component matched without letter case (the last component may be missing).
std::string LocalPath(const std::string& path);

}  // namespace platform
