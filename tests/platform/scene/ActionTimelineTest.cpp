/*
 * Tests the timing of node actions by stepping a test clock in known frames and reading the node's
 * properties between them. An action is handed to a node with `runAction`, after which each frame
 * moves it on; callbacks inside sequences write to `calls` so their order can be compared. The
 * later tests remove or drop nodes while their actions run, and check through weak pointers and
 * the action manager's count that nothing is left behind. The Director and Scheduler are shared,
 * so a test that pauses them must also resume.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/actions/Actions.h"
#include "platform/actions/Easing.h"
#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "platform/time/Scheduler.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

using namespace platform;
namespace act = platform::actions;

namespace {

class ActionTimelineTest : public ::testing::Test {
  protected:
    // Runs frames of `step` until the clock reads `t`.
    void runTo(double t, double step = 0.1) {
        // Ten additions of 0.1 in doubles end just below 1.0, and without the tolerance such a sum
        // would cause one frame too many. With a step that does not divide `t`, the last frame
        // goes past it.
        while (time.now() < t - 1e-9) {
            time.frame(step);
        }
    }

    testing_support::TestClock time;
    std::shared_ptr<Node> node = Node::create();
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(ActionTimelineTest, MoveDelayCallFadeAtFixedTimes) {
    node->runAction(act::sequence({act::moveTo(0.3, {30, 0}), act::delay(0.2),
                                   act::call([&] { calls.push_back("A"); }), act::fadeOut(0.5),
                                   act::call([&] { calls.push_back("B"); })}));
    struct Check {
        double t;
        double x;
        int opacity;
        std::size_t calls;
    };
    // The move ends at 0.3, the delay at 0.5 and the fade at 1.0. At 0.7 the fade has had 0.2 of
    // its 0.5 s, so 255 * 0.6 = 153 is left; at 0.9 it is 255 * 0.2 = 51. The row at 1.5 shows
    // that nothing runs again after the end.
    const Check checks[] = {
        {0.1, 10, 255, 0}, {0.3, 30, 255, 0}, {0.4, 30, 255, 0}, {0.5, 30, 255, 1},
        {0.7, 30, 153, 1}, {0.9, 30, 51, 1},  {1.0, 30, 0, 2},   {1.5, 30, 0, 2},
    };
    for (const auto& c : checks) {
        runTo(c.t);
        SCOPED_TRACE("t = " + std::to_string(c.t));
        EXPECT_NEAR(node->position().x, c.x, 1e-9);
        EXPECT_EQ(node->opacity(), c.opacity);
        EXPECT_EQ(calls.size(), c.calls);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(node->position(), (Vec2{30, 0}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTimelineTest, StepsEndingTogetherFireInOrderWithinTheFrame) {
    // Steps without length, `delay(0)` included, use up no frame, so all three calls come in the
    // frame that ends the first delay.
    node->runAction(act::sequence({act::delay(0.3), act::call([&] { calls.push_back("1"); }),
                                   act::call([&] { calls.push_back("2"); }), act::delay(0),
                                   act::call([&] { calls.push_back("3"); })}));
    runTo(0.2);
    EXPECT_TRUE(calls.empty());
    runTo(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ActionTimelineTest, LeftoverTimeGoesToTheNextStep) {
    // Frames of 0.25 s: the delay ends 0.2 s before the frame, and the move has had that 0.2 s.
    node->runAction(act::sequence(
        {act::delay(0.3), act::call([&] { calls.push_back("end"); }), act::moveBy(1.0, {100, 0})}));
    time.frame(0.25);
    EXPECT_TRUE(calls.empty());
    time.frame(0.25);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(node->position().x, 20, 1e-9);
    time.frame(0.25);
    EXPECT_NEAR(node->position().x, 45, 1e-9);
    // Frames end at 1.0, 1.25 and 1.5. The last gives the move 1.2 s of its 1.0 s, and the
    // position must stop at the goal.
    runTo(1.3, 0.25);
    EXPECT_EQ(node->position().x, 100);
}

TEST_F(ActionTimelineTest, ActionStartedInsideAFrameIsTimedFromItsStart) {
    // Started by a timer at 0.5: a 0.3 s action ends at 0.8, not a frame later.
    double endedAt = -1;
    Scheduler::shared().scheduleOnce(
        [&](double) {
            node->runAction(act::sequence(
                {act::moveBy(0.3, {0, 30}), act::call([&] { endedAt = time.now(); })}));
        },
        0.5);
    runTo(0.7);
    // The move has had 0.2 of its 0.3 s, which gives 20. Counting the 0.1 s frame in which the
    // timer fired would already give 30.
    EXPECT_NEAR(node->position().y, 20, 1e-9);
    runTo(0.8);
    EXPECT_NEAR(endedAt, 0.8, 1e-9);
}

TEST_F(ActionTimelineTest, RepeatedLoopsKeepTheirBeat) {
    std::vector<double> at;
    node->runAction(act::repeat(
        act::sequence({act::delay(0.3), act::call([&] { at.push_back(time.now()); })}), 4));
    // Each round must start from the exact end of the last one. If rounds began at the frame
    // instead, the second delay would run from 0.5 to 0.8 and be seen at 1.0, not 0.75.
    runTo(2.0, 0.25);
    ASSERT_EQ(at.size(), 4u);
    // Ends at 0.3, 0.6, 0.9, 1.2, each seen in the first frame at or after it.
    const double expected[] = {0.5, 0.75, 1.0, 1.25};
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_NEAR(at[i], expected[i], 1e-9);
    }
}

TEST_F(ActionTimelineTest, RepeatForeverOfAnInstantActionRunsOnceAFrame) {
    int runs = 0;
    // An instant action uses no time, so a loop that repeats while time is left over would never
    // end. One run per frame is the rule, and 0.5 s makes five frames.
    node->runAction(act::repeatForever(act::call([&] { ++runs; })));
    time.advance(0.5);
    EXPECT_EQ(runs, 5);
}

TEST_F(ActionTimelineTest, SpawnEndsWithItsLongestAction) {
    node->runAction(act::sequence(
        {act::spawn({act::moveTo(0.2, {20, 0}), act::scaleTo(0.5, 2, 3), act::rotateBy(0.4, 90)}),
         act::call([&] { calls.push_back("done"); })}));
    runTo(0.4);
    EXPECT_EQ(node->position(), (Vec2{20, 0}));
    EXPECT_EQ(node->rotation(), 90);
    // The move and the rotation are over by now, but the sequence waits for the scale, which ends
    // at 0.5.
    EXPECT_TRUE(calls.empty());
    runTo(0.5);
    EXPECT_EQ(node->scaleX(), 2);
    EXPECT_EQ(node->scaleY(), 3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ActionTimelineTest, PropertyActionsReachTheirGoalsExactly) {
    node->setRotation(350);
    node->setColor({0, 0, 0});
    node->setOpacity(0);
    node->runAction(act::spawn({act::rotateTo(0.3, 10), act::tintTo(0.3, {255, 128, 1}),
                                act::fadeIn(0.3), act::scaleTo(0.3, 0.1)}));
    time.frame(0.15);
    // The short way round: 350 -> 370, half-way at 360.
    EXPECT_NEAR(node->rotation(), 360, 1e-9);
    runTo(0.3, 0.15);
    // The angle is not brought back into 0 to 360: the node keeps 370 although the goal was given
    // as 10.
    EXPECT_EQ(node->rotation(), 370);
    EXPECT_EQ(node->color(), (Color3B{255, 128, 1}));
    EXPECT_EQ(node->opacity(), 255);
    EXPECT_EQ(node->scale(), 0.1);
}

TEST_F(ActionTimelineTest, JumpRisesMidHopAndLandsOnTheGoal) {
    node->setPosition(10, 10);
    node->runAction(act::jumpTo(1.0, {110, 10}, 30, 1));
    runTo(0.5);
    EXPECT_NEAR(node->position().x, 60, 1e-9);
    // The straight path stays at y = 10, and the hop adds its full height of 30 at the middle.
    EXPECT_NEAR(node->position().y, 40, 1e-9);
    runTo(1.0);
    EXPECT_EQ(node->position(), (Vec2{110, 10}));
}

TEST_F(ActionTimelineTest, BezierPassesItsCurvesMidpointAndEndsOnItsEnd) {
    node->setPosition(0, 0);
    // The curve starts at the node's own position. The first two points are its controls and the
    // third is the end.
    node->runAction(act::bezierTo(1.0, {0, 0}, {50, 200}, {100, 0}));
    runTo(0.5);
    // (0 + 3·0 + 3·50 + 100) / 8 and (0 + 0 + 3·200 + 0) / 8.
    EXPECT_NEAR(node->position().x, 31.25, 1e-9);
    EXPECT_NEAR(node->position().y, 75, 1e-9);
    runTo(1.0);
    EXPECT_EQ(node->position(), (Vec2{100, 0}));
}

TEST_F(ActionTimelineTest, EasedMoveFollowsItsCurve) {
    node->runAction(act::easeExponentialOut(act::moveTo(1.0, {100, 0})));
    runTo(0.5);
    // The curve gives 1 - 2^-5 = 0.96875, so half the time covers almost 97 of the 100 units.
    EXPECT_NEAR(node->position().x, 100 * (1 - std::pow(2.0, -5)), 1e-9);
    runTo(1.0);
    EXPECT_EQ(node->position().x, 100);
}

TEST(EasingTest, CurvesKeepTheirEndsAndShapes) {
    struct Case {
        Easing easing;
        double half;
    };
    // At 0.5 the bounce is in its second arc, which lies between 1 / 2.75 and 2 / 2.75 and is
    // centred on 1.5 / 2.75. `u` is the distance from that centre, and the curve comes to about
    // 0.7656.
    const double u = 0.5 - 1.5 / 2.75;
    const Case cases[] = {
        {Easing::ExponentialIn, std::pow(2.0, -5)},
        {Easing::ExponentialOut, 1 - std::pow(2.0, -5)},
        {Easing::SineIn, 1 - std::cos(std::numbers::pi / 4)},
        {Easing::SineOut, std::sin(std::numbers::pi / 4)},
        {Easing::BackOut, 0.25 * (2.70158 * -0.5 + 1.70158) + 1},
        {Easing::BounceOut, 7.5625 * u * u + 0.75},
    };
    for (const auto& c : cases) {
        // The bare exponential formulas miss their ends by 2^-10, about 0.001, so exact 0 and 1
        // need handling of their own. Without it a move would stop just short of its goal.
        EXPECT_EQ(ease(c.easing, 0), 0);
        EXPECT_EQ(ease(c.easing, 1), 1);
        EXPECT_NEAR(ease(c.easing, 0.5), c.half, 1e-12);
    }
    // This curve passes 1 before settling, to about 1.046 here, so eased progress must not be
    // clamped to 1.
    EXPECT_GT(ease(Easing::BackOut, 0.8), 1.0);
}

TEST_F(ActionTimelineTest, StopByTagAndStopAll) {
    auto move = act::moveBy(1.0, {100, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(act::fadeOut(1.0));
    runTo(0.5);
    // Stopping leaves the node where it is, at 50: the move is neither finished nor undone. The
    // fade has another tag and runs on.
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    runTo(1.0);
    EXPECT_NEAR(node->position().x, 50, 1e-9);
    EXPECT_EQ(node->opacity(), 0);

    node->runAction(act::moveBy(1.0, {100, 0}));
    node->runAction(act::rotateBy(1.0, 100));
    // Both actions are stopped before they see a frame, so they must leave position and rotation
    // untouched.
    node->stopAllActions();
    runTo(2.0);
    EXPECT_NEAR(node->position().x, 50, 1e-9);
    EXPECT_EQ(node->rotation(), 0);
}

TEST_F(ActionTimelineTest, ARunningActionIsNotRunTwice) {
    testing_support::LogCapture log;
    auto move = act::moveBy(1.0, {100, 0});
    node->runAction(move);
    // The action stays with its first node, and the second request is only logged. The same goes
    // for a null action, so the manager still counts one.
    Node::create()->runAction(move);
    node->runAction(nullptr);
    EXPECT_TRUE(log.contains("already running"));
    EXPECT_TRUE(log.contains("no action"));
    EXPECT_EQ(Director::shared().actionManager().count(), 1u);
}

TEST_F(ActionTimelineTest, RemovingTheNodeFromItsOwnCallbackEndsItsActions) {
    auto parent = Node::create();
    parent->addChild(node);
    std::weak_ptr<Node> weak = node;
    int other = 0;
    node->runAction(
        act::repeatForever(act::sequence({act::delay(0.1), act::call([&] { ++other; })})));
    // The callback holds a weak pointer, as an owning one would keep the node alive through its
    // own action. `n` keeps the node alive until the removal call has returned.
    node->runAction(act::sequence({act::delay(0.3), act::call([&, weak] {
                                       calls.push_back("remove");
                                       if (const auto n = weak.lock()) {
                                           n->removeFromParent(true);
                                       }
                                   }),
                                   act::call([&] { calls.push_back("after"); })}));
    // From here the parent is the only owner, so the removal destroys the node in the middle of
    // its own action.
    node.reset();
    runTo(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"remove"}));
    EXPECT_TRUE(weak.expired());
    // The looping action may or may not get its turn in the frame of the removal, so its count is
    // taken afterwards and must then stay still.
    const int seen = other;
    runTo(1.0);
    EXPECT_EQ(other, seen);
    EXPECT_EQ(Director::shared().actionManager().count(), 0u);
}

TEST_F(ActionTimelineTest, CallbackRemovingTheParentOfItsNode) {
    auto grandparent = Node::create();
    auto parent = Node::create();
    grandparent->addChild(parent);
    parent->addChild(node);
    std::weak_ptr<Node> weakParent = parent;
    std::weak_ptr<Node> weakNode = node;
    parent->runAction(act::moveBy(1.0, {10, 0}));
    node->runAction(act::sequence(
        {act::delay(0.2), act::call([weakParent] { weakParent.lock()->removeFromParent(true); }),
         act::call([&] { calls.push_back("after"); })}));
    // Dropping these pointers leaves `grandparent` owning the whole branch. Removing `parent` then
    // also destroys the node whose callback is running, and the actions of both have to end.
    parent.reset();
    node.reset();
    runTo(1.0);
    EXPECT_TRUE(weakParent.expired());
    EXPECT_TRUE(weakNode.expired());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Director::shared().actionManager().count(), 0u);
}

TEST_F(ActionTimelineTest, RemoveSelfEndsTheSequenceThatRemovedIt) {
    auto parent = Node::create();
    parent->addChild(node);
    // `removeSelf` cuts off the rest of its own sequence, so a step placed behind it does not run.
    node->runAction(act::sequence(
        {act::delay(0.2), act::removeSelf(), act::call([&] { calls.push_back("after"); })}));
    std::weak_ptr<Node> weak = node;
    node.reset();
    runTo(0.5);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(parent->childrenCount(), 0u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ActionTimelineTest, ActionsOfADroppedNodeAreSweptQuietly) {
    node->runAction(act::moveBy(1.0, {1, 1}));
    // The running action does not keep its node alive. No stop is called, and the next frame
    // clears the entry away.
    node.reset();
    time.frame(0.1);
    EXPECT_EQ(Director::shared().actionManager().count(), 0u);
}

TEST_F(ActionTimelineTest, PausedDirectorHoldsTheActions) {
    node->runAction(act::moveBy(1.0, {100, 0}));
    runTo(0.5);
    Director::shared().pause();
    runTo(2.0);
    EXPECT_NEAR(node->position().x, 50, 1e-9);
    Director::shared().resume();
    time.frame(0.1);
    // The 1.5 s spent paused are not made up for: the move goes on from 50 and gains only the 0.1
    // s of this frame.
    EXPECT_NEAR(node->position().x, 60, 1e-9);
}
