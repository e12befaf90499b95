#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>

#include "platform/file_stamp.h"

namespace platform::file_stamp {

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr std::int64_t kNsPerSecond = 1'000'000'000;

std::atomic<std::uint64_t> g_writes{0};

std::int64_t Ns(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * kNsPerSecond + t.tv_nsec;
}

// File times come from the kernel's coarse clock (one timer tick, 1-10 ms) unless the file
// system keeps only whole seconds (or FAT's two seconds): a time on a whole second gets the
// margin of the coarsest of these.
std::int64_t Margin(std::int64_t written_ns) {
    static const std::int64_t fine = [] {
        timespec res{};
        clock_getres(CLOCK_REALTIME_COARSE, &res);
        return 2 * Ns(res) + kNsPerMs;
    }();
    return written_ns % kNsPerSecond == 0 ? 2'100 * kNsPerMs : fine;
}

Stamp FromStat(const struct stat& st) {
    return Stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                 static_cast<std::int64_t>(st.st_size), Ns(st.st_mtim), Ns(st.st_ctim)};
}

}  // namespace

std::optional<Stamp> Of(const std::string& local) {
    struct stat st {};
    if (stat(local.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FromStat(st);
}

std::optional<Stamp> OfFolder(const std::string& local) {
    struct stat st {};
    if (stat(local.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return FromStat(st);
}

Verified BeforeRead(const Stamp& stamp) {
    const std::uint64_t writes = g_writes.load();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {stamp, Ns(now), writes};
}

bool Settled(const Verified& verified, const Stamp& now) {
    if (now != verified.stamp) return false;
    const std::int64_t last = std::max(now.written_ns, now.changed_ns);
    return verified.at_ns >= last + Margin(now.written_ns);
}

bool StillHolds(const Verified& verified, const Stamp& now) {
    return verified.writes == g_writes.load() && Settled(verified, now);
}

void NoteWrite() {
    ++g_writes;
}

}  // namespace platform::file_stamp
