// The transaction-data overlay page of the KX form (EventSet.Ext, [Event Config]): the port on
// which the server receives the transaction data, and for six data items whether each is laid
// over the video and where. The page has Chinese texts only, in both languages.
#pragma once

#include "platform/ui/ui.h"

namespace quenmar {

class TServerEditorForm;

class OverlayPage {
  public:
    OverlayPage(TServerEditorForm& form, ui::TabSheet& page);

    void LoadEventSettings();
    // Writes the keys whose values differ from the file's; a port or position that is not a
    // whole number ends it with the platform's conversion error, the keys before it written.
    void WriteEventSettings();

    void ExchangeListViewChange(int row);
    void ExchangeListViewDblClick();
    void BitBtn9Click();
    void BitBtn10Click();

    ui::GroupBox* GroupBox5;
    ui::Edit* ExchangeEdit;
    // Per row: the caption, the check mark, X and Y as sub-items 0 and 1, and in sub-item 2 the
    // last check state the change handler saw ("1" / "0"; empty until the first change).
    ui::ListView* ExchangeListView;
    ui::Panel* ExchangePanel;  // Tag: the row being edited
    ui::Edit *ExchangeXEdit, *ExchangeYEdit;
    ui::BitBtn *BitBtn9, *BitBtn10;

  private:
    TServerEditorForm& form_;
};

}  // namespace quenmar
