// Moving values between the pages' controls and the records' fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ansi.h"
#include "platform/ui/ui.h"

namespace quenmar {

// A fixed text field as shown: the bytes up to the first zero, never past the field.
std::string FieldText(const std::uint8_t* field, std::size_t size);
template <std::size_t N>
std::string FieldText(const std::uint8_t (&field)[N]) {
    return FieldText(field, N);
}

// Stores a shown text into its field, cut to the field at a character boundary. A text that
// still reads as the field does leaves the field's bytes alone, so that an untouched value
// (also one the code page cannot carry through a round trip) reaches the device unchanged.
void StoreFieldText(std::string_view text, std::uint8_t* field, std::size_t size);
template <std::size_t N>
void StoreFieldText(std::string_view text, std::uint8_t (&field)[N]) {
    StoreFieldText(text, field, N);
}

// A number typed into an edit, blanks around it ignored; the platform's conversion error for
// anything else.
std::int32_t TextToInt(std::string_view text);

// As TextToInt, but taking the whole unsigned 32-bit range (4294967295 and $FFFFFFFF alike);
// a negative number is a conversion error.
std::uint32_t TextToUInt(std::string_view text);

// A whole number from low to high; one outside fails the action the way a conversion error
// does (RangeError), instead of being cut to its field.
std::int32_t TextToIntIn(std::string_view text, std::int32_t low, std::int32_t high);

// A port number: 0 .. 65535. A number outside fails the action the way a conversion error
// does, instead of being cut to 16 bits.
std::uint16_t TextToPort(std::string_view text);

// The error a number outside its range raises.
class RangeError : public std::runtime_error {
  public:
    RangeError(long long low, long long high);
};

// Two hexadecimal digits, upper case, as the pages show bytes.
std::string HexByte(std::uint8_t value);

// One unsigned integer field of a record, of any width up to 32 bits.
class FieldRef {
  public:
    template <class T>
    requires(std::is_integral_v<T> && sizeof(T) <= 4) FieldRef(T& field)
        : p_(&field), size_(sizeof(T)) {}
    std::uint32_t Get() const;
    // Cut to the field's width.
    void Set(std::uint32_t value) const;

  private:
    void* p_;
    std::size_t size_;
};

// How a control shows a field:
//  Flag         check box: checked when not 0; stored 1 or 0
//  Number       edit: decimal; stored as the integer of the trimmed text, cut to the field
//  Item         list: the value is the item index; a value past the items shows `otherwise`
//  ItemFromOne  list: item index + 1 is the value; 0 shows no item, a value past the items the
//               last one
// A list with no item selected (a value no item stands for) stores nothing: the field keeps
// the value it has.
enum class Shown { Flag, Number, Item, ItemFromOne };

// One control and the field of record R it shows.
template <class R>
struct FieldRow {
    Shown shown;
    ui::Control* control;
    std::function<FieldRef(R&)> field;
    int otherwise = 0;
};

void LoadField(Shown shown, ui::Control& control, std::uint32_t value, int otherwise);
void StoreField(Shown shown, const ui::Control& control, const FieldRef& field);

// The rows' controls from the record, in the rows' order.
template <class R>
void LoadFields(const std::vector<FieldRow<R>>& rows, R record) {
    for (const FieldRow<R>& row : rows)
        LoadField(row.shown, *row.control, row.field(record).Get(), row.otherwise);
}

// The rows' controls into the record, in the rows' order: a text that does not convert raises
// the conversion error with the fields before it stored.
template <class R>
void StoreFields(const std::vector<FieldRow<R>>& rows, R& record) {
    for (const FieldRow<R>& row : rows) StoreField(row.shown, *row.control, row.field(record));
}

}  // namespace quenmar
