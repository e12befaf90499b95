// The portable services: settable system values, the test clock, and file access through
// Windows-form paths whose letter case need not match the disk.
#include "platform/services.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/profile_cases.h"
#include "platform/services_testing.h"

namespace {

namespace fs = std::filesystem;
namespace settings = platform::testing;
using profile_cases::ReadAll;
using profile_cases::TempFolder;
using profile_cases::WriteAll;

using Bytes = std::vector<std::uint8_t>;

// The services keep their values between calls, so they are reset on both sides of each test. The
// reset before clears what earlier code left, and the one after keeps this test's values from
// reaching the next.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { settings::ResetServices(); }
    void TearDown() override { settings::ResetServices(); }
};

TEST_F(ServicesTest, DefaultsLieUnderTheSystemTemporaryFolder) {
    const std::string temp = fs::temp_directory_path().string();
    EXPECT_EQ(platform::SystemDefaultLangID(), 1033);
    // With a start position of 0, rfind can match only at the front, so a result of 0 means the
    // path begins with the temporary folder. Any other path gives npos.
    EXPECT_EQ(platform::WindowsDirectory().rfind(temp, 0), 0u) << platform::WindowsDirectory();
    EXPECT_EQ(platform::ModuleFileName().rfind(temp, 0), 0u) << platform::ModuleFileName();
    // The folder comes without a closing slash, so code that appends a file name to the default
    // must add the separator itself.
    EXPECT_NE(platform::WindowsDirectory().back(), '/');
    EXPECT_EQ(platform::TickCount(), 0u);
    EXPECT_TRUE(settings::RecordedSleeps().empty());
}

TEST_F(ServicesTest, SettersChangeWhatTheServicesReportUntilReset) {
    const std::string windows = platform::WindowsDirectory();
    settings::SetSystemDefaultLangID(2052);
    settings::SetWindowsDirectory("/srv/win");
    settings::SetModuleFileName("/srv/host/host.exe");
    EXPECT_EQ(platform::SystemDefaultLangID(), 2052);
    EXPECT_EQ(platform::WindowsDirectory(), "/srv/win");
    EXPECT_EQ(platform::ModuleFileName(), "/srv/host/host.exe");
    // An empty string is stored as a value like any other and does not bring the default back.
    // Only the reset below does that.
    settings::SetWindowsDirectory("");
    EXPECT_EQ(platform::WindowsDirectory(), "");

    settings::ResetServices();
    EXPECT_EQ(platform::SystemDefaultLangID(), 1033);
    // The default folder depends on the machine's temporary folder, so it is compared with the
    // value read before the setters ran.
    EXPECT_EQ(platform::WindowsDirectory(), windows);
}

TEST_F(ServicesTest, SleepIsRecordedAndMovesOnlyTheTestClock) {
    platform::Sleep(200);
    // A pause of zero still gets its own entry in the list although it leaves the clock alone: the
    // entries are 200, 0, 50 and the clock stands at 250.
    platform::Sleep(0);
    platform::Sleep(50);
    EXPECT_EQ(settings::RecordedSleeps(), (std::vector<std::uint32_t>{200, 0, 50}));
    EXPECT_EQ(platform::TickCount(), 250u);

    // Advancing the clock directly counts as no sleep: 250 + 5 gives 255 while the list keeps its
    // three entries.
    settings::AdvanceClock(5);
    EXPECT_EQ(platform::TickCount(), 255u);
    EXPECT_EQ(settings::RecordedSleeps().size(), 3u);

    // Clearing the list leaves the clock running on from 255. Code that measures must therefore
    // compare differences in ticks and not expect zero after a clear.
    settings::ClearRecordedSleeps();
    EXPECT_TRUE(settings::RecordedSleeps().empty());
    EXPECT_EQ(platform::TickCount(), 255u);

    settings::ResetServices();
    EXPECT_EQ(platform::TickCount(), 0u);
}

// Each test gets its own folder tree, because the framework builds a new fixture object per test.
// Expected paths are built from Root(), so only the part below it varies in letter case.
class LocalPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_.Path() / "Alpha" / "Beta");
        WriteAll(folder_.Path() / "Alpha" / "SysSet.Ext", "x");
        // The two folders differ only in letter case, so this fixture needs a file system that
        // tells such names apart. On one that does not, both calls would name a single folder.
        fs::create_directories(folder_.Path() / "twin");
        fs::create_directories(folder_.Path() / "TWIN");
    }
    std::string Root() const { return folder_.Path().string(); }

    TempFolder folder_;
};

