/*
 * Checks the modal dialog in which a user sets camera type, decoder address, protocol and baud
 * rate, for one camera or for several at once. The tests build the form, fill its controls as a
 * caller would and, where user input matters, open it through Show, whose callback plays the user.
 * Show returns the modal result, while the form object lives on, so its controls can still be read
 * afterwards. Message boxes are collected in Messages(). Texts follow the global LanguageChinese,
 * which has to be set before the form is built.
 */
#include "dialogs/cam_set_form.h"

#include "tests/dialogs/dialog_fixture.h"

namespace quenmar::test {
namespace {

using CamSetTest = DialogTest;

// The control-devices page's set-up: the lists from the name tables, then one camera's row.
void FillLikeTheCaller(TCamSetForm& f) {
    // The form leaves this list and the protocol list empty, so without these loops there would be
    // nothing to choose. Adding in table order makes the list index equal the table index: item 16
    // of ComboBox3 is PtzProtocols[16], as the last test expects.
    for (const std::string& t : CamTypes) f.ComboBox2->Add(t);
    for (const std::string& p : PtzProtocols) f.ComboBox3->Add(p);
}

TEST_F(CamSetTest, CreationTextsAndListsInBothLanguages) {
    // The form is built anew for each language, after the flag is set, because its texts are
    // checked here without ever showing it.
    for (bool chinese : {true, false}) {
        LanguageChinese = chinese;
        TCamSetForm f(&editor_);
        SCOPED_TRACE(LanguageName(chinese));
        EXPECT_EQ(f.Name(), "CamSetForm");
        EXPECT_EQ(f.ClientWidth(), 284);
        EXPECT_EQ(f.ClientHeight(), 239);
        EXPECT_FALSE(f.CloseBox);
        // The first entry is the form itself, hence the common base pointer. Each pair holds the
        // Chinese text, then the English one.
        const std::vector<std::pair<ui::Control*, std::pair<const char*, const char*>>> texts = {
            {&f, {"云镜设置", "PTZ settings"}},
            {f.Label1, {"通道号：", "Channel no:"}},
            {f.Label2, {"摄像机类型：", "Camera type:"}},
            {f.Label3, {"解码器地址：", "Decoder addr:"}},
            {f.Label4, {"摄像机协议：", "Protocol:"}},
            {f.Label5, {"波特率：", "BaudRate:"}},
            {f.BitBtn1, {"确  定", "OK"}},
            {f.BitBtn2, {"取  消", "Cancel"}},
        };
        for (const auto& [control, text] : texts)
            EXPECT_EQ(control->Caption(), chinese ? text.first : text.second) << control->Name();
        for (ui::Control* c :
             Controls{f.Label1, f.Label2, f.Label3, f.Label4, f.BitBtn1, f.BitBtn2})
            EXPECT_EQ(c->GetFont().name, chinese ? "宋体" : "MS Sans Serif") << c->Name();
        // Label5 keeps this font in English too, which is why the loop above leaves it out.
        EXPECT_EQ(f.Label5->GetFont().name, "宋体");

        // Index i stands for channel i + 1, so index 4 in the key tests below means channel 5. The
        // list is disabled: the caller sets the channel, the user cannot change it.
        EXPECT_EQ(f.ComboBox1->Count(), 64);
        EXPECT_EQ(f.ComboBox1->Item(0), "1");
        EXPECT_EQ(f.ComboBox1->Item(63), "64");
        EXPECT_FALSE(f.ComboBox1->Enabled());
        EXPECT_EQ(f.ComboBox2->Count(), 0);
        EXPECT_EQ(f.ComboBox3->Count(), 0);
        EXPECT_EQ(f.ComboBox3->DropDownCount, 15);
        EXPECT_EQ(f.ComboBox4->Items(),
                  (std::vector<std::string>{"1200", "2400", "4800", "9600", "19200"}));
        EXPECT_EQ(f.SpinEdit1->MinValue(), 1);
        EXPECT_EQ(f.SpinEdit1->MaxValue(), 127);
        // Three characters still allow 200 or 999, so the length limit does not replace the check
        // against 127 on key release.
        EXPECT_EQ(f.SpinEdit1->MaxLength(), 3);
        EXPECT_EQ(f.SpinEdit1->Text(), "1");
        // OK has no modal result of its own, since its handler must first check the choices;
        // Cancel closes the dialog directly.
        EXPECT_EQ(f.BitBtn1->ModalResult(), ui::mrNone);
        EXPECT_EQ(f.BitBtn2->ModalResult(), ui::mrCancel);
    }
}

struct KeyUpCase {
    const char* name;
    int channel_index;  // of ComboBox1, -1 for several cameras
    const char* typed;
    const char* after;
};

// gtest finds this function by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const KeyUpCase& c, std::ostream* os) {
    *os << c.name;
}

class CamSetKeyUpTest : public DialogTest, public ::testing::WithParamInterface<KeyUpCase> {};

TEST_P(CamSetKeyUpTest, KeyReleaseKeepsTheAddressSane) {
    const KeyUpCase& c = GetParam();
    TCamSetForm form(&editor_);
    form.ComboBox1->SetItemIndex(c.channel_index);
    std::string after;
    bool dispatched = false;
    Show(form, [&](TCamSetForm& f) {
        // A failing ASSERT leaves only the lambda, not the test. dispatched then stays false, so
        // the check after Show fails as well.
        ASSERT_TRUE(f.SpinEdit1->UserSetText(c.typed));
        // The released key is the same in all cases; what differs is the text already in the
        // field.
        dispatched = f.SpinEdit1->UserKeyUp('0');
        after = f.SpinEdit1->Text();
        f.BitBtn2->UserClick();
    });
    EXPECT_TRUE(dispatched) << "the handler raised";
    EXPECT_EQ(after, c.after);
    // The part after << is evaluated only when the check fails, so Messages()[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(Messages().empty()) << Messages()[0].text;
}

// Numbers above 127 become 127, and 0 stays. Empty, blank or negative input is replaced by the
// channel number, index + 1: index 4 gives 5, index 11 gives 12. With index -1 there is no channel
// to take, so empty stays empty. Text that is no whole number, such as a lone sign, is left as
// typed.
INSTANTIATE_TEST_SUITE_P(Cases, CamSetKeyUpTest,
                         ::testing::Values(KeyUpCase{"AboveMaximum", 4, "200", "127"},
                                           KeyUpCase{"JustAboveMaximum", 4, "128", "127"},
                                           KeyUpCase{"Maximum", 4, "127", "127"},
                                           KeyUpCase{"LeadingZeros", 4, "007", "7"},
                                           KeyUpCase{"BelowMinimumStays", 4, "0", "0"},
                                           KeyUpCase{"PlainNumber", 4, "42", "42"},
                                           KeyUpCase{"BlanksDropped", 4, " 42", "42"},
                                           KeyUpCase{"EmptyGivesChannel", 4, "", "5"},
                                           KeyUpCase{"BlanksGiveChannel", 11, "  ", "12"},
                                           KeyUpCase{"NegativeGivesChannel", 4, "-3", "5"},
                                           KeyUpCase{"EmptyWithoutChannel", -1, "", ""},
                                           KeyUpCase{"NotANumberUnchanged", 4, "abc", "abc"},
                                           KeyUpCase{"HalfTypedSignUnchanged", 4, "+", "+"},
                                           KeyUpCase{"DecimalSeparatorUnchanged", 4, "1.", "1."}),
                         [](const auto& info) { return std::string(info.param.name); });

// type, protocol and baud are list indexes, -1 for no choice. focus names the control that must
// hold the focus after a refusal; it and the texts are not compared when chinese is null.
struct OkCase {
    const char* name;
    int type, protocol, baud;
    const char* chinese;  // nullptr: OK closes
    const char* english;
    const char* focus;
};

void PrintTo(const OkCase& c, std::ostream* os) {
    *os << c.name;
}

class CamSetOkTest : public DialogTest,
                     public ::testing::WithParamInterface<std::tuple<OkCase, bool>> {};

TEST_P(CamSetOkTest, OkNeedsTypeProtocolAndBaudRateInThatOrder) {
    const auto& [c, chinese] = GetParam();
    LanguageChinese = chinese;
    TCamSetForm form(&editor_);
    FillLikeTheCaller(form);
    // Several cameras at once: no channel, no address.
    form.SpinEdit1->SetEnabled(false);
    // AllChosen must close with this field still empty: OK asks only for the three lists.
    form.SpinEdit1->SetText("");
    form.ComboBox2->SetItemIndex(c.type);
    form.ComboBox3->SetItemIndex(c.protocol);
    form.ComboBox4->SetItemIndex(c.baud);
    // No check expects -1, so a callback that never ran would fail the test.
    int after_click = -1;
    std::string focus;
    const int result = Show(form, [&](TCamSetForm& f) {
        f.BitBtn1->UserClick();
        after_click = f.ModalResult();
        focus = FocusedName(f);
    });
    if (!c.chinese) {
        EXPECT_EQ(result, ui::mrOk);
        EXPECT_EQ(after_click, ui::mrOk);
        EXPECT_TRUE(Messages().empty());
        return;
    }
    // A refusal keeps the dialog open, hence mrNone right after the click. The callback then
    // returns without closing it, and Show reports mrCancel.
    EXPECT_EQ(after_click, ui::mrNone);
    EXPECT_EQ(result, ui::mrCancel);
    EXPECT_EQ(focus, c.focus);
    ASSERT_EQ(Messages().size(), 1u);
    const auto& m = Messages()[0];
    EXPECT_EQ(m.text, chinese ? c.chinese : c.english);
    // In English the message box caption differs from the window's own, "PTZ settings"; in Chinese
    // the two are equal.
    EXPECT_EQ(m.caption, chinese ? "云镜设置" : "PTZ setup");
    EXPECT_EQ(m.icon, ui::MsgIcon::Information);
    EXPECT_EQ(m.buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(m.owner, "CamSetForm");
}

// Five cases in two languages give ten tests. The order shows where several choices are missing:
// NothingChosen complains about the type, and NoProtocol about the protocol although the baud rate
// is missing too.
INSTANTIATE_TEST_SUITE_P(
    Cases, CamSetOkTest,
    ::testing::Combine(::testing::Values(OkCase{"NothingChosen", -1, -1, -1, "请选择摄像机类型！",
                                                "Choose camera type please!", "ComboBox2"},
                                         OkCase{"NoType", -1, 3, 2, "请选择摄像机类型！",
                                                "Choose camera type please!", "ComboBox2"},
                                         OkCase{"NoProtocol", 0, -1, -1, "请选择控制协议！",
                                                "Choose control protocol please!", "ComboBox3"},
                                         OkCase{"NoBaudRate", 2, 16, -1, "请选择波特率！",
                                                "Choose baudrate please!", "ComboBox4"},
                                         OkCase{"AllChosen", 1, 0, 4, nullptr, nullptr, ""}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + LanguageName(std::get<1>(info.param));
    });

TEST_F(CamSetTest, RefusedOkCanBeCorrectedOneCameraRoundTrip) {
    TCamSetForm form(&editor_);
    FillLikeTheCaller(form);
    // One camera's row: channel 3, type 1, address 200 (clamped), protocol 16, 9600 baud.
    form.ComboBox1->SetItemIndex(2);
    form.ComboBox2->SetItemIndex(1);
    // SetValue clamps at once, unlike typed text, which is corrected on key release.
    form.SpinEdit1->SetValue(200);
    form.ComboBox4->SetItemIndex(3);
    EXPECT_EQ(form.SpinEdit1->Text(), "127");
    EXPECT_EQ(Show(form,
                   [](TCamSetForm& f) {
                       f.BitBtn1->UserClick();  // no protocol yet
                       EXPECT_EQ(f.ModalResult(), ui::mrNone);
                       ASSERT_TRUE(f.ComboBox3->UserSelect(16));
                       // Emptying the address and releasing a key brings in the channel: index 2
                       // gives 3.
                       f.SpinEdit1->UserSetText("");
                       f.SpinEdit1->UserKeyUp(8);
                       f.BitBtn1->UserClick();
                   }),
              ui::mrOk);
    // Two clicks on OK but one message: the second click must pass without complaint.
    ASSERT_EQ(Messages().size(), 1u);
    // LanguageChinese is not set in this test, so it relies on English being in force at its
    // start.
    EXPECT_EQ(Messages()[0].text, "Choose control protocol please!");
    EXPECT_EQ(form.ComboBox2->Text(), CamTypes[1]);
    EXPECT_EQ(form.ComboBox3->Text(), PtzProtocols[16]);
    EXPECT_EQ(form.ComboBox4->Text(), "9600");
    EXPECT_EQ(form.SpinEdit1->Text(), "3");  // the channel number came back
    EXPECT_EQ(form.SpinEdit1->Value(), 3);
}

}  // namespace
}  // namespace quenmar::test
