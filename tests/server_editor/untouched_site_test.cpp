// The editor's first rule over a whole site: what a file holds is changed only where the user
// changed it. A site whose files hold values at the edges of what the pages take (the ends of
// every spin edit's range, schedules ending at 24:00 or with a one-digit hour, keys with blanks
// around "=" or in another letter case, comments, unknown keys and sections, absent optional
// keys, a long phone list, Chinese names, accounts with blanks around their names or bytes that
// are no text), every page and tab shown once, one unrelated edit,
// Apply and OK: every file on the server is byte for byte what it held, but for the edited key.
//
// Apply also writes a few keys every time, without comparing: BaseAddr (while an alarm box is
// chosen) and UseState (while the drive list has rows) in SysSet.Ext, and the QZ notice page's
// SndSMSMsg, SMSPort and five mail keys. Unchanged, each is written with the value its line
// holds, and a write of the value a line holds keeps the line as it is; the sites hold these
// keys with blanks around "=" or in another letter case to show it.
#include <map>

#include "editor_fixture.h"

namespace editor_test {
namespace {

using Changes = std::vector<std::pair<std::string, std::string>>;

// Every page of every page control, every tab of every tab set (channels, inputs and the
// schedules' days), each once; then the first page and tab of each again.
void ShowEveryPageAndTab(ui::Control& root, std::vector<ui::TabSet*>& tab_sets) {
    if (auto* pages = dynamic_cast<ui::PageControl*>(&root)) {
        for (int i = 0; i < pages->PageCount(); ++i) {
            EXPECT_TRUE(pages->UserSelect(i)) << pages->Name() << " " << i;
            ShowEveryPageAndTab(*pages->Page(i), tab_sets);
        }
        EXPECT_TRUE(pages->UserSelect(0));
        return;
    }
    if (auto* tabs = dynamic_cast<ui::TabSet*>(&root)) {
        ShowPageOf(*tabs);
        for (int i = tabs->Count() - 1; i >= 0; --i)
            EXPECT_TRUE(tabs->UserSelect(i)) << tabs->Name();
        tab_sets.push_back(tabs);
    }
    for (ui::Control* child : root.Children()) ShowEveryPageAndTab(*child, tab_sets);
}

// The lines that differ, each as the server held it and as it came back.
std::string LineDiff(const std::string& want, const std::string& got) {
    const auto a = SplitLines(want), b = SplitLines(got);
    std::string diff;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x != y) diff += "  line " + std::to_string(i + 1) + ": " + x + "  ->  " + y + "\n";
    }
    return diff;
}

class UntouchedSiteTest : public EditorTest {
  protected:
    // The sample site's file with whole lines replaced and lines added, as the edge site holds it.
    void Edit(const std::string& file, const Changes& lines, const std::string& prefix = "",
              const std::string& suffix = "") {
        const fs::path path = file == "User.vrk" ? Site() / "User" / file : SiteFile(file);
        WriteText(path, prefix + WithLines(ReadText(path), lines) + suffix);
    }

    void EditSection(const std::string& file, const std::string& section, const Changes& lines) {
        WriteText(SiteFile(file), WithSectionLines(ReadText(SiteFile(file)), section, lines));
    }

