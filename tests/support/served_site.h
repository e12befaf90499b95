// A test that runs the plug-in against a copy of a sample site served by the in-process
// stand-in: a fresh temporary folder holds the copy ("site") and the Windows folder ("win",
// whose Temp\ becomes the staging folder); services, call-wide state and the form library's
// test hooks start clean. The samples themselves are never served.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/call_state.h"
#include "platform/services_testing.h"
#include "platform/ui/testing.h"
#include "standins/tcpclient/tcpclient_standin.h"

namespace test_support {

class ServedSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::ResetServices();
        quenmar::ResetCallState();
        ui::testing::Reset();
        static int count = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("quenmar-site-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "win");
        platform::testing::SetWindowsDirectory((root_ / "win").string());
    }

    void TearDown() override {
        unsetenv(standins::tcpclient::kSiteVariable);
        ui::testing::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Copies the sample site ("qz" or "kx") and serves the copy.
    void UseSite(const std::string& sample) {
        sample_ = sample;
        std::filesystem::copy(std::filesystem::path(QUENMAR_SOURCE_DIR) / "standins" / "sites" /
                                  sample,
                              Site(), std::filesystem::copy_options::recursive);
        setenv(standins::tcpclient::kSiteVariable, Site().c_str(), 1);
    }

    std::filesystem::path Site() const { return root_ / "site"; }
    std::filesystem::path Staging() const { return root_ / "win" / "Temp"; }

    std::filesystem::path root_;
    std::string sample_;
};

}  // namespace test_support
