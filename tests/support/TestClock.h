#pragma once

#include <memory>

#include "platform/time/Clock.h"

namespace testing_support {

// Installs a virtual clock for the life of a test and drives frames on it. The director and
// the scheduler start and end the test empty.
class TestClock {
  public:
    TestClock();
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    platform::VirtualClock& clock() { return *clock_; }
    double now() const { return clock_->monotonic(); }

    // Moves time by dt and runs one frame of the director (which runs the scheduler). Before
    // time moves, waits (in real time, bounded) for every HTTP answer on its way, so that a
    // loaded machine cannot let a virtual time-out or a count of frames pass before a loopback
    // peer has answered; answers a test peer holds back on purpose are not waited for.
    void frame(double dt);
    // Runs frames of `step` seconds until `seconds` have passed.
    void advance(double seconds, double step = 0.1);

  private:
    std::shared_ptr<platform::VirtualClock> clock_;
};

}  // namespace testing_support
