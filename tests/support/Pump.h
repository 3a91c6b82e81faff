#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/TestClock.h"

namespace testing_support {

class HttpPeer;

// Drives a test the way the frame loop drives the client: each step gives the network a moment
// of real time (woken early by HTTP activity), polls every extra poller (peers, sockets), then
// runs one frame of 0.1 s of virtual time (HTTP, WebSockets, timers, actions).
class Pump {
  public:
    using Poller = std::function<void()>;

    static constexpr double kStep = 0.1;

    explicit Pump(TestClock& time);

    // Runs after the built-in polls, in the order added, every step.
    void addPoller(Poller poller);

    void step();
    // Steps for `seconds` of clock time.
    void run(double seconds);
    // Steps until `done` holds; true at once when it already holds. When `virtualSeconds` of
    // clock time or `realSeconds` of real time pass first, the test fails with a message naming
    // `what`, and the result is false.
    bool until(const std::function<bool()>& done, std::string_view what,
               double virtualSeconds = 60.0, double realSeconds = 20.0);
    // Steps until `peer` has had `count` requests for `path` and the client awaits no answer
    // from it any more (a request whose owner is gone awaits none), then one step more, in which
    // the answers that came are handled: the wait of a test whose answer shows nothing to wait
    // for. Bounded like until().
    bool untilAnswered(const HttpPeer& peer, const std::string& path, std::size_t count = 1,
                       double virtualSeconds = 60.0, double realSeconds = 20.0);

  private:
    TestClock& time_;
    std::vector<Poller> pollers_;
};

// For a test that drives frames of its own (a window's, frames of another length): runs `frame`
// until `done` holds; true at once when it already holds. When `realSeconds` of real time pass
// first, the test fails with a message naming `what`, and the result is false. Bounded by real
// time only: for answers of the X server, a child process or a peer's thread.
bool framesUntil(const std::function<bool()>& done, const std::function<void()>& frame,
                 std::string_view what, double realSeconds = 30.0);

}  // namespace testing_support
