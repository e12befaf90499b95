// What keeps a form cheap to open: labels and shapes are drawn by their parent's window and get
// the mouse through it, a page's windows are made when it first shows, and the display fields
// reach the windows at once, without waiting for the message loop.
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/testing.h"
#include "platform/ui/ui.h"
#include "windows/support/win_ui.h"
#include "windows/ui/ui_fixture.h"

namespace {

using namespace ui;
using namespace wintest;

// The form is shown by Run, not by SetUp, so each test can add and set up its controls while no
// window exists yet.
class WindowlessWin32Test : public Win32UiTest {
  protected:
    Form form{nullptr, "TestForm"};
    void SetUp() override {
        Win32UiTest::SetUp();
        form.SetCaption("测试窗体");
        form.SetClientSize(420, 320);
    }
    template <class T>
    T* Add(Control* parent, const char* name, int left, int top, int width, int height) {
        auto* c = new T(parent, name);
        c->SetBounds(left, top, width, height);
        return c;
    }
};

std::uint32_t Rgb(COLORREF c) {
    // A COLORREF keeps red in its lowest byte, while captures give red in the highest of three.
    // The maroon 128,0,0 is 0x000080 as a COLORREF and 0x800000 here.
    return (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// The colours found in a rectangle of a capture.
std::set<std::uint32_t> ColoursIn(const Capture& c, int left, int top, int right, int bottom) {
    // The right and bottom edges are excluded, so a left of 10 and a width of 200 give 10 to 210,
    // and an empty rectangle gives an empty set.
    std::set<std::uint32_t> seen;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) seen.insert(c.Pixel(x, y));
    return seen;
}

// The leftmost column in the rectangle holding `colour`, or -1.
int FirstColumnWith(const Capture& c, std::uint32_t colour, int left, int top, int right,
                    int bottom) {
    // Columns form the outer loop, so the first hit is the leftmost one whichever row it lies in.
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (c.Pixel(x, y) == colour) return x;
    return -1;
}

TEST_F(WindowlessWin32Test, LabelsAreDrawnOnTheirParentsWindow) {
    auto* panel = Add<Panel>(&form, "Panel1", 10, 10, 400, 200);
    // Without a bevel the panel is plain white up to its edges, which the later check of the strip
    // beside the labels depends on.
    panel->BevelOuter = Panel::Bevel::None;
    panel->SetColor(clWhite);
    const Color maroon = MakeColor(128, 0, 0), yellow = MakeColor(255, 255, 0);
    // The labels are 20 high and start 30 apart, so their rectangles do not touch and ink found in
    // one belongs to that label.
    auto label = [&](const char* name, int top) {
        auto* l = Add<Label>(panel, name, 10, top, 200, 20);
        l->SetCaption("报警设置 Alarm");
        l->SetFont({"宋体", 14, true, maroon});
        return l;
    };
    Label* plain = label("PlainLabel", 10);
    Label* disabled = label("DisabledLabel", 40);
    disabled->SetEnabled(false);
    Label* opaque = label("OpaqueLabel", 70);
    // The colour shows only on a label that is not transparent; the other three let the panel's
    // white through.
    opaque->Transparent = false;
    opaque->SetColor(yellow);
    Label* right = label("RightLabel", 100);
    right->Alignment = Alignment::RightJustify;
    Run(form, [&](Form& f) {
        // A label has no window handle and cannot be found among the form's child windows, but the
        // lookup by name on the form object still works.
        for (Label* l : {plain, disabled, opaque, right}) {
            EXPECT_EQ(Hwnd(*l), nullptr) << l->Name();
            EXPECT_EQ(FindByName(Hwnd(f), l->Name()), nullptr) << l->Name();
            // The caption stays with the object for lookups.
            EXPECT_EQ(f.Get<Label>(l->Name()).Caption(), "报警设置 Alarm");
        }
        // The labels are painted on the panel, so the panel is what gets captured. Its width of
        // 400 confirms that there is no frame around the client area, so label positions can be
        // used as pixel positions.
        const Capture c = CaptureWindow(Hwnd(*panel));
        ASSERT_EQ(c.width, 400);
        struct Row {
            Label* label;
            bool maroon_ink;  // text in the font's colour
            bool shadow_ink;  // embossed, as a disabled label
            std::uint32_t corner;
        };
        // The shadow colour belongs to the user's colour scheme, so it is asked for at run time
        // and brought into the byte order of the capture.
        const std::uint32_t shadow = Rgb(GetSysColor(COLOR_BTNSHADOW));
        for (const Row& row : {Row{plain, true, false, 0xFFFFFFu},
                               Row{disabled, false, true, 0xFFFFFFu},
                               Row{opaque, true, false, 0xFFFF00u},
                               Row{right, true, false, 0xFFFFFFu}}) {
            const int top = row.label->Top(), left = row.label->Left();
            const auto colours = ColoursIn(c, left, top, left + 200, top + 20);
            EXPECT_EQ(colours.count(0x800000u) > 0, row.maroon_ink) << row.label->Name();
            EXPECT_EQ(colours.count(shadow) > 0, row.shadow_ink) << row.label->Name();
            // The lower right pixel of a label lies clear of its text and shows the background:
            // the panel's white, or the label's own yellow when it is opaque.
            EXPECT_EQ(c.Pixel(left + 199, top + 19), row.corner) << row.label->Name();
        }
        // Left and right alignment within the same width.
        const int plain_x = FirstColumnWith(c, 0x800000u, 10, 10, 210, 30);
        const int right_x = FirstColumnWith(c, 0x800000u, 10, 100, 210, 120);
        // The function returns -1 when the colour is absent, so this lower bound also fails if no
        // text was drawn.
        EXPECT_GE(plain_x, 10);
        EXPECT_LT(plain_x, 20);
        // Right-aligned text ends near column 210, so in a label that starts at 10 its first ink
        // has to lie well away from the left edge.
        EXPECT_GT(right_x, 60);
        // Nothing of a label outside its own rectangle.
        EXPECT_EQ(ColoursIn(c, 220, 0, 400, 200), (std::set<std::uint32_t>{0xFFFFFFu}));

        // A change of caption is drawn again.
        plain->SetCaption("");
        const Capture after = CaptureWindow(Hwnd(*panel));
        // With an empty caption nothing but the panel's white may remain, so the old text must
        // have been erased as well.
        EXPECT_EQ(ColoursIn(after, 10, 10, 210, 30), (std::set<std::uint32_t>{0xFFFFFFu}));
    });
}

// The mouse lands on the window the system finds under the point, as a real click would.
void ClickAt(HWND form, POINT client, std::vector<std::string>* missed = nullptr) {
    // ClientToScreen and ScreenToClient change the point they are given, so each step works on a
    // copy.
    POINT screen = client;
    ClientToScreen(form, &screen);
    // The search passes over hidden and disabled windows and over those that report themselves
    // transparent to the mouse. It is done on the real screen, so the form must not be covered at
    // that point.
    HWND target = WindowFromPoint(screen);
    POINT local = screen;
    ScreenToClient(target, &local);
    Mouse(target, WM_LBUTTONDOWN, local.x, local.y, MK_LBUTTON);
    // The release carries no button flag, because the flags tell which buttons are still down.
    Mouse(target, WM_LBUTTONUP, local.x, local.y);
}

TEST_F(WindowlessWin32Test, TheMouseOverALabelIsTheLabelsWhileItIsEnabled) {
    auto* group = Add<GroupBox>(&form, "GroupBox1", 10, 10, 300, 120);
    group->SetCaption("录像模式");
    // Its place counts from the group box, so on the form it starts at 10 + 20 = 30 and 10 + 30 =
    // 40.
    auto* boxed = Add<Label>(group, "BoxedLabel", 20, 30, 100, 16);
    boxed->SetCaption("主码流");
    auto* direct = Add<Label>(&form, "DirectLabel", 20, 200, 100, 16);
    direct->SetCaption("子码流");
    std::vector<std::string> events;
    // The list type is spelled out because labels and a form have different pointer types and no
    // common one can be deduced. The form is included so that clicks which miss a label are
    // recorded too.
    for (Control* c : std::initializer_list<Control*>{boxed, direct, &form}) {
        c->OnMouseDown = [&events](Control& at, MouseButton, unsigned, int x, int y) {
            events.push_back(at.Name() + " down " + std::to_string(x) + "," + std::to_string(y));
        };
        c->OnClick = [&events](Control& at) { events.push_back(at.Name() + " click"); };
    }
    Run(form, [&](Form& f) {
        // Inside the group box: the box lets the mouse through to the form's window, which
        // finds the label in the box.
        ClickAt(Hwnd(f), {10 + 20 + 5, 10 + 30 + 4});
        ClickAt(Hwnd(f), {20 + 7, 200 + 3});
        // Positions arrive relative to the label: the first click is at 35,44 on the form, and the
        // label starts at 30,40, which leaves 5,4.
        EXPECT_EQ(events, (std::vector<std::string>{"BoxedLabel down 5,4", "BoxedLabel click",
                                                    "DirectLabel down 7,3", "DirectLabel click"}));
        events.clear();
        // Disabled, a label leaves the mouse to what is below it.
        direct->SetEnabled(false);
        ClickAt(Hwnd(f), {20 + 7, 200 + 3});
        // The same click now reaches the form and is given in the form's own coordinates, 27,203,
        // instead of 7,3.
        EXPECT_EQ(events, (std::vector<std::string>{"TestForm down 27,203", "TestForm click"}));
        events.clear();
        // Beside the label: the form's.
        ClickAt(Hwnd(f), {200, 250});
        EXPECT_EQ(events, (std::vector<std::string>{"TestForm down 200,250", "TestForm click"}));
    });
}

TEST_F(WindowlessWin32Test, APressOnAShapeKeepsTheMouseUntilTheRelease) {
    auto* panel = Add<Panel>(&form, "AlarmPanel", 10, 10, 100, 50);
    // The two cells share the panel without a gap: the first covers columns 0 to 49, the second 50
    // to 99. No handler is set for presses, so a press adds no event of its own.
    auto* cell0 = Add<Shape>(panel, "MotionCell0", 0, 0, 50, 50);
    auto* cell1 = Add<Shape>(panel, "MotionCell1", 50, 0, 50, 50);
    std::vector<std::string> events;
    for (Shape* cell : {cell0, cell1}) {
        cell->OnMouseMove = [&events](Control& at, unsigned, int x, int y) {
            events.push_back(at.Name() + " move " + std::to_string(x) + "," + std::to_string(y));
        };
        cell->OnMouseUp = [&events](Control& at, MouseButton b, unsigned, int x, int y) {
            events.push_back(at.Name() + (b == MouseButton::Right ? " right" : " left") + " up " +
                             std::to_string(x) + "," + std::to_string(y));
        };
        cell->OnClick = [&events](Control& at) { events.push_back(at.Name() + " click"); };
    }
    Run(form, [&](Form&) {
        HWND h = Hwnd(*panel);
        // The press at column 10 gives the mouse to the first cell. The move and the release at
        // column 60 lie over the second cell, yet they go to the first and are counted from its
        // corner, so they report 60,10.
        Mouse(h, WM_RBUTTONDOWN, 10, 10, MK_RBUTTON);
        Mouse(h, WM_MOUSEMOVE, 60, 10, MK_RBUTTON);
        Mouse(h, WM_RBUTTONUP, 60, 10);
        // After the release the cell under the pointer gets the mouse again: column 60 is 10 in
        // the second cell.
        Mouse(h, WM_MOUSEMOVE, 60, 10);
        Mouse(h, WM_LBUTTONDOWN, 70, 20, MK_LBUTTON);
        Mouse(h, WM_LBUTTONUP, 71, 21);
    });
    // The right button gives a release but no click. The left release at 71,21 becomes 21,21 in
    // the second cell, and its click follows the release.
    EXPECT_EQ(events,
              (std::vector<std::string>{"MotionCell0 move 60,10", "MotionCell0 right up 60,10",
                                        "MotionCell1 move 10,10", "MotionCell1 left up 21,21",
                                        "MotionCell1 click"}));
}

TEST_F(WindowlessWin32Test, APagesWindowsAreMadeWhenItFirstShowsWithEverythingSetBefore) {
    // The first sheet is the one that shows at the start, so the second, which holds the controls
    // under test, stays hidden until its tab is clicked.
    auto* pages = Add<PageControl>(&form, "PageControl1", 10, 10, 400, 300);
    new TabSheet(pages, "TabSheet1", "基本设置");
    auto* second = new TabSheet(pages, "TabSheet2", "报警设置");
    auto* edit = Add<Edit>(second, "EditUser", 10, 10, 120, 20);
    auto* box = Add<CheckBox>(second, "CheckBox1", 10, 40, 120, 20);
    auto* combo = Add<ComboBox>(second, "ComboBox1", 10, 70, 120, 20);
    auto* view = Add<ListView>(second, "ChnListView", 150, 10, 200, 120);
    // These values are set before the form has been shown, further ones below while it is open
    // with the page still hidden. Both kinds must reach the windows when they are made.
    edit->SetText("before");
    box->SetCaption("启用报警");
    combo->SetItems({"定时录像", "报警录像"});
    view->Checkboxes = true;
    view->AddColumn("通道", 80);
    view->AddItem("通道1");
    Run(form, [&](Form& f) {
        HWND top = Hwnd(f);
        // The form is up at this point, but neither the second sheet nor its children have a
        // window.
        for (const char* name : {"TabSheet2", "EditUser", "CheckBox1", "ComboBox1", "ChnListView"})
            EXPECT_EQ(FindByName(top, name), nullptr) << name;
        // Set while the page has no windows: kept by the objects.
        edit->SetText("张三");
        box->SetChecked(true);
        combo->SetItemIndex(1);
        view->SetChecked(0, true);
        // Tabs count from 0, so this opens the second page, and the window handles below can be
        // looked up only after it.
        ASSERT_TRUE(ClickTab(Hwnd(*pages), 1));
        HWND e = FindByName(top, "EditUser"), b = FindByName(top, "CheckBox1"),
             c = FindByName(top, "ComboBox1"), v = FindByName(top, "ChnListView");
        ASSERT_TRUE(e && b && c && v);
        EXPECT_EQ(e, Hwnd(*edit));
        EXPECT_TRUE(IsWindowVisible(e));
        EXPECT_EQ(GetParent(e), FindByName(top, "TabSheet2"));
        // The text set last wins: "before" was replaced while the page had no windows.
        EXPECT_EQ(TextOf(e), "张三");
        EXPECT_EQ(TextOf(b), "启用报警");
        EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(SendMessageW(c, CB_GETCOUNT, 0, 0), 2);
        // A list item keeps its check box as a state image number in bits 12 to 15, counted from
        // 1. 1 is unchecked and 2 is checked, so 0x2000 shifted down gives 2.
        EXPECT_EQ(SendMessageW(v, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK) >> 12, 2);
        // Back and forth: the same windows, hidden and shown.
        ASSERT_TRUE(ClickTab(Hwnd(*pages), 0));
        // Leaving the page hides its windows but keeps them. The handle is still good, and
        // returning must find the same one, not a new window.
        EXPECT_FALSE(IsWindowVisible(e));
        ASSERT_TRUE(ClickTab(Hwnd(*pages), 1));
        EXPECT_EQ(FindByName(top, "EditUser"), e);
        EXPECT_TRUE(IsWindowVisible(e));
    });
}

TEST_F(WindowlessWin32Test, DisplayFieldsReachTheWindowsWithoutATurnOfTheLoop) {
    auto* button = Add<Button>(&form, "BitBtn1", 10, 10, 80, 25);
    auto* view = Add<ListView>(&form, "ChnListView", 10, 40, 200, 100);
    auto* bar = Add<TrackBar>(&form, "TrackBar1", 10, 150, 200, 30);
    bar->SetRange(0, 10);
    auto* combo = Add<ComboBox>(&form, "ComboBox1", 220, 10, 120, 20);
    // With twelve entries the list is longer than the count of 3 set later, so it is the count
    // that limits the height of the opened list.
    combo->SetItems({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    auto* panel = Add<Panel>(&form, "AlarmPanel", 220, 150, 60, 60);
    panel->BevelOuter = Panel::Bevel::None;
    panel->SetColor(clBlack);
    auto* cell = Add<Shape>(panel, "MotionCell0", 0, 0, 30, 30);
    // The brush and the pen start out black like the panel, so the pixel can turn lime only
    // through the change of brush.
    cell->BrushColor = clBlack;
    cell->PenColor = clBlack;
    // The reader asks the window and not the object, because the object would give the new value
    // even if the window had not been told.
    struct Case {
        const char* field;
        std::function<LRESULT()> read;  // what the window shows
        std::function<void()> change;
    };
    auto dropped_height = [combo] {
        RECT r{};
        // The system answers with a rectangle that includes the list as it would open, so the list
        // need not be opened to measure it.
        SendMessageW(Hwnd(*combo), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
        return LRESULT{r.bottom - r.top};
    };
    auto cell_pixel = [panel] {
        // Sends the paint for the invalid area at once instead of leaving it to the message queue,
        // so the pixel is current without a turn of the loop. Pixel 15,15 is the middle of the 30
        // by 30 cell.
        UpdateWindow(Hwnd(*panel));
        return LRESULT(CaptureWindow(Hwnd(*panel), false).Pixel(15, 15));
    };
    // The entries can be built before the form is shown because they hold only pointers. The
    // handles are fetched when a reader runs, which has to be inside Run, while the windows exist.
    const std::vector<Case> cases = {
        {"Default",
         [button] { return GetWindowLongPtrW(Hwnd(*button), GWL_STYLE) & BS_DEFPUSHBUTTON; },
         [button] { button->Default = true; }},
        {"Checkboxes",
         [view] {
             return SendMessageW(Hwnd(*view), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) &
                    LVS_EX_CHECKBOXES;
         },
         [view] { view->Checkboxes = true; }},
        {"ReadOnlyCaptions",
         [view] { return GetWindowLongPtrW(Hwnd(*view), GWL_STYLE) & LVS_EDITLABELS; },
         [view] { view->ReadOnlyCaptions = true; }},
        {"Frequency", [bar] { return SendMessageW(Hwnd(*bar), TBM_GETNUMTICS, 0, 0); },
         [bar] { bar->Frequency = 5; }},
        {"DropDownCount", dropped_height, [combo] { combo->DropDownCount = 3; }},
        {"BrushColor", cell_pixel, [cell] { cell->BrushColor = clLime; }},
    };
    Run(form, [&](Form&) {
        // No messages are pumped between the change and the second reading, so a field that waited
        // for the loop would still give its old value and fail.
        for (const Case& c : cases) {
            const LRESULT before = c.read();
            c.change();
            EXPECT_NE(c.read(), before) << c.field;
        }
        // The loop asks only for a difference. The brush case has run by now, so the cell must
        // also have exactly the lime it was given.
        EXPECT_EQ(cell_pixel(), LRESULT{0x00FF00});
    });
}

}  // namespace
