/*
 * Checks the helpers that turn a name into a sprite, texture or frame, swap the picture of a
 * sprite, and run actions side by side. A name is tried as an image file and then as a key of the
 * sprite frame cache. The fixture therefore registers two image files and one cached frame,
 * "icon", whose sizes all differ, so that the content size of a sprite tells where its picture
 * came from.
 */
#include "qorFW/BaseFunctions/SpriteHelpers.h"

#include <gtest/gtest.h>

#include "UiResources.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

namespace {

using platform::Director;
using platform::Size;

class SpriteHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resources.addImage("images/wide.png", 200, 100);
        resources.addImage("images/small.png", 40, 20);
        auto& frames = Director::shared().spriteFrameCache();
        // The image has to be registered with the resources before the texture cache is asked to
        // load it. The frame "icon" is a 50 x 25 piece of this texture.
        const auto sheet = Director::shared().textureCache().addImage("images/wide.png");
        frames.addSpriteFrame(platform::SpriteFrame::create(sheet, {{0, 0}, {50, 25}}), "icon");
    }

    testing_support::TestClock time;
    testing_support::LogCapture log;
    ui_testing::UiResources resources;
};

TEST_F(SpriteHelpersTest, CreateSptTakesFilesThenFrames) {
    const auto fromFile = qorFW::createSpt("images/wide.png");
    EXPECT_EQ(fromFile->contentSize(), (Size{200, 100}));
    const auto cut = qorFW::createSpt("images/wide.png", platform::Rect{{10, 10}, {30, 40}});
    EXPECT_EQ(cut->contentSize(), (Size{30, 40}));
    const auto fromFrame = qorFW::createSpt("icon");
    EXPECT_EQ(fromFrame->contentSize(), (Size{50, 25}));
    EXPECT_EQ(fromFrame->spriteFrame(),
              Director::shared().spriteFrameCache().spriteFrameByName("icon"));
}

TEST_F(SpriteHelpersTest, EmptyNameDoesNotLookInTheFrameCache) {
    // A frame is stored under the empty name on purpose: if the helper looked there, the sprite
    // would be 9 x 9 instead of empty.
    Director::shared().spriteFrameCache().addSpriteFrame(
        platform::SpriteFrame::create(nullptr, {{0, 0}, {9, 9}}), "");
    const auto sprite = qorFW::createSpt("");
    EXPECT_FALSE(sprite->spriteFrame());
    EXPECT_TRUE(sprite->contentSize().isZero());
}

TEST_F(SpriteHelpersTest, CreateScaleSptLooksInTheFrameCacheForAnyOtherName) {
    EXPECT_EQ(qorFW::createScaleSpt("images/small.png")->contentSize(), (Size{40, 20}));
    EXPECT_EQ(qorFW::createScaleSpt("icon")->contentSize(), (Size{50, 25}));
    const auto missing = qorFW::createScaleSpt("images/none.png");
    EXPECT_FALSE(missing->spriteFrame());
}

TEST_F(SpriteHelpersTest, TexturesAndFramesByName) {
    const auto texture = qorFW::getCCTextureByName("images/small.png");
    ASSERT_TRUE(texture);
    // Asking twice gives the same texture object, so the image is not loaded into a second one.
    EXPECT_EQ(texture, qorFW::getCCTextureByName("images/small.png"));
    const auto frame = qorFW::getFrameByName("images/small.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->originalSize(), (Size{40, 20}));
    EXPECT_TRUE(qorFW::getFrameByName("icon"));
    EXPECT_FALSE(qorFW::getFrameByName("unknown"));
}

TEST_F(SpriteHelpersTest, SetFrameTextureKeepsTheShownSizeOrTheScale) {
    auto sprite = qorFW::createSpt("images/wide.png");
    sprite->setScale(0.5);  // shown 100 x 50
    qorFW::setFrameTexture(sprite, "images/small.png");
    EXPECT_EQ(sprite->contentSize(), (Size{40, 20}));
    EXPECT_DOUBLE_EQ(sprite->scaleX() * 40, 100);
    EXPECT_DOUBLE_EQ(sprite->scaleY() * 20, 50);

    auto kept = qorFW::createSpt("images/wide.png");
    kept->setScale(0.5);
    qorFW::setFrameTexture(kept, "icon", true);
    EXPECT_EQ(kept->contentSize(), (Size{50, 25}));
    EXPECT_DOUBLE_EQ(kept->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(kept->scaleY(), 0.5);
}

// A null sprite, an empty name and an unknown name are all passed over without a change, so
// callers need not check first.
TEST_F(SpriteHelpersTest, SetFrameTextureWithoutSpriteNameOrFrameChangesNothing) {
    qorFW::setFrameTexture(nullptr, "images/small.png");
    auto sprite = qorFW::createSpt("images/wide.png");
    const auto before = sprite->spriteFrame();
    qorFW::setFrameTexture(sprite, "");
    qorFW::setFrameTexture(sprite, "unknown");
    EXPECT_EQ(sprite->spriteFrame(), before);
    EXPECT_DOUBLE_EQ(sprite->scale(), 1);
}

TEST_F(SpriteHelpersTest, SpawnRunsTheActionsTogether) {
    using namespace platform::actions;
    // No actions give a null result, and a single action comes back as the same object without a
    // wrapper.
    EXPECT_FALSE(qorFW::spawn({}));
    const auto one = moveTo(1, {10, 0});
    EXPECT_EQ(qorFW::spawn({one}), one);
    auto node = platform::Node::create();
    node->runAction(qorFW::spawn({moveTo(1, {100, 0}), scaleTo(0.5, 2), rotateTo(1, 90)}));
    // Halfway through, the scaling of half a second is complete while the move has covered 50 of
    // its 100. The combined action goes on until its longest part ends.
    time.advance(0.5);
    EXPECT_DOUBLE_EQ(node->scale(), 2);
    EXPECT_NEAR(node->position().x, 50, 1e-9);
    time.advance(0.5);
    EXPECT_NEAR(node->position().x, 100, 1e-9);
    EXPECT_NEAR(node->rotation(), 90, 1e-9);
}

}  // namespace
