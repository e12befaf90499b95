// System services on the local file system, with settable system values and a test clock.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "platform/file_stamp.h"
#include "platform/services.h"
#include "platform/services_testing.h"
#include "platform/text.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A per-process folder under the system's temporary folder that stands in for the Windows
// installation; removed when the process ends.
class DefaultRoot {
public:
    DefaultRoot() : owner_(getpid()) {
        std::error_code error;
        path_ = (fs::temp_directory_path(error) / ("quenmar-" + std::to_string(owner_))).string();
    }
    ~DefaultRoot() {
        // A forked child ends without touching its parent's folder.
        if (getpid() != owner_) return;
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const std::string& Path() const { return path_; }

private:
    pid_t owner_;
    std::string path_;
};

const std::string& RootPath() {
    static DefaultRoot root;
    return root.Path();
}

struct State {
    std::uint16_t lang_id = 1033;
    std::string windows_directory = RootPath() + "/WINDOWS";
    std::string module_file_name = RootPath() + "/Host/quenmar-host.exe";
    std::uint64_t clock = 0;
    std::vector<std::uint32_t> sleeps;
};

State& Current() {
    static State state;
    return state;
}

// A name in lower case for A to Z only, the letters SameTextNoCase folds.
std::string LowerAscii(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The names of a folder's entries as one reading of it found them: each name, and for each
// name in lower case the first entry in name order that has it.
struct Listing {
    file_stamp::Verified verified;
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::string> by_lower;

    std::optional<std::string> Find(const std::string& name) const {
        if (names.contains(name)) return name;
        const auto it = by_lower.find(LowerAscii(name));
        if (it == by_lower.end()) return std::nullopt;
        return it->second;
    }
};

// Every INI read whose name differs in case from the file's needs its folder's names, several
// times per read. A listing is kept per folder (by device and inode) and used while the folder's
// stamp provably holds (platform/file_stamp.h): an entry added, removed or renamed behind our
// back changes the folder's times, and every change made through these services drops the
// listing of the folder it changed.
using FolderId = std::pair<std::uint64_t, std::uint64_t>;
struct FolderIdHash {
    std::size_t operator()(const FolderId& id) const {
        return std::hash<std::uint64_t>()(id.first * 0x9E3779B97F4A7C15ull ^ id.second);
    }
};
std::mutex g_listings_mutex;
std::unordered_map<FolderId, Listing, FolderIdHash> g_listings;

// Drops the listing of the folder that holds `local`, before a change to it.
void ForgetListingOf(const std::string& local) {
    const std::size_t slash = local.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : local.substr(0, std::max<std::size_t>(slash, 1));
    const auto stamp = file_stamp::OfFolder(folder);
    std::lock_guard lock(g_listings_mutex);
    if (stamp) g_listings.erase({stamp->device, stamp->inode});
}

// The folder read with readdir rather than a directory_iterator, which builds a path for every
// entry.
std::optional<Listing> ReadListing(const std::string& dir, const file_stamp::Stamp& stamp) {
    Listing listing{file_stamp::BeforeRead(stamp), {}, {}};
    DIR* stream = opendir(dir.c_str());
    if (!stream) return std::nullopt;
    while (const dirent* e = readdir(stream)) {
        std::string entry(e->d_name);
        auto [it, added] = listing.by_lower.try_emplace(LowerAscii(entry), entry);
        if (!added && entry < it->second) it->second = entry;
        listing.names.insert(std::move(entry));
    }
    closedir(stream);
    return listing;
}

// The entry of folder whose name equals name without letter case; an exact match first, then
// the first in name order so that the choice does not depend on the directory's order. Tells
// in `is_folder` whether folder is one.
std::optional<std::string> FindEntry(const std::string& folder, const std::string& name,
                                     bool* is_folder = nullptr) {
    const std::string dir = folder.empty() ? std::string(".") : folder;
    const auto stamp = file_stamp::OfFolder(dir);
    if (is_folder) *is_folder = stamp.has_value();
    if (!stamp) return std::nullopt;
    const FolderId id{stamp->device, stamp->inode};
    std::lock_guard lock(g_listings_mutex);
    const auto known = g_listings.find(id);
    if (known != g_listings.end() && file_stamp::Settled(known->second.verified, *stamp))
        return known->second.Find(name);
    // A name as written needs no listing while the folder's names cannot be trusted yet.
    struct stat exact {};
    if (lstat((dir + "/" + name).c_str(), &exact) == 0) return name;
    auto listing = ReadListing(dir, *stamp);
    if (!listing) return std::nullopt;
    auto found = listing->Find(name);
    g_listings.insert_or_assign(id, std::move(*listing));
    return found;
}

}  // namespace

std::uint16_t SystemDefaultLangID() {
    return Current().lang_id;
}
std::string WindowsDirectory() {
    return Current().windows_directory;
}
std::string ModuleFileName() {
    return Current().module_file_name;
}

void Sleep(std::uint32_t ms) {
    Current().sleeps.push_back(ms);
    Current().clock += ms;
}

std::uint64_t TickCount() {
    return Current().clock;
}

std::string LocalPath(const std::string& path) {
    // Every INI read comes through here, several times. Most often the folder exists as
    // written, so every component before the file name matches exactly (which the lookup
    // prefers) and only the name is looked up, in the folder's listing.
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (const std::size_t slash = slashed.rfind('/'); slash != std::string::npos && slash > 0) {
        const std::string folder = slashed.substr(0, slash), name = slashed.substr(slash + 1);
        if (!name.empty() && name != "." && name != "..") {
            bool is_folder = false;
            const auto entry = FindEntry(folder, name, &is_folder);
            if (is_folder) return folder + "/" + entry.value_or(name);
        }
    }
    // A path that exists as written needs no lookup.
    std::error_code error;
    if (!slashed.empty() && fs::exists(fs::symlink_status(slashed, error))) return slashed;

    std::string result;
    bool matching = true;  // every component so far exists, so the next one can be looked up
    std::size_t pos = 0;
    while (pos <= path.size()) {
        const std::size_t next = std::min(path.find_first_of("\\/", pos), path.size());
        std::string part = path.substr(pos, next - pos);
        if (!part.empty() && part != "." && part != ".." && matching) {
            if (auto found = FindEntry(result, part)) {
                part = std::move(*found);
            } else {
                matching = false;
            }
        }
        result += part;
        if (next < path.size()) result += '/';
        pos = next + 1;
    }
    return result;
}

bool ForceDirectories(const std::string& path) {
    if (path.empty()) return false;
    const std::string local = LocalPath(path);
    std::error_code error;
    {
        // Any folder on the way may be made: no listing is kept past this.
        std::lock_guard lock(g_listings_mutex);
        g_listings.clear();
    }
    fs::create_directories(local, error);
    file_stamp::NoteWrite();
    return fs::is_directory(local, error);
}

bool DirectoryExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(LocalPath(path), error);
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(LocalPath(path), error);
}

