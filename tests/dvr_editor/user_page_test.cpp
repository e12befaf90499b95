// The users page over the sample devices: the slot list, the edit page of a slot, what its
// store puts into the user record set, and its messages.
#include <cstring>

#include "dvr_editor/record_fields.h"
#include "tests/dvr_editor/dvr_fixture.h"

namespace quenmar::test {
namespace {

using hik_sdk::NET_DVR_USER_EX;
using hik_sdk::NET_DVR_USER_INFO_EX;

// Copies the record set into a byte vector, which can be compared with EXPECT_EQ. The comparison
// then covers bytes that have no control on the page, not just the named fields.
std::vector<std::uint8_t> BytesOf(const NET_DVR_USER_EX& u) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&u);
    return {b, b + sizeof u};
}

TUserPage& Page(TDVRSysSetForm& f) {
    return *f.UserPage;
}

// The right boxes by right number 0 .. 10.
constexpr int kRightBoxes[] = {1, 2, 10, 3, 4, 5, 7, 11, 8, 9, 6};

// Slot k on the edit page.
void EditSlot(TDVRSysSetForm& f, int k) {
    // Goes from the list, notebook page 0, to the edit page, 1. The slot open before must have
    // been stored or given up first. The expectations here do not stop the test, so a failed
    // selection shows up again in the checks that follow.
    EXPECT_TRUE(Page(f).ListBoxUser->UserSelect(k));
    EXPECT_TRUE(Page(f).ChangeUser->UserClick());
    EXPECT_EQ(Page(f).NotebookUser->PageIndex(), 1);
}

class UserPageTest : public DvrEditorTest {
  protected:
    // Reads what the device holds, not the form's copy in HikConfig.Users. An edit arrives here
    // after two steps: BitBtnAddOver puts the slot into the form's copy, and BitBtn1 writes that
    // copy to the device.
    NET_DVR_USER_EX HeldUsers() const { return Held<NET_DVR_USER_EX>(hik_sdk::kGetUserCfgEx); }
};

// The parameter is the name of the sample device given to UseDevice.
class UserSampleTest : public UserPageTest, public ::testing::WithParamInterface<const char*> {};

// Every slot of both samples: each control from its own field of the slot.
TEST_P(UserSampleTest, EverySlotShowsItsOwnFields) {
    UseDevice(GetParam());
    const NET_DVR_USER_EX users = HeldUsers();
    Open([&](TDVRSysSetForm& f) {
        TUserPage& p = Page(f);
        // The ASSERT leaves just this lambda when it fails; the test goes on after Open.
        ASSERT_EQ(p.ListBoxUser->Count(), 16);
        EXPECT_EQ(p.ListBoxUser->Item(0), "超级用户");
        // The list names a slot by its number, not by the user name in the record.
        EXPECT_EQ(p.ListBoxUser->Item(15), "用户15");
        for (int k = 0; k < 16; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k));
            const NET_DVR_USER_INFO_EX& u = users.struUser[k];
            EditSlot(f, k);
            EXPECT_EQ(p.EditUser->Text(), FieldText(u.sUserName));
            // Slot 0 is the super user: its name cannot be edited, and the grey background shows
            // that.
            EXPECT_EQ(p.EditUser->Enabled(), k != 0);
            EXPECT_EQ(p.EditUser->GetColor(), k ? ui::clWindow : ui::clBtnFace);
            EXPECT_EQ(p.EditPassword1->Text(), FieldText(u.sPassword));
            EXPECT_EQ(p.EditPassword2->Text(), FieldText(u.sPassword));
            EXPECT_EQ(p.EditPassword1->PasswordChar(), '*');
            EXPECT_EQ(p.EditIP->Text(), FieldText(u.sUserIP));
            for (int j = 0; j < 6; ++j)
                EXPECT_EQ(p.EditPhyIP[static_cast<std::size_t>(j)]->Text(),
                          HexByte(u.byMACAddr[j]));
            // Rights 0 to 5 are shown from the local list, 6 to 10 from the remote one. The box
            // numbers do not follow that order: right 2 is box 10 and right 7 is box 11.
            for (int i = 0; i < 11; ++i) {
                const ui::CheckBox& box = *p.UserChkBox[static_cast<std::size_t>(kRightBoxes[i])];
                const std::uint32_t value = i < 6 ? u.dwLocalRight[i] : u.dwRemoteRight[i];
                // The super user shows every right as granted, even where the record holds 0, and
                // none of the boxes can be changed.
                EXPECT_EQ(box.Checked(), k == 0 || value != 0) << box.Name();
                EXPECT_EQ(box.Enabled(), k != 0) << box.Name();
            }
            for (int c = 0; c < 16; ++c) {
                const ui::CheckBox& play = *p.PlayChkBox[static_cast<std::size_t>(c)];
                const ui::CheckBox& preview = *p.PrvChkBox[static_cast<std::size_t>(c)];
                // The page has 16 boxes of each sort whatever the device. Those past its channel
                // count are disabled, and their mask bits are not looked at.
                if (c >= f.ChannelCount) {
                    EXPECT_FALSE(play.Checked() || play.Enabled() || preview.Enabled()) << c;
                    continue;
                }
                // Bit c of the mask belongs to box c, which is channel c + 1.
                EXPECT_EQ(play.Checked(), k == 0 || ((u.dwLocalPlaybackRight >> c) & 1)) << c;
                EXPECT_EQ(preview.Checked(), k == 0 || ((u.dwNetPreviewRight >> c) & 1)) << c;
                // The playback boxes depend on right 2 and the preview boxes on right 7. For the
                // super user they stay locked, since that slot holds every channel anyway.
                EXPECT_EQ(play.Enabled(), k != 0 && u.dwLocalRight[2] != 0) << c;
                EXPECT_EQ(preview.Enabled(), k != 0 && u.dwRemoteRight[7] != 0) << c;
            }
            // Leaves the slot without storing and returns to the list, which the next EditSlot
            // needs.
            EXPECT_TRUE(p.BitBtn4->UserClick());
            EXPECT_EQ(p.NotebookUser->PageIndex(), 0);
        }
        f.BitBtn1->UserClick();
    });
    // Looking at every slot and leaving each without storing writes the record as read.
    EXPECT_EQ(BytesOf(HeldUsers()), BytesOf(users));
}

