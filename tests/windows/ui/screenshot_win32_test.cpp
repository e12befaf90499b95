// A sample form with most kinds of control, drawn for real and saved as a screenshot under
// <build>/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/ui/testing.h"
#include "platform/ui/ui.h"
#include "windows/support/win_ui.h"
#include "windows/ui/ui_fixture.h"

namespace {

using namespace ui;
using namespace wintest;

template <class T>
T* Put(Control* parent, const char* name, const char* text, int left, int top, int width,
       int height) {
    // The type only needs a constructor taking a parent and a name. An empty text skips SetText,
    // which leaves the control's own initial text or value alone; a null text is not allowed, as
    // it is dereferenced.
    auto* c = new T(parent, name);
    c->SetBounds(left, top, width, height);
    if (*text) c->SetText(text);
    return c;
}

// The sample: one of each kind of control, Chinese texts, a few colours.
struct SampleForm : Form {
    // Positions are relative to the direct parent: those on the sheet count from the sheet's
    // corner, those in the group box from the box's.
    SampleForm() : Form(nullptr, "SampleForm") {
        SetCaption("系统设置");
        SetClientSize(520, 360);
        SetFont({"宋体", 12});
        auto* pages = new PageControl(this, "PageControl1");
        pages->SetBounds(8, 8, 504, 310);
        auto* basic = new TabSheet(pages, "TabSheet1", "基本设置");
        new TabSheet(pages, "TabSheet2", "报警设置");

        Put<Label>(basic, "Label1", "服务器地址：", 12, 16, 80, 14);
        Put<Edit>(basic, "IPEdit", "192.168.1.100", 96, 12, 140, 20);
        Put<Label>(basic, "Label2", "密码：", 12, 44, 80, 14);
        Put<Edit>(basic, "EditPassword1", "secret", 96, 40, 140, 20)->SetPasswordChar('*');
        auto* rate = Put<Edit>(basic, "RateEdit", "25", 96, 68, 40, 20);
        rate->SetReadOnly(true);
        auto* spin = Put<SpinEdit>(basic, "SpinEdit1", "", 150, 68, 60, 20);
        // The limit is set before the value, so that 15 is judged against the range the sample
        // wants. The track bar below follows the same order.
        spin->SetMaxValue(60);
        spin->SetValue(15);
        auto* combo = Put<ComboBox>(basic, "ComboBox1", "", 96, 96, 140, 20);
        // The items come before the index, since index 1 has to name an existing entry.
        combo->SetItems({"定时录像", "报警录像", "移动侦测"});
        combo->SetItemIndex(1);
        auto* time = Put<DateTimePicker>(basic, "DateTimePicker1", "", 96, 124, 105, 21);
        // The time is given in seconds since midnight: 28800 + 1800 = 30600 is 08:30.
        time->SetTime(8 * 3600 + 30 * 60);
        auto* bar = Put<TrackBar>(basic, "TrackBar1", "", 8, 152, 230, 26);
        bar->SetRange(0, 10);
        bar->SetPosition(6);

        auto* group = Put<GroupBox>(basic, "GroupBox1", "录像模式", 8, 184, 230, 92);
        Put<RadioButton>(group, "RadioButton1", "主码流", 12, 20, 90, 18)->SetChecked(true);
        Put<RadioButton>(group, "RadioButton2", "子码流", 12, 42, 90, 18);
        Put<CheckBox>(group, "CheckBox1", "启用音频", 12, 64, 100, 18)->SetChecked(true);
        auto* note = Put<Label>(group, "Label3", "注意", 120, 22, 80, 14);
        note->SetFont({"宋体", 12, true, clMaroon});

        // Columns are added before the rows that fill them. AddItem takes the first column's text
        // and then a list for the columns after it, and row indexes start at 0, so checking 3
        // ticks the fourth channel.
        auto* view = Put<ListView>(basic, "ChnListView", "", 250, 12, 240, 160);
        view->Checkboxes = true;
        view->GridLines = true;
        view->RowSelect = true;
        view->AddColumn("通道", 80);
        view->AddColumn("名称", 140);
        for (int i = 1; i <= 6; ++i)
            view->AddItem("通道" + std::to_string(i), {i % 2 ? "前门" : "停车场"});
        view->SetChecked(0, true);
        view->SetChecked(3, true);
        view->SetItemIndex(1);

        auto* list = Put<ListBox>(basic, "ListBoxUser", "", 250, 180, 120, 96);
        list->SetItems({"系统管理员", "张三", "李四"});
        list->SetItemIndex(0);
        auto* panel = Put<Panel>(basic, "AlarmPanel", "报警", 380, 180, 110, 50);
        panel->SetColor(MakeColor(255, 255, 224));
        // The lamp is kept in a member because the test looks up its centre. At 36 by 36 the
        // centre is 18 pixels in from the left and top.
        lamp = Put<Shape>(basic, "Shape1", "", 380, 240, 36, 36);
        lamp->ShapeKind = Shape::Kind::Circle;
        lamp->BrushColor = clLime;
        Put<Shape>(basic, "Shape2", "", 430, 240, 36, 36)->BrushColor = clRed;

        // These two sit on the form itself, not on a page, so they stay visible whichever tab is
        // open. The tabs end at 8 + 310 = 318, which leaves room for buttons from 326 to 351 in a
        // client height of 360.
        auto* ok = Put<Button>(this, "BitBtn1", "确定", 340, 326, 80, 25);
        ok->SetModalResult(mrOk);
        ok->Default = true;
        Put<Button>(this, "BitBtn2", "取消", 432, 326, 80, 25)->SetModalResult(mrCancel);
    }
    // Set by the constructor and usable as long as the form lives.
    Shape* lamp;
};

class ScreenshotTest : public Win32UiTest {};

TEST_F(ScreenshotTest, SampleFormRendersAndIsSaved) {
    SampleForm form;
    const auto file = HostPath(QUENMAR_BINARY_DIR "/screenshots/win_ui_sample.png");
    // A picture left by an earlier run would satisfy the signature check at the end even if this
    // run saved nothing.
    std::filesystem::remove(file);
    Capture shot;
    Run(form, [&](Form& f) {
        // Handles messages still waiting, pending paints among them, before the picture is taken.
        ProcessMessages();
        shot = CaptureWindow(Hwnd(f));
        // Inside a lambda a failed ASSERT leaves just the lambda, so the checks after Run are
        // still carried out.
        ASSERT_TRUE(SaveScreenshot(Hwnd(f), file));
        // The lamp's centre, in the window's own coordinates (the lamp is drawn on its sheet).
        POINT centre{form.lamp->Left() + 18, form.lamp->Top() + 18};
        // The lamp's position counts from its sheet, so the point is first moved into the form's
        // client area.
        MapWindowPoints(Hwnd(*form.lamp->Parent()), Hwnd(f), &centre, 1);
        RECT frame;
        GetWindowRect(Hwnd(f), &frame);
        POINT origin{0, 0};
        ClientToScreen(Hwnd(f), &origin);
        // The capture starts at the outer frame, not at the client area, so the width of the
        // border and the height of the caption are added. With the frame at 100,100 and the client
        // area at 103,126 that is 3 and 26.
        const int x = centre.x + origin.x - frame.left, y = centre.y + origin.y - frame.top;
        ASSERT_GT(shot.width, x);
        EXPECT_EQ(shot.Pixel(x, y), 0x00FF00u);
    });
    RECT client{0, 0, 520, 360};
    // Grows the client size by the frame that these styles bring, so they have to match the styles
    // of the form's real window. The left edge becomes negative, hence the width as a difference.
    AdjustWindowRectEx(&client, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    EXPECT_EQ(shot.width, client.right - client.left);
    // Looking at every third pixel in both directions reads about a ninth of the picture, which is
    // plenty for counting colours.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot.height; y += 3)
        for (int x = 0; x < shot.width; x += 3) colours.insert(shot.Pixel(x, y));
    EXPECT_GT(colours.size(), 8u);  // texts, frames and fills, not an empty window
    std::ifstream in(file, std::ios::binary);
    char signature[4] = {};
    in.read(signature, 4);
    // The buffer has no terminating zero, so its length is passed. In the literal the hex escape
    // ends before P, which is not a hex digit.
    EXPECT_EQ(std::string(signature, 4), "\x89PNG");
}

}  // namespace
