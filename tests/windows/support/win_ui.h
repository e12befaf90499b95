// Helpers for the Windows tests that work on the real windows of our forms: finding a control's
// window by its name, sending the messages a user's action produces, answering message boxes
// from a second thread, and saving screenshots.
#pragma once

// <commctrl.h> needs <windows.h> first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "windows/support/png.h"

namespace wintest {

inline std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

inline std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), s.data(), n,
                        nullptr, nullptr);
    return s;
}

// The window's text as UTF-8. Safe from another thread: a window that does not answer within
// a second gives "".
inline std::string TextOf(HWND h) {
    wchar_t buffer[4096] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(h, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer),
                             SMTO_ABORTIFHUNG, 1000, &copied))
        return {};
    return Utf8(std::wstring_view(buffer, copied));
}

// The name the control library gave the window (its control's name), or "".
inline std::string NameOf(HWND h) {
    auto* name = static_cast<const wchar_t*>(GetPropW(h, L"QuenmarName"));
    return name ? Utf8(name) : std::string();
}

namespace detail {
struct NameSearch {
    std::string_view name;
    HWND found;
};
inline BOOL CALLBACK MatchName(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<NameSearch*>(lp);
    if (NameOf(h) != s->name) return TRUE;
    s->found = h;
    return FALSE;
}
}  // namespace detail