// Runs the test once per sample. The device name becomes the end of the test name, which must
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Samples, UserSampleTest, ::testing::Values("small", "large"),
                         [](const auto& info) { return std::string(info.param); });

// Slot 3 of the large device with every control changed: each reaches its own field, the
// rights it does not show keep their values, and the other slots keep every byte.
TEST_F(UserPageTest, EveryEditOfASlotReachesItsOwnField) {
    UseDevice("large");
    const NET_DVR_USER_EX before = HeldUsers();
    Open([](TDVRSysSetForm& f) {
        TUserPage& p = Page(f);
        f.PageControl1->SetActivePageIndex(0);
        EditSlot(f, 3);
        EXPECT_TRUE(p.EditPassword1->Focused());
        p.EditUser->SetText("王芳");
        p.EditPassword1->SetText("Wf#0755");
        p.EditPassword2->SetText("Wf#0755");
        p.EditIP->SetText("10.20.130.7");
        const char* mac[] = {"0", "1b", "C3", "4D", "e5", "F"};
        for (std::size_t j = 0; j < 6; ++j) p.EditPhyIP[j]->SetText(mac[j]);
        for (int box : {1, 2, 10, 4, 6, 9})
            p.UserChkBox[static_cast<std::size_t>(box)]->SetChecked(true);
        for (int box : {3, 5, 7, 8, 11})
            p.UserChkBox[static_cast<std::size_t>(box)]->SetChecked(false);
        p.UserChkBox[11]->SetChecked(true);
        for (int c = 0; c < 16; ++c) {
            p.PlayChkBox[static_cast<std::size_t>(c)]->SetChecked(c % 3 == 0);
            p.PrvChkBox[static_cast<std::size_t>(c)]->SetChecked(c >= 12);
        }
        EXPECT_TRUE(p.BitBtnAddOver->UserClick());
        EXPECT_EQ(p.NotebookUser->PageIndex(), 0);
        f.BitBtn1->UserClick();
    });
    EXPECT_TRUE(Messages().empty());
    NET_DVR_USER_EX expected = before;
    NET_DVR_USER_INFO_EX& u = expected.struUser[3];
    std::memset(u.sUserName, 0, 32);
    std::memcpy(u.sUserName, "\xCD\xF5\xB7\xBC", 4);  // 王芳 in GBK
    std::memset(u.sPassword, 0, 16);
    std::memcpy(u.sPassword, "Wf#0755", 7);
    std::memset(u.sUserIP, 0, 16);
    std::memcpy(u.sUserIP, "10.20.130.7", 11);
    const std::uint8_t mac[] = {0x00, 0x1B, 0xC3, 0x4D, 0xE5, 0x0F};
    std::memcpy(u.byMACAddr, mac, 6);
    // Rights 0 .. 5 into both lists, 6 .. 10 remote only.
    const std::uint32_t granted[] = {1, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1};
    for (int i = 0; i < 11; ++i) {
        if (i < 6) u.dwLocalRight[i] = granted[i];
        u.dwRemoteRight[i] = granted[i];
    }
    // The device's 13 channels only: the boxes of 14 .. 16 count for nothing.
    u.dwLocalPlaybackRight = u.dwNetPlaybackRight = 0x1249;  // channels 1, 4, 7, 10, 13
    u.dwNetPreviewRight = 0x1000;
    EXPECT_EQ(u.dwLocalRight[12], 1u);  // a right the page does not show, kept
    EXPECT_EQ(BytesOf(HeldUsers()), BytesOf(expected));
}

