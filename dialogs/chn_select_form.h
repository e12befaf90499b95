// The selection dialog: the caller names how many rows and which kind (channels or the seven
// weekdays), shows it, and after OK reads which rows are ticked.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

namespace quenmar {

class TChnSelectForm : public ui::Form {
  public:
    explicit TChnSelectForm(ui::Form* owner);

    ui::ListView* ChnListView;
    ui::BitBtn* BitBtn3;  // select all / clear all; Tag holds the toggle state
    ui::BitBtn* BitBtn1;  // OK
    ui::BitBtn* BitBtn2;  // Cancel

    // Set by the caller before showing. In weekday mode ItemCount must be 7: the toggle acts on
    // the first ItemCount rows.
    std::int32_t ItemCount = 0;
    std::uint8_t WeekdayMode = 0;

    void FormShow();
    void BitBtn3Click();
    // Appends the unchecked row of channel n (counted from 1); returns its index.
    int AddChannelItem(int n);
    void FillWeekdays();
};

}  // namespace quenmar
