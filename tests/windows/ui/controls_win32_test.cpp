// The setter and event rules of the control library when the events come from real windows:
// the messages a user's action produces reach the same setters, and the library's own updates
// of the windows fire nothing twice.
#include <gtest/gtest.h>

#include "platform/ui/testing.h"
#include "platform/ui/ui.h"
#include "windows/support/win_ui.h"
#include "windows/ui/ui_fixture.h"

namespace {

using namespace ui;
using namespace wintest;

// Controls go on the form first, and the window checks go in the callback given to Run. Handles
// are meant for use inside that callback: once Run returns they are zero again, as the first test
// checks. Expectations usually look at both the object and its window, since each holds its own
// copy of the state.
class ControlsWin32Test : public Win32UiTest {
  protected:
    // Google Test builds a new fixture object for each test, so controls and handlers do not carry
    // over from one test to the next.
    Form form{nullptr, "TestForm"};
    void SetUp() override {
        Win32UiTest::SetUp();
        form.SetCaption("测试窗体");
        // The first test reads these numbers back with GetClientRect, and the caption above with
        // TextOf, so change them together.
        form.SetClientSize(420, 320);
    }
    // Creates a control, places it in its parent's coordinates and returns it with its concrete
    // type. The tests do not free the result, except where deletion is what they check. Tab sheets
    // and notebook pages are made with plain new instead, because they are given no bounds.
    template <class T>
    T* Add(Control* parent, const char* name, int left, int top, int width, int height) {
        auto* c = new T(parent, name);
        c->SetBounds(left, top, width, height);
        return c;
    }
};

TEST_F(ControlsWin32Test, WindowsCarryTheirControlsNames) {
    auto* panel = Add<Panel>(&form, "Panel1", 10, 10, 200, 100);
    auto* edit = Add<Edit>(panel, "EditUser", 5, 5, 100, 20);
    Run(form, [&](Form& f) {
        HWND top = Hwnd(f);
        ASSERT_TRUE(IsWindow(top));
        EXPECT_EQ(NameOf(top), "TestForm");
        EXPECT_EQ(TextOf(top), "测试窗体");
        // The edit sits inside the panel, not directly on the form, so this also shows that the
        // search goes below the first level of children.
        HWND h = FindByName(top, "EditUser");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h, Hwnd(*edit));
        // NameOf converts to UTF-8, so the raw property is read here to pin down its stored form:
        // a wide, zero-terminated string.
        EXPECT_STREQ(static_cast<const wchar_t*>(GetPropW(h, L"QuenmarName")), L"EditUser");
        EXPECT_EQ(GetParent(h), Hwnd(*panel));
        RECT r;
        GetWindowRect(h, &r);
        // GetWindowRect answers in screen coordinates. A RECT has the layout of two POINTs, so
        // mapping 2 points moves both corners into the panel's client area, where left can be
        // compared with the 5 given to Add.
        MapWindowPoints(nullptr, Hwnd(*panel), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, 5);
        EXPECT_EQ(r.right - r.left, 100);
        RECT client;
        GetClientRect(top, &client);
        // A client rectangle starts at 0,0, so its right and bottom are the width and height.
        EXPECT_EQ(client.right, 420);
        EXPECT_EQ(client.bottom, 320);
    });
    // The objects outlive their windows.
    EXPECT_EQ(edit->NativeHandle(), 0u);
    EXPECT_EQ(form.NativeHandle(), 0u);
}

TEST_F(ControlsWin32Test, CheckBoxClickTogglesOnceAndDisabledBoxIgnoresIt) {
    auto* box = Add<CheckBox>(&form, "CheckBox1", 10, 10, 120, 20);
    box->SetCaption("启用报警");
    Counter clicks;
    box->OnClick = clicks.Handler();
    Run(form, [&](Form&) {
        HWND h = Hwnd(*box);
        // Click uses SendMessageW, which returns after the button has handled the message, so the
        // count can be read at once without pumping messages.
        Click(h);
        EXPECT_EQ(clicks.n, 1);
        EXPECT_TRUE(box->Checked());
        EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_CHECKED);
        box->SetChecked(false);  // programmatic: one click event, the window follows
        EXPECT_EQ(clicks.n, 2);
        EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        box->SetEnabled(false);
        EXPECT_FALSE(IsWindowEnabled(h));
        // A sent message reaches a disabled window, unlike real mouse input. Count, object state
        // and check mark must therefore all stay as they were.
        Click(h);
        EXPECT_EQ(clicks.n, 2);
        EXPECT_FALSE(box->Checked());
        EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    });
}

