// The frame shared by both forms: window and pages, channel selectors, channel switch, the
// copy-to protocol, the mark-modified rule, the spin-edit clamp, the repaint timer, the texts
// of the language it opens in.
#include "dialogs/chn_select_form.h"
#include "editor_fixture.h"
#include "server_editor/motion_page.h"

namespace editor_test {
namespace {

// Collects the names in tab order, so comparing the result checks the order of the pages as well
// as their presence.
std::vector<std::string> PageNames(TServerEditorForm& f) {
    std::vector<std::string> names;
    for (int i = 0; i < f.PageControl1->PageCount(); ++i) names.push_back(f.Page(i)->Name());
    return names;
}

TEST_P(BothFormsTest, WindowPagesAndButtons) {
    Open(
        [&](TServerEditorForm& f) {
            EXPECT_EQ(f.ClientWidth(), 840);
            EXPECT_EQ(f.ClientHeight(), 661);
            EXPECT_EQ(f.Caption(), "远程配置");
            EXPECT_EQ(f.PageControl1->Height(), 608);
            EXPECT_EQ(f.PageControl1->ActivePageIndex(), 0);
            // These six pages follow in the same order on both forms; only the first two swap
            // places. Pages 6 and 7, whose captions are checked below, are therefore TabSheet10
            // and TabSheet11.
            const std::vector<std::string> tail = {"TabSheet2", "TabSheet7",  "TabSheet3",
                                                   "TabSheet8", "TabSheet10", "TabSheet11"};
            std::vector<std::string> expected =
                IsKX() ? std::vector<std::string>{"TabSheet9", "TabSheet1"}
                       : std::vector<std::string>{"TabSheet1", "TabSheet9"};
            expected.insert(expected.end(), tail.begin(), tail.end());
            EXPECT_EQ(PageNames(f), expected);
            EXPECT_EQ(f.Page(6)->Caption(), IsKX() ? "其它设置" : "电子地图及网络端口");
            EXPECT_EQ(f.Page(7)->Caption(), IsKX() ? "叠加信息设置" : "报警通知");
            EXPECT_EQ(f.BitBtn1->Caption(), IsKX() ? "发    送" : "确    定");
            EXPECT_EQ(f.BitBtn2->Visible(), !IsKX());
            EXPECT_FALSE(f.ApplyBitBtn->Enabled());
            EXPECT_TRUE(f.Get<ui::RadioButton>("CnRadioBtn").Checked());
            EXPECT_EQ(f.Get<ui::ComboBox>("OutTypeComboBox").Item(0), "输出低位");
            EXPECT_TRUE(f.Get<ui::Control>("Label15").Visible());
            // KX has 9 rows of 11 cells, each 32 by 32, which cover 352 by 288. QZ has 10 rows of
            // 10 cells, each 35 by 29, which cover 350 by 290.
            const int cells = static_cast<int>(f.Motion().MotionGrid.size());
            EXPECT_EQ(cells, IsKX() ? 99 : 100);
            // The last cell: row 9 column 11 (KX), row 10 column 10 (QZ).
            EXPECT_EQ(f.Motion().MotionGrid.back()->BoundsRect(),
                      IsKX() ? (ui::Rect{320, 256, 352, 288}) : (ui::Rect{315, 261, 350, 290}));
        },
        2052);
    // Read after Open has returned: the language flag outlives the form that set it.
    EXPECT_EQ(quenmar::LanguageChinese, 1);
}

TEST_P(BothFormsTest, OpensInEnglishWithTheLoadedOutputType) {
    // Stored before the editor opens, so that index 0 below is a loaded value that has to survive
    // the change of the item texts to English.
    SetSiteKey("Alarm Options", "OutType", "0");
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(f.Caption(), "Remote Config");
        EXPECT_EQ(f.BitBtn1->Caption(), "OK");
        EXPECT_EQ(f.ApplyBitBtn->Caption(), "Apply");
        EXPECT_EQ(f.Get<ui::Control>("TabSheet1").Caption(), "System settings");
        EXPECT_EQ(f.Page(6)->Caption(), IsKX() ? "Other settings" : "Network port settings");
        EXPECT_EQ(f.Get<ui::Control>("CheckBox4").Caption(), "User query when exit");
        EXPECT_EQ(f.Get<ui::Control>("StopRecRadioBtn").Caption(), "Stop Rec. && notify");
        EXPECT_EQ(f.Get<ui::ListView>("DriveListView").Columns()[0].caption, "Record disk");
        auto& out = f.Get<ui::ComboBox>("OutTypeComboBox");
        EXPECT_EQ(out.Items(), (std::vector<std::string>{"Low-voltage", "High-voltage"}));
        EXPECT_EQ(out.ItemIndex(), 0);
        EXPECT_FALSE(f.Get<ui::RadioButton>("CnRadioBtn").Checked());
        EXPECT_TRUE(f.Get<ui::RadioButton>("EnRadioBtn").Checked());
        EXPECT_FALSE(f.Get<ui::Control>("Label15").Visible());
        EXPECT_EQ(f.Get<ui::Control>("AutoLoginChkBox").Width(), 126);
        EXPECT_EQ(f.PageControl1->GetFont().name, "MS Sans Serif");
        // Texts without an English form keep their design text.
        if (IsKX()) {
            EXPECT_EQ(f.Get<ui::Control>("Label49").Caption(), "报警文件最长时间：");
        }
        EXPECT_FALSE(f.ApplyBitBtn->Enabled());
    });
}

