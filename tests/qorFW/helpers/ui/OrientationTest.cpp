/*
 * Drives the orientation switch and compares the design size, scale and derived positions it
 * leaves in the global display metrics and the shared director. The fixture starts from a 1080 x
 * 1920 frame with fresh metrics, in which the first setDisplayOrientation call records its
 * arguments and later ones lay the screen out again. One table runs a chain of switches, where a
 * step starts from what the last one left. Other tests cover refused sizes, the Android host call,
 * the settings written to the log and the scale for squarer screens. Both globals outlive a test,
 * so the fixture sets and resets them.
 */
#include "qorFW/BaseFunctions/Orientation.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/device/Device.h"
#include "qorFW/DisplayMetrics.h"
#include "support/LogCapture.h"
#include "support/RecordingNativeBridge.h"
#include "support/TestClock.h"

namespace {

using platform::Orientation;
using platform::Size;
using qorFW::display;

// Scales such as 1920 / 1136 have no exact binary value, so sizes divided by them are compared
// with a margin.
constexpr double kTolerance = 1e-6;

class OrientationTest : public ::testing::Test {
  protected:
    // The frame has to be set before the metrics are taken from the director. Replacing display
    // also forgets the orientation of an earlier test; otherwise the first switch of a test would
    // not count as a first call.
    void SetUp() override {
        director.setFrameSize({1080, 1920});
        display = qorFW::DisplayMetrics::fromDirector();
    }
    void TearDown() override {
        display = {};
        platform::Device::shared().reset();
    }

    void expectSize(const Size& actual, const Size& expected, const char* what) {
        EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
        EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
    }

