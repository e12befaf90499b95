// IniFile reads and writes files with a parser and writer of our own: they must give what
// GetPrivateProfileStringA gives. Every key of the sample sites, of the INI fuzz corpus and of a
// table of odd files is read both ways and compared, under the names as the file spells them
// and in other letter cases, with absent keys and sections beside them; so is every key after
// each write of a table of writes. The files replace each other under one path, so that the
// reader must also notice every change of the file it parsed last. A file that cannot be
// written fails as it fails for WritePrivateProfileStringA and keeps its bytes.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/ansi.h"
#include "platform/profile.h"
#include "windows/support/win_ui.h"

namespace {

namespace fs = std::filesystem;
using platform::ansi::FromAnsi;
using platform::ansi::ToAnsi;

constexpr char kDefault[] = "<absent>";

fs::path Scratch() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const fs::path dir =
        fs::path(temp) / ("quenmar-profile-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
    return dir;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A list of zero-ended names as the profile functions return them.
std::vector<std::string> Names(const std::vector<char>& buffer, DWORD length) {
    std::vector<std::string> names;
    for (DWORD i = 0; i < length;) {
        const std::string name(&buffer[i]);
        names.push_back(name);
        i += static_cast<DWORD>(name.size()) + 1;
    }
    return names;
}

std::vector<std::string> SectionNames(const std::string& file) {
    std::vector<char> buffer(1 << 20);
    const DWORD n = GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()),
                                                   file.c_str());
    return Names(buffer, n);
}

std::vector<std::string> KeyNames(const std::string& file, const std::string& section) {
    std::vector<char> buffer(1 << 20);
    const DWORD n = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(),
                                             static_cast<DWORD>(buffer.size()), file.c_str());
    return Names(buffer, n);
}

std::string Win32Read(const std::string& file, const std::string& section, const std::string& key) {
    char buffer[2048];
    const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), kDefault, buffer,
                                             sizeof buffer, file.c_str());
    return FromAnsi(std::string(buffer, n));
}

std::string Flipped(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

// Compares every read of the file as it stands; returns the number of reads.
int CompareEveryKeyOf(const std::string& what, const std::string& file) {
    // Wine's profile functions keep the files they read and look again only when the time of the
    // last write changes, which is coarser than a run of writes: this empties what they keep.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
    const platform::IniFile ini(file);
    int reads = 0;
    auto compare = [&](const std::string& section, const std::string& key) {
        const std::string ours = ini.ReadString(FromAnsi(section), FromAnsi(key), kDefault);
        EXPECT_EQ(ours, Win32Read(file, section, key)) << what << ": [" << section << "] " << key;
        ++reads;
    };
    std::vector<std::string> sections = SectionNames(file);
    sections.push_back("no such section");
    for (const std::string& section : sections) {
        std::vector<std::string> keys = KeyNames(file, section);
        keys.push_back("no such key");
        for (const std::string& key : keys) {
            compare(section, key);
            compare(Flipped(section), Flipped(key));
            compare(" " + section + "\t", " " + key + " ");
        }
    }
    return reads;
}

// Writes `bytes` to the one test file and compares every read; returns the number of reads.
int CompareEveryKey(const std::string& what, const std::string& bytes) {
    const fs::path path = Scratch() / "Reader.ini";
    WriteBytes(path, bytes);
    return CompareEveryKeyOf(what, path.string());
}

struct Corpus {
    const char* folder;  // under the source tree
    std::size_t least_files;
    int least_reads;
};

class ProfileCorpusTest : public ::testing::TestWithParam<Corpus> {};

TEST_P(ProfileCorpusTest, ReadsAsTheProfileFunctionsRead) {
    std::size_t files = 0;
    int reads = 0;
    const fs::path root =
        wintest::HostPath(std::string(QUENMAR_SOURCE_DIR "/") + GetParam().folder);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".py") continue;
        ++files;
        reads += CompareEveryKey(entry.path().string(), ReadBytes(entry.path()));
    }
    EXPECT_GE(files, GetParam().least_files);
    EXPECT_GE(reads, GetParam().least_reads);
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileCorpusTest,
                         ::testing::Values(Corpus{"standins/sites", 15, 2000},
                                           Corpus{"fuzz/corpus/ini_fuzzer", 40, 1000}));