// The counts are kept as text because they go into the ini file as they stand, including values
// outside the range. The other four fields are what the tab sets must show after bounding, widths
// in pixels.
struct SelectorCase {
    const char* channels;  // MaxRecCount as stored
    const char* sensors;   // AlarmDevChn as stored
    int channel_tabs, channel_width, sensor_tabs, sensor_width;
};

TEST_F(EditorTest, ChannelSelectorsByCount) {
    // The widths fit 7 pixels plus 21 for each of the first nine tabs and 25 for each later one,
    // with 688 as the limit. Sixteen tabs give 7 + 189 + 175 = 371; 29 would need 696 and get 688.
    // Channels are held to 1 .. 36 and inputs to 0 .. 32, so a stored 0 still gives one channel
    // but no input.
    const SelectorCase cases[] = {
        {"4", "8", 4, 91, 8, 175},
        {"9", "9", 9, 196, 9, 196},
        {"10", "10", 10, 221, 10, 221},
        {"16", "0", 16, 371, 0, 0},
        {"29", "1", 29, 688, 1, 28},
        {"36", "32", 36, 688, 32, 688},
        // Counts the pages cannot hold are bounded; the stored keys stay as they are.
        {"0", "-3", 1, 28, 0, 0},
        {"100", "40", 36, 688, 32, 688},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("channels ") + c.channels + ", sensors " + c.sensors);
        // Every case starts from a new copy of the site, so neither keys nor edits of the previous
        // case carry over.
        fs::remove_all(Site());
        UseSite("qz");
        SetSiteKey("System Options", "MaxRecCount", c.channels);
        SetSiteKey("Sensor Options", "AlarmDevChn", c.sensors);
        // Taken after the two counts are stored, so the final comparison also shows that Apply
        // does not write the bounded counts back.
        const std::string before = ReadText(SiteFile("SysSet.Ext"));
        std::string after;
        Open([&](TServerEditorForm& f) {
            for (const char* name : {"SelectChnTabSet", "AlarmChnTabSet"}) {
                auto& tabs = f.Get<ui::TabSet>(name);
                // An ASSERT, because the tab texts are indexed next. Index 0 exists in every case,
                // as the smallest channel count is 1.
                ASSERT_EQ(tabs.Count(), c.channel_tabs) << name;
                EXPECT_EQ(tabs.Width(), c.channel_width) << name;
                EXPECT_EQ(tabs.Tabs()[0], " 1");
                // Single digits are padded with a blank to the width of two digits; the change
                // from " 9" to "10" can be checked only when there are ten tabs.
                if (c.channel_tabs >= 10) {
                    EXPECT_EQ(tabs.Tabs()[8], " 9");
                    EXPECT_EQ(tabs.Tabs()[9], "10");
                }
                EXPECT_EQ(tabs.TabIndex(), 0);
            }
            auto& links = f.Get<ui::ListView>("LinkChnListView");
            ASSERT_EQ(links.Count(), c.channel_tabs);
            // The editor opened in English.
            EXPECT_EQ(links.Item(c.channel_tabs - 1).caption,
                      "Channel" + std::to_string(c.channel_tabs));
            // The copy marks are sized by the bounded count, one per tab, so that a channel number
            // can index them directly.
            EXPECT_EQ(f.VideoCopyTargets.size(), static_cast<std::size_t>(c.channel_tabs));
            EXPECT_EQ(f.MotionCopyTargets.size(), static_cast<std::size_t>(c.channel_tabs));
            auto& sensors = f.Get<ui::TabSet>("SensorChnTabSet");
            EXPECT_EQ(sensors.Count(), c.sensor_tabs);
            EXPECT_EQ(sensors.Width(), c.sensor_width);
            // Without inputs no tab is selected, and the index is -1 instead of 0.
            EXPECT_EQ(sensors.TabIndex(), c.sensor_tabs > 0 ? 0 : -1);
            EXPECT_EQ(f.SensorCopyTargets.size(), static_cast<std::size_t>(c.sensor_tabs));
            // One toggled box is enough to enable Apply. It is also the only difference allowed in
            // the file afterwards.
            Click(f, "CheckBox4");
            Click(f, "ApplyBitBtn");
            after = Staged("SysSet.Ext");
        });
        EXPECT_EQ(after, WithLines(before, {{"UserQuery=0", "UserQuery=1"}}));
    }
}

