// The QZ form's alarm-notice page: the phone list written at once by add and delete, the flags,
// port and mail settings written by Apply, the enabling rules, and which of the two files OK
// sends.
#include "editor_fixture.h"

namespace editor_test {
namespace {

const char kSms[] = "SMSSet.ext";
const char kMail[] = "MailSet.ext";

class NoticePageTest : public EditorTest {
  protected:
    // The base set-up runs first and the site is chosen after it. Tests that need other file
    // contents change them between this point and Open, so that the load already reads the changed
    // files.
    void SetUp() override {
        EditorTest::SetUp();
        UseSite("qz");
    }
    std::vector<std::string> Phones(ui::Form& f) {
        return f.Get<ui::ListBox>("SMSPhoneListBox").Items();
    }
    void AddPhone(ui::Form& f, const std::string& number) {
        Type(f, "SMSPhoneEdit", number);
        Click(f, "AddPhoneBitBtn");
    }
    std::vector<std::string> Uploads() {
        std::vector<std::string> names;
        for (const auto& call : Calls("QZ_UploadFile")) names.push_back(call.remote);
        return names;
    }
};

// The server's files with the page's lines: SMS and mail.
std::string SmsFile(const std::string& flags, const std::string& phones) {
    // Flags and phones each bring their own line ends; the extra "\r\n" after the flags makes the
    // blank line that stands before [Telephone]. Flags passed without a final line end would lose
    // that blank line and the byte comparison with it.
    return "[SMS Config]\r\n" + flags + "\r\n[Telephone]\r\n" + phones;
}

TEST_F(NoticePageTest, LoadsBothFilesAndEnablesByTheirBoxes) {
    Open([&](TServerEditorForm& f) {
        EXPECT_TRUE(f.Get<ui::CheckBox>("SMSCheckBox").Checked());
        // The file stores the port as an index from zero: SMSPort=4 is the fifth entry, COM5.
        EXPECT_EQ(f.Get<ui::ComboBox>("SMSComboBox").Text(), "COM5");
        EXPECT_EQ(Phones(f), (std::vector<std::string>{"13800138000", "13912345678"}));
        EXPECT_TRUE(f.Get<ui::CheckBox>("EMAILCheckBox").Checked());
        EXPECT_EQ(f.Get<ui::Edit>("EMAILEdit1").Text(), "smtp.example.com");
        EXPECT_EQ(f.Get<ui::Edit>("EMAILEdit2").Text(), "dvr-alarm@example.com");
        EXPECT_EQ(f.Get<ui::Edit>("EMAILEdit3").Text(), "Mail#2024");
        EXPECT_EQ(f.Get<ui::Edit>("EMAILEdit3").PasswordChar(), '*');
        EXPECT_EQ(f.Get<ui::Edit>("EMAILEdit4").Text(), "security@example.com");
        // Filling the controls from the files must not count as an edit, or Apply would be enabled
        // on a form nobody has touched.
        EXPECT_FALSE(ApplyEnabled(f));
        // A loader that changes nothing writes nothing.
        EXPECT_EQ(Staged(kSms), ReadText(SiteFile(kSms)));

        // Unticking greys the group's entries and enables Apply.
        Click(f, "SMSCheckBox");
        for (const char* name : {"SMSPortLabel", "SMSComboBox", "SMSPhoneLabel", "SMSPhoneEdit",
                                 "SMSPhoneListBox", "AddPhoneBitBtn", "DelPhoneBitBtn"})
            EXPECT_FALSE(f.Get<ui::Control>(name).Enabled()) << name;
        // The colour is a property apart from the enabled state, so it needs a check of its own: a
        // greyed entry takes the colour of the button face and goes back to clWindow when it is
        // enabled.
        for (const char* name : {"SMSComboBox", "SMSPhoneEdit", "SMSPhoneListBox"})
            EXPECT_EQ(f.Get<ui::Control>(name).GetColor(), ui::clBtnFace) << name;
        EXPECT_TRUE(ApplyEnabled(f));
        Click(f, "EMAILCheckBox");
        for (const char* name : {"EMAILLabel1", "EMAILLabel5", "EMAILEdit1", "EMAILEdit4"})
            EXPECT_FALSE(f.Get<ui::Control>(name).Enabled()) << name;
        EXPECT_EQ(f.Get<ui::Control>("EMAILEdit3").GetColor(), ui::clBtnFace);
        Click(f, "EMAILCheckBox");
        EXPECT_TRUE(f.Get<ui::Control>("EMAILEdit3").Enabled());
        EXPECT_EQ(f.Get<ui::Control>("EMAILEdit3").GetColor(), ui::clWindow);
    });
}

TEST_F(NoticePageTest, ApplyWritesEveryFlagAndMailKeyTrimmed) {
    // Read once, for both rounds: no round clicks OK, so the site's files stay as they were and
    // the second Open starts from the same flags. Were the first round's SendMail=0 kept, the
    // second click would tick the box instead of unticking it.
    const std::string sms = ReadText(SiteFile(kSms));
    const std::string mail = ReadText(SiteFile(kMail));
    // The last port, and the first one, whose index is 0.
    for (const int port : {9, 0}) {
        SCOPED_TRACE(port);
        Open([&](TServerEditorForm& f) {
            // The port and the mail fields are filled before their boxes are unticked, because
            // unticking disables them.
            Pick(f, "SMSComboBox", port);
            Click(f, "SMSCheckBox");
            Type(f, "EMAILEdit1", "  mail.example.org ");
            Type(f, "EMAILEdit3", " s3cret ");
            Click(f, "EMAILCheckBox");
            Click(f, "ApplyBitBtn");
            EXPECT_FALSE(ApplyEnabled(f));
            EXPECT_EQ(Staged(kSms),
                      WithLines(sms, {{"SndSMSMsg=1", "SndSMSMsg=0"},
                                      {"SMSPort=4", "SMSPort=" + std::to_string(port)}}));
            // The blanks around what was typed are gone: "  mail.example.org " is stored as
            // "mail.example.org" and " s3cret " as "s3cret". The MailBox and MailReceiver lines
            // stay as they were.
            EXPECT_EQ(Staged(kMail),
                      WithLines(mail, {{"SendMail=1", "SendMail=0"},
                                       {"MailHost=smtp.example.com", "MailHost=mail.example.org"},
                                       {"MailPwd=Mail#2024", "MailPwd=s3cret"}}));
        });
    }
}

TEST_F(NoticePageTest, WithoutFilesShowsDefaultsAndApplyCreatesBoth) {
    fs::remove(SiteFile(kSms));
    fs::remove(SiteFile(kMail));
    Open([&](TServerEditorForm& f) {
        EXPECT_FALSE(f.Get<ui::CheckBox>("SMSCheckBox").Checked());
        EXPECT_EQ(f.Get<ui::ComboBox>("SMSComboBox").Text(), "COM3");
        EXPECT_TRUE(Phones(f).empty());
        EXPECT_FALSE(f.Get<ui::Control>("SMSPhoneEdit").Enabled());
        EXPECT_FALSE(f.Get<ui::CheckBox>("EMAILCheckBox").Checked());
        EXPECT_EQ(f.Get<ui::Edit>("EMAILEdit2").Text(), "");
        // The load itself stages this copy: the empty phone list is written with its count, and no
        // [SMS Config] exists until Apply. This is not an edit, so Apply stays disabled.
        EXPECT_EQ(Staged(kSms), "[Telephone]\r\nCount=0\r\n");
        EXPECT_FALSE(ApplyEnabled(f));
        // OK without Apply sends neither: the staged SMS copy holds the count alone.
        f.Get<ui::Edit>("EMAILEdit4").SetText("x@example.org");
        Click(f, "ApplyBitBtn");
        // [SMS Config] stands last because [Telephone] was already in the file and the new section
        // is added after it. SMSPort=2 is the index of the COM3 shown by default.
        EXPECT_EQ(Staged(kSms), "[Telephone]\r\nCount=0\r\n[SMS Config]\r\nSndSMSMsg=0\r\nSMSPort=2\r\n");
        EXPECT_EQ(Staged(kMail),
                  "[EMAIL Config]\r\nSendMail=0\r\nMailHost=\r\nMailBox=\r\nMailPwd=\r\n"
                  "MailReceiver=x@example.org\r\n");
        Click(f, "BitBtn1");
    });
    // Written whole by Apply, both go to a server that had neither.
    const auto uploads = Uploads();
    EXPECT_NE(std::find(uploads.begin(), uploads.end(), "SysConfig\\SMSSet.ext"), uploads.end());
    EXPECT_NE(std::find(uploads.begin(), uploads.end(), "SysConfig\\MailSet.ext"), uploads.end());
    // The first 26 bytes are the 14 of "[EMAIL Config]", the line end's 2 and the 10 of
    // "SendMail=0"; finding them in the site's file shows that the staged text arrived there.
    EXPECT_EQ(ReadText(SiteFile(kMail)).substr(0, 26), "[EMAIL Config]\r\nSendMail=0");
}

TEST_F(NoticePageTest, AFileThePageDidNotWriteIsNeverSentFromNothing) {
    fs::remove(SiteFile(kSms));
    fs::remove(SiteFile(kMail));
    Open([&](TServerEditorForm& f) { Click(f, "BitBtn1"); });
    const auto uploads = Uploads();
    EXPECT_EQ(std::find(uploads.begin(), uploads.end(), "SysConfig\\SMSSet.ext"), uploads.end());
    EXPECT_EQ(std::find(uploads.begin(), uploads.end(), "SysConfig\\MailSet.ext"), uploads.end());
    EXPECT_FALSE(fs::exists(SiteFile(kSms)));
}

TEST_F(NoticePageTest, BlankNumbersAreDroppedFromTheFileOnLoad) {
    // With Count=4 the load looks at keys 1 to 4: 1 is a number, 2 is a blank, 3 is trimmed and 4
    // is missing. Two numbers are left, so they are renumbered 1 and 2 and Count becomes 2; the
    // ignored key 5 is gone from the rewritten section.
    SetSiteKey("Telephone", "Count", "4", kSms);
    SetSiteKey("Telephone No", "2", " ", kSms);
    SetSiteKey("Telephone No", "3", "  13700000003 ", kSms);
    SetSiteKey("Telephone No", "5", "13700000005", kSms);  // beyond Count: ignored
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(Phones(f), (std::vector<std::string>{"13800138000", "13700000003"}));
        EXPECT_EQ(Staged(kSms), SmsFile("SndSMSMsg=1\r\nSMSPort=4\r\n",
                                        "Count=2\r\n\r\n[Telephone No]\r\n1=13800138000\r\n"
                                        "2=13700000003\r\n"));
        EXPECT_FALSE(ApplyEnabled(f));
    });
}

