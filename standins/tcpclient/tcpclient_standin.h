// Our own recording-server client library: the six functions of platform/client_lib.h served
// from a simulated site instead of a network.
//
// The site is the folder named by the environment variable QUENMAR_SITE, laid out like the
// server's configuration root (User\User.vrk, SysConfig\*.Ext) plus three files of the stand-in
// itself, directly in the site folder:
//
//   site.ini      [Server] Host (default 127.0.0.1, matched without letter case), Port (default
//                 5040), Offline (default 0); [Administrator] Name, Password (the built-in
//                 administrator, who is no record of User.vrk).
//   calls.log     one line per library call, appended (see CallRecord).
//   commands.log  one line per command received by QZ_ClientSendBuf, appended.
//
// A call reaches the site only when the folder and its site.ini exist, Offline is 0 and the
// call names the accepted host and port; otherwise it fails as "no connection". Log lines are
// written whenever the site folder exists, also for calls that fail.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace standins::tcpclient {

inline constexpr char kSiteVariable[] = "QUENMAR_SITE";
inline constexpr char kSiteIni[] = "site.ini";
inline constexpr char kCallsLog[] = "calls.log";
inline constexpr char kCommandsLog[] = "commands.log";

// Results of QZ_GetRemoteFile and QZ_UploadFile.
inline constexpr std::int32_t kTransferOk = 0;
inline constexpr std::int32_t kTransferNoConnection = 1;
// The remote path could leave the site folder (absolute, drive letter, "..", ...).
inline constexpr std::int32_t kTransferRefusedPath = 2;
// The file to send is missing: the remote file of a download, the local file of an upload.
inline constexpr std::int32_t kTransferNotFound = 3;
inline constexpr std::int32_t kTransferWriteFailed = 4;

// QZ_ClientSendBuf: the number of bytes sent, or this. QZ_DisConnectTCPServer: 0, or this for a
// handle that is not open.
inline constexpr std::int32_t kConnectionFailed = -1;

// One line of calls.log. The line holds eight fields separated by tabs, ended by CR LF:
//   function  remote  local  user  host  port  time_ms  result
// A field that the function does not have is "-" (the port is an optional here). Texts are
// UTF-8 with control characters replaced by '?'. user is the login name of QZ_VerifyUser; no
// password is ever written. time_ms is platform::TickCount() when the call began. result is
// what the function returned (QZ_ConnectTCPServer: the handle). For QZ_ClientSendBuf and
// QZ_DisConnectTCPServer, host and port are those of the connection.
struct CallRecord {
    std::string function;
    std::string remote;
    std::string local;
    std::string user;
    std::string host;
    std::optional<std::int32_t> port;
    std::uint64_t time_ms = 0;
    std::int64_t result = 0;
};

// The calls recorded in the site folder's calls.log, in order; lines not of the form above are
// left out. No file gives nothing.
std::vector<CallRecord> ReadCallsLog(const std::string& site_folder);

// The commands recorded in commands.log, in order, as UTF-8 (control characters as '?').
std::vector<std::string> ReadCommandsLog(const std::string& site_folder);

}  // namespace standins::tcpclient
