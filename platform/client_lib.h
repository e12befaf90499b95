// The recording-server client library (TCPClientDLL.dll): its six functions and the records
// they take. Every call carries the server address and control port again; the library holds
// no login state for us.
//
// The Windows build imports the functions from TCPClientDLL.dll (import library generated from
// our own .def); the native build links the stand-in (standins/) in-process.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define QZ_API __stdcall
#else
#define QZ_API
#endif

namespace client_lib {

// Text fields point to zero-terminated texts in the ANSI code page, valid for the call only.
// The records are blocks of 32-bit fields: on 64-bit hosts of the native build the pointers
// widen, which only the in-process stand-in sees.
struct TLOGIN_INFO {
    const char* user;
    const char* password;
    const char* host;
    std::int32_t port;
};

struct TFILE_INFO {
    const char* remote_path;  // "SysConfig\SysSet.Ext", relative to the server's configuration root
    const char* local_path;   // full local path
    const char* host;
    std::int32_t port;
};

struct TSERVER_ADDR {
    const char* host;
    std::int32_t port;
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(TLOGIN_INFO) == 16);
static_assert(sizeof(TFILE_INFO) == 16);
static_assert(sizeof(TSERVER_ADDR) == 8);
#endif

// QZ_VerifyUser results.
constexpr std::int32_t kLoginOk = 0;
constexpr std::int32_t kLoginUnknownUser = 1;
constexpr std::int32_t kLoginWrongPassword = 2;
constexpr std::int32_t kLoginNoRight = 3;
constexpr std::int32_t kLoginNoConnection = 4;

}  // namespace client_lib

extern "C" {
std::int32_t QZ_API QZ_VerifyUser(const client_lib::TLOGIN_INFO* login);
std::int32_t QZ_API QZ_GetRemoteFile(const client_lib::TFILE_INFO* file);
std::int32_t QZ_API QZ_UploadFile(const client_lib::TFILE_INFO* file);
// A connection handle; 0 = no connection.
std::uint32_t QZ_API QZ_ConnectTCPServer(const client_lib::TSERVER_ADDR* addr);
std::int32_t QZ_API QZ_ClientSendBuf(std::uint32_t handle, const char* bytes, std::int32_t length,
                                     std::int32_t flags);
std::int32_t QZ_API QZ_DisConnectTCPServer(std::uint32_t handle);
}
