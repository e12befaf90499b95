/*
 * Builds staged paths, turns failed writes into exceptions and converts between stored texts and
 * list controls. Drives and channel flags each have a fill step and a matching read-back: the
 * drive pair relies on the position kept in every row, the flag pair on row order. A port list may
 * lack ports, so a port is recovered from the item's text and not from its index.
 */
#include "server_editor/file_access.h"

#include <algorithm>
#include <cstdio>

#include "common/call_state.h"
#include "common/staged_files.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/text.h"

namespace quenmar {

namespace {
constexpr int kDriveLetters = 26;
}

std::string StagedPath(std::string_view file_name) {
    // Nothing is put between the two parts, so StagingFolder has to bring its own separator.
    return StagingFolder + std::string(file_name);
}

WriteFailed::WriteFailed(std::string path)
    : std::runtime_error("cannot write " + path), path_(std::move(path)) {}

void WriteKey(const std::string& path, std::string_view section, std::string_view key,
              std::string_view value) {
    if (!platform::WriteIniString(section, key, value, path)) throw WriteFailed(path);
}

void WriteWholeFile(std::string_view file_name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = StagedPath(file_name);
    if (!platform::WriteFileBytes(path, bytes)) throw WriteFailed(path);
    MarkStaged(file_name);
}

std::int32_t ComPortIndex(std::string_view text) {
    for (std::int32_t i = 0; i < 10; ++i)
        if (platform::SameTextNoCase(text, "COM" + std::to_string(i + 1))) return i;
    return 0;
}

std::string ComPortName(int port) {
    return "COM" + std::to_string(port + 1);
}

void FillComPorts(ui::ComboBox& list, std::optional<int> selected, std::optional<int> without) {
    list.Clear();
    // An empty `without` differs from every number, so all ten ports are then added.
    for (int port = 0; port < kComPorts; ++port)
        if (port != without) list.Add(ComPortName(port));
    SelectComPort(list, selected);
}

std::optional<int> SelectedComPort(const ui::ComboBox& list) {
    if (list.ItemIndex() < 0) return std::nullopt;
    return ComPortIndex(list.Text());
}

void SelectComPort(ui::ComboBox& list, std::optional<int> port) {
    list.SetItemIndex(port ? list.IndexOf(ComPortName(*port)) : -1);
}

void RemoveComPort(ui::ComboBox& list, int port) {
    const int at = list.IndexOf(ComPortName(port));
    if (at >= 0) list.Delete(at);
}

void FillDriveList(ui::ListView& list, std::string_view use_state) {
    list.ClearItems();
    const int offered = std::min<int>(static_cast<int>(use_state.size()), kDriveLetters);
    for (int p = 1; p <= offered; ++p) {
        const char c = use_state[static_cast<std::size_t>(p - 1)];
        if (c != '0' && c != '1') continue;
        // '@' comes just before 'A', so position 3 becomes "C:". Skipped drives make row and
        // position differ: "2101" gives the rows B:, C: and D:, with B: and D: checked.
        const int row =
            list.AddItem(std::string(1, static_cast<char>('@' + p)) + ":", {std::to_string(p)});
        list.SetChecked(row, c == '1');
    }
}

std::string UpdateDriveUseString(std::string use_state, const ui::ListView& list) {
    for (int row = 0; row < list.Count(); ++row) {
        const auto position = platform::ParseInt32(list.SubItem(row, 0));
        // Positions past the end are ignored, so the text never grows. From "2101", unchecking B:
        // and checking C: gives "2011".
        if (position && *position >= 1 && static_cast<std::size_t>(*position) <= use_state.size())
            use_state[static_cast<std::size_t>(*position - 1)] = list.Checked(row) ? '1' : '0';
    }
    return use_state;
}

void DecodeChannelFlags(ui::ListView& rows, std::string_view flags) {
    for (int i = 0; i < rows.Count(); ++i) {
        rows.SetChecked(i, false);
        if (static_cast<std::size_t>(i) < flags.size() && flags[static_cast<std::size_t>(i)] == '1')
            rows.SetChecked(i, true);
    }
}

std::string EncodeChannelFlags(const ui::ListView& rows) {
    std::string flags;
    // Reads 32 rows whatever the list's count, so the list must hold at least that many.
    for (int i = 0; i < kOutputRows; ++i) flags += rows.Checked(i) ? '1' : '0';
    return flags;
}

std::string OutputRowCaption(const char* word, int n) {
    char caption[64];
    // The precision pads with zeros, so 7 becomes "07"; a caption longer than 63 bytes is cut.
    std::snprintf(caption, sizeof caption, "%s-%-.2d", word, n);
    return caption;
}

void AddOutputRows(ui::ListView& rows) {
    for (int i = 1; i <= kOutputRows; ++i) rows.AddItem(OutputRowCaption("报警输出", i));
}

}  // namespace quenmar
