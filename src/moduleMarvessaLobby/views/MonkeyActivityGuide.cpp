/*
 * Leads the player through the main screen step by step, darkening everything but one area and
 * showing a text bubble for it. onInitView moves the step nodes to the main screen's controls and
 * shows step 1; each press then hides the visible step and shows the next, and a press on the last
 * step closes the guide. No step counter is kept: the visible step node is the state, read back by
 * shownStep. The cover and the bubble text are made anew for a step and held weakly, since their
 * parent nodes own them.
 */
#include "moduleMarvessaLobby/views/MonkeyActivityGuide.h"

#include <array>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Director.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Texture2D.h"
#include "qorFW/BaseFunctions/ColorString.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using platform::Node;
using platform::Size;
using platform::Vec2;

// How a step's bubble shows its text: wrap width, rotation and the text's shift from the
// bubble's centre. A quarter-turned text makes a tall bubble.
struct StepLook {
    double textWidth;
    double rotation;
    Vec2 textShift;
    const char* text;
};

// Step n reads entry n - 1, so the order here is the order of the steps.
constexpr std::array<StepLook, MonkeyActivityGuide::kSteps> kLooks{{
    {600,
     90,
     {-20, 0},
     "小猴子可以用来进行合成噢，能在森林舞会中获得，每合成一次会消耗1次合成次"
     "数，每天免费赠送3次噢！用完的可以用积分代替。积分可以用来，提高合成成功"
     "率，并且可以指定自己想要的萌猴噢，还能用来代替次数。商城的宝箱里藏着好多"
     "积分呢，赶紧去看看吧~"},
    {600,
     -90,
     {10, 0},
     "下面是萌猴当前持有数量噢，合成前点击头像可以选择自己想要的萌猴噢，只消耗"
     "5积分~必中符，使用后能保证合成必定成功噢！也只消耗5积分呢~"},
    {460,
     0,
     {0, -15},
     "兑换过的奖品可以在这里查询噢~帮助可以查看游戏详细规则呢，也可以了解一下"
     "萌猴的小故事噢"},
    {530,
     -90,
     {10, 0},
     "准备工作做完的话就点击下面的合成按钮吧，不使用积分的话，结果随机噢~还可"
     "能会有小小的几率失败噢~奖品都在这里兑换噢~可以先打开看看自己的目标噢~"
     "集齐不同组合的萌猴能获得不同的奖励噢！"},
}};

constexpr double kBubbleFontSize = 22;
constexpr platform::BlendFunc kCutBlend{platform::BlendFactor::Zero,
                                        platform::BlendFactor::OneMinusSrcAlpha};

std::string numbered(const char* name, int step) {
    return name + std::to_string(step);
}

// A node's position is relative to its parent, and the guide and the main screen have different
// parents, so places are compared in world coordinates.
Vec2 worldPosition(const Node& node) {
    return node.parent() ? node.parent()->convertToWorldSpace(node.position()) : node.position();
}

void placeAtWorld(Node& node, const Vec2& world) {
    node.setPosition(node.parent() ? node.parent()->convertToNodeSpace(world) : world);
}

Vec2 screenCentre() {
    const Size win = platform::Director::shared().winSize();
    return {win.width / 2, win.height / 2};
}

}  // namespace

MonkeyActivityGuide::MonkeyActivityGuide(std::string pageName, std::string moduleName,
                                         qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressCloseGuide",
                [this](platform::Node*, platform::ControlEvents) { onPressCloseGuide(); });
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { close(); });
}

void MonkeyActivityGuide::onInitView() {
    const auto lobby = lobbyLogic();
    if (const auto main = lobby ? lobby->monkeyActivityGuideView.lock() : nullptr) {
        // This must come before showStep, which cuts the hole where the area stands at that
        // moment; an area moved later would leave its hole behind. If the main screen is gone, the
        // steps keep the places of their layout.
        placeSteps(*main);
    }
    showStep(1);
}