// A key the file lacks reads as a blank: the numbers after it are loaded and kept in order when
// the blanks are dropped from the file.
TEST_F(NoticePageTest, AMissingKeyIsABlankAndTheNumbersAfterItStay) {
    // Keys 2 and 4 are missing. A load that stopped at the first gap would keep one number and
    // then write that short list back over the other two.
    WriteText(SiteFile(kSms), SmsFile("SndSMSMsg=1\r\nSMSPort=4\r\n",
                                      "Count=5\r\n\r\n[Telephone No]\r\n1=13800138000\r\n"
                                      "3=13700000003\r\n5=13700000005\r\n"));
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(Phones(f),
                  (std::vector<std::string>{"13800138000", "13700000003", "13700000005"}));
        EXPECT_EQ(Staged(kSms), SmsFile("SndSMSMsg=1\r\nSMSPort=4\r\n",
                                        "Count=3\r\n\r\n[Telephone No]\r\n1=13800138000\r\n"
                                        "2=13700000003\r\n3=13700000005\r\n"));
    });
}

TEST_F(NoticePageTest, AHugeCountLoadsWhatTheFileHolds) {
    // This is the largest 32-bit int. Asking for each key up to it would take over two billion
    // reads, and an int loop running to "<= Count" could not end, so the load has to go by the
    // keys present.
    SetSiteKey("Telephone", "Count", "2147483647", kSms);
    SetSiteKey("Telephone No", "7", "13700000007", kSms);
    SetSiteKey("Telephone No", "07", "13700000070", kSms);  // no key a read asks for
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(Phones(f),
                  (std::vector<std::string>{"13800138000", "13912345678", "13700000007"}));
        EXPECT_EQ(platform::IniFile(StagedFile(kSms).string()).ReadString("Telephone", "Count", ""),
                  "3");
    });
}

