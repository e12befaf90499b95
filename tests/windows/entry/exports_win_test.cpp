// The real Quenmar.dll under Wine, loaded as a host loads it, against the stand-in
// TCPClientDLL.dll beside it.
#include <windows.h>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "standins/tcpclient/tcpclient_standin.h"
#include "tests/windows/support/win_ui.h"

namespace {

namespace fs = std::filesystem;
using standins::tcpclient::ReadCallsLog;

// The editor's caption, in the system's language: the window shows with it.
const wchar_t* EditorCaption() {
    return GetSystemDefaultLangID() == MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)
               ? L"远程配置"
               : L"Remote Config";
}

// From a thread of its own, waits for the editor window of this process (by its caption), hands it
// to `inspect` and closes it with its close box, as a user would.
class EditorCloser {
public:
    explicit EditorCloser(std::function<void(HWND)> inspect)
        : inspect_(std::move(inspect)), thread_([this] { Run(); }) {}
    ~EditorCloser() {
        stop_ = true;
        thread_.join();
    }
    bool Closed() const { return closed_; }

private:
    void Run() {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!stop_ && std::chrono::steady_clock::now() < give_up) {
            HWND h = FindWindowW(nullptr, EditorCaption());
            DWORD pid = 0;
            if (h) GetWindowThreadProcessId(h, &pid);
            if (h && pid == GetCurrentProcessId() && IsWindowVisible(h)) {
                inspect_(h);
                PostMessageW(h, WM_CLOSE, 0, 0);
                closed_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    std::function<void(HWND)> inspect_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> closed_{false};
    std::thread thread_;
};

// Calls fn with the 32-bit arguments pushed last first, as a stdcall caller does, and reports
// how far the stack pointer moved over the call: 0 when the callee removed exactly them.
__attribute__((noinline)) std::int32_t CallStdcall(void* fn, const std::uint32_t* args, int count,
                                                   std::int32_t* esp_moved) {
    std::int32_t result, moved;
    asm volatile(
        "movl %%esp, %%edi\n\t"
        "movl %[count], %%ecx\n\t"
        "1:\n\t"
        "testl %%ecx, %%ecx\n\t"
        "jz 2f\n\t"
        "decl %%ecx\n\t"
        "pushl (%[args],%%ecx,4)\n\t"
        "jmp 1b\n\t"
        "2:\n\t"
        "call *%[fn]\n\t"
        "movl %%esp, %%edx\n\t"
        "subl %%edi, %%edx\n\t"
        "movl %%edi, %%esp\n\t"
        : "=a"(result), "=d"(moved)
        : [fn] "r"(fn), [args] "r"(args), [count] "r"(count)
        : "ecx", "edi", "memory", "cc");
    *esp_moved = moved;
    return result;
}

class ExportsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        module_ = LoadLibraryA("Quenmar.dll");
        ASSERT_NE(module_, nullptr) << "error " << GetLastError();
    }
    static void TearDownTestSuite() {
        if (module_) FreeLibrary(module_);
        module_ = nullptr;
    }

    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root_ = fs::path(temp) / ("quenmar-exports-" + std::to_string(GetCurrentProcessId()) +
                                  "-" + std::to_string(++count_));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(wintest::HostPath(QUENMAR_SOURCE_DIR) / "standins" / "sites" / "qz", root_ / "site",
                 fs::copy_options::recursive);
        // The stand-in reads its site through the C runtime both modules share.
        _putenv_s(standins::tcpclient::kSiteVariable, Site().c_str());
    }

    void TearDown() override {
        _putenv_s(standins::tcpclient::kSiteVariable, "");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    std::string Site() const { return (root_ / "site").string(); }
    static FARPROC Export(int ordinal) { return GetProcAddress(module_, MAKEINTRESOURCEA(ordinal)); }

    static HMODULE module_;
    static int count_;
    fs::path root_;
};

HMODULE ExportsTest::module_ = nullptr;
int ExportsTest::count_ = 0;

