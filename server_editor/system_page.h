// The server's general settings in SysSet.Ext: the system page (folders, full disk, alarm
// reactions, video switching, locking, automatic login, recording drives, language) and the
// port page (network ports; in the KX form also the centre login, whose controls stay hidden).
//
// Its loader also delivers the channel count, the alarm-input count and (QZ) the name of the
// encoding-profile file that the other pages use.
#pragma once

#include <optional>
#include <span>

#include "platform/ui/ui.h"
#include "server_editor/captions.h"
#include "server_editor/key_table.h"

namespace quenmar {

class TServerEditorForm;

// The most channels the pages and files can hold: 36 preview rights per user, 36 triples in a
// linked-channel string.
constexpr int kMaxChannels = 36;
// The most alarm inputs: the alarm box counts at most 32 inputs over all its channels.
constexpr int kMaxSensors = 32;

class SystemPage {
  public:
    SystemPage(TServerEditorForm& form, ui::TabSheet& system, ui::TabSheet& ports);

    // Binds the key table once every page is built: it reaches controls of the alarm-input page.
    void Bind();
    void LoadSystemSettings();
    void WriteSystemSettings();
    std::span<const CaptionRow> Captions() const;

    // The centre login is checked on Apply only while its controls can be shown: hidden ones
    // cannot be corrected, and would lock Apply for good.
    bool CenterLoginShown() const;

    // System page.
    ui::GroupBox* GroupBox3;
    ui::Edit *VideoFilesPathEdit, *PhotoPathEdit, *WebPathEdit, *WebIPEdit;
    ui::BitBtn *BitBtn3, *PhotoPathBitBtn, *WebPathBitBtn, *BitBtn6;
    ui::Label* Label15;
    ui::RadioButton *DelFirstRadioBtn, *StopRecRadioBtn;
    ui::CheckBox *CheckBoxBeep, *CheckBox7, *CheckBox13, *CheckBox2, *CheckBox1, *CheckBox3;
    ui::Label *Label8, *Label16;
    ui::SpinEdit *SpinEdit6, *SpinEdit3, *SpinEdit5, *AlarmMaxSpinEdit;
    ui::ComboBox* OutTypeComboBox;
    ui::CheckBox* AutoSwitchCheckBox;
    ui::Label *AutoSwitchLabel, *SwitchTimeLabel;
    ui::SpinEdit* SwitchTimeSpinEdit;
    ui::CheckBox* AutoChgStateChkBox;
    ui::SpinEdit* ChgStateSpinEdit;
    ui::Label* ChgStateLabel;
    ui::CheckBox* CheckBox4;
    ui::ListView* DriveListView;
    ui::CheckBox* AutoLoginChkBox;
    ui::Label *AutoLoginUserLabel, *AutoLoginPwdLabel;
    ui::Edit *AutoLoginUserEdit, *AutoLoginPwdEdit;
    ui::GroupBox* GroupBox15;
    ui::RadioButton *CnRadioBtn, *EnRadioBtn;
    // Port page.
    ui::SpinEdit *SpinEdit4, *WebPortSpinEdit;
    ui::Label* WebPortLabel;
    ui::BitBtn* UseElecMapBitBtn;     // KX only
    ui::CheckBox* CenterLoginChkBox;  // KX only, like the rest of the centre login
    ui::Label *CenterLabel1, *CenterLabel2, *CenterLabel3;
    ui::Edit *CenterEdit1, *CenterEdit2, *CenterEdit3;

  private:
    void BuildSystemPage(ui::TabSheet& page);
    void BuildPortPage(ui::TabSheet& page);
    void ApplyDependentStates();
    void AutoSwitchCheckBoxClick();
    void AutoLoginChkBoxClick();
    void AutoChgStateChkBoxClick();
    void CheckBox7Click();
    void CheckBox13Click();

    TServerEditorForm& form_;
    std::optional<KeyTable> keys_;
};

}  // namespace quenmar