TEST_F(EditorTest, ChannelSwitchDropsUnappliedEdits) {
    UseSite("qz");
    Open([&](TServerEditorForm& f) {
        auto& tabs = Shown<ui::TabSet>(f, "SelectChnTabSet");
        // Puts an unapplied edit on the shown channel, which the tab selections below either keep
        // or drop.
        Type(f, "CoverXEdit", "10");
        ASSERT_TRUE(f.ApplyBitBtn->Enabled());
        EXPECT_TRUE(tabs.UserSelect(0));  // the shown channel: nothing happens
        EXPECT_TRUE(f.ApplyBitBtn->Enabled());
        // Moving to another channel shows that channel's values, so the edit above is gone and
        // nothing is left to apply.
        EXPECT_TRUE(tabs.UserSelect(1));
        EXPECT_EQ(f.CurVideoChn, 1);
        EXPECT_FALSE(f.ApplyBitBtn->Enabled());

        auto& motion = Shown<ui::TabSet>(f, "AlarmChnTabSet");
        Click(f, "CheckBox6");
        EXPECT_TRUE(motion.UserSelect(5));
        EXPECT_EQ(f.CurMotionChn, 5);
        // The video and motion pages each keep a current channel of their own; selecting 5 here
        // must not move the other page from 1.
        EXPECT_EQ(f.CurVideoChn, 1);
        EXPECT_FALSE(f.ApplyBitBtn->Enabled());

        auto& inputs = Shown<ui::TabSet>(f, "SensorChnTabSet");
        CheckRow(f, "OutputChnListView", 3, true);
        EXPECT_TRUE(inputs.UserSelect(7));
        EXPECT_EQ(f.CurSensor, 7);
        EXPECT_FALSE(f.ApplyBitBtn->Enabled());
    });
}

// The user's answer in the copy-to dialog: the rows to tick, then OK or Cancel.
void AnswerCopyDialog(std::vector<int> rows, int result, int* shown_rows = nullptr,
                      ui::Form** owner = nullptr) {
    // The driver runs later, when the dialog opens, so it captures by value. What `shown_rows` and
    // `owner` point to must still exist then. A form of another type makes the reference cast
    // throw.
    uit::PushDriver([=](ui::Form& f) {
        auto& dialog = dynamic_cast<quenmar::TChnSelectForm&>(f);
        if (shown_rows) *shown_rows = dialog.ChnListView->Count();
        if (owner) *owner = dialog.Owner();
        EXPECT_EQ(dialog.WeekdayMode, 0);
        // The rows are ticked before Cancel as well, so a cancelled dialog has a choice that must
        // be discarded.
        for (int row : rows) EXPECT_TRUE(dialog.ChnListView->UserCheck(row, true));
        EXPECT_TRUE((result == ui::mrOk ? dialog.BitBtn1 : dialog.BitBtn2)->UserClick());
    });
}

