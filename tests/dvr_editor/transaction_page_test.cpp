// The transaction and exception page: the frame format over its own two SDK functions, the
// input-mode rule, and the exception kinds stored by their own button.
#include "dvr_editor/record_fields.h"
#include "tests/dvr_editor/dvr_fixture.h"
#include "tests/dvr_editor/page_checks.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_EXCEPTION;
using hik_sdk::NET_DVR_FRAMEFORMAT;

// Index handed to PageControl1->UserSelect. The tests that act through UserSelect, UserSetText or
// UserCheck bring this page up first; the ones that use plain SetText do not.
constexpr int kTransactionPage = 6;
constexpr std::uint32_t kFrame = 0;  // the frame format has no command of its own

// Collects the controls governed by the input mode: nine edits and twelve labels, 21 in all.
// ATMIPEdit and ATMComboBox2 are left out on purpose, because they stay usable in a serial mode. A
// control newly put under the rule has to be added here, or the tests will not notice it.
std::vector<ui::Control*> FrameRows(TTransactionPage& p) {
    std::vector<ui::Control*> rows = {p.ATMEdit1, p.ATMEdit2, p.ATMEdit3, p.ATMEdit4, p.ATMEdit5,
                                      p.ATMEdit6, p.ATMEdit7, p.ATMEdit8, p.ATMEdit9};
    // Both ends are included, so the names run from ATMLabel4 to ATMLabel15. The labels are found
    // by name through the group box, so renaming one breaks this lookup.
    for (int n = 4; n <= 15; ++n)
        rows.push_back(&p.GroupBox12->Get<ui::Label>("ATMLabel" + std::to_string(n)));
    return rows;
}

TEST_F(DvrEditorTest, TransactionPageShowsTheLargeDevice) {
    UseDevice("large");
    TDVRSysSetForm& f = Open();
    // The last two rows are blank because no transaction type is chosen after loading, so there is
    // no code to show yet.
    ExpectShown(*f.TransactionPage->GroupBox12, {{"ATMComboBox1", "网络侦听"},
                                                 {"ATMIPEdit", "10.20.130.90"},
                                                 {"ATMComboBox2", "怡化"},
                                                 {"ATMEdit1", "2"},
                                                 {"ATMEdit2", "12"},
                                                 {"ATMEdit3", "TRANSDATA001"},
                                                 {"ATMEdit4", "14"},
                                                 {"ATMEdit5", "3"},
                                                 {"ATMEdit6", "17"},
                                                 {"ATMEdit7", "19"},
                                                 {"ATMEdit8", "36"},
                                                 {"ATMEdit9", "4"},
                                                 {"ATMComboBox3", ""},
                                                 {"ATMEdit10", ""}});
    // This device listens on the network, which is list index 0, the one mode that leaves the
    // message fields usable.
    for (ui::Control* c : FrameRows(*f.TransactionPage)) EXPECT_TRUE(c->Enabled()) << c->Name();
    // With 25 items the last valid index is 24. The out-of-range test below relies on this when it
    // stores 25 as the ATM type.
    EXPECT_EQ(f.TransactionPage->ATMComboBox2->Count(), 25);
    EXPECT_EQ(f.TransactionPage->ATMComboBox2->Item(24), "NXS");
}

// A serial input mode greys the message fields; listening enables them again.
TEST_F(DvrEditorTest, TransactionPageShowsTheSmallDeviceAndTheInputModeRule) {
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        TTransactionPage& p = *f.TransactionPage;
        ExpectShown(*p.GroupBox12, {{"ATMComboBox1", "串口ATM命令输入"},
                                    {"ATMIPEdit", "192.168.1.90"},
                                    {"ATMComboBox2", "NXS"},
                                    {"ATMEdit1", "1"},
                                    {"ATMEdit2", "7"},
                                    {"ATMEdit3", "ATMDATA"},
                                    {"ATMEdit4", "8"},
                                    {"ATMEdit5", "2"},
                                    {"ATMEdit6", "10"},
                                    {"ATMEdit7", "16"},
                                    {"ATMEdit8", "26"},
                                    {"ATMEdit9", "3"}});
        // Checked before anything is selected: the rule has to be applied when the record is
        // loaded, not just when the user changes the list.
        for (ui::Control* c : FrameRows(p)) EXPECT_FALSE(c->Enabled()) << c->Name();
        ASSERT_TRUE(f.PageControl1->UserSelect(kTransactionPage));
        // Starts from the greyed state of the loaded record. The first 0 enables the rows, 1 greys
        // them, 2 keeps them grey, and the last 0 shows that they come back after a serial mode.
        for (int mode : {0, 1, 2, 0}) {
            ASSERT_TRUE(p.ATMComboBox1->UserSelect(mode));
            for (ui::Control* c : FrameRows(p)) EXPECT_EQ(c->Enabled(), mode == 0) << c->Name();
        }
        for (ui::Control* c :
             {static_cast<ui::Control*>(p.ATMIPEdit), static_cast<ui::Control*>(p.ATMComboBox2)})
            EXPECT_TRUE(c->Enabled()) << c->Name();
    });
}

