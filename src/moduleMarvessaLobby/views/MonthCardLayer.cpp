/*
 * Runs a popup that sells either the month card or the newbie box, and lets a card holder claim.
 * The constructor ties layout callback names to methods; onInitView then scales the root, fills
 * the rules texts, moves the rules block into a clip, picks the offer's look and lastly picks the
 * form for the card status. offersMonthCard settles which product is meant and is asked again at
 * the moment of purchase. Purchases go out through the lobby logic and claims through the
 * controller, and both are looked up and checked on each press.
 */
#include "moduleMarvessaLobby/views/MonthCardLayer.h"

#include <memory>
#include <utility>

#include "moduleMarvessaLobby/ctrllers/MonthCardLayerCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/actions/Actions.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

void show(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

// The flag is kept per player, under "bought" followed by the player's guid, so two accounts on
// one device have separate answers. A flag that was never stored counts as not bought.
bool newbieBoxBought() {
    const std::string guid = gBaseLogic ? gBaseLogic->ply_guid_ : std::string();
    return platform::Preferences::shared().getBoolean("bought" + guid, false);
}

void logAction(const char* value) {
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, "monthCardSceneAction", value);
    }
}

}  // namespace

MonthCardLayer::MonthCardLayer(std::string pageName, std::string moduleName, qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    bindPress("onPressBuy", &MonthCardLayer::onPressBuy);
    bindPress("onPressReceive", &MonthCardLayer::onPressReceive);
    bindPress("onPressClose", &MonthCardLayer::onPressClose);
    // The back callback shares the close handler, so it too folds open rules before it removes the
    // popup.
    bindPress("onPressBack", &MonthCardLayer::onPressClose);
    bindPress("onPressMoreInfo", &MonthCardLayer::onPressMoreInfo);
    bindPress("onPressCloseInfo", &MonthCardLayer::onPressCloseInfo);
}

// A player who has the newbie box is moved on to the month card; the caller can force the card
// with buyMonthCard even for a player without the box.
bool MonthCardLayer::offersMonthCard() const {
    return newbieBoxBought() || initParam["buyMonthCard"].isTrue();
}

void MonthCardLayer::onInitView() {
    // isScale carries the scale factor itself, not a yes or no. When it gives no number the
    // layout's own scale stays.
    const Value scale = Value(initParam["isScale"]).toNumber();
    if (const auto root = member("rootNode"); root && !scale.isNil()) {
        root->setScale(scale.asNumber());
    }
    showRulesLines();
    clipRules();
    showOffer();
    initBaseInfo();
}

void MonthCardLayer::showRulesLines() {
    const auto lobby = lobbyLogic();
    if (const auto line = memberAs<platform::Label>("lblInfoContent8"); line && lobby) {
        line->setString("4.成功绑定手机号，可额外获得" + std::to_string(lobby->bindReward) +
                        "游戏币哦；");
    }
    const std::string phone = gBaseLogic ? gBaseLogic->getFormatServicePhone() : std::string();
    if (const auto line = memberAs<platform::Label>("lblInfoContent9"); line && !phone.empty()) {
        line->setString("5.如有任何疑问可联系客服：" + phone + "；");
    }
}

// The rules block shows only inside the panel's visible area.
void MonthCardLayer::clipRules() {
    const auto area = member("layerInfo");
    const auto block = member("nodeInfoContent");
    if (!area || !block || !block->parent()) {
        return;
    }
    // Removal drops the old parent's hold on the block, so a local owner must carry it until the
    // clip takes it.
    const auto keep = block;
    auto clip = platform::ClippingRectangleNode::create(
        {{0, 0}, {area->contentSize().width, area->contentSize().height}});
    clip->setPosition(area->position());
    clip->setAnchorPoint(area->anchorPoint());
    clip->setContentSize(area->contentSize());
    // The clip takes over the block's z order to stay at the same drawing depth. This has to
    // precede the removal, after which the block has no parent to ask.
    block->parent()->addChild(clip, block->zOrder());
    block->removeFromParent(false);
    // Finds the area's lower left corner, which is the clip's origin, so the block can be
    // re-expressed from there without moving on screen. With the area at x 300, anchor 0.5 and
    // width 400, left is 100, and a block at x 120 gets x 20. It takes both positions as measured
    // in one parent's coordinates.
    const double left = area->position().x - area->anchorPoint().x * area->contentSize().width;
    const double bottom = area->position().y - area->anchorPoint().y * area->contentSize().height;
    block->setPosition(block->position().x - left, block->position().y - bottom);
    clip->addChild(keep);
    // Measured after the conversion, so it is a height inside the clip; onPressCloseInfo puts the
    // block back to it.
    rulesRestY_ = keep->position().y;
}