TEST_F(EditorTest, CopyToChannelsMarksTheShownAndTickedChannels) {
    UseSite("qz");
    Open([&](TServerEditorForm& f) {
        int rows = 0;
        ui::Form* owner = nullptr;
        AnswerCopyDialog({1, 3}, ui::mrOk, &rows, &owner);
        Click(f, "BitBtn7");
        EXPECT_EQ(rows, 16);
        EXPECT_EQ(owner, &f);
        EXPECT_EQ(f.VideoCopyPending, 1);
        std::vector<std::uint8_t> marks(16, 0);
        // Rows 1 and 3 were ticked by the user; row 0 is marked as well because channel 0 is the
        // one shown, the source of the copy.
        marks[0] = marks[1] = marks[3] = 1;
        EXPECT_EQ(f.VideoCopyTargets, marks);
        EXPECT_TRUE(f.ApplyBitBtn->Enabled());

        auto& tabs = Shown<ui::TabSet>(f, "SelectChnTabSet");
        EXPECT_TRUE(tabs.UserSelect(3));  // a marked channel keeps the values to copy
        EXPECT_TRUE(f.ApplyBitBtn->Enabled());

        // A cancelled dialog keeps the earlier choice and leaves Apply alone.
        f.ApplyBitBtn->SetEnabled(false);
        // Row 5 is ticked and then cancelled. Apply was switched off just before, so a dialog that
        // enabled it in spite of Cancel would be noticed.
        AnswerCopyDialog({5}, ui::mrCancel);
        Click(f, "BitBtn7");
        EXPECT_EQ(f.VideoCopyPending, 1);
        EXPECT_EQ(f.VideoCopyTargets, marks);
        EXPECT_FALSE(f.ApplyBitBtn->Enabled());
        // Restores the state of a pending copy, so that the next channel switch has something to
        // call off.
        f.ApplyBitBtn->SetEnabled(true);

        // An unmarked channel shows its own values: the copy is called off, and the next
        // Apply writes that channel alone.
        EXPECT_TRUE(tabs.UserSelect(2));
        EXPECT_FALSE(f.ApplyBitBtn->Enabled());
        // The pending flag decides whether a copy is due, not the marks. They keep 0, 1 and 3, yet
        // selecting channel 3 afterwards no longer keeps Apply enabled.
        EXPECT_EQ(f.VideoCopyPending, 0);
        EXPECT_EQ(f.VideoCopyTargets, marks);
        EXPECT_TRUE(tabs.UserSelect(3));  // a channel marked before is no target any more
        EXPECT_FALSE(f.ApplyBitBtn->Enabled());

        // The three pages keep their own copies; the motion copy repaints the grid after the
        // dialog, whatever the answer.
        AnswerCopyDialog({2}, ui::mrCancel);
        Click(f, "BitBtn14");
        EXPECT_EQ(f.MotionCopyPending, 0);
        EXPECT_TRUE(f.ChangeShapeTimer->Enabled());
        // Stopped by hand, so that the check after the second dialog proves a new start and not
        // the one from the cancelled dialog.
        f.ChangeShapeTimer->SetEnabled(false);
        AnswerCopyDialog({2}, ui::mrOk);
        Click(f, "BitBtn14");
        EXPECT_TRUE(f.ChangeShapeTimer->Enabled());
        // A mark is 0 or 1, so the sum is 2 only when both the shown channel 0 and the ticked
        // channel 2 are marked.
        EXPECT_EQ(f.MotionCopyTargets[0] + f.MotionCopyTargets[2], 2);
        EXPECT_EQ(f.VideoCopyTargets, marks);

        // The dialog lists inputs here, 8 rows instead of the 16 channels. The marks end up on the
        // shown input 0 and the ticked input 7.
        AnswerCopyDialog({7}, ui::mrOk, &rows);
        Click(f, "BitBtn17");
        EXPECT_EQ(rows, 8);
        EXPECT_EQ(f.SensorCopyTargets, (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 1}));
    });
    // Five answers were queued and all were used, so every copy button opened its dialog exactly
    // once.
    EXPECT_EQ(uit::PendingDrivers(), 0u);
}

TEST_F(EditorTest, CopyButtonOfTheInputsNeedsAnInput) {
    UseSite("kx");
    SetSiteKey("Sensor Options", "AlarmDevChn", "0");
    Open([&](TServerEditorForm& f) {
        // Queued only as a detector: a dialog would consume the answer, so one driver still
        // pending proves that none opened.
        AnswerCopyDialog({}, ui::mrOk);
        Click(f, "BitBtn17");
        EXPECT_EQ(uit::PendingDrivers(), 1u);  // no dialog was shown
        EXPECT_EQ(f.SensorCopyPending, 0);
        EXPECT_FALSE(f.ApplyBitBtn->Enabled());
        // Removes the unused answer, which would otherwise be handed to the next form shown.
        uit::Reset();
    });
}

