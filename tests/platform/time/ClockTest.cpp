/*
 * Checks the conversion between seconds and calendar fields in a given zone, and a clock that
 * stands still until advanced. The zone is an offset in seconds handed to the clock, so results do
 * not depend on the machine.
 */
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

using platform::LocalTime;
using platform::VirtualClock;

TEST(Clock, LocalTimeInAnInjectedZone) {
    VirtualClock clock(1767225600.0, 8 * 3600);  // 2026-01-01 00:00 UTC
    const LocalTime t = clock.now();
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 8);
    EXPECT_EQ(t.weekday, 4);  // a Thursday
    EXPECT_EQ(t.yearDay, 1);
    // The instant stays the same while the zone moves: five hours before midnight UTC is 19:00 on
    // the day before, so day, year and yearDay all step back.
    clock.setUtcOffset(-5 * 3600);
    const LocalTime before = clock.now();
    EXPECT_EQ(before.year, 2025);
    EXPECT_EQ(before.day, 31);
    EXPECT_EQ(before.hour, 19);
    EXPECT_EQ(before.yearDay, 365);
}

TEST(Clock, ToWallSecondsIsTheInverseAndNormalises) {
    VirtualClock clock(0, 8 * 3600);
    LocalTime t{2024, 2, 29, 23, 59, 59, 0, 0};
    const double wall = clock.toWallSeconds(t);
    const LocalTime back = clock.localTime(wall);
    EXPECT_EQ(back.month, 2);
    EXPECT_EQ(back.day, 29);
    EXPECT_EQ(back.second, 59);
    t.second += 1;  // carries into March 1st
    EXPECT_EQ(clock.localTime(clock.toWallSeconds(t)).month, 3);
    // Month 13 of 2024 carries over into January 2025.
    LocalTime month13{2024, 13, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(clock.localTime(clock.toWallSeconds(month13)).year, 2025);
}

TEST(Clock, VirtualTimeMovesOnlyWhenTold) {
    VirtualClock clock;
    const double wall = clock.wallSeconds();
    clock.advance(2.5);
    EXPECT_DOUBLE_EQ(clock.monotonic(), 2.5);
    EXPECT_DOUBLE_EQ(clock.wallSeconds(), wall + 2.5);
}
