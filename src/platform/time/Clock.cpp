#include "platform/time/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {
namespace {

std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    return clock;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int* year, int* month, int* day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
    *month = static_cast<int>(m);
    *day = static_cast<int>(d);
}

long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

}  // namespace

LocalTime Clock::localTime(double wall) const {
    const auto seconds = static_cast<long long>(std::floor(wall)) + utcOffsetAt(wall);
    const long long days = floorDiv(seconds, 86400);
    const long long inDay = seconds - days * 86400;
    LocalTime t;
    civilFromDays(days, &t.year, &t.month, &t.day);
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay % 3600 / 60);
    t.second = static_cast<int>(inDay % 60);
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    t.yearDay = static_cast<int>(days - daysFromCivil(t.year, 1, 1)) + 1;
    return t;
}

double Clock::toWallSeconds(const LocalTime& local) const {
    // Normalise the month first, then let days, hours, minutes and seconds carry.
    long long year = local.year;
    long long month = local.month - 1;
    year += floorDiv(month, 12);
    month -= floorDiv(month, 12) * 12;
    const long long days = daysFromCivil(year, static_cast<unsigned>(month + 1), 1) + local.day - 1;
    const long long localSeconds =
        days * 86400 + local.hour * 3600LL + local.minute * 60LL + local.second;
    // The offset is the one in force at that time; one correction covers a zone change.
    const int guess = utcOffsetAt(static_cast<double>(localSeconds));
    const int offset = utcOffsetAt(static_cast<double>(localSeconds - guess));
    return static_cast<double>(localSeconds - offset);
}

Clock& Clock::current() {
    return *installed();
}

void Clock::install(std::shared_ptr<Clock> clock) {
    installed() = clock ? std::move(clock) : std::make_shared<RealClock>();
}

double RealClock::monotonic() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double RealClock::wallSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int RealClock::utcOffsetAt(double wall) const {
    const auto seconds = static_cast<std::time_t>(std::floor(wall));
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return static_cast<int>(tm.tm_gmtoff);
}

VirtualClock::VirtualClock(double wallSeconds, int utcOffsetSeconds)
    : wall_(wallSeconds), offset_(utcOffsetSeconds) {}

void VirtualClock::advance(double seconds) {
    monotonic_ += seconds;
    wall_ += seconds;
}

}  // namespace platform