    testing_support::TestClock time;
    testing_support::LogCapture log;
    platform::Director& director = platform::Director::shared();
};

// The three states a switch can leave: frame, design size (the visible size is the same),
// scale and orientation.
struct Screen {
    Size frame;
    Size design;
    double scale;
    Orientation orientation;
};

// Portrait fixes the width at 640: 1080 / 640 = 1.6875, and 1920 / 1.6875 gives a height of about
// 1137.78.
constexpr double kPortraitScale = 1080.0 / 640;
// Landscape fixes the width at 1136: the scale is about 1.69 and the height 1080 / 1.69, which is
// 639.
constexpr double kLandscapeScale = 1920.0 / 1136;
// The same number as in landscape, but taken from the frame's height: the portrait design becomes
// 639 x 1136.
constexpr double kFixedHeightScale = 1920.0 / 1136;
const Screen kPortrait{
    {1080, 1920}, {640, 1920 / kPortraitScale}, kPortraitScale, Orientation::Portrait};
const Screen kFixedHeight{
    {1080, 1920}, {1080 / kFixedHeightScale, 1136}, kFixedHeightScale, Orientation::Portrait};
const Screen kLandscape{
    {1920, 1080}, {1136, 1080 / kLandscapeScale}, kLandscapeScale, Orientation::Landscape};
const Size kPortraitFrame = kPortrait.frame;
const Size kLandscapeFrame = kLandscape.frame;
const Size kLandscapeDesign = kLandscape.design;

// The three optionals are the arguments of the call, and an empty one means the argument is not
// given. The last two members are the state expected afterwards. The screen is held by reference,
// so it has to outlive the table, as the constants above do.
struct Step {
    const char* what;
    std::optional<Orientation> orientation;
    std::optional<bool> force;
    std::optional<bool> fixHeight;
    const Screen& after;
    bool fixedHeight;
};

TEST_F(OrientationTest, SwitchesFollowTheTable) {
    constexpr std::optional<bool> none;
    // The order of the rows is part of the test. A new fixHeight lays portrait out again even when
    // the orientation stays, but in landscape it is ignored unless forced. Leaving fixHeight out
    // counts as false when portrait is laid out, as the last row shows, whereas landscape keeps
    // the recorded value, as in the row before it.
    const Step steps[] = {
        {"first call only records", Orientation::Portrait, none, none, kPortrait, false},
        {"same orientation changes nothing", Orientation::Portrait, none, none, kPortrait, false},
        {"no orientation stops", std::nullopt, true, none, kPortrait, false},
        {"portrait to a fixed height", Orientation::Portrait, none, true, kFixedHeight, true},
        {"portrait back to a fixed width", Orientation::Portrait, none, false, kPortrait, false},
        {"landscape", Orientation::Landscape, none, none, kLandscape, false},
        {"landscape again changes nothing", Orientation::Landscape, none, true, kLandscape, false},
        {"forced landscape", Orientation::Landscape, true, none, kLandscape, false},
        {"back to portrait", Orientation::Portrait, none, none, kPortrait, false},
        {"forced portrait, fixed height", Orientation::Portrait, true, true, kFixedHeight, true},
        {"forced landscape from it", Orientation::Landscape, true, none, kLandscape, true},
        {"forced portrait", Orientation::Portrait, true, none, kPortrait, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        qorFW::setDisplayOrientation(step.orientation, step.force, step.fixHeight);
        const Size& frame = step.after.frame;
        const Size& design = step.after.design;
        expectSize(director.frameSize(), frame, "frame");
        expectSize(display.size(), design, "display");
        EXPECT_NEAR(display.contentScaleFactor, step.after.scale, kTolerance);
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(display.Orientation);
        EXPECT_EQ(*display.Orientation, step.after.orientation);
        ASSERT_TRUE(display.FixHeight);
        EXPECT_EQ(*display.FixHeight, step.fixedHeight);
        EXPECT_FALSE(director.isPaused());
        expectSize(director.designResolutionSize(), design, "design");
        expectSize(director.visibleSize(), design, "visible");
        EXPECT_NEAR(director.visibleOrigin().x, 0, kTolerance);
        EXPECT_NEAR(director.visibleOrigin().y, 0, kTolerance);
        expectSize(display.sizeInPixels, frame, "pixels");
        EXPECT_NEAR(display.cx, design.width / 2, kTolerance);
        EXPECT_NEAR(display.top, design.height, kTolerance);
        // The c_ values are measured from the middle of the screen, so left and bottom are minus
        // half the design size.
        EXPECT_NEAR(display.c_left, -design.width / 2, kTolerance);
        EXPECT_NEAR(display.c_bottom, -design.height / 2, kTolerance);
    }
}

TEST_F(OrientationTest, FirstCallTakesTheFixedHeightSwitch) {
    qorFW::setDisplayOrientation(Orientation::Landscape, {}, true);
    EXPECT_EQ(*display.Orientation, Orientation::Landscape);
    EXPECT_TRUE(*display.FixHeight);
    // Only recorded: the frame is not turned.
    EXPECT_EQ(director.frameSize(), kPortraitFrame);
}

// Calls the two layouts directly, without the comparison with the last orientation that
// setDisplayOrientation makes. The test turns the frame itself before the landscape layout.
TEST_F(OrientationTest, PhoneFrameGivesTheDesignSizes) {
    qorFW::changeToPortrait();
    EXPECT_DOUBLE_EQ(display.contentScaleFactor, 1.6875);
    EXPECT_DOUBLE_EQ(display.width, 640);
    EXPECT_NEAR(display.height, 1137.78, 0.01);
    director.setFrameSize({1920, 1080});
    qorFW::changeToLandscape();
    EXPECT_DOUBLE_EQ(display.width, 1136);
    EXPECT_NEAR(display.height, 639, 1e-9);
}

TEST_F(OrientationTest, AFrameWithoutAreaIsRefusedAndTheSwitchKeepsTheLastOne) {
    // This call only records portrait. The landscape call in the loop is then a real switch in the
    // first round as well.
    qorFW::setDisplayOrientation(Orientation::Portrait);
    for (const Size frame : {Size{0, 1920}, Size{1080, 0}, Size{0, 0}, Size{-1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << frame.width << " x " << frame.height);
        log.clear();
        director.setFrameSize(frame);
        EXPECT_TRUE(log.contains("setFrameSize: the size must not be empty"));
        // The refused frame never replaced the 1080 x 1920 one, so the switch turns that and
        // arrives at the usual landscape design.
        qorFW::setDisplayOrientation(Orientation::Landscape);
        expectSize(display.size(), kLandscapeDesign, "display");
        EXPECT_NEAR(display.contentScaleFactor, kLandscapeScale, kTolerance);
        qorFW::setDisplayOrientation(Orientation::Portrait, {}, true);
        expectSize(display.size(), kFixedHeight.design, "display");
        EXPECT_NEAR(display.contentScaleFactor, kFixedHeightScale, kTolerance);
        // Goes back to portrait with a fixed width, so that the next refused size meets the same
        // starting state.
        qorFW::setDisplayOrientation(Orientation::Portrait, {}, false);
    }
}

TEST_F(OrientationTest, ADesignWithoutAreaOrScaleIsRefusedAndTheMetricsStay) {
    // Known good metrics to compare with: after a refused call the size, the scale and the two
    // values derived from them must still be those of 640 x 1136.
    qorFW::resetDisplay(1, {640, 1136});
    for (const auto& [scale, design] :
         {std::pair{0.0, Size{640, 1136}}, std::pair{-1.0, Size{640, 1136}},
          std::pair{1.0, Size{0, 1136}}, std::pair{1.0, Size{640, 0}}}) {
        SCOPED_TRACE(testing::Message() << scale << ": " << design.width << " x " << design.height);
        log.clear();
        qorFW::resetDisplay(scale, design);
        EXPECT_TRUE(log.contains("resetDisplay: the design size"));
        expectSize(display.size(), {640, 1136}, "display");
        EXPECT_DOUBLE_EQ(display.contentScaleFactor, 1);
        EXPECT_DOUBLE_EQ(qorFW::fixScreenScale(), 1);
        EXPECT_FALSE(qorFW::isScreenSquare());
    }
}

TEST_F(OrientationTest, AndroidRotatesThroughTheHostBridge) {
    testing_support::RecordingNativeBridge::Installed bridge;
    bridge->setAnswer("changeOrientation", {true, qor::Value(1)});
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    qorFW::setDisplayOrientation(Orientation::Portrait);
    // The first call only records on Android too, so the host is not asked to rotate.
    EXPECT_TRUE(bridge->calls().empty());
    qorFW::setDisplayOrientation(Orientation::Landscape);
    const auto calls = bridge->callsOf("changeOrientation");
    ASSERT_EQ(calls.size(), 1u);
    // The argument at index 1 is 1 for landscape. The single host call is enough for the frame and
    // the visible size to be landscape afterwards.
    EXPECT_EQ(calls[0].arguments[1].asInteger(), 1);
    expectSize(director.frameSize(), kLandscapeFrame, "frame");
    expectSize(director.visibleSize(), kLandscapeDesign, "visible");
}

TEST_F(OrientationTest, SwitchListsTheDisplaySettings) {
    qorFW::setDisplayOrientation(Orientation::Portrait);
    log.clear();
    qorFW::setDisplayOrientation(Orientation::Landscape);
    EXPECT_TRUE(log.contains("# CONFIG_SCREEN_AUTOSCALE      = FIXED_WIDTH"));
    // The configured width stays 640 while display.width is 1136: the list shows the settings next
    // to the values now in use.
    EXPECT_TRUE(log.contains("# CONFIG_SCREEN_WIDTH          = 640.00"));
    EXPECT_TRUE(log.contains("# display.widthInPixels        = 1920.00"));
    EXPECT_TRUE(log.contains("# display.width                = 1136.00"));
    EXPECT_TRUE(log.contains("# display.height               = 639.00"));
    EXPECT_TRUE(log.contains("# display.c_bottom             = -319.50"));
}

TEST_F(OrientationTest, ScreenScaleAndSquareness) {
    struct Case {
        Size design;
        std::optional<double> value;
        double scale;
        bool square;
    };
    // For squarer screens the scale is the smaller of width / 768 and height / 1024. For 640 x 960
    // these are 0.833 and 0.9375, for 1000 x 700 they are 1.30 and 0.684. A given value replaces
    // the result in the cases that pass one. The last row shows that the two functions draw their
    // limits differently: it gets a reduced scale but is not square.
    const Case cases[] = {
        // A 16:9 phone in portrait.
        {{640, 1137.78}, {}, 1, false},
        // A 4:3 tablet: 640 / 768 and 853.33 / 1024 tie; the height's is taken.
        {{640, 853.333}, {}, 853.333 / 1024, true},
        {{640, 853.333}, 0.9, 0.9, true},
        // Exactly 3:2 counts as squarer.
        {{640, 960}, {}, 640.0 / 768, true},
        {{640, 960}, 0.7, 0.7, true},
        // A ratio of exactly 0.7 is not square.
        {{1000, 700}, {}, 700.0 / 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design.height);
        qorFW::resetDisplay(1, c.design);
        EXPECT_NEAR(qorFW::fixScreenScale(c.value), c.scale, 1e-6);
        EXPECT_EQ(qorFW::isScreenSquare(), c.square);
    }
    qorFW::resetDisplay(1, {640, 960});
    // The loop has called fixScreenScale as well, so the log is emptied to tie the message to the
    // call below.
    log.clear();
    qorFW::fixScreenScale();
    EXPECT_TRUE(log.contains("set widthScale"));
}

}  // namespace
