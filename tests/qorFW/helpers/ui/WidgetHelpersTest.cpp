/*
 * Checks the edit box, slider, empty-list tip, button title, resolution and screenshot helpers by
 * building real nodes and reading back their properties. The fixture registers small pictures
 * under resource names, so sprites made by name get known sizes without shipped assets. The last
 * test puts a software renderer on the shared director and takes it off again. The frame size and
 * the renderer live on that director, outside the fixture.
 */
#include "qorFW/BaseFunctions/WidgetHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "UiResources.h"

#include "platform/render/ImageFile.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "qorFW/BaseFunctions/ScreenShot.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestClock.h"

namespace {

using platform::Size;

class WidgetHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The track and fill pictures are 200 by 20, which is where the slider test gets its
        // expected content size.
        resources.addImage("images/input_bg.png", 30, 30);
        resources.addImage("images/track.png", 200, 20);
        resources.addImage("images/fill.png", 200, 20);
        resources.addImage("images/thumb.png", 30, 30);
    }

    testing_support::TestClock time;
    testing_support::LogCapture log;
    ui_testing::UiResources resources;
};

// Looks through the direct children in order and gives the first label, or null when there is
// none; deeper descendants are not searched.
std::shared_ptr<platform::Label> labelChild(const platform::Node& node) {
    for (const auto& child : node.children()) {
        if (auto label = std::dynamic_pointer_cast<platform::Label>(child)) {
            return label;
        }
    }
    return nullptr;
}

TEST_F(WidgetHelpersTest, EditBoxFillsItsParentWithTheOptions) {
    auto parent = platform::Node::create();
    parent->setContentSize({400, 60});
    std::vector<platform::EditBoxEvent> events;
    qorFW::EditBoxOptions options;
    options.maxLen = 11;
    options.strHolder = "请输入手机号";
    options.inputMode = platform::EditBoxInputMode::PhoneNumber;
    options.holderColor = {120, 120, 120};
    options.tag = 7;
    const auto box = qorFW::createEditBox(
        parent, qorFW::createScaleSpt("images/input_bg.png"),
        [&events](platform::EditBoxEvent event, platform::EditBox&) { events.push_back(event); },
        options);
    EXPECT_EQ(box->parent(), parent.get());
    EXPECT_EQ(box->contentSize(), (Size{400, 60}));
    // Half of 400 by 60: the box sits at its parent's centre.
    EXPECT_EQ(box->position(), (platform::Vec2{200, 30}));
    EXPECT_EQ(box->tag(), 7);
    EXPECT_EQ(box->maxLength(), 11);
    EXPECT_EQ(box->placeholder(), "请输入手机号");
    EXPECT_EQ(box->inputMode(), platform::EditBoxInputMode::PhoneNumber);
    EXPECT_EQ(box->inputFlag(), platform::EditBoxInputFlag::Sensitive);
    EXPECT_EQ(box->returnType(), platform::KeyboardReturnType::Done);
    EXPECT_EQ(box->fontName(), "Helvetica");
    EXPECT_DOUBLE_EQ(box->fontSize(), 24);
    EXPECT_EQ(box->background()->pictureName(), "images/input_bg.png");
    const auto shown = labelChild(*box);
    ASSERT_TRUE(shown);
    // Nothing has been typed yet, so the label inside the box shows in the placeholder colour.
    EXPECT_EQ(shown->color(), (platform::Color3B{120, 120, 120}));

    box->beginEditing();
    // Fifteen digits against a maxLen of 11: the first eleven stay and the last four are dropped.
    box->insertText("138001380001234");
    EXPECT_EQ(box->text(), "13800138000");
    box->endEditing();
    EXPECT_EQ(events.front(), platform::EditBoxEvent::Began);
    EXPECT_EQ(events.back(), platform::EditBoxEvent::Ended);
}

TEST_F(WidgetHelpersTest, EditBoxOptionDefaults) {
    const qorFW::EditBoxOptions options;
    EXPECT_DOUBLE_EQ(options.cFontSize, 24);
    EXPECT_EQ(options.fontStr, "Helvetica");
    EXPECT_EQ(options.maxLen, 12);
    EXPECT_EQ(options.strHolder, "");
    EXPECT_EQ(options.tag, 0);
    EXPECT_EQ(options.inputMode, platform::EditBoxInputMode::Any);
    EXPECT_EQ(options.inputFlag, platform::EditBoxInputFlag::Sensitive);
    EXPECT_EQ(options.holderColor, (platform::Color3B{0, 0, 0}));
    EXPECT_EQ(options.fontColor, (platform::Color3B{0, 0, 0}));
}

TEST_F(WidgetHelpersTest, SliderIsMadeOfThreePictures) {
    const auto slider =
        qorFW::createControlSlider("images/track.png", "images/fill.png", "images/thumb.png");
    EXPECT_EQ(slider->backgroundSprite()->pictureName(), "images/track.png");
    EXPECT_EQ(slider->progressSprite()->pictureName(), "images/fill.png");
    EXPECT_EQ(slider->thumbSprite()->pictureName(), "images/thumb.png");
    EXPECT_EQ(slider->contentSize(), (Size{200, 20}));
}

