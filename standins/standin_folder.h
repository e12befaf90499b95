// What both stand-ins need of the folder they serve: its name from the environment, and paths
// inside it.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ansi.h"

namespace standins {

// The folder named by the environment variable, as a UTF-8 path; empty when it is not set.
// Windows hands the environment over in the ANSI code page.
inline std::string FolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return {};
#if defined(_WIN32)
    return platform::ansi::FromAnsi(value);
#else
    return value;
#endif
}

// folder + name, with one separator between them.
inline std::string JoinPath(const std::string& folder, std::string_view name) {
    const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    return folder + (separated ? "" : "\\") + std::string(name);
}

}  // namespace standins