    // Opens the site, shows everything, makes the one edit, applies and leaves by OK; then
    // every file of the server must be what it was with `expected` lines changed (file name:
    // changes).
    void Run(const std::map<std::string, Changes>& expected) {
        std::map<std::string, std::string> before;
        for (const auto& entry : fs::recursive_directory_iterator(Site()))
            if (entry.is_regular_file())
                before[fs::relative(entry.path(), Site()).string()] = ReadText(entry.path());
        Open([&](TServerEditorForm& f) {
            std::vector<ui::TabSet*> tab_sets;
            ShowEveryPageAndTab(f, tab_sets);
            for (ui::TabSet* tabs : tab_sets)
                if (tabs->Count() > 0) EXPECT_EQ(tabs->TabIndex(), 0) << tabs->Name();
            uit::RunTimers();
            EXPECT_FALSE(ApplyEnabled(f));
            Click(f, "CheckBox4");
            Click(f, "ApplyBitBtn");
            EXPECT_TRUE(uit::Messages().empty());
            EXPECT_FALSE(ApplyEnabled(f));
            Click(f, "BitBtn1");
        });
        for (const auto& [name, bytes] : before) {
            if (name.find("SysConfig") != 0 && name.find("User") != 0) continue;
            SCOPED_TRACE(name);
            const std::string file = fs::path(name).filename().string();
            const auto changes = expected.find(file);
            const std::string want =
                changes == expected.end() ? bytes : WithLines(bytes, changes->second);
            const std::string got = ReadText(Site() / name);
            EXPECT_TRUE(got == want) << LineDiff(want, got);
        }
    }
};

// Accounts as servers hold them beside the sample's: names with blanks around them or with a
// byte that is no text in the code page, a Chinese name, right and preview bytes other than 0
// and 1, and bytes after the texts' zeros. `size` is the family's record size.
std::string EdgeUsers(std::size_t size) {
    const std::size_t rights = size == 110 ? 10 : 12, preview = 64 + rights;
    auto record = [&](const std::string& name, const std::string& password, int seed) {
        std::string r(size, '\0');
        r.replace(0, name.size(), name);
        r.replace(32, password.size(), password);
        r[31] = static_cast<char>(0x40 + seed);  // after the name's zero
        for (std::size_t i = 0; i < rights; ++i) r[64 + i] = static_cast<char>((i + seed) % 3);
        for (std::size_t c = 0; c < 36; ++c) r[preview + c] = static_cast<char>((c * seed) % 4);
        return r;
    };
    return record(" ann ", "a1", 1) + record("Jos\xE9", "caf\xE9", 2) +
           record("\xD5\xC5\xC8\xFD", "\xC3\xDC\xC2\xEB", 3) + record("ben  ", " b3 ", 5);
}

// The sample's flags and 1,200 numbers under their keys.
std::string LongPhoneList() {
    std::string text =
        "[SMS Config]\r\nSndSMSMsg=1\r\nSMSPort=4\r\n\r\n[Telephone]\r\nCount=1200\r\n"
        "\r\n[Telephone No]\r\n";
    for (int i = 1; i <= 1200; ++i)
        text += std::to_string(i) + "=137" + std::to_string(20000000 + i) + "\r\n";
    return text;
}

TEST_F(UntouchedSiteTest, KXForm) {
    UseSite("kx");
    Edit("SysSet.Ext",
         {{"ChangeAlarmTime=9", "ChangeAlarmTime=999"},
          {"BackRecTime=20", "backrectime=1"},
          {"OutTime=25", "OutTime = 999"},
          {"AlarmFileMaxTime=300", "AlarmFileMaxTime=3600"},
          {"ChgStateTime=15", "ChgStateTime=1"},
          {"SwitchTime=6", "SwitchTime =3"},
          {"TransmitPort=5060", "TransmitPort= 99999"},
          {"WebSitePort=8088", "WebSitePort=1"},
          // Absent: shown as the default, which is also what the writer compares with.
          {"WebSiteIP=10.20.30.40", "; the web site answers on every address"},
          {"[Center Options]", "[CENTER OPTIONS]\r\nRetry=3"},
          {"UserPwd=ct#9", "userpwd = ct#9"},
          {"BaseAddr=1", "BaseAddr = 1"},
          {"UseState=2201", "UseState =2201"}},
         "; written by the server\r\n", "\r\n[Vendor Options]\r\nLogo=\xB5\xE7\xD0\xC5.bmp\r\n");
    Edit("AlarmCard.Ext", {{"AlarmIn=24", "AlarmIn=32"}, {"BaseAlarmIn=12", "BaseAlarmIn = 4"}});
    Edit("SensorSet.Ext",
         {{"DefenceAreaNo=17", "DefenceAreaNo=32"}, {"DefenceAreaNo=23", "DefenceAreaNo = 0"}});
    EditSection(
        "TvCard.Ext", "RECORD TABLE0",
        {{"1=2,08:00-12:00,35,21,13:00-18:00,35,21,", "1=2,08:00-12:00,35,21,13:00-24:00,35,21,"},
         {"2=2,08:00-12:00,35,21,13:00-18:00,35,21,", "2=2,8:00-12:00,35,21,13:00-18:00,35,21,"}});
    EditSection("AlarmSet.Ext", "ALARM RECORD TABLE0",
                {{"1=2,00:00-08:29,17:30-23:59,", "1=2,00:00-08:29,17:30-24:00,"}});
    EditSection("SensorSet.Ext", "SENSOR DETECT TABLE0",
                {{"1=2,00:00-06:29,17:30-23:59,", "1=2,0:00-06:29,17:30-24:00,"}});
    Edit("User.vrk", {}, "", EdgeUsers(110));
    Run({{"SysSet.Ext", {{"UserQuery=0", "UserQuery=1"}}}});
}