// Each row: a control and a user edit of it; the second round changes it again.
struct EditCase {
    // `edit` runs twice, with `second` false and then true, and the second call must really change
    // the control. `kx` and `qz` tell which form runs the case; a control that one form lacks has
    // that flag cleared.
    const char* control;
    std::function<void(TServerEditorForm&, bool second)> edit;
    bool kx = true, qz = true;
};

// For radio buttons, where a click on the one already chosen would change nothing: each round
// clicks a different button of the pair.
void ClickEither(TServerEditorForm& f, bool second, const char* first, const char* other) {
    Click(f, second ? other : first);
}
// The second round types 78 over 77, so the text differs from what the first round left.
void TypeEither(TServerEditorForm& f, bool second, const char* name) {
    Type(f, name, second ? "78" : "77");
}

// Goes through the table twice per control: first with Loading set, when a change must leave Apply
// disabled, then without it, when the same kind of change must enable it.
TEST_P(BothFormsTest, EveryEditMarksTheFormChangedUnlessLoading) {
    // The round is ignored, since each click on a check box toggles it and so is a change by
    // itself. The name is captured by value because the returned function outlives this call.
    auto click = [](const char* name) {
        return [=](TServerEditorForm& f, bool) { Click(f, name); };
    };
    auto type = [](const char* name) {
        return [=](TServerEditorForm& f, bool second) { TypeEither(f, second, name); };
    };
    // Ticks the row in the first round and clears it in the second, so the second is a change
    // whatever state was loaded.
    auto row = [](const char* name, int index) {
        return [=](TServerEditorForm& f, bool second) { CheckRow(f, name, index, !second); };
    };
    // Hidden boxes no user can click: their handler still runs when they change.
    auto set = [](const char* name) {
        return [=](TServerEditorForm& f, bool second) {
            f.template Get<ui::CheckBox>(name).SetChecked(!second);
        };
    };
    const EditCase cases[] = {
        {"DelFirstRadioBtn",
         [](auto& f, bool second) {
             ClickEither(f, second, "StopRecRadioBtn", "DelFirstRadioBtn");
         }},
        {"CheckBox2", click("CheckBox2")},
        {"CheckBoxBeep", click("CheckBoxBeep")},
        {"CheckBox4", click("CheckBox4")},
        {"CheckBox3", set("CheckBox3")},
        {"CheckBox66", set("CheckBox66")},
        {"CheckBox7", click("CheckBox7")},
        {"AutoSwitchCheckBox", click("AutoSwitchCheckBox")},
        {"AutoChgStateChkBox", click("AutoChgStateChkBox")},
        {"AutoLoginChkBox", click("AutoLoginChkBox")},
        {"WebIPEdit", type("WebIPEdit")},
        {"SpinEdit3", type("SpinEdit3")},
        {"SpinEdit5", type("SpinEdit5")},
        {"OutTypeComboBox", [](auto& f, bool) { Pick(f, "OutTypeComboBox", 0); }},
        {"DriveListView", row("DriveListView", 0)},
        {"SpinEdit4", type("SpinEdit4")},
        {"AlarmMaxSpinEdit", type("AlarmMaxSpinEdit"), true, false},
        {"WebPortSpinEdit", type("WebPortSpinEdit"), false, true},
        {"CamXEdit",
         [](auto& f, bool second) {
             // The box is ticked before the typing. In the second round it is already ticked, so
             // the text alone has to enable Apply.
             f.template Get<ui::CheckBox>("CameraCheckBox").SetChecked(true);
             TypeEither(f, second, "CamXEdit");
         }},
        {"CoverHEdit", type("CoverHEdit")},
        {"PrevCoverCheckBox", click("PrevCoverCheckBox")},
        {"CheckBox6", click("CheckBox6")},
        {"OutChnListView", row("OutChnListView", 31)},
        {"LostChnListView", row("LostChnListView", 0)},
        {"LinkChnListView", row("LinkChnListView", 0)},
        {"OutputChnListView", row("OutputChnListView", 0)},
    };
    Open([&](TServerEditorForm& f) {
        for (const auto& c : cases) {
            if (!(IsKX() ? c.kx : c.qz)) continue;
            SCOPED_TRACE(c.control);
            // Clears what the previous case left behind; otherwise an enabled button would say
            // nothing about this control.
            f.ApplyBitBtn->SetEnabled(false);
            // Set by hand to stand for the time in which the form fills its own controls. Change
            // handlers run then too, but the values are no edits of the user.
            f.Loading = 1;
            c.edit(f, false);
            EXPECT_FALSE(f.ApplyBitBtn->Enabled());
            f.Loading = 0;
            c.edit(f, true);
            EXPECT_TRUE(f.ApplyBitBtn->Enabled());
        }
    });
}

