// The staged copies of the server's configuration files, and the value encodings that several
// pages share.
//
// Every loader reads through one platform::IniFile on StagedPath(name) and every INI writer
// writes key by key with WriteKey on the same path, so sections and keys that the editor does
// not know stay as the server wrote them. Files of fixed records (the user file) are written
// whole with WriteWholeFile. File names carry no
// letter case: the platform finds the one staged copy under any written form of its name.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui.h"

namespace quenmar {

// StagingFolder followed by the file name.
std::string StagedPath(std::string_view file_name);

// A write that did not reach a staged copy (read-only or locked file, full disk).
class WriteFailed : public std::runtime_error {
  public:
    explicit WriteFailed(std::string path);
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// Writes one key of a staged copy; raises WriteFailed when the file could not be written, so
// that no caller can take a failed write for a stored value.
void WriteKey(const std::string& path, std::string_view section, std::string_view key,
              std::string_view value);

// Replaces the staged copy `file_name` with `bytes` and counts it as staged, so that OK uploads
// it also when this call's download did not bring it. Raises WriteFailed (and counts nothing)
// when not every byte could be written.
void WriteWholeFile(std::string_view file_name, const std::vector<std::uint8_t>& bytes);

// The 0-based number of a serial port name: "COM1" .. "COM10" in any letter case give 0 .. 9,
// every other text (blanks included) gives 0, the same as "COM1".
std::int32_t ComPortIndex(std::string_view text);

// The port lists of the alarm box and of the PTZ control offer "COM1" .. "COM10"; port 0 is
// "COM1". Ports are looked up by their text, so a list that lacks one port still finds the rest.
constexpr int kComPorts = 10;
std::string ComPortName(int port);
// Empties the list and fills it with the ten ports but `without`, then selects `selected`
// (none when it is not given or not listed).
void FillComPorts(ui::ComboBox& list, std::optional<int> selected = std::nullopt,
                  std::optional<int> without = std::nullopt);
// The selected item's port; none without a selection.
std::optional<int> SelectedComPort(const ui::ComboBox& list);
// Selects the port's item; none when the list lacks it or no port is given.
void SelectComPort(ui::ComboBox& list, std::optional<int> port);
// Takes the port's item out of the list, if it is there. The selection stays on its port, or
// goes when it was that port.
void RemoveComPort(ui::ComboBox& list, int port);

// DriveUseString: one character per drive letter from A; "1" the drive may hold recordings,
// "0" it may not, any other character: the drive is not offered.
//
// Empties the list and adds one row per offered drive A to Z, captioned "C:", checked for "1";
// the row keeps its 1-based position as its first (hidden) sub-item.
void FillDriveList(ui::ListView& list, std::string_view use_state);
// `use_state` with the character of every listed drive set from its row; all others untouched.
std::string UpdateDriveUseString(std::string use_state, const ui::ListView& list);

// ChannelFlagString: 32 characters, "1" where the output row of that position is checked.
constexpr int kOutputRows = 32;
// Unchecks every row, then checks row i where the text has a "1" at position i.
void DecodeChannelFlags(ui::ListView& rows, std::string_view flags);
// Always 32 characters.
std::string EncodeChannelFlags(const ui::ListView& rows);
// "报警输出-01": the word, a hyphen and the row's number in two digits.
std::string OutputRowCaption(const char* word, int n);
// Adds the 32 rows "报警输出-01" .. "报警输出-32".
void AddOutputRows(ui::ListView& rows);

}  // namespace quenmar