TEST_F(UntouchedSiteTest, QZForm) {
    UseSite("qz");
    Edit("SysSet.Ext",
         {{"ChangeAlarmTime=7", "ChangeAlarmTime=1"},
          {"BackRecTime=30", "BackRecTime=999"},
          {"OutTime=15", "OUTTIME=1"},
          {"ChgStateTime=12", "ChgStateTime = 60"},
          {"SwitchTime=8", "SwitchTime=999"},
          {"TransmitPort=6050", "TransmitPort=1"},
          {"WebSitePort=8081", "WebSitePort = 99999"},
          {"WebSiteIP=192.168.1.20", "; no web address"},
          {"[ProFile Options]",
           "[Vendor Options]\r\nLogo=\xB5\xE7\xD0\xC5.bmp\r\n\r\n[ProFile Options]"},
          {"BaseAddr=1", "BaseAddr = 1"},
          {"UseState=22011", "UseState= 22011"}},
         "; written by the server\r\n");
    Edit("AlarmCard.Ext", {{"AlarmIn=16", "alarmin=4"}, {"BaseAlarmIn=6", "BaseAlarmIn=16"}});
    WriteText(SiteFile("SMSSet.ext"), LongPhoneList());
    Edit("SMSSet.ext", {{"SndSMSMsg=1", "sndsmsmsg = 1"}});
    Edit("MailSet.ext", {{"MailHost=smtp.example.com", "MailHost = smtp.example.com"},
                         {"SendMail=1", "SendMail=1\r\n; the server's own key\r\nRetries=2"}});
    EditSection("TvCard.Ext", "RECORD TABLE0",
                {{"1=3,00:00-07:59,92,08:00-19:59,91,20:00-23:59,92,",
                  "1=3,00:00-07:59,92,08:00-19:59,91,20:00-24:00,92,"},
                 {"2=3,00:00-07:59,92,08:00-19:59,91,20:00-23:59,92,",
                  "2=3,0:00-7:59,92,08:00-19:59,91,20:00-23:59,92,"}});
    EditSection("AlarmSet.Ext", "ALARM RECORD TABLE0",
                {{"1=2,00:00-07:59,40,18:00-23:59,40,", "1=2,00:00-07:59,40,18:00-24:00,40,"}});
    EditSection("SensorSet.Ext", "SENSOR DETECT TABLE0",
                {{"1=2,00:00-00:59,18:00-23:59,", "1=2,0:00-00:59,18:00-24:00,"}});
    Edit("User.vrk", {}, "", EdgeUsers(112));
    Run({{"SysSet.Ext", {{"UserQuery=0", "UserQuery=1"}}}});
}

}  // namespace
}  // namespace editor_test
