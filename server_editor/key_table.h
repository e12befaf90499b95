// The declarative form of a page's keys: one row per key with its section, key, control, both
// defaults and kind, and one engine that loads and writes every row by the same rules.
//
// Loading reads each key with its loader default into its control. Writing reads the file's
// value with the comparison default and writes the control's value only when the two differ,
// so a value the user left alone is not rewritten unless its control could not show it as
// stored (a number outside a spin edit's range, a flag string not of 32 characters); the few
// keys written without comparing have no comparison default. Rows are written in table order,
// which is also the order in which keys that are absent from the file get added. Per-channel
// tables also say how a copy of the shown settings into further channels treats each key.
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
    Text,            // an edit's text, compared exactly and written untrimmed
    TrimmedText,     // the same, but loaded trimmed
    Integer,         // a spin edit's value, kept within the edit's range
    Boolean,         // a check box, or a pair of radio buttons (`off_control` stands for false)
    Index,           // a drop-down list's position; nothing is written while it has no selection
    ComPort,         // ComPortIndex of a drop-down list's text, while the list is enabled and has a
                     // selection
    Drives,          // DriveUseString in a list view; written only while the list has rows
    Position,        // a track bar's position, kept within its range
    Coordinate,      // a masked edit's number: written as its text without blanks, compared as a
                     // number
    WrittenTrimmed,  // an edit's text as stored, written and compared without blanks around it
    Choice,          // the code of the checked button of a group (`choice`)
    Flags,           // ChannelFlagString in the 32 rows of an output list, compared exactly
    ExactlyOne,      // as Boolean, but only a stored 1 is on; compared as a number, so that any
                     // other stored value that shows as off is written back as 0
};

// A group of buttons that stores one code. Loading checks the first visible item whose code the
// value matches (`at_least`: the value is the code or more), else the fallback; writing stores
// the code of the first checked item, else the fallback's. A hidden button is no choice, so a
// board without a format reads that format as the fallback.
struct ChoiceItem {
    const char* control;
    int code;
    bool at_least = false;
};
struct ChoiceDef {
    std::span<const ChoiceItem> items;
    ChoiceItem fallback;
};

// A key written only while a check box is on (or either of two is), or, with `visible`, while
// the box is visible whatever its state.
struct KeyCondition {
    const char* box = nullptr;
    const char* or_box = nullptr;
    bool visible = false;
};

// How a copy of the shown settings into further channels treats a key.
enum class CopyRule {
    Compared,  // every marked channel gets the shown value where its own differs
    Always,    // every marked channel gets the shown value, not compared
    // The channel's own value (its title, its terminal number): moving to a marked channel
    // during a copy reloads it, and the copy writes it into the shown channel alone, not
    // compared, never into another channel.
    Own,
    OwnFirst,  // the same, written before every other key
    CopyOnly,  // as Compared; a write of the shown channel alone leaves the key as stored
};

// A code that needs a board of a higher class. A copy into a channel whose own class (key
// `key` of its section, -1 when absent) is below `min_class` writes every code above
// `max_code` as `max_code`. With `group`, a channel of the class or above gets the key from the
// copy's group rule instead, when the copy has one.
struct ClassLimit {
    const char* key;
    int min_class;
    int max_code;
    bool group = false;
};

struct KeyDef {
    const char* section;  // "%d" stands for the channel or input
    const char* key;
    KeyKind kind;
    const char* control;
    // In both defaults "%d" stands for the channel's or input's number counted from 1.
    const char* load_default;     // nullptr: another page loads the key
    const char* compare_default;  // nullptr: written without comparing
    Families forms = Families::Both;
    const char* off_control = nullptr;
    const ChoiceDef* choice = nullptr;  // Choice: its buttons; `control` names the first
    KeyCondition when = {};
    CopyRule copy = CopyRule::Compared;
    const ClassLimit* limit = nullptr;
};

// `def` with how a copy treats it and the board class its codes need.
constexpr KeyDef OnCopy(KeyDef def, CopyRule rule, const ClassLimit* limit = nullptr) {
    def.copy = rule;
    def.limit = limit;
    return def;
}

// A section name whose "%d" is the channel or input.
std::string SectionName(const char* section, int index);

// The per-channel section of the files that hold one section per video channel.
inline constexpr const char* kEncoderSection = "ENCODER%d";

// One channel of a copy to channels.
struct CopyTarget {
    bool shown;          // the channel is the one the page shows
    bool group_written;  // the copy's group rule has written the rows whose limit has `group`
};

class KeyTable {
  public:
    // Binds the rows that `family` uses to the controls of their names under `root`; a missing
    // control, or one of another kind than its row needs, is a programming error.
    KeyTable(std::span<const KeyDef> rows, ui::Control& root, BoardFamily family);

    void Load(const platform::IniFile& ini, int index = 0) const;

    // While a copy is pending and the page moves to a marked channel: only the channel's own
    // values (rows with CopyRule::Own or OwnFirst whose condition holds).
    void LoadOwn(const platform::IniFile& ini, int index) const;

    // Writes each row whose control differs from the file, in table order. A key that the file
    // lacks is written whenever its control no longer shows what the last load put there,
    // also when it now holds the comparison default: the user chose that value, and the next
    // load would otherwise show the loader default instead. Rows that only a copy writes are
    // left out.
    // Raises WriteFailed at the first write that fails; the keys before it stay written. True
    // when it wrote a key.
    bool Write(const platform::IniFile& ini, int index = 0) const;
    // Writes the shown values into channel `index` of a copy, by each row's CopyRule and
    // ClassLimit. A key that the channel lacks is written unless the channel would show the
    // value without it: a copied value always reaches the channel.
    void WriteCopy(const platform::IniFile& ini, int index, const CopyTarget& target) const;

  private:
    struct Bound {
        const KeyDef* def;
        ui::Control* control;
        ui::Control* off;
        std::vector<ui::Control*> items;  // Choice: the items' buttons, then the fallback's
        ui::Control* when = nullptr;
        ui::Control* or_when = nullptr;
    };
    static std::optional<std::string> Value(const Bound& row, const platform::IniFile& ini,
                                            const std::string& section);
    static bool Holds(const Bound& row);
    // What the control would show for the row's load default in channel `index`, as the file
    // takes it; nothing for a row that another page loads.
    static std::optional<std::string> ShownDefault(const Bound& row, int index);
    void LoadRow(std::size_t r, const platform::IniFile& ini, int index) const;
    std::vector<Bound> rows_;
    // What each row's control showed after the last load.
    mutable std::vector<std::optional<std::string>> loaded_;
};

// A spin edit's value as the file receives it: its text as a number (its minimum when the text
// is none), brought into its range unless the range is empty.
int SpinValue(const ui::SpinEdit& edit);

}  // namespace quenmar