// Backslashes turn into slashes, existing components take the disk's spelling, and a closing
// separator is kept, as "\alpha\BETA\" becoming "/Alpha/Beta/" shows. A path already in local form
// comes back unchanged.
TEST_F(LocalPathTest, MatchesEveryExistingComponentWithoutLetterCase) {
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {"\\ALPHA\\sysset.ext", "/Alpha/SysSet.Ext"},
        {"\\alpha\\BETA\\", "/Alpha/Beta/"},
        {"/Alpha/SysSet.Ext", "/Alpha/SysSet.Ext"},
        // A missing last component, or anything below a missing one, stays as written.
        {"\\ALPHA\\New.ext", "/Alpha/New.ext"},
        {"\\alpha\\Gone\\beta", "/Alpha/Gone/beta"},
        // Where names differ only in letter case, the exact one wins.
        {"\\TWIN", "/TWIN"},
        {"\\twin", "/twin"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::LocalPath(Root() + c.path), Root() + c.expected) << c.path;
    }
}

TEST_F(LocalPathTest, FileServicesFindFilesWithoutLetterCase) {
    const std::string file = Root() + "\\alpha\\SYSSET.EXT";
    EXPECT_TRUE(platform::FileExists(file));
    EXPECT_FALSE(platform::DirectoryExists(file));
    EXPECT_TRUE(platform::DirectoryExists(Root() + "\\ALPHA\\beta"));
    EXPECT_FALSE(platform::FileExists(Root() + "\\ALPHA\\beta"));
    EXPECT_EQ(platform::ReadFileBytes(file), (Bytes{'x'}));
    EXPECT_TRUE(platform::RemoveFile(file));
    // The result is checked under the real name with the standard library, so the test does not
    // rely on the lookup it is testing.
    EXPECT_FALSE(fs::exists(folder_.Path() / "Alpha" / "SysSet.Ext"));
    EXPECT_FALSE(platform::RemoveFile(file));
    // Beta is an empty folder, which a general remove call would delete. RemoveFile must refuse
    // folders even then.
    EXPECT_FALSE(platform::RemoveFile(Root() + "\\Alpha\\Beta"));
    EXPECT_TRUE(fs::is_directory(folder_.Path() / "Alpha" / "Beta"));
}

TEST_F(LocalPathTest, ForceDirectoriesCreatesMissingFoldersInsideExistingOnes) {
    // ALPHA must resolve to the existing Alpha before anything is created. Only Temp and Deep are
    // new, and a second folder spelled ALPHA would show in the check below.
    EXPECT_TRUE(platform::ForceDirectories(Root() + "\\ALPHA\\Temp\\Deep\\"));
    EXPECT_TRUE(fs::is_directory(folder_.Path() / "Alpha" / "Temp" / "Deep"));
    EXPECT_FALSE(fs::exists(folder_.Path() / "ALPHA"));
    // Folders that all exist already count as success, in whatever letter case they are asked for.
    EXPECT_TRUE(platform::ForceDirectories(Root() + "\\alpha\\temp\\deep"));
    // A file in the middle of the path cannot hold a folder, so the call fails, as it does for an
    // empty path.
    EXPECT_FALSE(platform::ForceDirectories(Root() + "\\Alpha\\SysSet.Ext\\Sub"));
    EXPECT_FALSE(platform::ForceDirectories(""));
}

TEST_F(LocalPathTest, WriteFileBytesReplacesTheWholeFile) {
    const std::string file = Root() + "\\ALPHA\\sysset.EXT";
    // The CR LF pair and the zero byte would not survive text translation or handling as a C
    // string, so an equal result shows that the bytes pass through untouched.
    const Bytes bytes = {'a', '\r', '\n', 0, 0x1A, 0xFF, 'z'};
    ASSERT_TRUE(platform::WriteFileBytes(file, bytes));
    EXPECT_EQ(platform::ReadFileBytes(file), bytes);
    // One byte replaces seven. Writing over the start without cutting the rest would leave six old
    // bytes behind.
    ASSERT_TRUE(platform::WriteFileBytes(file, Bytes{'s'}));
    EXPECT_EQ(ReadAll(folder_.Path() / "Alpha" / "SysSet.Ext"), "s");
    ASSERT_TRUE(platform::WriteFileBytes(file, Bytes{}));
    // An empty file yields an empty vector, which differs from the nullopt given for a file that
    // cannot be read.
    EXPECT_EQ(platform::ReadFileBytes(file), Bytes{});
    // Nothing besides the file itself is left in its folder.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.Path() / "Alpha")) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Beta", "SysSet.Ext"}));
}

