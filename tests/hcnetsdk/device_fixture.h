// A temporary copy of a sample device, served by the stand-in for one test. The samples in the
// source tree are never served directly, so no test can change them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/hik_sdk.h"
#include "platform/profile.h"
#include "platform/services_testing.h"
#include "standins/hcnetsdk/hcnetsdk_standin.h"

namespace hcnetsdk_test {

namespace fs = std::filesystem;
namespace hs = standins::hcnetsdk;

inline fs::path SamplePath(const std::string& name) {
    return fs::path(QUENMAR_SOURCE_DIR) / "standins" / "devices" / name;
}

// Binary mode keeps CRLF and zero bytes as they are on disk. A file that cannot be opened gives an
// empty string, not an error.
inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes the whole object, reserved bytes included, so comparing two results compares every byte.
// The length comes from the type, not from the size word inside the record.
template <typename Record>
std::vector<std::uint8_t> BytesOf(const Record& record) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&record);
    return std::vector<std::uint8_t>(first, first + sizeof(Record));
}

// Taking the array by reference keeps its length N, which bounds the search for the zero. A
// 16-byte field with no zero gives all 16 characters, and one holding "admin" and zeros gives 5.
template <std::size_t N>
std::string FieldText(const std::uint8_t (&field)[N]) {
    const char* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, N));
}

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::testing::ResetServices();
        // The process ID separates test programs running at once, and the counter separates tests
        // within one: the third test of process 812 uses a folder ending in 812-3.
        static int count = 0;
        root_ = fs::temp_directory_path() /
                ("quenmar-hcnetsdk-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        // Process IDs are reused, so a run that ended early may have left a folder of the same
        // name.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }

    void TearDown() override {
        // The variable outlives the test, and would otherwise point the next one at a deleted
        // folder.
        unsetenv(hs::kDeviceVariable);
        std::error_code error;
        // With an error code the call does not throw, so a failed cleanup does not fail the test.
        fs::remove_all(root_, error);
    }

    // Copies the sample device ("small" or "large") and serves the copy.
    void UseSample(const std::string& name) {
        // Call this once per test: without an overwrite option, a second copy onto the same files
        // throws.
        fs::copy(SamplePath(name), DevicePath(), fs::copy_options::recursive);
        setenv(hs::kDeviceVariable, Device().c_str(), 1);
    }

    fs::path DevicePath() const { return root_ / "device"; }
    std::string Device() const { return DevicePath().string(); }
    std::string CallsLog() const { return ReadText(DevicePath() / hs::kCallsLog); }

    void SetDeviceIni(const std::string& section, const std::string& key,
                      const std::string& value) {
        // A failed assertion here leaves only this helper; the test itself runs on.
        ASSERT_TRUE(platform::WriteIniString(section, key, value,
                                                 (DevicePath() / hs::kDeviceIni).string()));
    }

    // The record as the device file holds it (the factory profile's with factory set).
    template <typename Record>
    Record Stored(std::uint32_t command, std::int32_t channel, bool factory = false) const {
        const auto record = hs::ReadRecord<Record>(Device(), command, channel, factory);
        // A record that cannot be read fails the test but does not stop it; the caller goes on
        // with a zeroed record.
        EXPECT_TRUE(record.has_value()) << command << " channel " << channel;
        return record.value_or(Record{});
    }

    // A read through the SDK; a failed read gives nothing.
    template <typename Record>
    static std::optional<Record> Get(std::uint32_t command, std::int32_t channel,
                                     std::int32_t handle = hs::kDeviceHandle) {
        Record record{};
        std::uint32_t returned = 0;
        if (!NET_DVR_GetDVRConfig(handle, command, channel, &record, sizeof(record), &returned)) {
            return std::nullopt;
        }
        EXPECT_EQ(returned, sizeof(record));
        return record;
    }

    // The record is taken by value, so the SDK gets a pointer to this copy and the caller's record
    // stays as it was.
    template <typename Record>
    static bool Set(std::uint32_t command, std::int32_t channel, Record record,
                    std::int32_t handle = hs::kDeviceHandle) {
        return NET_DVR_SetDVRConfig(handle, command, channel, &record, sizeof(record)) != 0;
    }

  private:
    fs::path root_;
};

}  // namespace hcnetsdk_test
