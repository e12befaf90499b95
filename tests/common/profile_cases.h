// The cases of the INI layer, with the same expectations in both builds: the native suite runs
// them against the portable file access, the Windows suite under Wine against the Win32 one
// (which tests/windows/platform also holds to the real GetPrivateProfileStringA, key by key).
//
// Each case starts from a fresh folder holding "Test.ini" with the given bytes (or no file), runs
// its steps and then expects the folder to hold exactly one file with the expected bytes (or
// none). As on Windows, a write keeps every line it does not change as it is.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/profile.h"

namespace profile_cases {

enum class Op { kReadString, kReadInteger, kReadBool, kWrite, kErase };

struct Step {
    Op op;
    std::string section;
    std::string key;
    std::string text;                // ReadString's default, or the value written
    std::int32_t number = 0;         // ReadInteger's or ReadBool's default
    std::string expect_text;         // ReadString's result
    std::int32_t expect_number = 0;  // ReadInteger's result; ReadBool, Write, Erase: 1 or 0
    std::string file = "Test.ini";   // the written form of the file name, inside the folder
};

inline Step ReadString(std::string section, std::string key, std::string def,
                       std::string expected) {
    return {Op::kReadString,    std::move(section), std::move(key), std::move(def), 0,
            std::move(expected)};
}
inline Step ReadInteger(std::string section, std::string key, std::int32_t def,
                        std::int32_t expected) {
    return {Op::kReadInteger, std::move(section), std::move(key), "", def, "", expected};
}
inline Step ReadBool(std::string section, std::string key, bool def, bool expected) {
    return {Op::kReadBool, std::move(section), std::move(key), "", def, "", expected};
}
inline Step Write(std::string section, std::string key, std::string value, bool ok) {
    return {Op::kWrite, std::move(section), std::move(key), std::move(value), 0, "", ok};
}
inline Step Erase(std::string section, bool ok) {
    return {Op::kErase, std::move(section), "", "", 0, "", ok};
}
// The step on another written form of the file name (or a file in a subfolder).
inline Step In(std::string file, Step step) {
    step.file = std::move(file);
    return step;
}

struct Case {
    const char* name;
    std::optional<std::string> before;  // the file's bytes; none: no file
    std::vector<Step> steps;
    std::optional<std::string> after =
        std::nullopt;  // the file's bytes afterwards; none: as before
};

inline void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Lines as Windows writes them, each ended by CRLF.
inline std::string Crlf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline const std::vector<Case>& Cases() {
    const std::string a3000(3000, 'a');
    static const std::vector<Case> cases = {
        // Reading.
        {"EmptyValueIsEmptyTextButDefaultNumber",
         Crlf({"[A]", "Text=", "Number=", "Flag="}),
         {ReadString("A", "Text", "def", ""), ReadInteger("A", "Number", 7, 7),
          ReadBool("A", "Flag", true, true), ReadBool("A", "Flag", false, false)}},
        {"IntegerForms",
         Crlf({"[A]", "Hex=0x1A", "HexUpper=0X1a", "Dollar=$1A", "X=x1a", "Negative=-12",
               "Plus=+12", "Padded=   12   ", "Tabbed=\t12\t", "Letters=12abc", "Inner=1 2",
               "Big=2147483648", "Min=-2147483648", "AllBits=$FFFFFFFF", "NegativeHex=-0x10"}),
         {ReadInteger("A", "Hex", 0, 26), ReadInteger("A", "HexUpper", 0, 26),
          ReadInteger("A", "Dollar", 0, 26), ReadInteger("A", "X", 0, 26),
          ReadInteger("A", "Negative", 0, -12), ReadInteger("A", "Plus", 0, 12),
          ReadInteger("A", "Padded", 0, 12), ReadString("A", "Padded", "", "12"),
          ReadInteger("A", "Tabbed", 0, 12), ReadInteger("A", "Letters", 5, 5),
          ReadInteger("A", "Inner", 5, 5), ReadInteger("A", "Big", 5, 5),
          ReadInteger("A", "Min", 0, INT32_MIN), ReadInteger("A", "AllBits", 0, -1),
          ReadInteger("A", "NegativeHex", 0, -16)}},
        {"BooleansAreIntegers",
         Crlf({"[A]", "Two=2", "Zero=0", "Minus=-1", "Word=true", "HexZero=0x0"}),
         {ReadBool("A", "Two", false, true), ReadBool("A", "Zero", true, false),
          ReadBool("A", "Minus", false, true), ReadBool("A", "Word", false, false),
          ReadBool("A", "Word", true, true), ReadBool("A", "HexZero", true, false)}},
        {"NamesMatchWithoutLetterCase",
         Crlf({"[Record Options]", "RecordPath=D:\\Rec"}),
         {ReadString("RECORD OPTIONS", "recordpath", "x", "D:\\Rec"),
          ReadString("record options", "RECORDPATH", "x", "D:\\Rec")}},
        {"BlanksAroundNamesAndValuesAreRemoved",
         Crlf({"[ A ]", "  Key  =  some value  ", "\tTab\t=\tv\t", "CtrlZ=1\x1a"}),
         {ReadString("A", "key", "d", "some value"), ReadString(" a ", " KEY ", "d", "some value"),
          ReadString("A", "tab", "d", "v"), ReadInteger("A", "CtrlZ", 0, 1)}},
        {"OnePairOfQuotesIsRemoved",
         Crlf({"[A]", "Double=\"abc\"", "Single='abc'", "Mixed=\"abc'", "Lone=\"", "Empty=\"\"",
               "Inner= \" a b \" ", "Twice=\"\"x\"\""}),
         {ReadString("A", "Double", "d", "abc"), ReadString("A", "Single", "d", "abc"),
          ReadString("A", "Mixed", "d", "\"abc'"), ReadString("A", "Lone", "d", "\""),
          ReadString("A", "Empty", "d", ""), ReadString("A", "Inner", "d", " a b "),
          ReadString("A", "Twice", "d", "\"x\"")}},
        {"DefaultLosesTrailingBlanksAndQuotes",
         Crlf({"[A]", "x=1"}),
         {ReadString("A", "Missing", "def  ", "def"), ReadString("A", "Missing", " lead", " lead"),
          ReadString("A", "Missing", "'quoted'", "quoted"),
          ReadString("Z", "Missing", "\"q\"", "q")}},
        {"LongValuesAreCutTo2047",
         Crlf({"[A]", "Long=" + a3000, "Quoted=\"" + std::string(2046, 'b') + "\"",
               // The reader removes the closing quote from what it copied, which here is the
               // last 'c': the quoted text is one character more than the buffer holds.
               "Edge=\"" + std::string(2047, 'c') + "\""}),
         {ReadString("A", "Long", "", std::string(2047, 'a')),
          ReadString("A", "Quoted", "", std::string(2046, 'b')),
          ReadString("A", "Edge", "", std::string(2046, 'c'))}},
        {"MissingFileGivesDefaultsAndStaysMissing",
         std::nullopt,
         {ReadString("A", "x", "d", "d"), ReadInteger("A", "x", -1, -1),
          ReadBool("A", "x", true, true)}},
        {"MissingSectionOrKeyGivesDefault",
         Crlf({"[A]", "x=1", "NoEquals"}),
         {ReadString("B", "x", "d", "d"), ReadString("A", "y", "d", "d"),
          ReadString("A", "NoEquals", "d", "d"), ReadInteger("B", "x", 3, 3)}},
        {"FirstSectionAndFirstKeyWin",
         Crlf({"[A]", "x=1", "x=2", "[a]", "x=3", "y=4"}),
         {ReadString("A", "x", "d", "1"), ReadString("A", "y", "d", "d")}},
        {"SectionHeaderForms",
         Crlf({"[A]]", "k=1", "Eq=a=b", "[B] note", "k=2", "[C", "k=3"}),
         {ReadString("A]", "k", "d", "1"), ReadString("A]", "Eq", "d", "a=b"),
          ReadString("B", "k", "d", "2"), ReadString("C", "k", "d", "d")}},

        // Writing.
        {"WriteCreatesFileSectionAndKey",
         std::nullopt,
         {Write("Sec", "Key", "v", true), ReadString("sec", "KEY", "d", "v")},
         Crlf({"[Sec]", "Key=v"})},
        {"WriteReplacesValueInPlace",
         Crlf({"[A]", "x=1", "y=2", "[B]", "x=3"}),
         {Write("a", "X", "5", true), ReadInteger("A", "x", 0, 5), ReadInteger("B", "x", 0, 3)},
         Crlf({"[A]", "x=5", "y=2", "[B]", "x=3"})},
        {"WriteAddsKeyAtEndOfItsSection",
         Crlf({"[A]", "x=1", "[B]", "y=2"}),
         {Write("A", "z", "3", true), ReadInteger("A", "z", 0, 3)},
         Crlf({"[A]", "x=1", "z=3", "[B]", "y=2"})},
        {"WriteAddsSectionAtEndOfFile",
         "[A]\r\nx=1",
         {Write("B", "y", "2", true)},
         Crlf({"[A]", "x=1", "[B]", "y=2"})},
        {"WriteOfStoredValueLeavesFileUntouched",
         "[A]\r\n\r\n  x = 1 \n",
         {Write("A", "x", "1", true)}},
        {"WriteTrimsNamesAndLeadingBlanksOfValue",
         Crlf({"[A]", "  Key  =  1 "}),
         {Write(" A ", " key ", " 12 ", true), ReadInteger("A", "Key", 0, 12)},
         Crlf({"[A]", "Key=12 "})},
        {"WriteEmptyValue",
         Crlf({"[A]", "x=1"}),
         {Write("A", "x", "", true), ReadString("A", "x", "d", ""), ReadInteger("A", "x", 4, 4)},
         Crlf({"[A]", "x="})},
        {"WriteGivesKeyWithoutEqualsAValue",
         Crlf({"[A]", "x"}),
         {Write("A", "X", "3", true)},
         Crlf({"[A]", "x=3"})},
        {"WriteGoesToFirstSectionAndFirstKey",
         Crlf({"[A]", "x=1", "x=2", "[a]", "y=1"}),
         {Write("A", "x", "3", true), Write("A", "y", "2", true)},
         Crlf({"[A]", "x=3", "x=2", "y=2", "[a]", "y=1"})},
        {"LongValueIsWrittenWholeAndReadCut",
         std::nullopt,
         {Write("A", "x", a3000, true), ReadString("A", "x", "", std::string(2047, 'a'))},
         Crlf({"[A]", "x=" + a3000})},
        {"FileNameLetterCaseNamesOneFile",
         Crlf({"[A]", "x=1"}),
         {In("TEST.INI", Write("A", "x", "2", true)),
          In("test.INI", ReadString("A", "x", "d", "2")),
          In("tEST.iNI", Write("B", "y", "3", true))},
         Crlf({"[A]", "x=2", "[B]", "y=3"})},
        {"WriteFailsWhereFolderIsMissing",
         std::nullopt,
         {In("Missing\\Test.ini", Write("A", "x", "1", false))}},
        {"WriteKeepsTheOtherLinesAsTheyAre",
         "; settings\r\n[A]\r\n  x = 1 \n\r\n[B]\ny=2\n; end",
         {Write("A", "x", "5", true), Write("A", "z", "1", true), Write("B", "w", "2", true)},
         "; settings\r\n[A]\r\nx=5\nz=1\r\n\r\n[B]\ny=2\n; end\r\nw=2\r\n"},
        {"EraseKeepsTheOtherLinesAsTheyAre",
         "[A]\r\nx=1\r\n\r\n; about B\r\n[B]\ny=2\n\n[C]\r\nz=3",
         {Erase("B", true), ReadString("C", "z", "d", "3")},
         "[A]\r\nx=1\r\n\r\n; about B\r\n[C]\r\nz=3"},
        {"EraseSectionRemovesItWithItsKeys",
         Crlf({"[A]", "x=1", "[B]", "y=2", "z=3", "[C]", "w=4"}),
         {Erase("b", true), ReadString("B", "y", "d", "d"), ReadString("C", "w", "d", "4")},
         Crlf({"[A]", "x=1", "[C]", "w=4"})},
        {"EraseOfMissingSectionChangesNothing", Crlf({"[A]", "x=1"}), {Erase("B", true)}},
        {"EraseWithoutFileCreatesNone", std::nullopt, {Erase("A", true)}},
        // A value ends at its first zero byte; writing the text before it changes nothing.
        {"ValueEndsAtItsFirstZeroByte",
         std::string("[A]\r\nx=12\0 34\r\ny=5\0\r\nz=\0\r\n", 26),
         {ReadString("A", "x", "d", "12"), ReadString("A", "y", "d", "5"),
          ReadString("A", "z", "d", ""), Write("A", "x", "12", true), Write("A", "y", "5", true),
          ReadString("A", "x", "d", "12")}},
        {"NameEndsAtItsFirstZeroByte",
         std::string("[A]\r\nOs\0\0XdDelayTime=5\r\n[B\0junk]\r\nk=1\r\n", 39),
         {ReadString("A", "Os", "d", "5"), ReadString("A", "OsXdDelayTime", "d", "d"),
          ReadString("B", "k", "d", "1")}},
        // Our own rule: a line break in a name or value would write lines of its own.
        {"WriteWithLineBreakOrNulIsRefused",
         Crlf({"[A]", "x=1"}),
         {Write("A", "x", "1\r\n[Evil]\r\ny=2", false), Write("A", "x", "2\n", false),
          Write("A\nB", "x", "1", false), Write("A", "x\r", "1", false),
          Write("A", "x", std::string("1\0 2", 4), false), ReadString("A", "x", "d", "1"),
          In("Other.ini", Write("A", "x", "a\nb", false))}},
    };
    return cases;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static unsigned counter = 0;
        std::random_device random;
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("quenmar-test-" + std::to_string(random() ^ static_cast<unsigned>(stamp)) + "-" +
                 std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // name inside the folder in Windows form: the program builds its paths with backslashes.
    std::string operator/(const std::string& name) const { return path_.string() + "\\" + name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes with line ends and other control characters visible, for failure messages.
inline std::string Printable(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            text += "\\n\n";
        } else if (c < 0x20 || c >= 0x7F) {
            static const char kHex[] = "0123456789ABCDEF";
            text += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

inline void RunStep(const Step& step, const std::string& path) {
    const platform::IniFile ini(path);
    switch (step.op) {
        case Op::kReadString:
            EXPECT_EQ(Printable(ini.ReadString(step.section, step.key, step.text)),
                      Printable(step.expect_text));
            break;
        case Op::kReadInteger:
            EXPECT_EQ(ini.ReadInteger(step.section, step.key, step.number), step.expect_number);
            break;
        case Op::kReadBool:
            EXPECT_EQ(ini.ReadBool(step.section, step.key, step.number != 0),
                      step.expect_number != 0);
            break;
        case Op::kWrite:
            EXPECT_EQ(platform::WriteIniString(step.section, step.key, step.text, path),
                      step.expect_number != 0);
            break;
        case Op::kErase:
            EXPECT_EQ(ini.EraseSection(step.section), step.expect_number != 0);
            break;
    }
}

inline void RunCase(const Case& c) {
    TempFolder folder;
    if (c.before) WriteAll(folder.Path() / "Test.ini", *c.before);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1) + " [" + step.section + "] " + step.key +
                     " in " + step.file);
        RunStep(step, folder / step.file);
    }
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        entries.push_back(entry.path());
    }
    const std::optional<std::string>& expected = c.after ? c.after : c.before;
    if (!expected) {
        EXPECT_TRUE(entries.empty()) << "first entry: " << entries.front().string();
        return;
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Printable(ReadAll(entries.front())), Printable(*expected));
}

}  // namespace profile_cases