// The window of the control named `name`: `top` itself or one of its descendants.
inline HWND FindByName(HWND top, std::string_view name) {
    if (!top) return nullptr;
    if (NameOf(top) == name) return top;
    detail::NameSearch search{name, nullptr};
    EnumChildWindows(top, detail::MatchName, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// ---------------------------------------------------------------------------------------------
// What a user's actions send

inline int ControlId(HWND h) {
    return GetDlgCtrlID(h);
}

inline LRESULT Notify(HWND from, UINT code, NMHDR* hdr) {
    hdr->hwndFrom = from;
    hdr->idFrom = static_cast<UINT_PTR>(ControlId(from));
    hdr->code = code;
    return SendMessageW(GetParent(from), WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

inline void NotifyCommand(HWND from, WORD code) {
    SendMessageW(GetParent(from), WM_COMMAND, MAKEWPARAM(ControlId(from), code),
                 reinterpret_cast<LPARAM>(from));
}

// A click on a button, check box or radio button: the button itself sends BN_CLICKED.
inline void Click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
}

// The whole text of an edit replaced, as pasting over a selection does; a single-line edit sends
// EN_CHANGE itself.
inline void SetEditText(HWND edit, std::string_view text) {
    std::wstring w = Wide(text);
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()));
}

// Typing at the end of the edit's text, one character at a time.
inline void Type(HWND edit, std::string_view text) {
    const int end = GetWindowTextLengthW(edit);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
    for (wchar_t c : Wide(text)) SendMessageW(edit, WM_CHAR, c, 1);
}

inline void Key(HWND h, int key) {
    SendMessageW(h, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    SendMessageW(h, WM_KEYUP, static_cast<WPARAM>(key), static_cast<LPARAM>(0xC0000001u));
}

// Picking an item of a drop-down list.
inline void SelectCombo(HWND combo, int index) {
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    NotifyCommand(combo, CBN_SELCHANGE);
}

inline void SelectListBox(HWND list, int index) {
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    NotifyCommand(list, LBN_SELCHANGE);
}

inline int ListBoxSelection(HWND list) {
    return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
}

// Ticking or clearing a list-view row's check box; the list view sends LVN_ITEMCHANGED.
inline void CheckListViewRow(HWND view, int row, bool checked) {
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageW(view, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

inline void SelectListViewRow(HWND view, int row) {
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED;
    SendMessageW(view, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(view, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// A double click on a list-view row, as the list view reports it.
inline void DoubleClickRow(HWND view, int row) {
    SelectListViewRow(view, row);
    NMITEMACTIVATE hdr{};
    hdr.iItem = row;
    Notify(view, NM_DBLCLK, &hdr.hdr);
}

inline bool ListViewChecked(HWND view, int row) {
    return ((SendMessageW(view, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) &
             LVIS_STATEIMAGEMASK) >>
            12) == 2;
}

inline std::string ListViewText(HWND view, int row, int column) {
    wchar_t buffer[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 512;
    SendMessageW(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return Utf8(buffer);
}

inline int ListViewColumns(HWND view) {
    return static_cast<int>(SendMessageW(
        reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
}

// A click on a tab: TCN_SELCHANGING (which may refuse it), the switch, TCN_SELCHANGE. False
// when the change was refused before the switch.
inline bool ClickTab(HWND tabs, int index) {
    NMHDR hdr{};
    if (Notify(tabs, TCN_SELCHANGING, &hdr)) return false;
    SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    Notify(tabs, TCN_SELCHANGE, &hdr);
    return true;
}

inline int TabCount(HWND tabs) {
    return static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
}
inline int CurrentTab(HWND tabs) {
    return static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
}

inline std::string TabText(HWND tabs, int index) {
    wchar_t buffer[256] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 256;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return Utf8(buffer);
}

// Dragging a track bar's thumb to `position` and letting go.
inline void DragTrackBar(HWND bar, int position) {
    SendMessageW(bar, TBM_SETPOS, TRUE, position);
    SendMessageW(GetParent(bar), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position),
                 reinterpret_cast<LPARAM>(bar));
    SendMessageW(GetParent(bar), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
                 reinterpret_cast<LPARAM>(bar));
}

inline int TrackBarPosition(HWND bar) {
    return static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0));
}

// The user set a time picker to the time of day `seconds`.
inline void SetPickerTime(HWND picker, int seconds) {
    NMDATETIMECHANGE change{};
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&change.st));
    change.st.wHour = static_cast<WORD>(seconds / 3600);
    change.st.wMinute = static_cast<WORD>(seconds / 60 % 60);
    change.st.wSecond = static_cast<WORD>(seconds % 60);
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&change.st));
    change.dwFlags = GDT_VALID;
    Notify(picker, DTN_DATETIMECHANGE, &change.nmhdr);
}

inline int PickerTime(HWND picker) {
    SYSTEMTIME st{};
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
}

// A press on an up-down control's arrow (+1 up, -1 down).
inline LRESULT PressArrow(HWND arrows, int delta) {
    NMUPDOWN nm{};
    nm.iDelta = delta;
    return Notify(arrows, UDN_DELTAPOS, &nm.hdr);
}

// Mouse messages in the window's client coordinates.
inline void Mouse(HWND h, UINT msg, int x, int y, WPARAM keys = 0) {
    SendMessageW(h, msg, keys, MAKELPARAM(x, y));
}

// ---------------------------------------------------------------------------------------------
// Host

// A top-level window of the kind a host program has, to own the plug-in's windows.
inline HWND CreateHostWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuenmarTestHost";
    RegisterClassW(&wc);  // fails harmlessly once the class exists
    HWND h = CreateWindowExW(0, wc.lpszClassName, L"host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                             nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    return h;
}

// ---------------------------------------------------------------------------------------------
// Message boxes

// Watches, from a thread of its own, for the message boxes of this process and answers each
// with the next button of `answers` (IDOK, IDYES, IDNO...); when they run out, with the box's
// first button of OK, No, Cancel, Yes.
class MessageBoxWatcher {
  public:
    struct Box {
        std::string caption;
        std::string text;
        HWND owner;
        std::vector<int> buttons;  // of IDOK, IDCANCEL, IDYES, IDNO, in that order
        int pressed;
    };

    explicit MessageBoxWatcher(std::vector<int> answers = {})
        : answers_(std::move(answers)), thread_([this] { Watch(); }) {}
    ~MessageBoxWatcher() {
        stop_ = true;
        thread_.join();
    }
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    std::vector<Box> Seen() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

  private:
    void Watch() {
        std::set<HWND> answered;
        while (!stop_) {
            for (auto it = answered.begin(); it != answered.end();)
                it = IsWindow(*it) ? std::next(it) : answered.erase(it);
            HWND box = nullptr;
            while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
                DWORD pid = 0;
                GetWindowThreadProcessId(box, &pid);
                if (pid != GetCurrentProcessId() || !IsWindowVisible(box) || answered.count(box))
                    continue;
                answered.insert(box);
                Answer(box);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void Answer(HWND box) {
        Box seen{TextOf(box), TextOf(GetDlgItem(box, 0xFFFF)), GetWindow(box, GW_OWNER), {}, 0};
        for (int id : {IDOK, IDCANCEL, IDYES, IDNO})
            if (GetDlgItem(box, id)) seen.buttons.push_back(id);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            std::size_t n = seen_.size();
            seen.pressed = n < answers_.size() ? answers_[n] : 0;
        }
        if (!GetDlgItem(box, seen.pressed)) {
            seen.pressed = 0;
            for (int id : {IDOK, IDNO, IDCANCEL, IDYES})
                if (!seen.pressed && GetDlgItem(box, id)) seen.pressed = id;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(seen);
        }
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(seen.pressed, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, seen.pressed)));
    }

    std::vector<int> answers_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Box> seen_;
    std::thread thread_;
};

// ---------------------------------------------------------------------------------------------
// Screenshots

struct Capture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes per pixel, rows top to bottom
    // 0x00RRGGBB of the pixel at (x, y) of the window (frame included).
    std::uint32_t Pixel(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                               3;
        return (static_cast<std::uint32_t>(rgb[at]) << 16) | (rgb[at + 1] << 8) | rgb[at + 2];
    }
};

// The window as it is on the screen, frame included, painted first. With `repaint` false the
// window is taken as it stands (drawing done outside its paint cycle survives).
inline Capture CaptureWindow(HWND window, bool repaint = true) {
    if (repaint)
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    RECT r{};
    GetWindowRect(window, &r);
    Capture c;
    c.width = r.right - r.left;
    c.height = r.bottom - r.top;
    if (c.width <= 0 || c.height <= 0) return {};
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = c.width;
    bi.bmiHeader.biHeight = -c.height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC source = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP dib = CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, c.width, c.height, source, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* bgra = static_cast<const std::uint8_t*>(bits);
    c.rgb.resize(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height) * 3);
    for (std::size_t i = 0; i < c.rgb.size() / 3; ++i) {
        c.rgb[i * 3] = bgra[i * 4 + 2];
        c.rgb[i * 3 + 1] = bgra[i * 4 + 1];
        c.rgb[i * 3 + 2] = bgra[i * 4];
    }
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return c;
}

// A path of the build machine (a Unix path under Wine) as this process opens it: Wine maps the
// Unix root to drive Z:.
inline std::filesystem::path HostPath(std::string_view path) {
    std::string p(path);
    if (!p.empty() && p[0] == '/') p = "Z:" + p;
    return std::filesystem::path(p);
}

// Saves the window as a PNG file; false when it could not be captured or written.
inline bool SaveScreenshot(HWND window, const std::filesystem::path& file) {
    Capture c = CaptureWindow(window);
    return c.width > 0 && png::Write(file, c.width, c.height, c.rgb);
}

}  // namespace wintest
