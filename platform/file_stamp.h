// Whether a file read earlier still holds the bytes read, told without reading it again. A file's
// stamp (device, inode, size, last write and change times) changes with every write, but a time
// is only as fine as the clock the file system stamps files with: a rewrite of the same size
// within one tick of that clock can keep every part of the stamp. So a stamp is trusted only for
// bytes that were read at least a margin after the file's last write; and every write this
// program makes through the platform's own file functions withdraws the trust in every stamp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::file_stamp {

struct Stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t written_ns = 0;  // last write, nanoseconds since 1970
    std::int64_t changed_ns = 0;  // last change of the file or its entry
    bool operator==(const Stamp&) const = default;
};

// The stamp of the regular file at this local path (no letter-case lookup); none when there is
// no such file.
std::optional<Stamp> Of(const std::string& local);

// The stamp of the folder at this local path; none when there is no such folder. A folder's
// times change whenever an entry is added to it, removed or renamed.
std::optional<Stamp> OfFolder(const std::string& local);

// What is known of bytes read from a file: its stamp before the read, the time the read began
// and the count of the program's own writes by then.
struct Verified {
    Stamp stamp;
    std::int64_t at_ns = 0;
    std::uint64_t writes = 0;
};

// Taken just before a file is read whose stamp is `stamp`.
Verified BeforeRead(const Stamp& stamp);

// Whether the file whose stamp is now `now` still holds the bytes that `verified` describes.
bool StillHolds(const Verified& verified, const Stamp& now);

// Whether the file or folder whose stamp is now `now` is as `verified` describes it, whatever
// the program itself wrote since: for a caller that withdraws its own trust at its own writes.
bool Settled(const Verified& verified, const Stamp& now);

// Called by every write, rename or removal of a file, and every folder made, through the
// platform's own functions.
void NoteWrite();

}  // namespace platform::file_stamp
