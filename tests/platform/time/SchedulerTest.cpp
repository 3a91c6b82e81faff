/*
 * Checks one-shot and repeating timers on the shared scheduler, driven by a test clock. Callbacks
 * run only while the test moves time: frame makes a single step, whereas advance covers a longer
 * stretch. The cases concern order within a frame, cancelling and adding timers from callbacks,
 * catching up and rounding.
 */
#include "platform/time/Scheduler.h"

#include <gtest/gtest.h>

#include "support/TestClock.h"

using platform::Scheduler;

class SchedulerTest : public ::testing::Test {
  protected:
    testing_support::TestClock time;
    Scheduler& scheduler = Scheduler::shared();
};

TEST_F(SchedulerTest, TimersDueInOneFrameRunEarliestFirstThenInOrderAdded) {
    std::vector<std::string> order;
    scheduler.scheduleOnce([&](double) { order.push_back("b0.2"); }, 0.2);
    scheduler.scheduleOnce([&](double) { order.push_back("a0.1"); }, 0.1);
    scheduler.scheduleOnce([&](double) { order.push_back("c0.1"); }, 0.1);
    time.frame(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"a0.1", "c0.1", "b0.2"}));
    EXPECT_EQ(scheduler.count(), 0u);
}

TEST_F(SchedulerTest, CancelInsideItsOwnCallbackAndOfAnotherDueTimer) {
    int a = 0;
    int b = 0;
    // The ids are declared ahead because the callback refers to them before schedule has returned
    // their values.
    Scheduler::TimerId idA = 0;
    Scheduler::TimerId idB = 0;
    idA = scheduler.schedule(
        [&](double) {
            ++a;
            scheduler.cancel(idA);
            scheduler.cancel(idB);
        },
        0.1);
    idB = scheduler.schedule([&](double) { ++b; }, 0.1);
    // Both timers are due at 0.1; the first one added runs first and cancels the second before its
    // turn.
    time.advance(1.0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(scheduler.isScheduled(idA));
}

TEST_F(SchedulerTest, ZeroDelayRunsOnTheNextFrame) {
    int runs = 0;
    scheduler.scheduleOnce(
        [&](double) {
            ++runs;
            scheduler.scheduleOnce([&](double) { ++runs; }, 0);
        },
        0);
    EXPECT_EQ(runs, 0);
    time.frame(0);
    EXPECT_EQ(runs, 1);
    // The inner timer was added during the previous frame and had to wait; running it at once
    // could keep a frame from ending.
    time.frame(0);
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, RepeatingTimerKeepsItsBeatAndCatchesUp) {
    std::vector<double> at;
    scheduler.schedule([&](double) { at.push_back(time.now()); }, 0.3);
    time.advance(1.0);  // fires at 0.3, 0.6, 0.9 of virtual time
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.3, 1e-9);
    EXPECT_NEAR(at[2], 0.9, 1e-9);
    time.frame(1.0);  // late by three intervals: 1.2, 1.5, 1.8 all fire in this frame
    // The frame ends at 2.0, short of the next beat at 2.1, so three more runs make six.
    EXPECT_EQ(at.size(), 6u);
}

TEST_F(SchedulerTest, ExactEndsOnSumsOfTenthSteps) {
    bool fired = false;
    scheduler.scheduleOnce([&](double) { fired = true; }, 7.2);
    // In floating point 7.1 plus 0.1 may fall just short of 7.2, yet the timer must not slip by a
    // frame.
    time.advance(7.1);
    EXPECT_FALSE(fired);
    time.frame(0.1);
    EXPECT_TRUE(fired);
}

TEST_F(SchedulerTest, ATimerThatReschedulesItself) {
    int runs = 0;
    // The function has a name so that it can schedule itself again; it must live until its last
    // run, here at 1.5.
    std::function<void(double)> again = [&](double) {
        if (++runs < 3) {
            scheduler.scheduleOnce(again, 0.5);
        }
    };
    scheduler.scheduleOnce(again, 0.5);
    time.advance(3.0);
    EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, FrameRateTimerRunsOncePerFrame) {
    int runs = 0;
    const auto id = scheduler.schedule([&](double) { ++runs; }, 0);
    time.frame(0.1);
    time.frame(0.1);
    EXPECT_EQ(runs, 2);
    // The scheduler is shared and the callback refers to a local variable, so the timer must not
    // outlive this test.
    scheduler.cancel(id);
}
