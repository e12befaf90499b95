/*
 * Writes the configuration records back to the device one after another and gathers the names of
 * those it refuses. WriteRecordSet fixes the order and the channel numbers, while Writer holds the
 * login, skips records that were not read and appends a name on failure. A refusal does not stop
 * the run, so the returned list can name several records.
 */
#include "dvr_editor/hik_config.h"

#include <algorithm>

namespace quenmar {

namespace {

class Writer {
  public:
    // The list is held by reference, so it must outlive the Writer.
    Writer(std::int32_t login, std::vector<std::string>& refused)
        : login_(login), refused_(refused) {}

    template <class Record>
    void Set(bool read, std::uint32_t command, std::int32_t channel, Record& record,
             std::string name) {
        if (!read) return;
        // The size sent is that of the deduced record type, so callers must pass the concrete
        // struct itself.
        if (!NET_DVR_SetDVRConfig(login_, command, channel, &record, sizeof record))
            refused_.push_back(std::move(name));
    }

    void SetFrameFormat(bool read, hik_sdk::NET_DVR_FRAMEFORMAT& record) {
        if (read && !NET_DVR_ClientSetframeformat(login_, &record))
            refused_.push_back("交易信息参数");
    }

  private:
    std::int32_t login_;
    std::vector<std::string>& refused_;
};

std::string Numbered(const char* before, int n, const char* after) {
    return before + std::to_string(n) + after;
}

}  // namespace

std::vector<std::string> WriteRecordSet(std::int32_t login, HikRecordSet& set,
                                        const HikRecordsRead& read, const DeviceCounts& counts) {
    using namespace hik_sdk;
    std::vector<std::string> refused;
    Writer w(login, refused);
    w.Set(read.Device, kSetDeviceCfg, 0, set.Device, "设备参数");
    w.Set(read.Net, kSetNetCfg, 0, set.Net, "网络参数");
    w.Set(read.Users, kSetUserCfgEx, 0, set.Users, "用户参数");
    // A count of 0 or less skips the loop, and the minimum keeps the index inside the arrays.
    for (int i = 0; i < std::min(counts.channels, kMaxChannels); ++i) {
        const auto c = static_cast<std::size_t>(i);
        const int channel = i + 1;
        w.Set(read.Pictures[c], kSetPicCfgEx, channel, set.Pictures[c],
              Numbered("通道", channel, "图像参数"));
        w.Set(read.Compressions[c], kSetCompressCfg, channel, set.Compressions[c],
              Numbered("通道", channel, "压缩参数"));
        w.Set(read.Records[c], kSetRecordCfg, channel, set.Records[c],
              Numbered("通道", channel, "录像参数"));
        w.Set(read.Decoders[c], kSetDecoderCfg, channel, set.Decoders[c],
              Numbered("通道", channel, "解码器参数"));
    }
    for (int i = 0; i < std::min(counts.alarm_ins, kMaxAlarmIn); ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The alarm index goes out counted from 0 while the name counts from 1: entry 0 is sent as
        // 0 and reported as "报警输入1参数".
        w.Set(read.AlarmIns[k], kSetAlarmInCfg, i, set.AlarmIns[k],
              Numbered("报警输入", i + 1, "参数"));
    }
    for (int i = 0; i < std::min(counts.alarm_outs, kMaxAlarmOut); ++i) {
        const auto k = static_cast<std::size_t>(i);
        w.Set(read.AlarmOuts[k], kSetAlarmOutCfg, i, set.AlarmOuts[k],
              Numbered("报警输出", i + 1, "参数"));
    }
    w.Set(read.Rs232, kSetRs232Cfg, 0, set.Rs232, "串口参数");
    w.SetFrameFormat(read.FrameFormat, set.FrameFormat);
    w.Set(read.Exception, kSetExceptionCfg, 0, set.Exception, "异常参数");
    return refused;
}

}  // namespace quenmar