TEST_F(ExportsTest, FourExportsByOrdinalAndUndecoratedName) {
    const std::pair<int, const char*> exports[] = {
        {1, "SetSiteInfo"}, {2, "ResetSiteInfo"}, {3, "ShowSetupForm_HikDVR"}, {4, "ShowSetupForm"}};
    for (auto [ordinal, name] : exports) {
        FARPROC by_ordinal = Export(ordinal);
        ASSERT_NE(by_ordinal, nullptr) << ordinal;
        EXPECT_EQ(by_ordinal, GetProcAddress(module_, name)) << name;
    }
    EXPECT_EQ(GetProcAddress(module_, "_ShowSetupForm@20"), nullptr);
    EXPECT_EQ(Export(5), nullptr);
}

// What Explorer's properties of the file show: the version resource.
TEST_F(ExportsTest, TheDllCarriesItsVersionResource) {
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(module_, path, MAX_PATH), 0u);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    ASSERT_GT(size, 0u) << "error " << GetLastError();
    std::vector<std::uint8_t> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);           // .0.0
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

    const std::pair<const wchar_t*, const char*> strings[] = {
        {L"FileDescription", "Quenmar remote site configuration plug-in"},
        {L"FileVersion", "1.0.0.0"},
        {L"ProductName", "Quenmar"},
        {L"ProductVersion", "1.0.0.0"},
        {L"OriginalFilename", "Quenmar.dll"},
    };
    for (auto [name, expected] : strings) {
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        wchar_t* value = nullptr;
        ASSERT_TRUE(VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value),
                                   &length))
            << wintest::Utf8(name);
        EXPECT_EQ(wintest::Utf8(value), expected);
    }
}

TEST_F(ExportsTest, EveryExportRemovesItsArguments) {
    std::int32_t moved = -1;
    const char* text1 = "站点";
    const char* text2 = "10.1.1.1";
    const std::uint32_t site_args[] = {reinterpret_cast<std::uint32_t>(text1),
                                       reinterpret_cast<std::uint32_t>(text2), 5};
    EXPECT_EQ(CallStdcall(reinterpret_cast<void*>(Export(1)), site_args, 3, &moved), -1);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(CallStdcall(reinterpret_cast<void*>(Export(2)), nullptr, 0, &moved), -1);
    EXPECT_EQ(moved, 0);

    // Device kind 2: returns at once without a window. All eighteen arguments go.
    std::uint32_t dvr_args[18] = {0, 0, 2};
    for (int i = 3; i < 18; ++i) dvr_args[i] = 0xDEAD0000u + static_cast<std::uint32_t>(i);
    EXPECT_EQ(CallStdcall(reinterpret_cast<void*>(Export(3)), dvr_args, 18, &moved), 0);
    EXPECT_EQ(moved, 0);

    // A failed login: the real message box is read and dismissed.
    wintest::MessageBoxWatcher boxes;
    const char* host = "127.0.0.1";
    const char* user = "admin";
    const char* password = "wrong";
    const std::uint32_t server_args[] = {reinterpret_cast<std::uint32_t>(host), 0,
                                         reinterpret_cast<std::uint32_t>(user),
                                         reinterpret_cast<std::uint32_t>(password), 5050};
    EXPECT_EQ(CallStdcall(reinterpret_cast<void*>(Export(4)), server_args, 5, &moved), 0);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

TEST_F(ExportsTest, FailedLoginShowsARealMessageBox) {
    auto show = reinterpret_cast<int(__stdcall*)(const char*, HWND, const char*, const char*, int)>(
        Export(4));
    wintest::MessageBoxWatcher boxes;
    // A server the stand-in does not answer: the "no connection" text with the address.
    EXPECT_EQ(show("192.0.2.1", nullptr, "admin", "qzAdmin#1", 5050), 0);
    const auto seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    const bool chinese = GetSystemDefaultLangID() == 2052;
    EXPECT_EQ(seen[0].text, chinese ? "不能连接到远程计算机: 192.0.2.1"
                                    : "Can not Connect Remote Host: 192.0.2.1");
    EXPECT_EQ(seen[0].caption, "Quenmar");
}

TEST_F(ExportsTest, LoginStagesTheFilesAndOpensTheEditorWindow) {
    auto show = reinterpret_cast<int(__stdcall*)(const char*, HWND, const char*, const char*, int)>(
        Export(4));
    HWND owner = wintest::CreateHostWindow();
    // Closes the editor once it is up and checks the host's window is disabled meanwhile.
    std::atomic<bool> owner_was_disabled{false};
    std::string caption;
    EditorCloser closer([&](HWND editor) {
        owner_was_disabled = !IsWindowEnabled(owner);
        wchar_t text[64] = {};
        InternalGetWindowText(editor, text, 64);
        caption = wintest::Utf8(text);
    });
    EXPECT_EQ(show("127.0.0.1", owner, "admin", "qzAdmin#1", 5050), -1);
    EXPECT_TRUE(closer.Closed());
    EXPECT_TRUE(owner_was_disabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(caption, wintest::Utf8(EditorCaption()));
    DestroyWindow(owner);

    const auto calls = ReadCallsLog(Site());
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0].function, "QZ_VerifyUser");
    EXPECT_EQ(calls[1].remote, "User\\User.vrk");
    EXPECT_EQ(calls[8].remote, "SysConfig\\EventSet.Ext");
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].function, "QZ_GetRemoteFile");
        EXPECT_EQ(calls[i].port, 5040);
        // Real pauses now: at least the 200 ms after the previous download, as the log's clock
        // (GetTickCount, which moves in steps of about 16 ms) sees them.
        if (i > 1) {
            EXPECT_GE(calls[i].time_ms - calls[i - 1].time_ms, 184u) << i;
        }
    }
    // The staged copies went when the call returned.
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    EXPECT_FALSE(fs::exists(fs::path(windows) / "Temp" / "User.vrk"));
}

