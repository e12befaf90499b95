// Named points along a long operation (opening an editor), for a caller that wants to know
// where the time goes. The product installs no clock: each mark is then one null check.
#pragma once

namespace platform {

class StepClock {
  public:
    virtual ~StepClock() = default;
    // `step` has just ended; the text lives as long as the program.
    virtual void Mark(const char* step) = 0;
};

// nullptr uninstalls. The clock is called from the thread that reaches the mark.
void InstallStepClock(StepClock* clock);
void MarkStep(const char* step);

}  // namespace platform