// `after_key_up` is compared for QZ only, as KX keeps the typed text until the focus leaves. A
// null `kx_after_exit` means that both forms end with `after_exit`.
struct ClampCase {
    const char* edit;  // the spin edit and its range
    const char* typed;
    const char* after_key_up;  // in the second family; the first leaves the text as typed
    const char* after_exit;
    bool kx_only = false;
    // Where the first family differs: a text that is no number of the type gives the minimum.
    const char* kx_after_exit = nullptr;
};

// The second family clamps while typing, but keeps every value typable; both bring the text
// into the range when the focus leaves, so that the edit shows what Apply checks and writes.
TEST_P(BothFormsTest, SpinEditsComeIntoRangeWhenTheFocusLeaves) {
    // A 2 typed into the range 3 .. 999 may be the start of 20, so it stays on key release and
    // becomes 3 on exit. 100000 is a readable number above 99999, and both forms bring it down to
    // the maximum. 123456789012 does not fit 32 bits: KX takes it for no number and gives 1, QZ
    // still gives 99999.
    const ClampCase cases[] = {
        {"SpinEdit6", "0", "0", "1"},  // 1 .. 999
        {"SpinEdit6", "-", "1", "1"},
        {"SpinEdit6", " ", "1", "1"},
        {"SpinEdit6", "007", "7", "7"},
        {"ChgStateSpinEdit", "0099", "60", "60"},  // 1 .. 60
        {"SwitchTimeSpinEdit", "2", "2", "3"},     // 3 .. 999: 20 stays typable
        {"SwitchTimeSpinEdit", "20", "20", "20"},
        {"SpinEdit4", "99999", "99999", "99999"},  // 1 .. 99999
        {"SpinEdit4", "100000", "99999", "99999"},
        {"SpinEdit4", "123456789012", "99999", "99999", false, "1"},
        {"CoverWEdit", "x", "x", "1"},                       // 1 .. 352
        {"AlarmMaxSpinEdit", "5000", "5000", "3600", true},  // 10 .. 3600
    };
    Open([&](TServerEditorForm& f) {
        // Every edit of the table enabled.
        for (const char* box : {"AutoSwitchCheckBox", "CheckBox7", "CheckBox13", "AutoChgStateChkBox"})
            if (!f.Get<ui::CheckBox>(box).Checked()) Click(f, box);
        // The cases share one open editor, and each one types over the text that the case before
        // it left in the same edit.
        for (const auto& c : cases) {
            if (c.kx_only && !IsKX()) continue;
            SCOPED_TRACE(std::string(c.edit) + " '" + c.typed + "'");
            auto& edit = Shown<ui::SpinEdit>(f, c.edit);
            // The edit must hold the focus first, because the clamp under test runs when the focus
            // leaves it.
            edit.SetFocus();
            Type(f, c.edit, c.typed);
            KeyUp(f, c.edit);
            EXPECT_EQ(edit.Text(), IsKX() ? c.typed : c.after_key_up);
            f.ApplyBitBtn->SetFocus();  // the focus leaves the edit
            EXPECT_EQ(edit.Text(), IsKX() && c.kx_after_exit ? c.kx_after_exit : c.after_exit);
        }
    });
}