// A list longer than any bound the page could set: every number is shown, and neither the load
// nor an OK after an unrelated Apply changes a byte of the file.
TEST_F(NoticePageTest, ALongListIsKeptWhole) {
    std::string numbers;
    // Gives 1=13910000001 up to 1200=13910001200, numbered without gaps and with a matching Count,
    // so the load has nothing to correct.
    for (int i = 1; i <= 1200; ++i)
        numbers += std::to_string(i) + "=139" + std::to_string(10000000 + i) + "\r\n";
    const std::string sms =
        SmsFile("SndSMSMsg=1\r\nSMSPort=4\r\n", "Count=1200\r\n\r\n[Telephone No]\r\n" + numbers);
    WriteText(SiteFile(kSms), sms);
    Open([&](TServerEditorForm& f) {
        const auto phones = Phones(f);
        // ASSERT stops here on a short list, before phones[1199] would read past its end.
        ASSERT_EQ(phones.size(), 1200u);
        EXPECT_EQ(phones[0], "13910000001");
        EXPECT_EQ(phones[1199], "13910001200");
        EXPECT_EQ(Staged(kSms), sms);
        ApplyUnchanged(f);
        EXPECT_EQ(Staged(kSms), sms);
        Click(f, "BitBtn1");
    });
    EXPECT_EQ(ReadText(SiteFile(kSms)), sms);
}

