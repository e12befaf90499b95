/*
 * Builds the dialog for choosing a preset number and fills its list in the current language. The
 * constructor creates the controls and then calls FormCreate, so LanguageChinese has to be set
 * before the form is constructed. Both buttons close the dialog directly, without a check.
 */
#include "dialogs/preset_pos_form.h"

#include <string>

#include "common/call_state.h"

namespace quenmar {

TPresetPosForm::TPresetPosForm(ui::Form* owner) : ui::Form(owner, "PresetPosForm") {
    SetCaption("预置位设置");
    SetClientSize(292, 113);
    CloseBox = false;
    WindowPosition = Position::OwnerFormCenter;

    PosLabel = new ui::Label(this, "PosLabel");
    PosLabel->SetBounds(32, 30, 84, 12);
    PosLabel->SetCaption("预置位编号：");
    PosComboBox = new ui::ComboBox(this, "PosComboBox");
    PosComboBox->SetBounds(120, 26, 140, 20);

    BitBtn1 = new ui::Button(this, "BitBtn1");
    BitBtn1->SetBounds(50, 72, 80, 25);
    BitBtn1->SetCaption("确定");
    BitBtn1->SetModalResult(ui::mrOk);
    BitBtn2 = new ui::Button(this, "BitBtn2");
    BitBtn2->SetBounds(162, 72, 80, 25);
    BitBtn2->SetCaption("取消");
    BitBtn2->SetModalResult(ui::mrCancel);

    FormCreate();
}

void TPresetPosForm::FormCreate() {
    PosComboBox->Clear();
    // The entry for "none" must come first: it takes index 0, which makes preset 12 land at index
    // 12. The caller can then use the item index as the preset number.
    PosComboBox->Add(Tr("无", "NULL"));
    for (int preset = 1; preset <= 64; ++preset) PosComboBox->Add(std::to_string(preset));
    if (!LanguageChinese) {
        SetCaption("Preset position settings");
        PosLabel->SetCaption("Position No:");
        BitBtn1->SetCaption("Ok");
        BitBtn2->SetCaption("Cancel");
    }
}

}  // namespace quenmar