// Apply pressed while the focus stays in an edit (the default button's Enter) checks what the
// edits show: the cover mask of 0 + 400 shows and is checked as 0 + 352, which fits; 10 + 400
// shows 352 and fails with its message.
TEST_P(BothFormsTest, ApplyChecksTheCoverMaskAsTheEditsShowIt) {
    Open([&](TServerEditorForm& f) {
        auto& width = Shown<ui::SpinEdit>(f, "CoverWEdit");
        if (!f.Get<ui::CheckBox>("PrevCoverCheckBox").Checked()) Click(f, "PrevCoverCheckBox");
        Type(f, "CoverXEdit", "0");
        Type(f, "CoverWEdit", "400");
        // Typing does not show where the focus is, so it is put into the edit explicitly; Apply
        // then has to clamp without an exit event from this edit.
        width.SetFocus();
        // Drops earlier messages, so that an empty list means that this Apply raised none.
        uit::ClearMessages();
        Click(f, "ApplyBitBtn");
        EXPECT_EQ(width.Text(), "352");
        EXPECT_TRUE(uit::Messages().empty());

        // The width is clamped before the sum is checked: 400 becomes 352, and 10 + 352 = 362 is
        // beyond the 352 of the picture.
        Type(f, "CoverXEdit", "10");
        Type(f, "CoverWEdit", "400");
        width.SetFocus();
        Click(f, "ApplyBitBtn");
        EXPECT_EQ(width.Text(), "352");
        ASSERT_EQ(uit::Messages().size(), 1u);
        EXPECT_EQ(uit::Messages()[0].text,
                  "Width must less than 352, and Height must less than 288!");
        // A refused Apply leaves the user in the width edit, where the value can be corrected.
        EXPECT_TRUE(width.Focused());
    });
}

TEST_F(EditorTest, WriterKeepsValuesWithinTheRange) {
    UseSite("qz");
    const std::string before = ReadText(SiteFile("SysSet.Ext"));
    std::string after;
    Open([&](TServerEditorForm& f) {
        Type(f, "SwitchTimeSpinEdit", "2");  // still typing: the focus never left
        KeyUp(f, "SwitchTimeSpinEdit");
        // No number at all is written as the minimum of the range, 1.
        Type(f, "SpinEdit3", "abc");
        Click(f, "ApplyBitBtn");
        after = Staged("SysSet.Ext");
        // What was written is what the edits show.
        EXPECT_EQ(f.Get<ui::SpinEdit>("SwitchTimeSpinEdit").Text(), "3");
        EXPECT_EQ(f.Get<ui::SpinEdit>("SpinEdit3").Text(), "1");
    });
    // WithLines replaces just the two named lines, so the comparison also requires the rest of the
    // file to stay byte for byte the same.
    EXPECT_EQ(after, WithLines(before, {{"SwitchTime=8", "SwitchTime=3"},
                                        {"BackRecTime=30", "BackRecTime=1"}}));
}

TEST_F(EditorTest, FirstFamilyLeavesTypedValuesOnKeyRelease) {
    UseSite("kx");
    Open([&](TServerEditorForm& f) {
        // Both the leading zeros and the text itself must survive the key release; the other form
        // would rewrite 007 as 7 at this point.
        Type(f, "SpinEdit6", "0099");
        KeyUp(f, "SpinEdit6");
        EXPECT_EQ(f.Get<ui::Control>("SpinEdit6").Text(), "0099");
    });
}

