// The editor's two languages: opening in English, the QZ form's switch while open (texts only,
// never values, selections or the Apply state), and the name tables that follow the language.
#include <span>

#include "editor_fixture.h"

namespace editor_test {
namespace {

// Names one text of a form and its two forms. The three indices are alternatives; with all of them
// left at -1 the text of the control itself is meant.
struct TextCase {
    // An empty name stands for the form itself, whose text is its caption.
    const char* control;
    const char* chinese;
    const char* english;
    int column = -1;  // a list's column caption instead of the control's text
    int row = -1;     // a list's row caption
    int tab = -1;     // a tab set's tab
};

// Finds the text by the index that is set, looking at tab, column and row in this order. A control
// of the wrong kind makes the cast throw, so a mistaken table entry fails instead of comparing
// some other text.
std::string TextOf(ui::Form& f, const TextCase& c) {
    ui::Control& control = *c.control ? f.Get<ui::Control>(c.control) : f;
    if (c.tab >= 0) return dynamic_cast<ui::TabSet&>(control).Tabs().at(c.tab);
    if (c.column >= 0)
        return dynamic_cast<ui::ListView&>(control).Columns().at(c.column).caption;
    if (c.row >= 0) {
        // A row may belong to a list view, where the caption is a field of the item, or to a
        // simpler list, whose items are the texts themselves.
        if (auto* list = dynamic_cast<ui::ListView*>(&control)) return list->Item(c.row).caption;
        return dynamic_cast<ui::ItemList&>(control).Item(c.row);
    }
    return control.Text();
}

// Drawn from every kind of assignment the pages make: captions, columns, list entries, rows.
const TextCase kBothForms[] = {
    {"", "远程配置", "Remote Config"},
    {"ApplyBitBtn", "应    用", "Apply"},
    {"TabSheet7", "移动报警录像设置", "Motion detection"},
    {"CheckBox4", "系统退出时提示用户校验", "User query when exit"},
    {"Label51", "报警联动输出时间：", "Output time:"},
    {"DriveListView", "录像文件存储磁盘", "Record disk", 0},
    {"LostChnListView", "报警输出-01", "Alarm output-01", -1, 0},
    {"OutputChnListView", "报警输出-32", "Alarm output-32", -1, 31},
    {"LinkChnListView", "通道2", "Channel2", -1, 1},
    // One or two of every page's.
    {"GroupBox1", "用户管理", "User management"},
    {"ListBoxUser", "系统管理员", "Administrator", -1, 0},
    {"PrvChkBox3", "预览通道3", "Chn3 prv"},
    {"CameraCheckBox", "摄像机标题", "Camera title"},
    {"RecordTabSet", "星期一", "Monday", -1, -1, 0},
    {"MotionTabSet", "星期天", "Sunday", -1, -1, 6},
    {"RecordListView0", "开始时间", "Start time", 0},
    {"BitBtn14", "当前设置复制到...", "Copy to..."},
    {"RadioButton4", "闭合报警", "Alarm when closed"},
    {"SensorTabSet", "星期三", "Wednesday", -1, -1, 2},
    {"ListView2", "摄像机类型", "Camera type", 1},
    {"Label44", "摄像机设置：", "Camera settings:"},
};
// The Chinese texts here are those shown after switching back from English. Opened directly in
// Chinese, the form keeps its design texts, which can differ: TabSheet10 then reads "电子地图及网络端口".
const TextCase kQZ[] = {
    {"TabSheet11", "报警通知", "Notice"},
    {"TabSheet10", "网络端口设置", "Network port settings"},
    {"OutTypeComboBox", "断开输出", "Low-voltage", -1, 0},
    {"CheckBoxBeep", "报警发生时允许蜂鸣器报警", "Send sound signal when alarm triggered "},
    {"SMSPhoneLabel", "手机号码：", "Telephone: "},
    {"EMAILLabel5", "(如：smtp.163.com)", "(eg: smtp.163.com)"},
};

// Takes tables of any length and goes on after a mismatch, so one run reports all wrong texts by
// control name.
void ExpectTexts(ui::Form& f, std::span<const TextCase> cases, bool chinese) {
    for (const TextCase& c : cases)
        EXPECT_EQ(TextOf(f, c), chinese ? c.chinese : c.english) << c.control;
}

TEST_P(BothFormsTest, OpensInTheSystemsLanguage) {
    Open([&](TServerEditorForm& f) {
        ExpectTexts(f, kBothForms, false);
        if (!IsKX()) ExpectTexts(f, kQZ, false);
        EXPECT_TRUE(f.Get<ui::RadioButton>("EnRadioBtn").Checked());
        EXPECT_FALSE(f.Get<ui::RadioButton>("CnRadioBtn").Checked());
        EXPECT_FALSE(f.Get<ui::Control>("Label15").Visible());
        EXPECT_EQ(f.Get<ui::Control>("AutoLoginChkBox").Width(), 126);
        EXPECT_EQ(f.PageControl1->GetFont().name, "MS Sans Serif");
        EXPECT_EQ(quenmar::CamTypes[0], "Fixed camera");
        EXPECT_EQ(f.BitBtn1->Text(), "OK");
        EXPECT_FALSE(ApplyEnabled(f));
    });
    // The second opening follows an English one, so the name tables must be filled again and not
    // keep the names of the first.
    Open([&](TServerEditorForm& f) {
        // The design texts, the KX form's OK caption among them.
        EXPECT_EQ(f.BitBtn1->Text(), IsKX() ? "发    送" : "确    定");
        EXPECT_EQ(f.Get<ui::Control>("LinkChnListView").Text(), "");
        // The case is used just to address row 1 of the list, so its two texts stay empty.
        EXPECT_EQ(TextOf(f, {"LinkChnListView", "", "", -1, 1}), "通道2");
        EXPECT_EQ(f.PageControl1->GetFont().name, "宋体");
        EXPECT_EQ(quenmar::RecModes[1], "夜间模式");
        EXPECT_TRUE(f.Get<ui::Control>("Label15").Visible());
    }, 2052);
}

TEST_P(BothFormsTest, OnlyTheQZFormOffersTheLanguageChoice) {
    Open([&](TServerEditorForm& f) {
        auto& chinese = f.Get<ui::RadioButton>("CnRadioBtn");
        // The click is refused on the KX form, and the language stays English there. On the QZ
        // form it is accepted and switches at once, without Apply.
        EXPECT_EQ(chinese.UserClick(), !IsKX());
        EXPECT_EQ(quenmar::LanguageChinese, IsKX() ? 0 : 1);
    });
}

// The tests below switch the language while the form is open, which only the QZ form allows, so
// the fixture selects that site.
class LanguageSwitchTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        UseSite("qz");
    }
};

