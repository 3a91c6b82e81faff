/*
 * Checks how a picture is cut to the shape of a mask by two draws into a render texture. The mask
 * goes first and leaves its alpha in the texture; the source is then blended against that alpha,
 * so the order of the draws matters. The fixture registers a 100 x 100 mask and a 50 x 80 face,
 * and the installed renderer records the draws, which the tests read by index or by node. Later
 * tests draw again into the same texture, or leave out the mask, the source or the texture itself.
 */
#include "qorFW/BaseFunctions/MaskSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UiResources.h"
#include "platform/device/Device.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

namespace {

using platform::BlendFactor;
using platform::BlendFunc;
using platform::Size;

// One and Zero replace what the target holds, so the texture ends up with the mask's own alpha.
constexpr BlendFunc kCopy{BlendFactor::One, BlendFactor::Zero};
// The source is multiplied by the alpha already in the target and the old colour is dropped. It
// gives the cut shape only if the mask was drawn just before.
constexpr BlendFunc kThroughMask{BlendFactor::DstAlpha, BlendFactor::Zero};
// Both factors are zero, so the draw takes place but nothing of the source shows.
constexpr BlendFunc kNothing{BlendFactor::Zero, BlendFactor::Zero};
const std::string kMask = "images/TongYong/pi_avatar_mask.png";

class MaskSpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resources.addImage(kMask, 100, 100);
        resources.addImage("faces/avatar.png", 50, 80);
        options.maskPic = kMask;
        options.srcPic = "faces/avatar.png";
        options.parent = parent;
        options.point = {30, 40};
    }
    // One test changes the platform name of the shared device; without the reset it would carry
    // over into the tests that follow.
    void TearDown() override { platform::Device::shared().reset(); }

    testing_support::TestClock time;
    testing_support::LogCapture log;
    ui_testing::UiResources resources;
    ui_testing::InstalledRenderer renderer;
    std::shared_ptr<platform::Node> parent = platform::Node::create();
    qorFW::MaskSpriteOptions options;
};

TEST_F(MaskSpriteTest, DrawsThePictureThroughTheMaskIntoATextureOfTheMasksSize) {
    const auto picture = qorFW::drawMaskSprite(options);
    ASSERT_TRUE(picture.texture && picture.source && picture.mask);
    EXPECT_EQ(picture.texture->contentSize(), (Size{100, 100}));
    EXPECT_EQ(picture.texture->position(), (platform::Vec2{30, 40}));
    EXPECT_EQ(picture.texture->parent(), parent.get());
    EXPECT_EQ(picture.mask->parent(), picture.texture.get());
    EXPECT_EQ(picture.source->parent(), picture.texture.get());

    ASSERT_EQ(renderer->draws.size(), 2u);
    const auto& mask = renderer->draws[0];
    EXPECT_EQ(mask.target, picture.texture.get());
    EXPECT_EQ(mask.picture, kMask);
    EXPECT_EQ(mask.blend, kCopy);
    // The middle of the 100 x 100 texture, where mask and source are both centred.
    EXPECT_EQ(mask.position, (platform::Vec2{50, 50}));
    const auto& source = renderer->draws[1];
    EXPECT_EQ(source.target, picture.texture.get());
    EXPECT_EQ(source.picture, "faces/avatar.png");
    EXPECT_EQ(source.blend, kThroughMask);
    EXPECT_EQ(source.position, (platform::Vec2{50, 50}));
    // 50 x 80 covers 100 x 100 at the larger ratio, 2.
    EXPECT_DOUBLE_EQ(source.scaleX, 2);
    EXPECT_DOUBLE_EQ(source.scaleY, 2);
}

// The factor applies on top of the covering scale: 2 x 1.03 = 2.06.
TEST_F(MaskSpriteTest, BiggerScaleEnlargesTheSourceByThreePercent) {
    options.biggerScale = true;
    const auto picture = qorFW::drawMaskSprite(options);
    EXPECT_DOUBLE_EQ(picture.source->scale(), 2 * 1.03);
}

TEST_F(MaskSpriteTest, InvisibleDrawsNothingOfTheSourceUntilARerender) {
    options.invisible = true;
    const auto picture = qorFW::drawMaskSprite(options);
    ASSERT_TRUE(picture.texture && picture.source && picture.mask);
    ASSERT_EQ(renderer->draws.size(), 2u);
    EXPECT_EQ(renderer->draws[1].blend, kNothing);

    // Emptying the record makes the indices below count from the new draws and not from those of
    // drawMaskSprite.
    renderer->draws.clear();
    qorFW::reRenderdrawMaskSprite(picture.texture, picture.source, picture.mask);
    ASSERT_EQ(renderer->draws.size(), 2u);
    EXPECT_EQ(renderer->draws[0].blend, kCopy);
    EXPECT_EQ(renderer->draws[1].blend, kThroughMask);
    EXPECT_EQ(renderer->draws[1].target, picture.texture.get());
}