TEST_F(DvrEditorTest, FrameFormatValuesOutsideTheListsShowTheFirstItem) {
    UseDevice("large");
    // The held record is changed before Open, so the form loads these values as if the device had
    // sent them.
    Patch<NET_DVR_FRAMEFORMAT>(kFrame, 0, [](NET_DVR_FRAMEFORMAT& r) {
        // One past the last index, 24, so this is the smallest value without an item.
        r.dwATMType = 25;
        r.dwInputMode = 4;
        // The largest 32-bit value. It has to appear as 4294967295 in the edit; a signed
        // conversion would show -1.
        r.dwFrameSignLength = 0xFFFFFFFFu;
    });
    TDVRSysSetForm& f = Open();
    EXPECT_EQ(f.TransactionPage->ATMComboBox2->Text(), "NCR");
    EXPECT_EQ(f.TransactionPage->ATMComboBox1->Text(), "网络侦听");
    EXPECT_EQ(f.TransactionPage->ATMEdit2->Text(), "4294967295");
}

// Every control changed: the record the device receives through its own function is the one
// read with exactly those fields changed. The device's positions and lengths fill all four bytes
// of their fields, so that a number stored into fewer bytes, or into its neighbour, shows.
TEST_F(DvrEditorTest, EveryFrameFormatControlIsStoredIntoItsField) {
    UseDevice("large");
    Patch<NET_DVR_FRAMEFORMAT>(kFrame, 0, [](NET_DVR_FRAMEFORMAT& r) {
        std::uint32_t* const numbers[] = {&r.dwFrameSignBeginPos,      &r.dwFrameSignLength,
                                          &r.dwCardLengthInfoBeginPos, &r.dwCardLengthInfoLength,
                                          &r.dwCardNumberInfoBeginPos, &r.dwCardNumberInfoLength,
                                          &r.dwBusinessTypeBeginPos,   &r.dwBusinessTypeLength};
        for (std::uint32_t i = 0; i < 8; ++i) *numbers[i] = 0xF0A0B0C0u + 0x01010101u * i;
    });
    NET_DVR_FRAMEFORMAT frame = Held<NET_DVR_FRAMEFORMAT>(kFrame);
    Open([this](TDVRSysSetForm& f) {
        TTransactionPage& p = *f.TransactionPage;
        ASSERT_TRUE(f.PageControl1->UserSelect(kTransactionPage));
        ASSERT_TRUE(p.ATMComboBox2->UserSelect(21));
        const std::pair<ui::Edit*, const char*> edits[] = {
            {p.ATMIPEdit, "10.99.0.1"}, {p.ATMEdit1, "100"}, {p.ATMEdit2, "101"},
            {p.ATMEdit3, "交易报文"},   {p.ATMEdit4, "102"}, {p.ATMEdit5, "4294967295"},
            {p.ATMEdit6, "104"},        {p.ATMEdit7, "105"}, {p.ATMEdit8, "106"},
            {p.ATMEdit9, " 107 "}};
        for (auto [edit, text] : edits) ASSERT_TRUE(edit->UserSetText(text)) << edit->Name();
        // The input mode last, since it greys the message fields.
        ASSERT_TRUE(p.ATMComboBox1->UserSelect(2));
        ForgetCalls();
        f.BitBtn1->UserClick();
        const std::vector<Call> calls = NewCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), Call{"NET_DVR_ClientSetframeformat"}), 1);
    });
    EXPECT_TRUE(Messages().empty());
    frame.dwInputMode = 2;
    SetField(frame.sATMIP, "10.99.0.1");
    frame.dwATMType = 21;
    frame.dwFrameSignBeginPos = 100;
    frame.dwFrameSignLength = 101;
    SetField(frame.byFrameSignContent, "交易报文");
    frame.dwCardLengthInfoBeginPos = 102;
    frame.dwCardLengthInfoLength = 4294967295u;
    frame.dwCardNumberInfoBeginPos = 104;
    frame.dwCardNumberInfoLength = 105;
    frame.dwBusinessTypeBeginPos = 106;
    frame.dwBusinessTypeLength = 107;
    EXPECT_TRUE(SameBytes(Held<NET_DVR_FRAMEFORMAT>(kFrame), frame));
}

