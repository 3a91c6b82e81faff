/*
 * Advances a test in fixed steps and builds bounded waits on them. run() steps for a set time,
 * until() steps until a condition holds, and untilAnswered() is until() with a condition drawn
 * from both the peer's requests and the client's open ones. framesUntil() stands apart: it runs
 * the caller's own frame and is bounded by real time.
 */
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "platform/net/Http.h"
#include "support/HttpPeer.h"

namespace testing_support {
namespace {

// Real time a step may wait for the network: enough for a loopback peer on another thread to
// answer, short enough that idle steps cost little.
constexpr int kNetworkWaitMs = 10;

}  // namespace

Pump::Pump(TestClock& time) : time_(time) {}

void Pump::addPoller(Poller poller) {
    pollers_.push_back(std::move(poller));
}

void Pump::step() {
    platform::Http::shared().waitForActivity(kNetworkWaitMs);
    // By index and by copy: a poller may add another.
    for (std::size_t i = 0; i < pollers_.size(); ++i) {
        // The size is read afresh each turn, so a poller added here already runs in this step.
        const Poller poller = pollers_[i];
        poller();
    }
    time_.frame(kStep);
}

void Pump::run(double seconds) {
    // Rounded, not cut: 0.3 / 0.1 is 2.9999999999999996 in doubles, which must give 3 steps. Less
    // than half a step gives none.
    const auto steps = std::llround(seconds / kStep);
    for (long long i = 0; i < steps; ++i) {
        step();
    }
}

bool Pump::until(const std::function<bool()>& done, std::string_view what, double virtualSeconds,
                 double realSeconds) {
    using Steady = std::chrono::steady_clock;
    const double virtualEnd = time_.now() + virtualSeconds;
    const auto realEnd = Steady::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the limits, so one that comes true in the last step still
    // counts as success.
    while (!done()) {
        if (time_.now() >= virtualEnd - 1e-9 || Steady::now() >= realEnd) {
            ADD_FAILURE() << "gave up waiting for " << what << " after " << virtualSeconds
                          << " s of clock time or " << realSeconds << " s of real time";
            return false;
        }
        step();
    }
    return true;
}

bool Pump::untilAnswered(const HttpPeer& peer, const std::string& path, std::size_t count,
                         double virtualSeconds, double realSeconds) {
    const std::string address = peer.url(path);
    const auto asked = [&] {
        std::size_t got = 0;
        for (const auto& request : peer.requests()) {
            got += request.path == path ? 1 : 0;
        }
        return got >= count;
    };
    const auto awaited = [&] {
        for (const auto& url : platform::Http::shared().awaitingAnswers()) {
            // The address must end there or go on with a query: /a matches /a?x=1 but not /ab.
            const bool same = url.rfind(address, 0) == 0 &&
                              (url.size() == address.size() || url[address.size()] == '?');
            if (same) {
                return true;
            }
        }
        return false;
    };
    // Both halves are needed: a request can have reached the peer while its answer is still under
    // way, and nothing is awaited before the request is made.
    if (!until([&] { return asked() && !awaited(); }, "the answer to " + path, virtualSeconds,
               realSeconds)) {
        return false;
    }
    step();
    return true;
}

bool framesUntil(const std::function<bool()>& done, const std::function<void()>& frame,
                 std::string_view what, double realSeconds) {
    using Steady = std::chrono::steady_clock;
    const auto realEnd = Steady::now() + std::chrono::duration<double>(realSeconds);
    // Time is checked between frames, so a frame that blocks is not cut short.
    while (!done()) {
        if (Steady::now() >= realEnd) {
            ADD_FAILURE() << "gave up waiting for " << what << " after " << realSeconds
                          << " s of real time";
            return false;
        }
        frame();
    }
    return true;
}

}  // namespace testing_support
