/*
 * Runs frame animations on a sprite and moves a test clock by hand, then reads which frame the
 * sprite shows or when a callback fired. The fixture's nine frames carry no texture, so no image
 * file is needed. At 0.1 s a frame they make a loop of 0.9 s, from which the expected times
 * follow. The last test leaves the sprite aside and looks at the director's animation cache.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"
#include "platform/scene/Sprite.h"
#include "support/TestClock.h"

using namespace platform;
namespace act = platform::actions;

namespace {

// Nine frames of 100 x 100 in one row, as the wait indicator's sheet holds them.
std::vector<SpriteFramePtr> rowOfFrames(int count) {
    std::vector<SpriteFramePtr> frames;
    for (int k = 0; k < count; ++k) {
        frames.push_back(SpriteFrame::create(nullptr, {{100.0 * k, 0}, {100, 100}}));
    }
    return frames;
}

class FrameAnimationTest : public ::testing::Test {
  protected:
    // Gives the index of the sprite's frame among the fixture's, or frames.size(), here 9, when
    // the sprite shows some other frame or none.
    std::size_t shownFrame() const {
        for (std::size_t k = 0; k < frames.size(); ++k) {
            if (sprite->spriteFrame() == frames[k]) {
                return k;
            }
        }
        return frames.size();
    }

    // The order of these members matters: frames is filled before sprite reads frames[0], and the
    // sprite is destroyed before the clock.
    testing_support::TestClock time;
    std::vector<SpriteFramePtr> frames = rowOfFrames(9);
    std::shared_ptr<Sprite> sprite = Sprite::createWithSpriteFrame(frames[0]);
};

}  // namespace

TEST_F(FrameAnimationTest, NineFramesEightTimesThenACallAt7Point2) {
    double calledAt = -1;
    // 8 loops of 9 frames at 0.1 s end at 7.2 s, so at 7.1 s calledAt still holds its -1.
    sprite->runAction(act::sequence({act::repeat(act::animate(Animation::create(frames, 0.1)), 8),
                                     act::call([&] { calledAt = time.now(); })}));
    time.advance(7.1);
    EXPECT_LT(calledAt, 0);
    time.advance(0.1);
    EXPECT_NEAR(calledAt, 7.2, 1e-9);
}

TEST_F(FrameAnimationTest, WaitMaskGiveUpComesAt7Point4) {
    double gaveUpAt = -1;
    sprite->runAction(act::sequence({act::repeat(act::animate(Animation::create(frames, 0.1)), 8),
                                     act::delay(0.2), act::call([&] { gaveUpAt = time.now(); })}));
    time.advance(7.3);
    EXPECT_LT(gaveUpAt, 0);
    time.advance(0.1);
    EXPECT_NEAR(gaveUpAt, 7.4, 1e-9);
}

TEST_F(FrameAnimationTest, EachFrameShowsForItsDelay) {
    sprite->runAction(act::repeatForever(act::animate(Animation::create(frames, 0.1))));
    std::vector<std::size_t> shown;
    // A frame changes on the step that reaches its time: 0.05 s shows 0, 0.10 s shows 1, and the
    // twelfth step, at 0.60 s, shows 6.
    for (int i = 0; i < 12; ++i) {
        time.frame(0.05);
        shown.push_back(shownFrame());
    }
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6}));
    time.advance(0.3, 0.05);
    // 0.9 s is one loop: frame 0 again.
    EXPECT_EQ(shownFrame(), 0u);
}

TEST_F(FrameAnimationTest, TheSpriteTakesEachFramesSize) {
    auto small = SpriteFrame::create(nullptr, {{0, 0}, {10, 20}});
    auto big = SpriteFrame::create(nullptr, {{0, 0}, {30, 40}});
    sprite->runAction(act::animate(Animation::create({small, big}, 0.1)));
    time.frame(0.05);
    EXPECT_EQ(sprite->contentSize(), (Size{10, 20}));
    // Now at 0.15 s, past the first frame's 0.1 s.
    time.frame(0.1);
    EXPECT_EQ(sprite->contentSize(), (Size{30, 40}));
}

TEST_F(FrameAnimationTest, RestoreFlagGivesBackThePictureBefore) {
    auto before = SpriteFrame::create(nullptr, {{0, 0}, {5, 5}});
    // This frame is not one of the fixture's, so a restored picture can't be mistaken for an
    // animation frame.
    sprite->setSpriteFrame(before);
    sprite->runAction(act::animate(Animation::create(frames, 0.1, true)));
    time.advance(0.5);
    EXPECT_EQ(shownFrame(), 5u);
    // Reaches 0.9 s, the end of the animation, where the flag brings the old picture back.
    time.advance(0.4);
    EXPECT_EQ(sprite->spriteFrame(), before);

    // Stopped half-way, too.
    sprite->runAction(act::animate(Animation::create(frames, 0.1, true)));
    time.advance(0.3);
    sprite->stopAllActions();
    EXPECT_EQ(sprite->spriteFrame(), before);
}

TEST_F(FrameAnimationTest, WithoutRestoreTheLastFrameStays) {
    sprite->runAction(act::animate(Animation::create(frames, 0.1)));
    time.advance(2.0);
    EXPECT_EQ(shownFrame(), 8u);
}

TEST_F(FrameAnimationTest, MissingAnimationTakesNoTimeAndShowsNothing) {
    bool called = false;
    // A null animation lasts 0 s, so the sequence gets to the call within the very first frame.
    sprite->runAction(act::sequence({act::animate(nullptr), act::call([&] { called = true; })}));
    time.frame(0.1);
    EXPECT_TRUE(called);
    EXPECT_EQ(shownFrame(), 0u);
}

TEST_F(FrameAnimationTest, AnimationCacheHoldsByName) {
    auto& cache = Director::shared().animationCache();
    EXPECT_EQ(cache.animationByName("blockUI"), nullptr);
    auto animation = Animation::create(frames, 0.1);
    cache.addAnimation(animation, "blockUI");
    EXPECT_EQ(cache.animationByName("blockUI"), animation);
    EXPECT_NEAR(animation->duration(), 0.9, 1e-12);
    cache.removeAnimation("blockUI");
    EXPECT_EQ(cache.animationByName("blockUI"), nullptr);
}
