// System services through the Win32 ANSI functions; paths cross in the ANSI code page.
#include <windows.h>

#include <algorithm>

#include "platform/ansi.h"
#include "platform/services.h"

namespace platform {

namespace {

using ansi::FromAnsi;
using ansi::ToAnsi;

constexpr DWORD kPathBuffer = 260;

DWORD Attributes(const std::string& path) {
    return GetFileAttributesA(ToAnsi(path).c_str());
}

std::string WithoutTrailingSeparators(std::string path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

}  // namespace

std::uint16_t SystemDefaultLangID() {
    return GetSystemDefaultLangID();
}

std::string WindowsDirectory() {
    char buffer[kPathBuffer];
    const UINT length = GetWindowsDirectoryA(buffer, kPathBuffer);
    // When the buffer is too small the function returns the size it needs, so a length of 260 or
    // more means that no path was stored.
    if (length == 0 || length >= kPathBuffer) return {};
    return FromAnsi(std::string_view(buffer, length));
}

std::string ModuleFileName() {
    char buffer[kPathBuffer];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, kPathBuffer);
    return FromAnsi(std::string_view(buffer, length));
}

void Sleep(std::uint32_t ms) {
    ::Sleep(ms);
}

std::uint64_t TickCount() {
    return GetTickCount();
}

// Works from the top down by recursion: for "C:\A\B" the cut at 4 first makes "C:\A", whose own
// cut at 2, after the colon, ends the recursion.
bool ForceDirectories(const std::string& path) {
    const std::string folder = WithoutTrailingSeparators(path);
    if (folder.empty()) return false;
    if (DirectoryExists(folder)) return true;
    const std::size_t cut = folder.find_last_of("\\/");
    // Stop at the drive ("C:") and at the root; both exist or cannot be made.
    if (cut != std::string::npos && cut > 0 && !(cut == 2 && folder[1] == ':')) {
        ForceDirectories(folder.substr(0, cut));
    }
    CreateDirectoryA(ToAnsi(folder).c_str(), nullptr);
    // This check decides, not the result of CreateDirectoryA, which also fails when the folder has
    // come into being meanwhile.
    return DirectoryExists(folder);
}

bool DirectoryExists(const std::string& path) {
    const DWORD attributes = Attributes(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so testing the folder bit alone would make a
    // missing path look like a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& path) {
    return DeleteFileA(ToAnsi(path).c_str()) != 0;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
    const HANDLE file =
        CreateFileA(ToAnsi(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    DWORD read = 0;
    bool ok;
    // Success with 0 bytes marks the end of the file; a failed call leaves ok false, and the bytes
    // read so far are dropped. An empty file gives an empty vector, not nullopt.
    while ((ok = ReadFile(file, buffer, sizeof(buffer), &read, nullptr) != 0) && read > 0) {
        bytes.insert(bytes.end(), buffer, buffer + read);
    }
    CloseHandle(file);
    if (!ok) return std::nullopt;
    return bytes;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The bytes go to a new file beside the target, which then replaces it: a failed write
    // leaves the old file as it was.
    const std::string target = ToAnsi(path);
    const std::size_t cut = target.find_last_of("\\/");
    // The cut keeps the separator: "C:\a.ini" gives "C:\", since "C:" alone would mean the drive's
    // current folder.
    const std::string folder = cut == std::string::npos ? "." : target.substr(0, cut + 1);
    char temp[MAX_PATH];
    // With 0 as its number the function picks an unused name and creates the file, so a failure
    // from here on has to delete it.
    if (GetTempFileNameA(folder.c_str(), "qm", 0, temp) == 0) return false;
    const HANDLE file =
        CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = file != INVALID_HANDLE_VALUE;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, which pieces of at most 1 MiB fit; 2.5 MiB needs at
        // least three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        ok = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) != 0 && written > 0;
        done += written;
    }
    // The file is open without sharing, so it has to be closed before MoveFileExA can rename it; a
    // failed close counts as a failed write.
    if (file != INVALID_HANDLE_VALUE && !CloseHandle(file)) ok = false;
    if (ok && MoveFileExA(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    DeleteFileA(temp);
    return false;
}

std::string LocalPath(const std::string& path) {
    return path;
}

}  // namespace platform
