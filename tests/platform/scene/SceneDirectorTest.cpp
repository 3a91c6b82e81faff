/*
 * Steps the shared Director through scene changes on a hand-driven clock and checks who hears
 * which notice, in what order and in which frame. Scenes made by recordingScene write into one
 * list, notices, which many tests clear after a set-up frame so that the comparison covers the
 * scene change alone. The scenes' own notices wait until time.frame or time.advance moves the
 * clock, so a test asks for a change, checks the state in between, then steps. The later tests
 * cover the order of work within a frame, the freeing of cyclic tables, the screen size policies
 * and exceptions thrown out of a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/actions/Actions.h"
#include "platform/core/Value.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

using namespace platform;
namespace act = platform::actions;

namespace {

// Members are built in the order they are declared and destroyed in reverse, so the clock is in
// place before the director is fetched and outlives the recorded notices. The director is one
// shared object, not one per test.
class SceneDirectorTest : public ::testing::Test {
  protected:
    // A scene whose notices are written down as "<name> <notice> @<time>".
    std::shared_ptr<Scene> recordingScene(const std::string& name) {
        // The handler holds the name by value and the fixture by pointer, but not the scene
        // itself. A captured shared_ptr to the scene would form a cycle and keep it alive, and the
        // test that expects an expired weak_ptr would fail.
        auto scene = Scene::create(name);
        scene->setNoticeHandler([this, name](NodeNotice notice) {
            // Indexed by the numeric value of the notice, so the order here must match the order
            // of the enumerators in NodeNotice.
            static const char* const kNames[] = {"enter-finished", "exit", "cleanup"};
            // Time is written in whole tenths of a second. Adding 0.5 before the cast rounds to
            // the nearest tenth, which hides the small errors of summed doubles: 1.1 s gives 11.5
            // and is cut to 11.
            notices.push_back(name + " " + kNames[static_cast<int>(notice)] + " @" +
                              std::to_string(static_cast<int>(time.now() * 10 + 0.5)));
        });
        return scene;
    }

    testing_support::TestClock time;
    Director& director = Director::shared();
    std::vector<std::string> notices;
};

}  // namespace

TEST_F(SceneDirectorTest, FirstSceneHearsItsEnterFinishedInTheNextFrame) {
    auto first = recordingScene("first");
    director.runWithScene(first);
    EXPECT_EQ(director.runningScene(), first);
    EXPECT_TRUE(first->isRunning());
    EXPECT_TRUE(notices.empty());
    time.frame(0.1);
    EXPECT_EQ(notices, (std::vector<std::string>{"first enter-finished @1"}));
    // Another second passes without a second notice: enter-finished is sent once per entry, not
    // once per frame.
    time.advance(1.0);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(SceneDirectorTest, FadeOfOneSecondSendsTheNoticesInOrderAtItsEnd) {
    auto old = recordingScene("old");
    director.runWithScene(old);
    time.frame(0.1);
    notices.clear();

    auto next = recordingScene("new");
    // The fade starts at 0.1 s and lasts 1.0 s, so it ends at 1.1 s, which the recorder writes as
    // @11. The steps below add up to it: 0.5 + 0.4 + 0.1.
    director.replaceScene(next, 1.0);
    EXPECT_EQ(director.runningScene(), next);
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(director.outgoingScene(), old);
    time.advance(0.5);
    EXPECT_NEAR(director.transitionProgress(), 0.5, 1e-9);
    time.advance(0.4);
    // At 0.9 s of the fade neither scene has heard anything; the old one is still waiting for its
    // exit.
    EXPECT_TRUE(notices.empty());
    time.frame(0.1);
    EXPECT_EQ(notices, (std::vector<std::string>{"old exit @11", "old cleanup @11",
                                                 "new enter-finished @11"}));
    EXPECT_FALSE(director.isInTransition());
    EXPECT_FALSE(old->isRunning());
}

TEST_F(SceneDirectorTest, WithoutATransitionTheNoticesComeInTheNextFrame) {
    auto old = recordingScene("old");
    director.runWithScene(old);
    time.frame(0.1);
    notices.clear();
    std::weak_ptr<Scene> weakOld = old;
    // With the local reference gone, the weak pointer can expire as soon as the director lets go
    // of the scene. That is checked after the frame that sends the cleanup.
    old.reset();

    director.replaceScene(recordingScene("new"));
    EXPECT_FALSE(director.isInTransition());
    EXPECT_TRUE(notices.empty());
    time.frame(0.1);
    EXPECT_EQ(notices,
              (std::vector<std::string>{"old exit @2", "old cleanup @2", "new enter-finished @2"}));
    EXPECT_TRUE(weakOld.expired());
}

// Each notice goes through the whole tree before the next one starts: exit to the scene and its
// child, then cleanup to the scene and its child. The result is therefore interleaved rather than
// grouped by node.
TEST_F(SceneDirectorTest, ChildrenHearTheNoticesAfterTheirScene) {
    auto old = recordingScene("old");
    auto child = Layer::create();
    child->setNoticeHandler([&](NodeNotice n) {
        notices.push_back(n == NodeNotice::Exit ? "child exit" : "child other");
    });
    auto timerRuns = 0;
    // The timer and the endless rotation give the cleanup something to stop. The test keeps its
    // own reference to the child, so a halt afterwards comes from the cleanup and not from the
    // child being destroyed.
    child->schedule([&](double) { ++timerRuns; }, 0.1);
    child->runAction(act::repeatForever(act::rotateBy(1, 360)));
    old->addChild(child);
    director.runWithScene(old);
    time.frame(0.1);
    notices.clear();
    director.replaceScene(Scene::create("new"));
    time.frame(0.1);
    EXPECT_EQ(notices, (std::vector<std::string>{"old exit @2", "child exit", "old cleanup @2",
                                                 "child other"}));
    // Cleaned up: no timer, no action.
    const int seen = timerRuns;
    const double angle = child->rotation();
    time.advance(0.5);
    EXPECT_EQ(timerRuns, seen);
    EXPECT_EQ(child->rotation(), angle);
}

TEST_F(SceneDirectorTest, SceneChangeAskedForDuringAFadeEndsTheSceneThatWasEntering) {
    director.runWithScene(recordingScene("a"));
    time.frame(0.1);
    notices.clear();
    director.replaceScene(recordingScene("b"), 1.0);
    time.advance(0.5);
    // Asked for at 0.6 s, halfway through the fade from a to b. The next frame, at 0.7 s, closes
    // both scenes, a before b, and b hears exit and cleanup without ever having heard
    // enter-finished.
    director.replaceScene(recordingScene("c"));
    time.frame(0.1);
    EXPECT_EQ(notices, (std::vector<std::string>{"a exit @7", "a cleanup @7", "b exit @7",
                                                 "b cleanup @7", "c enter-finished @7"}));
}

TEST_F(SceneDirectorTest, GoingBackDuringAFadeKeepsTheSceneThatWasLeaving) {
    auto a = recordingScene("a");
    director.runWithScene(a);
    time.frame(0.1);
    notices.clear();
    director.replaceScene(recordingScene("b"), 1.0);
    time.advance(0.5);
    // The scene asked for is the one that is fading out. It never left, so it gets no exit, no
    // cleanup and no second enter-finished; b alone is closed.
    director.replaceScene(a);
    time.frame(0.1);
    EXPECT_EQ(notices, (std::vector<std::string>{"b exit @7", "b cleanup @7"}));
    EXPECT_EQ(director.runningScene(), a);
    EXPECT_TRUE(a->isRunning());
}

TEST_F(SceneDirectorTest, SceneChangeFromANoticeHandlerWaitsForTheNextFrame) {
    auto first = recordingScene("first");
    first->setNoticeHandler([&](NodeNotice notice) {
        if (notice == NodeNotice::EnterTransitionFinish) {
            notices.push_back("first entered");
            // Runs while the director is sending notices. The new scene's enter-finished must not
            // arrive in that same frame, hence one entry after the first frame and the second
            // scene's notice at @2.
            director.replaceScene(recordingScene("second"));
        }
    });
    director.runWithScene(first);
    time.frame(0.1);
    EXPECT_EQ(notices, (std::vector<std::string>{"first entered"}));
    time.frame(0.1);
    EXPECT_EQ(notices.back(), "second enter-finished @2");
}

TEST_F(SceneDirectorTest, SceneChangeAskedForByTheSceneThatLeaves) {
    auto old = Scene::create("old");
    old->setNoticeHandler([&](NodeNotice notice) {
        if (notice == NodeNotice::Exit) {
            // The request comes while second is replacing old. Second is then dropped before it
            // hears enter-finished, so the frame at 0.2 s records nothing and the one at 0.3 s
            // closes second and enters third.
            director.replaceScene(recordingScene("third"));
        }
    });
    director.runWithScene(old);
    time.frame(0.1);
    old.reset();
    director.replaceScene(recordingScene("second"));
    time.frame(0.1);
    EXPECT_TRUE(notices.empty());
    time.frame(0.1);
    EXPECT_EQ(notices, (std::vector<std::string>{"second exit @3", "second cleanup @3",
                                                 "third enter-finished @3"}));
}

TEST_F(SceneDirectorTest, ChildAddedToARunningSceneHearsEnterFinished) {
    auto scene = Scene::create();
    director.runWithScene(scene);
    time.frame(0.1);
    auto child = Node::create();
    bool entered = false;
    child->setNoticeHandler(
        [&](NodeNotice n) { entered = n == NodeNotice::EnterTransitionFinish; });
    // No frame is stepped after this call: a child that joins a scene which has already entered is
    // told within addChild.
    scene->addChild(child);
    EXPECT_TRUE(entered);
    EXPECT_TRUE(child->isRunning());
}

TEST_F(SceneDirectorTest, FrameRunsPollersThenTimersThenActions) {
    std::vector<std::string> order;
    auto node = Node::create();
    // Poller, timer and action all fall due in the same 0.1 s frame, so the list shows their order
    // within one frame. The node belongs to no scene, and its action runs all the same.
    const int handle = director.addFramePoller([&] { order.push_back("poll"); });
    Scheduler::shared().scheduleOnce([&](double) { order.push_back("timer"); }, 0.1);
    node->runAction(
        act::sequence({act::delay(0.1), act::call([&] { order.push_back("action"); })}));
    time.frame(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"poll", "timer", "action"}));
    director.removeFramePoller(handle);
    // The timer and the action were one-shot and the poller is gone, so a further frame adds
    // nothing to the three entries.
    time.frame(0.1);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(SceneDirectorTest, FrameLoopFreesCyclicTablesOnceASecond) {
    const auto before = qor::Value::liveTables();
    {
        qor::Value cycle = qor::Value::table();
        // The table refers to itself, so leaving the scope does not free it. It stays counted
        // until the frame loop's collection, which has not come at 0.9 s and has come at 1.0 s.
        cycle["self"] = cycle;
    }
    EXPECT_EQ(qor::Value::liveTables(), before + 1);
    time.advance(0.9);
    EXPECT_EQ(qor::Value::liveTables(), before + 1);
    time.advance(0.1);
    EXPECT_EQ(qor::Value::liveTables(), before);
}

TEST_F(SceneDirectorTest, EndStopsTheLoop) {
    int polls = 0;
    director.addFramePoller([&] { ++polls; });
    director.end();
    EXPECT_TRUE(director.isEnded());
    time.frame(0.1);
    EXPECT_EQ(polls, 0);
}

TEST_F(SceneDirectorTest, DepthTestSwitchIsRecorded) {
    EXPECT_TRUE(director.depthTest());
    director.setDepthTest(false);
    EXPECT_FALSE(director.depthTest());
}

TEST_F(SceneDirectorTest, BadScenesAreRefusedWithALogLine) {
    testing_support::LogCapture log;
    director.runWithScene(nullptr);
    director.replaceScene(nullptr);
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

// FixedWidth keeps 640 and derives the height from the frame: 1920 * 640 / 1080 = 1137.78.
// FixedHeight keeps 1136 and derives the width: 1536 * 1136 / 2048 = 852. NoBorder keeps the
// design size and takes the larger scale, max(1280 / 640, 1136 / 1136) = 2, so 640 x 568 stays
// visible, starting at (1136 - 568) / 2 = 284.
TEST(DesignResolutionTest, FixedWidthAndTheOtherPolicies) {
    testing_support::TestClock time;
    auto& director = Director::shared();
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size design;
        Size visible;
        Vec2 origin;
    };
    const Case cases[] = {
        {{640, 1136}, ResolutionPolicy::FixedWidth, {640, 1136}, {640, 1136}, {0, 0}},
        {{1080, 1920},
         ResolutionPolicy::FixedWidth,
         {640, 1137.7777777777778},
         {640, 1137.7777777777778},
         {0, 0}},
        {{1536, 2048},
         ResolutionPolicy::FixedWidth,
         {640, 853.33333333333337},
         {640, 853.33333333333337},
         {0, 0}},
        {{1536, 2048}, ResolutionPolicy::FixedHeight, {852, 1136}, {852, 1136}, {0, 0}},
        {{1280, 1136}, ResolutionPolicy::NoBorder, {640, 1136}, {640, 568}, {0, 284}},
    };
    for (const auto& c : cases) {
        director.setFrameSize(c.frame);
        director.setDesignResolutionSize(640, 1136, c.policy);
        EXPECT_NEAR(director.designResolutionSize().width, c.design.width, 1e-9);
        EXPECT_NEAR(director.designResolutionSize().height, c.design.height, 1e-9);
        EXPECT_NEAR(director.visibleSize().width, c.visible.width, 1e-9);
        EXPECT_NEAR(director.visibleSize().height, c.visible.height, 1e-9);
        EXPECT_EQ(director.visibleOrigin(), c.origin);
    }
}

TEST(DesignResolutionTest, OrientationTurnsFrameAndDesignSize) {
    testing_support::TestClock time;
    auto& director = Director::shared();
    // The test sets no size before this line, so it relies on the director starting at 640 x 1136.
    // A new layer takes its size from winSize.
    EXPECT_EQ(director.winSize(), (Size{640, 1136}));
    EXPECT_EQ(Layer::create()->contentSize(), (Size{640, 1136}));
    director.setOrientation(Orientation::Landscape);
    EXPECT_EQ(director.frameSize(), (Size{1136, 640}));
    EXPECT_EQ(director.winSize(), (Size{1136, 640}));
    director.setDesignResolutionSize(1136, 640, ResolutionPolicy::FixedWidth);
    director.setContentScaleFactor(0.5);
    EXPECT_EQ(director.contentScaleFactor(), 0.5);
    // Turning back swaps both the frame and the design size, including the design size set by hand
    // while in landscape.
    director.setOrientation(Orientation::Portrait);
    EXPECT_EQ(director.frameSize(), (Size{640, 1136}));
    EXPECT_EQ(director.winSize(), (Size{640, 1136}));
    EXPECT_EQ(director.orientation(), Orientation::Portrait);
}

TEST_F(SceneDirectorTest, AnExceptionEscapingAStepOfAFrameIsReportedAndTheLoopGoesOn) {
    std::vector<std::string> reports;
    director.setErrorHandler([&reports](std::string_view error, std::string_view where) {
        reports.push_back(std::string(error) + " | " + std::string(where));
    });
    int ticks = 0;
    Scheduler::shared().schedule([&ticks](double) { ++ticks; }, 0.1);
    // Due at 0.15 s, so it fails in a later frame than the poller and the action, which both throw
    // in the first one. That is why the timer's report comes last although timers run before
    // actions within a frame.
    Scheduler::shared().scheduleOnce([](double) { throw std::runtime_error("timer broke"); }, 0.15);
    auto scene = Scene::create("s");
    director.runWithScene(scene);
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(act::call([] { throw std::logic_error("action broke"); }));
    bool pollerThrew = false;
    director.addFramePoller([&pollerThrew] {
        // exchange returns the old value, so the poller throws on its first call and stays quiet
        // afterwards. An int is thrown because it has no what() text, and the report must then use
        // a fixed phrase.
        if (!std::exchange(pollerThrew, true)) {
            throw 7;
        }
    });
    time.advance(1.0);
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "an exception that is not a std::exception | caught at the frame "
                           "loop, in a frame poller",
                           "action broke | caught at the frame loop, in an action",
                           "timer broke | caught at the frame loop, in a timer"}));
    // The timer that waited behind the failing one was only put off to the next frame.
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(scene->isRunning());

    testing_support::LogCapture log;
    // Without a handler the report goes to the log instead. This also drops the lambda that refers
    // to the local reports vector.
    director.setErrorHandler(nullptr);
    Scheduler::shared().scheduleOnce([](double) { throw std::runtime_error("unheard"); }, 0);
    time.advance(0.2);
    EXPECT_TRUE(log.contains("unheard (caught at the frame loop, in a timer)"));
    // Ten ticks from before plus two in these 0.2 s: the failing timer costs the repeating one no
    // run.
    EXPECT_EQ(ticks, 12);
}