struct OddFile {
    const char* name;
    std::string bytes;
};

TEST(ProfileReaderTest, OddFilesReadAsTheProfileFunctionsReadThem) {
    const std::string long_value(3000, 'v');
    const std::vector<OddFile> files = {
        {"blanks", "  [ S ]  \r\n  a  =  1  \r\n\tb\t=\t2\t\r\n c = \r\n=nokey\r\n"},
        {"quotes",
         "[S]\r\na=\"q\"\r\nb='q'\r\nc=\"q'\r\nd=\"\r\ne=\"\"\r\nf=' x '\r\ng=\"a\"b\"\r\n"},
        {"duplicates", "[S]\r\na=1\r\na=2\r\n[T]\r\nb=1\r\n[s]\r\na=3\r\nc=4\r\n"},
        {"letter case", "[Sec]\r\nKey=1\r\nKEY=2\r\n[SEC]\r\nkey=3\r\n"},
        {"long value", "[S]\r\na=" + long_value + "\r\nb=\"" + std::string(2046, 'q') +
                           "\"\r\nc=\"" + std::string(2047, 'q') + "\"\r\nd=\"" +
                           std::string(2048, 'q') + "\"\r\n"},
        {"comments",
         "; lead\r\n[S]\r\n;a=1\r\n# b=2\r\nc=3 ; not a comment\r\n[T] ; tail\r\nd=4\r\n"},
        {"no last line end", "[S]\r\na=1\r\nb=2"},
        {"CR only", "[S]\ra=1\rb=2\r[T]\rc=3\r"},
        {"LF only", "[S]\na=1\n\n[T]\nc=3\n"},
        {"high bytes", "[S\xe9]\r\nk\xe9=v\xe9\xff\r\n[\x81\x8d]\r\n\x90=\x9d\r\n"},
        {"keys before any section", "a=1\r\n[S]\r\nb=2\r\n"},
        {"key without equals", "[S]\r\nlonely\r\na=1\r\n"},
        {"broken headers", "[S\r\na=1\r\n]T[\r\nb=2\r\n[U]x\r\nc=3\r\n[]\r\nd=4\r\n"},
        {"Ctrl-Z and tabs",
         "[S]\r\na=\x1a"
         "5\x1a\r\nb =\t 6\t\r\n\x1a[T]\r\nc=7\r\n"},
        {"empty", ""},
        {"blank lines only", "\r\n\r\n  \r\n"},
    };
    for (const OddFile& f : files) EXPECT_GT(CompareEveryKey(f.name, f.bytes), 0) << f.name;
}

// A file rewritten by another writer, at once and with the same size, is read again; so is a
// file after a write of ours under another letter case of its name.
TEST(ProfileReaderTest, ChangedFilesAreReadAgain) {
    const fs::path path = Scratch() / "Changed.ini";
    const platform::IniFile ini(path.string());
    for (int round = 0; round < 20; ++round) {
        const std::string value = std::to_string(10 + round);
        WriteBytes(path, "[S]\r\na=" + value + "\r\n");
        ASSERT_EQ(ini.ReadString("S", "a", ""), value) << round;
    }
    const std::string upper = (Scratch() / "CHANGED.INI").string();
    for (int round = 0; round < 20; ++round) {
        const std::string value = std::to_string(50 + round);
        ASSERT_TRUE(platform::WriteIniString("s", "A", value, upper));
        ASSERT_EQ(ini.ReadString("S", "a", ""), value) << round;
        ASSERT_EQ(ReadBytes(path), "[S]\r\na=" + value + "\r\n");
    }
    ASSERT_TRUE(ini.EraseSection("S"));
    EXPECT_EQ(ini.ReadString("S", "a", "gone"), "gone");
    fs::remove(path);
    EXPECT_EQ(ini.ReadString("S", "a", "none"), "none");
}

