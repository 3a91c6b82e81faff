/*
 * Checks the animation helpers for counting labels, cycling dots, dialog pops, petal fireworks and
 * numbered frame files. The tests step a test clock by hand and read the node's text, position or
 * scale at chosen moments, so results do not hang on real time. Image files are registered with
 * the resources fixture before a helper loads them. Helpers that draw random numbers are checked
 * by range, or by restarting their sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiResources.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "qorFW/BaseFunctions/DialogAnimations.h"
#include "qorFW/BaseFunctions/Firework.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/FrameAnimations.h"
#include "qorFW/BaseFunctions/LabelAnimations.h"
#include "qorFW/DisplayMetrics.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

namespace {

using platform::Vec2;

class AnimationHelpersTest : public ::testing::Test {
  protected:
    // The display metrics and the animation table are globals, so values left by an earlier test
    // are cleared before the helpers read them.
    void SetUp() override {
        qorFW::display = {};
        anipaytable = qor::Value();
    }
    void TearDown() override { anipaytable = qor::Value(); }

    testing_support::TestClock time;
    testing_support::LogCapture log;
    ui_testing::UiResources resources;
};

// ---- counting label

TEST_F(AnimationHelpersTest, CountsUpInTenthsEveryFiftiethOfASecond) {
    auto label = platform::Label::create("0");
    qorFW::playAddNumAni(label, 1000);
    // The first step is taken inside the call, before a frame has passed. It is a tenth of the
    // distance: (1000 - 0) / 10 = 100.
    EXPECT_EQ(label->string(), "100");
    EXPECT_TRUE(label->userData()["isPlyNum"].isTrue());
    for (int shown = 200; shown <= 1000; shown += 100) {
        time.frame(0.05);
        EXPECT_EQ(label->string(), std::to_string(shown));
    }
    // The flag in the label's user data marks a running count and is removed once the target is
    // shown.
    EXPECT_FALSE(label->userData()["isPlyNum"].isSet());
    time.advance(0.5, 0.05);
    EXPECT_EQ(label->string(), "1000");
}

// A tenth of 15 would be 1.5, but the label moves in steps of 2. After 14 a full step would give
// 16, past the target, so 15 is shown instead. Repeated texts are not recorded, which lets the
// loop run on after the end.
TEST_F(AnimationHelpersTest, SmallDistancesCountInTwosAndStopAtTheTarget) {
    auto label = platform::Label::create("0");
    qorFW::playAddNumAni(label, 15);
    std::vector<std::string> shown{label->string()};
    for (int i = 0; i < 10; ++i) {
        time.frame(0.05);
        if (shown.back() != label->string()) {
            shown.push_back(label->string());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "4", "6", "8", "10", "12", "14", "15"}));
}

TEST_F(AnimationHelpersTest, CountingIgnoresLowTargetsAndSecondCalls) {
    auto label = platform::Label::create("50");
    qorFW::playAddNumAni(label, 50);
    qorFW::playAddNumAni(label, 20);
    EXPECT_EQ(label->string(), "50");
    EXPECT_FALSE(label->userData()["isPlyNum"].isSet());
    qorFW::playAddNumAni(label, 150);
    // Ignored because the count to 150 is still running. That count goes from 50 in steps of (150
    // - 50) / 10 = 10, hence 60 now and 150 at the end.
    qorFW::playAddNumAni(label, 10000);
    EXPECT_EQ(label->string(), "60");
    time.advance(1, 0.05);
    EXPECT_EQ(label->string(), "150");
}

// ---- cycling dots

TEST_F(AnimationHelpersTest, DotsCycleEverySecond) {
    // Without a parent no label is made, so callers must be ready for an empty result.
    EXPECT_FALSE(qorFW::playDotStr("加载中", nullptr));
    auto parent = platform::Node::create();
    parent->setContentSize({200, 100});
    const auto label = qorFW::playDotStr("加载中", parent);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->parent(), parent.get());
    EXPECT_EQ(label->string(), "加载中...");
    EXPECT_EQ(label->position(), (Vec2{100, 50}));
    EXPECT_DOUBLE_EQ(label->fontSize(), 30);
    EXPECT_EQ(label->color(), (platform::Color3B{150, 150, 150}));
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        time.advance(1);
        shown.push_back(label->string());
    }
    // The label starts with three dots, and the cycle then runs through one, two, three and none,
    // repeating after four seconds.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"加载中.", "加载中..", "加载中...", "加载中", "加载中."}));
}

// ---- dialog pop

TEST_F(AnimationHelpersTest, DialogPopsFromTheTargetToTheCentre) {
    auto layer = platform::Node::create();
    layer->setPosition(100, 200);
    auto target = platform::Node::create();
    target->setPosition(50, 65);
    layer->addChild(target);
    auto dialog = platform::Node::create();
    int called = 0;
    qorFW::DialogAniOptions options;
    options.node = dialog;
    options.target = target;
    options.callback = [&called] { ++called; };
    qorFW::showDialogAni(options);
    // The start point is in world coordinates: x is 100 + 50 from layer and target, and y is 250,
    // which is 15 below 200 + 65.
    EXPECT_EQ(dialog->position(), (Vec2{150, 250}));
    EXPECT_DOUBLE_EQ(dialog->scale(), 0);
    EXPECT_TRUE(dialog->isVisible());
    time.advance(0.2);
    EXPECT_NEAR(dialog->position().x, 320, 1e-9);
    EXPECT_NEAR(dialog->position().y, 568, 1e-9);
    EXPECT_NEAR(dialog->scale(), 0.8, 1e-9);
    // The callback runs once when the pop has ended. The same options are used again for hiding,
    // so the count then reaches 2.
    EXPECT_EQ(called, 1);

    options.time = 0.5;
    qorFW::hideDialogAni(options);
    time.advance(0.5);
    EXPECT_NEAR(dialog->position().x, 150, 1e-9);
    EXPECT_NEAR(dialog->position().y, 250, 1e-9);
    EXPECT_NEAR(dialog->scale(), 0, 1e-9);
    EXPECT_EQ(called, 2);
}

TEST_F(AnimationHelpersTest, DialogPointIsThePositionGivenElseTheCentre) {
    auto dialog = platform::Node::create();
    qorFW::DialogAniOptions options;
    options.node = dialog;
    options.pos = Vec2{10, 20};
    qorFW::showDialogAni(options);
    EXPECT_EQ(dialog->position(), (Vec2{10, 20}));
    // With neither a position nor a target left, the dialog's end point falls back to the centre.
    options.pos.reset();
    qorFW::hideDialogAni(options);
    // Options without a node must be accepted and do nothing.
    qorFW::showDialogAni({});
    time.advance(0.3);
    EXPECT_NEAR(dialog->position().x, 320, 1e-9);
    EXPECT_NEAR(dialog->position().y, 568, 1e-9);
}

// The midpoint of the two points is (100, 0). Kinds 1 to 3 shift it by 100 on both axes, half the
// distance here, with signs that depend on the kind: kind 1 gives (100 - 100, 0 + 100). Kind 4
// leaves it in place.
TEST_F(AnimationHelpersTest, ArcCentreMovesTheMidpointByItsKind) {
    struct Case {
        int kind;
        Vec2 point;
    };
    const Case cases[] = {{1, {0, 100}}, {2, {0, -100}}, {3, {200, -100}}, {4, {100, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(qorFW::calcArcCenterPointBetweenTwoPoint({0, 0}, {200, 0}, c.kind), c.point)
            << c.kind;
    }
}

// ---- petal firework

TEST_F(AnimationHelpersTest, PetalFliesAlongItsDirectionAndGoes) {
    resources.addImage("images/flower.png", 10, 30);
    auto parent = platform::Node::create();
    qorFW::FlowerOptions options;
    options.parent = parent;
    options.pos = {100, 100};
    options.rotation = 90;
    options.length = 50;
    options.delay = 0.5;
    options.dstScaleY = 3;
    const auto petal = qorFW::createFlowerAndAction(options);
    ASSERT_TRUE(petal);
    EXPECT_EQ(petal->parent(), parent.get());
    EXPECT_EQ(petal->anchorPoint(), (Vec2{0.5, 0}));
    EXPECT_DOUBLE_EQ(petal->rotation(), 90);
    const Vec2 start = petal->position();
    // A rotation of 90 points along +x, so y keeps its value and the random gap of 1 to 40 from
    // the given position shows up in x alone.
    EXPECT_NEAR(start.y, 100, 1e-9);
    EXPECT_GE(start.x, 101 - 1e-9);
    EXPECT_LE(start.x, 140 + 1e-9);
    const std::set<std::tuple<int, int, int>> colours{
        {222, 71, 222}, {6, 242, 242},   {150, 255, 255}, {184, 238, 37},
        {25, 102, 240}, {255, 149, 156}, {228, 240, 240}};
    const auto colour = petal->color();
    EXPECT_TRUE(colours.contains({colour.r, colour.g, colour.b}));
    time.frame(0.1);
    // The petal stays hidden during its delay of 0.5. The steps of 0.1 and 0.4 use that up, and
    // the following second is the flight, which ends 50 further along x at the full vertical
    // scale.
    EXPECT_FALSE(petal->isVisible());
    time.advance(0.4);
    time.advance(1.0);
    EXPECT_NEAR(petal->position().x, start.x + 50, 1e-6);
    EXPECT_NEAR(petal->scaleY(), 3, 1e-9);
    // One more frame is needed after the flight before the petal leaves its parent.
    time.frame(0.1);
    EXPECT_EQ(parent->childrenCount(), 0u);
}

TEST_F(AnimationHelpersTest, ExplodingPetalBurstsIntoThirtyAtItsTip) {
    resources.addImage("images/flower.png", 10, 30);
    auto parent = platform::Node::create();
    qorFW::FlowerOptions options;
    options.parent = parent;
    options.length = 100;
    options.srcScaleY = 0.5;
    options.isExplosion = true;
    qorFW::createFlowerAndAction(options);
    time.advance(0.5);
    // Stops the test here if the burst is incomplete, since the loop below indexes thirty
    // children. The count also shows that the first petal has gone.
    ASSERT_EQ(parent->childrenCount(), 30u);
    for (std::size_t i = 0; i < 30; ++i) {
        const auto& petal = parent->children()[i];
        // The burst petals are 18 degrees apart, starting at 18. The thirtieth stands at 540, so
        // the fan covers one and a half turns.
        EXPECT_DOUBLE_EQ(petal->rotation(), 18.0 * static_cast<double>(i + 1));
        EXPECT_GE(petal->scaleY(), 1.0 - 1e-9);
        EXPECT_LE(petal->scaleY(), 1.5 + 1e-9);
    }
    time.advance(1.1);
    // The burst petals do not burst again: after their own flight the parent is empty.
    EXPECT_EQ(parent->childrenCount(), 0u);
}

TEST_F(AnimationHelpersTest, RandomDrawsFollowTheRunsSequence) {
    resources.addImage("images/flower.png", 10, 30);
    const auto positions = [] {
        auto parent = platform::Node::create();
        std::vector<Vec2> out;
        for (int i = 0; i < 5; ++i) {
            qorFW::FlowerOptions options;
            options.parent = parent;
            out.push_back(qorFW::createFlowerAndAction(options)->position());
        }
        return out;
    };
    // Setting the key back to 0 restarts the random sequence. Both runs then draw the same numbers
    // in the same order, so their positions can be compared exactly.
    qorFW::gRandomKey = 0;
    const auto first = positions();
    qorFW::gRandomKey = 0;
    EXPECT_EQ(positions(), first);
}

// ---- numbered frame files

TEST_F(AnimationHelpersTest, GetAnimation2LoadsNumberedFilesOnce) {
    for (int i = 0; i < 3; ++i) {
        resources.addImage("images/pay/wx_" + std::to_string(i) + ".png", 20, 20);
    }
    EXPECT_FALSE(qorFW::getAnimation2("wx", "pay"));
    anipaytable = qor::Value::table();
    anipaytable["wx"] =
        qor::Value::record({{"nDuration", 150}, {"nTotal", 3}, {"fileType", ".png"}});
    // Without the folder the files cannot be located, so a first load needs both arguments.
    EXPECT_FALSE(qorFW::getAnimation2("wx"));
    const auto animation = qorFW::getAnimation2("wx", "pay");
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->frames().size(), 3u);
    // The table gives the duration in milliseconds and the animation takes seconds: 150 becomes
    // 0.15. File numbers start at 0, so frame 2 is wx_2.png.
    EXPECT_DOUBLE_EQ(animation->delayPerUnit(), 0.15);
    EXPECT_EQ(animation->frames()[2]->texture()->path(), resources.path("images/pay/wx_2.png"));
    // With the table emptied and no folder given, the animation can come only from what was kept
    // under its name.
    anipaytable = qor::Value();
    EXPECT_EQ(qorFW::getAnimation2("wx"), animation);
}

// The first argument is the last index to use, counted from 0: passing 1 takes the images at 0 and
// 1 and leaves the third out.
TEST_F(AnimationHelpersTest, CreateAnimationTakesTheFirstImages) {
    resources.addImage("images/a.png", 10, 10);
    resources.addImage("images/b.png", 20, 10);
    resources.addImage("images/c.png", 30, 10);
    const auto animation =
        qorFW::createAnimation(1, {"images/a.png", "images/b.png", "images/c.png"});
    ASSERT_EQ(animation->frames().size(), 2u);
    EXPECT_DOUBLE_EQ(animation->delayPerUnit(), 0.1);
    EXPECT_EQ(animation->frames()[1]->rect().size, (platform::Size{20, 10}));
}

}  // namespace
