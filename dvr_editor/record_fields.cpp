#include "dvr_editor/record_fields.h"

#include <algorithm>
#include <cstdio>

#include "dialogs/trim.h"
#include "platform/ui/ui.h"

namespace quenmar {

std::string FieldText(const std::uint8_t* field, std::size_t size) {
    return platform::ansi::FromField(reinterpret_cast<const char*>(field), size);
}

void StoreFieldText(std::string_view text, std::uint8_t* field, std::size_t size) {
    if (FieldText(field, size) == text) return;
    platform::ansi::ToField(text, reinterpret_cast<char*>(field), size);
}

std::int32_t TextToInt(std::string_view text) {
    return ui::StrToInt(Trim(text));
}

std::uint32_t TextToUInt(std::string_view text) {
    const std::string_view t = Trim(text);
    if (t.starts_with('-')) throw ui::ConvertError(std::string(t));
    const std::string_view digits = t.starts_with('+') ? t.substr(1) : t;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return static_cast<std::uint32_t>(ui::StrToInt(t));  // hexadecimal, or the error
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > 0xFFFFFFFFull) throw ui::ConvertError(std::string(t));
    }
    return static_cast<std::uint32_t>(value);
}

RangeError::RangeError(long long low, long long high)
    : std::runtime_error("Value must be between " + std::to_string(low) + " and " +
                         std::to_string(high)) {}

std::int32_t TextToIntIn(std::string_view text, std::int32_t low, std::int32_t high) {
    const std::int32_t value = TextToInt(text);
    if (value < low || value > high) throw RangeError(low, high);
    return value;
}

std::uint16_t TextToPort(std::string_view text) {
    return static_cast<std::uint16_t>(TextToIntIn(text, 0, 0xFFFF));
}

std::string HexByte(std::uint8_t value) {
    char out[3];
    std::snprintf(out, sizeof out, "%02X", value);
    return out;
}

std::uint32_t FieldRef::Get() const {
    switch (size_) {
        case 1:
            return *static_cast<const std::uint8_t*>(p_);
        case 2:
            return *static_cast<const std::uint16_t*>(p_);
        default:
            return *static_cast<const std::uint32_t*>(p_);
    }
}

void FieldRef::Set(std::uint32_t value) const {
    switch (size_) {
        case 1:
            *static_cast<std::uint8_t*>(p_) = static_cast<std::uint8_t>(value);
            break;
        case 2:
            *static_cast<std::uint16_t*>(p_) = static_cast<std::uint16_t>(value);
            break;
        default:
            *static_cast<std::uint32_t*>(p_) = value;
    }
}

void LoadField(Shown shown, ui::Control& control, std::uint32_t value, int otherwise) {
    switch (shown) {
        case Shown::Flag:
            dynamic_cast<ui::CheckBox&>(control).SetChecked(value != 0);
            return;
        case Shown::Number:
            control.SetText(std::to_string(value));
            return;
        case Shown::Item: {
            auto& list = dynamic_cast<ui::ItemList&>(control);
            const auto count = static_cast<std::uint32_t>(list.Count());
            list.SetItemIndex(value < count ? static_cast<int>(value) : otherwise);
            return;
        }
        case Shown::ItemFromOne: {
            auto& list = dynamic_cast<ui::ItemList&>(control);
            const auto count = static_cast<std::uint32_t>(list.Count());
            list.SetItemIndex(static_cast<int>(std::min(value, count)) - 1);
            return;
        }
    }
}

void StoreField(Shown shown, const ui::Control& control, const FieldRef& field) {
    switch (shown) {
        case Shown::Flag:
            field.Set(dynamic_cast<const ui::CheckBox&>(control).Checked() ? 1 : 0);
            return;
        case Shown::Number:
            field.Set(static_cast<std::uint32_t>(TextToInt(control.Text())));
            return;
        case Shown::Item:
        case Shown::ItemFromOne: {
            const int index = dynamic_cast<const ui::ItemList&>(control).ItemIndex();
            if (index < 0) return;
            field.Set(static_cast<std::uint32_t>(index + (shown == Shown::ItemFromOne ? 1 : 0)));
            return;
        }
    }
}

}  // namespace quenmar
