#pragma once

#include <memory>

namespace platform {

// A calendar time in the clock's time zone.
struct LocalTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..59
    int weekday = 4;  // 0 is Sunday
    int yearDay = 1;  // 1..366
};

// The client's only time source: monotonic seconds for timers and actions, wall-clock seconds
// and local calendar time for dates and logs. The app installs the real clock, tests a virtual one.
class Clock {
  public:
    virtual ~Clock() = default;

    virtual double monotonic() const = 0;
    virtual double wallSeconds() const = 0;
    // Seconds east of UTC of the clock's time zone at the given wall-clock time.
    virtual int utcOffsetAt(double wallSeconds) const = 0;

    LocalTime localTime(double wallSeconds) const;
    LocalTime now() const { return localTime(wallSeconds()); }
    // Wall-clock seconds of a local calendar time (fields out of range are normalised).
    double toWallSeconds(const LocalTime& local) const;

    static Clock& current();
    // Installs the clock every later reading uses; nullptr puts the real clock back.
    static void install(std::shared_ptr<Clock> clock);
};

class RealClock final : public Clock {
  public:
    double monotonic() const override;
    double wallSeconds() const override;
    int utcOffsetAt(double wallSeconds) const override;
};

// A clock that moves only when told to; its time zone is a fixed offset.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(double wallSeconds = 1767225600.0, int utcOffsetSeconds = 8 * 3600);

    double monotonic() const override { return monotonic_; }
    double wallSeconds() const override { return wall_; }
    int utcOffsetAt(double) const override { return offset_; }

    void advance(double seconds);
    void setWallSeconds(double seconds) { wall_ = seconds; }
    void setUtcOffset(int seconds) { offset_ = seconds; }

  private:
    double monotonic_ = 0.0;
    double wall_;
    int offset_;
};

}  // namespace platform
