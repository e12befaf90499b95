/*
 * Builds the PTZ linkage dialog and moves its three values between the form and a PTZLinkage
 * array. LoadPTZLinkage fills the form before it is shown and ReadPTZLinkage collects the result
 * after OK; both go by row number through RowCheckBox and RowEdit.
 */
#include "dialogs/ptz_set_form.h"

#include <string>

#include "platform/text.h"

namespace quenmar {

TPTZSetForm::TPTZSetForm(ui::Form* owner) : ui::Form(owner, "PTZSetForm") {
    SetCaption("PTZ联动");
    SetClientSize(337, 190);
    WindowPosition = Position::ScreenCenter;

    // The control pointers come in by reference so that the lambda can set the form's members. Row
    // 1 creates CheckBox2, Label2 and Edit2 at a top of 28 + 40 = 68.
    auto add_row = [this](int row, const char* text, ui::CheckBox*& check, ui::Label*& label,
                          ui::Edit*& edit) {
        const std::string number = std::to_string(row + 1);
        const int top = 28 + row * 40;
        check = new ui::CheckBox(this, "CheckBox" + number);
        check->SetBounds(40, top, 80, 17);
        check->SetCaption(text);
        label = new ui::Label(this, "Label" + number);
        label->SetBounds(136, top + 3, 48, 12);
        label->SetCaption(text);
        edit = new ui::Edit(this, "Edit" + number);
        edit->SetBounds(188, top - 2, 110, 21);
    };
    add_row(0, "预置点", CheckBox1, Label1, Edit1);
    add_row(1, "巡航", CheckBox2, Label2, Edit2);
    add_row(2, "轨迹", CheckBox3, Label3, Edit3);

    BitBtn1 = new ui::Button(this, "BitBtn1");
    BitBtn1->SetBounds(64, 148, 80, 25);
    BitBtn1->SetCaption("确  定");
    BitBtn1->SetModalResult(ui::mrOk);
    BitBtn2 = new ui::Button(this, "BitBtn2");
    BitBtn2->SetBounds(193, 148, 80, 25);
    BitBtn2->SetCaption("取  消");
    BitBtn2->SetModalResult(ui::mrCancel);
}

ui::CheckBox* TPTZSetForm::RowCheckBox(int row) const {
    // The order must match PTZLinkage and RowEdit: preset, cruise, track. `row` is not checked, so
    // it has to be 0, 1 or 2.
    ui::CheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3};
    return boxes[row];
}

ui::Edit* TPTZSetForm::RowEdit(int row) const {
    ui::Edit* const edits[] = {Edit1, Edit2, Edit3};
    return edits[row];
}

void LoadPTZLinkage(TPTZSetForm& form, const PTZLinkage& values) {
    for (int row = 0; row < 3; ++row) {
        const std::string& value = values[static_cast<std::size_t>(row)];
        // "5" ticks the box and shows "5", "0" is a used value too, and "-1" unticks the box. If
        // the conversion raises its error, the rows before this one have already been loaded.
        const bool used = ui::StrToInt(value) >= 0;
        form.RowCheckBox(row)->SetChecked(used);
        form.RowEdit(row)->SetText(used ? value : "0");
    }
}

PTZLinkage ReadPTZLinkage(const TPTZSetForm& form) {
    PTZLinkage values;
    // The box decides, not the edit, so the "0" shown in an unused row comes back as "-1". A
    // ticked row with an empty edit gives an empty string.
    for (int row = 0; row < 3; ++row)
        values[static_cast<std::size_t>(row)] =
            form.RowCheckBox(row)->Checked() ? std::string(platform::Trim(form.RowEdit(row)->Text())) : "-1";
    return values;
}

}  // namespace quenmar