// The layout already has the month-card look, so just the newbie offer changes anything: it loses
// the info button and gets another picture.
void MonthCardLayer::showOffer() {
    if (offersMonthCard()) {
        return;
    }
    show(member("btnMoreInfo"), false);
    const auto buy = member("nodeBuy");
    const auto back =
        buy ? std::dynamic_pointer_cast<platform::Sprite>(buy->childByTag(kBuyPictureTag))
            : nullptr;
    if (back) {
        back->setTexture(kNewbieBuyPicture);
    }
}

void MonthCardLayer::initBaseInfo() {
    const auto lobby = lobbyLogic();
    // Nil, -1 and -2 all mean no card and lead to the buy form; without a lobby, -2 stands in.
    // Other codes show the claim form, so -3 hides nodeBuy and shows nodeReceive with its button
    // disabled, while 0 leaves the button enabled.
    const Value status =
        lobby ? Value(lobby->monthCardStatus["currentStatus"]).toNumber() : Value(-2);
    const bool noCard = status.isNil() || status == Value(-1) || status == Value(-2);
    show(member("nodeBuy"), noCard);
    show(member("nodeReceive"), !noCard);
    if (noCard) {
        return;
    }
    if (const auto button = memberAs<platform::ControlButton>("btnReceive")) {
        button->setEnabled(status != Value(-3));
    }
    if (const auto days = memberAs<platform::LabelBMFont>("lblRemainDays"); days && lobby) {
        days->setString(Value(lobby->monthCardStatus["remainingDays"]).toText());
    }
}

void MonthCardLayer::onPressBuy() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    const bool monthCard = offersMonthCard();
    const Value list = monthCard ? lobby->payItemListByMonthCard : lobby->payItemPromotion;
    // Newbie box presses are not logged here.
    if (monthCard) {
        logAction("购买");
    }
    if (!list.isTable() || list.length() == 0) {
        return;
    }
    // Value lists count from 1, so this is the first item; further entries are ignored.
    Value box = list[1];
    box["shopBoxType"] = monthCard ? kMonthCardMark : kNewbieMark;
    lobby->choosePayType(Value::record({{"payType", "SMS"}, {"boxData", box}}));
}

void MonthCardLayer::onPressReceive() {
    if (const auto owner = std::dynamic_pointer_cast<MonthCardLayerCtrller>(ctrller.lock())) {
        owner->askBindStatus();
    }
}

bool MonthCardLayer::rulesShown() const {
    const auto info = member("nodeInfo");
    return info && info->isVisible();
}

// With the rules open, the first press folds them and a second one removes the popup.
void MonthCardLayer::onPressClose() {
    if (rulesShown()) {
        onPressCloseInfo();
        return;
    }
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

void MonthCardLayer::onPressMoreInfo() {
    show(member("nodeInfo"), true);
    if (const auto block = member("nodeInfoContent")) {
        // Ends a slide still running from an earlier press, so that two moves do not pull at the
        // block together.
        block->stopAllActions();
        block->runAction(platform::actions::moveTo(kSlideSeconds, {block->position().x, 0}));
    }
}

void MonthCardLayer::onPressCloseInfo() {
    show(member("nodeInfo"), false);
    if (const auto block = member("nodeInfoContent")) {
        // The slide must stop before the height is set, or its next step would overwrite the rest
        // position.
        block->stopAllActions();
        block->setPositionY(rulesRestY_);
    }
}

// Closing the chain's free-coin step lets the chain go on.
void MonthCardLayer::onRemovePage() {
    const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock());
    if (!lobby) {
        return;
    }
    lobby->onLobbyPageRemoved(pageName);
    if (Value(lobby->popupType_layer["isShowFreeCoinLayer"]).toNumber() == Value(1)) {
        // Both flags are cleared before showPopupTypeLayer runs, so it starts from the updated
        // state.
        lobby->popupType_layer["isShowFreeCoinLayer"] = 0;
        lobby->popupType_layer["isShowAppStoreEvaluate"] = 0;
        lobby->showPopupTypeLayer();
    }
}

}  // namespace moduleMarvessaLobby