// A sample site's file with the forms that Windows keeps and Wine's writer would rewrite: blank
// lines, blanks around '=', comments, a key without '=', a second section of a name, high bytes,
// keys before the first section and no line end after the last line.
std::string WriterStart() {
    return "lead=0\r\n; about the file\r\n" +
           ReadBytes(
               wintest::HostPath(QUENMAR_SOURCE_DIR "/standins/sites/qz/SysConfig/TvCard.Ext")) +
           "\r\n[Odd]\r\n  spaced  =  7  \r\n\r\nlonely\r\n\r\n[odd]\r\nhidden=1\r\n"
           "[High\xe9]\r\nk\xe9=v\xe9\r\n[Last]\r\nend=1";
}

struct WriteStep {
    const char* what;
    const char* section;
    const char* key;  // nullptr: the section is erased
    std::string value;
    std::string reads_back;  // what the key reads afterwards
};

// With the writes inside one batch (the file stays open to us for writing) and without.
class ProfileWriterTableTest : public ::testing::TestWithParam<bool> {};

TEST_P(ProfileWriterTableTest, EveryKeyReadsAsTheProfileFunctionsReadItAfterEachWrite) {
    const std::vector<WriteStep> steps = {
        {"a value replaced", "ENCODER3", "PreRecTime", "42", "42"},
        {"the same value again", "ENCODER3", "PreRecTime", "42", "42"},
        {"names in other letter cases", "encoder3", "prerectime", "43", "43"},
        {"blanks around names and the value", " ENCODER5 ", " CompressMode ", "  6  ", "6"},
        {"a key added to a section", "ENCODER0", "NewKey", "new", "new"},
        {"a key added before blank lines", "Odd", "added", "8", "8"},
        {"a key with blanks around '='", "Odd", "spaced", "9", "9"},
        {"a key without '=' given a value", "Odd", "lonely", "10", "10"},
        {"the first of two sections", "ODD", "hidden", "2", "2"},
        {"a section added after a last line without its end", "New Section", "k", "v", "v"},
        {"a key before the first section", "", "lead", "1", "1"},
        {"an empty value", "ENCODER1", "ShowCamera", "", ""},
        {"a quoted value", "ENCODER1", "CameraName", "\"cam one\"", "cam one"},
        {"a value with high bytes", "High\xc3\xa9", "k\xc3\xa9", "w\xc3\xa9", "w\xc3\xa9"},
        {"a long value", "ENCODER2", "CameraName", std::string(3000, 'n'), std::string(2047, 'n')},
        {"a section erased", "ENCODER4", nullptr, "", "<absent>"},
        {"the erased section written again", "ENCODER4", "ShowCamera", "3", "3"},
        {"a section erased that is not there", "No Such", nullptr, "", "<absent>"},
    };
    const fs::path path = Scratch() / "Writer.ini";
    WriteBytes(path, WriterStart());
    const std::string file = path.string();
    const platform::IniFile ini(file);
    std::optional<platform::IniWriteBatch> batch;
    if (GetParam()) batch.emplace();
    for (const WriteStep& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.key) {
            ASSERT_TRUE(platform::WriteIniString(step.section, step.key, step.value, file));
        } else {
            ASSERT_TRUE(ini.EraseSection(step.section));
        }
        const std::string key = step.key ? step.key : "ShowCamera";
        EXPECT_EQ(ini.ReadString(step.section, key, kDefault), step.reads_back);
        EXPECT_EQ(Win32Read(file, ToAnsi(step.section), ToAnsi(key)), step.reads_back);
        EXPECT_GT(CompareEveryKeyOf(step.what, file), 100);
    }
    batch.reset();
    // The lines no write was about are still there as they were.
    const std::string after = ReadBytes(path);
    for (const char* kept :
         {"lead=1\r\n; about the file\r\n[ENCODER0]\r\n", "NewKey=new\r\n\r\n[ENCODER1]\r\n",
          "[Odd]\r\nspaced=9\r\n\r\nlonely=10\r\nadded=8\r\nhidden=2\r\n\r\n"
          "[odd]\r\nhidden=1\r\n[High\xe9]\r\nk\xe9=w\xe9\r\n[Last]\r\nend=1\r\n"
          "[New Section]\r\nk=v\r\n"})
        EXPECT_NE(after.find(kept), std::string::npos) << kept;
}