// A read-only copy in the Windows Temp folder, left from another server: the call stops with one
// message naming it, before anything is fetched and without opening the editor.
TEST_F(ExportsTest, AReadOnlyStagedCopyStopsTheCall) {
    auto show = reinterpret_cast<int(__stdcall*)(const char*, HWND, const char*, const char*, int)>(
        Export(4));
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string staged = std::string(windows) + "\\Temp\\EventSet.Ext";
    CreateDirectoryA((std::string(windows) + "\\Temp").c_str(), nullptr);
    std::ofstream(staged, std::ios::binary) << "[Other Server]\r\n";
    ASSERT_TRUE(SetFileAttributesA(staged.c_str(), FILE_ATTRIBUTE_READONLY));

    std::vector<wintest::MessageBoxWatcher::Box> seen;
    {
        wintest::MessageBoxWatcher boxes;
        EditorCloser closer([](HWND) {});
        EXPECT_EQ(show("127.0.0.1", nullptr, "admin", "qzAdmin#1", 5050), 0);
        EXPECT_FALSE(closer.Closed());
        seen = boxes.Seen();
    }
    SetFileAttributesA(staged.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::ifstream in(staged, std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    DeleteFileA(staged.c_str());

    ASSERT_EQ(seen.size(), 1u);
    const bool chinese = GetSystemDefaultLangID() == 2052;
    EXPECT_EQ(seen[0].text,
              chinese ? "无法删除上次留下的配置文件: " + staged +
                            "，请去掉它的只读属性或关闭使用它的程序后重试。"
                      : "Can not delete the old configuration file: " + staged +
                            ". Clear its read-only attribute or close the program using it, "
                            "then try again.");
    EXPECT_EQ(kept, "[Other Server]\r\n");
    const auto calls = ReadCallsLog(Site());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "QZ_VerifyUser");
    EXPECT_TRUE(standins::tcpclient::ReadCommandsLog(Site()).empty());
}

}  // namespace
