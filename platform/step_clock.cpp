#include "platform/step_clock.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<StepClock*> g_clock{nullptr};
}

void InstallStepClock(StepClock* clock) {
    g_clock.store(clock);
}

void MarkStep(const char* step) {
    if (StepClock* clock = g_clock.load(std::memory_order_relaxed)) clock->Mark(step);
}

}  // namespace platform