INSTANTIATE_TEST_SUITE_P(Writes, ProfileWriterTableTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InABatch" : "OneByOne"; });

// Why a file cannot be written: its read-only attribute, or another program holding it open.
enum class Barrier { kReadOnly, kOpenElsewhere };

class BarredFile {
  public:
    BarredFile(const fs::path& path, Barrier barrier) : path_(path.string()), barrier_(barrier) {
        if (barrier == Barrier::kReadOnly) {
            SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY);
        } else {
            held_ = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        }
    }
    ~BarredFile() {
        if (barrier_ == Barrier::kReadOnly)
            SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
    }
    bool Barred() const {
        return barrier_ == Barrier::kReadOnly
                   ? (GetFileAttributesA(path_.c_str()) & FILE_ATTRIBUTE_READONLY) != 0
                   : held_ != INVALID_HANDLE_VALUE;
    }

  private:
    std::string path_;
    Barrier barrier_;
    HANDLE held_ = INVALID_HANDLE_VALUE;
};

// Each write to a file that cannot be written, through WritePrivateProfileStringA and then through
// ours: ours fails unless it would change nothing in a file it can read, and leaves the file's
// bytes as they were.
TEST(ProfileWriterTest, AFileThatCannotBeWrittenFailsAndKeepsItsBytes) {
    struct Attempt {
        const char* what;
        const char* section;
        const char* key;  // nullptr: the section is erased
        const char* value;
        bool fails;  // whether ours must fail on a read-only file
    };
    const std::vector<Attempt> attempts = {
        {"a value changed", "A", "x", "2", true},
        {"a key added", "A", "y", "3", true},
        {"a section added", "B", "z", "4", true},
        {"the stored value", "A", "x", "1", false},
        {"a section erased", "A", nullptr, nullptr, true},
        {"a section erased that is not there", "C", nullptr, nullptr, false},
    };
    const std::string start = "[A]\r\n\r\nx = 1\r\n";
    const fs::path path = Scratch() / "Barred.ini";
    const std::string file = path.string();
    for (const Barrier barrier : {Barrier::kReadOnly, Barrier::kOpenElsewhere}) {
        for (const Attempt& a : attempts) {
            SCOPED_TRACE(std::string(a.what) +
                         (barrier == Barrier::kReadOnly ? ", read-only" : ", open elsewhere"));
            WriteBytes(path, start);
            const platform::IniFile ini(file);
            ASSERT_EQ(ini.ReadString("A", "x", ""), "1");
            bool real = false, ours = false;
            {
                const BarredFile barred(path, barrier);
                ASSERT_TRUE(barred.Barred());
                real = WritePrivateProfileStringA(a.section, a.key, a.value, file.c_str()) != 0;
            }
            WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
            WriteBytes(path, start);
            {
                const BarredFile barred(path, barrier);
                ours = a.key ? platform::WriteIniString(a.section, a.key, a.value, file)
                             : ini.EraseSection(a.section);
            }
            EXPECT_EQ(ReadBytes(path), start);
            if (barrier == Barrier::kReadOnly) {
                // Wine run by root writes a read-only file all the same; Windows refuses to.
                EXPECT_EQ(ours, !a.fails);
            } else {
                // Not even read: whether the write would change anything cannot be told.
                EXPECT_FALSE(ours);
                EXPECT_EQ(ours, real);
            }
            EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
        }
    }
}

