#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/core/FlagGuard.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

// Frame times are sums of decimal steps; a timer due within this margin counts as due.
constexpr double kEpsilon = 1e-6;

}  // namespace

Scheduler::TimerId Scheduler::schedule(Callback callback, double interval) {
    return add(std::move(callback), std::max(0.0, interval), true);
}

Scheduler::TimerId Scheduler::scheduleOnce(Callback callback, double delay) {
    return add(std::move(callback), std::max(0.0, delay), false);
}

Scheduler::TimerId Scheduler::add(Callback callback, double interval, bool repeat) {
    const double now = Clock::current().monotonic();
    Timer timer;
    timer.id = nextId_++;
    timer.callback = std::move(callback);
    timer.interval = interval;
    timer.due = now + interval;
    timer.lastFired = now;
    timer.repeat = repeat;
    timer.addedInUpdate = updating_ ? updateCount_ : 0;
    timers_.push_back(std::move(timer));
    return timers_.back().id;
}

void Scheduler::cancel(TimerId id) {
    for (auto& timer : timers_) {
        if (timer.id == id) {
            timer.cancelled = true;
        }
    }
    if (!updating_) {
        sweep();
    }
}

void Scheduler::cancelAll() {
    for (auto& timer : timers_) {
        timer.cancelled = true;
    }
    if (!updating_) {
        sweep();
    }
}

bool Scheduler::isScheduled(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [id](const Timer& t) { return t.id == id && !t.cancelled; });
}

size_t Scheduler::count() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.cancelled; }));
}

Scheduler::Timer* Scheduler::nextDue(double now) {
    Timer* best = nullptr;
    for (auto& timer : timers_) {
        if (timer.cancelled || timer.addedInUpdate == updateCount_ ||
            timer.firedInUpdate == updateCount_ || timer.due > now + kEpsilon) {
            continue;
        }
        if (best == nullptr || timer.due < best->due - kEpsilon) {
            best = &timer;
        }
    }
    return best;
}

void Scheduler::update() {
    if (updating_) {
        return;
    }
    {
        // Cleared however the steps end: a callback that throws leaves the loop able to run.
        const FlagGuard guard(updating_);
        ++updateCount_;
        const double now = Clock::current().monotonic();
        while (Timer* timer = nextDue(now)) {
            double elapsed = 0;
            if (timer->interval <= 0.0) {
                elapsed = now - timer->lastFired;
                timer->lastFired = now;
                timer->firedInUpdate = updateCount_;
                timer->due = now;
            } else {
                elapsed = timer->due - timer->lastFired;
                timer->lastFired = timer->due;
                timer->due += timer->interval;
            }
            timer->cancelled = !timer->repeat;
            // The callback may add timers, which moves the vector's elements: call a copy.
            const Callback callback = timer->callback;
            callback(elapsed);
        }
    }
    sweep();
}

void Scheduler::sweep() {
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }),
        timers_.end());
}

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

}  // namespace platform
