/*
 * Moves values between a raw record and the controls of a page, driven by a table of field rows.
 * The constructor resolves each row to its control and checks kind and bounds once; ShowBytes and
 * StoreBytes then rely on that and use unchecked casts and offsets. Check guards against a record
 * of another size.
 */
#include "dvr_editor/field_table.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "dvr_editor/record_fields.h"

namespace quenmar {

namespace {

// The records are little-endian, as both builds' processors are.
std::uint32_t ReadNumber(const std::uint8_t* at, std::size_t size) {
    // Starts at 0 because the copy fills only the low bytes: the two bytes 2C 01 give 0x012C,
    // which is 300. The size must not exceed 4, which the constructor enforces.
    std::uint32_t value = 0;
    std::memcpy(&value, at, size);
    return value;
}

void WriteNumber(std::uint8_t* at, std::size_t size, std::uint32_t value) {
    // Copies the low bytes only, so a value too large for the field loses its high part: 300 in
    // one byte becomes 44.
    std::memcpy(at, &value, size);
}

std::uint32_t MaxOf(std::size_t size) {
    // One byte gives 255, two give 65535. Four bytes are handled apart because shifting a 32-bit
    // number by 32 is undefined.
    return size >= 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1;
}

bool NeedsKind(const FieldDef& row, ui::Control* c) {
    switch (row.kind) {
        case FieldKind::Text:
        case FieldKind::Unsigned:
            return dynamic_cast<ui::Edit*>(c) != nullptr;
        case FieldKind::Index:
        case FieldKind::IndexFromOne:
            return dynamic_cast<ui::ComboBox*>(c) != nullptr;
        case FieldKind::Check:
            return dynamic_cast<ui::CheckBox*>(c) != nullptr;
    }
    return false;
}

}  // namespace

int ItemOf(std::uint32_t value, int count, int otherwise) {
    // With 5 items, value 4 gives item 4 and value 5 gives the fallback.
    return value < static_cast<std::uint32_t>(count) ? static_cast<int>(value) : otherwise;
}

FieldTable::FieldTable(std::span<const FieldDef> rows, ui::Control& root, std::size_t record_size)
    : record_size_(record_size) {
    for (const FieldDef& row : rows) {
        ui::Control* c = root.FindControl(row.control);
        if (!c || !NeedsKind(row, c))
            throw std::logic_error(std::string("no control of its kind for ") + row.control);
        const bool number = row.kind != FieldKind::Text;
        // Numbers pass through a 32-bit value, hence 1 to 4 bytes; a text may have any size that
        // fits the record.
        if (row.offset + row.size > record_size || (number && (row.size < 1 || row.size > 4)))
            throw std::logic_error(std::string("field outside the record for ") + row.control);
        // Keeps a pointer to the row, not a copy, so the array behind the span must outlive the
        // table, as must the controls.
        rows_.emplace_back(&row, c);
    }
}

void FieldTable::Check(std::size_t size) const {
    if (size != record_size_) throw std::logic_error("field table used on another record");
}

void FieldTable::ShowBytes(const std::uint8_t* record) const {
    for (const auto& [row, control] : rows_) {
        const std::uint8_t* at = record + row->offset;
        switch (row->kind) {
            case FieldKind::Text:
                control->SetText(FieldText(at, row->size));
                break;
            case FieldKind::Unsigned:
                control->SetText(std::to_string(ReadNumber(at, row->size)));
                break;
            case FieldKind::Index: {
                auto* list = static_cast<ui::ComboBox*>(control);
                list->SetItemIndex(
                    ItemOf(ReadNumber(at, row->size), list->Count(), row->other_item));
                break;
            }
            case FieldKind::IndexFromOne: {
                auto* list = static_cast<ui::ComboBox*>(control);
                const std::uint32_t value = ReadNumber(at, row->size);
                // Value 0 shows no item and 3 shows item 2. With 4 items, a value of 9 is cut to 4
                // and shows the last one, and a later store writes 4.
                list->SetItemIndex(
                    static_cast<int>(std::min(value, static_cast<std::uint32_t>(list->Count()))) -
                    1);
                break;
            }
            case FieldKind::Check:
                static_cast<ui::CheckBox*>(control)->SetChecked(ReadNumber(at, row->size) != 0);
                break;
        }
    }
}

void FieldTable::StoreBytes(std::uint8_t* record) const {
    for (const auto& [row, control] : rows_) {
        std::uint8_t* at = record + row->offset;
        switch (row->kind) {
            case FieldKind::Text:
                StoreFieldText(control->Text(), at, row->size);
                break;
            case FieldKind::Unsigned: {
                const std::uint32_t max = MaxOf(row->size);
                // A four-byte maximum does not fit a signed 32-bit bound, so that size has its own
                // parser. Smaller fields reach at most 16777215, which does fit.
                const std::uint32_t value =
                    max == 0xFFFFFFFFu ? TextToUInt(control->Text())
                                       : static_cast<std::uint32_t>(TextToIntIn(
                                             control->Text(), 0, static_cast<std::int32_t>(max)));
                WriteNumber(at, row->size, value);
                break;
            }
            case FieldKind::Index: {
                const int item = static_cast<ui::ComboBox*>(control)->ItemIndex();
                // With no item chosen the field keeps its old bytes, so a value shown as no item
                // survives a store.
                if (item >= 0) WriteNumber(at, row->size, static_cast<std::uint32_t>(item));
                break;
            }
            case FieldKind::IndexFromOne: {
                // No item is what 0 shows, so it stores 0: a copy target then takes the shown
                // value, not its own.
                const int item = static_cast<ui::ComboBox*>(control)->ItemIndex();
                WriteNumber(at, row->size, static_cast<std::uint32_t>(std::max(item, -1) + 1));
                break;
            }
            case FieldKind::Check:
                // Any nonzero value shows as ticked but is stored as 1, so a field holding 2
                // becomes 1.
                WriteNumber(at, row->size, static_cast<ui::CheckBox*>(control)->Checked() ? 1 : 0);
                break;
        }
    }
}

}  // namespace quenmar