// A file that another writer changed after our last read, at once and with the same size, is
// written from what it holds now: that writer's change stays.
TEST(ProfileWriterTest, AWriteKeepsWhatAnotherWriterChangedSinceOurRead) {
    const fs::path path = Scratch() / "Shared.ini";
    const std::string file = path.string();
    const platform::IniFile ini(file);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        WriteBytes(path, "[S]\r\na=10\r\nb=10\r\n");
        ASSERT_EQ(ini.ReadString("S", "a", ""), "10");
        WriteBytes(path, "[S]\r\na=" + std::to_string(20 + round) + "\r\nb=10\r\n");
        ASSERT_TRUE(platform::WriteIniString("S", "b", "11", file));
        EXPECT_EQ(ReadBytes(path), "[S]\r\na=" + std::to_string(20 + round) + "\r\nb=11\r\n");
        EXPECT_EQ(ini.ReadString("S", "a", ""), std::to_string(20 + round));
    }
}

// Within a batch a written file is ours alone to write; others may read it, and each write is on
// disk at once. Once the batch ends, another writer can write it again, and what it writes, at
// once and with the same size, is what we read.
TEST(ProfileWriterTest, ABatchHoldsItsFilesForWritingUntilItEnds) {
    const fs::path path = Scratch() / "Batch.ini", other = Scratch() / "Other.ini";
    const std::string file = path.string();
    WriteBytes(path, "[S]\r\na=1\r\nb=1\r\n");
    WriteBytes(other, "[S]\r\na=1\r\n");
    const platform::IniFile ini(file);
    auto writable = [](const fs::path& p) {
        const HANDLE h = CreateFileA(p.string().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        CloseHandle(h);
        return true;
    };
    {
        const platform::IniWriteBatch batch;
        EXPECT_EQ(ini.ReadString("S", "a", ""), "1");
        EXPECT_TRUE(writable(path));  // read, not yet written
        ASSERT_TRUE(platform::WriteIniString("S", "a", "2", file));
        EXPECT_FALSE(writable(path));
        EXPECT_TRUE(writable(other));
        EXPECT_EQ(ReadBytes(path), "[S]\r\na=2\r\nb=1\r\n");
        ASSERT_TRUE(platform::WriteIniString("S", "c", "3", file));
        EXPECT_EQ(ini.ReadString("S", "a", ""), "2");
        EXPECT_EQ(ini.ReadString("S", "c", ""), "3");
        EXPECT_EQ(Win32Read(file, "S", "c"), "3");
        EXPECT_EQ(ReadBytes(path), "[S]\r\na=2\r\nb=1\r\nc=3\r\n");
        {
            const platform::IniWriteBatch inner;
            ASSERT_TRUE(ini.EraseSection("T"));
        }
        EXPECT_FALSE(writable(path));  // until the outer batch ends
    }
    EXPECT_TRUE(writable(path));
    WriteBytes(path, "[S]\r\na=7\r\nb=1\r\nc=3\r\n");
    EXPECT_EQ(ini.ReadString("S", "a", ""), "7");
    ASSERT_TRUE(platform::WriteIniString("S", "b", "8", file));
    EXPECT_EQ(ReadBytes(path), "[S]\r\na=7\r\nb=8\r\nc=3\r\n");

    // A file that cannot be written fails inside a batch as well and keeps its bytes.
    ASSERT_TRUE(SetFileAttributesA(other.string().c_str(), FILE_ATTRIBUTE_READONLY));
    {
        const platform::IniWriteBatch batch;
        EXPECT_FALSE(platform::WriteIniString("S", "a", "5", other.string()));
        EXPECT_EQ(platform::IniFile(other.string()).ReadString("S", "a", ""), "1");
    }
    SetFileAttributesA(other.string().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(other), "[S]\r\na=1\r\n");
}

}  // namespace
