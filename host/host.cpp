// quenmar-host: the smallest real host of the plug-in. It opens a top-level window of its own,
// loads Quenmar.dll with LoadLibrary, resolves the export by ordinal, calls it from its window
// thread with its window as the owner, and prints the result.
//
//   quenmar-host server HOST PORT USER PASSWORD
//   quenmar-host dvr LOGIN KIND
//   quenmar-host site TEXT1 TEXT2 N
//   quenmar-host reset
//
// With QUENMAR_SCREENSHOT=FILE.bmp the host saves a picture of the plug-in's window once it is
// up and then closes that window, for runs without anybody at the screen.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using SetSiteInfoFn = int(__stdcall*)(const char*, const char*, int);
using ResetSiteInfoFn = int(__stdcall*)();
using ShowSetupFormFn = int(__stdcall*)(const char*, HWND, const char*, const char*, int);
// Eighteen 32-bit arguments: the window, the login handle, the device kind and fifteen unread.
using ShowSetupFormHikFn = int(__stdcall*)(HWND, int, int, int, int, int, int, int, int, int,
                                           int, int, int, int, int, int, int, int);

constexpr UINT kRunCall = WM_APP + 1;
constexpr UINT_PTR kScreenshotTimer = 1;

std::vector<std::string> g_args;
HMODULE g_plugin = nullptr;
int g_result = 0;
bool g_called = false;
std::string g_screenshot;
int g_screenshot_ticks = 0;

FARPROC Export(int ordinal) {
    FARPROC p = GetProcAddress(g_plugin, MAKEINTRESOURCEA(ordinal));
    if (!p) {
        std::fprintf(stderr, "Quenmar.dll has no export with ordinal %d\n", ordinal);
        std::exit(3);
    }
    return p;
}

int RunCall(HWND window) {
    const std::string& cmd = g_args[0];
    if (cmd == "server" && g_args.size() == 5) {
        auto fn = reinterpret_cast<ShowSetupFormFn>(Export(4));
        return fn(g_args[1].c_str(), window, g_args[3].c_str(), g_args[4].c_str(),
                  std::atoi(g_args[2].c_str()));
    }
    if (cmd == "dvr" && g_args.size() == 3) {
        auto fn = reinterpret_cast<ShowSetupFormHikFn>(Export(3));
        return fn(window, std::atoi(g_args[1].c_str()), std::atoi(g_args[2].c_str()), 0, 0, 0, 0,
                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    if (cmd == "site" && g_args.size() == 4) {
        auto fn = reinterpret_cast<SetSiteInfoFn>(Export(1));
        return fn(g_args[1].c_str(), g_args[2].c_str(), std::atoi(g_args[3].c_str()));
    }
    if (cmd == "reset" && g_args.size() == 1) {
        auto fn = reinterpret_cast<ResetSiteInfoFn>(Export(2));
        return fn();
    }
    std::fprintf(stderr, "unknown command or wrong number of arguments\n");
    std::exit(2);
}

// The plug-in's window: a visible, enabled top-level window of this thread other than ours.
struct FindPlugin {
    HWND host;
    HWND found = nullptr;
};

BOOL CALLBACK FindPluginWindow(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<FindPlugin*>(lp);
    if (hwnd != f->host && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        f->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

bool SaveBitmap(HWND hwnd, const std::string& path) {
    RECT r;
    GetWindowRect(hwnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((static_cast<DWORD>(w) * 3 + 3) & ~3u);
    const DWORD size = stride * static_cast<DWORD>(h);
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(bi.bmiHeader);
    fh.bfSize = fh.bfOffBits + size;
    bool ok = false;
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        ok = std::fwrite(&fh, sizeof(fh), 1, out) == 1 &&
             std::fwrite(&bi.bmiHeader, sizeof(bi.bmiHeader), 1, out) == 1 &&
             std::fwrite(bits, 1, size, out) == size;
        ok = std::fclose(out) == 0 && ok;
    }
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case kRunCall:
            if (!g_screenshot.empty()) SetTimer(hwnd, kScreenshotTimer, 250, nullptr);
            g_result = RunCall(hwnd);
            g_called = true;
            KillTimer(hwnd, kScreenshotTimer);
            PostQuitMessage(0);
            return 0;
        case WM_TIMER:
            if (wp == kScreenshotTimer) {
                FindPlugin f{hwnd};
                EnumThreadWindows(GetCurrentThreadId(), FindPluginWindow,
                                  reinterpret_cast<LPARAM>(&f));
                // Bring it to the front, then give it a few ticks to paint before taking its
                // picture: without a window manager nothing else raises it over the host.
                if (f.found && ++g_screenshot_ticks == 1)
                    SetWindowPos(f.found, HWND_TOP, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
                if (f.found && g_screenshot_ticks == 8) {
                    KillTimer(hwnd, kScreenshotTimer);
                    if (SaveBitmap(f.found, g_screenshot))
                        std::printf("screenshot: %s\n", g_screenshot.c_str());
                    PostMessageW(f.found, WM_CLOSE, 0, 0);
                }
            }
            return 0;
        case WM_DESTROY:
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) g_args.emplace_back(argv[i]);
    if (g_args.empty()) {
        std::fprintf(stderr,
                     "usage: quenmar-host server HOST PORT USER PASSWORD | dvr LOGIN KIND | "
                     "site TEXT1 TEXT2 N | reset\n");
        return 2;
    }
    if (const char* shot = std::getenv("QUENMAR_SCREENSHOT")) g_screenshot = shot;

    g_plugin = LoadLibraryA("Quenmar.dll");
    if (!g_plugin) {
        std::fprintf(stderr, "cannot load Quenmar.dll (error %lu)\n", GetLastError());
        return 3;
    }

    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = L"QuenmarHostWindow";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Quenmar host", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 1000, 760, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    PostMessageW(window, kRunCall, 0, 0);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DestroyWindow(window);
    FreeLibrary(g_plugin);
    if (!g_called) return 4;
    std::printf("result: %d\n", g_result);
    std::fflush(stdout);
    return 0;
}
