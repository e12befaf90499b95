/*
 * Moves values between INI keys and controls as a table of rows directs. The constructor finds
 * each row's control and checks its kind, which lets the later code cast without checking. Load
 * sets the controls and then remembers the value each one would write. Write takes the values
 * again, applies the rows' conditions and the caller's adjust step, and passes over rows whose
 * stored value is already the same. Load has to come before Write for the same index, because the
 * remembered values show which controls were changed since.
 */
#include "server_editor/key_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/text.h"
#include "server_editor/file_access.h"

namespace quenmar {

namespace {

// The section text is itself the format: "X%d" with index 0 gives "X0", and a text without a
// placeholder ignores the index. Names longer than 127 bytes are cut.
std::string SectionName(const char* section, int index) {
    char name[128];
    std::snprintf(name, sizeof name, section, index);
    return name;
}

// Text that is not a number counts as 0.
std::int32_t Number(const char* text) {
    return platform::ParseInt32(text).value_or(0);
}

// A default with "%d" names the channel or input counted from 1.
std::string DefaultFor(const char* text, int index) {
    // For index 0, "Input %d" becomes "Input 1". A text without "%d" is returned before any
    // formatting, so other percent signs in it stay as they are.
    if (!std::strstr(text, "%d")) return text;
    char value[128];
    std::snprintf(value, sizeof value, text, index + 1);
    return value;
}

bool Absent(const platform::IniFile& ini, const std::string& section, const char* key) {
    // A missing key returns whichever default it is asked with, so it passes both tests. A key
    // that really holds "\x01" passes the first and fails the second.
    return ini.ReadString(section, key, "\x01") == "\x01" &&
           ini.ReadString(section, key, "\x02") == "\x02";
}

template <class T>
T& As(ui::Control* c) {
    // Nothing is checked here; for a row's control and its off control, Fits has already tested
    // the type in the constructor.
    return *static_cast<T*>(c);
}

// Whether a control of this kind can hold the row's value.
bool Fits(KeyKind kind, ui::Control* c) {
    switch (kind) {
        case KeyKind::Text:
        case KeyKind::TrimmedText:
        case KeyKind::WrittenTrimmed:
        case KeyKind::Coordinate:
            return dynamic_cast<ui::Edit*>(c) != nullptr;
        case KeyKind::Position:
            return dynamic_cast<ui::TrackBar*>(c) != nullptr;
        case KeyKind::Choice:
            return dynamic_cast<ui::CheckBox*>(c) != nullptr;
        case KeyKind::Flags:
            return dynamic_cast<ui::ListView*>(c) != nullptr;
        case KeyKind::Integer:
            return dynamic_cast<ui::SpinEdit*>(c) != nullptr;
        case KeyKind::Boolean:
        case KeyKind::ExactlyOne:
            return dynamic_cast<ui::CheckBox*>(c) != nullptr;
        case KeyKind::Index:
        case KeyKind::ComPort:
            return dynamic_cast<ui::ComboBox*>(c) != nullptr;
        case KeyKind::Drives:
            return dynamic_cast<ui::ListView*>(c) != nullptr;
    }
    return false;
}

// Texts compare exactly, numbers and truth values as what they stand for; an absent key counts
// as the comparison default.
bool SameAsStored(const KeyDef& def, const platform::IniFile& ini, const std::string& section,
                  const std::string& value, int index) {
    // The comparison default must not be null here; Write calls this only for rows that have one.
    const std::string compare = DefaultFor(def.compare_default, index);
    switch (def.kind) {
        case KeyKind::Text:
        case KeyKind::TrimmedText:
        case KeyKind::WrittenTrimmed:
        case KeyKind::Drives:
        case KeyKind::Flags:
            return ini.ReadString(section, def.key, compare) == value;
        case KeyKind::Boolean:
            return ini.ReadBool(section, def.key, Number(compare.c_str()) != 0) == (value == "1");
        case KeyKind::Integer:
        case KeyKind::Index:
        case KeyKind::ComPort:
        case KeyKind::Position:
        case KeyKind::Coordinate:
        case KeyKind::Choice:
        case KeyKind::ExactlyOne:
            return ini.ReadInteger(section, def.key, Number(compare.c_str())) ==
                   Number(value.c_str());
    }
    return false;
}

}  // namespace

int SpinValue(const ui::SpinEdit& edit) {
    const int value = edit.Value();
    // Equal limits mean no limit, so the value passes unchanged. With limits 1 and 25, a value of
    // 40 gives 25.
    if (edit.MinValue() == edit.MaxValue()) return value;
    return std::clamp(value, edit.MinValue(), edit.MaxValue());
}

// Rows for other board families are not bound, so they are neither loaded nor written. The bound
// rows keep pointers to the definitions and controls, both of which must outlive this table. A
// wrong or missing control raises here, before any value is moved.
KeyTable::KeyTable(std::span<const KeyDef> rows, ui::Control& root, BoardFamily family) {
    for (const KeyDef& def : rows) {
        if (!Uses(def.forms, family)) continue;
        ui::Control* control = root.FindControl(def.control);
        ui::Control* off = def.off_control ? root.FindControl(def.off_control) : nullptr;
        // An off control that is named but not found fails as well, because dynamic_cast of a null
        // pointer gives null.
        if (!control || !Fits(def.kind, control) || (def.off_control && !Fits(def.kind, off)))
            throw std::logic_error(std::string("no control for key ") + def.key);
        Bound row{&def, control, off, {}};
        auto find = [&](const char* name) {
            ui::Control* c = root.FindControl(name);
            if (!c) throw std::logic_error(std::string("no control ") + name);
            return c;
        };
        if (def.kind == KeyKind::Choice) {
            if (!def.choice) throw std::logic_error(std::string("no buttons for key ") + def.key);
            // The buttons are looked up by name alone and later cast to CheckBox, so the table
            // must name controls of that type.
            for (const ChoiceItem& item : def.choice->items)
                row.items.push_back(find(item.control));
            // The fallback goes last, where Load takes it with back(); the entries before it keep
            // the same indexes as choice->items.
            row.items.push_back(find(def.choice->fallback.control));
        }
        if (def.when.box) row.when = find(def.when.box);
        if (def.when.or_box) row.or_when = find(def.when.or_box);
        rows_.push_back(std::move(row));
    }
    loaded_.assign(rows_.size(), std::nullopt);
}

bool KeyTable::Holds(const Bound& row) {
    if (!row.when) return true;
    // In this mode the first control's visibility decides alone and or_box is not asked. Otherwise
    // one checked box of the two is enough, and a missing second box counts as unchecked.
    if (row.def->when.visible) return row.when->Visible();
    auto on = [](ui::Control* box) { return box && static_cast<ui::CheckBox*>(box)->Checked(); };
    return on(row.when) || on(row.or_when);
}

void KeyTable::Load(const platform::IniFile& ini, int index) const {
    for (const Bound& row : rows_) {
        const KeyDef& def = *row.def;
        // A row without a load default leaves its control as it is, yet Write still takes that
        // control's value.
        if (!def.load_default) continue;
        const std::string section = SectionName(def.section, index);
        const std::string load_default = DefaultFor(def.load_default, index);
        const std::int32_t number = Number(load_default.c_str());
        switch (def.kind) {
            case KeyKind::Text:
            case KeyKind::TrimmedText:
            case KeyKind::WrittenTrimmed: {
                std::string text = ini.ReadString(section, def.key, load_default);
                // TrimmedText loses its blanks here, on the way in, while WrittenTrimmed keeps
                // them in the box and loses them in Value.
                if (def.kind == KeyKind::TrimmedText) text = std::string(platform::Trim(text));
                As<ui::Edit>(row.control).SetText(std::move(text));
                break;
            }
            case KeyKind::Integer:
                As<ui::SpinEdit>(row.control).SetValue(ini.ReadInteger(section, def.key, number));
                break;
            case KeyKind::Position:
                As<ui::TrackBar>(row.control)
                    .SetPosition(ini.ReadInteger(section, def.key, number));
                break;
            case KeyKind::Coordinate:
                As<ui::Edit>(row.control)
                    .SetText(std::to_string(ini.ReadInteger(section, def.key, number)));
                break;
            case KeyKind::Choice: {
                const std::int32_t code = ini.ReadInteger(section, def.key, number);
                ui::Control* chosen = row.items.back();
                // The first visible match wins, so at_least items must run from the highest code
                // down: with 20 before 10, code 25 picks 20, but with 10 first it would pick 10.
                // Hidden buttons are passed over, and without a match the fallback is checked.
                for (std::size_t i = 0; i < def.choice->items.size(); ++i) {
                    const ChoiceItem& item = def.choice->items[i];
                    if (!row.items[i]->Visible()) continue;
                    if (item.at_least ? code >= item.code : code == item.code) {
                        chosen = row.items[i];
                        break;
                    }
                }
                As<ui::CheckBox>(chosen).SetChecked(true);
                break;
            }
            case KeyKind::Flags:
                DecodeChannelFlags(As<ui::ListView>(row.control),
                                   ini.ReadString(section, def.key, load_default));
                break;
            case KeyKind::Boolean:
            case KeyKind::ExactlyOne: {
                // ExactlyOne is on for the number 1 alone, so a stored 2 loads as off.
                const bool on = def.kind == KeyKind::Boolean
                                    ? ini.ReadBool(section, def.key, number != 0)
                                    : ini.ReadInteger(section, def.key, number) == 1;
                // With an off control, one of the two is checked and the other is not touched
                // here, so the pair itself has to clear it.
                if (row.off)
                    As<ui::CheckBox>(on ? row.control : row.off).SetChecked(true);
                else
                    As<ui::CheckBox>(row.control).SetChecked(on);
                break;
            }
            case KeyKind::Index:
            case KeyKind::ComPort:
                // Selection goes by index, so for ComPort item n must be port n at this point.
                // Value reads the item's text instead, so ports may be taken out of the list after
                // loading.
                As<ui::ComboBox>(row.control)
                    .SetItemIndex(ini.ReadInteger(section, def.key, number));
                break;
            case KeyKind::Drives:
                FillDriveList(As<ui::ListView>(row.control),
                              ini.ReadString(section, def.key, load_default));
                break;
        }
    }
    // Setting one control may move another (a check box enabling its edits, a track bar its
    // mirror), so what each shows is taken once all are set.
    for (std::size_t r = 0; r < rows_.size(); ++r)
        loaded_[r] = rows_[r].def->load_default
                         ? Value(rows_[r], ini, SectionName(rows_[r].def->section, index))
                         : std::nullopt;
}

// The value a row's control holds, as the file takes it; nothing when the row is not written
// now (a list without a selection, a disabled port list, a drive list without rows).
std::optional<std::string> KeyTable::Value(const Bound& row, const platform::IniFile& ini,
                                           const std::string& section) {
    const KeyDef& def = *row.def;
    switch (def.kind) {
        case KeyKind::Text:
        case KeyKind::TrimmedText:
            return row.control->Text();
        case KeyKind::WrittenTrimmed:
        case KeyKind::Coordinate:
            return std::string(platform::Trim(row.control->Text()));
        case KeyKind::Integer:
            return std::to_string(SpinValue(As<ui::SpinEdit>(row.control)));
        case KeyKind::Position:
            return std::to_string(As<ui::TrackBar>(row.control).Position());
        case KeyKind::Choice: {
            // The result is the button's own code, not the one that was loaded: a stored 25 shown
            // by an at_least button for 20 reads back as 20.
            for (std::size_t i = 0; i < def.choice->items.size(); ++i)
                if (As<ui::CheckBox>(row.items[i]).Checked())
                    return std::to_string(def.choice->items[i].code);
            return std::to_string(def.choice->fallback.code);
        }
        case KeyKind::Flags:
            return EncodeChannelFlags(As<ui::ListView>(row.control));
        case KeyKind::Boolean:
        case KeyKind::ExactlyOne:
            return std::string(1, As<ui::CheckBox>(row.control).Checked() ? '1' : '0');
        case KeyKind::Index: {
            const int position = As<ui::ComboBox>(row.control).ItemIndex();
            if (position < 0) return std::nullopt;
            return std::to_string(position);
        }
        case KeyKind::ComPort: {
            const auto& list = As<ui::ComboBox>(row.control);
            // The item's text gives the port even when the list lacks some: in a list without
            // COM1, the first item COM2 still gives 1.
            if (!list.Enabled() || list.ItemIndex() < 0) return std::nullopt;
            return std::to_string(ComPortIndex(list.Text()));
        }
        case KeyKind::Drives: {
            const auto& list = As<ui::ListView>(row.control);
            if (list.Count() == 0) return std::nullopt;
            // The text now in the file is the base, so the characters of drives that are not
            // listed survive. If the key is missing, the base is empty and so is the result.
            return UpdateDriveUseString(ini.ReadString(section, def.key, ""), list);
        }
    }
    return std::nullopt;
}

void KeyTable::Write(const platform::IniFile& ini, int index, const Adjust& adjust) const {
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Bound& row = rows_[r];
        const KeyDef& def = *row.def;
        // Conditions are asked at write time, so a box changed after loading already decides
        // whether its dependent keys are written.
        if (!Holds(row)) continue;
        const std::string section = SectionName(def.section, index);
        auto value = Value(row, ini, section);
        if (!value) continue;
        bool compare = def.compare_default != nullptr;
        // The caller may change the value in place, clear compare to force the write, or return
        // false to leave the key alone.
        if (adjust && !adjust(def, *value, compare)) continue;
        // The second test covers an adjust step that sets compare on a row without a default; such
        // a row is written without comparison.
        if (compare && def.compare_default) {
            const bool changed = loaded_[r] && *loaded_[r] != *value;
            // An absent key is compared through its default, which could hide a real choice. With
            // load default 3 and comparison default 5, a user who changes 3 to 5 would seem to
            // match the file; as the key is absent and the value changed, it is written.
            const bool chosen = changed && Absent(ini, section, def.key);
            if (!chosen && SameAsStored(def, ini, section, *value, index)) continue;
        }
        // A WriteFailed from here leaves the loop at once, with the keys of earlier rows already
        // in the file.
        WriteKey(ini.Path(), section, def.key, *value);
    }
}

}  // namespace quenmar
