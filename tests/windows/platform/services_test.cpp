// The Win32 services against the real system (under Wine).
#include "platform/services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/profile_cases.h"
#include "platform/ansi.h"

namespace {

namespace fs = std::filesystem;
using profile_cases::ReadAll;
using profile_cases::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char above 0x7F can be. Lowering both sides lets paths match as Windows treats them, without
// regard to case.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST(ServicesWin32Test, WindowsDirectoryIsTheSystemRoot) {
    const char* root = std::getenv("SystemRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Lower(platform::WindowsDirectory()), Lower(root));
    // No trailing backslash, so a caller can append "\\name" without doubling the separator.
    EXPECT_NE(platform::WindowsDirectory().back(), '\\');
}

TEST(ServicesWin32Test, ModuleFileNameIsThisProgram) {
    const std::string path = platform::ModuleFileName();
    const std::string name = "\\win_platform_tests.exe";
    // Guards the substr below: with a shorter path the unsigned subtraction would wrap around.
    ASSERT_GT(path.size(), name.size());
    EXPECT_EQ(Lower(path.substr(path.size() - name.size())), name);
    EXPECT_TRUE(platform::FileExists(path));
}

TEST(ServicesWin32Test, SleepPassesRealTime) {
    const std::uint64_t start = platform::TickCount();
    platform::Sleep(100);
    const std::uint64_t elapsed = platform::TickCount() - start;
    // The lower bound is under 100 because a tick counter moves in coarse steps; the wide upper
    // bound tolerates a busy machine.
    EXPECT_GE(elapsed, 80u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(ServicesWin32Test, ForceDirectoriesCreatesEveryMissingParent) {
    TempFolder folder;
    // The trailing backslash is deliberate input: it must not count as one more, empty folder
    // name.
    const std::string deep = folder / "a\\b\\c\\";
    EXPECT_TRUE(platform::ForceDirectories(deep));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "a" / "b" / "c"));
    EXPECT_TRUE(platform::DirectoryExists(folder / "a\\b"));
    EXPECT_FALSE(platform::FileExists(folder / "a\\b"));
    // A folder that already exists counts as success, an empty path as failure.
    EXPECT_TRUE(platform::ForceDirectories(folder / "a\\b\\c"));
    EXPECT_FALSE(platform::ForceDirectories(""));
}

TEST(ServicesWin32Test, FilesAreWrittenAndReadAsBinary) {
    TempFolder folder;
    const std::string file = folder / "Data.bin";
    // Bytes that a text-mode stream could alter or stop at: CR LF, a lone LF, a zero and 0x1A, the
    // old end-of-file mark.
    const Bytes bytes = {'a', '\r', '\n', '\n', 0, 0x1A, 0xFF, 'z'};
    ASSERT_TRUE(platform::WriteFileBytes(file, bytes));
    EXPECT_EQ(platform::ReadFileBytes(file), bytes);
    EXPECT_TRUE(platform::FileExists(file));
    EXPECT_FALSE(platform::DirectoryExists(file));

    // The name differs in case only, so the same file is replaced: its eight bytes become one and
    // the folder still has a single entry.
    ASSERT_TRUE(platform::WriteFileBytes(folder / "DATA.BIN", Bytes{'s'}));
    EXPECT_EQ(ReadAll(folder.Path() / "Data.bin"), "s");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);

    EXPECT_TRUE(platform::RemoveFile(file));
    EXPECT_FALSE(platform::FileExists(file));
    EXPECT_FALSE(platform::RemoveFile(file));
    // A missing file gives nullopt, which keeps it distinct from an empty one.
    EXPECT_EQ(platform::ReadFileBytes(file), std::nullopt);
}

TEST(ServicesWin32Test, FailedWritesReportFalseAndLeaveNothingBehind) {
    TempFolder folder;
    // Writing doesn't create the missing parent. The count of one at the end covers this too,
    // since Sub is then the sole entry.
    EXPECT_FALSE(platform::WriteFileBytes(folder / "Missing\\File.bin", Bytes{'x'}));
    ASSERT_TRUE(platform::ForceDirectories(folder / "Sub"));
    EXPECT_FALSE(platform::WriteFileBytes(folder / "Sub", Bytes{'x'}));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Sub"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(ServicesWin32Test, PathsCrossInTheAnsiCodePage) {
    const std::string code_page = platform::ansi::CodePage();
    std::string name;
    std::wstring wide;
    if (code_page == "CP1252") {
        name = "Café";
        wide = L"Caf\u00e9";
    } else if (code_page == "CP936") {
        name = "通道";
        wide = L"\u901a\u9053";
    } else {
        GTEST_SKIP() << "no samples for " << code_page;
    }
    TempFolder folder;
    ASSERT_TRUE(platform::ForceDirectories(folder / name));
    // Checked through the wide name, independently of the code page conversion: a wrongly
    // converted name would exist under other characters and fail here.
    EXPECT_TRUE(fs::is_directory(folder.Path() / wide));
    ASSERT_TRUE(platform::WriteFileBytes(folder / (name + "\\" + name + ".ini"), Bytes{'1'}));
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / wide / (wide + L".ini")));
}

TEST(ServicesWin32Test, LocalPathIsThePathItself) {
    EXPECT_EQ(platform::LocalPath("C:\\WINDOWS\\Temp\\SysSet.ext"),
              "C:\\WINDOWS\\Temp\\SysSet.ext");
}

}  // namespace
