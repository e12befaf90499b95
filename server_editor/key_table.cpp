#include "server_editor/key_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/text.h"
#include "server_editor/file_access.h"

namespace quenmar {

// The section text is itself the format: "X%d" with index 0 gives "X0", and a text without a
// placeholder ignores the index. Names longer than 127 bytes are cut.
std::string SectionName(const char* section, int index) {
    char name[128];
    std::snprintf(name, sizeof name, section, index);
    return name;
}

namespace {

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

// The button that a stored code checks: the first visible item that the code matches, else the
// fallback (the last of `buttons`).
std::size_t ChosenItem(const ChoiceDef& choice, const std::vector<ui::Control*>& buttons,
                       std::int32_t code) {
    for (std::size_t i = 0; i < choice.items.size(); ++i) {
        const ChoiceItem& item = choice.items[i];
        if (!buttons[i]->Visible()) continue;
        if (item.at_least ? code >= item.code : code == item.code) return i;
    }
    return choice.items.size();
}

int ClampTo(int value, int min, int max) {
    return min == max ? value : std::clamp(value, min, max);
}

}  // namespace

int SpinValue(const ui::SpinEdit& edit) {
    return ClampTo(edit.Value(), edit.MinValue(), edit.MaxValue());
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

void KeyTable::LoadRow(std::size_t r, const platform::IniFile& ini, int index) const {
    const Bound& row = rows_[r];
    const KeyDef& def = *row.def;
    const std::string section = SectionName(def.section, index);
    const std::string load_default = DefaultFor(def.load_default, index);
    const std::int32_t number = Number(load_default.c_str());
    switch (def.kind) {
        case KeyKind::Text:
        case KeyKind::TrimmedText:
        case KeyKind::WrittenTrimmed: {
            std::string text = ini.ReadString(section, def.key, load_default);
            if (def.kind == KeyKind::TrimmedText) text = std::string(platform::Trim(text));
            As<ui::Edit>(row.control).SetText(std::move(text));
            break;
        }
        case KeyKind::Integer:
            As<ui::SpinEdit>(row.control).SetValue(ini.ReadInteger(section, def.key, number));
            break;
        case KeyKind::Position:
            As<ui::TrackBar>(row.control).SetPosition(ini.ReadInteger(section, def.key, number));
            break;
        case KeyKind::Coordinate:
            As<ui::Edit>(row.control)
                .SetText(std::to_string(ini.ReadInteger(section, def.key, number)));
            break;
        case KeyKind::Choice: {
            const std::int32_t code = ini.ReadInteger(section, def.key, number);
            As<ui::CheckBox>(row.items[ChosenItem(*def.choice, row.items, code)]).SetChecked(true);
            break;
        }
        case KeyKind::Flags:
            DecodeChannelFlags(As<ui::ListView>(row.control),
                               ini.ReadString(section, def.key, load_default));
            break;
        case KeyKind::Boolean:
        case KeyKind::ExactlyOne: {
            const bool on = def.kind == KeyKind::Boolean
                                ? ini.ReadBool(section, def.key, number != 0)
                                : ini.ReadInteger(section, def.key, number) == 1;
            if (row.off)
                As<ui::CheckBox>(on ? row.control : row.off).SetChecked(true);
            else
                As<ui::CheckBox>(row.control).SetChecked(on);
            break;
        }
        case KeyKind::Index:
        case KeyKind::ComPort:
            As<ui::ComboBox>(row.control).SetItemIndex(ini.ReadInteger(section, def.key, number));
            break;
        case KeyKind::Drives:
            FillDriveList(As<ui::ListView>(row.control),
                          ini.ReadString(section, def.key, load_default));
            break;
    }
}

void KeyTable::Load(const platform::IniFile& ini, int index) const {
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (rows_[r].def->load_default) LoadRow(r, ini, index);
    // Setting one control may move another (a check box enabling its edits, a track bar its
    // mirror), so what each shows is taken once all are set.
    for (std::size_t r = 0; r < rows_.size(); ++r)
        loaded_[r] = rows_[r].def->load_default
                         ? Value(rows_[r], ini, SectionName(rows_[r].def->section, index))
                         : std::nullopt;
}

namespace {
bool IsOwn(const KeyDef& def) {
    return def.copy == CopyRule::Own || def.copy == CopyRule::OwnFirst;
}
}  // namespace

void KeyTable::LoadOwn(const platform::IniFile& ini, int index) const {
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Bound& row = rows_[r];
        if (!IsOwn(*row.def) || !row.def->load_default || !Holds(row)) continue;
        LoadRow(r, ini, index);
        loaded_[r] = Value(row, ini, SectionName(row.def->section, index));
    }
}

std::optional<std::string> KeyTable::ShownDefault(const Bound& row, int index) {
    const KeyDef& def = *row.def;
    if (!def.load_default) return std::nullopt;
    const std::string text = DefaultFor(def.load_default, index);
    const std::int32_t number = Number(text.c_str());
    switch (def.kind) {
        case KeyKind::Text:
            return text;
        case KeyKind::TrimmedText:
        case KeyKind::WrittenTrimmed:
            return std::string(platform::Trim(text));
        case KeyKind::Integer: {
            const auto& edit = As<ui::SpinEdit>(row.control);
            return std::to_string(ClampTo(number, edit.MinValue(), edit.MaxValue()));
        }
        case KeyKind::Position: {
            const auto& bar = As<ui::TrackBar>(row.control);
            return std::to_string(ClampTo(number, bar.Min(), bar.Max()));
        }
        case KeyKind::Coordinate:
            return std::to_string(number);
        case KeyKind::Choice: {
            const std::size_t i = ChosenItem(*def.choice, row.items, number);
            return std::to_string(i < def.choice->items.size() ? def.choice->items[i].code
                                                               : def.choice->fallback.code);
        }
        case KeyKind::Flags: {
            std::string flags;
            const int rows = As<ui::ListView>(row.control).Count();
            for (int i = 0; i < rows; ++i) {
                const auto at = static_cast<std::size_t>(i);
                flags += at < text.size() && text[at] == '1' ? '1' : '0';
            }
            return flags;
        }
        case KeyKind::Boolean:
            return std::string(1, number != 0 ? '1' : '0');
        case KeyKind::ExactlyOne:
            return std::string(1, number == 1 ? '1' : '0');
        case KeyKind::Index:
        case KeyKind::ComPort:
        case KeyKind::Drives:
            return std::nullopt;
    }
    return std::nullopt;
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

bool KeyTable::Write(const platform::IniFile& ini, int index) const {
    bool wrote = false;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Bound& row = rows_[r];
        const KeyDef& def = *row.def;
        if (def.copy == CopyRule::CopyOnly || !Holds(row)) continue;
        const std::string section = SectionName(def.section, index);
        const auto value = Value(row, ini, section);
        if (!value) continue;
        if (def.compare_default) {
            const bool changed = loaded_[r] && *loaded_[r] != *value;
            const bool chosen = changed && Absent(ini, section, def.key);
            if (!chosen && SameAsStored(def, ini, section, *value, index)) continue;
        }
        WriteKey(ini.Path(), section, def.key, *value);
        wrote = true;
    }
    return wrote;
}

void KeyTable::WriteCopy(const platform::IniFile& ini, int index, const CopyTarget& target) const {
    for (const bool first : {true, false}) {
        for (const Bound& row : rows_) {
            const KeyDef& def = *row.def;
            if ((def.copy == CopyRule::OwnFirst) != first) continue;
            if (IsOwn(def) && !target.shown) continue;
            if (!Holds(row)) continue;
            const std::string section = SectionName(def.section, index);
            auto value = Value(row, ini, section);
            if (!value) continue;
            if (const ClassLimit* limit = def.limit) {
                if (ini.ReadInteger(section, limit->key, -1) < limit->min_class) {
                    if (Number(value->c_str()) > limit->max_code)
                        *value = std::to_string(limit->max_code);
                } else if (limit->group && target.group_written) {
                    continue;
                }
            }
            const bool compare = def.compare_default && !IsOwn(def) && def.copy != CopyRule::Always;
            if (compare && SameAsStored(def, ini, section, *value, index)) {
                // Without the key the channel would show its loader default.
                const auto shown = ShownDefault(row, index);
                if (!shown || *shown == *value || !Absent(ini, section, def.key)) continue;
            }
            WriteKey(ini.Path(), section, def.key, *value);
        }
    }
}

}  // namespace quenmar