void MonkeyActivityGuide::onRemovePage() {
    for (const auto& weak : {cover_, bubbleText_}) {
        if (const auto node = weak.lock()) {
            node->removeFromParent();
        }
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

// Steps 1 and 2 stand at the screen's middle by the counts and by the charm; step 3's area
// spans the help and record buttons, from the record button's bottom to the help button's top.
void MonkeyActivityGuide::placeSteps(const qorFW::BaseView& main) {
    const double centreX = screenCentre().x;
    const auto first = member("nd_1");
    const auto firstArea = member("layer_color1");
    if (const auto counts = main.member("nd_remainNum"); first && firstArea && counts) {
        // With the counts at y = 500 and an area 120 high, the step node goes to y = 605.
        placeAtWorld(*first,
                     {centreX, worldPosition(*counts).y + firstArea->contentSize().height - 15});
    }
    if (const auto second = member("nd_2"), bet = main.member("nd_bet"); second && bet) {
        placeAtWorld(*second, {centreX, worldPosition(*bet).y - 45});
    }
    const auto third = member("nd_3");
    const auto thirdArea = member("layer_color3");
    const auto record = main.member("btn_record");
    const auto help = main.member("btn_help");
    if (!third || !thirdArea || !record || !help) {
        return;
    }
    const double recordY = worldPosition(*record).y;
    // The record button's height is added because positions are taken at the buttons' middles:
    // with record at 200, help at 300 and both 80 high, the area is 180 high and reaches from 160
    // to 340.
    thirdArea->setContentSize({help->contentSize().width,
                               worldPosition(*help).y - recordY + record->contentSize().height});
    // Only the height on the screen changes; the step keeps its own x.
    placeAtWorld(*third, {worldPosition(*third).x, recordY + 60});
}

// Gives the lowest visible step, or 0 when none is visible.
int MonkeyActivityGuide::shownStep() const {
    for (int step = 1; step <= kSteps; ++step) {
        if (const auto node = member(numbered("nd_", step)); node && node->isVisible()) {
            return step;
        }
    }
    return 0;
}

void MonkeyActivityGuide::onPressCloseGuide() {
    const int step = shownStep();
    if (step == kSteps) {
        close();
        return;
    }
    if (step == 0) {
        return;
    }
    // The old step must be hidden before the next press: shownStep returns the lowest visible
    // step, so a step 1 left on would be found again and the guide would never get past step 2.
    if (const auto node = member(numbered("nd_", step))) {
        node->setVisible(false);
    }
    showStep(step + 1);
}

void MonkeyActivityGuide::showStep(int step) {
    if (const auto node = member(numbered("nd_", step))) {
        node->setVisible(true);
        node->setZOrder(1);
    }
    // A step without an area node draws no new cover, so the one of the step before stays.
    if (const auto area = member(numbered("layer_color", step))) {
        cutHole(*area);
    }
    makeBubble(step);
}

// The cover is drawn once per step: a screen-sized picture of black at 70 %, cleared where the
// mask picture lies over the step's area. It stands behind the step nodes, which have z-order 1.
void MonkeyActivityGuide::cutHole(const platform::Node& area) {
    if (const auto old = cover_.lock()) {
        old->removeFromParent();
    }
    if (!rootNode) {
        return;
    }
    const Size win = platform::Director::shared().winSize();
    const auto target = platform::RenderTexture::create(win.width, win.height);
    target->clear({0, 0, 0, kCoverAlpha});
    const auto mask = platform::Sprite::create(kMaskPicture);
    const Size maskSize = mask->contentSize();
    const Size& areaSize = area.contentSize();
    // An empty mask picture would mean a division by zero below; the cover then stays dark all
    // over.
    if (maskSize.width > 0 && maskSize.height > 0) {
        mask->setAnchorPoint({0, 0});
        // The mask is stretched to the area: a mask 100 wide over an area 300 wide gets an x scale
        // of 3. Its lower left anchor lets it be placed by the area's own corner.
        mask->setScale(areaSize.width / maskSize.width, areaSize.height / maskSize.height);
        mask->setPosition(area.convertToWorldSpace({0, 0}));
        mask->setBlendFunc(kCutBlend);
        // What is visited between begin and end is drawn into the texture, so the mask itself
        // never joins the scene.
        target->begin();
        mask->visit();
        target->end();
    }
    const auto picture = target->texture();
    auto cover = platform::Sprite::createWithSpriteFrame(
        platform::SpriteFrame::create(picture, {{0, 0}, picture->size()}));
    cover->setName("guideCover");
    // The root node may not start at the screen's corner, so the screen's centre is converted into
    // its coordinates.
    cover->setPosition(rootNode->convertToNodeSpace(screenCentre()));
    rootNode->addChild(cover);
    cover_ = cover;
}

void MonkeyActivityGuide::makeBubble(int step) {
    if (const auto old = bubbleText_.lock()) {
        old->removeFromParent();
    }
    const auto bubble = member(numbered("spt_dialog_", step));
    if (!bubble) {
        return;
    }
    const StepLook& look = kLooks[step - 1];
    qorFW::ColorStringParam param;
    param.text = look.text;
    param.fontSize = kBubbleFontSize;
    param.width = look.textWidth;
    auto text = qorFW::formatColorString(param);
    text->setRotation(look.rotation);
    const Size textSize = text->contentSize();
    // A turned text swaps its sides: 600 by 120 makes a bubble 140 wide and 620 high, while an
    // unturned 460 by 80 makes one of 480 by 90. Any rotation other than 0 is treated as a quarter
    // turn.
    const Size size = look.rotation == 0 ? Size{textSize.width + 20, textSize.height + 10}
                                         : Size{textSize.height + 20, textSize.width + 20};
    bubble->setContentSize(size);
    // The shift is added after the turn, in the bubble's own axes: -20 in step 1 moves the text to
    // the left, not along its lines.
    text->setPosition(Vec2{size.width / 2, size.height / 2} + look.textShift);
    bubble->addChild(text);
    bubble->setVisible(true);
    bubbleText_ = text;
}

// The guide goes at once and without a sound, after its last step and on the back key.
void MonkeyActivityGuide::close() {
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

}  // namespace moduleMarvessaLobby
