// A temporary copy of a sample site, served by the stand-in for one test. The samples in the
// source tree are never served directly, so no test can change them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/client_lib.h"
#include "platform/profile.h"
#include "platform/services_testing.h"
#include "standins/tcpclient/tcpclient_standin.h"

namespace standins_test {

namespace fs = std::filesystem;

inline fs::path SamplePath(const std::string& name) {
    return fs::path(QUENMAR_SOURCE_DIR) / "standins" / "sites" / name;
}

// Binary mode keeps CR LF pairs and code page bytes as they are. A file that cannot be opened
// reads as an empty string, the same as an empty file.
inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Replaces any earlier content. The temporary stream closes at the end of the statement, so
    // the next call already finds the whole text on disk.
    std::ofstream(path, std::ios::binary) << text;
}

// Every file below the folder, by path relative to the folder, with its size and a hash of its
// content (short enough for a readable failure).
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders are left out, so a snapshot does not show an empty folder that was added or
        // removed.
        if (!entry.is_regular_file()) continue;
        const std::string content = ReadText(entry.path());
        std::uint64_t hash = 14695981039346656037ull;
        // The cast keeps bytes above 0x7F from being sign-extended, which would flip the upper
        // bits of the hash as well. The multiplication wraps modulo 2^64 by design of unsigned
        // arithmetic.
        for (const char c : content)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        files[fs::relative(entry.path(), folder).string()] =
            std::to_string(content.size()) + ":" + std::to_string(hash);
    }
    return files;
}

class SiteTest : public ::testing::Test {
  protected:
    static constexpr char kHost[] = "127.0.0.1";
    static constexpr std::int32_t kPort = 5040;

    void SetUp() override {
        platform::testing::ResetServices();
        static int count = 0;
        // The process id separates test programs running at the same time, the counter separates
        // the tests within one program.
        root_ = fs::temp_directory_path() /
                ("quenmar-standins-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        // A run that was killed may have left a folder under the same process id.
        fs::remove_all(root_);
        fs::create_directories(root_ / "local");
    }

    void TearDown() override {
        // The environment belongs to the whole process, so a variable left set would still point
        // the next test at this folder.
        unsetenv(standins::tcpclient::kSiteVariable);
        std::error_code error;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(root_, error);
    }

    // Copies the sample site ("qz" or "kx") and serves the copy.
    void UseSample(const std::string& name) {
        // Without an overwrite option the copy throws on files that already exist, so call this
        // once per test.
        fs::copy(SamplePath(name), SitePath(), fs::copy_options::recursive);
        setenv(standins::tcpclient::kSiteVariable, Site().c_str(), 1);
    }

    fs::path SitePath() const { return root_ / "site"; }
    std::string Site() const { return SitePath().string(); }
    fs::path LocalPath(const std::string& name) const { return root_ / "local" / name; }
    const fs::path& Root() const { return root_; }

    void SetSiteIni(const std::string& section, const std::string& key, const std::string& value) {
        ASSERT_TRUE(
            platform::WriteIniString(section, key, value, (SitePath() / "site.ini").string()));
    }

    static std::int32_t Login(const std::string& user, const std::string& password,
                              const char* host = kHost, std::int32_t port = kPort) {
        const client_lib::TLOGIN_INFO login{user.c_str(), password.c_str(), host, port};
        return QZ_VerifyUser(&login);
    }

    static std::int32_t Download(const std::string& remote, const fs::path& local,
                                 const char* host = kHost, std::int32_t port = kPort) {
        // Needs a name of its own: the struct keeps only the pointer, and a temporary string would
        // be gone before the call.
        const std::string local_text = local.string();
        const client_lib::TFILE_INFO file{remote.c_str(), local_text.c_str(), host, port};
        return QZ_GetRemoteFile(&file);
    }

    static std::int32_t Upload(const std::string& remote, const fs::path& local,
                               const char* host = kHost, std::int32_t port = kPort) {
        const std::string local_text = local.string();
        const client_lib::TFILE_INFO file{remote.c_str(), local_text.c_str(), host, port};
        return QZ_UploadFile(&file);
    }

    // Returns the connection handle for Send, or 0 when the site cannot be reached.
    static std::uint32_t Connect(const char* host = kHost, std::int32_t port = kPort) {
        const client_lib::TSERVER_ADDR addr{host, port};
        return QZ_ConnectTCPServer(&addr);
    }

    static std::int32_t Send(std::uint32_t handle, const std::string& command) {
        // The length goes along with the data, so a null byte inside the command does not cut it
        // short.
        return QZ_ClientSendBuf(handle, command.data(), static_cast<std::int32_t>(command.size()),
                                0);
    }

  private:
    fs::path root_;
};

}  // namespace standins_test
