/*
 * Fills a coin-purchase popup from its init parameters and turns its buttons into a payment, a
 * lobby action or a plain close. onInitView writes the message, then stores the chosen box in
 * box_, and rearranges the title and buttons last if popupType marks the room case. onPressConfirm
 * later pays for that same box_, so the offer shown and the offer bought agree. Confirm and cancel
 * take the page off at once, while back leaves through closer_. onRemovePage then tells the lobby
 * and runs the caller's callback.
 */
#include "moduleMarvessaLobby/views/RechargePopup.h"

#include <memory>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/RechargeOffer.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

// The indexed write needs a table, so any other value is replaced by an empty one first; an
// existing table keeps its other entries.
void clearLowCoinTip(LobbyLogic& lobby) {
    if (!lobby.selfTips.isTable()) {
        lobby.selfTips = Value::table();
    }
    lobby.selfTips["isTips"] = false;
}

}  // namespace

RechargePopup::RechargePopup(std::string pageName, std::string moduleName, qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressConfirm",
                [this](platform::Node*, platform::ControlEvents) { onPressConfirm(); });
    setCallback("onPressCancle",
                [this](platform::Node*, platform::ControlEvents) { onPressCancle(); });
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

bool RechargePopup::roomCase() const {
    return initParam["popupType"].toNumber() == Value(RechargeOffer::kRoomCase);
}

void RechargePopup::onInitView() {
    showDesc();
    showBox();
    if (roomCase()) {
        showRoomCase();
    }
}

// A message too long for one line reads from the left.
void RechargePopup::showDesc() {
    const auto label = memberAs<platform::Label>("lbl_desc");
    if (!label) {
        return;
    }
    const std::string text = initParam["msg"].toText();
    label->setString(text);
    // The text is measured unwrapped. A message 500 wide in a label 400 wide turns left-aligned,
    // while one of exactly 400 keeps the layout's alignment.
    const double oneLine = platform::Label::measure(text, kDescFont, kDescFontSize, 0).width;
    if (oneLine > label->contentSize().width) {
        label->setHorizontalAlignment(platform::TextHAlignment::Left);
    }
}

// Without a lobby or a fitting box, box_ stays nil: the price and icon keep what the layout gave
// them, and confirm will start no payment.
void RechargePopup::showBox() {
    const auto lobby = lobbyLogic();
    box_ = lobby ? RechargeOffer::chooseBox(lobby->paymentItemList,
                                            Value(initParam["needMoney"]).toNumber().asNumber())
                 : Value();
    if (box_.isNil()) {
        return;
    }
    if (const auto label = memberAs<platform::Label>("lbl_price")) {
        label->setString(RechargeOffer::priceLine(box_));
    }
    fetchIcon();
}

void RechargePopup::fetchIcon() {
    const Value icon = box_["icon"];
    const std::string address = icon.isText() ? icon.asText() : std::string();
    if (address.empty() || !qor::resourceManager) {
        return;
    }
    // The download may end after the popup has gone, so the handler holds a weak reference and
    // looks the sprite up only on arrival.
    const std::weak_ptr<RechargePopup> weak = weakSelf<RechargePopup>();
    qor::resourceManager->imgFileDown(
        address, true,
        [weak](const std::string& path) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            if (const auto sprite = self->memberAs<platform::Sprite>("spt_box_icon")) {
                sprite->setTexture(path, platform::PictureSize::KeepDisplayed);
            }
        },
        nullptr);
}

void RechargePopup::showRoomCase() {
    if (const auto title = memberAs<platform::Sprite>("spt_title")) {
        title->setTexture(kRoomTitle);
    }
    const auto cancel = memberAs<platform::ControlButton>("btnCancle");
    if (cancel && RechargeOffer::offersFreeCoins(initParam)) {
        for (const auto state : {platform::ControlState::Normal, platform::ControlState::Pressed,
                                 platform::ControlState::Disabled}) {
            cancel->setTitleForState(kFreeCoinsTitle, state);
        }
    }
    if (cancel) {
        cancel->setVisible(true);
    }
    const auto confirm = member("btnConfirm");
    if (!confirm) {
        return;
    }
    // In this mode confirm is hidden and cancel takes over its position, so the shift below must
    // not run.
    if (lobbySupport::isReview()) {
        confirm->setVisible(false);
        if (cancel) {
            cancel->setPosition(confirm->position());
        }
        return;
    }
    // The shift is relative: a button at x 200 lands at 330. A second run on the same layout would
    // move it again.
    confirm->setPositionX(confirm->position().x + kConfirmShift);
}

void RechargePopup::onPressConfirm() {
    // The lobby and the box are copied to locals because removeAtOnce may destroy the popup;
    // nothing after it may touch a member.
    const auto lobby = lobbyLogic();
    const Value box = box_;
    if (lobby) {
        clearLowCoinTip(*lobby);
    }
    removeAtOnce();
    if (lobby && !box.isNil()) {
        lobby->choosePayType(Value::record({{"payType", "SMS"}, {"boxData", box}}));
    }
}

void RechargePopup::onPressCancle() {
    // Here the lobby acts before the page is removed, so the popup has to outlive those calls;
    // keep holds it until removeAtOnce returns.
    const auto keep = shared_from_this();
    const auto lobby = lobbyLogic();
    if (lobby && roomCase()) {
        if (RechargeOffer::offersFreeCoins(initParam)) {
            lobby->showLobbyFreeCoinLayer();
        } else {
            lobby->quickBeginMiniGame(initParam["gameId"]);
        }
    }
    removeAtOnce();
}

void RechargePopup::onPressBack() {
    closer_.close(rootNode);
}

void RechargePopup::removeAtOnce() {
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

void RechargePopup::onRemovePage() {
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
    // Running the callback on removal, not in the button handlers, makes it independent of which
    // button ended the offer.
    if (const auto done = callback("callback")) {
        done(nullptr, 0);
    }
}

}  // namespace moduleMarvessaLobby