// The code of a transaction type is shown when the type is chosen, and an edited code is
// stored into that type's field with the rest of the page.
TEST_F(DvrEditorTest, ATransactionTypeShowsItsCodeAndAnEditedCodeIsStored) {
    UseDevice("large");
    NET_DVR_FRAMEFORMAT frame = Held<NET_DVR_FRAMEFORMAT>(kFrame);
    Open([](TDVRSysSetForm& f) {
        TTransactionPage& p = *f.TransactionPage;
        ASSERT_TRUE(f.PageControl1->UserSelect(kTransactionPage));
        // The order is that of the type list, and index k also selects frameTypeCode[k]. The last
        // code is twelve characters long, the same length as the cut checked at the end of this
        // test.
        const char* const codes[] = {"INQ", "CWD", "DEP", "PIN", "TFR-ACCOUNTS"};
        for (int k = 0; k < 5; ++k) {
            ASSERT_TRUE(p.ATMComboBox3->UserSelect(k));
            EXPECT_EQ(p.ATMEdit10->Text(), codes[k]) << k;
        }
        // An edit left behind by switching the type is dropped; the shown one is stored.
        ASSERT_TRUE(p.ATMComboBox3->UserSelect(0));
        // This edit must leave no trace. The expected record changes just entry 1, so a QRY stored
        // into entry 0 would fail the comparison.
        ASSERT_TRUE(p.ATMEdit10->UserSetText("QRY"));
        ASSERT_TRUE(p.ATMComboBox3->UserSelect(1));
        EXPECT_EQ(p.ATMEdit10->Text(), "CWD");
        // Nine Chinese characters take 18 bytes in the ANSI code page, more than the field holds,
        // so the store has to cut the text.
        ASSERT_TRUE(p.ATMEdit10->UserSetText("取款交易代码超长了"));
        f.BitBtn1->UserClick();
    });
    SetField(frame.frameTypeCode[1], "取款交易代码超长了");
    EXPECT_TRUE(SameBytes(Held<NET_DVR_FRAMEFORMAT>(kFrame), frame));
    // Checks the expected value itself: the first twelve bytes are the first six characters, so
    // the cut falls between two characters and splits none.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(frame.frameTypeCode[1]), 12),
              platform::ansi::ToAnsi("取款交易代码"));
}

TEST_F(DvrEditorTest, AFailedFrameFormatReadLeavesTheGroupAsDesignedAndUnwritten) {
    UseDevice("large");
    Fail("NET_DVR_ClientGetframeformat", "1");
    // Saved before the form opens, to show afterwards that the failed read did not lead to a
    // write.
    const auto before = FileBytes(Device() / "FRAMEFORMAT.bin");
    TDVRSysSetForm& f = Open([](TDVRSysSetForm& f) {
        f.TransactionPage->ATMEdit1->SetText("x");  // never stored, so no error either
        f.BitBtn1->UserClick();
    });
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(f.TransactionPage->ATMIPEdit->Text(), "0.0.0.0");
    for (ui::Edit* e : {f.TransactionPage->ATMEdit2, f.TransactionPage->ATMEdit9})
        EXPECT_EQ(e->Text(), "0") << e->Name();
    // Without a record the list has no selection at all. That differs from a record with an
    // unknown value, which shows the first item.
    EXPECT_EQ(f.TransactionPage->ATMComboBox1->ItemIndex(), -1);
    EXPECT_EQ(FileBytes(Device() / "FRAMEFORMAT.bin"), before);
    // Equal file bytes alone would not rule out a write of the same content, so the calls are
    // checked too.
    for (const Call& c : Calls()) EXPECT_NE(c.function, "NET_DVR_ClientSetframeformat");
}