TEST_P(BothFormsTest, MotionPageRepaintsItsGridShortlyAfterShowing) {
    Open([&](TServerEditorForm& f) {
        auto& timer = *f.ChangeShapeTimer;
        EXPECT_EQ(timer.Interval(), 50);
        EXPECT_FALSE(timer.Enabled());
        // Page 2 has no grid and must not start the timer; page 3 is the motion page on both
        // forms, as they differ only in pages 0 and 1.
        ASSERT_TRUE(f.PageControl1->UserSelect(2));
        EXPECT_FALSE(timer.Enabled());
        ASSERT_TRUE(f.PageControl1->UserSelect(3));
        EXPECT_TRUE(timer.Enabled());

        auto& grid = f.Motion().MotionGrid;
        // A cell's tag is its motion mark. All are cleared first, so exactly one cell, the second
        // in the top row, is painted as marked.
        for (ui::Shape* cell : grid) cell->SetTag(0);
        grid[1]->SetTag(1);
        // Empties the log of earlier painting, so that the indexes below count from the first
        // operation of this repaint.
        ui::ClearCanvasLog(*f.Motion().AlarmPanel);
        uit::RunTimers();
        // The timer switches itself off when it fires, so each showing of the page repaints once.
        EXPECT_FALSE(timer.Enabled());
        // Two operations per cell and one background colour for the marked cell: 99 * 2 + 1 = 199
        // on KX, 100 * 2 + 1 = 201 on QZ.
        const auto& ops = ui::CanvasLog(*f.Motion().AlarmPanel);
        // Every cell filled, the marked one with the green cross hatch on black, then framed.
        ASSERT_EQ(ops.size(), grid.size() * 2 + 1);
        using Op = ui::Canvas::Op;
        const int w = IsKX() ? 32 : 35, h = IsKX() ? 32 : 29;
        // The fill stays one pixel inside the cell on each side, which leaves the border to the
        // frame drawn later.
        EXPECT_EQ(ops[0], (Op{Op::Kind::Fill, {1, 1, w - 1, h - 1}, {}, 0}));
        EXPECT_EQ(ops[1], (Op{Op::Kind::BkColor, {}, {}, ui::clBlack}));
        EXPECT_EQ(ops[2], (Op{Op::Kind::Fill,
                              {w + 1, 1, 2 * w - 1, h - 1},
                              {ui::Brush::Style::DiagCross, ui::clLime},
                              0}));
        // Frames start after all fills. On KX the 99 fills and the one background colour take 0 ..
        // 99, so the first frame is at 100.
        EXPECT_EQ(ops[grid.size() + 1],
                  (Op{Op::Kind::Frame, {0, 0, w, h}, {ui::Brush::Style::Solid, ui::clRed}, 0}));
        EXPECT_EQ(ops.back().kind, Op::Kind::Frame);
    });
}

}  // namespace
}  // namespace editor_test

namespace editor_test {
namespace {

TEST_F(EditorTest, ClosingFreesTheGridCells) {
    quenmar::StagingFolder = (root_ / "win").string() + "\\Temp\\";  // empty: every default
    // Built directly instead of through ShowSetupForm, so the form object still exists after
    // closing and its grid can be inspected.
    quenmar::TQZSysSetForm form;
    // Queued before ShowModal, which does not return until the form has been closed.
    uit::PushDriver([](ui::Form& f) { f.Close(); });
    EXPECT_EQ(form.ShowModal(), ui::mrCancel);
    EXPECT_TRUE(form.Motion().MotionGrid.empty());
    EXPECT_TRUE(form.Motion().AlarmPanel->Children().empty());
    // With the cells gone this must still answer, and an empty grid counts as no motion area.
    EXPECT_FALSE(form.Motion().IsMotionAreaSet());
}

TEST_F(EditorTest, SecondBoardTypeHasNoSecondStream) {
    UseSite("kx");
    for (const char* type : {"1", "2"}) {
        // Both rounds use the same site copy; the second simply overwrites the key.
        SetSiteKey("Encoder Options", "BoardType", type);
        Open([&](TServerEditorForm& f) {
            // TabSheet14 is offered for board type 1 and hidden for type 2.
            EXPECT_EQ(f.Get<ui::TabSheet>("TabSheet14").TabVisible(), type[0] == '1') << type;
        });
    }
}

}  // namespace
}  // namespace editor_test

namespace editor_test {
namespace {

// The name tables follow the editor's language and keep it after the editor has closed.
TEST_F(EditorTest, NameTablesTakeTheEditorsLanguage) {
    UseSite("kx");
    std::string during;
    Open([&](TServerEditorForm& f) {
        // Copied into a string of the test while the form is open, to compare the name in use then
        // with the table after closing.
        during = quenmar::CamTypes[0];
        f.Close();
    });
    // Open has returned by now, so the two lookups that follow read the tables after the editor is
    // gone, still in English.
    EXPECT_EQ(during, "Fixed camera");
    EXPECT_EQ(quenmar::PtzProtocols[12], "YINXIN protocol");
    EXPECT_EQ(quenmar::RecModes[1], "Nighttime");
    // Opening once more in Chinese must replace the English names that the first round left in the
    // same tables.
    Open([&](TServerEditorForm& f) { f.Close(); }, 2052);
    EXPECT_EQ(quenmar::CamTypes[0], "固定摄像机");
    EXPECT_EQ(quenmar::PtzProtocols[16], "PELCO-D-3协议");
    EXPECT_EQ(quenmar::RecModes[0], "日间模式");
}

}  // namespace
}  // namespace editor_test
