#include "server_editor/key_table.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/text.h"
#include "server_editor/file_access.h"

namespace quenmar {

namespace {

std::string SectionName(const char* section, int index) {
    char name[128];
    std::snprintf(name, sizeof name, section, index);
    return name;
}

std::int32_t Number(const char* text) {
    return platform::ParseInt32(text).value_or(0);
}

template <class T>
T& As(ui::Control* c) {
    return *static_cast<T*>(c);
}

// Whether a control of this kind can hold the row's value.
bool Fits(KeyKind kind, ui::Control* c) {
    switch (kind) {
        case KeyKind::Text:
        case KeyKind::TrimmedText:
            return dynamic_cast<ui::Edit*>(c) != nullptr;
        case KeyKind::Integer:
            return dynamic_cast<ui::SpinEdit*>(c) != nullptr;
        case KeyKind::Position:
            return dynamic_cast<ui::TrackBar*>(c) != nullptr;
        case KeyKind::Boolean:
        case KeyKind::ExactlyOne:
            return dynamic_cast<ui::CheckBox*>(c) != nullptr;
        case KeyKind::Index:
        case KeyKind::ComPort:
            return dynamic_cast<ui::ComboBox*>(c) != nullptr;
        case KeyKind::Drives:
        case KeyKind::Flags:
            return dynamic_cast<ui::ListView*>(c) != nullptr;
    }
    return false;
}

// Texts compare exactly, numbers and truth values as what they stand for; an absent key counts
// as the comparison default.
bool SameAsStored(const KeyDef& def, const platform::IniFile& ini, const std::string& section,
                  const std::string& value) {
    const char* compare = def.compare_default;
    switch (def.kind) {
        case KeyKind::Text:
        case KeyKind::TrimmedText:
        case KeyKind::Drives:
        case KeyKind::Flags:
            return ini.ReadString(section, def.key, compare) == value;
        case KeyKind::Boolean:
            return ini.ReadBool(section, def.key, Number(compare) != 0) == (value == "1");
        case KeyKind::Integer:
        case KeyKind::Position:
        case KeyKind::Index:
        case KeyKind::ComPort:
        case KeyKind::ExactlyOne:
            return ini.ReadInteger(section, def.key, Number(compare)) == Number(value.c_str());
    }
    return false;
}

}  // namespace

int SpinValue(const ui::SpinEdit& edit) {
    const int value = edit.Value();
    if (edit.MinValue() == edit.MaxValue()) return value;
    return std::clamp(value, edit.MinValue(), edit.MaxValue());
}

KeyTable::KeyTable(std::span<const KeyDef> rows, ui::Control& root, BoardFamily family) {
    for (const KeyDef& def : rows) {
        if (!Uses(def.forms, family)) continue;
        ui::Control* control = root.FindControl(def.control);
        ui::Control* off = def.off_control ? root.FindControl(def.off_control) : nullptr;
        if (!control || !Fits(def.kind, control) || (def.off_control && !Fits(def.kind, off)))
            throw std::logic_error(std::string("no control for key ") + def.key);
        rows_.push_back({&def, control, off});
    }
}

void KeyTable::Load(const platform::IniFile& ini, int index) const {
    for (const Bound& row : rows_) {
        const KeyDef& def = *row.def;
        if (!def.load_default) continue;
        const std::string section = SectionName(def.section, index);
        switch (def.kind) {
            case KeyKind::Text:
            case KeyKind::TrimmedText: {
                std::string text = ini.ReadString(section, def.key, def.load_default);
                if (def.kind == KeyKind::TrimmedText) text = std::string(platform::Trim(text));
                As<ui::Edit>(row.control).SetText(std::move(text));
                break;
            }
            case KeyKind::Integer:
                As<ui::SpinEdit>(row.control)
                    .SetValue(ini.ReadInteger(section, def.key, Number(def.load_default)));
                break;
            case KeyKind::Position:
                As<ui::TrackBar>(row.control)
                    .SetPosition(ini.ReadInteger(section, def.key, Number(def.load_default)));
                break;
            case KeyKind::Boolean:
            case KeyKind::ExactlyOne: {
                const bool on =
                    def.kind == KeyKind::Boolean
                        ? ini.ReadBool(section, def.key, Number(def.load_default) != 0)
                        : ini.ReadInteger(section, def.key, Number(def.load_default)) == 1;
                if (row.off)
                    As<ui::CheckBox>(on ? row.control : row.off).SetChecked(true);
                else
                    As<ui::CheckBox>(row.control).SetChecked(on);
                break;
            }
            case KeyKind::Index:
            case KeyKind::ComPort:
                As<ui::ComboBox>(row.control)
                    .SetItemIndex(ini.ReadInteger(section, def.key, Number(def.load_default)));
                break;
            case KeyKind::Drives:
                FillDriveList(As<ui::ListView>(row.control),
                              ini.ReadString(section, def.key, def.load_default));
                break;
            case KeyKind::Flags:
                DecodeChannelFlags(As<ui::ListView>(row.control),
                                   ini.ReadString(section, def.key, def.load_default));
                break;
        }
    }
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
        case KeyKind::Integer:
            return std::to_string(SpinValue(As<ui::SpinEdit>(row.control)));
        case KeyKind::Position:
            return std::to_string(As<ui::TrackBar>(row.control).Position());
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
            if (!list.Enabled() || list.ItemIndex() < 0) return std::nullopt;
            return std::to_string(ComPortIndex(list.Text()));
        }
        case KeyKind::Drives: {
            const auto& list = As<ui::ListView>(row.control);
            if (list.Count() == 0) return std::nullopt;
            return UpdateDriveUseString(ini.ReadString(section, def.key, ""), list);
        }
        case KeyKind::Flags:
            return EncodeChannelFlags(As<ui::ListView>(row.control));
    }
    return std::nullopt;
}

void KeyTable::Write(const platform::IniFile& ini, int index) const {
    for (const Bound& row : rows_) {
        const KeyDef& def = *row.def;
        const std::string section = SectionName(def.section, index);
        const auto value = Value(row, ini, section);
        if (!value) continue;
        if (def.compare_default && SameAsStored(def, ini, section, *value)) continue;
        WriteKey(ini.Path(), section, def.key, *value);
    }
}

}  // namespace quenmar
