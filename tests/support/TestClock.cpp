/*
 * Puts a virtual clock in place of the process-wide one and moves it together with the director,
 * frame by frame. Each frame first lets the shared HTTP client work in real time until no answer
 * is on its way, then advances the clock, then runs the main loop, so that the loop already sees
 * the new time.
 */
#include "support/TestClock.h"

#include <chrono>
#include <cmath>
#include <iostream>

#include "platform/net/Http.h"
#include "platform/scene/Director.h"
#include "platform/time/Scheduler.h"
#include "support/HttpPeer.h"

namespace testing_support {
namespace {

// Real time a frame waits at most for a peer's answer on its way: far beyond any loopback
// answer, so only a peer that hangs reaches it.
constexpr auto kAnswerWait = std::chrono::seconds(10);
constexpr int kPollMs = 5;

void awaitHttpAnswers() {
    auto& http = platform::Http::shared();
    const auto giveUp = std::chrono::steady_clock::now() + kAnswerWait;
    while (HttpPeer::answersOnTheirWay(http.awaitingAnswers()) > 0) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            std::cerr << "TestClock: an HTTP answer did not come within " << kAnswerWait.count()
                      << " s; the clock moves on\n";
            return;
        }
        http.waitForActivity(kPollMs);
    }
}

}  // namespace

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
    awaitHttpAnswers();
    clock_->advance(dt);
    platform::Director::shared().mainLoop(dt);
}

void TestClock::advance(double seconds, double step) {
    // Rounds because decimal steps divide inexactly: 0.3 / 0.1 comes out just under 3, which
    // truncation would turn into two frames.
    const auto steps = static_cast<long>(std::llround(seconds / step));
    for (long i = 0; i < steps; ++i) {
        frame(step);
    }
}

}  // namespace testing_support