TEST_F(NoticePageTest, AddTrimsRefusesEmptyAndDuplicateAndWritesAtOnce) {
    Open([&](TServerEditorForm& f) {
        AddPhone(f, "  13600000001 ");
        EXPECT_EQ(f.Get<ui::Edit>("SMSPhoneEdit").Text(), "");
        EXPECT_EQ(Phones(f).back(), "13600000001");
        const std::string after_add = Staged(kSms);
        EXPECT_EQ(after_add, SmsFile("SndSMSMsg=1\r\nSMSPort=4\r\n",
                                     "Count=3\r\n\r\n[Telephone No]\r\n1=13800138000\r\n"
                                     "2=13912345678\r\n3=13600000001\r\n"));
        // A duplicate is dropped without a message, yet the field is cleared as after a successful
        // add.
        AddPhone(f, "13600000001");
        EXPECT_EQ(f.Get<ui::Edit>("SMSPhoneEdit").Text(), "");
        AddPhone(f, "   ");
        EXPECT_EQ(Phones(f).size(), 3u);
        EXPECT_EQ(Staged(kSms), after_add);
        EXPECT_TRUE(uit::Messages().empty());
        // The phone list is no Apply edit.
        EXPECT_FALSE(ApplyEnabled(f));
    });
}

TEST_F(NoticePageTest, DeleteRemovesTheSelectedRowsAndRenumbers) {
    Open([&](TServerEditorForm& f) {
        AddPhone(f, "13600000003");
        AddPhone(f, "13600000004");
        auto& list = f.Get<ui::ListBox>("SMSPhoneListBox");
        // The rows are now 13800138000, 13912345678, 13600000003 and 13600000004. Rows 0 and 2 are
        // not neighbours, so a delete running forwards with the old indexes would hit the last row
        // instead of 13600000003 once row 0 is gone.
        list.SetSelected(0, true);
        list.SetSelected(2, true);
        Click(f, "DelPhoneBitBtn");
        EXPECT_EQ(Phones(f), (std::vector<std::string>{"13912345678", "13600000004"}));
        // The whole section is rewritten: keys 3 and 4 of the longer list must go and not linger
        // behind Count=2.
        EXPECT_EQ(Staged(kSms), SmsFile("SndSMSMsg=1\r\nSMSPort=4\r\n",
                                        "Count=2\r\n\r\n[Telephone No]\r\n1=13912345678\r\n"
                                        "2=13600000004\r\n"));
        // Down to the last number, then none.
        list.SetSelected(0, true);
        Click(f, "DelPhoneBitBtn");
        EXPECT_EQ(Phones(f), (std::vector<std::string>{"13600000004"}));
        list.SetSelected(0, true);
        Click(f, "DelPhoneBitBtn");
        EXPECT_TRUE(Phones(f).empty());
        // With no numbers left the [Telephone No] section goes too; the blank line that stood
        // before it stays.
        EXPECT_EQ(Staged(kSms), SmsFile("SndSMSMsg=1\r\nSMSPort=4\r\n", "Count=0\r\n\r\n"));
        EXPECT_FALSE(ApplyEnabled(f));
    });
}

