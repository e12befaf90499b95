/*
 * Takes the host's calls and runs one modal editor per setup call, turning exceptions into plain
 * return values. For a recording server it logs in, downloads the configuration files into a
 * staging folder, picks the editor form by the board type found there, and removes the copies on
 * the way out. For a DVR it uses the login handle the host already holds and stages nothing. The
 * calls share module-wide variables such as StagingFolder, ServerHost and the form pointers, which
 * each setup call sets afresh before the code that reads them. The site list is separate and lasts
 * from call to call until it is reset.
 */
#include "entry/exports.h"

#include <memory>

#include "common/call_state.h"
#include "common/server_link.h"
#include "common/staged_files.h"
#include "dvr_editor/dvr_sys_set_form.h"
#include "platform/ansi.h"
#include "platform/client_lib.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/step_clock.h"
#include "platform/ui/ui.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

namespace {

// Filled by SetSiteInfo and handed out by SiteList as a reference, so a later append or reset
// shows through it.
std::vector<TSITE_INFO> g_site_list;

constexpr std::uint16_t kLangChineseSimplified = 2052;
// Waited after each of the ten downloads, failed ones included, so a login spends ten of these
// pauses before the form appears.
constexpr std::uint32_t kDownloadPause = 200;

// A null text becomes an empty one; other texts are converted from the ANSI code page.
std::string Text(const char* ansi) { return ansi ? platform::ansi::FromAnsi(ansi) : std::string(); }

// The staged copies hold passwords in the clear in a shared folder: what a call staged goes
// when it returns, and a copy from an earlier call never stands in for a failed download.
void RemoveStagedCopies() {
    // Needs StagingFolder to be set. Removal results are ignored here; the check before the next
    // download deals with a copy that stayed.
    for (const StagedFile& f : kDownloads) platform::RemoveFile(StagingFolder + f.name);
    ClearStagedFiles();
}

// Runs one export body; no exception reaches the host.
template <class Fn>
std::int32_t Guarded(std::int32_t on_failure, Fn&& fn) {
    // The locals of the body are destroyed before the handler returns, so its cleanup has run by
    // the time the host sees on_failure.
    try {
        return fn();
    } catch (...) {
        return on_failure;
    }
}

std::int32_t RunServerSetup(const char* server_host, std::uintptr_t host_window,
                            const char* user, const char* password, std::int32_t port) {
    ui::SetApplicationHandle(host_window);
    // The whole language number is compared, so any system language other than 2052 gets the
    // English texts.
    LanguageChinese = platform::SystemDefaultLangID() == kLangChineseSimplified ? 1 : 0;
    StagingFolder = GetWindowsFolder() + "Temp\\";
    if (!platform::DirectoryExists(StagingFolder)) platform::ForceDirectories(StagingFolder);
    SetServerHost(server_host ? server_host : "");
    ServerPort = ControlPort(port);
    LoginUser = Text(user);
    KXSysSetForm = nullptr;
    QZSysSetForm = nullptr;
    // Marks from an earlier call would otherwise vouch for files this call has not downloaded.
    ClearStagedFiles();

    // The login gets the host's bytes unconverted, whereas LoginUser above holds the converted
    // text.
    client_lib::TLOGIN_INFO login{user ? user : "", password ? password : "",
                                  server_host ? server_host : "", ServerPort};
    const std::int32_t result = QZ_VerifyUser(&login);
    // A failed login returns before the cleanup object exists, so it leaves the staging folder's
    // files alone.
    if (result != client_lib::kLoginOk) {
        ui::ShowMessage(LoginFailureMessage(result));
        return 0;
    }

    // Declared ahead of the editor, so it is destroyed after it: the copies stay available while
    // the form lives, and they go on every later return or exception.
    struct Cleanup {
        ~Cleanup() { RemoveStagedCopies(); }
    } cleanup;
    // A copy left from an earlier call that cannot go (read-only, or open in another program:
    // the folder is the shared Windows Temp) would be taken for this server's file, and the
    // download could not replace it either. Nothing is fetched or sent then.
    for (const StagedFile& f : kDownloads) {
        const std::string path = StagingFolder + f.name;
        // A failed removal alone does not stop the call, since the file may simply not have been
        // there; it must also still exist.
        if (!platform::RemoveFile(path) && platform::FileExists(path)) {
            ui::ShowMessage(StagedCopyStuckMessage(path));
            return 0;
        }
    }
    for (const StagedFile& f : kDownloads) {
        // The outcome is judged by the file's presence, not by a result of the transfer, so one
        // missing file does not end the loop.
        TransferFile(Transfer::Download, f.folder, f.name);
        // No copy was left, so one that exists now is the server's file.
        if (platform::FileExists(StagingFolder + f.name)) MarkStaged(f.name);
        platform::MarkStep("download");
        platform::Sleep(kDownloadPause);
    }
    platform::MarkStep("pause after the downloads");
    ui::ProcessMessages();
    // Has to follow the downloads, because it reads the staged SysSet.Ext. Without that file the
    // type falls back to 1.
    BoardType = ReadBoardType();
    platform::MarkStep("board type read");

    std::unique_ptr<TServerEditorForm> editor;
    // Type 3 opens the one form, types 1 and 2 the other. The raw pointer stays valid after the
    // move, which hands over ownership and leaves the form where it is.
    if (BoardType == 3) {
        auto form = std::make_unique<TQZSysSetForm>();
        QZSysSetForm = form.get();
        editor = std::move(form);
    } else {
        auto form = std::make_unique<TKXSysSetForm>();
        KXSysSetForm = form.get();
        editor = std::move(form);
    }
    // Declared after the editor, so both pointers are already null when the form is destroyed.
    struct ClearVariables {
        ~ClearVariables() {
            KXSysSetForm = nullptr;
            QZSysSetForm = nullptr;
        }
    } clear_variables;
    platform::MarkStep("form built");
    editor->ShowModal();
    // The dialog's result is not passed on: -1 means the editor was shown, whether the user
    // confirmed or cancelled.
    return -1;
}

std::int32_t RunDvrSetup(std::uintptr_t host_window, std::int32_t login_handle,
                         std::int32_t device_kind) {
    ui::SetApplicationHandle(host_window);
    // Set without asking the system language, and kept until a server setup call sets it again.
    LanguageChinese = 1;
    DVRSysSetForm = nullptr;
    if (login_handle < 0) {
        ui::ShowMessage("登陆失败！");
        return 0;
    }
    // Other device kinds end here without a message; the host sees only the 0.
    if (device_kind != 1) return 0;
    struct ClearVariable {
        ~ClearVariable() { DVRSysSetForm = nullptr; }
    } clear_variable;
    // Declared after clear_variable, so the form is destroyed first and DVRSysSetForm becomes null
    // afterwards.
    auto form = std::make_unique<TDVRSysSetForm>();
    DVRSysSetForm = form.get();
    // Kind and handle are set after construction, so the form's constructor cannot rely on them;
    // they are in place once it is shown.
    form->DeviceKind = device_kind;
    form->LoginHandle = login_handle;
    form->ShowModal();
    return -1;
}

}  // namespace