TEST_F(DvrEditorTest, ABadFramePositionEndsTheStoreAfterTheRowsBeforeIt) {
    UseDevice("large");
    const auto before = DeviceFiles();
    TDVRSysSetForm& f = Open([](TDVRSysSetForm& f) {
        TTransactionPage& p = *f.TransactionPage;
        p.ATMEdit4->SetText("55");
        // The bad text sits between two good ones. The rows are stored in order, so 55 reaches the
        // record, 5x raises the error, and 66 is not reached.
        p.ATMEdit5->SetText("5x");
        p.ATMEdit6->SetText("66");
        // The click reports false when a conversion error ends the handler. A refusal that just
        // shows a message, as for differing passwords on the users page, still reports true.
        EXPECT_FALSE(f.BitBtn1->UserClick());
    });
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "'5x' is not a valid integer value");
    // The form's own record is not rolled back: the row before the error already holds 55, while
    // the row after it keeps 17, the value read.
    EXPECT_EQ(f.HikConfig.FrameFormat.dwCardLengthInfoBeginPos, 55u);
    EXPECT_EQ(f.HikConfig.FrameFormat.dwCardNumberInfoBeginPos, 17u);
    // The error comes before anything is sent, so no file of the device changes, whichever page it
    // belongs to.
    EXPECT_TRUE(DeviceFiles() == before);
}

// "网线断" with "上传中心" and output 1: handling word 12 and output byte 0 = 1 in entry 2; the
// other entries stay as read.
TEST_F(DvrEditorTest, TheExceptionButtonStoresTheShownKind) {
    UseDevice("large");
    NET_DVR_EXCEPTION expected = Held<NET_DVR_EXCEPTION>(hik_sdk::kGetExceptionCfg);
    Open([](TDVRSysSetForm& f) {
        TTransactionPage& p = *f.TransactionPage;
        ASSERT_TRUE(f.PageControl1->UserSelect(kTransactionPage));
        // The list index is also the entry: kind 2 is struExceptionHandleType[2].
        ASSERT_TRUE(p.ExceptionComboBox->UserSelect(2));
        ExpectShown(*p.GroupBox14, {{"ExceptionChkBox1", "[x]"}, {"ExceptionChkBox2", "[x]"}});
        EXPECT_EQ(p.OutputChnListView2->Count(), 4);
        for (int j = 0; j < 4; ++j) EXPECT_EQ(p.OutputChnListView2->Checked(j), j == 3) << j;
        // Both boxes start checked, so this click clears the first and leaves the second. The word
        // becomes 8 + 4 = 12, the bits for the upload centre and for the output.
        ASSERT_TRUE(p.ExceptionChkBox1->UserClick());
        ASSERT_TRUE(p.OutputChnListView2->UserCheck(0, true));
        ASSERT_TRUE(p.OutputChnListView2->UserCheck(3, false));
        // Two steps are needed: this button takes the shown kind into the form's record, then
        // BitBtn1 sends that record to the device.
        ASSERT_TRUE(p.BitBtn10->UserClick());
        f.BitBtn1->UserClick();
    });
    expected.struExceptionHandleType[2] = {12, {1, 0, 0, 0}};
    EXPECT_TRUE(SameBytes(Held<NET_DVR_EXCEPTION>(hik_sdk::kGetExceptionCfg), expected));
}