// The super user's slot stores every right and every channel of the device, and no channel
// past them, whatever the record held.
TEST_F(UserPageTest, TheSuperUserKeepsEveryRightAndChannel) {
    UseDevice("small");
    Patch<NET_DVR_USER_EX>(hik_sdk::kGetUserCfgEx, 0, [](NET_DVR_USER_EX& users) {
        NET_DVR_USER_INFO_EX& admin = users.struUser[0];
        // Two missing rights, a playback mask that is too wide and a preview mask that is too
        // narrow: the store has to correct each of them.
        admin.dwLocalRight[3] = admin.dwRemoteRight[9] = 0;
        admin.dwLocalPlaybackRight = 0xFFFF;  // channels the device does not have
        admin.dwNetPreviewRight = 0x1;
    });
    const NET_DVR_USER_EX before = HeldUsers();
    Open([](TDVRSysSetForm& f) {
        EditSlot(f, 0);
        // Nothing is edited, so the changes expected below come from storing slot 0 alone.
        Page(f).BitBtnAddOver->UserClick();
        f.BitBtn1->UserClick();
    });
    NET_DVR_USER_EX expected = before;
    NET_DVR_USER_INFO_EX& admin = expected.struUser[0];
    for (int i = 0; i < 11; ++i) admin.dwRemoteRight[i] = 1;
    for (int i = 0; i < 6; ++i) admin.dwLocalRight[i] = 1;
    // Four channels give the mask 0xF. The playback mask shrinks from 0xFFFF to it, and the
    // preview mask grows from 0x1.
    admin.dwLocalPlaybackRight = admin.dwNetPlaybackRight = admin.dwNetPreviewRight = 0xF;
    EXPECT_EQ(BytesOf(HeldUsers()), BytesOf(expected));
}

// The playback boxes show the local playback mask, not the network one; the preview boxes
// the preview mask. The three masks differ on every channel shown, unlike the samples'.
TEST_F(UserPageTest, TheChannelBoxesShowTheirOwnMasks) {
    UseDevice("small");
    Patch<NET_DVR_USER_EX>(hik_sdk::kGetUserCfgEx, 0, [](NET_DVR_USER_EX& users) {
        NET_DVR_USER_INFO_EX& u = users.struUser[2];
        // 0x5 is channels 1 and 3, and 0xA is channels 2 and 4, the exact opposite. A page reading
        // the wrong playback mask would show all four boxes wrong.
        u.dwLocalPlaybackRight = 0x5;
        u.dwNetPlaybackRight = 0xA;
        u.dwNetPreviewRight = 0x6;
    });
    Open([](TDVRSysSetForm& f) {
        EditSlot(f, 2);
        for (std::size_t c = 0; c < 4; ++c) {
            EXPECT_EQ(Page(f).PlayChkBox[c]->Checked(), ((0x5 >> c) & 1) != 0) << c;
            EXPECT_EQ(Page(f).PrvChkBox[c]->Checked(), ((0x6 >> c) & 1) != 0) << c;
        }
    });
}

