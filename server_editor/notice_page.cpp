#include "server_editor/notice_page.h"

#include <algorithm>
#include <vector>

#include "common/call_state.h"
#include "common/staged_files.h"
#include "platform/text.h"
#include "platform/profile.h"
#include "server_editor/controls.h"
#include "server_editor/file_access.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

constexpr const char* kSmsFile = "SMSSet.ext";
// The mail file is opened under both spellings; file names carry no letter case.
constexpr const char* kMailReadName = "MailSet.Ext";
constexpr const char* kMailWriteName = "MailSet.ext";

constexpr CaptionRow kCaptions[] = {
    {"SMSCheckBox", "报警触发时发送短信通知", "Send SMS when alarm"},
    {"SMSPortLabel", "通讯端口：", "Com port: "},
    {"SMSPhoneLabel", "手机号码：", "Telephone: "},
    {"AddPhoneBitBtn", "增加", "Add"},
    {"DelPhoneBitBtn", "删除", "Delete"},
    {"EMAILCheckBox", "报警触发时发送邮件通知", "Send e-mail when alarm"},
    {"EMAILLabel1", "邮箱服务器：", "Mail host address: "},
    {"EMAILLabel2", "电子邮箱：", "Mail box: "},
    {"EMAILLabel3", "邮箱密码：", "Password: "},
    {"EMAILLabel4", "收件人：", "Receiver: "},
    {"EMAILLabel5", "(如：smtp.163.com)", "(eg: smtp.163.com)"},
};

// The window colour for an enabled entry field, the button face for a disabled one.
void SetEntriesEnabled(std::initializer_list<ui::Control*> entries, bool enabled) {
    for (ui::Control* c : entries) {
        c->SetEnabled(enabled);
        c->SetColor(enabled ? ui::clWindow : ui::clBtnFace);
    }
}

// The highest number of 1..max that names a key of the section, spelt as the reads ask for it
// (plain decimal); 0 for none.
int LastNumberedKey(const platform::IniFile& ini, const char* section, int max) {
    int last = 0;
    for (const std::string& key : ini.ReadSectionKeys(section)) {
        const auto n = platform::ParseInt32(key);
        if (n && *n >= 1 && *n <= max && std::to_string(*n) == key) last = std::max(last, *n);
    }
    return last;
}

void WriteSection(const std::string& path, const char* section,
                  const std::vector<std::pair<std::string, std::string>>& keys) {
    for (const auto& [key, value] : keys) WriteKey(path, section, key, value);
}

}  // namespace