TEST_F(ControlsWin32Test, RadioButtonClickUnchecksItsSiblingsWindows) {
    auto* group = Add<GroupBox>(&form, "GroupBox1", 10, 10, 200, 100);
    auto* a = Add<RadioButton>(group, "A", 10, 20, 80, 20);
    auto* b = Add<RadioButton>(group, "B", 10, 45, 80, 20);
    // Set before there are windows, so the check mark tested first inside Run shows that the state
    // is handed over when the window is made.
    a->SetChecked(true);
    Counter b_clicks;
    b->OnClick = b_clicks.Handler();
    Run(form, [&](Form&) {
        EXPECT_EQ(SendMessageW(Hwnd(*a), BM_GETCHECK, 0, 0), BST_CHECKED);
        Click(Hwnd(*b));
        EXPECT_EQ(b_clicks.n, 1);
        EXPECT_FALSE(a->Checked());
        // The click went to the other button's window; this one has to be cleared as well, or two
        // buttons of the group would look checked.
        EXPECT_EQ(SendMessageW(Hwnd(*a), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(SendMessageW(Hwnd(*b), BM_GETCHECK, 0, 0), BST_CHECKED);
        Click(Hwnd(*b));  // already checked: nothing changes
        EXPECT_EQ(b_clicks.n, 1);
    });
}

TEST_F(ControlsWin32Test, EditTextFromTheWindowAndFromTheSetterFiresOnce) {
    auto* edit = Add<Edit>(&form, "IPEdit", 10, 10, 150, 20);
    auto* limited = Add<Edit>(&form, "NameEdit", 10, 40, 150, 20);
    auto* read_only = Add<Edit>(&form, "RateEdit", 10, 70, 50, 20);
    auto* password = Add<Edit>(&form, "EditPassword1", 10, 100, 150, 20);
    limited->SetMaxLength(4);
    read_only->SetText("25");
    read_only->SetReadOnly(true);
    password->SetPasswordChar('*');
    Counter changes, limited_changes, read_only_changes;
    edit->OnChange = changes.Handler();
    limited->OnChange = limited_changes.Handler();
    read_only->OnChange = read_only_changes.Handler();
    Run(form, [&](Form&) {
        HWND h = Hwnd(*edit);
        SetEditText(h, "192.168.1.10");
        EXPECT_EQ(changes.n, 1);
        EXPECT_EQ(edit->Text(), "192.168.1.10");
        edit->SetText("10.0.0.1");
        // One event from the window plus one from the setter. A count of 3 would mean that the
        // setter's own update of the window had come back as a second change.
        EXPECT_EQ(changes.n, 2);
        EXPECT_EQ(TextOf(h), "10.0.0.1");
        Type(h, "5中");
        EXPECT_EQ(changes.n, 4);
        EXPECT_EQ(edit->Text(), "10.0.0.15中");

        // An edit's text limit does not apply to WM_SETTEXT, so the library has to do the cutting.
        // The limit of 4 counts characters, not UTF-8 bytes: five characters lose the last one.
        // Writing the shortened text back to the window must not add a second event.
        SetEditText(Hwnd(*limited), "中文abc");
        EXPECT_EQ(limited->Text(), "中文ab");
        EXPECT_EQ(TextOf(Hwnd(*limited)), "中文ab");
        EXPECT_EQ(limited_changes.n, 1);

        // ES_READONLY stops typing but not WM_SETTEXT, so the window would accept 99. The test
        // expects the object to keep 25, put it back in the window and fire nothing.
        SetEditText(Hwnd(*read_only), "99");
        EXPECT_EQ(read_only->Text(), "25");
        EXPECT_EQ(TextOf(Hwnd(*read_only)), "25");
        EXPECT_EQ(read_only_changes.n, 0);
        EXPECT_TRUE(GetWindowLongPtrW(Hwnd(*read_only), GWL_STYLE) & ES_READONLY);

        EXPECT_EQ(SendMessageW(Hwnd(*password), EM_GETPASSWORDCHAR, 0, 0), L'*');
    });
}

TEST_F(ControlsWin32Test, KeysReachTheFocusedEditsEvents) {
    auto* edit = Add<Edit>(&form, "PortEdit", 10, 10, 100, 20);
    auto* other = Add<Edit>(&form, "Other", 10, 40, 100, 20);
    std::vector<std::pair<int, int>> keys;  // (down 1 / up 2, key)
    edit->OnKeyDown = [&](Control&, int key, unsigned) { keys.emplace_back(1, key); };
    edit->OnKeyUp = [&](Control&, int key, unsigned) { keys.emplace_back(2, key); };
    Run(form, [&](Form& f) {
        // Key sends straight to the edit's window, so this part does not depend on which control
        // has the focus.
        Key(Hwnd(*edit), VK_RETURN);
        EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{1, VK_RETURN}, {2, VK_RETURN}}));
        // Focus is checked in both directions: a Win32 focus change must show in ActiveControl,
        // and the library's SetFocus must move the Win32 focus.
        SetFocus(Hwnd(*other));
        EXPECT_EQ(f.ActiveControl(), other);
        edit->SetFocus();
        EXPECT_EQ(GetFocus(), Hwnd(*edit));
    });
}

