// The exchange with a recording server, through the client library: one configuration file in
// either direction, and one text command to the control port. Every call carries ServerHost and
// ServerPort again; nothing of a connection is kept.
#pragma once

#include <cstdint>
#include <string>

namespace quenmar {

enum class Transfer : std::uint8_t { Download = 0, Upload = 1 };

// Moves `remote_folder` + `file_name` on the server to or from StagingFolder + `file_name`
// ("SysConfig\", "SysSet.Ext"). Returns the library's result, or -1 for an upload whose local
// file does not exist (the library is not called then).
std::int32_t TransferFile(Transfer direction, const std::string& remote_folder,
                          const std::string& file_name);

// Sends the bytes of `text` (no terminating zero) on a connection of its own; true when they
// were handed to the library on an open connection.
bool SendHostCommand(const std::string& text);

// Sets the server address from the host's text, in the host's code page: ServerHost as text for
// the messages, and the bytes that the library gets back exactly. The two change only together.
void SetServerHost(std::string ansi);
const std::string& ServerHostBytes();

}  // namespace quenmar
