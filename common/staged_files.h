// Which staged copies hold a whole file of the server in this call: the ones its download
// brought, and the ones an editor wrote whole (WriteWholeFile of server_editor/file_access.h,
// or a writer that has just written every key of its file). Only these may go back to the
// server; a copy that a writer started from nothing holds a few keys and would replace the
// server's whole file.
#pragma once

#include <string_view>

namespace quenmar {

// Forgets every file: the start of a call.
void ClearStagedFiles();
// `file_name` as StagingFolder holds it ("SysSet.Ext"); names match without letter case. The
// download loop calls it for what it brought, the editors for what they wrote whole.
void MarkStaged(std::string_view file_name);
bool IsStaged(std::string_view file_name);
// Keeps OK from sending the copy back: it no longer holds what the server should receive.
void ForgetStaged(std::string_view file_name);

}  // namespace quenmar