TEST_F(ControlsWin32Test, SpinEditArrowsClampThroughTheObject) {
    auto* spin = Add<SpinEdit>(&form, "SpinEdit1", 10, 10, 80, 20);
    spin->SetMinValue(1);
    spin->SetMaxValue(60);
    // One below the maximum, so the first press up makes a change and the second one meets the
    // limit.
    spin->SetValue(59);
    Counter changes;
    spin->OnChange = changes.Handler();
    Run(form, [&](Form&) {
        // The arrows are expected directly after the edit in the Z order. The class name check
        // stops the test here if another window gets in between, before notifications are sent in
        // its name.
        HWND arrows = GetWindow(Hwnd(*spin), GW_HWNDNEXT);
        wchar_t cls[64] = {};
        GetClassNameW(arrows, cls, 64);
        ASSERT_STREQ(cls, UPDOWN_CLASSW);
        // PressArrow sends just the UDN_DELTAPOS notification and does not move the up-down
        // control itself, so the 60 has to come from the object and be written to the edit by it.
        PressArrow(arrows, 1);
        PressArrow(arrows, 1);  // at MaxValue: clamped, no change
        EXPECT_EQ(spin->Value(), 60);
        EXPECT_EQ(changes.n, 1);
        EXPECT_EQ(TextOf(Hwnd(*spin)), "60");
        Key(Hwnd(*spin), VK_DOWN);
        EXPECT_EQ(spin->Value(), 59);
        EXPECT_EQ(changes.n, 2);
    });
}

TEST_F(ControlsWin32Test, ComboSelectionFromTheWindowFiresAndTheIndexSetterDoesNot) {
    auto* combo = Add<ComboBox>(&form, "ComboBox1", 10, 10, 120, 20);
    combo->SetItems({"COM1", "COM2", "COM3"});
    combo->SetItemIndex(0);
    Counter changes, clicks;
    combo->OnChange = changes.Handler();
    combo->OnClick = clicks.Handler();
    Run(form, [&](Form&) {
        HWND h = Hwnd(*combo);
        EXPECT_EQ(SendMessageW(h, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 0);
        // CB_SETCURSEL sends no notification, so the helper adds CBN_SELCHANGE. That single
        // message must fire OnChange and OnClick once each.
        SelectCombo(h, 2);
        EXPECT_EQ(changes.n, 1);
        EXPECT_EQ(clicks.n, 1);
        EXPECT_EQ(combo->ItemIndex(), 2);
        EXPECT_EQ(combo->Text(), "COM3");
        combo->SetItemIndex(1);
        EXPECT_EQ(changes.n, 1);
        EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 1);
        // New items drop the selection: the window reports -1 (CB_ERR), and the change count stays
        // at 1.
        combo->SetItems({"录像", "报警"});
        EXPECT_EQ(SendMessageW(h, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), -1);
        EXPECT_EQ(changes.n, 1);
    });
}