TEST_F(WidgetHelpersTest, NoContentTipReplacesTheContainersNodes) {
    // A null container has to be accepted; there is nothing to check afterwards except that the
    // call returns.
    qorFW::ShowNoContentTip(nullptr, "暂无信息");
    auto container = platform::Node::create();
    container->setContentSize({500, 300});
    // Two earlier children, so a count of 1 afterwards shows that both were removed and not merely
    // one.
    container->addChild(platform::Node::create());
    container->addChild(platform::Node::create());
    qorFW::ShowNoContentTip(container, "暂无信息");
    ASSERT_EQ(container->childrenCount(), 1u);
    const auto label = labelChild(*container);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->string(), "暂无信息");
    EXPECT_EQ(label->fontName(), "Helvetica");
    EXPECT_DOUBLE_EQ(label->fontSize(), 30);
    EXPECT_EQ(label->color(), (platform::Color3B{220, 220, 220}));
    // The text area is 400 wide in a container of 500 and takes its full height of 300; the label
    // stands at the centre, 250 by 150.
    EXPECT_EQ(label->dimensions(), (Size{400, 300}));
    EXPECT_EQ(label->horizontalAlignment(), platform::TextHAlignment::Center);
    EXPECT_EQ(label->verticalAlignment(), platform::TextVAlignment::Center);
    EXPECT_EQ(label->position(), (platform::Vec2{250, 150}));
}

TEST_F(WidgetHelpersTest, ButtonTitleTakesTextsAndNumbers) {
    const auto button = platform::ControlButton::create("old", "Helvetica", 24);
    qorFW::reSetControlButtonTitle(button, "领取");
    EXPECT_EQ(button->titleForState(platform::ControlState::Normal), "领取");
    // A number is turned into text: 1500 has no decimals, 2.5 keeps its fraction.
    qorFW::reSetControlButtonTitle(button, 1500);
    EXPECT_EQ(button->titleForState(platform::ControlState::Normal), "1500");
    qorFW::reSetControlButtonTitle(button, 2.5);
    EXPECT_EQ(button->titleForState(platform::ControlState::Normal), "2.5");
    qorFW::reSetControlButtonTitle(nullptr, "x");
}

TEST_F(WidgetHelpersTest, FixedWidthResolutionAddsTheExtraHeight) {
    platform::Director::shared().setFrameSize({1080, 1920});
    auto node = platform::Node::create();
    node->setContentSize({640, 1000});
    // The frame is scaled to a width of 640: 1080 / 640 = 1.6875, so 1920 pixels are about 1137.78
    // units high. That is 1.78 more than the 1136 passed in, and the node's 1000 grows to about
    // 1001.78.
    const Size size = qorFW::resolutionFixedWidth(*node, 1136);
    EXPECT_DOUBLE_EQ(size.width, 640);
    EXPECT_NEAR(size.height, 1000 + 1920 / 1.6875 - 1136, 1e-9);
}

TEST_F(WidgetHelpersTest, ScreenShotWithoutARendererSavesNothing) {
    testing_support::TempDir dir;
    auto node = platform::LayerColor::create({255, 0, 0, 255}, 20, 10);
    EXPECT_FALSE(qorFW::createScreenShotElement(*node, dir.file("share.png"), "png"));
    EXPECT_TRUE(log.contains("createScreenShotElement"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("share.png")));
}

TEST_F(WidgetHelpersTest, ScreenShotDrawsTheNodeCentredAndSavesPngOrJpeg) {
    testing_support::TempDir dir;
    platform::Director::shared().setRenderer(std::make_shared<platform::SoftwareRenderer>(nullptr));
    auto node = platform::LayerColor::create({255, 0, 0, 255}, 20, 10);
    node->setAnchorPoint({0.5, 0.5});
    // Far outside a 20 by 10 picture: the node has to be moved for the shot to show it, and the
    // position check below proves that it is put back.
    node->setPosition({300, 400});
    ASSERT_TRUE(qorFW::createScreenShotElement(*node, dir.file("share.png"), "png"));
    EXPECT_EQ(node->position(), (platform::Vec2{300, 400}));
    const auto png = platform::readImageFile(dir.file("share.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 20);
    EXPECT_EQ(png->height(), 10);
    // Two opposite corners and the middle; a node drawn off centre would leave at least one of
    // these corners unfilled.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{19, 9}, std::pair{10, 5}}) {
        EXPECT_EQ(png->straightPixel(x, y), (platform::Color4B{255, 0, 0, 255})) << x << "," << y;
    }
    ASSERT_TRUE(qorFW::createScreenShotElement(*node, dir.file("share.jpg"), "jpg"));
    std::ifstream jpeg(dir.file("share.jpg"), std::ios::binary);
    // A JPEG stream opens with the bytes FF D8, so this tells it from a PNG saved under the wrong
    // name.
    EXPECT_EQ(jpeg.get(), 0xFF);
    EXPECT_EQ(jpeg.get(), 0xD8);
    // The director is shared between tests, and the test without a renderer needs it to have none.
    platform::Director::shared().setRenderer(nullptr);
}

}  // namespace
