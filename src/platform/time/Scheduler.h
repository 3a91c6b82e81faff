#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Repeating and one-shot timers on the monotonic time of the installed Clock, run by update()
// once a frame. Every method may be called from inside a timer's callback: a timer added during
// an update first runs on a later update, and a cancelled timer never runs again.
class Scheduler {
  public:
    using TimerId = std::uint64_t;
    // Receives the seconds since the timer last fired (or since it was added).
    using Callback = std::function<void(double elapsed)>;

    // Runs `callback` every `interval` seconds; an interval of 0 means once every frame.
    TimerId schedule(Callback callback, double interval);
    // Runs `callback` once after `delay` seconds; a delay of 0 means on the next frame.
    TimerId scheduleOnce(Callback callback, double delay);
    // Unknown or finished ids are ignored.
    void cancel(TimerId id);
    void cancelAll();
    bool isScheduled(TimerId id) const;
    size_t count() const;

    // Fires every timer that is due, earliest first; timers due together fire in the order
    // they were added. A repeating timer late by several intervals fires once for each.
    void update();

    // The scheduler of the running client.
    static Scheduler& shared();

  private:
    struct Timer {
        TimerId id = 0;
        Callback callback;
        double interval = 0;
        double due = 0;
        double lastFired = 0;
        bool repeat = false;
        bool cancelled = false;
        std::uint64_t addedInUpdate = 0;
        std::uint64_t firedInUpdate = 0;
    };

    TimerId add(Callback callback, double interval, bool repeat);
    Timer* nextDue(double now);
    void sweep();

    std::vector<Timer> timers_;
    TimerId nextId_ = 1;
    std::uint64_t updateCount_ = 0;
    bool updating_ = false;
};

}  // namespace platform
