/*
 * Checks the software renderer pixel by pixel on small scenes whose colours can be worked out by
 * hand. Most tests build a few nodes, draw them into an empty image through the fixture and read
 * single pixels; the fade test instead runs scenes on the shared director and reads the renderer's
 * own frame. Node positions count y upwards while image rows count from the top, so expected
 * places are often flipped. Image pixels are premultiplied, which is why half-opaque colours
 * appear at about half their value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "RenderFixture.h"
#include "platform/render/FrameMapping.h"
#include "platform/render/ImageFile.h"
#include "platform/render/TextMetrics.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "support/LogCapture.h"

using namespace platform;
using render_test::RenderTest;

namespace {

// Adds drawing into a picture of a chosen size, without a scene or the director's frame.
class RendererTest : public RenderTest {
  protected:
    Image draw(Node& root, int width, int height) {
        // The target starts fully transparent, so tests can take an alpha of 0 to mean that
        // nothing was drawn there.
        Image target(width, height);
        renderer->drawNode(root, target);
        return target;
    }
};

// Distance of every channel, for colours that went through a lossy file.
bool near(const Color4B& a, const Color4B& b, int tolerance) {
    // The channels widen to int before the subtraction, so a smaller value minus a larger one
    // turns negative and does not wrap.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

TEST_F(RendererTest, ColourAndOpacityPassDownButNotAColourLayersFill) {
    auto root = Node::create();
    auto group = Node::create();
    // The group's values multiply into the white layer below it: green is 128 * 128 / 255, so 64,
    // and red is 128, the same as the alpha.
    group->setOpacity(128);
    group->setColor({255, 128, 0});
    group->addChild(LayerColor::create({255, 255, 255, 255}, 10, 10));
    root->addChild(group);
    // The veil's alpha of 100 belongs to its fill alone. If it were passed on as opacity, the
    // white child would come out translucent.
    auto veil = LayerColor::create({0, 0, 0, 100}, 10, 10);
    veil->setPosition(10, 0);
    auto child = LayerColor::create({255, 255, 255, 255}, 5, 5);
    veil->addChild(child);
    root->addChild(veil);
    const Image image = draw(*root, 20, 10);
    // Premultiplied: white tinted orange at half opacity.
    EXPECT_EQ(image.pixel(5, 5), (Color4B{128, 64, 0, 128}));
    // The child covers columns 10 to 14 and, counted from the top, rows 5 to 9; the next point
    // lies outside it and shows the bare veil.
    EXPECT_EQ(image.pixel(12, 8), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(image.pixel(18, 2), (Color4B{0, 0, 0, 100}));
}

TEST_F(RendererTest, PlaceholderIsATintedFramedRectangleWithTheName) {
    // No file of this name is added, so the sprite has no size of its own and is given one. It
    // then covers columns 10 to 129 and rows 10 to 49.
    auto sprite = Sprite::create("images/Shop/btn_buy.png");
    sprite->setContentSize({120, 40});
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(10, 10);
    const Image image = draw(*sprite, 140, 60);
    EXPECT_EQ(image.pixel(5, 5).a, 0);
    EXPECT_EQ(image.pixel(135, 55).a, 0);
    // The fill, away from frame and text, and the darker frame.
    const Color4B fill = image.pixel(14, 14);
    EXPECT_EQ(fill.a, 200);
    const Color4B frame = image.pixel(10, 30);
    EXPECT_EQ(frame.a, 255);
    EXPECT_LT(frame.r + frame.g + frame.b, fill.r + fill.g + fill.b);
    // The short name is written small in the top-left corner in light ink, over a mid-tone
    // fill; the rest of the rectangle is left to what a button or panel puts on it.
    EXPECT_LT(fill.r + fill.g + fill.b, 3 * 170);
    // Counts bright, nearly opaque pixels in a half-open range of columns and rows. The ranges
    // used start inside the frame.
    const auto inkIn = [&image](int x0, int x1, int y0, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Color4B c = image.pixel(x, y);
                ink += (c.a > 200 && c.r > 200) ? 1 : 0;
            }
        }
        return ink;
    };
    // The first area must hold the written name; the lower strip and the right end must hold no
    // ink at all.
    EXPECT_GT(inkIn(12, 60, 12, 30), 10);
    EXPECT_EQ(inkIn(12, 128, 32, 48), 0);
    EXPECT_EQ(inkIn(100, 128, 12, 48), 0);
}

TEST_F(RendererTest, APlaceholderCoveringTheWholePictureIsAThinDarkVeil) {
    struct Case {
        int pictureSize;
        std::uint8_t fillAlpha;
    };
    // A background, mask or touch catcher as large as the screen keeps what is under it.
    for (const Case c : {Case{100, 96}, Case{120, 200}}) {
        SCOPED_TRACE(c.pictureSize);
        auto sprite = Sprite::create("images/DaTing/dating_touch_area.png");
        sprite->setContentSize({100, 100});
        sprite->setAnchorPoint({0, 0});
        const Image image = draw(*sprite, c.pictureSize, c.pictureSize);
        // Five pixels from the left and five up from the bottom, which is inside the sprite at
        // either picture size.
        EXPECT_EQ(image.pixel(5, c.pictureSize - 5).a, c.fillAlpha);
    }
}

TEST_F(RendererTest, NothingToShowDrawsNothing) {
    auto root = Node::create();
    // Three ways to show nothing: a size but no picture name, a missing picture with no size, and
    // a layer that is hidden though it has both size and colour.
    auto unnamed = Sprite::create();
    unnamed->setContentSize({20, 20});
    root->addChild(unnamed);
    testing_support::LogCapture log;
    auto sizeless = Sprite::create("images/none.png");
    root->addChild(sizeless);
    auto hidden = LayerColor::create({255, 0, 0, 255}, 20, 20);
    hidden->setVisible(false);
    root->addChild(hidden);
    const Image image = draw(*root, 20, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(image.pixel(x, y).a, 0) << x << ", " << y;
        }
    }
}

TEST_F(RendererTest, AnImageThatCannotBeDecodedIsAPlaceholder) {
    // A PNG header (so the texture has a size) over a body that is not a picture.
    addImage("images/good.png", render_test::iconImage());
    std::string bytes;
    {
        std::ifstream in(dir.file("images/good.png"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The PNG signature and header chunk take 33 bytes, so 40 keeps the width and height readable
    // and cuts the file off inside the next chunk.
    bytes.resize(40);
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the sprite looks for them.
    std::ofstream(dir.file("images/broken.png"), std::ios::binary) << bytes << "garbage";
    testing_support::LogCapture log;
    auto sprite = Sprite::create("images/broken.png");
    ASSERT_EQ(sprite->contentSize(), (Size{32, 32}));
    // Centred at 20, the 32-pixel sprite covers 4 to 35: the point at 4 is on the placeholder's
    // frame, the one at 8 on its fill.
    sprite->setPosition(20, 20);
    const Image image = draw(*sprite, 40, 40);
    EXPECT_TRUE(log.contains("images/broken.png"));
    EXPECT_EQ(image.pixel(8, 8).a, 200);
    EXPECT_EQ(image.pixel(4, 4).a, 255);
}

// One particle flying right from the emitter's origin: its picture, of the particle's size, at
// its place and opacity; without a picture a plain square.
TEST_F(RendererTest, AParticleIsItsPictureOrASquareAtItsPlaceSizeAndOpacity) {
    addImage("images/star.png", render_test::makeImage(8, 8, [](int, int) {
                 return Color4B{40, 200, 40, 255};
             }));
    // The second name has no file, which gives the plain square. Place, size and opacity must be
    // the same for both.
    for (const std::string picture : {"images/star.png", "images/none_star.png"}) {
        auto root = Node::create();
        auto system = ParticleSystem::create("spark");
        auto& s = system->settings();
        s.texture = picture;
        s.totalParticles = 1;
        s.duration = 0;
        s.angle = 0;
        s.speed = 100;
        s.startSize = 20;
        // This constant stands for no change in size, so the particle stays 20 wide and covers
        // about 90 to 110 when its centre is at 100.
        s.endSize = ParticleSystem::kStartSize;
        s.life = 2;
        system->setPosition(50, 50);
        root->addChild(system);
        time.frame(0.1);
        // At speed 100 a further 0.5 carries the particle 50 to the right, from 50 to 100. A
        // quarter of its life of 2 has passed, and three quarters of 255 is about 191.
        time.advance(0.5);
        const Image image = draw(*root, 200, 100);
        const Color4B middle = image.pixel(100, 50);
        EXPECT_NEAR(middle.a, 191, 2) << picture;
        if (picture == "images/star.png") {
            EXPECT_GT(middle.g, middle.r) << "the picture's own colour";
        } else {
            EXPECT_EQ(middle.r, middle.g) << "a plain square";
        }
        // Just inside the square's upper left corner; the two points after it lie just beyond its
        // left and right sides.
        EXPECT_GT(image.pixel(91, 41).a, 0) << picture;
        EXPECT_EQ(image.pixel(88, 50).a, 0) << picture;
        EXPECT_EQ(image.pixel(112, 50).a, 0) << picture;
        EXPECT_EQ(image.pixel(50, 50).a, 0) << "it has left the origin";
    }
}

TEST_F(RendererTest, LabelsDrawInsideTheSizeTheyMeasured) {
    auto label = Label::create("金币 12345 积分", "Helvetica", 30);
    const Size measured = label->contentSize();
    const auto expected = TextMetrics::current().measure("金币 12345 积分", "Helvetica", 30);
    ASSERT_FLOAT_EQ(static_cast<float>(measured.width), expected.width);
    label->setAnchorPoint({0, 0});
    label->setPosition(20, 20);
    // Leaves 20 pixels free on every side, so ink outside the measured box would land in the
    // picture and be found.
    const int width = static_cast<int>(measured.width) + 40;
    const int height = static_cast<int>(measured.height) + 40;
    const Image image = draw(*label, width, height);
    // The bounds start inside out. If no ink is found, right stays at -1 and the width check at
    // the end fails.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (image.pixel(x, y).a > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // The ink stays in the measured box and fills most of its width.
    EXPECT_GE(left, 20);
    EXPECT_LE(right, 20 + measured.width);
    // The label stands 20 above the bottom, which in rows from the top puts its lower edge at
    // height - 20.
    EXPECT_GE(top, height - 20 - measured.height);
    EXPECT_LE(bottom, height - 20);
    EXPECT_GT(right - left, measured.width * 0.9);
}

TEST_F(RendererTest, RotatedAndTrimmedSheetFramesShowUpright) {
    // A picture 10 wide and 20 high, red above and blue below, stored a quarter turn clockwise
    // in a 20 x 10 sheet: its top is at the sheet's right.
    addImage("images/sheet.png", render_test::makeImage(20, 10, [](int x, int) {
                 return x < 10 ? Color4B{0, 0, 255, 255} : Color4B{255, 0, 0, 255};
             }));
    auto texture = Director::shared().textureCache().addImage("images/sheet.png");
    // The rectangle gives the upright size, 10 x 20, though the stored part is 20 x 10; the last
    // argument marks the frame as rotated.
    auto turned = Sprite::createWithSpriteFrame(
        std::make_shared<SpriteFrame>(texture, Rect{{0, 0}, {10, 20}}, true));
    turned->setAnchorPoint({0, 0});
    const Image upright = draw(*turned, 10, 20);
    EXPECT_EQ(upright.pixel(5, 2), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(upright.pixel(5, 17), (Color4B{0, 0, 255, 255}));
    // Trimmed: a 4 x 4 part of a 12 x 12 picture, 3 right of and 2 below its centre.
    auto trimmed = Sprite::createWithSpriteFrame(std::make_shared<SpriteFrame>(
        texture, Rect{{12, 0}, {4, 4}}, false, Vec2{3, -2}, Size{12, 12}));
    trimmed->setAnchorPoint({0, 0});
    // The sprite keeps the size before trimming, so layout does not depend on how the sheet was
    // packed.
    ASSERT_EQ(trimmed->contentSize(), (Size{12, 12}));
    const Image part = draw(*trimmed, 12, 12);
    // Columns 7..10, rows (from the top) 6..9.
    EXPECT_EQ(part.pixel(7, 6), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(part.pixel(10, 9), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(part.pixel(6, 6).a, 0);
    EXPECT_EQ(part.pixel(7, 5).a, 0);
    EXPECT_EQ(part.pixel(11, 10).a, 0);
}

TEST_F(RendererTest, ARotatedSheetFrameMakesTheSameNineSlice) {
    // Four corners of four colours, a gradient between: any turn or mirror shows.
    const Image panel = render_test::makeImage(30, 30, [](int x, int y) {
        // The largest coordinate is 29 and 8 * 29 is 232, so the gradients fit in a byte without
        // wrapping.
        return Color4B{static_cast<std::uint8_t>(x < 15 ? 250 : 20),
                       static_cast<std::uint8_t>(8 * y), static_cast<std::uint8_t>(x * 8), 255};
    });
    addImage("images/panel.png", panel);
    // The panel turned a quarter clockwise: the stored (x, y) shows the picture's (y, 29 - x).
    addImage("images/turned.png", render_test::makeImage(30, 30, [&panel](int x, int y) {
                 // makeImage expects straight colours and premultiplies them itself, so the source
                 // is read as straight too. The stored point (29, 0) takes the picture's (0, 0):
                 // the top left corner moves to the top right.
                 return panel.straightPixel(y, 29 - x);
             }));
    auto& textures = Director::shared().textureCache();
    // Both sprites get the same insets, size and anchor, so the file and its rotated flag are the
    // only differences between them.
    const auto make = [&](const char* file, bool rotated) {
        auto nine = Scale9Sprite::createWithSpriteFrame(std::make_shared<SpriteFrame>(
            textures.addImage(file), Rect{{0, 0}, {30, 30}}, rotated));
        nine->setInsets({8, 8, 8, 8});
        nine->setPreferredSize({100, 60});
        nine->setAnchorPoint({0, 0});
        return nine;
    };
    const Image upright = draw(*make("images/panel.png", false), 100, 60);
    const Image turned = draw(*make("images/turned.png", true), 100, 60);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            // A tolerance of 2 allows for rounding where the middle parts are stretched. The first
            // pixel that differs ends the test.
            ASSERT_TRUE(near(upright.pixel(x, y), turned.pixel(x, y), 2)) << x << ", " << y;
        }
    }
    // The top-left corner is the picture's own, texel for texel.
    EXPECT_EQ(upright.pixel(2, 5), panel.pixel(2, 5));
}

TEST_F(RendererTest, JpegPicturesDraw) {
    ASSERT_TRUE(writeJpeg(render_test::photoImage(), dir.file("photo.jpg"), 95));
    auto sprite = Sprite::create("photo.jpg");
    ASSERT_EQ(sprite->contentSize(), (Size{100, 100}));
    sprite->setAnchorPoint({0, 0});
    const Image image = draw(*sprite, 100, 100);
    // The points are the middles of two quarters, away from the colour edges where JPEG
    // compression smears most.
    EXPECT_TRUE(near(image.pixel(25, 25), {200, 40, 40, 255}, 12));
    EXPECT_TRUE(near(image.pixel(75, 75), {230, 230, 40, 255}, 12));
}

TEST_F(RendererTest, FadeDarkensTheLeavingSceneThenLightensTheNewOne) {
    auto& director = Director::shared();
    director.setFrameSize({64, 113.6});
    auto first = Scene::create("First");
    first->addChild(LayerColor::create({255, 255, 255, 255}));
    auto second = Scene::create("Second");
    second->addChild(LayerColor::create({0, 0, 255, 255}));
    director.runWithScene(first);
    time.frame(0.1);
    EXPECT_EQ(renderer->frame().pixel(32, 50), (Color4B{255, 255, 255, 255}));
    // A fade of 1.0 spends its first half darkening the old scene and its second half lightening
    // the new one. At 0.25 white is at half strength, 128; at 0.75 the blue is; at 1.0 the new
    // scene stands at full colour.
    director.replaceScene(second, 1.0);
    time.frame(0.25);
    EXPECT_TRUE(near(renderer->frame().pixel(32, 50), {128, 128, 128, 255}, 1));
    time.frame(0.5);
    EXPECT_TRUE(near(renderer->frame().pixel(32, 50), {0, 0, 128, 255}, 1));
    time.frame(0.25);
    EXPECT_EQ(renderer->frame().pixel(32, 50), (Color4B{0, 0, 255, 255}));
}

TEST_F(RendererTest, DesignPointsMapToFramePixels) {
    struct Case {
        Size frame;
        Size visible;
        Vec2 origin;
        Vec2 design;
        Vec2 pixel;
    };
    // In the third case the frame is half the design's size: the point 200 up is 936 below the
    // top, which becomes row 468.
    const Case cases[] = {
        {{640, 1136}, {640, 1136}, {}, {0, 0}, {0, 1136}},
        {{320, 568}, {640, 1136}, {}, {640, 1136}, {320, 0}},
        {{320, 568}, {640, 1136}, {}, {100, 200}, {50, 468}},
        // Cut off evenly on both sides: the design's 20 points from the left are outside.
        {{600, 1136}, {600, 1136}, {20, 0}, {20, 0}, {0, 1136}},
    };
    for (const auto& c : cases) {
        const FrameMapping mapping(c.frame, c.visible, c.origin);
        EXPECT_EQ(mapping.designToFramePoint(c.design), c.pixel);
        // The way back must return the very same design point, which guards against the two
        // directions drifting apart.
        EXPECT_EQ(mapping.frameToDesign(c.pixel), c.design);
    }
}

TEST_F(RendererTest, ImageFilesKeepStraightAlphaAndRefuseWhatTheyCannotRead) {
    const Image original = render_test::makeImage(4, 2, [](int x, int y) {
        // Alpha falls from 255 to 75 across the columns, so the round trip covers several
        // translucent values.
        return Color4B{static_cast<std::uint8_t>(60 * x), 200, static_cast<std::uint8_t>(100 * y),
                       static_cast<std::uint8_t>(255 - 60 * x)};
    });
    ASSERT_TRUE(writePng(original, dir.file("small.png")));
    const auto back = readImageFile(dir.file("small.png"));
    ASSERT_TRUE(back);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The image holds premultiplied colours and the file straight ones; converting there
            // and back can shift a channel by one.
            EXPECT_TRUE(near(back->pixel(x, y), original.pixel(x, y), 1)) << x << ", " << y;
        }
    }
    testing_support::LogCapture log;
    std::ofstream(dir.file("text.png")) << "not a picture";
    EXPECT_FALSE(readImageFile(dir.file("text.png")));
    EXPECT_FALSE(readImageFile(dir.file("absent.png")));
    // Writing is refused for an image without pixels and for a folder that does not exist;
    // writePng does not create folders.
    EXPECT_FALSE(writePng(Image(), dir.file("empty.png")));
    EXPECT_FALSE(writePng(original, dir.file("no/such/folder/x.png")));
    EXPECT_TRUE(log.contains("text.png"));
    // Too wide to be given the memory.
    ASSERT_TRUE(writePng(Image(8193, 1), dir.file("wide.png")));
    EXPECT_FALSE(readImageFile(dir.file("wide.png")));
    ASSERT_TRUE(writePng(Image(8192, 1), dir.file("widest.png")));
    EXPECT_TRUE(readImageFile(dir.file("widest.png")));
}

}  // namespace
