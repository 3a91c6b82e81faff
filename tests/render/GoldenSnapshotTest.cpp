// Small composed trees drawn and compared with their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/ScreenCapture.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "support/Snapshot.h"

using namespace platform;
using render_test::RenderTest;
using testing_support::Snapshot;

namespace {

class GoldenSnapshotTest : public RenderTest {
  protected:
    void SetUp() override {
        addImage("images/icon.png", render_test::iconImage());
        addImage("images/panel.png", render_test::panelImage());
    }

    // A root of the picture's size on a white ground.
    static std::shared_ptr<Node> whiteRoot(double width, double height) {
        auto root = Node::create();
        root->setContentSize({width, height});
        root->addChild(LayerColor::create({255, 255, 255, 255}, width, height), -10);
        return root;
    }

    static std::shared_ptr<Sprite> icon(double x, double y) {
        auto sprite = Sprite::create("images/icon.png");
        sprite->setPosition(x, y);
        return sprite;
    }
};

TEST_F(GoldenSnapshotTest, ColourLayersWithOpacity) {
    auto root = whiteRoot(200, 150);
    auto red = LayerColor::create({220, 40, 40, 255}, 80, 80);
    red->setPosition(10, 10);
    root->addChild(red);
    auto blue = LayerColor::create({40, 80, 220, 128}, 80, 80);
    blue->setPosition(50, 40);
    root->addChild(blue);
    // A half-transparent group: its green child shows at half opacity.
    auto faded = Node::create();
    faded->setPosition(110, 10);
    faded->setOpacity(128);
    faded->addChild(LayerColor::create({40, 180, 60, 255}, 80, 60));
    root->addChild(faded);
    // A dark veil over the corner; its child keeps its own white.
    auto veil = LayerColor::create({0, 0, 0, 100}, 80, 60);
    veil->setPosition(110, 80);
    auto light = LayerColor::create({255, 255, 255, 255}, 40, 30);
    light->setPosition(20, 15);
    veil->addChild(light);
    root->addChild(veil);
    EXPECT_TRUE(Snapshot::matches(captureNode(*root, {200, 150}), golden("layers_opacity")));
}

TEST_F(GoldenSnapshotTest, SpritesFromAPng) {
    auto root = whiteRoot(220, 100);
    root->addChild(icon(30, 50));
    auto big = icon(90, 50);
    big->setScale(2);
    root->addChild(big);
    auto tinted = icon(150, 50);
    tinted->setColor({255, 80, 80});
    root->addChild(tinted);
    auto faint = icon(195, 50);
    faint->setOpacity(100);
    root->addChild(faint);
    EXPECT_TRUE(Snapshot::matches(captureNode(*root, {220, 100}), golden("sprites")));
}

TEST_F(GoldenSnapshotTest, NineSliceStretchesOnlyItsMiddle) {
    auto root = whiteRoot(240, 140);
    auto wide = Scale9Sprite::create("images/panel.png");
    wide->setInsets({8, 8, 8, 8});
    wide->setPreferredSize({140, 60});
    wide->setPosition(85, 100);
    root->addChild(wide);
    // Without insets the picture is cut in thirds.
    auto tall = Scale9Sprite::create("images/panel.png");
    tall->setPreferredSize({50, 120});
    tall->setPosition(200, 70);
    root->addChild(tall);
    auto small = Scale9Sprite::create("images/panel.png");
    small->setInsets({8, 8, 8, 8});
    small->setPreferredSize({12, 12});
    small->setPosition(30, 30);
    root->addChild(small);
    EXPECT_TRUE(Snapshot::matches(captureNode(*root, {240, 140}), golden("nine_slice")));
}

TEST_F(GoldenSnapshotTest, LabelsWithChineseText) {
    auto root = whiteRoot(300, 130);
    auto title = Label::create("欢迎来到大厅 Lobby", "Helvetica", 28);
    title->setColor({20, 20, 20});
    title->setPosition(150, 105);
    root->addChild(title);
    auto wrapped = Label::create("每日登录领取金币奖励，连续登录奖励更多！", "Helvetica", 20,
                                 {200, 0}, TextHAlignment::Center);
    wrapped->setColor({200, 30, 30});
    wrapped->setPosition(150, 45);
    root->addChild(wrapped);
    EXPECT_TRUE(Snapshot::matches(captureNode(*root, {300, 130}), golden("label_chinese")));
}

TEST_F(GoldenSnapshotTest, ClippingKeepsChildrenInItsRegion) {
    auto root = whiteRoot(160, 160);
    auto clip = ClippingRectangleNode::create({{0, 0}, {120, 80}});
    clip->setPosition(20, 20);
    auto orange = LayerColor::create({250, 150, 30, 255}, 200, 200);
    orange->setPosition(-40, -40);
    clip->addChild(orange);
    auto big = icon(100, 70);
    big->setScale(3);
    clip->addChild(big);
    root->addChild(clip);
    // Outside the clipping node the same picture shows whole.
    auto outside = icon(40, 130);
    root->addChild(outside);
    EXPECT_TRUE(Snapshot::matches(captureNode(*root, {160, 160}), golden("clipping")));
}

TEST_F(GoldenSnapshotTest, RotatedScaledAndLayeredByZOrder) {
    auto root = whiteRoot(200, 200);
    auto turned = Node::create();
    turned->setPosition(70, 70);
    turned->setRotation(30);
    turned->setScale(1.5, 0.75);
    auto bar = LayerColor::create({60, 60, 200, 255}, 60, 40);
    bar->setPosition(-30, -20);
    turned->addChild(bar);
    auto inner = icon(0, 0);
    inner->setRotation(-30);
    turned->addChild(inner);
    root->addChild(turned);
    // A child below zero is drawn under its parent's picture, the others over it.
    auto parent = icon(145, 145);
    parent->setScale(2);
    auto behind = LayerColor::create({250, 220, 0, 255}, 40, 40);
    behind->setPosition(-4, -4);
    parent->addChild(behind, -1);
    auto front = LayerColor::create({200, 0, 120, 255}, 8, 8);
    front->setPosition(12, 12);
    parent->addChild(front, 1);
    root->addChild(parent);
    EXPECT_TRUE(Snapshot::matches(captureNode(*root, {200, 200}), golden("rotated_scaled")));
}

TEST_F(GoldenSnapshotTest, MissingPictureIsALabelledPlaceholder) {
    auto root = whiteRoot(200, 100);
    auto missing = Sprite::create("images/DaTing/btn_start_game.png");
    missing->setContentSize({160, 60});
    missing->setPosition(100, 50);
    root->addChild(missing);
    EXPECT_TRUE(Snapshot::matches(captureNode(*root, {200, 100}), golden("placeholder")));
}

TEST_F(GoldenSnapshotTest, RunningSceneFittedToAHalfSizeFrame) {
    auto& director = Director::shared();
    director.setFrameSize({320, 568});
    auto scene = Scene::create("Frame");
    scene->addChild(LayerColor::create({30, 90, 60, 255}));
    auto title = Label::create("大厅", "Helvetica", 48);
    title->setPosition(320, 1050);
    scene->addChild(title);
    auto button = Scale9Sprite::create("images/panel.png");
    button->setPreferredSize({400, 120});
    button->setPosition(320, 568);
    scene->addChild(button);
    auto missing = Sprite::create("images/none.png");
    missing->setContentSize({200, 200});
    missing->setPosition(320, 250);
    scene->addChild(missing);
    director.runWithScene(scene);
    time.frame(0.1);
    ASSERT_EQ(renderer->frame().width(), 320);
    EXPECT_TRUE(Snapshot::matches(renderer->frame(), golden("scene_half_frame")));
}

}  // namespace