bool RemoveFile(const std::string& path) {
    const std::string local = LocalPath(path);
    std::error_code error;
    const fs::file_status status = fs::status(local, error);
    if (!fs::is_regular_file(status)) return false;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) return false;
    ForgetListingOf(local);
    const bool removed = fs::remove(local, error);
    file_stamp::NoteWrite();
    return removed;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
    const std::string local = LocalPath(path);
    // Every INI read comes through here: one read of the whole file, without a stream's buffer.
    const int fd = open(local.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::vector<std::uint8_t>> bytes;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.emplace(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t done = 0;
        while (true) {
            if (done == bytes->size()) bytes->resize(bytes->size() * 2);
            const ssize_t n = read(fd, bytes->data() + done, bytes->size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) bytes.reset();
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (bytes) bytes->resize(done);
    }
    close(fd);
    return bytes;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const fs::path local = LocalPath(path);
    std::string temp =
        (local.parent_path() / ("." + local.filename().string() + ".XXXXXX")).string();
    if (!local.has_parent_path()) temp = "." + local.filename().string() + ".XXXXXX";
    ForgetListingOf(local.string());
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    struct stat old {};
    fchmod(fd, stat(local.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool written = close(fd) == 0 && done == bytes.size();
    const bool renamed = written && std::rename(temp.c_str(), local.c_str()) == 0;
    if (!renamed) unlink(temp.c_str());
    file_stamp::NoteWrite();
    return renamed;
}

namespace testing {

void ResetServices() {
    Current() = State{};
}
void SetSystemDefaultLangID(std::uint16_t id) {
    Current().lang_id = id;
}
void SetWindowsDirectory(const std::string& path) {
    Current().windows_directory = path;
}
void SetModuleFileName(const std::string& path) {
    Current().module_file_name = path;
}
const std::vector<std::uint32_t>& RecordedSleeps() {
    return Current().sleeps;
}
void ClearRecordedSleeps() {
    Current().sleeps.clear();
}
void AdvanceClock(std::uint64_t ms) {
    Current().clock += ms;
}

}  // namespace testing

}  // namespace platform
