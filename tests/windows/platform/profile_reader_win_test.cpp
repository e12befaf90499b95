// IniFile reads files with a parser of our own: it must give what GetPrivateProfileStringA gives.
// Every key of the sample sites, of the INI fuzz corpus and of a table of odd files is read both
// ways and compared, under the names as the file spells them and in other letter cases, with
// absent keys and sections beside them. The files replace each other under one path, so that
// the reader must also notice every change of the file it parsed last.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// Writes `bytes` to the one test file and compares every read; returns the number of reads.
int CompareEveryKey(const std::string& what, const std::string& bytes) {
    const fs::path path = Scratch() / "Reader.ini";
    WriteBytes(path, bytes);
    const std::string file = path.string();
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

}  // namespace