TEST_F(UserPageTest, PlaybackChannelsGoIntoBothPlaybackMasks) {
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        TUserPage& p = Page(f);
        EditSlot(f, 2);
        // Box 10 is the playback right, which the channel boxes below depend on.
        p.UserChkBox[10]->SetChecked(true);
        for (int c = 0; c < 4; ++c)
            p.PlayChkBox[static_cast<std::size_t>(c)]->SetChecked(c == 0 || c == 2);
        p.BitBtnAddOver->UserClick();
        f.BitBtn1->UserClick();
    });
    const NET_DVR_USER_INFO_EX& u = HeldUsers().struUser[2];
    // Channels 1 and 3 are bits 0 and 2: 1 + 4 = 5, in the local and the network mask alike.
    EXPECT_EQ(u.dwLocalPlaybackRight, 5u);
    EXPECT_EQ(u.dwNetPlaybackRight, 5u);
}

// The MAC bytes are read as hexadecimal bytes. A text that is not one is refused with the
// platform's conversion error or a message that says what is accepted, before any field of the
// slot changes: the slot keeps every byte and stays open.
TEST_F(UserPageTest, MacBytesAreHexadecimal) {
    const std::pair<const char*, std::uint8_t> good[] = {{"a", 0x0A}, {"00", 0}, {"fF", 0xFF}};
    for (auto [text, byte] : good) {
        fs::remove_all(Device());
        UseDevice("small");
        Open([text = text](TDVRSysSetForm& f) {
            EditSlot(f, 1);
            Page(f).EditPhyIP[2]->SetText(text);
            Page(f).BitBtnAddOver->UserClick();
        });
        EXPECT_EQ(form_->HikConfig.Users.struUser[1].byMACAddr[2], byte) << text;
    }

    const std::pair<const char*, const char*> bad[] = {
        {"", "'$' is not a valid integer value"},
        {"G1", "'$G1' is not a valid integer value"},
        {"1 2", "'$1 2' is not a valid integer value"},
        {"1FF", "Value must be between 00 and FF"},
        {"100", "Value must be between 00 and FF"},
    };
    for (auto [text, message] : bad) {
        SCOPED_TRACE(std::string("'") + text + "'");
        fs::remove_all(Device());
        UseDevice("small");
        ui::testing::ClearMessages();
        const NET_DVR_USER_EX before = HeldUsers();
        TDVRSysSetForm& f = Open([text = text](TDVRSysSetForm& f) {
            TUserPage& p = Page(f);
            EditSlot(f, 1);
            p.EditUser->SetText("新用户");
            p.EditPhyIP[0]->SetText("AB");
            p.EditPhyIP[3]->SetText(text);
            p.UserChkBox[3]->SetChecked(!p.UserChkBox[3]->Checked());
            p.PrvChkBox[3]->SetChecked(!p.PrvChkBox[3]->Checked());
            EXPECT_FALSE(p.BitBtnAddOver->UserClick());
            EXPECT_EQ(p.NotebookUser->PageIndex(), 1);
        });
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, message);
        EXPECT_EQ(BytesOf(f.HikConfig.Users), BytesOf(before));
    }
}

TEST_F(UserPageTest, DifferingPasswordsAreRefused) {
    UseDevice("small");
    const NET_DVR_USER_EX before = HeldUsers();
    Open([](TDVRSysSetForm& f) {
        TUserPage& p = Page(f);
        EditSlot(f, 1);
        p.EditUser->SetText("改名");
        p.EditPassword1->SetText("abc123");
        p.EditPassword2->SetText("abc124");
        // The click itself succeeds: the refusal is an ordinary message, not a conversion error.
        // The slot stays open, so that the user can type again.
        EXPECT_TRUE(p.BitBtnAddOver->UserClick());
        EXPECT_EQ(p.NotebookUser->PageIndex(), 1);
        EXPECT_TRUE(p.EditPassword2->Focused());
        // The whole repeated password, six characters, is selected, so typing replaces it.
        EXPECT_EQ(p.EditPassword2->SelLength(), 6);
        // The comparison is exact: letter case counts.
        p.EditPassword2->SetText("ABC123");
        p.BitBtnAddOver->UserClick();
        // Stores with the refused slot still open. The new name was typed before the refusal, and
        // it must not reach the device either.
        f.BitBtn1->UserClick();
    });
    // One message for each of the two refused clicks.
    ASSERT_EQ(Messages().size(), 2u);
    for (const auto& m : Messages()) {
        EXPECT_EQ(m.text, "对不起，您两次输入的密码不相符，请重新输入！");
        EXPECT_EQ(m.caption, "提示信息");
        EXPECT_EQ(m.icon, ui::MsgIcon::Information);
        EXPECT_EQ(m.owner, "DVRSysSetForm");
    }
    EXPECT_EQ(BytesOf(HeldUsers()), BytesOf(before));
}

