// A render texture cleared to a colour, a hole cut into it by a mask drawn with the blend factors
// zero and one minus source alpha, and the picture shown by a sprite the right way up.
#include <gtest/gtest.h>

#include <memory>

#include "RenderFixture.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"

using namespace platform;
using render_test::RenderTest;

namespace {

constexpr BlendFunc kCut{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
constexpr Color4B kCover{0, 0, 0, 179};

class RenderTextureHoleTest : public RenderTest {
  protected:
    void SetUp() override {
        addImage("images/hole.png", render_test::makeImage(8, 8, [](int, int) {
                     return Color4B{255, 255, 255, 255};
                 }));
        addImage("images/soft.png", render_test::makeImage(8, 8, [](int, int) {
                     return Color4B{255, 255, 255, 128};
                 }));
        texture = RenderTexture::create(40, 30);
        texture->clear(kCover);
    }

    // The mask stretched over the rectangle (lower-left corner, y up) with the cutting blend.
    void cut(const char* image, const Rect& area) {
        const auto mask = Sprite::create(image);
        mask->setAnchorPoint({0, 0});
        mask->setPosition(area.origin);
        mask->setScale(area.size.width / mask->contentSize().width,
                       area.size.height / mask->contentSize().height);
        mask->setBlendFunc(kCut);
        texture->begin();
        mask->visit();
        texture->end();
    }

    std::shared_ptr<RenderTexture> texture;
};

TEST_F(RenderTextureHoleTest, ClearFillsThePictureWithTheColourPremultiplied) {
    struct Case {
        Color4B colour;
        Color4B stored;
    };
    for (const auto& c : {Case{kCover, kCover}, Case{{255, 100, 0, 128}, {128, 50, 0, 128}},
                          Case{{10, 20, 30, 0}, {0, 0, 0, 0}}}) {
        texture->clear(c.colour);
        for (const auto& [x, y] : {std::pair{0, 0}, {39, 29}, {20, 15}}) {
            EXPECT_EQ(texture->pixels().pixel(x, y), c.stored) << x << ", " << y;
        }
    }
}

TEST_F(RenderTextureHoleTest, AnOpaqueMaskCutsAClearHoleAndAHalfClearOneHalves) {
    // Rows from the top: the area y 20..26 (y up) is rows 4..9 of a picture 30 high.
    cut("images/hole.png", {{5, 20}, {10, 6}});
    cut("images/soft.png", {{25, 2}, {10, 6}});
    const Image& pixels = texture->pixels();
    EXPECT_EQ(pixels.pixel(6, 5), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(pixels.pixel(14, 9), (Color4B{0, 0, 0, 0}));
    for (const auto& [x, y] : {std::pair{4, 7}, {15, 7}, {10, 3}, {10, 10}, {10, 25}, {0, 0}}) {
        EXPECT_EQ(pixels.pixel(x, y), kCover) << x << ", " << y;
    }
    // 179 * (1 - 128 / 255) is 89.
    EXPECT_NEAR(pixels.pixel(30, 25).a, 89, 1);
    EXPECT_EQ(pixels.pixel(30, 25).r, 0);
}

TEST_F(RenderTextureHoleTest, ASpriteOfTheTextureShowsItUprightAndKeepsThatPicture) {
    cut("images/hole.png", {{5, 20}, {10, 6}});
    const auto sprite =
        Sprite::createWithSpriteFrame(SpriteFrame::create(texture->texture(), {{0, 0}, {40, 30}}));
    ASSERT_EQ(sprite->contentSize(), (Size{40, 30}));
    texture->clear({255, 255, 255, 255});
    auto root = Node::create();
    sprite->setPosition(20, 15);
    root->addChild(sprite);
    Image shown(40, 30);
    renderer->drawNode(*root, shown);
    EXPECT_EQ(shown.pixel(10, 7).a, 0) << "the hole stays in the upper part";
    EXPECT_EQ(shown.pixel(10, 22), kCover) << "a flipped picture would have its hole here";
}

}  // namespace