TEST_F(LocalPathTest, FailedWritesReportFalseAndLeaveNothingBehind) {
    // The write does not create the parent folder; that is left to ForceDirectories.
    EXPECT_FALSE(platform::WriteFileBytes(Root() + "\\Missing\\File.bin", Bytes{'x'}));
    EXPECT_FALSE(fs::exists(folder_.Path() / "Missing"));
    EXPECT_FALSE(platform::WriteFileBytes(Root() + "\\Alpha\\Beta", Bytes{'x'}));
    EXPECT_TRUE(fs::is_directory(folder_.Path() / "Alpha" / "Beta"));
    // The two entries are Beta and SysSet.Ext. A helper file left over from the failed write would
    // make three.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder_.Path() / "Alpha"), fs::directory_iterator()),
        2);
    EXPECT_EQ(platform::ReadFileBytes(Root() + "\\Missing.bin"), std::nullopt);
    EXPECT_EQ(platform::ReadFileBytes(Root() + "\\Alpha"), std::nullopt);
}

// Names are looked up in a listing of the folder kept between calls. A change made behind the
// services' back right after a lookup, within the same tick of the file system's clock, must
// show at the next lookup; so must one made through the services.
TEST_F(LocalPathTest, ListingsFollowChangesMadeRightAfterALookup) {
    const fs::path alpha = folder_.Path() / "Alpha";
    const std::string at = Root() + "\\alpha\\";
    // The outcome can depend on how the changes fall within the clock's ticks, so the sequence is
    // repeated. Each round must leave Alpha holding just Beta and SysSet.Ext, or the next one
    // would start from another state.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Settled: the folder's last change lies well before the listing is read.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ASSERT_EQ(platform::LocalPath(at + "sysset.ext"), Root() + "/Alpha/SysSet.Ext");
        // The repeated lookup must agree with the first whether the listing is read again or
        // reused.
        ASSERT_EQ(platform::LocalPath(at + "sysset.ext"), Root() + "/Alpha/SysSet.Ext");

        WriteAll(alpha / "Other.ext", "o");
        EXPECT_EQ(platform::LocalPath(at + "OTHER.EXT"), Root() + "/Alpha/Other.ext");
        // Renaming by letter case alone keeps the number of entries the same, so a comparison of
        // counts would miss it.
        ASSERT_EQ(::rename((alpha / "SysSet.Ext").c_str(), (alpha / "SYSSET.ext").c_str()), 0);
        EXPECT_EQ(platform::LocalPath(at + "sysset.ext"), Root() + "/Alpha/SYSSET.ext");
        ASSERT_EQ(::unlink((alpha / "Other.ext").c_str()), 0);
        // With the file gone, no entry matches and the name comes back as it was asked for, in
        // capitals.
        EXPECT_EQ(platform::LocalPath(at + "OTHER.EXT"), Root() + "/Alpha/OTHER.EXT");
        ASSERT_EQ(::rename((alpha / "SYSSET.ext").c_str(), (alpha / "SysSet.Ext").c_str()), 0);
        EXPECT_EQ(platform::LocalPath(at + "SYSSET.EXT"), Root() + "/Alpha/SysSet.Ext");
        // A listing read right after a change is not trusted: a second change within the same
        // tick can leave the folder's stamp as it was.
        WriteAll(alpha / "One.ext", "1");
        EXPECT_EQ(platform::LocalPath(at + "ONE.EXT"), Root() + "/Alpha/One.ext");
        WriteAll(alpha / "Two.ext", "2");
        EXPECT_EQ(platform::LocalPath(at + "TWO.EXT"), Root() + "/Alpha/Two.ext");
        fs::remove(alpha / "One.ext");
        fs::remove(alpha / "Two.ext");

        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Looking up the missing name first gives the services a listing without it, which the
        // write that follows must make obsolete.
        ASSERT_EQ(platform::LocalPath(at + "new.ext"), Root() + "/Alpha/new.ext");
        ASSERT_TRUE(platform::WriteFileBytes(at + "New.ext", Bytes{'n'}));
        EXPECT_EQ(platform::LocalPath(at + "NEW.EXT"), Root() + "/Alpha/New.ext");
        ASSERT_TRUE(platform::RemoveFile(at + "NEW.EXT"));
        EXPECT_EQ(platform::LocalPath(at + "new.ext"), Root() + "/Alpha/new.ext");
        ASSERT_TRUE(platform::ForceDirectories(at + "Made"));
        EXPECT_EQ(platform::LocalPath(at + "MADE"), Root() + "/Alpha/Made");
        // This remove bypasses the services and restores the folder for the next round.
        fs::remove(alpha / "Made");
    }
}

}  // namespace
