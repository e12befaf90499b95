// The stand-in recording server: the six client-library functions answered from the simulated
// site named by QUENMAR_SITE (layout and logs: tcpclient_standin.h). The same source is linked
// in-process by the native build and built as TCPClientDLL.dll for Windows, so nothing here may
// let an exception cross a function boundary.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ansi.h"
#include "platform/client_lib.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/text.h"
#include "standins/standin_folder.h"
#include "standins/tcpclient/tcpclient_standin.h"

namespace {

namespace tc = standins::tcpclient;
using client_lib::kLoginNoConnection;

// Answers logins, file transfers and command connections from a site folder. Each exported
// function copies its arguments into a Call as log text, then gives Serve a body to run and log.
// Logins, transfers and connects must first pass Reachable, which compares host and port with the
// site's settings. Open connections live in one map for the whole process: connecting adds an
// entry, sending needs it and disconnecting removes it. An entry remembers its site, so a later
// change of the environment variable does not move an open connection.
constexpr char kDefaultHost[] = "127.0.0.1";
constexpr std::int32_t kDefaultPort = 5040;

// User.vrk: name and password fields of 32 bytes each, then one byte per right; the second right is
// the one that lets a user configure the server remotely.
constexpr std::size_t kTextFieldSize = 32;
constexpr std::size_t kPasswordOffset = 32;
// The rights begin after the two text fields, at 32 + 32 = 64, so the second one is byte 65.
constexpr std::size_t kRemoteConfigRight = 65;
// The record length depends on the board type: 112 bytes for type 3, 110 for any other. Both reach
// past the last byte that CheckLogin reads.
constexpr std::size_t kRecordSizeKX = 110;
constexpr std::size_t kRecordSizeQZ = 112;
constexpr std::int32_t kBoardTypeQZ = 3;

// Callers may leave text pointers null; building a std::string from null is undefined, so null
// becomes the empty text.
std::string Text(const char* text) {
    return text ? text : "";
}

// Goes through char8_t because a path built from plain char is read in the system's narrow
// encoding, which on Windows need not be UTF-8.
std::filesystem::path FsPath(const std::string& utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string SiteFolder() { return standins::FolderFromEnvironment(tc::kSiteVariable); }

// Log texts stay on their line and field.
std::string LogText(std::string_view utf8) {
    std::string out(utf8);
    for (char& c : out) {
        // A tab would add a field and a line feed would split the line, so "a\tb" is logged as
        // "a?b". The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
        // and be replaced too.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

void Append(const std::string& site, std::string_view name, const std::string& line) {
    // A call without a site folder goes unlogged; the folder is not created for the log's sake.
    if (site.empty() || !platform::DirectoryExists(site)) return;
    // Binary mode keeps the CR LF written below as it is; text mode on Windows would add a second
    // CR.
    std::ofstream out(FsPath(platform::LocalPath(standins::JoinPath(site, name))),
                      std::ios::binary | std::ios::app);
    out << line << "\r\n";
}

// The text fields of one log line. Each starts as "-", so a function fills in just what it has,
// and the port is text for the same reason.
struct Call {
    const char* function;
    std::string remote = "-";
    std::string local = "-";
    std::string user = "-";
    std::string host = "-";
    std::string port = "-";
};

void LogCall(const std::string& site, const Call& call, std::uint64_t time_ms,
             std::int64_t result) {
    // ReadCallsLog expects exactly these eight fields in this order, so a change here needs the
    // same change there.
    Append(site, tc::kCallsLog,
           std::string(call.function) + '\t' + call.remote + '\t' + call.local + '\t' + call.user +
               '\t' + call.host + '\t' + call.port + '\t' + std::to_string(time_ms) + '\t' +
               std::to_string(result));
}

// Runs one library call: the body's result, or `failed` when it throws; logged either way.
template <typename Body>
std::int64_t Serve(const std::string& site, const Call& call, std::int64_t failed, Body body) {
    // Taken before the body runs, so the log shows when a call began, not when it ended.
    const std::uint64_t started = platform::TickCount();
    std::int64_t result = failed;
    try {
        result = body();
    } catch (...) {
        result = failed;
    }
    // The body's work is already done, so a log that cannot be written leaves the result alone.
    try {
        LogCall(site, call, started, result);
    } catch (...) {
    }
    return result;
}

// Whether the site answers a caller that names this host and port.
bool Reachable(const std::string& site, const std::string& host_ansi, std::int32_t port) {
    if (site.empty() || !platform::DirectoryExists(site)) return false;
    const std::string ini = standins::JoinPath(site, tc::kSiteIni);
    if (!platform::FileExists(ini)) return false;
    const platform::IniFile config(ini);
    // Hosts are compared as text, ignoring case, without name lookup: "localhost" does not match a
    // configured 127.0.0.1. An absent Host or Port takes its default.
    return !config.ReadBool("Server", "Offline", false) &&
           platform::SameTextNoCase(config.ReadString("Server", "Host", kDefaultHost),
                        platform::ansi::FromAnsi(host_ansi)) &&
           config.ReadInteger("Server", "Port", kDefaultPort) == port;
}

std::string_view RecordField(const std::uint8_t* record, std::size_t offset) {
    const char* field = reinterpret_cast<const char*>(record) + offset;
    // The text ends at the first zero byte, or after 32 bytes when the field is full and has none.
    // The view points into the record and must not outlive its bytes.
    return std::string_view(field, std::find(field, field + kTextFieldSize, '\0') - field);
}

// Names and passwords are compared as the bytes the caller sent, the way the server compares
// them with its user file.
std::int32_t CheckLogin(const std::string& site, std::string_view user, std::string_view password) {
    const platform::IniFile config(standins::JoinPath(site, tc::kSiteIni));
    // The settings are converted to the ANSI code page because the caller's name and password
    // arrive as ANSI bytes.
    const std::string admin =
        platform::ansi::ToAnsi(config.ReadString("Administrator", "Name", ""));
    // An empty name means that no administrator is set up; without this test an empty user name
    // would match it. Once the name matches, the password alone decides, and the user file is not
    // consulted.
    if (!admin.empty() && user == admin) {
        const std::string admin_password =
            platform::ansi::ToAnsi(config.ReadString("Administrator", "Password", ""));
        return password == admin_password ? client_lib::kLoginOk : client_lib::kLoginWrongPassword;
    }
    const platform::IniFile sysset(standins::JoinPath(site, "SysConfig\\SysSet.Ext"));
    const std::size_t record_size =
        sysset.ReadInteger("Encoder Options", "BoardType", -1) == kBoardTypeQZ ? kRecordSizeQZ
                                                                               : kRecordSizeKX;
    const auto users = platform::ReadFileBytes(standins::JoinPath(site, "User\\User.vrk"));
    // A length that is no whole number of records does not fit the board type: 220 bytes are two
    // records of 110, but leave 108 over with 112. It is answered like a missing file.
    if (!users || users->size() % record_size != 0) return client_lib::kLoginUnknownUser;
    for (std::size_t offset = 0; offset < users->size(); offset += record_size) {
        const std::uint8_t* record = users->data() + offset;
        // The first record with the name decides; a second one of the same name is not reached.
        if (RecordField(record, 0) != user) continue;
        if (RecordField(record, kPasswordOffset) != password) {
            return client_lib::kLoginWrongPassword;
        }
        // The right is looked at after the password, so a wrong password is reported as such even
        // for a user without the right.
        return record[kRemoteConfigRight] != 0 ? client_lib::kLoginOk : client_lib::kLoginNoRight;
    }
    return client_lib::kLoginUnknownUser;
}

// A name that a Windows server would take as written: no wildcard or reserved character, and
// nothing it would strip (trailing dots and blanks) into another name such as "..".
bool PlainComponent(std::string_view name) {
    // An empty name comes from a leading, trailing or doubled separator. The dot test refuses "."
    // and ".." as well as "name.".
    if (name.empty() || name.back() == '.' || name.back() == ' ') return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("<>:\"|?*", c)) return false;
    }
    return true;
}

// The remote path as a path inside the site folder. Anything that could leave the folder
// (absolute or root-relative paths, drive letters, "..") or reach the stand-in's own files is
// refused with nothing.
std::optional<std::string> ResolveRemote(const std::string& site, const std::string& remote) {
    std::vector<std::string_view> parts;
    std::string_view rest(remote);
    for (;;) {
        // Both kinds of slash separate. "User/User.vrk" gives two parts, while "\User" gives an
        // empty first part, which PlainComponent refuses.
        const std::size_t cut = rest.find_first_of("\\/");
        parts.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    std::string path = site;
    for (const std::string_view part : parts) {
        if (!PlainComponent(part)) return std::nullopt;
        // Every part is checked before it is joined on, and the path is rebuilt from the parts, so
        // the caller's own separators do not survive.
        path = standins::JoinPath(path, part);
    }
    if (parts.size() == 1) {
        for (const char* own : {tc::kSiteIni, tc::kCallsLog, tc::kCommandsLog}) {
            if (platform::SameTextNoCase(parts[0], own)) return std::nullopt;
        }
    }
    return path;
}

// Replaces the file in one step: readers see the old content or the new, never a part.
bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    static unsigned counter = 0;
    const std::string target = platform::LocalPath(path);
    // The temporary file lies beside its target because a rename cannot cross file systems. The
    // counter gives each replacement in this process a new name, such as ".standin-1.tmp" and then
    // ".standin-2.tmp".
    const std::string temp = target + ".standin-" + std::to_string(++counter) + ".tmp";
    std::error_code error;
    if (platform::WriteFileBytes(temp, bytes)) {
        std::filesystem::rename(FsPath(temp), FsPath(target), error);
        if (!error) return true;
    }
    // Reached when the write or the rename failed; a leftover temporary file is removed and an
    // error in doing so is ignored.
    std::filesystem::remove(FsPath(temp), error);
    return false;
}

std::int32_t Download(const std::string& site, const std::string& remote,
                      const std::string& local) {
    // The remote side is judged completely before the local path, so with both at fault the caller
    // hears about the remote file.
    const auto source = ResolveRemote(site, remote);
    if (!source) return tc::kTransferRefusedPath;
    if (!platform::FileExists(*source) || platform::DirectoryExists(*source)) {
        return tc::kTransferNotFound;
    }
    const auto bytes = platform::ReadFileBytes(*source);
    if (!bytes) return tc::kTransferNotFound;
    if (local.empty() || platform::DirectoryExists(local)) return tc::kTransferWriteFailed;
    return ReplaceFile(local, *bytes) ? tc::kTransferOk : tc::kTransferWriteFailed;
}

std::int32_t Upload(const std::string& site, const std::string& remote, const std::string& local) {
    const auto target = ResolveRemote(site, remote);
    if (!target) return tc::kTransferRefusedPath;
    if (local.empty() || !platform::FileExists(local) || platform::DirectoryExists(local)) {
        return tc::kTransferNotFound;
    }
    const auto bytes = platform::ReadFileBytes(local);
    if (!bytes) return tc::kTransferNotFound;
    if (platform::DirectoryExists(*target)) return tc::kTransferWriteFailed;
    // For "User\new.vrk" this leaves the site's User folder, which is created when missing. It
    // happens after the local file has been read, so an upload without a source leaves no empty
    // folders behind.
    const std::string folder = target->substr(0, target->find_last_of('\\'));
    if (!platform::ForceDirectories(folder)) return tc::kTransferWriteFailed;
    return ReplaceFile(*target, *bytes) ? tc::kTransferOk : tc::kTransferWriteFailed;
}

using Transfer = std::int32_t (*)(const std::string&, const std::string&, const std::string&);

// The common course of both transfers; they differ in the function name logged and in the transfer
// that is run. The names are put into the call first, so refused transfers are logged with them
// too.
std::int32_t ServeTransfer(const char* function, const client_lib::TFILE_INFO* file,
                           Transfer transfer) {
    const std::string site = SiteFolder();
    Call call{function};
    if (file) {
        call.remote = LogText(platform::ansi::FromAnsi(Text(file->remote_path)));
        call.local = LogText(platform::ansi::FromAnsi(Text(file->local_path)));
        call.host = LogText(platform::ansi::FromAnsi(Text(file->host)));
        call.port = std::to_string(file->port);
    }
    return static_cast<std::int32_t>(Serve(site, call, tc::kTransferWriteFailed, [&] {
        if (!file || !Reachable(site, Text(file->host), file->port)) {
            return tc::kTransferNoConnection;
        }
        // The transfer gets the converted paths without LogText, whose question marks would name
        // another file.
        return transfer(site, platform::ansi::FromAnsi(Text(file->remote_path)),
                        platform::ansi::FromAnsi(Text(file->local_path)));
    }));
}

struct Connection {
    std::string site;
    std::string host;
    std::int32_t port;
};

// Built on first use and kept until the process ends. A std::map leaves its entries in place when
// others are added or removed, so a pointer from FindConnection holds until its own entry is
// erased.
std::map<std::uint32_t, Connection>& Connections() {
    static std::map<std::uint32_t, Connection> connections;
    return connections;
}

// The connection's site and address for the log; the current site for a handle not open.
Connection* FindConnection(std::uint32_t handle, std::string& site, Call& call) {
    const auto found = Connections().find(handle);
    if (found == Connections().end()) {
        site = SiteFolder();
        return nullptr;
    }
    // Site, host and port are copied out, so the call can still be logged after its entry is gone.
    site = found->second.site;
    call.host = found->second.host;
    call.port = std::to_string(found->second.port);
    return &found->second;
}

}  // namespace

extern "C" {

std::int32_t QZ_API QZ_VerifyUser(const client_lib::TLOGIN_INFO* login) {
    const std::string site = SiteFolder();
    Call call{"QZ_VerifyUser"};
    if (login) {
        // User, host and port go into the call, but not the password, which therefore stays out of
        // the log.
        call.user = LogText(platform::ansi::FromAnsi(Text(login->user)));
        call.host = LogText(platform::ansi::FromAnsi(Text(login->host)));
        call.port = std::to_string(login->port);
    }
    return static_cast<std::int32_t>(Serve(site, call, kLoginNoConnection, [&] {
        if (!login || !Reachable(site, Text(login->host), login->port)) return kLoginNoConnection;
        // CheckLogin gets the bytes as sent, not the converted log text.
        return CheckLogin(site, Text(login->user), Text(login->password));
    }));
}

std::int32_t QZ_API QZ_GetRemoteFile(const client_lib::TFILE_INFO* file) {
    return ServeTransfer("QZ_GetRemoteFile", file, Download);
}

std::int32_t QZ_API QZ_UploadFile(const client_lib::TFILE_INFO* file) {
    return ServeTransfer("QZ_UploadFile", file, Upload);
}

std::uint32_t QZ_API QZ_ConnectTCPServer(const client_lib::TSERVER_ADDR* addr) {
    const std::string site = SiteFolder();
    Call call{"QZ_ConnectTCPServer"};
    if (addr) {
        call.host = LogText(platform::ansi::FromAnsi(Text(addr->host)));
        call.port = std::to_string(addr->port);
    }
    return static_cast<std::uint32_t>(Serve(site, call, 0, [&]() -> std::int64_t {
        if (!addr || !Reachable(site, Text(addr->host), addr->port)) return 0;
        static std::uint32_t last_handle = 0;
        // Zero is the answer for a failed connect, so when the counter wraps from 4294967295 to 0
        // it moves on to 1.
        if (++last_handle == 0) ++last_handle;
        Connections()[last_handle] = {site, call.host, addr->port};
        return last_handle;
    }));
}

std::int32_t QZ_API QZ_ClientSendBuf(std::uint32_t handle, const char* bytes, std::int32_t length,
                                     std::int32_t flags) {
    std::string site;
    Call call{"QZ_ClientSendBuf"};
    // Looked up before Serve, which needs the site to know where to log. An unknown handle gives
    // null and fails in the body, so that it is logged as well.
    const Connection* connection = FindConnection(handle, site, call);
    return static_cast<std::int32_t>(Serve(site, call, tc::kConnectionFailed, [&] {
        // A negative length must be refused before the cast below, which would turn -1 into a huge
        // size. Null bytes are accepted with length 0.
        if (!connection || length < 0 || (length > 0 && !bytes)) return tc::kConnectionFailed;
        const std::string command(bytes ? bytes : "", static_cast<std::size_t>(length));
        Append(connection->site, tc::kCommandsLog, LogText(platform::ansi::FromAnsi(command)));
        // The answer is the length in bytes as passed in, not that of the converted text in the
        // log.
        return length;
    }));
}

std::int32_t QZ_API QZ_DisConnectTCPServer(std::uint32_t handle) {
    std::string site;
    Call call{"QZ_DisConnectTCPServer"};
    const bool open = FindConnection(handle, site, call) != nullptr;
    return static_cast<std::int32_t>(Serve(site, call, tc::kConnectionFailed, [&] {
        if (!open) return tc::kConnectionFailed;
        // The handle is gone from here on: a second disconnect or a later send with it fails.
        Connections().erase(handle);
        return 0;
    }));
}

}  // extern "C"
