/*
 * Drives scene and node capture to PNG files and reads the files back to check size and pixels.
 * Pixel rows count down from the top of the image while nodes are placed from the lower left, so
 * each expected row is flipped.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/ImageFile.h"
#include "platform/render/ScreenCapture.h"
#include "platform/scene/Director.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

using namespace platform;
using render_test::RenderTest;

namespace {

using ScreenCaptureTest = RenderTest;

// The 320 by 568 frame is half the 640 by 1136 picture, so a capture that followed the frame size
// would fail here.
TEST_F(ScreenCaptureTest, TheRunningSceneIsSavedAtTheDesignSize) {
    auto& director = Director::shared();
    director.setFrameSize({320, 568});
    auto scene = Scene::create();
    auto corner = LayerColor::create({255, 0, 0, 255}, 100, 100);
    scene->addChild(corner);
    director.runWithScene(scene);
    time.frame(0.1);
    ASSERT_TRUE(saveSceneAsPng(dir.file("scene.png")));
    const auto saved = readImageFile(dir.file("scene.png"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 640);
    EXPECT_EQ(saved->height(), 1136);
    // The lower-left corner is red; the rest of the scene draws nothing.
    EXPECT_EQ(saved->pixel(50, 1100), (Color4B{255, 0, 0, 255}));
    // Column 150 lies beyond the 100 wide layer, so its alpha stays 0.
    EXPECT_EQ(saved->pixel(150, 1100).a, 0);
}

// At (30, 0) in a 40 by 20 picture the layer covers columns 30 to 39 and rows 10 to 19: row 15 is
// blue, row 5 is empty.
TEST_F(ScreenCaptureTest, ANodeIsSavedAsItLiesInItsParent) {
    auto layer = LayerColor::create({0, 0, 255, 255}, 10, 10);
    layer->setPosition(30, 0);
    ASSERT_TRUE(saveNodeAsPng(*layer, {40, 20}, dir.file("node.png")));
    const auto saved = readImageFile(dir.file("node.png"));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(*saved == captureNode(*layer, {40, 20}));
    EXPECT_EQ(saved->pixel(35, 15), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(saved->pixel(35, 5).a, 0);
}

// The scene check has to come while a renderer is still set, or the first refusal would have
// another cause.
TEST_F(ScreenCaptureTest, NothingIsSavedWithoutARendererOrAScene) {
    auto layer = LayerColor::create({0, 0, 255, 255}, 10, 10);
    testing_support::LogCapture log;
    EXPECT_FALSE(saveSceneAsPng(dir.file("none.png")));
    EXPECT_TRUE(log.contains("no scene"));
    Director::shared().setRenderer(nullptr);
    EXPECT_FALSE(saveNodeAsPng(*layer, {10, 10}, dir.file("none.png")));
    EXPECT_TRUE(log.contains("no renderer"));
    EXPECT_EQ(captureNode(*layer, {10, 10}).pixel(5, 5).a, 0);
}

}  // namespace
