// The transaction and exception page: the device's ATM frame format and its handling of six
// kinds of exception.
#pragma once

#include "platform/ui/ui.h"

namespace quenmar {

class TDVRSysSetForm;

class TTransactionPage {
  public:
    TTransactionPage(TDVRSysSetForm& form, ui::PageControl* pages);

    ui::TabSheet* TabSheet10;
    ui::GroupBox* GroupBox12;    // frame format
    ui::ComboBox* ATMComboBox1;  // input mode
    ui::GroupBox* GroupBox14;    // exceptions
    ui::ComboBox* ExceptionComboBox;
    ui::ListView* OutputChnListView2;  // alarm outputs an exception triggers

    void LoadTransactionFormat();
    void LoadExceptionConfig();

  private:
    TDVRSysSetForm& form_;
};

}  // namespace quenmar