NoticePage::NoticePage(TServerEditorForm& form, ui::TabSheet& page) : form_(form) {
    SMSGroupBox = Place<ui::GroupBox>(&page, "SMSGroupBox", 16, 12, 800, 270, "");
    SMSCheckBox =
        Place<ui::CheckBox>(SMSGroupBox, "SMSCheckBox", 10, 0, 180, 17, "报警触发时发送短信通知");
    SMSPortLabel = Place<ui::Label>(SMSGroupBox, "SMSPortLabel", 24, 34, 80, 13, "通讯端口：");
    SMSComboBox = Place<ui::ComboBox>(SMSGroupBox, "SMSComboBox", 108, 30, 100, 21);
    std::vector<std::string> ports;
    for (int n = 1; n <= 10; ++n) ports.push_back("COM" + std::to_string(n));
    SMSComboBox->SetItems(std::move(ports));
    SMSPhoneLabel = Place<ui::Label>(SMSGroupBox, "SMSPhoneLabel", 24, 68, 80, 13, "手机号码：");
    SMSPhoneEdit = Place<ui::Edit>(SMSGroupBox, "SMSPhoneEdit", 108, 64, 200, 21);
    SMSPhoneListBox = Place<ui::ListBox>(SMSGroupBox, "SMSPhoneListBox", 108, 94, 200, 160);
    SMSPhoneListBox->MultiSelect = true;
    AddPhoneBitBtn = Place<ui::BitBtn>(SMSGroupBox, "AddPhoneBitBtn", 324, 62, 75, 25, "增加");
    DelPhoneBitBtn = Place<ui::BitBtn>(SMSGroupBox, "DelPhoneBitBtn", 324, 96, 75, 25, "删除");

    EMAILGroupBox = Place<ui::GroupBox>(&page, "EMAILGroupBox", 16, 296, 800, 170, "");
    EMAILCheckBox = Place<ui::CheckBox>(EMAILGroupBox, "EMAILCheckBox", 10, 0, 180, 17,
                                        "报警触发时发送邮件通知");
    EMAILLabel1 = Place<ui::Label>(EMAILGroupBox, "EMAILLabel1", 24, 34, 120, 13, "邮箱服务器：");
    EMAILEdit1 = Place<ui::Edit>(EMAILGroupBox, "EMAILEdit1", 148, 30, 220, 21);
    EMAILLabel5 = Place<ui::Label>(EMAILGroupBox, "EMAILLabel5", 376, 34, 200, 13,
                                   "(如：smtp.163.com)");
    EMAILLabel2 = Place<ui::Label>(EMAILGroupBox, "EMAILLabel2", 24, 66, 120, 13, "电子邮箱：");
    EMAILEdit2 = Place<ui::Edit>(EMAILGroupBox, "EMAILEdit2", 148, 62, 220, 21);
    EMAILLabel3 = Place<ui::Label>(EMAILGroupBox, "EMAILLabel3", 24, 98, 120, 13, "邮箱密码：");
    EMAILEdit3 = Place<ui::Edit>(EMAILGroupBox, "EMAILEdit3", 148, 94, 220, 21);
    EMAILEdit3->SetPasswordChar('*');
    EMAILLabel4 = Place<ui::Label>(EMAILGroupBox, "EMAILLabel4", 24, 130, 120, 13, "收件人：");
    EMAILEdit4 = Place<ui::Edit>(EMAILGroupBox, "EMAILEdit4", 148, 126, 220, 21);

    form_.MarksModifiedOnChange({SMSComboBox, EMAILEdit1, EMAILEdit2, EMAILEdit3, EMAILEdit4});
    SMSCheckBox->OnClick = [this](ui::Control&) { SMSCheckBoxClick(); };
    EMAILCheckBox->OnClick = [this](ui::Control&) { EMAILCheckBoxClick(); };
    AddPhoneBitBtn->OnClick = [this](ui::Control&) { AddPhoneBitBtnClick(); };
    DelPhoneBitBtn->OnClick = [this](ui::Control&) { DelPhoneBitBtnClick(); };
}

std::span<const CaptionRow> NoticePage::Captions() const {
    return kCaptions;
}

void NoticePage::SMSCheckBoxClick() {
    const bool on = SMSCheckBox->Checked();
    SetEnabled({SMSPortLabel, SMSPhoneLabel, AddPhoneBitBtn, DelPhoneBitBtn}, on);
    SetEntriesEnabled({SMSComboBox, SMSPhoneEdit, SMSPhoneListBox}, on);
    form_.MarkModified();
}

void NoticePage::EMAILCheckBoxClick() {
    const bool on = EMAILCheckBox->Checked();
    SetEnabled({EMAILLabel1, EMAILLabel2, EMAILLabel3, EMAILLabel4, EMAILLabel5}, on);
    SetEntriesEnabled({EMAILEdit1, EMAILEdit2, EMAILEdit3, EMAILEdit4}, on);
    form_.MarkModified();
}

bool NoticePage::PhoneExists(const std::string& number) const {
    const auto& rows = SMSPhoneListBox->Items();
    return std::find(rows.begin(), rows.end(), number) != rows.end();
}

void NoticePage::LoadSmsSettings() {
    const std::string path = StagedPath(kSmsFile);
    const platform::IniFile ini(path);
    SMSCheckBox->SetChecked(ini.ReadInteger("SMS Config", "SndSMSMsg", 0) != 0);
    SMSComboBox->SetItemIndex(ini.ReadInteger("SMS Config", "SMSPort", 2));
    SMSPhoneListBox->Clear();

    const int count = ini.ReadInteger("Telephone", "Count", 0);
    try {
        if (count <= 0) {
            WriteKey(path, "Telephone", "Count", "0");
        } else {
            // Keys 1..count are read; one the file lacks reads as a blank, as an empty one does.
            // Past the last numbered key the file holds every key is such a blank, so the loop
            // stops there and a damaged count cannot drive it on.
            for (int i = 1, last = LastNumberedKey(ini, "Telephone No", count); i <= last; ++i) {
                const std::string number(
                    platform::Trim(ini.ReadString("Telephone No", std::to_string(i), "")));
                if (!number.empty()) SMSPhoneListBox->Add(number);
            }
            // Blank keys, or a count beyond the keys: the file is brought to the list. A whole
            // list is left as the server wrote it.
            if (SMSPhoneListBox->Count() != count) RewritePhoneList();
        }
    } catch (const WriteFailed& failed) {
        form_.InformWriteFailed(failed.Path());
    }
    SMSCheckBoxClick();
}

