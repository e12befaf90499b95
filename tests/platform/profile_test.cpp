// The shared INI cases against the portable implementation, and what only it has to show: texts
// in the GBK code page, and files changed behind its back.
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/profile_cases.h"
#include "platform/ansi.h"
#include "platform/file_stamp.h"

namespace {

using profile_cases::Case;
using profile_cases::Crlf;
using profile_cases::ReadString;
using profile_cases::Write;

class ProfileCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(ProfileCaseTest, BehavesAsTheWin32ProfileFunctions) {
    profile_cases::RunCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shared, ProfileCaseTest, ::testing::ValuesIn(profile_cases::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

const Case kPortableCases[] = {
    {"GbkTextIsStoredInTheCodePage",
     std::nullopt,
     {Write("通道", "名称", "前门", true), ReadString("通道", "名称", "d", "前门")},
     "[\xCD\xA8\xB5\xC0]\r\n\xC3\xFB\xB3\xC6=\xC7\xB0\xC3\xC5\r\n"},
    // "乚" is 81 5D in GBK: its second byte is ']', which must not close a section header.
    {"SecondByteOfACharacterIsNoBracket",
     "[A]\r\n[\x81\x5D\r\nx=1\r\n",
     {ReadString("A", "x", "d", "1")}},
    {"LongChineseValueIsCutAtACharacter",
     Crlf({"[A]", "x=" + Repeat("\xD6\xD0", 1024)}),
     {ReadString("A", "x", "", Repeat("中", 1023))}},
    // FF is no character in GBK: the rewritten line keeps the name's bytes, not a '?' for them.
    {"RewrittenKeyKeepsBytesTheCodePageLacks",
     "[A]\r\n k\xFF = 1\r\n",
     {Write("A", "k\xEF\xBF\xBD", "2", true), ReadString("A", "k\xEF\xBF\xBD", "d", "2")},
     "[A]\r\nk\xFF=2\r\n"},
};

class PortableProfileTest : public ::testing::TestWithParam<Case> {};

TEST_P(PortableProfileTest, Behaves) {
    profile_cases::RunCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Portable, PortableProfileTest, ::testing::ValuesIn(kPortableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads reuse what they parsed while the file's bytes stay the same: a file rewritten behind
// the reader's back (same size, another value) and a change of code page both read afresh.
TEST(PortableProfileReadTest, FollowsTheFileAndTheCodePage) {
    profile_cases::TempFolder folder;
    const std::string path = folder / "Test.ini";
    profile_cases::WriteAll(folder.Path() / "Test.ini", "[A]\r\nx=1\r\ny=\xC7\xB0\r\n");
    const platform::IniFile ini(path);
    EXPECT_EQ(ini.ReadString("A", "x", "d"), "1");
    EXPECT_EQ(ini.ReadString("A", "y", "d"), "前");
    profile_cases::WriteAll(folder.Path() / "Test.ini", "[A]\r\nx=2\r\ny=\xC7\xB0\r\n");
    EXPECT_EQ(ini.ReadString("A", "x", "d"), "2");
    platform::ansi::SetCodePage("CP1252");
    EXPECT_EQ(ini.ReadString("A", "y", "d"), "\xC3\x87\xC2\xB0");  // "Ç°"
    platform::ansi::SetCodePage("GBK");
    EXPECT_EQ(ini.ReadString("A", "y", "d"), "前");
}

// The keys a section lists are those a read finds a value under: each name once, as its first
// line spells it, in file order; blank lines, lines without "=", later sections of the same name
// and other sections do not count.
TEST(PortableProfileReadTest, ListsTheKeysOfASection) {
    profile_cases::TempFolder folder;
    profile_cases::WriteAll(folder.Path() / "Test.ini",
                            "[Other]\r\n9=x\r\n[Telephone No]\r\n 1 = a\r\n\r\nnote\r\n3=\r\n"
                            "ONE=b\r\none=c\r\n1=d\r\n[telephone no]\r\n7=e\r\n");
    const platform::IniFile ini(folder / "Test.ini");
    EXPECT_EQ(ini.ReadSectionKeys("TELEPHONE NO"), (std::vector<std::string>{"1", "3", "ONE"}));
    EXPECT_EQ(ini.ReadSectionKeys("Missing"), std::vector<std::string>{});
    EXPECT_EQ(platform::IniFile(folder / "None.ini").ReadSectionKeys("Other"),
              std::vector<std::string>{});
}

// A file rewritten with the same size right after it was read, within the same tick of the file
// times' clock (so that its size and times can all stay as they were), is read afresh; and so is
// one rewritten in place long after the read, with its last write time put back.
TEST(PortableProfileReadTest, ReadsAFileRewrittenBehindItsBackAfresh) {
    profile_cases::TempFolder folder;
    const auto file = folder.Path() / "Test.ini";
    const platform::IniFile ini(folder / "Test.ini");
    for (const char* value : {"1", "2", "3", "4"}) {
        profile_cases::WriteAll(file, std::string("[A]\r\nx=") + value + "\r\n");
        EXPECT_EQ(ini.ReadString("A", "x", "d"), value);
        EXPECT_EQ(ini.ReadString("A", "x", "d"), value);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ini.ReadString("A", "x", "d"), "4");
    EXPECT_EQ(ini.ReadString("A", "x", "d"), "4");
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    profile_cases::WriteAll(file, "[A]\r\nx=5\r\n");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(ini.ReadString("A", "x", "d"), "5");
}

// The rule behind it: a stamp vouches for bytes read at least a few milliseconds after the
// file's last write or change, and for none once the program wrote a file itself.
TEST(FileStampTest, TrustsAStampOnlyForBytesReadWellAfterTheLastWrite) {
    namespace st = platform::file_stamp;
    constexpr std::int64_t kMs = 1'000'000;
    const std::int64_t written = 1'700'000'000'123'456'789;
    const st::Stamp stamp{1, 2, 30, written, written + kMs};
    st::Verified read = st::BeforeRead(stamp);
    read.at_ns = written + 2 * kMs;
    EXPECT_FALSE(st::StillHolds(read, stamp)) << "read within a tick of the last change";
    read.at_ns = written + 100 * kMs;
    EXPECT_TRUE(st::StillHolds(read, stamp));
    st::Stamp other = stamp;
    other.inode = 3;
    EXPECT_FALSE(st::StillHolds(read, other));
    other = stamp;
    other.changed_ns += 1;
    EXPECT_FALSE(st::StillHolds(read, other));
    // A time on a whole second comes from a file system that keeps whole seconds.
    const st::Stamp coarse{1, 2, 30, 1'700'000'000'000'000'000, 1'700'000'000'000'000'000};
    st::Verified coarse_read = st::BeforeRead(coarse);
    coarse_read.at_ns = coarse.written_ns + 1'000 * kMs;
    EXPECT_FALSE(st::StillHolds(coarse_read, coarse));
    coarse_read.at_ns = coarse.written_ns + 2'200 * kMs;
    EXPECT_TRUE(st::StillHolds(coarse_read, coarse));
    st::NoteWrite();
    EXPECT_FALSE(st::StillHolds(read, stamp)) << "a write of the program's own";
}

}  // namespace
