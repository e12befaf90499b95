// The bundled sample sites as the editors will read them: every file of the set, server line
// ends and code page, a section for every channel and alarm input the site announces.
#include <algorithm>
#include <vector>

#include "platform/ansi.h"
#include "platform/profile.h"
#include "tests/standins/site_fixture.h"

namespace standins_test {
namespace {

// Checks the sample sites in the source tree by reading them in place; nothing here writes to
// them. Each Sample carries what one site must show, the fixture turns its name into a folder, and
// every test runs once per Sample. The expected values work together: channels and alarm_inputs
// are compared with what SysSet.Ext announces and also set the loop limits for the numbered
// sections of the other files, while users times record_size gives the length of User.vrk.
struct Sample {
    const char* name;
    int board_type;
    int channels;
    int alarm_inputs;
    std::size_t record_size;
    int users;
    std::vector<const char*> files;
    const char* first_camera;
    const char* first_user;
};

// GoogleTest finds this by argument type when it describes a case; without it the description
// would be the raw bytes of the struct.
void PrintTo(const Sample& s, std::ostream* out) {
    *out << s.name;
}

const std::vector<const char*> kKxFiles = {
    "site.ini",
    "User/User.vrk",
    "SysConfig/SysSet.Ext",
    "SysConfig/TvCard.Ext",
    "SysConfig/AlarmSet.Ext",
    "SysConfig/AlarmCard.Ext",
    "SysConfig/SensorSet.Ext",
    "SysConfig/CameraSet.Ext",
    "SysConfig/EventSet.Ext",
};

std::vector<const char*> QzFiles() {
    // Works on a copy, so the shared list stays as it is. Spelling counts, the lower-case .ext
    // included, because the names are compared exactly with those on disk.
    std::vector<const char*> files = kKxFiles;
    files.push_back("SysConfig/SMSSet.ext");
    files.push_back("SysConfig/MailSet.ext");
    return files;
}

class SampleSiteTest : public ::testing::TestWithParam<Sample> {
  protected:
    fs::path Folder() const { return SamplePath(GetParam().name); }
    std::string Ini(const char* file) const { return (Folder() / "SysConfig" / file).string(); }
};

TEST_P(SampleSiteTest, HoldsExactlyTheFilesOfTheSet) {
    std::vector<std::string> expected(GetParam().files.begin(), GetParam().files.end());
    std::vector<std::string> found;
    // Snapshot returns a map ordered by name, so only the expected list needs sorting. A surplus
    // file fails the comparison just as a missing one does.
    for (const auto& [name, text] : Snapshot(Folder())) found.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST_P(SampleSiteTest, TextFilesAreGbkWithCrLfLineEnds) {
    for (const char* name : GetParam().files) {
        // Holds fixed-length user records rather than lines of text, so the line-end rules do not
        // apply to it.
        if (std::string(name) == "User/User.vrk") continue;
        const std::string text = ReadText(Folder() / name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << name << " at " << i;
            }
            if (text[i] == '\r') {
                // For a CR in the last place, text[i + 1] is the string's terminating null, so the
                // check fails there instead of reading past the end.
                ASSERT_EQ(text[i + 1], '\n') << name << " at " << i;
            }
        }
        EXPECT_EQ(platform::ansi::ToAnsi(platform::ansi::FromAnsi(text)), text) << name;
    }
    const platform::IniFile tvcard(Ini("TvCard.Ext"));
    EXPECT_EQ(tvcard.ReadString("ENCODER0", "CameraName", ""), GetParam().first_camera);
}

TEST_P(SampleSiteTest, AnnouncesItsBoardAndCounts) {
    const platform::IniFile sysset(Ini("SysSet.Ext"));
    // With -1 as the default a missing key fails too, since no Sample expects a negative number.
    EXPECT_EQ(sysset.ReadInteger("Encoder Options", "BoardType", -1), GetParam().board_type);
    EXPECT_EQ(sysset.ReadInteger("System Options", "MaxRecCount", -1), GetParam().channels);
    EXPECT_EQ(sysset.ReadInteger("Sensor Options", "AlarmDevChn", -1), GetParam().alarm_inputs);
}

// One key per per-channel or per-input section stands for the section.
TEST_P(SampleSiteTest, HasASectionForEveryChannelAndAlarmInput) {
    // Passed as the default so that a missing key can be told from one that is present but empty,
    // which is accepted.
    const char* kAbsent = "\x01";
    const platform::IniFile tvcard(Ini("TvCard.Ext"));
    const platform::IniFile alarm(Ini("AlarmSet.Ext"));
    const platform::IniFile camera(Ini("CameraSet.Ext"));
    const platform::IniFile sensor(Ini("SensorSet.Ext"));
    for (int n = 0; n < GetParam().channels; ++n) {
        const std::string id = std::to_string(n);
        EXPECT_NE(tvcard.ReadString("ENCODER" + id, "SecondPerFile", kAbsent), kAbsent) << n;
        EXPECT_NE(tvcard.ReadString("RECORD TABLE" + id, "7", kAbsent), kAbsent) << n;
        EXPECT_NE(alarm.ReadString("ENCODER" + id, "MotionOutputChn", kAbsent), kAbsent) << n;
        EXPECT_NE(alarm.ReadString("ALARM MOTION" + id, "9", kAbsent), kAbsent) << n;
        EXPECT_NE(alarm.ReadString("ALARM RECORD TABLE" + id, "7", kAbsent), kAbsent) << n;
        EXPECT_NE(camera.ReadString("ENCODER" + id, "Baudrate", kAbsent), kAbsent) << n;
    }
    // One past the last channel, ENCODER16 for the 16 channels of qz, must be missing; the loop
    // alone would not notice a surplus section.
    EXPECT_EQ(tvcard.ReadString("ENCODER" + std::to_string(GetParam().channels), "SecondPerFile",
                                kAbsent),
              kAbsent);
    for (int n = 0; n < GetParam().alarm_inputs; ++n) {
        const std::string id = std::to_string(n);
        EXPECT_EQ(sensor.ReadString("SENSOR" + id, "LinkChn", "").size(), 108u) << n;
        EXPECT_NE(sensor.ReadString("SENSOR DETECT TABLE" + id, "7", kAbsent), kAbsent) << n;
    }
}

TEST_P(SampleSiteTest, UserFileHoldsWholeRecordsOfTheBoardsSize) {
    const std::string users = ReadText(Folder() / "User" / "User.vrk");
    // For qz this is 4 * 112 = 448 bytes, for kx 3 * 110 = 330. A cut-off record or extra bytes
    // between records would change the length.
    ASSERT_EQ(users.size(), GetParam().users * GetParam().record_size);
    // The first 32 bytes are the name field of the first record; c_str() ends the comparison at
    // the first null and so drops the padding. The expected name is converted because the file is
    // read as raw bytes.
    EXPECT_EQ(users.substr(0, 32).c_str(), platform::ansi::ToAnsi(GetParam().first_user));
}

INSTANTIATE_TEST_SUITE_P(
    Sites, SampleSiteTest,
    ::testing::Values(Sample{"qz", 3, 16, 8, 112, 4, QzFiles(), "大门入口", "张伟"},
                      Sample{"kx", 1, 4, 4, 110, 3, kKxFiles, "营业大厅", "王强"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace standins_test
