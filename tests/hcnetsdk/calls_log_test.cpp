// What the stand-in records in calls.log, and that no password reaches it.
#include <fstream>

#include "platform/ansi.h"
#include "tests/hcnetsdk/device_fixture.h"

namespace hcnetsdk_test {
namespace {

namespace sdk = hik_sdk;

// The exact log text is compared, so order, tabs and the CRLF ending all count. The fields are
// function, handle, command, channel, size and result, and calls that take no command, channel or
// size log a dash for each.
TEST_F(DeviceTest, EachCallIsOneLineWithItsArgumentsAndResult) {
    UseSample("small");
    auto users = Get<sdk::NET_DVR_USER_EX>(sdk::kGetUserCfgEx, 0);
    ASSERT_TRUE(users);
    EXPECT_TRUE(Set(sdk::kSetUserCfgEx, 0, *users));
    // Handle 7 is not the device's, and 5 is past the small device's four video channels. The line
    // must show both values as passed, with result 0.
    EXPECT_FALSE(Get<sdk::NET_DVR_PICCFG_EX>(sdk::kGetPicCfgEx, 5, 7));
    sdk::NET_DVR_FRAMEFORMAT frame{};
    EXPECT_EQ(NET_DVR_ClientGetframeformat(0, &frame), 1);
    EXPECT_EQ(NET_DVR_ClientSetframeformat(3, &frame), 0);
    // An alarm input record is 272 bytes, so a length of 16 is refused. The log shows the caller's
    // 16, not the record's size.
    std::uint8_t small_buffer[16] = {};
    EXPECT_EQ(NET_DVR_GetDVRConfig(0, sdk::kGetAlarmInCfg, 2, small_buffer, sizeof(small_buffer),
                                   nullptr),
              0);
    EXPECT_EQ(NET_DVR_RestoreConfig(0), 1);

    EXPECT_EQ(CallsLog(),
              "NET_DVR_GetDVRConfig\t0\t202\t0\t5444\t1\r\n"
              "NET_DVR_SetDVRConfig\t0\t203\t0\t5444\t1\r\n"
              "NET_DVR_GetDVRConfig\t7\t200\t5\t892\t0\r\n"
              "NET_DVR_ClientGetframeformat\t0\t-\t-\t-\t1\r\n"
              "NET_DVR_ClientSetframeformat\t3\t-\t-\t-\t0\r\n"
              "NET_DVR_GetDVRConfig\t0\t114\t2\t16\t0\r\n"
              "NET_DVR_RestoreConfig\t0\t-\t-\t-\t1\r\n");
}

TEST_F(DeviceTest, TheReaderGivesBackEveryFieldAndSkipsOtherLines) {
    UseSample("small");
    EXPECT_TRUE(Get<sdk::NET_DVR_DEVICECFG>(sdk::kGetDeviceCfg, 0));
    // Appended behind the first logged call, so the reader has to get past a line without tabs, a
    // line whose command is not a number and an empty line, and still find the calls logged after
    // them.
    std::ofstream(DevicePath() / hs::kCallsLog, std::ios::binary | std::ios::app)
        << "garbage line\r\nNET_DVR_GetDVRConfig\t0\tx\t0\t1\t1\r\n\r\n";
    // A negative handle is refused, but its sign must survive the trip through the log.
    EXPECT_FALSE(Set(sdk::kSetAlarmOutCfg, 0, sdk::NET_DVR_ALARMOUTCFG{}, -2));
    EXPECT_EQ(NET_DVR_RestoreConfig(0), 1);

    const std::vector<hs::CallRecord> calls = hs::ReadCallsLog(Device());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].function, "NET_DVR_GetDVRConfig");
    EXPECT_EQ(calls[0].handle, 0);
    EXPECT_EQ(calls[0].command, 100u);
    EXPECT_EQ(calls[0].channel, 0);
    EXPECT_EQ(calls[0].size, 132u);
    EXPECT_EQ(calls[0].result, 1);
    EXPECT_EQ(calls[1].function, "NET_DVR_SetDVRConfig");
    EXPECT_EQ(calls[1].handle, -2);
    EXPECT_EQ(calls[1].command, 117u);
    EXPECT_EQ(calls[1].size, 152u);
    EXPECT_EQ(calls[1].result, 0);
    EXPECT_EQ(calls[2].function, "NET_DVR_RestoreConfig");
    // A dash reads back as no value, not as 0, which would look like a real channel 0.
    EXPECT_EQ(calls[2].command, std::nullopt);
    EXPECT_EQ(calls[2].channel, std::nullopt);
    EXPECT_EQ(calls[2].size, std::nullopt);
    EXPECT_EQ(calls[2].result, 1);
    // Calls are logged beside the device's own records, so the factory folder has no log and the
    // reader gives an empty list.
    EXPECT_TRUE(hs::ReadCallsLog((DevicePath() / "factory").string()).empty());
}

// The large device carries a password in each of the three places, one of them 16 bytes long.
TEST_F(DeviceTest, NoPasswordByteReachesTheLog) {
    UseSample("large");
    auto users = Get<sdk::NET_DVR_USER_EX>(sdk::kGetUserCfgEx, 0);
    auto net = Get<sdk::NET_DVR_NETCFG>(sdk::kGetNetCfg, 0);
    auto rs232 = Get<sdk::NET_DVR_RS232CFG>(sdk::kGetRs232Cfg, 0);
    ASSERT_TRUE(users && net && rs232);
    std::vector<std::string> passwords = {FieldText(net->sPPPoEPassword),
                                          FieldText(rs232->struPPPConfig.sPassword)};
    for (const auto& user : users->struUser) {
        // Unused user slots are left out: an empty string is found at position 0 of any text, so
        // it would fail the search below.
        if (user.sPassword[0] != 0) passwords.push_back(FieldText(user.sPassword));
    }
    // Two link passwords and five user passwords. Without this count, a sample that lost its
    // passwords would pass with nothing to search for.
    ASSERT_EQ(passwords.size(), 2u + 5u);
    EXPECT_EQ(passwords[0].size(), 16u);
    // Ten characters and the terminating zero. This password exists only in the write, so it tests
    // that sent data stays out of the log as well as read data.
    std::memcpy(users->struUser[2].sPassword, "Changed#Pw", 11);
    passwords.push_back("Changed#Pw");
    EXPECT_TRUE(Set(sdk::kSetUserCfgEx, 0, *users));
    EXPECT_TRUE(Set(sdk::kSetNetCfg, 0, *net));
    EXPECT_TRUE(Set(sdk::kSetRs232Cfg, 0, *rs232));
    // Handle 1 makes this write fail, and a refused call must not log its buffer either.
    EXPECT_FALSE(Set(sdk::kSetUserCfgEx, 0, *users, 1));

    const std::string log = CallsLog();
    // Three reads and four writes, the refused one included, so the searches below run on a log
    // that really holds the calls.
    ASSERT_EQ(hs::ReadCallsLog(Device()).size(), 7u);
    for (const std::string& password : passwords) {
        EXPECT_EQ(log.find(password), std::string::npos) << password;
        // Nor any 4-byte piece of one.
        for (std::size_t i = 0; i + 4 <= password.size(); ++i) {
            // A 16-byte password gives 13 overlapping pieces, so a truncated or partly masked
            // password is caught too.
            EXPECT_EQ(log.find(password.substr(i, 4)), std::string::npos) << password;
        }
    }
}

}  // namespace
}  // namespace hcnetsdk_test
