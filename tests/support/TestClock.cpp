#include "support/TestClock.h"

#include <cmath>

#include "platform/scene/Director.h"
#include "platform/time/Scheduler.h"

namespace testing_support {

TestClock::TestClock() : clock_(std::make_shared<platform::VirtualClock>()) {
    platform::Clock::install(clock_);
    platform::Director::shared().reset();
    platform::Scheduler::shared().cancelAll();
}

TestClock::~TestClock() {
    platform::Director::shared().reset();
    platform::Scheduler::shared().cancelAll();
    platform::Clock::install(nullptr);
}

void TestClock::frame(double dt) {
    clock_->advance(dt);
    platform::Director::shared().mainLoop(dt);
}

void TestClock::advance(double seconds, double step) {
    const auto steps = static_cast<long>(std::llround(seconds / step));
    for (long i = 0; i < steps; ++i) {
        frame(step);
    }
}

}  // namespace testing_support