void NoticePage::RewritePhoneList() {
    const std::string path = StagedPath(kSmsFile);
    WriteKey(path, "Telephone", "Count", std::to_string(SMSPhoneListBox->Count()));
    if (!platform::IniFile(path).EraseSection("Telephone No")) throw WriteFailed(path);
    for (int i = 0; i < SMSPhoneListBox->Count(); ++i)
        WriteKey(path, "Telephone No", std::to_string(i + 1), SMSPhoneListBox->Items()[i]);
}

void NoticePage::AddPhoneBitBtnClick() {
    const std::string number(platform::Trim(SMSPhoneEdit->Text()));
    if (number.empty()) return;
    SMSPhoneEdit->SetText("");
    if (PhoneExists(number)) return;
    SMSPhoneListBox->Add(number);
    const std::string path = StagedPath(kSmsFile);
    const std::string count = std::to_string(SMSPhoneListBox->Count());
    try {
        WriteKey(path, "Telephone", "Count", count);
        WriteKey(path, "Telephone No", count, number);
    } catch (const WriteFailed& failed) {
        // The list shows what the file holds: the number that could not be stored goes again.
        SMSPhoneListBox->Delete(SMSPhoneListBox->Count() - 1);
        SMSPhoneEdit->SetText(number);
        form_.InformWriteFailed(failed.Path());
    }
}

void NoticePage::DelPhoneBitBtnClick() {
    if (SMSPhoneListBox->Count() == 0) return;
    for (int i = SMSPhoneListBox->Count() - 1; i >= 0; --i)
        if (SMSPhoneListBox->Selected(i)) SMSPhoneListBox->Delete(i);
    try {
        RewritePhoneList();
    } catch (const WriteFailed& failed) {
        form_.InformWriteFailed(failed.Path());
    }
}

// Written without comparing. With the phone list that the loader and the buttons keep in the
// file, the staged copy then holds every key of the page, so OK sends it also to a server that
// had none.
void NoticePage::WriteSmsSettings() {
    const std::string path = StagedPath(kSmsFile);
    std::vector<std::pair<std::string, std::string>> keys = {
        {"SndSMSMsg", SMSCheckBox->Checked() ? "1" : "0"}};
    // A stored port that the list cannot show stays as it is.
    if (SMSComboBox->ItemIndex() >= 0)
        keys.push_back({"SMSPort", std::to_string(SMSComboBox->ItemIndex())});
    WriteSection(path, "SMS Config", keys);
    MarkStaged(kSmsFile);
}

void NoticePage::LoadMailSettings() {
    const platform::IniFile ini(StagedPath(kMailReadName));
    EMAILCheckBox->SetChecked(ini.ReadInteger("EMAIL Config", "SendMail", 0) != 0);
    EMAILEdit1->SetText(ini.ReadString("EMAIL Config", "MailHost", ""));
    EMAILEdit2->SetText(ini.ReadString("EMAIL Config", "MailBox", ""));
    EMAILEdit3->SetText(ini.ReadString("EMAIL Config", "MailPwd", ""));
    EMAILEdit4->SetText(ini.ReadString("EMAIL Config", "MailReceiver", ""));
    EMAILCheckBoxClick();
}

// Every key of the file, without comparing: the staged copy is then whole.
void NoticePage::WriteMailSettings() {
    auto trimmed = [](const ui::Edit* e) { return std::string(platform::Trim(e->Text())); };
    WriteSection(StagedPath(kMailWriteName), "EMAIL Config",
                 {{"SendMail", EMAILCheckBox->Checked() ? "1" : "0"},
                  {"MailHost", trimmed(EMAILEdit1)},
                  {"MailBox", trimmed(EMAILEdit2)},
                  {"MailPwd", trimmed(EMAILEdit3)},
                  {"MailReceiver", trimmed(EMAILEdit4)}});
    MarkStaged(kMailWriteName);
}

}  // namespace quenmar
