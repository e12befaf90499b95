/*
 * Builds the editor window, fills it when it is shown and carries the edits back out. Showing runs
 * a fixed chain: reset the state, fill the lists, load the server page, take the counts from its
 * edits, build the controls that depend on them, load the other records, then select the first
 * items. Saving runs the server page's store and then the entries of Stores. Writing saves first
 * and then hands HikConfig to WriteRecordSet, so the device gets what the controls hold at that
 * moment.
 */
#include "dvr_editor/dvr_sys_set_form.h"

#include <algorithm>
#include <vector>

#include "common/layout.h"
#include "platform/text.h"
#include "dvr_editor/record_fields.h"

namespace quenmar {

TDVRSysSetForm* DVRSysSetForm = nullptr;

namespace {

// A count from the device page's edit, bounded to what the record set holds.
std::int32_t CountOf(const ui::Edit& edit, int limit) {
    // An empty edit counts as 0 and never reaches StrToInt. A negative number becomes 0 and one
    // above the limit becomes the limit, so the result can bound loops over the fixed arrays.
    const std::string_view text = platform::Trim(edit.Text());
    if (text.empty()) return 0;
    return std::clamp(ui::StrToInt(text), 0, limit);
}

// A selection handler run as if the user had made the selection.
void RunChange(ui::Control& c) {
    if (c.OnChange) c.OnChange(c);
}

void Run(const std::function<void()>& step) {
    // An entry of Stores that no page has set is an empty function, and calling that would throw
    // std::bad_function_call.
    if (step) step();
}

std::string ChannelText(int c) {
    return "通道" + std::to_string(c);
}

}  // namespace

TDVRSysSetForm::TDVRSysSetForm() : ui::Form(nullptr, "DVRSysSetForm") {
    SetCaption("远程配置");
    SetClientSize(840, 661);
    WindowPosition = Position::OwnerFormCenter;
    CloseBox = false;

    PageControl1 = new ui::PageControl(this, "PageControl1");
    PageControl1->SetBounds(0, 0, 840, 608);
    // Kept in the order of the page numbers 0 to 6 in the header. The pages are created in the
    // constructor's body, when the form's own members, Stores among them, already exist for a page
    // to use through the reference it gets.
    UserPage = std::make_unique<TUserPage>(*this, PageControl1);
    ServerPage = std::make_unique<TServerPage>(*this, PageControl1);
    ChannelPage = std::make_unique<TChannelPage>(*this, PageControl1);
    MotionPage = std::make_unique<TMotionPage>(*this, PageControl1);
    AlarmPage = std::make_unique<TAlarmPage>(*this, PageControl1);
    SerialPage = std::make_unique<TSerialPage>(*this, PageControl1);
    TransactionPage = std::make_unique<TTransactionPage>(*this, PageControl1);

    auto button = [this](const char* name, const char* text, int left) {
        auto* b = new ui::Button(this, name);
        b->SetCaption(text);
        b->SetBounds(left, 624, 100, 25);
        return b;
    };
    BitBtn1 = button("BitBtn1", "设置参数", 380);
    BitBtn2 = button("BitBtn2", "保存参数", 490);
    BitBtn9 = button("BitBtn9", "恢复默认值", 600);
    ApplyBitBtn = button("ApplyBitBtn", "退    出", 710);
    // ApplyBitBtn gets a modal result but no OnClick, so leaving through it runs none of the
    // stores.
    ApplyBitBtn->SetModalResult(ui::mrOk);

    BitBtn1->OnClick = [this](ui::Control&) { BitBtn1Click(); };
    BitBtn2->OnClick = [this](ui::Control&) { BitBtn2Click(); };
    BitBtn9->OnClick = [this](ui::Control&) { BitBtn9Click(); };
    OnShow = [this](ui::Form&) { FormShow(); };
}

void TDVRSysSetForm::FormShow() {
    // A clean start.
    PageControl1->SetActivePageIndex(0);
    ChannelPage->PageControl2->SetActivePageIndex(0);
    for (ui::Notebook* book : {UserPage->NotebookUser, ChannelPage->RecordNotebook,
                               AlarmPage->InputNotebook, AlarmPage->OutputNotebook})
        book->SetPageIndex(0);
    AlarmInCopy = {};
    AlarmOutCopy = {};
    DecoderCopy = {};
    // The counts stay 0 until the server page has been loaded, so nothing before that point can
    // run over channels or alarms of an earlier showing.
    ChannelCount = AlarmInCount = AlarmOutCount = 0;
    UserPage->ListBoxUser->Clear();
    UserPage->ListBoxUser->Add("超级用户");
    ConfigLoaded = 0;
    HikConfigRead = {};
    MotionMarkSet = MotionMarkClear = 0;
    MotionPage->ChangeShapeTimer->SetInterval(50);
    MotionPage->ChangeShapeTimer->SetEnabled(false);

    // The lists, the first read, the counts and the users.
    FillDeviceKindLists();
    // Has to precede the three counts, which are taken from this page's edits. The tabs, rows and
    // alarm items below are all sized by those counts.
    ServerPage->LoadServerConfig();
    ChannelCount = CountOf(*ServerPage->ChnCountEdit, kMaxChannels);
    AlarmInCount = CountOf(*ServerPage->InputCountEdit, kMaxAlarmIn);
    AlarmOutCount = CountOf(*ServerPage->OutputCountEdit, kMaxAlarmOut);
    UserPage->LoadUserConfig();

    // The per-channel, per-input and per-output controls.
    BuildChannelTabs(*ChannelPage->SelectChnTabSet);
    BuildChannelTabs(*MotionPage->AlarmChnTabSet);
    // With 4 channels, the boxes at index 4 and above are unticked and locked. This follows
    // LoadUserConfig, so a tick it may have set for a channel beyond the count does not stay.
    for (int c = ChannelCount; c < kMaxChannels; ++c) {
        for (ui::CheckBox* box : {UserPage->PlayChkBox[static_cast<std::size_t>(c)],
                                  UserPage->PrvChkBox[static_cast<std::size_t>(c)]}) {
            box->SetChecked(false);
            box->SetEnabled(false);
        }
    }
    AddChannelRows();
    AddAlarmItems();
    MotionPage->CreateMotionCells();

    // The remaining records.
    ChannelPage->LoadChannelConfigs();
    AlarmPage->LoadAlarmInConfigs();
    AlarmPage->LoadAlarmOutConfigs();
    SerialPage->LoadSerialConfig();
    SerialPage->LoadDecoderConfigs();
    TransactionPage->LoadTransactionFormat();
    TransactionPage->LoadExceptionConfig();

    // The first item of every page on show.
    SelectShownItems();
}

// A combo bound to a record field through a FieldTable is stored as its item position, not its
// text. Reordering or inserting items in such a list would therefore change the number written:
// "9600" is item 9 of the rates.
void TDVRSysSetForm::FillDeviceKindLists() {
    const std::vector<std::string> bauds = {"50",    "75",    "110",   "150",   "300",
                                            "600",   "1200",  "2400",  "4800",  "9600",
                                            "19200", "38400", "57600", "76800", "115.2K"};
    const std::vector<std::string> stop_bits = {"1", "2"};
    const std::vector<std::string> resolutions = {"DCIF", "CIF", "QCIF", "4CIF", "2CIF"};
    const std::vector<std::string> qualities = {"最好", "次好", "较好", "一般", "较差", "差"};
    SerialPage->RS232ComboBox1->SetItems(bauds);
    SerialPage->RS232ComboBox3->SetItems(stop_bits);
    SerialPage->DecComboBox1->SetItems(bauds);
    SerialPage->DecComboBox3->SetItems(stop_bits);
    ChannelPage->RecComboBox3->SetItems(resolutions);
    ChannelPage->NetComboBox3->SetItems(resolutions);
    ChannelPage->RecComboBox2->SetItems(qualities);
    ChannelPage->NetComboBox2->SetItems(qualities);
    for (const char* name :
         {"LCU", "DennardDome", "Philips", "Sample", "PLD", "PARCO", "HY", "NAIJIE", "CAT_KING",
          "YH_06", "SP9096X", "M_PANEL", "M_MV2050", "SAE_QUICK", "RED_APPLE", "NKO8G", "DH_CC440"})
        SerialPage->DecComboBox6->Add(name);
}

void TDVRSysSetForm::BuildChannelTabs(ui::TabSet& tabs) {
    FillChannelTabs(tabs, ChannelCount);
}

void TDVRSysSetForm::AddChannelRows() {
    // Captions count from 1 while rows and tabs count from 0, so row 0 reads "通道1".
    for (int c = 1; c <= ChannelCount; ++c) {
        AlarmPage->LinkChnListView1->AddItem(ChannelText(c), {"-1", "-1", "-1"});
        SerialPage->DecChnComboBox->Add(ChannelText(c));
        MotionPage->LinkChnListView2->AddItem(ChannelText(c));
    }
    SerialPage->DecChnComboBox->SetItemIndex(0);
}

void TDVRSysSetForm::AddAlarmItems() {
    ui::ComboBox& inputs = *AlarmPage->InputChnComboBox;
    // The disabled combo is also the sign SelectShownItems goes by: it skips the change handler
    // then, as there is no input to show.
    if (AlarmInCount < 1) {
        inputs.SetItemIndex(-1);
        inputs.SetEnabled(false);
    } else {
        for (int i = 1; i <= AlarmInCount; ++i) inputs.Add("报警量" + std::to_string(i));
        inputs.SetItemIndex(0);
    }

    ui::ComboBox& outputs = *AlarmPage->OutputChnComboBox;
    if (AlarmOutCount < 1) {
        outputs.SetItemIndex(-1);
        outputs.SetEnabled(false);
        return;
    }
    for (int i = 1; i <= AlarmOutCount; ++i) {
        const std::string text = "报警输出" + std::to_string(i);
        outputs.Add(text);
        // Each output becomes a row in the four handling lists too, in the same order, so row i
        // stands for output i + 1 in all of them. Without outputs the return above leaves these
        // lists without new rows.
        for (ui::ListView* list :
             {AlarmPage->OutputChnListView1, TransactionPage->OutputChnListView2,
              MotionPage->OutputChnListView3, ChannelPage->OutputChnListView4})
            list->AddItem(text);
    }
    outputs.SetItemIndex(0);
}

void TDVRSysSetForm::SelectShownItems() {
    // Without channels the tab sets have no tab 0, and selecting it changes nothing.
    ChannelPage->SelectChnTabSet->SetTabIndex(0);
    MotionPage->AlarmChnTabSet->SetTabIndex(0);
    if (AlarmPage->InputChnComboBox->Enabled()) RunChange(*AlarmPage->InputChnComboBox);
    if (AlarmPage->OutputChnComboBox->Enabled()) RunChange(*AlarmPage->OutputChnComboBox);
    RunChange(*SerialPage->DecChnComboBox);
    RunChange(*TransactionPage->ATMComboBox1);
    // The item is set before its handler is run, so that the handler finds item 0 chosen.
    TransactionPage->ExceptionComboBox->SetItemIndex(0);
    RunChange(*TransactionPage->ExceptionComboBox);
}

void TDVRSysSetForm::BitBtn2Click() {
    if (!ConfigLoaded) return;
    ServerPage->StoreServerConfig();
    // The list holds pointers because a braced list of the std::function objects themselves would
    // copy each one. Its order is the order in which the stores run.
    for (const auto* step :
         {&Stores.StoreChannelConfigs, &Stores.StoreMotionConfigs, &Stores.StoreAlarmInConfigs,
          &Stores.StoreAlarmOutConfigs, &Stores.StoreSerialConfig, &Stores.StoreDecoderConfigs,
          &Stores.StoreTransactionFormat})
        Run(*step);
}

void TDVRSysSetForm::BitBtn1Click() {
    if (!ConfigLoaded) return;
    std::vector<std::string> refused;
    {
        ui::Button* const buttons[] = {BitBtn9, BitBtn1, BitBtn2, ApplyBitBtn};
        // Enabled again also when a store raises and ends the action.
        struct Reenable {
            ui::Button* const (&buttons)[4];
            ~Reenable() {
                for (ui::Button* b : buttons) b->SetEnabled(true);
            }
        } reenable{buttons};
        for (ui::Button* b : buttons) b->SetEnabled(false);
        BitBtn2Click();
        refused = WriteRecordSet(LoginHandle, HikConfig, HikConfigRead,
                                 {ChannelCount, AlarmInCount, AlarmOutCount});
    }
    if (refused.empty()) return;
    std::string text = "以下参数未能写入设备：";
    // The separator goes before each name but the first: refused names A and B are listed as
    // "A、B".
    for (std::size_t i = 0; i < refused.size(); ++i) text += (i ? "、" : "") + refused[i];
    ui::ShowMessageBox(this, text, "提示信息", ui::MsgIcon::Information, ui::MsgButtons::Ok);
}

// Sends the device a single command. Neither HikConfig nor the controls are changed here, so the
// pages go on showing what was last loaded or edited.
void TDVRSysSetForm::BitBtn9Click() {
    if (DeviceKind == DeviceKindHik && ConfigLoaded) NET_DVR_RestoreConfig(LoginHandle);
}

}  // namespace quenmar
