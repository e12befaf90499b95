// Edits that the benchmarks of both builds time on an open recording-server editor.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/call_state.h"
#include "platform/services.h"
#include "server_editor/channel_copy.h"
#include "server_editor/sys_set_form.h"
#include "server_editor/video_page.h"

namespace editor_edits {

// The shown video channel's camera name changed and copied, with the motion and alarm-input
// settings, onto every channel (input); `round` changes the name.
inline void CopyToEveryChannel(quenmar::TServerEditorForm& editor, int round) {
    editor.Video().CameraNameEdit->SetText("cam" + std::to_string(round));
    for (quenmar::ChannelCopyMask copy :
         {editor.VideoCopy(), editor.MotionCopy(), editor.SensorCopy()}) {
        copy.Pending = 1;
        std::fill(copy.Targets.begin(), copy.Targets.end(), 1);
    }
    editor.ApplyBitBtn->SetEnabled(true);
}

// The staged files that a copy onto every channel writes, as they were when this was made. Put
// back before each copy, they make every copy change every key it copies, as the first does.
class CopiedFiles {
  public:
    CopiedFiles() {
        for (const char* name : {"TvCard.Ext", "AlarmSet.Ext", "SensorSet.Ext"})
            if (auto bytes = platform::ReadFileBytes(quenmar::StagingFolder + name))
                files_.emplace_back(name, std::move(*bytes));
    }
    void PutBack() const {
        for (const auto& [name, bytes] : files_)
            platform::WriteFileBytes(quenmar::StagingFolder + name, bytes);
    }
    std::size_t Count() const { return files_.size(); }

  private:
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files_;
};

}  // namespace editor_edits