TEST_F(MaskSpriteTest, RerenderWithoutMaskDrawsOnlyTheSource) {
    const auto picture = qorFW::drawMaskSprite(options);
    renderer->draws.clear();
    qorFW::reRenderdrawMaskSprite(picture.texture, picture.source, nullptr);
    ASSERT_EQ(renderer->draws.size(), 1u);
    EXPECT_EQ(renderer->draws[0].node, picture.source.get());
}

// The parent and the returned picture both hold the texture, so both have to let go before the
// weak pointer expires. Source and mask are still alive at the call, which leaves the texture as
// the one thing missing.
TEST_F(MaskSpriteTest, RerenderOfADestroyedTextureDrawsNothing) {
    auto picture = qorFW::drawMaskSprite(options);
    std::weak_ptr<platform::RenderTexture> texture = picture.texture;
    parent->removeAllChildren();
    picture.texture.reset();
    ASSERT_TRUE(texture.expired());
    renderer->draws.clear();
    qorFW::reRenderdrawMaskSprite(texture, picture.source, picture.mask);
    EXPECT_TRUE(renderer->draws.empty());
}

// Away from Android the call returns false and adds no child. On Android it adds a second picture
// next to the first, which stays in the parent, so a caller who wants only one has to remove the
// old one.
TEST_F(MaskSpriteTest, RedrawMakesANewPictureOnlyOnAndroid) {
    qorFW::drawMaskSprite(options);
    EXPECT_FALSE(qorFW::redrawMaskSprite(options));
    EXPECT_EQ(parent->childrenCount(), 1u);
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    EXPECT_TRUE(qorFW::redrawMaskSprite(options));
    EXPECT_EQ(parent->childrenCount(), 2u);
}

// The texture takes its size from the mask, so it is right even when the source has no image to
// work out a covering scale from.
TEST_F(MaskSpriteTest, MissingSourceKeepsItsScaleAndLogsNoError) {
    options.srcPic = "faces/missing.png";
    const auto picture = qorFW::drawMaskSprite(options);
    EXPECT_DOUBLE_EQ(picture.source->scale(), 1);
    EXPECT_EQ(picture.texture->contentSize(), (Size{100, 100}));
    EXPECT_FALSE(log.contains("[ERR]")) << log.text();
}

// Without the mask picture the face is drawn whole, covering the size asked for; a later face
// replaces it whole.
TEST_F(MaskSpriteTest, WithoutTheMaskPictureTheSourceIsDrawnUncutAtTheGivenSize) {
    options.maskPic = "images/TongYong/none_mask.png";
    options.size = {100, 60};
    const auto picture = qorFW::drawMaskSprite(options);
    EXPECT_EQ(picture.texture->contentSize(), (Size{100, 60}));
    // The draw is looked up by node, so the test does not depend on how many draws are made when
    // the mask has no image.
    const auto source = std::find_if(renderer->draws.begin(), renderer->draws.end(),
                                     [&](const auto& d) { return d.node == picture.source.get(); });
    ASSERT_NE(source, renderer->draws.end());
    EXPECT_EQ(source->blend, platform::BlendFunc{});
    EXPECT_EQ(source->position, (platform::Vec2{50, 30}));
    // 50 x 80 covers 100 x 60 at the larger ratio, 2.
    EXPECT_DOUBLE_EQ(source->scaleX, 2);
    EXPECT_FALSE(log.contains("[ERR]")) << log.text();

    resources.addImage("faces/next.png", 20, 20);
    // The fill leaves an alpha of 255, so a zero after the second drawing shows that the texture
    // was cleared first. Without that, parts of the old face could stay visible around a new one.
    picture.texture->clear({9, 9, 9, 255});
    ASSERT_TRUE(qorFW::setFrameTexture(picture.source, "faces/next.png"));
    renderer->draws.clear();
    qorFW::reRenderdrawMaskSprite(picture.texture, picture.source, picture.mask);
    EXPECT_EQ(picture.texture->pixels().pixel(0, 0).a, 0) << "the old face is cleared";
    const auto again = std::find_if(renderer->draws.begin(), renderer->draws.end(),
                                    [&](const auto& d) { return d.node == picture.source.get(); });
    ASSERT_NE(again, renderer->draws.end());
    EXPECT_EQ(again->blend, platform::BlendFunc{});
    // The face covered the width of 100 at 50 x 2, and the new one, 20 wide, needs 5 to cover it
    // again.
    EXPECT_DOUBLE_EQ(again->scaleX, 5);

    // No size given: the source's own.
    options.size = {};
    EXPECT_EQ(qorFW::drawMaskSprite(options).texture->contentSize(), (Size{50, 80}));
}

}  // namespace