TEST_F(LanguageSwitchTest, SwitchingKeepsEditsSelectionsAndTheApplyState) {
    // The file as it was before any edit, for comparison with what Apply writes.
    const std::string sys = ReadText(SiteFile("SysSet.Ext"));
    Open([&](TServerEditorForm& f) {
        // An unapplied edit, and an output type other than the stored first one.
        Type(f, "WebIPEdit", "10.1.2.3");
        Pick(f, "OutTypeComboBox", 1);
        ASSERT_TRUE(ApplyEnabled(f));
        Click(f, "EnRadioBtn");
        EXPECT_EQ(quenmar::LanguageChinese, 0);
        ExpectTexts(f, kBothForms, false);
        ExpectTexts(f, kQZ, false);
        EXPECT_EQ(quenmar::CamTypes[2], "Outdoor camera");
        auto& cameras = f.Get<ui::ListView>("ListView2");
        // The rows of this list show names taken from the tables, so a switch has to rewrite the
        // cells as well as the column captions.
        EXPECT_EQ(cameras.SubItem(0, 0), "Indoor camera");
        EXPECT_EQ(cameras.SubItem(10, 2), "PELCO-D-2 protocol");
        // Replacing the entries of the box must not reset its selection. Index 1 differs from the
        // stored 0, so a reload from the file would show up here too.
        EXPECT_EQ(f.Get<ui::ComboBox>("OutTypeComboBox").ItemIndex(), 1);
        EXPECT_EQ(f.Get<ui::Edit>("WebIPEdit").Text(), "10.1.2.3");
        EXPECT_TRUE(ApplyEnabled(f));

        Click(f, "CnRadioBtn");
        ExpectTexts(f, kBothForms, true);
        ExpectTexts(f, kQZ, true);
        EXPECT_EQ(f.Get<ui::Control>("AutoSwitchCheckBox").Text(), "自动视频切换");
        EXPECT_EQ(f.Get<ui::ListView>("ListView2").SubItem(0, 0), "室内摄像机");
        EXPECT_EQ(f.Get<ui::ComboBox>("OutTypeComboBox").ItemIndex(), 1);
        EXPECT_TRUE(ApplyEnabled(f));
        // Applied after two switches, the file differs only in the two values the user changed;
        // the switches themselves add nothing.
        Click(f, "ApplyBitBtn");
        EXPECT_EQ(Staged("SysSet.Ext"),
                  WithLines(sys, {{"WebSiteIP=192.168.1.20", "WebSiteIP=10.1.2.3"},
                                  {"OutType=0", "OutType=1"}}));

        // A switch with nothing pending leaves Apply disabled.
        Click(f, "EnRadioBtn");
        // Apply has just cleared the pending state, and changing the texts of the controls must
        // not count as an edit.
        EXPECT_FALSE(ApplyEnabled(f));
        EXPECT_EQ(f.Get<ui::Control>("TabSheet10").Text(), "Network port settings");
    }, 2052);
    // The tables keep the last language after the editor has closed.
    EXPECT_EQ(quenmar::PtzProtocols[16], "PELCO-D-3 protocol");
}

TEST_F(LanguageSwitchTest, ChoosingTheActiveLanguageChangesNoText) {
    Open([&](TServerEditorForm& f) {
        auto& tab = f.Get<ui::Control>("TabSheet1");
        // A caption that belongs to neither language. If choosing English again assigned the texts
        // once more, it would be overwritten.
        tab.SetCaption("marker");
        Click(f, "EnRadioBtn");
        EXPECT_EQ(tab.Text(), "marker");
        EXPECT_FALSE(ApplyEnabled(f));
    });
}


}  // namespace
}  // namespace editor_test
