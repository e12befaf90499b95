// The value encodings the pages share, and the copy-to walk, on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "common/call_state.h"
#include "server_editor/channel_copy.h"
#include "server_editor/file_access.h"
#include "server_editor/key_table.h"

namespace {

using namespace quenmar;

TEST(ComPortIndexTest, NamesTheTenPortsInAnyLetterCase) {
    // A text outside the ten names falls back to index 0, which is also the index of COM1.
    // Surrounding spaces, COM0, COM11 and the empty text take that path, while "Com10" reaches the
    // highest index, 9.
    const std::pair<const char*, int> cases[] = {
        {"COM1", 0},  {"COM2", 1},  {"com3", 2}, {"Com10", 9}, {"COM11", 0},
        {" COM2", 0}, {"COM2 ", 0}, {"", 0},     {"COM0", 0},  {"LPT1", 0}};
    for (auto [text, index] : cases) EXPECT_EQ(ComPortIndex(text), index) << "'" << text << "'";
}

struct DriveCase {
    const char* stored;
    std::vector<std::pair<std::string, bool>> rows;
};

TEST(DriveUseStringTest, OffersDrivesAToZOnly) {
    // The position of a character selects the drive letter, from A at position 0. '1' gives a
    // checked row, '0' an unchecked one, and other characters give no row: "1x0" lists A checked
    // and C unchecked and skips B. The longest text has 25 times '2', so its '0' falls on Z and
    // the two characters behind it are dropped.
    const DriveCase cases[] = {
        {"", {}},
        {"2210", {{"C:", true}, {"D:", false}}},
        {"22011", {{"C:", false}, {"D:", true}, {"E:", true}}},
        {"1x0", {{"A:", true}, {"C:", false}}},
        // Positions past Z are no drive letters.
        {"2222222222222222222222222011", {{"Z:", false}}},
    };
    for (const auto& c : cases) {
        ui::Form form(nullptr, "f");
        ui::ListView list(&form, "DriveListView");
        // A row left from before proves that filling starts by emptying the list.
        list.AddItem("stale");
        FillDriveList(list, c.stored);
        ASSERT_EQ(list.Count(), static_cast<int>(c.rows.size())) << c.stored;
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.Item(i).caption, c.rows[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(list.Checked(i), c.rows[static_cast<std::size_t>(i)].second);
        }
    }
}

TEST(DriveUseStringTest, UpdateSetsOnlyTheListedPositions) {
    ui::Form form(nullptr, "f");
    ui::ListView list(&form, "DriveListView");
    // Positions 2 and 3 make the rows C and D. The last two characters sit at positions 26 and 27,
    // past Z, so no row stands for them and the update has to carry them over unchanged.
    const std::string stored = "2210" + std::string(22, '2') + "01";  // 28 characters
    FillDriveList(list, stored);
    ASSERT_EQ(list.Count(), 2);
    list.SetChecked(0, false);
    list.SetChecked(1, true);
    EXPECT_EQ(UpdateDriveUseString(stored, list), "2201" + std::string(22, '2') + "01");
    // A shorter stored text than the rows reach keeps its length.
    EXPECT_EQ(UpdateDriveUseString("22", list), "22");
}

TEST(ChannelFlagStringTest, DecodesLeniently) {
    ui::Form form(nullptr, "f");
    ui::ListView rows(&form, "rows");
    AddOutputRows(rows);
    ASSERT_EQ(rows.Count(), 32);
    EXPECT_EQ(rows.Item(0).caption, "报警输出-01");
    EXPECT_EQ(rows.Item(31).caption, "报警输出-32");
    // Only '1' checks a row: "0120x1" checks rows 1 and 5. Missing characters count as '0', and
    // characters past the 32 rows are ignored.
    const std::pair<std::string, std::string> cases[] = {
        {"1", "1" + std::string(31, '0')},
        {"", std::string(32, '0')},
        {"0120x1", "010001" + std::string(26, '0')},
        {std::string(40, '1'), std::string(32, '1')},
    };
    for (const auto& [stored, encoded] : cases) {
        // Row 5 is checked beforehand, so a text that ends earlier, such as "1", must clear it
        // rather than leave it as it was.
        rows.SetChecked(5, true);
        DecodeChannelFlags(rows, stored);
        EXPECT_EQ(EncodeChannelFlags(rows), encoded) << stored;
    }
}

TEST(WriteKeyTest, AFailedWriteRaisesWithThePath) {
    const std::string folder = ::testing::TempDir() + "quenmar-writekey-dir";
    std::filesystem::create_directories(folder);
    try {
        // The path names an existing directory, so it cannot be written as a file.
        WriteKey(folder, "S", "K", "1");
        FAIL() << "a folder took a key";
    } catch (const WriteFailed& e) {
        EXPECT_EQ(e.Path(), folder);
    }
    std::filesystem::remove_all(folder);
}

TEST(SpinValueTest, KeepsTheValueWithinTheRange) {
    ui::Form form(nullptr, "f");
    ui::SpinEdit edit(&form, "e");
    edit.SetMinValue(3);
    edit.SetMaxValue(999);
    // The text becomes a number first and is clamped afterwards: "0x10" is read as hexadecimal 16,
    // and "abc", which is no number, gives the minimum 3.
    const std::pair<const char*, int> cases[] = {{"2", 3},   {"20", 20}, {"1000", 999},
                                                 {"abc", 3}, {"-5", 3},  {"0x10", 16}};
    for (auto [text, value] : cases) {
        edit.SetText(text);
        EXPECT_EQ(SpinValue(edit), value) << text;
    }
    edit.SetMaxValue(3);  // an empty range does not clamp
    edit.SetText("7");
    EXPECT_EQ(SpinValue(edit), 7);
}

TEST(CopyWalkTest, WritesTheShownIndexOrEveryMarkedOne) {
    std::uint8_t pending = 0;
    std::vector<std::uint8_t> targets = {0, 1, 0, 1};
    // The mask refers to both variables instead of copying them: setting pending below changes
    // what the walk does, and the walk clears it here.
    ChannelCopyMask copy{pending, targets};
    std::vector<int> written;
    ForEachWriteTarget(copy, 2, [&](int n) { written.push_back(n); });
    EXPECT_EQ(written, std::vector<int>{2});

    pending = 1;
    written.clear();
    // With a copy pending the marks choose the targets, visited in ascending order, and the
    // pending flag is cleared after the last write.
    ForEachWriteTarget(copy, 1, [&](int n) { written.push_back(n); });
    EXPECT_EQ(written, (std::vector<int>{1, 3}));
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(targets, (std::vector<std::uint8_t>{0, 1, 0, 1}));  // marks stay

    // A write that fails leaves the copy to be done again.
    pending = 1;
    // The exception leaves the walk before the flag is cleared, so a later call would visit the
    // marked channels again.
    EXPECT_THROW(ForEachWriteTarget(copy, 1, [](int) { throw WriteFailed("x"); }), WriteFailed);
    EXPECT_EQ(pending, 1);
}

}  // namespace
