// The transaction and exception page: the device's ATM frame format and its handling of six
// kinds of exception. The shown exception kind is stored by the page's own button, not by the
// editor's store.
#pragma once

#include <memory>

#include "dvr_editor/field_table.h"
#include "dvr_editor/handling_block.h"
#include "platform/ui/ui.h"

namespace quenmar {

class TDVRSysSetForm;

class TTransactionPage {
  public:
    TTransactionPage(TDVRSysSetForm& form, ui::PageControl* pages);

    ui::TabSheet* TabSheet10;
    ui::GroupBox* GroupBox12;    // frame format
    ui::ComboBox* ATMComboBox1;  // input mode
    ui::Edit* ATMIPEdit;
    ui::ComboBox* ATMComboBox2;  // ATM type
    // Frame sign start, length and content; card-number length start and length; card
    // number start and length; transaction type start and length.
    ui::Edit* ATMEdit1;
    ui::Edit* ATMEdit2;
    ui::Edit* ATMEdit3;
    ui::Edit* ATMEdit4;
    ui::Edit* ATMEdit5;
    ui::Edit* ATMEdit6;
    ui::Edit* ATMEdit7;
    ui::Edit* ATMEdit8;
    ui::Edit* ATMEdit9;
    ui::ComboBox* ATMComboBox3;  // transaction type whose code ATMEdit10 shows
    ui::Edit* ATMEdit10;
    ui::GroupBox* GroupBox14;  // exceptions
    ui::ComboBox* ExceptionComboBox;
    ui::CheckBox* ExceptionChkBox1;    // sound warning
    ui::CheckBox* ExceptionChkBox2;    // upload to the centre
    ui::ListView* OutputChnListView2;  // alarm outputs an exception triggers
    ui::Button* BitBtn10;              // stores the shown kind

    // Reads the frame format; the page shows it only when the device gave it.
    void LoadTransactionFormat();
    void StoreTransactionFormat();
    void ATMComboBox1Change();
    void ATMComboBox3Change();
    void LoadExceptionConfig();
    void ExceptionComboBoxChange();
    void BitBtn10Click();

  private:
    TDVRSysSetForm& form_;
    std::unique_ptr<FieldTable> frame_;
    HandlingControls handling_;
};

}  // namespace quenmar