// All copies lie directly in StagingFolder, without the remote folder, so the file names must
// differ from each other.
const StagedFile kDownloads[10] = {
    {"User\\", "User.vrk"},          {"SysConfig\\", "SysSet.Ext"},
    {"SysConfig\\", "TvCard.Ext"},   {"SysConfig\\", "AlarmSet.Ext"},
    {"SysConfig\\", "AlarmCard.Ext"}, {"SysConfig\\", "SensorSet.Ext"},
    {"SysConfig\\", "CameraSet.Ext"}, {"SysConfig\\", "EventSet.Ext"},
    // The second family's OK uploads these two as well: without their download it would send
    // the server defaults in place of its SMS and e-mail settings. A first-family server has
    // none, and the transfer simply fails.
    {"SysConfig\\", "SMSSet.ext"},   {"SysConfig\\", "MailSet.ext"},
};

const std::vector<TSITE_INFO>& SiteList() { return g_site_list; }

std::string LoginFailureMessage(std::int32_t result) {
    if (LanguageChinese) {
        if (result == client_lib::kLoginUnknownUser || result == client_lib::kLoginWrongPassword)
            return "登陆失败！请确认用户名与密码的正确性。";
        if (result == client_lib::kLoginNoRight) return "登陆失败！该用户不允许远程配置。";
        return "不能连接到远程计算机: " + ServerHost;
    }
    // This is a range test, so it relies on the codes from unknown user to no right being in
    // ascending order. Chinese texts tell the causes apart; English has one text for them all.
    if (result >= client_lib::kLoginUnknownUser && result <= client_lib::kLoginNoRight)
        return "Login Remote Host: " + ServerHost + " Failed";
    return "Can not Connect Remote Host: " + ServerHost;
}

