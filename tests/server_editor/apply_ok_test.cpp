// Apply's checks in each form's order, OK's uploads and the apply command, and the mends around
// them: a failed write, files that this call did not stage, the hidden centre login, a
// coordinate that is no number.
#include "editor_fixture.h"
#include "common/staged_files.h"
#include "platform/services.h"
#include "server_editor/file_access.h"
#include "server_editor/motion_page.h"

namespace editor_test {
namespace {

using standins::tcpclient::CallRecord;

// The one message the last action showed.
void ExpectMessage(TServerEditorForm& f, const std::string& text,
                   const char* caption = "Information") {
    // A failed ASSERT leaves only this helper, and the calling test runs on. It does keep the next
    // line from indexing an empty list. Callers clear the messages before the action, since
    // anything shown earlier would count here too.
    ASSERT_EQ(uit::Messages().size(), 1u);
    const auto& m = uit::Messages()[0];
    EXPECT_EQ(m.text, text);
    EXPECT_EQ(m.caption, caption);
    EXPECT_EQ(m.owner, f.Name());
    EXPECT_EQ(m.icon, ui::MsgIcon::Information);
    EXPECT_EQ(m.buttons, ui::MsgButtons::Ok);
}

// One row serves both forms: the test picks the kx_ or qz_ member through IsKX(). An empty message
// means that Apply must succeed.
struct CheckCase {
    const char* name;
    std::function<void(TServerEditorForm&)> set;
    // Per form: the message ("" for none), the page and the focused control after Apply.
    const char* kx_message;
    const char* qz_message;
    // Indexes into PageControl1, compared only when a message is expected. The zeros in the rows
    // that succeed are never looked at.
    int kx_page, qz_page;
    // A null pointer skips the focus check, as for the motion area, where no edit field is named.
    const char* kx_focus;
    const char* qz_focus;
};

void Check(TServerEditorForm& f, const char* name) {
    f.Get<ui::CheckBox>(name).SetChecked(true);
}
void Set(TServerEditorForm& f, const char* name, const char* text) {
    f.Get<ui::Edit>(name).SetText(text);
}
// The arguments pair each offset with its size, x with w and then y with h, and do not follow the
// usual x, y, w, h order. Swapping the middle two would still compile.
void Mask(TServerEditorForm& f, const char* x, const char* w, const char* y, const char* h) {
    Check(f, "PrevCoverCheckBox");
    Set(f, "CoverXEdit", x);
    Set(f, "CoverWEdit", w);
    Set(f, "CoverYEdit", y);
    Set(f, "CoverHEdit", h);
}

const char kTitleX[] = "Input title X coordinates please!";
const char kMotion[] = "Set motion detect area please!";
// The check behind this text adds offset and size, and the sum may reach the limit: 0 + 352 and 0
// + 288 pass, while 1 + 352 = 353 and 200 + 100 = 300 fail.
const char kMaskMsg[] = "Width must less than 352, and Height must less than 288!";

// Every case runs on a newly copied site and a newly opened form. Rows with two faults show which
// check comes first, the others where a single check draws its line.
TEST_P(BothFormsTest, ApplyChecksInTheFormsOrder) {
    const CheckCase cases[] = {
        {"title X blank before a blank centre address",
         [](auto& f) {
             Check(f, "CameraCheckBox");
             Set(f, "CamXEdit", "   ");
             // The control is looked up with Find and a null test because the row runs for both
             // forms. The title's message must win over the missing address wherever the box
             // exists.
             if (auto* centre = f.template Find<ui::CheckBox>("CenterLoginChkBox"))
                 centre->SetChecked(true);
         },
         kTitleX, kTitleX, 2, 2, "CamXEdit", "CamXEdit"},
        {"a title X that is no whole number",
         [](auto& f) {
             Check(f, "CameraCheckBox");
             // Digits with a blank between them are rejected as a whole; the leading 1 is not
             // taken as the value.
             Set(f, "CamXEdit", "1 2");
         },
         kTitleX, kTitleX, 2, 2, "CamXEdit", "CamXEdit"},
        {"title Y blank",
         [](auto& f) {
             Check(f, "CameraCheckBox");
             // A leading zero and a trailing blank are accepted, and the field is rewritten as
             // "8". The Y check then fails, which lets the test see that the rewritten text stays.
             Set(f, "CamXEdit", "08 ");
             Set(f, "CamYEdit", "");
         },
         "Input title Y coordinates please!", "Input title Y coordinates please!", 2, 2, "CamYEdit",
         "CamYEdit"},
        {"time alone, date Y blank",
         [](auto& f) {
             // The time box alone is enough to have the date's coordinates checked, so the date
             // box stays untouched here.
             Check(f, "TimeCheckBox");
             Set(f, "DateXEdit", "80");
             Set(f, "DateYEdit", " ");
         },
         "Input date Y coordinates please!", "Input date Y coordinates please!", 2, 2, "DateYEdit",
         "DateYEdit"},
        {"mask too wide and no motion area",
         [](auto& f) {
             // Both faults are present at once: 300 + 100 = 400 exceeds 352, and no motion cell is
             // marked. KX reports the motion area first and QZ the mask, which is the difference
             // in order this row pins.
             Mask(f, "300", "100", "0", "10");
             f.Motion().BitBtn12Click();
             Check(f, "CheckBox6");
         },
         kMotion, kMaskMsg, 3, 2, nullptr, "CoverWEdit"},
        {"mask at the picture's edges", [](auto& f) { Mask(f, "0", "352", "0", "288"); }, "", "", 0,
         0, nullptr, nullptr},
        {"mask one pixel too wide", [](auto& f) { Mask(f, "1", "352", "0", "10"); }, kMaskMsg,
         kMaskMsg, 2, 2, "CoverWEdit", "CoverWEdit"},
        {"mask too high", [](auto& f) { Mask(f, "0", "10", "200", "100"); }, kMaskMsg, kMaskMsg, 2,
         2, "CoverHEdit", "CoverHEdit"},
        {"motion area marked",
         [](auto& f) {
             Check(f, "CheckBox6");
             // One marked cell out of the whole grid is enough to pass the motion check.
             f.Motion().MotionGrid[42]->SetTag(1);
         },
         "", "", 0, 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Successful cases change the stored files, so the site is rebuilt from the sample before
        // each one.
        fs::remove_all(Site());
        UseSite(sample_);
        const std::string before = ReadText(SiteFile("SysSet.Ext"));
        const std::string message = IsKX() ? c.kx_message : c.qz_message;
        const char* focus = IsKX() ? c.kx_focus : c.qz_focus;
        std::string after;
        Open([&](TServerEditorForm& f) {
            // This click gives Apply something to write: it ends up as UserQuery=1 in the staged
            // file. Without it, an unchanged file after a failed check would prove nothing.
            Click(f, "CheckBox4");
            // Apply starts from page 0, so a different active page afterwards is Apply's own
            // doing.
            f.PageControl1->SetActivePageIndex(0);
            c.set(f);
            uit::ClearMessages();
            Click(f, "ApplyBitBtn");
            // The staged copy is read while the form is still open and compared once it has
            // closed.
            after = Staged("SysSet.Ext");
            if (message.empty()) {
                EXPECT_TRUE(uit::Messages().empty());
                EXPECT_FALSE(f.ApplyBitBtn->Enabled());
                // This leaves the lambda only. The comparison of the staged file after Open still
                // runs for the case.
                return;
            }
            ExpectMessage(f, message);
            EXPECT_TRUE(f.ApplyBitBtn->Enabled());
            EXPECT_EQ(f.PageControl1->ActivePageIndex(), IsKX() ? c.kx_page : c.qz_page);
            if (f.PageControl1->ActivePageIndex() == 2) {
                // Page 2 holds pages of its own, and the field to correct is visible only with the
                // first of them in front.
                EXPECT_EQ(f.Get<ui::PageControl>("PageControl2").ActivePageIndex(), 0);
            }
            if (f.PageControl1->ActivePageIndex() == 3) {
                // Landing on page 3 must also leave the shape timer running; switching the page
                // index alone would not satisfy this.
                EXPECT_TRUE(f.ChangeShapeTimer->Enabled());
            }
            if (focus) {
                auto& edit = f.Get<ui::Edit>(focus);
                EXPECT_TRUE(edit.Focused());
                // The whole text is selected, so that typing replaces the faulty entry.
                EXPECT_EQ(edit.SelLength(), static_cast<int>(edit.Text().size()));
            }
            // A checked coordinate before the failing one keeps its rewritten form.
            if (std::string(c.name) == "title Y blank") {
                EXPECT_EQ(f.Get<ui::Control>("CamXEdit").Text(), "8");
            }
        });
        if (message.empty()) {
            // On success the one changed line is the only difference allowed; every other line
            // must stay as it was.
            EXPECT_EQ(after, WithLines(before, {{"UserQuery=0", "UserQuery=1"}}));
        } else {
            EXPECT_EQ(after, before);  // nothing was written
        }
    }
}

// Each check's message in both languages, on its page with the video page's first sub-page in
// front.
TEST_P(BothFormsTest, EveryApplyCheckSpeaksBothLanguages) {
    // Unlike the table above, these rows hold one fault each, so the order of checks plays no part
    // and both forms share a page and a text.
    struct {
        const char* name;
        std::function<void(TServerEditorForm&)> set;
        const char* chinese;
        const char* english;
        int page;
        bool kx_only;
    } cases[] = {
        {"title X", [](auto& f) { Check(f, "CameraCheckBox"); Set(f, "CamXEdit", ""); },
         "请输入摄像机标题显示的横坐标（8 的倍数）！", kTitleX, 2, false},
        {"title Y",
         [](auto& f) {
             Check(f, "CameraCheckBox");
             Set(f, "CamXEdit", "8");
             Set(f, "CamYEdit", "y");
         },
         "请输入摄像机标题显示的纵坐标！", "Input title Y coordinates please!", 2, false},
        {"date X", [](auto& f) { Check(f, "DateCheckBox"); Set(f, "DateXEdit", ""); },
         "请输入日期显示的横坐标！（8 的倍数）", "Input date X coordinates please!", 2, false},
        {"date Y",
         [](auto& f) {
             Check(f, "TimeCheckBox");
             Set(f, "DateXEdit", "80");
             Set(f, "DateYEdit", " ");
         },
         "请输入日期显示的纵坐标！", "Input date Y coordinates please!", 2, false},
        {"motion area",
         [](auto& f) {
             Check(f, "CheckBox6");
             // Clearing the tag of every cell makes the area empty whatever the sample had stored.
             for (ui::Shape* cell : f.Motion().MotionGrid) cell->SetTag(0);
         },
         "请设置动态检测区域！", kMotion, 3, false},
        {"centre address",
         [](auto& f) {
             // Apply skips the centre address while its controls are hidden, so they must be shown
             // before the check can fail.
             for (const char* name : {"CenterLoginChkBox", "CenterEdit1"})
                 f.template Get<ui::Control>(name).SetVisible(true);
             Check(f, "CenterLoginChkBox");
             Set(f, "CenterEdit1", "");
         },
         "请输入IP地址！", "Input IP address please!", 6, true},
        {"cover mask", [](auto& f) { Mask(f, "10", "350", "0", "10"); },
         "宽度应少于352，高度应少于288！", kMaskMsg, 2, false},
    };
    for (const auto& c : cases) {
        // The centre address row is left out for QZ, whose Apply has no such step in its order.
        if (c.kx_only && !IsKX()) continue;
        // The two Windows language identifiers: 2052 selects Chinese and 1033 English. The caption
        // changes together with the text.
        for (const std::uint16_t language : {2052, 1033}) {
            SCOPED_TRACE(std::string(c.name) + (language == 2052 ? " in Chinese" : " in English"));
            fs::remove_all(Site());
            UseSite(sample_);
            Open(
                [&](TServerEditorForm& f) {
                    Click(f, "CheckBox4");
                    f.PageControl1->SetActivePageIndex(0);
                    // Starting on the third sub-page makes the return to the first one visible;
                    // starting there would let the check pass without any switch.
                    f.Get<ui::PageControl>("PageControl2").SetActivePageIndex(2);
                    c.set(f);
                    // Messages shown while the case was being set up must not count, as exactly
                    // one is expected from Apply.
                    uit::ClearMessages();
                    Click(f, "ApplyBitBtn");
                    ExpectMessage(f, language == 2052 ? c.chinese : c.english,
                                  language == 2052 ? "提示信息" : "Information");
                    EXPECT_EQ(f.PageControl1->ActivePageIndex(), c.page);
                    if (c.page == 2) {
                        EXPECT_EQ(f.Get<ui::PageControl>("PageControl2").ActivePageIndex(), 0);
                    }
                },
                language);
        }
    }
}

// With every check failing at once the messages come in the form's order, one per Apply, as
// each entry is mended in turn.
TEST_P(BothFormsTest, AllChecksFailingSpeakInTheFormsOrder) {
    // A step pairs the message expected next with the one correction that lets the following Apply
    // get past it.
    struct Step {
        const char* message;
        std::function<void(TServerEditorForm&)> mend;
    };
    const Step title{kTitleX, [](auto& f) { Set(f, "CamXEdit", "8"); }};
    const Step date{"Input date X coordinates please!", [](auto& f) { Set(f, "DateXEdit", "80"); }};
    const Step motion{kMotion, [](auto& f) { f.Motion().MotionGrid[42]->SetTag(1); }};
    const Step centre{"Input IP address please!", [](auto& f) { Set(f, "CenterEdit1", "10.0.0.1"); }};
    const Step mask{kMaskMsg, [](auto& f) { Set(f, "CoverWEdit", "10"); }};
    // The forms agree on title and date and then part: KX goes on with motion, centre and mask, QZ
    // with mask and motion. QZ has no centre step at all.
    const std::vector<Step> steps = IsKX() ? std::vector<Step>{title, date, motion, centre, mask}
                                           : std::vector<Step>{title, date, mask, motion};
    Open([&](TServerEditorForm& f) {
        Check(f, "CameraCheckBox");
        Set(f, "CamXEdit", "");
        // Both Y fields are filled from the start, so mending X alone clears the title and date
        // checks and each needs just one step.
        Set(f, "CamYEdit", "10");
        Check(f, "DateCheckBox");
        Set(f, "DateXEdit", "");
        Set(f, "DateYEdit", "10");
        Check(f, "CheckBox6");
        for (ui::Shape* cell : f.Motion().MotionGrid) cell->SetTag(0);
        if (IsKX()) {
            for (const char* name : {"CenterLoginChkBox", "CenterEdit1"})
                f.Get<ui::Control>(name).SetVisible(true);
            Check(f, "CenterLoginChkBox");
            Set(f, "CenterEdit1", "");
        }
        // 10 + 350 = 360 exceeds 352. The mend sets the width to 10, which brings the sum down to
        // 20.
        Mask(f, "10", "350", "0", "10");
        for (const Step& step : steps) {
            SCOPED_TRACE(step.message);
            uit::ClearMessages();
            Click(f, "ApplyBitBtn");
            // Exactly one message per Apply shows that the checks stop at the first failure
            // although later ones would fail too.
            ExpectMessage(f, step.message);
            step.mend(f);
        }
        uit::ClearMessages();
        Click(f, "ApplyBitBtn");
        EXPECT_TRUE(uit::Messages().empty());
        // With the last entry mended Apply goes through, and the disabled button shows that no
        // change is waiting any more.
        EXPECT_FALSE(f.ApplyBitBtn->Enabled());
    });
}

TEST_F(EditorTest, ApplyMessagesInChinese) {
    UseSite("qz");
    Open(
        [&](TServerEditorForm& f) {
            // A change is made first so that Apply has something to do; the language is the one
            // handed to Open at the end.
            Click(f, "CheckBox4");
            Check(f, "DateCheckBox");
            Set(f, "DateXEdit", "");
            Click(f, "ApplyBitBtn");
            ExpectMessage(f, "请输入日期显示的横坐标！（8 的倍数）", "提示信息");
        },
        2052);
}

// The centre login's controls are hidden in the KX form: a stored login without an address
// must not lock Apply, since the user could not correct it.
TEST_F(EditorTest, HiddenCentreLoginIsNotChecked) {
    UseSite("kx");
    // The login is switched on in the stored file before the form opens, so the state comes from
    // loading and not from the user.
    SetSiteKey("Center Options", "Login", "1");
    Open([&](TServerEditorForm& f) {
        // The box is checked although hidden. Apply therefore has to skip the check because of
        // visibility, not because the login is off.
        EXPECT_TRUE(f.Get<ui::CheckBox>("CenterLoginChkBox").Checked());
        Click(f, "CheckBox4");
        Click(f, "ApplyBitBtn");
        EXPECT_TRUE(uit::Messages().empty());
        EXPECT_FALSE(f.ApplyBitBtn->Enabled());

        // Once they can be shown, the check holds.
        for (const char* name : {"CenterLoginChkBox", "CenterEdit1"})
            f.Get<ui::Control>(name).SetVisible(true);
        // The successful Apply disabled its button, so a fresh change is made before it is clicked
        // again.
        Click(f, "CheckBox4");
        // Blanks alone count as no address.
        Set(f, "CenterEdit1", "  ");
        Click(f, "ApplyBitBtn");
        ExpectMessage(f, "Input IP address please!");
        EXPECT_EQ(f.PageControl1->ActivePageIndex(), 6);
        EXPECT_TRUE(f.Get<ui::Control>("CenterEdit1").Focused());
        EXPECT_TRUE(f.ApplyBitBtn->Enabled());
    });
}

// OK uploads the form's files, then the alarm box's file when an Apply of this call wrote it,
// each with the form's pause after it, and then sends the command.
TEST_P(BothFormsTest, OkAppliesUploadsTheFormsFilesAndSendsTheCommand) {
    const char* const port_line = IsKX() ? "TransmitPort=5060" : "TransmitPort=6050";
    // The count as each sample stores it. The row that changes it back types this value, so it
    // must match the sample's file.
    const std::string stored_count = IsKX() ? "24" : "16";
    const std::string count_line = "AlarmIn=" + stored_count;
    const struct {
        const char* name;
        std::function<void(TServerEditorForm&)> edit;
        // Pairs of an old line and its replacement. A row with pairs for the alarm box's file also
        // tells the test to expect that file among the uploads.
        std::vector<std::pair<std::string, std::string>> sys_set, alarm_card;  // changed lines
    } cases[] = {
        {"without a change", [](auto&) {}, {}, {}},
        {"a port, applied by OK",
         [](auto& f) { Type(f, "SpinEdit4", "6001"); },
         {{port_line, "TransmitPort=6001"}},
         {}},
        {"an alarm box count changed and changed back",
         [&](auto& f) {
             // The value ends where it began, so nothing differs from the stored file and OK must
             // not send the alarm box's file.
             Type(f, "SpinEdit9", "30");
             Type(f, "SpinEdit9", stored_count);
         },
         {},
         {}},
        {"an alarm box count, applied before OK",
         [](auto& f) {
             // Here Apply writes the file and OK finds no change left. The upload is still due, so
             // the form has to remember the earlier write until OK.
             Type(f, "SpinEdit9", "30");
             Click(f, "ApplyBitBtn");
             EXPECT_FALSE(f.ApplyBitBtn->Enabled());
         },
         {},
         {{count_line, "AlarmIn=30"}}},
        {"the other count, applied by OK",
         [](auto& f) { Type(f, "SpinEdit8", "4"); },
         {},
         {{IsKX() ? "BaseAlarmIn=12" : "BaseAlarmIn=6", "BaseAlarmIn=4"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Site());
        UseSite(sample_);
        const std::string sys_set = ReadText(SiteFile("SysSet.Ext"));
        const std::string alarm_card = ReadText(SiteFile("AlarmCard.Ext"));
        // Sleeps from the previous case would otherwise stay at the front of the list and break
        // the exact comparison further down.
        platform::testing::ClearRecordedSleeps();
        Open([&](TServerEditorForm& f) {
            c.edit(f);
            Click(f, "BitBtn1");
            EXPECT_EQ(f.ModalResult(), ui::mrOk);
            // After success all three buttons are off, so neither OK nor Apply can be started
            // again on a form that is done.
            EXPECT_FALSE(f.BitBtn1->Enabled());
            EXPECT_FALSE(f.BitBtn2->Enabled());
            EXPECT_FALSE(f.ApplyBitBtn->Enabled());
        });
        // The order and the letter case of the names are both compared. The forms differ in TvCard
        // against TVCard and in their last entries: KX ends with EventSet, QZ with SMSSet and
        // MailSet.
        std::vector<std::string> uploads =
            IsKX()
                ? std::vector<std::string>{"User\\User.vrk",           "SysConfig\\SysSet.Ext",
                                           "SysConfig\\TvCard.Ext",    "SysConfig\\AlarmSet.Ext",
                                           "SysConfig\\SensorSet.Ext", "SysConfig\\CameraSet.Ext",
                                           "SysConfig\\EventSet.Ext"}
                : std::vector<std::string>{"User\\User.vrk",           "SysConfig\\SysSet.Ext",
                                           "SysConfig\\TVCard.Ext",    "SysConfig\\AlarmSet.Ext",
                                           "SysConfig\\SensorSet.Ext", "SysConfig\\CameraSet.Ext",
                                           "SysConfig\\SMSSet.ext",    "SysConfig\\MailSet.ext"};
        // The alarm box's file comes after the form's fixed list, which makes eight uploads for KX
        // and nine for QZ.
        if (!c.alarm_card.empty()) uploads.push_back("SysConfig\\AlarmCard.Ext");
        const std::uint32_t pause = IsKX() ? 200 : 100;
        const auto calls = Calls("QZ_UploadFile");
        // The loop below indexes both lists with one counter, so a different length must end the
        // test here.
        ASSERT_EQ(calls.size(), uploads.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].remote, uploads[i]);
            EXPECT_EQ(calls[i].result, 0) << uploads[i];
            EXPECT_EQ(calls[i].port, 5040);
            if (i > 0) {
                // Times come from the test clock, which moves by the requested pause, so the gap
                // is exactly 200 for KX and 100 for QZ and does not depend on the machine's speed.
                EXPECT_EQ(calls[i].time_ms - calls[i - 1].time_ms, pause);
            }
        }
        // Ten sleeps of 200 come before the uploads in both forms, then one pause per upload, the
        // last included. For QZ without a change that is ten times 200 followed by eight times
        // 100.
        std::vector<std::uint32_t> sleeps(10, 200);
        sleeps.insert(sleeps.end(), uploads.size(), pause);
        EXPECT_EQ(platform::testing::RecordedSleeps(), sleeps);
        EXPECT_EQ(Commands(), std::vector<std::string>{"!!!!APPLYALL"});
        // The command follows the last upload and its pause.
        const auto all = standins::tcpclient::ReadCallsLog(Site().string());
        ASSERT_GE(all.size(), 3u);
        // The connection for the command is the third entry from the end, so it was opened after
        // the uploads had been logged.
        EXPECT_EQ(all[all.size() - 3].function, "QZ_ConnectTCPServer");
        // The server's files are compared as a whole: apart from the listed lines, nothing may
        // have changed on the way through download, edit and upload.
        EXPECT_EQ(ReadText(SiteFile("SysSet.Ext")), WithLines(sys_set, c.sys_set));
        EXPECT_EQ(ReadText(SiteFile("AlarmCard.Ext")), WithLines(alarm_card, c.alarm_card));
        EXPECT_TRUE(uit::Messages().empty());
    }
}

// The alarm box's file goes back only as the server's own copy with the counts written in: a
// staged copy that its download did not bring holds the two counts alone.
TEST_F(EditorTest, AnAlarmBoxFileThisCallDidNotStageIsNotSent) {
    UseSite("qz");
    // The file is removed before the form opens, so the download has nothing to bring.
    fs::remove(SiteFile("AlarmCard.Ext"));
    Open([&](TServerEditorForm& f) {
        Type(f, "SpinEdit9", "30");
        Click(f, "BitBtn1");
    });
    for (const CallRecord& c : Calls("QZ_UploadFile"))
        EXPECT_NE(c.remote, "SysConfig\\AlarmCard.Ext");
    // The server had no such file before, and OK must not create one from the two counts.
    EXPECT_FALSE(fs::exists(SiteFile("AlarmCard.Ext")));
}

// As root a read-only file still takes writes; a folder standing in the file's place does not.
TEST_P(BothFormsTest, AFailedWriteIsNoSuccess) {
    Open([&](TServerEditorForm& f) {
        // The staged file was there after the download. It is swapped for a folder of the same
        // name, so Apply's write fails although the download went well.
        fs::remove(StagedFile("SysSet.Ext"));
        fs::create_directory(StagedFile("SysSet.Ext"));
        Type(f, "SpinEdit4", "6002");
        Click(f, "ApplyBitBtn");
        // The name appears with the letter case the editor uses when writing, "SysSet.ext", which
        // differs from the staged name above. The text is compared exactly, so the spelling
        // matters.
        ExpectMessage(f, "Cannot write the file: " + quenmar::StagingFolder + "SysSet.ext");
        // The change has not been written, so Apply stays available for another try.
        EXPECT_TRUE(f.ApplyBitBtn->Enabled());

        uit::ClearMessages();
        Click(f, "BitBtn1");  // OK applies again, fails again, and stops
        EXPECT_EQ(uit::Messages().size(), 1u);
        // No result is set, so the form stays open with the user's entries and OK can be pressed
        // again.
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
        EXPECT_TRUE(f.BitBtn1->Enabled());
        fs::remove(StagedFile("SysSet.Ext"));
    });
    // One failed write holds back everything: no file is uploaded, not even one that was staged
    // properly, and the server is not told to apply anything.
    EXPECT_TRUE(Calls("QZ_UploadFile").empty());
    EXPECT_TRUE(Commands().empty());
}

// A file whose download failed exists in the staging folder only as the few keys Apply wrote:
// uploading it would replace the server's whole file.
TEST_F(EditorTest, OkUploadsOnlyWhatThisCallStaged) {
    UseSite("kx");
    fs::remove(SiteFile("SysSet.Ext"));
    // With both downloads failing, two of the seven KX files are affected, one that Apply will
    // write to and one that it leaves alone.
    fs::remove(Site() / "User" / "User.vrk");
    bool created = false;
    Open([&](TServerEditorForm& f) {
        // The loader's defaults: one channel, eight inputs, profile 2, no drives.
        EXPECT_EQ(f.ChannelCount, 1);
        EXPECT_EQ(f.SensorCount, 8);
        EXPECT_EQ(f.Get<ui::ListView>("DriveListView").Count(), 0);
        Type(f, "SpinEdit4", "6003");
        Click(f, "BitBtn1");
        // The file does exist in the staging folder by now. Its absence from the uploads is
        // therefore a decision by OK and not the result of finding nothing to send.
        created = platform::FileExists(quenmar::StagingFolder + "SysSet.Ext");
    });
    EXPECT_TRUE(created);
    std::vector<std::string> sent;
    for (const CallRecord& c : Calls("QZ_UploadFile")) sent.push_back(c.remote);
    // Five of the seven remain, in their usual order. The two missing ones are passed over without
    // stopping the rest or holding back the command.
    EXPECT_EQ(sent,
              (std::vector<std::string>{"SysConfig\\TvCard.Ext", "SysConfig\\AlarmSet.Ext",
                                        "SysConfig\\SensorSet.Ext", "SysConfig\\CameraSet.Ext",
                                        "SysConfig\\EventSet.Ext"}));
    EXPECT_FALSE(fs::exists(SiteFile("SysSet.Ext")));
    EXPECT_EQ(Commands(), std::vector<std::string>{"!!!!APPLYALL"});
}

// The user file is written whole: OK sends it also when the download did not bring it.
TEST_F(EditorTest, OkUploadsAFileWrittenWhole) {
    UseSite("qz");
    fs::remove(Site() / "User" / "User.vrk");
    // The zero in the middle would cut the data short if it were treated as a C string. The
    // comparison below builds its string from iterators and so covers all eight bytes.
    const std::vector<std::uint8_t> records = {'u', 's', 'e', 'r', 0, 1, 2, 0xFE};
    Open([&](TServerEditorForm& f) {
        EXPECT_FALSE(quenmar::IsStaged("User.vrk"));
        // The name is written in another letter case on purpose: the record of staged files must
        // match it without regard to case, as the next check shows.
        quenmar::WriteWholeFile("user.VRK", records);
        EXPECT_TRUE(quenmar::IsStaged("User.vrk"));
        Click(f, "BitBtn1");
    });
    const auto uploads = Calls("QZ_UploadFile");
    // The first element is read next, so an empty list has to stop the test here.
    ASSERT_FALSE(uploads.empty());
    EXPECT_EQ(uploads[0].remote, "User\\User.vrk");
    EXPECT_EQ(ReadText(Site() / "User" / "User.vrk"), std::string(records.begin(), records.end()));
}

TEST_F(EditorTest, AWholeFileThatCannotBeWrittenIsNotStaged) {
    // The folder does not exist, which makes the write fail. The closing backslash is needed
    // because file names are appended to this string directly.
    quenmar::StagingFolder = (root_ / "missing").string() + "\\";
    try {
        quenmar::WriteWholeFile("User.vrk", {1, 2, 3});
        // Reached only when nothing was thrown; without it a silent failure to report would pass
        // the test.
        ADD_FAILURE() << "no WriteFailed";
    } catch (const quenmar::WriteFailed& failed) {
        EXPECT_EQ(failed.Path(), quenmar::StagingFolder + "User.vrk");
    }
    // A failed write must leave the file unmarked, since OK uploads what is marked as staged. The
    // missing folder is not created on the way either.
    EXPECT_FALSE(quenmar::IsStaged("User.vrk"));
    EXPECT_FALSE(fs::exists(root_ / "missing"));
}

}  // namespace
}  // namespace editor_test
