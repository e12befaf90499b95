// The declarative form of a page's keys: one row per key with its section, key, control, both
// defaults and kind, and one engine that loads and writes every row by the same rules.
//
// Loading reads each key with its loader default into its control. Writing reads the file's
// value with the comparison default and writes the control's value only when the two differ,
// so a value the user left alone is never rewritten; the few keys written without comparing
// have no comparison default. Rows are written in table order, which is also the order in which
// keys that are absent from the file get added.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/ui/ui.h"
#include "server_editor/board_family.h"

namespace quenmar {

enum class KeyKind {
    Text,         // an edit's text, compared exactly and written untrimmed
    TrimmedText,  // the same, but loaded trimmed
    Integer,      // a spin edit's value, kept within the edit's range
    Position,     // a track bar's position; a stored value beyond its range shows at the end
    Boolean,      // a check box, or a pair of radio buttons (`off_control` stands for false)
    Index,        // a drop-down list's position; nothing is written while it has no selection
    ComPort,      // ComPortIndex of a drop-down list's text, while the list is enabled and has a
                  // selection
    Drives,       // DriveUseString in a list view; written only while the list has rows
    Flags,        // ChannelFlagString in the 32 rows of an output list, compared exactly
    ExactlyOne,   // as Boolean, but only a stored 1 is on; compared as a number, so that any
                  // other stored value that shows as off is written back as 0
};

struct KeyDef {
    const char* section;  // "%d" stands for the channel or input
    const char* key;
    KeyKind kind;
    const char* control;
    const char* load_default;     // nullptr: another page loads the key
    const char* compare_default;  // nullptr: written without comparing
    Families forms = Families::Both;
    const char* off_control = nullptr;
};

class KeyTable {
  public:
    // Binds the rows that `family` uses to the controls of their names under `root`; a missing
    // control, or one of another kind than its row needs, is a programming error.
    KeyTable(std::span<const KeyDef> rows, ui::Control& root, BoardFamily family);

    void Load(const platform::IniFile& ini, int index = 0) const;
    // Raises WriteFailed at the first write that fails; the keys before it stay written.
    void Write(const platform::IniFile& ini, int index = 0) const;

  private:
    struct Bound {
        const KeyDef* def;
        ui::Control* control;
        ui::Control* off;
    };
    static std::optional<std::string> Value(const Bound& row, const platform::IniFile& ini,
                                            const std::string& section);
    std::vector<Bound> rows_;
};

// A spin edit's value as the file receives it: its text as a number (its minimum when the text
// is none), brought into its range unless the range is empty.
int SpinValue(const ui::SpinEdit& edit);

}  // namespace quenmar
