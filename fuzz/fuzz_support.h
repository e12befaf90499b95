// Shared by the fuzz targets: a scratch folder of this process, whole-file access, the lines
// of a file as the INI layer splits them, and a property check that stops the run with a
// message libFuzzer keeps beside the input.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The sanitizers' settings for every target: short allocation stacks and a small quarantine, so
// that the allocator's bookkeeping does not take most of an input's time. A finding is run again
// with full stacks: ASAN_OPTIONS=malloc_context_size=30 <target> <input>. Each target is one
// source file, so this definition is its only one.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "malloc_context_size=2:quarantine_size_mb=16";
}

namespace fuzz {

namespace fs = std::filesystem;

// Fails the input: libFuzzer reports the abort as a crash and saves the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Check(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

// A folder of this process on a memory file system where there is one: the editor targets
// stage and serve whole sites on every input.
inline const fs::path& Scratch() {
    static const fs::path path = [] {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path p = base / ("quenmar-fuzz-" + std::to_string(getpid()));
        fs::remove_all(p, ec);
        fs::create_directories(p);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Scratch(), ignored);
        });
        return p;
    }();
    return path;
}

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file below `folder`, by relative path, with its bytes.
inline std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[fs::relative(e.path(), folder).string()] = ReadBytes(e.path());
    return files;
}

// One line of a file and the line end it had ("" for a last line without one).
struct RawLine {
    std::string text;
    std::string end;
    bool operator==(const RawLine&) const = default;
};

// Lines end at CR LF, LF or a lone CR, as the INI layer reads them.
inline std::vector<RawLine> SplitRawLines(std::string_view all) {
    std::vector<RawLine> lines;
    std::size_t pos = 0;
    while (pos < all.size()) {
        const std::size_t stop = std::min(all.find_first_of("\r\n", pos), all.size());
        std::size_t next = std::min(stop + 1, all.size());
        if (all.substr(stop, 2) == "\r\n") next = stop + 2;
        lines.push_back(
            {std::string(all.substr(pos, stop - pos)), std::string(all.substr(stop, next - stop))});
        pos = next;
    }
    return lines;
}

// Reads bytes from the end of an input, so that the front can stay a whole sample file.
class Tail {
  public:
    Tail(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return size_ ? data_[--size_] : 0; }
    std::string Bytes(std::size_t n) {
        n = std::min(n, size_);
        size_ -= n;
        return std::string(reinterpret_cast<const char*>(data_ + size_), n);
    }
    std::string_view Rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace fuzz
