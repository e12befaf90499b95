// An edit's limit counts bytes of the system code page in a real edit window: characters typed
// through WM_CHAR and text pasted through the clipboard stop where the text would pass it, at a
// character, and the object and the window hold the same text. The suite runs this both in
// Wine's default code page (1252, where a Chinese character is the one byte of its "?") and
// under GBK (two bytes each).
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/testing.h"
#include "platform/ui/ui.h"
#include "windows/support/win_ui.h"
#include "windows/ui/ui_fixture.h"

namespace {

using namespace ui;
using namespace wintest;

std::string Times(int n, const std::string& s) {
    std::string all;
    for (int i = 0; i < n; ++i) all += s;
    return all;
}

void PutOnClipboard(const std::string& utf8) {
    const std::wstring w = Wide(utf8);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(data), w.c_str(), (w.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

class EditLimitsWin32Test : public Win32UiTest {
  protected:
    Form form{nullptr, "TestForm"};
    bool Gbk() const { return GetACP() == 936; }
};

TEST_F(EditLimitsWin32Test, TypingAndPastingStopAtTheLimitInBytes) {
    ASSERT_TRUE(GetACP() == 936 || GetACP() == 1252) << GetACP();
    form.SetClientSize(420, 200);
    auto* edit = new Edit(&form, "CameraNameEdit");
    edit->SetBounds(10, 10, 300, 22);
    edit->SetMaxLength(20);
    Counter changes;
    edit->OnChange = changes.Handler();
    enum class By { Typing, Pasting, CtrlV };
    struct Case {
        const char* what;
        int limit;
        std::string stored;
        bool select_all;
        By by;
        std::string input;
        std::string gbk, cp1252;  // what the edit then holds
    };
    const std::string doors14 = Times(14, "门");
    const Case cases[] = {
        {"ASCII typed", 5, "", false, By::Typing, "abcdefg", "abcde", "abcde"},
        {"25 typed into 20 bytes", 20, "", false, By::Typing, Times(25, "门"), Times(10, "门"),
         Times(20, "门")},
        {"typed over the whole text", 20, "Cam No.1", true, By::Typing, Times(25, "北"),
         Times(10, "北"), Times(20, "北")},
        {"a paste longer than the limit, cut at a character", 5, "ab", false, By::Pasting, "门门x",
         "ab门", "ab门门x"},
        {"a paste by the keyboard over the whole text", 20, "Cam No.1", true, By::CtrlV,
         Times(25, "北"), Times(10, "北"), Times(20, "北")},
        {"a stored text longer than the limit is kept", 20, doors14, false, By::Typing, "a门",
         doors14, Times(14, "门") + "a门"},
        {"limit 0 is none", 0, "", false, By::Pasting, Times(25, "门"), Times(25, "门"),
         Times(25, "门")},
        {"a character the code page lacks stays whole", 3, "", false, By::Typing, "a😀", "a😀", "a😀"},
    };
    Run(form, [&](Form&) {
        HWND h = Hwnd(*edit);
        for (const Case& c : cases) {
            edit->SetMaxLength(c.limit);
            edit->SetText(c.stored);
            EXPECT_EQ(TextOf(h), c.stored) << c.what;
            if (c.select_all) {
                SendMessageW(h, EM_SETSEL, 0, -1);
            } else {
                SendMessageW(h, EM_SETSEL, GetWindowTextLengthW(h), GetWindowTextLengthW(h));
            }
            switch (c.by) {
                case By::Typing:
                    for (wchar_t ch : Wide(c.input)) SendMessageW(h, WM_CHAR, ch, 1);
                    break;
                case By::Pasting:
                    PutOnClipboard(c.input);
                    SendMessageW(h, WM_PASTE, 0, 0);
                    break;
                case By::CtrlV:
                    PutOnClipboard(c.input);
                    SendMessageW(h, WM_CHAR, 0x16, 1);
                    break;
            }
            const std::string& expected = Gbk() ? c.gbk : c.cp1252;
            EXPECT_EQ(edit->Text(), expected) << c.what;
            EXPECT_EQ(TextOf(h), expected) << c.what;
        }
        // Deleting from a text over the limit is the user's own edit, and is taken.
        edit->SetMaxLength(20);
        edit->SetText(doors14);
        SendMessageW(h, EM_SETSEL, 0, 1);
        SendMessageW(h, WM_CHAR, VK_BACK, 1);
        EXPECT_EQ(edit->Text(), Times(13, "门"));
        EXPECT_EQ(TextOf(h), Times(13, "门"));
    });
    EXPECT_GT(changes.n, 0);
}

}  // namespace
