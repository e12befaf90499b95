/*
 * Passes file transfers and text commands to the client library, using the server address and port
 * held for the call. SetServerHost has to run first, because the library calls take the address
 * from the byte copy kept here and not from ServerHost. Paths and command texts are converted to
 * the ANSI code page on the way out.
 */
#include "common/server_link.h"

#include "common/call_state.h"
#include "platform/ansi.h"
#include "platform/client_lib.h"
#include "platform/services.h"

namespace quenmar {

namespace {
std::string g_server_host_bytes;
}

void SetServerHost(std::string ansi) {
    // The conversion has to come before the move on the next line, which empties `ansi`.
    ServerHost = platform::ansi::FromAnsi(ansi);
    g_server_host_bytes = std::move(ansi);
}
const std::string& ServerHostBytes() { return g_server_host_bytes; }

std::int32_t TransferFile(Transfer direction, const std::string& remote_folder,
                          const std::string& file_name) {
    const std::string local = StagingFolder + file_name;
    const std::string remote_ansi = platform::ansi::ToAnsi(remote_folder + file_name);
    const std::string local_ansi = platform::ansi::ToAnsi(local);
    // The structure only borrows these character pointers, so the strings behind them must outlive
    // the library call.
    client_lib::TFILE_INFO info{remote_ansi.c_str(), local_ansi.c_str(),
                                g_server_host_bytes.c_str(), ServerPort};
    if (direction == Transfer::Download) return QZ_GetRemoteFile(&info);
    if (!platform::FileExists(local)) return -1;
    return QZ_UploadFile(&info);
}

bool SendHostCommand(const std::string& text) {
    client_lib::TSERVER_ADDR addr{g_server_host_bytes.c_str(), ServerPort};
    const std::uint32_t handle = QZ_ConnectTCPServer(&addr);
    bool sent = false;
    if (handle != 0) {
        const std::string bytes = platform::ansi::ToAnsi(text);
        QZ_ClientSendBuf(handle, bytes.data(), static_cast<std::int32_t>(bytes.size()), 0);
        sent = true;
    }
    QZ_DisConnectTCPServer(handle);
    return sent;
}

}  // namespace quenmar
