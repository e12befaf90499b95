// The declarative form of a DVR page's record fields: one row per control with the field's
// place in the record and how the two meet, and one engine that shows and stores every row by
// the same rules.
//
// Showing fills each control from its field. Storing copies each control into its field in
// table order, straight into the record, so that when a number does not convert the rows
// before it stay stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/ui/ui.h"

namespace quenmar {

enum class FieldKind {
    Text,      // an edit over a fixed text field: shown up to the first zero, stored cut to the
               // field at a character boundary
    Index,     // a drop-down list over a number: the item of that index, `other_item` for a
               // value the list lacks; stored as the item index, and a list without a
               // selection keeps the value read
    Check,     // a check box over a byte: checked when not 0, stored as 1 or 0
    Unsigned,  // an edit over an unsigned number of 1, 2 or 4 bytes: decimal; a stored text
               // must be a whole number that fits the field

    // A drop-down list over a number counted from 1: 0 shows no item, a value past the items
    // the last one; stored as the item index + 1, so a list without a selection stores 0.
    IndexFromOne,
};

struct FieldDef {
    const char* control;
    FieldKind kind;
    std::size_t offset;
    std::size_t size;
    int other_item = 0;
};

// The offset and size of a record's member, for a FieldDef row.
#define QUENMAR_FIELD(Record, member) \
    offsetof(Record, member), sizeof(static_cast<Record*>(nullptr)->member)

class FieldTable {
  public:
    // Binds the rows to the controls of their names under `root`; a missing control, one of
    // another kind than its row needs, or a field outside the record is a programming error.
    FieldTable(std::span<const FieldDef> rows, ui::Control& root, std::size_t record_size);

    template <class Record>
    void Show(const Record& record) const {
        Check(sizeof record);
        ShowBytes(reinterpret_cast<const std::uint8_t*>(&record));
    }
    template <class Record>
    void Store(Record& record) const {
        Check(sizeof record);
        StoreBytes(reinterpret_cast<std::uint8_t*>(&record));
    }

  private:
    void Check(std::size_t size) const;
    void ShowBytes(const std::uint8_t* record) const;
    void StoreBytes(std::uint8_t* record) const;

    std::vector<std::pair<const FieldDef*, ui::Control*>> rows_;
    std::size_t record_size_;
};

// The item a selection value shows: the value itself when the list has that item, else
// `otherwise`.
int ItemOf(std::uint32_t value, int count, int otherwise);

}  // namespace quenmar