// A password fills its 16 bytes without a terminating zero; a 17th character is dropped.
TEST_F(UserPageTest, APasswordFillsItsFieldWithoutATerminatingZero) {
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        EditSlot(f, 2);
        // 17 characters, a to q; the field takes the first 16 and the q is lost.
        Page(f).EditPassword1->SetText("abcdefghijklmnopq");
        Page(f).EditPassword2->SetText("abcdefghijklmnopq");
        Page(f).BitBtnAddOver->UserClick();
        // Opens the slot again from the form's copy. The text has to end after 16 characters
        // although no zero follows it, or the bytes of the next field would be shown too.
        EditSlot(f, 2);
        EXPECT_EQ(Page(f).EditPassword1->Text(), "abcdefghijklmnop");
        f.BitBtn1->UserClick();
    });
    const NET_DVR_USER_INFO_EX u = HeldUsers().struUser[2];
    // The length is given explicitly, since the field has no terminating zero to stop at.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(u.sPassword), 16), "abcdefghijklmnop");
    EXPECT_EQ(u.dwLocalRight[0], 0u);  // the field after it is untouched
}

TEST_F(UserPageTest, ChangeWithoutASelectionIsRefusedAndGivingUpKeepsTheSlot) {
    UseDevice("small");
    const NET_DVR_USER_EX before = HeldUsers();
    Open([](TDVRSysSetForm& f) {
        TUserPage& p = Page(f);
        // Nothing is selected after opening, so the click shows a message and the list page stays.
        EXPECT_TRUE(p.ChangeUser->UserClick());
        EXPECT_EQ(p.NotebookUser->PageIndex(), 0);
        EditSlot(f, 4);
        p.EditUser->SetText("放弃的名字");
        p.UserChkBox[1]->SetChecked(true);
        EXPECT_TRUE(p.BitBtn4->UserClick());
        EXPECT_EQ(p.NotebookUser->PageIndex(), 0);
        f.BitBtn1->UserClick();
    });
    // The single message comes from the click without a selection. Giving up an edited slot asks
    // nothing and drops the changes.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "对不起,您没有选择用户,请先选择用户！");
    EXPECT_EQ(Messages()[0].caption, "提示信息");
    EXPECT_EQ(Messages()[0].icon, ui::MsgIcon::Information);
    EXPECT_EQ(BytesOf(HeldUsers()), BytesOf(before));
}

// The playback and preview boxes follow the playback and network-preview rights.
TEST_F(UserPageTest, TheChannelBoxesFollowTheirRights) {
    UseDevice("small");
    Open([](TDVRSysSetForm& f) {
        TUserPage& p = Page(f);
        EditSlot(f, 1);
        // The two rights are switched against each other, and each goes both ways. A group of
        // boxes following the wrong right would be enabled at the wrong time.
        for (const bool on : {false, true, false}) {
            p.UserChkBox[10]->SetChecked(on);
            p.UserChkBox[11]->SetChecked(!on);
            for (int c = 0; c < 16; ++c) {
                // The small device has four channels, so the boxes from index 4 on stay disabled
                // even with the right granted.
                EXPECT_EQ(p.PlayChkBox[static_cast<std::size_t>(c)]->Enabled(), on && c < 4) << c;
                EXPECT_EQ(p.PrvChkBox[static_cast<std::size_t>(c)]->Enabled(), !on && c < 4) << c;
            }
        }
    });
}

TEST_F(UserPageTest, AFailedUserReadLeavesTheListEmpty) {
    UseDevice("small");
    // The failure is tied to the command number here, since the users are read by command; the
    // frame format is matched by its function name.
    Fail(std::to_string(hik_sdk::kGetUserCfgEx));
    Open([this](TDVRSysSetForm& f) {
        EXPECT_EQ(Page(f).ListBoxUser->Count(), 0);
        // With no rows in the list the click does nothing, not even the request to select a user,
        // as the check for messages at the end confirms.
        EXPECT_TRUE(Page(f).ChangeUser->UserClick());
        EXPECT_EQ(Page(f).NotebookUser->PageIndex(), 0);
        ForgetCalls();
        f.BitBtn1->UserClick();
        // A record set that was not read must not be written, or its empty content would replace
        // the users on the device.
        for (const Call& c : NewCalls()) EXPECT_NE(c.command, long(hik_sdk::kSetUserCfgEx));
    });
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace quenmar::test
