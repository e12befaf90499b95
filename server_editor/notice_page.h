// The alarm-notice page of the QZ form: SMS through one of the server's serial ports to a list of
// phone numbers (SMSSet.ext), and e-mail through a mail server (MailSet.ext).
//
// The flags, the port and the mail settings are written by Apply; the phone list is written at
// once by its add and delete buttons, so the list box and the staged file agree at every step.
#pragma once

#include <span>
#include <string>

#include "platform/ui/ui.h"
#include "server_editor/captions.h"

namespace quenmar {

class TServerEditorForm;

class NoticePage {
  public:
    NoticePage(TServerEditorForm& form, ui::TabSheet& page);

    // Each loader ends with the enabling of its group's controls.
    void LoadSmsSettings();
    void LoadMailSettings();
    void WriteSmsSettings();
    void WriteMailSettings();
    std::span<const CaptionRow> Captions() const;

    void SMSCheckBoxClick();
    void EMAILCheckBoxClick();
    void AddPhoneBitBtnClick();
    void DelPhoneBitBtnClick();
    // A row equal to `number`, letter case and all.
    bool PhoneExists(const std::string& number) const;

    ui::GroupBox *SMSGroupBox, *EMAILGroupBox;
    ui::CheckBox *SMSCheckBox, *EMAILCheckBox;
    ui::Label *SMSPortLabel, *SMSPhoneLabel;
    ui::ComboBox* SMSComboBox;
    ui::Edit* SMSPhoneEdit;
    ui::ListBox* SMSPhoneListBox;
    ui::BitBtn *AddPhoneBitBtn, *DelPhoneBitBtn;
    ui::Label *EMAILLabel1, *EMAILLabel2, *EMAILLabel3, *EMAILLabel4, *EMAILLabel5;
    ui::Edit *EMAILEdit1, *EMAILEdit2, *EMAILEdit3, *EMAILEdit4;

  private:
    // [Telephone] Count and the keys "1".."N" of [Telephone No] from the list's rows.
    void RewritePhoneList();

    TServerEditorForm& form_;
};

}  // namespace quenmar