// Without the page's own button nothing of the shown kind is stored: not by choosing another
// kind, not by the editor's store.
TEST_F(DvrEditorTest, ExceptionChangesWithoutTheButtonAreDiscarded) {
    UseDevice("small");
    const auto before = Held<NET_DVR_EXCEPTION>(hik_sdk::kGetExceptionCfg);
    Open([](TDVRSysSetForm& f) {
        TTransactionPage& p = *f.TransactionPage;
        ASSERT_TRUE(f.PageControl1->UserSelect(kTransactionPage));
        ASSERT_TRUE(p.ExceptionComboBox->UserSelect(1));
        ASSERT_TRUE(p.ExceptionChkBox2->UserClick());
        ASSERT_TRUE(p.OutputChnListView2->UserCheck(0, false));
        // Going to another kind and back loads kind 1 again from the record. Both boxes and output
        // 1 are checked once more, so the two changes were dropped.
        ASSERT_TRUE(p.ExceptionComboBox->UserSelect(0));
        ASSERT_TRUE(p.ExceptionComboBox->UserSelect(1));
        ExpectShown(*p.GroupBox14, {{"ExceptionChkBox1", "[x]"}, {"ExceptionChkBox2", "[x]"}});
        EXPECT_TRUE(p.OutputChnListView2->Checked(0));
        // Makes a fresh change and leaves it on the page while the form's buttons are clicked, to
        // show that they do not pick it up either.
        ASSERT_TRUE(p.ExceptionChkBox2->UserClick());
        f.BitBtn2->UserClick();
        f.BitBtn1->UserClick();
    });
    EXPECT_TRUE(SameBytes(Held<NET_DVR_EXCEPTION>(hik_sdk::kGetExceptionCfg), before));
}

// The handling word is rebuilt from what the page offers: the monitor bit, which it does not
// show, is cleared; a block without the output bit shows no output, whatever its bytes hold.
TEST_F(DvrEditorTest, AnExceptionKindsWordHoldsOnlyWhatThePageOffers) {
    UseDevice("large");
    Patch<NET_DVR_EXCEPTION>(hik_sdk::kGetExceptionCfg, 0, [](NET_DVR_EXCEPTION& e) {
        // Entry 4 holds a bit the page does not offer, 0x100, and has output bytes set without the
        // output bit, two states the page cannot produce itself.
        e.struExceptionHandleType[4] = {hik_sdk::kHandleUploadCentre | 0x100, {1, 1, 0, 1}};
    });
    // Read after the patch, so the entries that are not stored are compared with the patched
    // record.
    NET_DVR_EXCEPTION expected = Held<NET_DVR_EXCEPTION>(hik_sdk::kGetExceptionCfg);
    Open([](TDVRSysSetForm& f) {
        TTransactionPage& p = *f.TransactionPage;
        ASSERT_TRUE(f.PageControl1->UserSelect(kTransactionPage));
        ASSERT_TRUE(p.ExceptionComboBox->UserSelect(5));
        ExpectShown(*p.GroupBox14, {{"ExceptionChkBox1", "[ ]"}, {"ExceptionChkBox2", "[ ]"}});
        // Kind 5 has to be stored before kind 4 is chosen, since switching drops what is shown.
        ASSERT_TRUE(p.BitBtn10->UserClick());
        ASSERT_TRUE(p.ExceptionComboBox->UserSelect(4));
        for (int j = 0; j < 4; ++j) EXPECT_FALSE(p.OutputChnListView2->Checked(j)) << j;
        ASSERT_TRUE(p.BitBtn10->UserClick());
        f.BitBtn1->UserClick();
    });
    // With both boxes and the outputs unchecked the rebuilt word is 0. The output bytes are
    // expected as read.
    expected.struExceptionHandleType[5].dwHandleType = 0;
    // The outputs 1, 1, 0, 1 were shown unchecked, so storing the shown state writes zeros over
    // them, and 0x100 is gone.
    expected.struExceptionHandleType[4] = {hik_sdk::kHandleUploadCentre, {0, 0, 0, 0}};
    EXPECT_TRUE(SameBytes(Held<NET_DVR_EXCEPTION>(hik_sdk::kGetExceptionCfg), expected));
}

// A list left without a selection stores the value as it was read, on every page of records
// read through a list, never -1.
TEST_F(DvrEditorTest, ListsWithoutASelectionKeepTheValueRead) {
    UseDevice("large");
    const auto before = DeviceFiles();
    Open([](TDVRSysSetForm& f) {
        for (const char* list : {"RS232ComboBox1", "RS232ComboBox2", "RS232ComboBox6",
                                 "RS232ComboBox7", "DecComboBox1", "DecComboBox6", "ATMComboBox1",
                                 "ATMComboBox2", "InputTypeComboBox", "OutputTimeComboBox"})
            f.Get<ui::ComboBox>(list).SetItemIndex(-1);
        f.BitBtn1->UserClick();
    });
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(DeviceFiles() == before);
}

}  // namespace
}  // namespace quenmar::test