TEST_F(ControlsWin32Test, ListBoxRowClickSelectsThroughTheObject) {
    auto* list = Add<ListBox>(&form, "ListBoxUser", 10, 10, 150, 100);
    list->SetItems({"系统管理员", "张三", "李四"});
    Counter clicks;
    list->OnClick = clicks.Handler();
    Run(form, [&](Form&) {
        HWND h = Hwnd(*list);
        EXPECT_EQ(SendMessageW(h, LB_GETCOUNT, 0, 0), 3);
        SelectListBox(h, 1);
        EXPECT_EQ(list->ItemIndex(), 1);
        EXPECT_TRUE(list->Selected(1));
        EXPECT_EQ(clicks.n, 1);
        list->Delete(1);  // the selected row goes: no selection
        EXPECT_EQ(SendMessageW(h, LB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(ListBoxSelection(h), -1);
        // Two rows are left after the deletion, so index 1 is now the former third row. Neither
        // Delete nor the index setter adds a click.
        list->SetItemIndex(1);
        EXPECT_EQ(ListBoxSelection(h), 1);
        EXPECT_EQ(clicks.n, 1);
    });
}

TEST_F(ControlsWin32Test, ListViewCheckAndSelectionFromTheWindowFireOncePerRow) {
    auto* view = Add<ListView>(&form, "LinkChnListView", 10, 10, 300, 200);
    view->Checkboxes = true;
    view->GridLines = true;
    view->RowSelect = true;
    view->AddColumn("通道", 100);
    view->AddColumn("名称", 100);
    // Three sub-items for a list with one column besides the caption: the first is visible, and
    // the other two can be read from the object alone.
    view->AddItem("通道1", {"前门", "hidden1", "hidden2"});
    view->AddItem("通道2", {"后门"});
    std::vector<int> changed;
    // Records the row of each event, so a repeated or misplaced event shows up as a wrong list and
    // not just a wrong count.
    view->OnChange = [&](Control&) { changed.push_back(view->ChangedIndex()); };
    Run(form, [&](Form&) {
        HWND h = Hwnd(*view);
        const auto ex = SendMessageW(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
        EXPECT_TRUE(ex & LVS_EX_CHECKBOXES);
        EXPECT_TRUE(ex & LVS_EX_GRIDLINES);
        EXPECT_TRUE(ex & LVS_EX_FULLROWSELECT);
        ASSERT_EQ(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(ListViewColumns(h), 2);
        EXPECT_EQ(ListViewText(h, 0, 0), "通道1");
        EXPECT_EQ(ListViewText(h, 0, 1), "前门");

        CheckListViewRow(h, 1, true);
        EXPECT_EQ(changed, std::vector<int>{1});
        EXPECT_TRUE(view->Checked(1));
        // The setter fires OnChange too, but once: the window's own notice about the new check
        // mark must not add another 0 to the list.
        view->SetChecked(0, true);
        EXPECT_EQ(changed, (std::vector<int>{1, 0}));
        EXPECT_TRUE(ListViewChecked(h, 0));

        changed.clear();
        // The helper first clears the selection of all rows, which changes nothing yet. Row 1 then
        // gains selection and focus together, and this must count as one event.
        SelectListViewRow(h, 1);
        EXPECT_EQ(changed, std::vector<int>{1});
        EXPECT_EQ(view->ItemIndex(), 1);
        SelectListViewRow(h, 0);  // row 1 loses the selection, row 0 gets it
        EXPECT_EQ(changed, (std::vector<int>{1, 1, 0}));
        EXPECT_EQ(view->ItemIndex(), 0);
        EXPECT_EQ(view->SelCount(), 1);

        // Sub-items past the visible columns stay in the object only.
        view->SetSubItem(1, 4, "x");
        EXPECT_EQ(view->SubItem(1, 4), "x");
        EXPECT_EQ(view->SubItem(0, 2), "hidden2");
        EXPECT_EQ(ListViewText(h, 1, 1), "后门");
        // Sub-items are counted without the caption, so sub-item 0 appears in window column 1.
        view->SetSubItem(1, 0, "侧门");
        EXPECT_EQ(ListViewText(h, 1, 1), "侧门");

        view->AddItem("通道3");
        EXPECT_EQ(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0), 3);
        EXPECT_EQ(ListViewText(h, 2, 0), "通道3");
        // The rows below move up: 通道2 goes from row 1 to row 0 and keeps its tick.
        view->DeleteItem(0);
        EXPECT_EQ(ListViewText(h, 0, 0), "通道2");
        EXPECT_TRUE(ListViewChecked(h, 0));
    });
}

TEST_F(ControlsWin32Test, MirroredTrackBarsDoNotLoop) {
    auto* a = Add<TrackBar>(&form, "FrameRateTrackBar", 10, 10, 200, 24);
    auto* b = Add<TrackBar>(&form, "SubFrameRateTrackBar", 10, 40, 200, 24);
    a->SetRange(1, 25);
    b->SetRange(1, 25);
    int fired = 0;
    // Each handler sets the other bar, and the chain ends because setting a position the bar
    // already has fires nothing. Dragging a to 12 fires a, which sets b and fires it; b then sets
    // a to 12 again, and the count stops at 2.
    a->OnChange = [&](Control&) {
        ++fired;
        b->SetPosition(a->Position());
    };
    b->OnChange = [&](Control&) {
        ++fired;
        a->SetPosition(b->Position());
    };
    Run(form, [&](Form&) {
        // The drag sends two WM_HSCROLL messages, one for the movement and one for letting go. The
        // second finds the position unchanged and must not fire again.
        DragTrackBar(Hwnd(*a), 12);
        EXPECT_EQ(fired, 2);
        EXPECT_EQ(a->Position(), 12);
        EXPECT_EQ(b->Position(), 12);
        EXPECT_EQ(TrackBarPosition(Hwnd(*b)), 12);
        b->SetPosition(500);  // clamped to 25
        // The clamped change of b is the third event and its copy in a the fourth.
        EXPECT_EQ(fired, 4);
        EXPECT_EQ(TrackBarPosition(Hwnd(*a)), 25);
    });
}

TEST_F(ControlsWin32Test, TimePickerChangeFromTheWindowFiresAndSetTimeDoesNot) {
    auto* picker = Add<DateTimePicker>(&form, "DateTimePicker1", 10, 10, 105, 21);
    picker->SetTime(3600);
    Counter changes;
    picker->OnChange = changes.Handler();
    Run(form, [&](Form&) {
        HWND h = Hwnd(*picker);
        EXPECT_EQ(PickerTime(h), 3600);
        SetPickerTime(h, 8 * 3600 + 30 * 60 + 5);
        // 8 * 3600 + 30 * 60 + 5 = 28800 + 1800 + 5 = 30605 seconds since midnight.
        EXPECT_EQ(picker->Time(), 30605);
        EXPECT_EQ(changes.n, 1);
        picker->SetTime(23 * 3600);
        EXPECT_EQ(PickerTime(h), 23 * 3600);
        EXPECT_EQ(changes.n, 1);
    });
}

TEST_F(ControlsWin32Test, PageControlShowsVisibleTabsAndPutsARefusedTabBack) {
    auto* pages = Add<PageControl>(&form, "PageControl1", 10, 10, 300, 200);
    auto* one = new TabSheet(pages, "TabSheet1", "基本设置");
    auto* two = new TabSheet(pages, "TabSheet2", "报警设置");
    auto* three = new TabSheet(pages, "TabSheet3", "录像设置");
    auto* on_three = Add<Button>(three, "B3", 10, 10, 60, 22);
    // A hidden sheet has no tab, so window tab numbers and sheet numbers differ: the third sheet
    // is tab 1 until the second is shown again.
    two->SetTabVisible(false);
    Counter changes;
    pages->OnChange = changes.Handler();
    bool allow = true;
    // The handler reads the flag at the time of the call, so the test can start refusing changes
    // halfway through.
    pages->OnChanging = [&](PageControl&, bool& ok) { ok = allow; };
    Run(form, [&](Form&) {
        HWND h = Hwnd(*pages);
        ASSERT_EQ(TabCount(h), 2);
        EXPECT_EQ(TabText(h, 0), "基本设置");
        EXPECT_EQ(TabText(h, 1), "录像设置");
        EXPECT_TRUE(IsWindowVisible(Hwnd(*one)));
        EXPECT_FALSE(IsWindowVisible(Hwnd(*on_three)));

        EXPECT_TRUE(ClickTab(h, 1));
        EXPECT_EQ(pages->ActivePage(), three);
        EXPECT_EQ(changes.n, 1);
        EXPECT_TRUE(IsWindowVisible(Hwnd(*on_three)));
        EXPECT_FALSE(IsWindowVisible(Hwnd(*one)));

        allow = false;
        // The result is left unread because a refusal may come before the switch or be undone
        // after it. What counts is the outcome: same page, tab 1 selected, no further OnChange.
        ClickTab(h, 0);
        EXPECT_EQ(pages->ActivePage(), three);
        EXPECT_EQ(CurrentTab(h), 1);
        EXPECT_EQ(changes.n, 1);

        // The second sheet's tab goes in at index 1, so the unchanged active page moves from tab 1
        // to tab 2.
        two->SetTabVisible(true);
        ASSERT_EQ(TabCount(h), 3);
        EXPECT_EQ(TabText(h, 1), "报警设置");
        EXPECT_EQ(CurrentTab(h), 2);
        pages->SetActivePage(one);  // programmatic: no event
        EXPECT_EQ(CurrentTab(h), 0);
        EXPECT_EQ(changes.n, 1);
        three->SetCaption("录像");
        EXPECT_EQ(TabText(h, 2), "录像");
    });
}

TEST_F(ControlsWin32Test, TabSetRefusedChangePutsTheTabBack) {
    auto* tabs = Add<TabSet>(&form, "SelectChnTabSet", 10, 10, 300, 24);
    tabs->SetTabs({" 1", " 2", " 3"});
    // Set before the handler is attached, so the list of asked indexes starts with the first
    // click.
    tabs->SetTabIndex(0);
    std::vector<int> asked;
    tabs->OnTabChange = [&](TabSet&, int index, bool& allow) {
        asked.push_back(index);
        allow = index != 2;
    };
    Run(form, [&](Form&) {
        HWND h = Hwnd(*tabs);
        ClickTab(h, 1);
        EXPECT_EQ(tabs->TabIndex(), 1);
        ClickTab(h, 2);
        EXPECT_EQ(tabs->TabIndex(), 1);
        EXPECT_EQ(CurrentTab(h), 1);
        // One question for each click: putting the refused tab back to 1 must not ask again.
        EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    });
}

TEST_F(ControlsWin32Test, NotebookShowsOnlyItsCurrentPage) {
    auto* book = Add<Notebook>(&form, "NotebookUser", 10, 10, 300, 200);
    auto* p0 = new Panel(book, "page0");
    auto* p1 = new Panel(book, "page1");
    auto* edit = Add<Edit>(p1, "EditUser", 10, 10, 100, 20);
    Run(form, [&](Form&) {
        EXPECT_TRUE(IsWindowVisible(Hwnd(*p0)));
        // The page not shown yet has no windows.
        EXPECT_EQ(Hwnd(*p1), nullptr);
        EXPECT_EQ(Hwnd(*edit), nullptr);
        // The page's windows are used right after this call without pumping messages, so they have
        // to be created during it.
        book->SetPageIndex(1);
        RECT r;
        GetClientRect(Hwnd(*p1), &r);
        EXPECT_EQ(r.right, 300);  // pages fill the notebook
        EXPECT_FALSE(IsWindowVisible(Hwnd(*p0)));
        EXPECT_TRUE(IsWindowVisible(Hwnd(*edit)));
    });
}

TEST_F(ControlsWin32Test, ControlsMadeWhileShownGetWindowsAndLoseThemWhenDeleted) {
    auto* pages = Add<PageControl>(&form, "PageControl1", 10, 10, 300, 200);
    new TabSheet(pages, "TabSheet1", "一");
    Run(form, [&](Form& f) {
        auto* panel = Add<Panel>(&f, "AddedPanel", 10, 220, 200, 60);
        auto* button = Add<Button>(panel, "AddedButton", 5, 5, 80, 24);
        auto* sheet = new TabSheet(pages, "TabSheet2", "二");
        // Messages are pumped before the first look at the new windows, whereas the deletions
        // further down are checked at once.
        ProcessMessages();
        HWND h = FindByName(Hwnd(f), "AddedButton");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h, Hwnd(*button));
        EXPECT_EQ(GetParent(h), Hwnd(*panel));
        EXPECT_TRUE(IsWindowVisible(h));
        EXPECT_EQ(TabCount(Hwnd(*pages)), 2);
        delete sheet;
        EXPECT_EQ(TabCount(Hwnd(*pages)), 1);
        // The button's window must go with its parent panel. The check uses the saved handle h,
        // because the panel and its contents should not be touched through their pointers after
        // this.
        delete panel;
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(FindByName(Hwnd(f), "AddedButton"), nullptr);
    });
}

TEST_F(ControlsWin32Test, ShapeMouseEventsInClientCoordinates) {
    auto* shape = Add<Shape>(&form, "Shape1", 50, 50, 40, 30);
    std::vector<std::string> events;
    shape->OnMouseDown = [&](Control&, MouseButton b, unsigned shift, int x, int y) {
        events.push_back("down " + std::to_string(x) + "," + std::to_string(y) +
                         (b == MouseButton::Left ? " left" : " other") +
                         ((shift & ssLeft) ? " +left" : ""));
    };
    shape->OnMouseMove = [&](Control&, unsigned, int x, int y) {
        events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    shape->OnMouseUp = [&](Control&, MouseButton, unsigned, int x, int y) {
        events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    shape->OnClick = [&](Control&) { events.push_back("click"); };
    Run(form, [&](Form&) {
        // The shape has no window: its parent's window hands it the mouse over it.
        EXPECT_EQ(Hwnd(*shape), nullptr);
        HWND h = Hwnd(form);
        // The shape starts at 50,50 in the form, so 55,57 arrives as 5,7 and 59,58 as 9,8.
        Mouse(h, WM_LBUTTONDOWN, 55, 57, MK_LBUTTON);
        Mouse(h, WM_MOUSEMOVE, 59, 58, MK_LBUTTON);
        // No key flag here: in WM_LBUTTONUP the left button already counts as released. The click
        // is expected after the up event.
        Mouse(h, WM_LBUTTONUP, 59, 58);
    });
    EXPECT_EQ(events,
              (std::vector<std::string>{"down 5,7 left +left", "move 9,8", "up 9,8", "click"}));
}

TEST_F(ControlsWin32Test, CanvasOperationsAreLoggedAndDrawn) {
    auto* panel = Add<Panel>(&form, "AlarmPanel", 20, 20, 60, 60);
    // A bevel would be drawn over the panel's edge, where the pixel at 0,30 is tested below.
    panel->BevelOuter = Panel::Bevel::None;
    Run(form, [&](Form&) {
        // Carries out the form's pending painting now, so that it does not come later and cover
        // what the canvas draws.
        UpdateWindow(Hwnd(form));
        {
            Canvas canvas(*panel);
            // The background colour fills the gaps between the hatch lines, which is why black is
            // expected beside lime below.
            canvas.SetBkColor(clBlack);
            canvas.FillRect({0, 0, 20, 20}, {Brush::Style::Solid, clRed});
            canvas.FillRect({20, 0, 40, 20}, {Brush::Style::DiagCross, clLime});
            canvas.FrameRect({0, 20, 20, 40}, {Brush::Style::Solid, clNavy});
        }
        // GDI may hold drawing calls back in a batch; flushing puts them on the window before it
        // is read.
        GdiFlush();
        ASSERT_EQ(CanvasLog(*panel).size(), 4u);
        // Repainting would run the panel's paint cycle and wipe out the drawing made outside it.
        Capture c = CaptureWindow(Hwnd(*panel), false);
        ASSERT_EQ(c.width, 60);
        EXPECT_EQ(c.Pixel(10, 10), 0xFF0000u);
        // Collecting the colours in a set makes the test independent of where the hatch lines
        // fall. The loops stay 2 pixels inside the rectangle, clear of its neighbours, and every
        // pixel there must be one of the two colours.
        std::set<std::uint32_t> hatch;
        for (int y = 2; y < 18; ++y)
            for (int x = 22; x < 38; ++x) hatch.insert(c.Pixel(x, y));
        EXPECT_EQ(hatch, (std::set<std::uint32_t>{0x000000u, 0x00FF00u}));
        // On the frame's left edge; the pixel at 10,30 lies inside the frame and must still show
        // the panel's face.
        EXPECT_EQ(c.Pixel(0, 30), 0x000080u);
        // A COLORREF keeps red in its lowest byte while Pixel returns it in the highest of three,
        // so the channels are reassembled before comparing.
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(c.Pixel(10, 30), (std::uint32_t{GetRValue(face)} << 16) |
                                       (std::uint32_t{GetGValue(face)} << 8) | GetBValue(face));
    });
}

}  // namespace
