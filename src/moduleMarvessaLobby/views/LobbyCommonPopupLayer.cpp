/*
 * Shows a message with up to two buttons and lets one number, popupType, decide how the buttons
 * are arranged and what they do. onInitView fills in the text, then the titles, then the
 * arrangement. Confirm runs the action for the kind, then the confirm callback, and removes the
 * popup; cancel may open the shop before removing it. Back shrinks the popup away first, except
 * for one identity case in which it does nothing. Whatever the way out, onRemovePage reports the
 * removal at most once.
 */
#include "moduleMarvessaLobby/views/LobbyCommonPopupLayer.h"

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/actions/Actions.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::string_view kPageName = "LobbyCommonPopupLayer";
// The text is measured on one line in this font to decide its alignment.
constexpr std::string_view kMeasureFont = "Helvetica";
constexpr double kMeasureSize = 24;

bool isReview() {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isTrue("ios_review");
}

// Being free of the layer object, this can run at the end of the closing animation without holding
// on to the layer.
void removePopup() {
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

Value shopParam() {
    return Value::record({{"jumpMallType", 1}});
}

}  // namespace

LobbyCommonPopupLayer::LobbyCommonPopupLayer(const std::string& pageName,
                                             const std::string& moduleName, const Value& initParam)
    : BaseView(pageName, moduleName, initParam) {
    setCallback("onPressConfirm",
                [this](platform::Node*, platform::ControlEvents) { onPressConfirm(); });
    setCallback("onPressCancle",
                [this](platform::Node*, platform::ControlEvents) { onPressCancle(); });
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

// The kind is read from initParam on each call. A value that does not convert to a number falls
// back to POPUP_TYP_NOTICE, which has no action and no arrangement of its own, so its buttons just
// close the popup.
int LobbyCommonPopupLayer::popupType() const {
    const Value type = initParam["popupType"].toNumber();
    return type.isNil() ? POPUP_TYP_NOTICE : static_cast<int>(type.asInteger());
}

std::shared_ptr<LobbyLogic> LobbyCommonPopupLayer::lobby() const {
    return std::dynamic_pointer_cast<LobbyLogic>(logic.lock());
}

void LobbyCommonPopupLayer::onInitView() {
    showText();
    setTitles("btnConfirm", initParam["btnConfirmText"]);
    setTitles("btnCancle", initParam["btnCancleText"]);
    // This has to follow the titles: the identity branch replaces the confirm title, and
    // btnConfirmText would overwrite it if the order were turned round.
    arrangeButtons();
}

void LobbyCommonPopupLayer::showText() {
    const auto label = memberAs<platform::Label>("lblDesc");
    if (!label) {
        return;
    }
    const std::string text = initParam["msg"].toText();
    label->setString(initParam["msg"].isNil() ? std::string() : text);
    const double width =
        platform::Label::measure(label->string(), std::string(kMeasureFont), kMeasureSize, 0).width;
    // Text that needs more than one line is set to the left. With a label 400 wide, a message
    // measuring 380 keeps the alignment of the layout and one measuring 420 changes to left.
    if (width > label->dimensions().width) {
        label->setHorizontalAlignment(platform::TextHAlignment::Left);
    }
}

void LobbyCommonPopupLayer::setTitles(std::string_view member, const Value& title) {
    const auto button = memberAs<platform::ControlButton>(member);
    // A nil title keeps whatever the layout gave the button. An empty string is not nil and does
    // replace it.
    if (!button || title.isNil()) {
        return;
    }
    for (const auto state : {platform::ControlState::Normal, platform::ControlState::Pressed,
                             platform::ControlState::Disabled}) {
        button->setTitleForState(title.toText(), state);
    }
}

void LobbyCommonPopupLayer::arrangeButtons() {
    const auto confirm = memberAs<platform::ControlButton>("btnConfirm");
    const auto cancel = memberAs<platform::ControlButton>("btnCancle");
    if (!confirm || !cancel) {
        return;
    }
    const int type = popupType();
    if (type == POPUP_TYP_LOW_COINS) {
        cancel->setVisible(true);
        // In review mode the confirm button is hidden and the cancel button takes its x, so the
        // single button left stands where confirm was. Otherwise confirm gives way to the left,
        // for example from x 320 to 211.
        if (isReview()) {
            confirm->setVisible(false);
            cancel->setPositionX(confirm->position().x);
        } else {
            confirm->setPositionX(confirm->position().x - kButtonShift);
        }
    } else if (type == POPUP_TYP_OPEN_URL) {
        confirm->setPositionX(confirm->position().x - kButtonShift);
        cancel->setVisible(true);
        if (initParam["isExchangeBtnPos"].isTrue()) {
            // Confirm's place is saved before it is overwritten, and it is the place after the
            // shift. With confirm moved to x 211 and cancel at 429, confirm ends at 429 and cancel
            // at 211.
            const platform::Vec2 confirmAt = confirm->position();
            confirm->setPosition(cancel->position());
            cancel->setPosition(confirmAt);
        }
    } else if (type == POPUP_TYP_IDENTITY && initParam["is_binding"] == Value(1) &&
               initParam["is_modal"] == Value(1)) {
        // The new title says that the game closes, which matches confirmAction: for this pair of
        // values it ends the director.
        setTitles("btnConfirm", "关闭游戏");
    }
}

void LobbyCommonPopupLayer::confirmAction() {
    const auto owner = lobby();
    // Without a lobby no kind has an action, not even the address that needs none of its methods.
    // onPressConfirm still runs the callback and removes the popup.
    if (!owner) {
        return;
    }
    switch (popupType()) {
        case POPUP_TYP_LOW_COINS:
            owner->showLobbyFreeCoinLayer();
            break;
        case POPUP_TYP_RETRY_CONFIG:
            owner->retryGetMiniGameConfig();
            break;
        case POPUP_TYP_LOGIN_FAILED:
            owner->showLoginSelectedLayer();
            break;
        case POPUP_TYP_OPEN_URL:
            if (const Value url = initParam.get("url"); url.isText() && !url.asText().empty()) {
                platform::Device::shared().openUrl(url.asText());
            }
            break;
        // The NewSafeScene popup is removed before the shop opens. A missing scene manager skips
        // only that removal, and the shop is still shown.
        case POPUP_TYP_SAFE_VIP:
            if (gBaseLogic && gBaseLogic->sceneManager) {
                gBaseLogic->sceneManager->removePopUp("NewSafeScene");
            }
            owner->showShopScene(shopParam());
            break;
        case POPUP_TYP_SHOP:
            owner->showShopScene();
            break;
        case POPUP_TYP_TOO_RICH:
            owner->quickBeginMiniGame(initParam["gameId"]);
            break;
        case POPUP_TYP_IDENTITY:
            // An unbound player is led to the identity form, which receives the same is_modal. The
            // game ends only for a modal popup in the other case; a popup that is not modal just
            // closes.
            if (initParam["is_binding"] == Value(0)) {
                owner->showValidIdentifyInfoPopup(
                    Value::record({{"is_modal", initParam["is_modal"]}}));
            } else if (initParam["is_modal"] == Value(1)) {
                platform::Director::shared().end();
            }
            break;
        case POPUP_TYP_PHONE_LOGIN:
            owner->showDengLuShouJiLayer();
            break;
        default:
            break;
    }
}

void LobbyCommonPopupLayer::onPressConfirm() {
    // The page may go while its actions run.
    const auto keep = shared_from_this();
    confirmAction();
    // A copy of the callback is called, so a change to callbacks_ during the call does not destroy
    // the function that is running. It comes after the built-in action and before the removal.
    if (const auto confirmed = callbacks_.confirmCallBack) {
        confirmed();
    }
    removePopup();
}

void LobbyCommonPopupLayer::onPressCancle() {
    const auto keep = shared_from_this();
    // For low coins this button is a second offer, the shop, and not a plain refusal.
    if (popupType() == POPUP_TYP_LOW_COINS) {
        if (const auto owner = lobby()) {
            owner->showShopScene(shopParam());
        }
    }
    removePopup();
}

void LobbyCommonPopupLayer::onPressBack() {
    if (popupType() == POPUP_TYP_IDENTITY) {
        if (initParam["is_binding"] == Value(0)) {
            if (const auto owner = lobby()) {
                owner->showValidIdentifyInfoPopup(
                    Value::record({{"is_modal", initParam["is_modal"]}}));
            }
        } else if (initParam["is_modal"] == Value(1)) {
            // A bound, modal identity popup swallows the back key and stays open, so the player
            // has to use a button. The unbound case shows the identity form again and then goes on
            // to close.
            return;
        }
    }
    close();
}

// Shrinks to 5 % in 0.1 s, then goes.
void LobbyCommonPopupLayer::close() {
    // With no root node there is nothing to animate, so the popup is removed at once.
    if (!rootNode) {
        removePopup();
        return;
    }
    namespace act = platform::actions;
    rootNode->runAction(act::sequence(
        {act::easeExponentialOut(act::scaleTo(0.1, 0.05)), act::call([] { removePopup(); })}));
}

void LobbyCommonPopupLayer::onRemovePage() {
    if (removed_) {
        return;
    }
    // The mark is set before the callback runs, so a callback that causes another removal returns
    // at the check above and is not called twice.
    removed_ = true;
    if (const auto removed = callbacks_.callback) {
        removed();
    }
    if (const auto owner = lobby()) {
        owner->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