// A number that could not be stored leaves the list as the file holds it and goes back into
// the edit field; deleting with the file unwritable says so too.
TEST_F(NoticePageTest, AFailedPhoneWriteIsShownAndKeepsTheList) {
    Open([&](TServerEditorForm& f) {
        // A directory under the file's name makes a write fail while the form is open, without
        // depending on file permissions.
        fs::remove(StagedFile(kSms));
        fs::create_directory(StagedFile(kSms));
        const std::string message = "Cannot write the file: " + quenmar::StagingFolder + kSms;
        AddPhone(f, " 13600000009 ");
        EXPECT_EQ(Phones(f), (std::vector<std::string>{"13800138000", "13912345678"}));
        EXPECT_EQ(f.Get<ui::Edit>("SMSPhoneEdit").Text(), "13600000009");
        ASSERT_EQ(uit::Messages().size(), 1u);
        EXPECT_EQ(uit::Messages()[0].text, message);
        EXPECT_EQ(uit::Messages()[0].owner, f.Name());
        // The test selects no row first, and the delete still tries to write the file and reports
        // the failure.
        Click(f, "DelPhoneBitBtn");
        ASSERT_EQ(uit::Messages().size(), 2u);
        EXPECT_EQ(uit::Messages()[1].text, message);
        EXPECT_FALSE(ApplyEnabled(f));
    });
}

TEST_F(NoticePageTest, APortTheListCannotShowIsKept) {
    SetSiteKey("SMS Config", "SMSPort", "12", kSms);
    const std::string sms = ReadText(SiteFile(kSms));
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(f.Get<ui::ComboBox>("SMSComboBox").ItemIndex(), -1);
        Click(f, "SMSCheckBox");
        Click(f, "ApplyBitBtn");
        // Apply must write neither the -1 of the empty selection nor a default: SMSPort=12 stays
        // and the flag alone changes.
        EXPECT_EQ(Staged(kSms), WithLines(sms, {{"SndSMSMsg=1", "SndSMSMsg=0"}}));
    });
}

TEST_F(NoticePageTest, EnglishTexts) {
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(f.Get<ui::Control>("SMSCheckBox").Text(), "Send SMS when alarm");
        EXPECT_EQ(f.Get<ui::Control>("EMAILLabel1").Text(), "Mail host address: ");
        EXPECT_EQ(f.Get<ui::Control>("DelPhoneBitBtn").Text(), "Delete");
    });
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(f.Get<ui::Control>("SMSCheckBox").Text(), "报警触发时发送短信通知");
        EXPECT_EQ(f.Get<ui::Control>("EMAILLabel3").Text(), "邮箱密码：");
    }, 2052);
}

}  // namespace
}  // namespace editor_test