std::string StagedCopyStuckMessage(const std::string& path) {
    return LanguageChinese ? "无法删除上次留下的配置文件: " + path + "，请去掉它的只读属性或关闭使用它的程序后重试。"
                           : "Can not delete the old configuration file: " + path +
                                 ". Clear its read-only attribute or close the program using it, "
                                 "then try again.";
}

// For example 5050 gives 5040 and 11 gives 1, while 10, 0 and negative numbers give the default
// 5040.
std::int32_t ControlPort(std::int32_t host_port) { return host_port > 10 ? host_port - 10 : 5040; }

std::string GetWindowsFolder() {
    const std::string windows = platform::WindowsDirectory();
    if (!windows.empty()) return windows + "\\";
    const std::string module = platform::ModuleFileName();
    // Keeps the backslash. A path without one gives an empty string, because npos + 1 wraps to 0.
    return module.substr(0, module.find_last_of('\\') + 1);
}

std::int32_t ReadBoardType() {
    const platform::IniFile ini(StagingFolder + "SysSet.Ext");
    const std::int32_t type = ini.ReadInteger("Encoder Options", "BoardType", -1);
    // A missing entry reads as -1 and so gives 1, as do 0 and 4.
    return type >= 1 && type <= 3 ? type : 1;
}

}  // namespace quenmar

using namespace quenmar;

extern "C" {

// Null texts are stored as empty ones. The result is -1 even when the append throws, so it does
// not tell the host whether the record was added.
std::int32_t QUENMAR_API SetSiteInfo(const char* text1, const char* text2, std::int32_t number) {
    return Guarded(-1, [&] {
        g_site_list.push_back({text1 ? text1 : "", text2 ? text2 : "", number});
        return -1;
    });
}

std::int32_t QUENMAR_API ResetSiteInfo() {
    g_site_list.clear();
    return -1;
}

// The unnamed arguments must stay: under 32-bit stdcall the callee pops the stack, here 18 * 4 =
// 72 bytes, and another count would unbalance the host's stack.
std::int32_t QUENMAR_API ShowSetupForm_HikDVR(std::uintptr_t host_window,
                                              std::int32_t login_handle, std::int32_t device_kind,
                                              std::uint32_t, std::uint32_t, std::uint32_t,
                                              std::uint32_t, std::uint32_t, std::uint32_t,
                                              std::uint32_t, std::uint32_t, std::uint32_t,
                                              std::uint32_t, std::uint32_t, std::uint32_t,
                                              std::uint32_t, std::uint32_t, std::uint32_t) {
    return Guarded(0, [&] { return RunDvrSetup(host_window, login_handle, device_kind); });
}

// An exception gives 0 as well, so the host cannot tell it from a failed login or a staged copy
// that would not go.
std::int32_t QUENMAR_API ShowSetupForm(const char* server_host, std::uintptr_t host_window,
                                       const char* user, const char* password, std::int32_t port) {
    return Guarded(0, [&] { return RunServerSetup(server_host, host_window, user, password, port); });
}

}  // extern "C"
