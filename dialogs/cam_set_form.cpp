/*
 * Builds the camera settings dialog and checks it before it closes with OK. The constructor
 * creates the controls with Chinese captions, fills the channel and baud rate lists and then calls
 * FormCreate, which switches to English when needed and empties the type and protocol lists for
 * the caller to fill. While the user types an address, SpinEdit1KeyUp corrects the text;
 * BitBtn1Click lets the dialog close only when the three required lists have a selection.
 */
#include "dialogs/cam_set_form.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "common/call_state.h"
#include "platform/text.h"
#include "platform/profile.h"

namespace quenmar {

namespace {

// The rows are 32 pixels apart. Row 3 puts its label at 22 + 96 = 118 and its field at 18 + 96 =
// 114; the smaller offset centres the 12-pixel label on the 20-pixel field.
constexpr int kLabelLeft = 30, kFieldLeft = 120, kFieldWidth = 136, kRowHeight = 32;

ui::Label* NewLabel(ui::Form* form, const char* name, const char* text, int row) {
    auto* l = new ui::Label(form, name);
    l->SetBounds(kLabelLeft, 22 + row * kRowHeight, 88, 12);
    l->SetCaption(text);
    return l;
}

ui::ComboBox* NewList(ui::Form* form, const char* name, int row) {
    auto* c = new ui::ComboBox(form, name);
    c->SetBounds(kFieldLeft, 18 + row * kRowHeight, kFieldWidth, 20);
    return c;
}

ui::Button* NewButton(ui::Form* form, const char* name, const char* caption, int left,
                      int modal_result) {
    auto* b = new ui::Button(form, name);
    b->SetBounds(left, 194, 80, 25);
    b->SetCaption(caption);
    b->SetModalResult(modal_result);
    return b;
}

}  // namespace

TCamSetForm::TCamSetForm(ui::Form* owner) : ui::Form(owner, "CamSetForm") {
    SetCaption("云镜设置");
    SetClientSize(284, 239);
    CloseBox = false;
    WindowPosition = Position::ScreenCenter;

    Label1 = NewLabel(this, "Label1", "通道号：", 0);
    ComboBox1 = NewList(this, "ComboBox1", 0);
    // Channel n lands at item index n - 1.
    for (int channel = 1; channel <= 64; ++channel) ComboBox1->Add(std::to_string(channel));
    ComboBox1->SetEnabled(false);
    Label2 = NewLabel(this, "Label2", "摄像机类型：", 1);
    ComboBox2 = NewList(this, "ComboBox2", 1);
    Label3 = NewLabel(this, "Label3", "解码器地址：", 2);
    SpinEdit1 = new ui::SpinEdit(this, "SpinEdit1");
    SpinEdit1->SetBounds(kFieldLeft, 18 + 2 * kRowHeight, kFieldWidth, 21);
    SpinEdit1->SetMinValue(1);
    SpinEdit1->SetMaxValue(127);
    SpinEdit1->SetMaxLength(3);
    SpinEdit1->SetValue(1);
    Label4 = NewLabel(this, "Label4", "摄像机协议：", 3);
    ComboBox3 = NewList(this, "ComboBox3", 3);
    ComboBox3->DropDownCount = 15;
    Label5 = NewLabel(this, "Label5", "波特率：", 4);
    ComboBox4 = NewList(this, "ComboBox4", 4);
    // Added in table order, so the item index is also the index into BaudRates.
    for (const std::string& rate : BaudRates) ComboBox4->Add(rate);

    // OK carries no modal result of its own, so a click does not close the dialog before
    // BitBtn1Click has checked the lists. Cancel closes without a check.
    BitBtn1 = NewButton(this, "BitBtn1", "确  定", 46, ui::mrNone);
    BitBtn2 = NewButton(this, "BitBtn2", "取  消", 158, ui::mrCancel);

    SpinEdit1->OnKeyUp = [this](ui::Control&, int key, unsigned shift) {
        SpinEdit1KeyUp(key, shift);
    };
    BitBtn1->OnClick = [this](ui::Control&) { BitBtn1Click(); };

    // Has to come last, since FormCreate uses the labels, buttons and lists created above.
    FormCreate();
}

void TCamSetForm::FormCreate() {
    if (!LanguageChinese) {
        SetCaption("PTZ settings");
        Label1->SetCaption("Channel no:");
        Label2->SetCaption("Camera type:");
        Label3->SetCaption("Decoder addr:");
        Label4->SetCaption("Protocol:");
        Label5->SetCaption("BaudRate:");
        BitBtn1->SetCaption("OK");
        BitBtn2->SetCaption("Cancel");
        for (ui::Control* c : std::initializer_list<ui::Control*>{Label1, Label2, Label3, Label4,
                                                                  BitBtn1, BitBtn2}) {
            ui::Font font = c->GetFont();
            font.name = "MS Sans Serif";
            c->SetFont(font);
        }
    }
    // Only these two lists are emptied. The channel and baud rate lists keep the items the
    // constructor gave them, because their texts are the same in both languages.
    ComboBox2->Clear();
    ComboBox3->Clear();
}

void TCamSetForm::SpinEdit1KeyUp(int, unsigned) {
    const std::string_view typed = platform::Trim(SpinEdit1->Text());
    // An emptied field or a leading minus falls back to the text of the channel list: with channel
    // 5 selected, typing "-" turns the address into "5".
    if (typed.empty() || typed.front() == '-') {
        SpinEdit1->SetText(ComboBox1->Text());
        return;
    }
    // Half-typed texts ("+", a decimal separator) wait for the next key.
    auto number = platform::ParseInt32(typed);
    if (!number) return;
    // Writing the parsed number back also tidies the text: "200" becomes "127" and "07" becomes
    // "7". Only the upper limit is applied at this point.
    SpinEdit1->SetText(std::to_string(std::min(*number, SpinEdit1->MaxValue())));
}

void TCamSetForm::BitBtn1Click() {
    struct Required {
        ui::ComboBox* list;
        const char* chinese;
        const char* english;
    };
    // Checked from top to bottom, so with several lists empty the user is told about the topmost
    // one first.
    const Required required[] = {
        {ComboBox2, "请选择摄像机类型！", "Choose camera type please!"},
        {ComboBox3, "请选择控制协议！", "Choose control protocol please!"},
        {ComboBox4, "请选择波特率！", "Choose baudrate please!"},
    };
    for (const Required& r : required) {
        // A negative index means that nothing is selected.
        if (r.list->ItemIndex() >= 0) continue;
        // Focus goes to the missing list before the message appears, so the user is back at it
        // once the message is closed.
        r.list->SetFocus();
        ui::ShowMessageBox(this, Tr(r.chinese, r.english), Tr("云镜设置", "PTZ setup"),
                       ui::MsgIcon::Information, ui::MsgButtons::Ok);
        SetModalResult(ui::mrNone);
        return;
    }
    SetModalResult(ui::mrOk);
}

}  // namespace quenmar
