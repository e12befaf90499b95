// The shared INI cases against the real Win32 profile functions.
#include <string>

#include "common/profile_cases.h"

namespace {

class ProfileCaseTest : public ::testing::TestWithParam<profile_cases::Case> {};

TEST_P(ProfileCaseTest, BehavesAsTheWin32ProfileFunctions) {
    profile_cases::RunCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shared, ProfileCaseTest, ::testing::ValuesIn(profile_cases::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
