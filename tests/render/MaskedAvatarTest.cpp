// A square picture drawn through a round mask into a render texture, as the masked avatar is:
// the mask copied with (ONE, ZERO), then the picture with (DST_ALPHA, ZERO).
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"

using namespace platform;
using render_test::RenderTest;

namespace {

constexpr BlendFunc kCopy{BlendFactor::One, BlendFactor::Zero};
constexpr BlendFunc kThroughMask{BlendFactor::DstAlpha, BlendFactor::Zero};
constexpr BlendFunc kNothing{BlendFactor::Zero, BlendFactor::Zero};

class MaskedAvatarTest : public RenderTest {
  protected:
    void SetUp() override {
        addImage("images/mask.png", render_test::maskImage());
        addImage("images/photo.png", render_test::photoImage());
        texture = RenderTexture::create(64, 64);
        mask = Sprite::create("images/mask.png");
        mask->setPosition(32, 32);
        mask->setBlendFunc(kCopy);
        photo = Sprite::create("images/photo.png");
        photo->setPosition(32, 32);
        // Covers the mask: the larger of the two side ratios.
        photo->setScale(std::max(64.0 / 100, 64.0 / 100));
        photo->setBlendFunc(kThroughMask);
        texture->addChild(mask);
        texture->addChild(photo);
    }

    void drawOnce() {
        texture->begin();
        mask->visit();
        photo->visit();
        texture->end();
    }

    Color4B at(int x, int y) const { return texture->pixels().pixel(x, y); }

    std::shared_ptr<RenderTexture> texture;
    std::shared_ptr<Sprite> mask;
    std::shared_ptr<Sprite> photo;
};

TEST_F(MaskedAvatarTest, CornersAreTransparentAndTheMiddleShowsThePicture) {
    drawOnce();
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {4, 4}, {59, 59}}) {
        EXPECT_EQ(at(x, y).a, 0) << x << ", " << y;
    }
    // The picture's quadrants, opaque, inside the circle (rows from the top).
    EXPECT_EQ(at(20, 20), (Color4B{200, 40, 40, 255}));
    EXPECT_EQ(at(44, 20), (Color4B{40, 200, 40, 255}));
    EXPECT_EQ(at(20, 44), (Color4B{40, 40, 200, 255}));
    EXPECT_EQ(at(44, 44), (Color4B{230, 230, 40, 255}));
    // On the circle's edge the picture is as transparent as the mask there.
    const Color4B edge = at(9, 10);
    EXPECT_GT(edge.a, 0);
    EXPECT_LT(edge.a, 255);
    EXPECT_LE(edge.g, edge.a);
}

TEST_F(MaskedAvatarTest, InvisibleSourceLeavesTheTextureTransparent) {
    photo->setBlendFunc(kNothing);
    drawOnce();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(at(x, y), (Color4B{0, 0, 0, 0})) << x << ", " << y;
        }
    }
}

TEST_F(MaskedAvatarTest, DrawingAgainWithoutTheMaskUsesTheAlphaAlreadyThere) {
    drawOnce();
    // A new picture over the old one: the texture's own alpha is the mask now.
    addImage("images/photo2.png", render_test::makeImage(100, 100, [](int, int) {
                 return Color4B{10, 20, 250, 255};
             }));
    photo->setTexture("images/photo2.png");
    texture->begin();
    photo->visit();
    texture->end();
    EXPECT_EQ(at(0, 0).a, 0);
    EXPECT_EQ(at(63, 63).a, 0);
    EXPECT_EQ(at(20, 20), (Color4B{10, 20, 250, 255}));
    EXPECT_EQ(at(44, 44), (Color4B{10, 20, 250, 255}));
}

TEST_F(MaskedAvatarTest, TheTextureShowsItsPictureCentredInTheSceneButNotItsChildren) {
    drawOnce();
    auto root = Node::create();
    texture->setPosition(50, 50);
    root->addChild(texture);
    Image target(100, 100);
    renderer->drawNode(*root, target);
    // Centred on (50, 50): the picture spans 18..82; its corners stay clear.
    EXPECT_EQ(target.pixel(52, 52), (Color4B{230, 230, 40, 255}));
    EXPECT_EQ(target.pixel(30, 30), (Color4B{200, 40, 40, 255}));
    EXPECT_EQ(target.pixel(19, 19).a, 0);
    EXPECT_EQ(target.pixel(10, 50).a, 0);
}

}  // namespace
