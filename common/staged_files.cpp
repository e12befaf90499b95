/*
 * Keeps the list of staged file names that may go back to the server. The changes and the lookup
 * compare names without letter case, so "SysSet.Ext" and "SYSSET.EXT" are one entry.
 */
#include "common/staged_files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text.h"

namespace quenmar {

namespace {

std::vector<std::string>& Staged() {
    // Created on the first call and then shared by the functions below.
    static std::vector<std::string> files;
    return files;
}

}  // namespace

void ClearStagedFiles() {
    Staged().clear();
}

void MarkStaged(std::string_view file_name) {
    // The check keeps a name from being listed twice; the spelling of the first call stays.
    if (!IsStaged(file_name)) Staged().emplace_back(file_name);
}

void ForgetStaged(std::string_view file_name) {
    auto& files = Staged();
    std::erase_if(files, [&](const std::string& staged) {
        return platform::SameTextNoCase(staged, file_name);
    });
}

bool IsStaged(std::string_view file_name) {
    const auto& files = Staged();
    return std::any_of(files.begin(), files.end(), [&](const std::string& staged) {
        return platform::SameTextNoCase(staged, file_name);
    });
}

}  // namespace quenmar
