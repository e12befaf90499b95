#include "common/staged_files.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quenmar {

namespace {

std::vector<std::string>& Staged() {
    static std::vector<std::string> files;
    return files;
}

std::string Lower(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

}  // namespace

void ClearStagedFiles() {
    Staged().clear();
}

void MarkStaged(std::string_view file_name) {
    if (!IsStaged(file_name)) Staged().push_back(Lower(file_name));
}

void ForgetStaged(std::string_view file_name) {
    auto& files = Staged();
    files.erase(std::remove(files.begin(), files.end(), Lower(file_name)), files.end());
}

bool IsStaged(std::string_view file_name) {
    const auto& files = Staged();
    return std::find(files.begin(), files.end(), Lower(file_name)) != files.end();
}

}  // namespace quenmar
