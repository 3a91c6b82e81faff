/*
 * Runs one popup that serves many purposes, chosen by `popupType` in initParam. Opening it shows
 * the coloured text and the one node that belongs to the kind; the button handlers then branch on
 * the same kind. A prize exchange can pass through several instances in a row: the question, the
 * phone form and the phone check, each handing its data to the next through a new parameter
 * record. Handlers that open a follow-up tips popup remove this one first, as both use the same
 * page name. The synthesis questions instead hand control back to the main screen, whose shield
 * they release when refused.
 */
#include "moduleMarvessaLobby/views/MonkeyActivityTips.h"

#include <array>
#include <utility>

#include "moduleMarvessaLobby/ctrllers/MonkeyActivityTipsCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/MonkeyEventRules.h"
#include "moduleMarvessaLobby/views/MonkeyActivity.h"
#include "moduleMarvessaLobby/views/MonkeyActivityAward.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/ui/EditBox.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/ColorString.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using PopType = LobbyLogic::MonkeyActivityPopType;
namespace act = platform::actions;

constexpr double kAutoCloseSeconds = 2;
constexpr double kHintSeconds = 2;
constexpr double kCopiedSeconds = 3;

struct KindNode {
    int kind;
    const char* node;
};
// Ties each kind to its layout node. showKindNode walks the whole table, so a new kind needs an
// entry here to become visible, and a kind without one shows no node at all.
constexpr std::array<KindNode, 13> kKindNodes{
    {{PopType::ExchangeConfirm, "nd_exchange"},
     {PopType::PhoneSubmit, "nd_submit"},
     {PopType::PhoneConfirm, "nd_confirm"},
     {PopType::ExchangeMoneySucceed, "nd_exchangeMoney"},
     {PopType::ExchangeFlowSucceed, "nd_exchangeFlow"},
     {PopType::Warning, "nd_warn"},
     {PopType::IntegralSysthesisConfirm, "nd_integral"},
     {PopType::AutoCloseWarning, "nd_warn_autoclose"},
     {PopType::IntegralNotEnough, "nd_integral_notenough"},
     {PopType::MonkeyNotEnough, "nd_monkey_notenough"},
     {PopType::PhoneBind, "nd_bind"},
     {PopType::SysthesisCostConfirm, "nd_systhesis"},
     {PopType::NormalSysthesisConfirm, "nd_no_integral_systhesis"}}};

void show(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

int integer(const Value& value) {
    return static_cast<int>(value.toNumber().asInteger());
}

std::string text(const Value& value) {
    return value.isNil() ? std::string() : value.toText();
}

std::shared_ptr<qorFW::SceneManager> sceneManager() {
    return gBaseLogic ? gBaseLogic->sceneManager : nullptr;
}

}  // namespace

MonkeyActivityTips::MonkeyActivityTips(std::string pageName, std::string moduleName,
                                       Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    bindCallbacks();
}

void MonkeyActivityTips::bindCallbacks() {
    bindPress("onPressConfirm", &MonkeyActivityTips::onPressConfirm);
    bindPress("onPressCancle", &MonkeyActivityTips::onPressCancle);
    bindPress("onPressClose", &MonkeyActivityTips::onPressClose);
    bindPress("onPressBack", &MonkeyActivityTips::onPressBack);
    bindPress("onPressSubmit", &MonkeyActivityTips::onPressSubmit);
    bindPress("onPressRefill", &MonkeyActivityTips::onPressRefill);
    bindPress("onPressCopy", &MonkeyActivityTips::onPressCopy);
    bindPress("onPressBind", &MonkeyActivityTips::onPressBind);
    bindPress("onPressRecharge", &MonkeyActivityTips::onPressRecharge);
    bindPress("onPressPlay", &MonkeyActivityTips::onPressPlay);
    bindPress("onPressSysthesis", &MonkeyActivityTips::onPressSysthesis);
    // The carrier buttons share this callback and are told apart by their tag, which onPressChoose
    // matches against 1 to 3.
    setCallback("onPressChoose", [this](platform::Node* sender, platform::ControlEvents) {
        if (sender != nullptr) {
            onPressChoose(sender->tag());
        }
    });
}

int MonkeyActivityTips::kind() const {
    return integer(initParam["popupType"]);
}

// Gives nullptr when there is no lobby logic or its main view is not a MonkeyActivity, so callers
// have to test the result.
std::shared_ptr<MonkeyActivity> MonkeyActivityTips::mainScreen() {
    const auto lobby = lobbyLogic();
    return lobby ? std::dynamic_pointer_cast<MonkeyActivity>(lobby->monkeyActivityView()) : nullptr;
}

void MonkeyActivityTips::onInitView() {
    showLabel();
    showKindNode();
    const int k = kind();
    // Shows the carrier's name directly in front of the phone number, which onPressSubmit passed
    // on as desc2.
    if (k == PopType::PhoneConfirm && !initParam["desc2"].isNil()) {
        if (const auto label = memberAs<platform::Label>("lbl_confirm_desc2")) {
            label->setString(std::string(monkey::carrierName(integer(initParam["commuIndex"]))) +
                             text(initParam["desc2"]));
        }
    }
    if (k == PopType::ExchangeFlowSucceed) {
        show(member("spt_bg1"), false);
        show(member("spt_bg2"), true);
        if (const auto label = memberAs<platform::Label>("lbl_exchangeFlow_desc2")) {
            label->setString(text(initParam["desc2"]));
        }
        // The two result nodes exclude each other: commuIndex 2 shows nd_exchangeFlow_2, and any
        // other value shows nd_exchangeFlow_1.
        const bool unicom = integer(initParam["commuIndex"]) == 2;
        show(member("nd_exchangeFlow_1"), !unicom);
        show(member("nd_exchangeFlow_2"), unicom);
    }
    if (k == PopType::AutoCloseWarning && rootNode) {
        // Held weakly because the popup may be gone before the delay ends; the call then does
        // nothing.
        std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
        rootNode->runAction(act::sequence(
            {act::delay(kAutoCloseSeconds), act::call([weak] {
                 if (const auto self = std::static_pointer_cast<MonkeyActivityTips>(weak.lock())) {
                     self->removeAtOnce();
                 }
             })}));
    }
}

// Builds the message from labelParam. Without that table the popup keeps just what its layout and
// kind node show.
void MonkeyActivityTips::showLabel() {
    const Value label = initParam["labelParam"];
    if (!label.isTable() || !rootNode) {
        return;
    }
    qorFW::ColorStringParam param;
    param.text = text(label["text"]);
    param.color = {255, 255, 255};
    if (!label["fontSize"].isNil()) {
        param.fontSize = Value(label["fontSize"]).toNumber().asNumber();
    }
    const Value marks = label["highLightText"];
    // Value lists count from 1, hence the start at 1 and the inclusive end. If marks is not a
    // table the loop does not run and nothing is highlighted by text.
    for (std::int64_t i = 1; marks.isTable() && i <= marks.length(); ++i) {
        param.highLightText.push_back(Value(marks[i]).toText());
    }
    const Value colour = label["highLightColor"];
    if (colour.isTable()) {
        // Components are expected within 0 to 255, since the cast keeps the low eight bits: 300
        // would come out as 44.
        param.highLightColor = {static_cast<std::uint8_t>(integer(colour["r"])),
                                static_cast<std::uint8_t>(integer(colour["g"])),
                                static_cast<std::uint8_t>(integer(colour["b"]))};
    }
    auto node = qorFW::formatColorString(param);
    node->setName("tipsText");
    const auto size = rootNode->contentSize();
    // Centred across and 30 units above the middle: a root of 600 by 400 puts the text at (300,
    // 230).
    node->setPosition(size.width / 2, size.height / 2 + 30);
    rootNode->addChild(node);
}

void MonkeyActivityTips::showKindNode() {
    for (const auto& entry : kKindNodes) {
        show(member(entry.node), entry.kind == kind());
    }
    if (kind() == PopType::PhoneSubmit) {
        makePhoneBox();
    }
}

// The edit box serves for typing alone. When editing ends its text moves to lbl_submit_phone and
// the box is emptied, so the label holds the number that onPressSubmit later checks and sends.
void MonkeyActivityTips::makePhoneBox() {
    const auto place = member("nd_submit_phonePos");
    if (!place) {
        return;
    }
    auto box = platform::EditBox::create(place->contentSize(), platform::Scale9Sprite::create(""));
    box->setName("editPhone");
    box->setFont("Helvetica", 24);
    box->setMaxLength(12);
    box->setAnchorPoint({0, 0});
    std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
    box->setHandler([weak](platform::EditBoxEvent event, platform::EditBox& edited) {
        const auto self = weak.lock();
        if (!self || event != platform::EditBoxEvent::Ended) {
            return;
        }
        if (const auto label = self->memberAs<platform::Label>("lbl_submit_phone")) {
            label->setString(edited.text());
        }
        edited.setText({});
    });
    place->addChild(box);
}

void MonkeyActivityTips::onRemovePage() {
    if (const auto lobby = lobbyLogic()) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

// The two synthesis questions are asked while the main screen's shield is on.
void MonkeyActivityTips::releaseShield() const {
    const int k = kind();
    if (k != PopType::IntegralSysthesisConfirm && k != PopType::SysthesisCostConfirm) {
        return;
    }
    // Cancel, close and back come through here, so a refused question does not leave the main
    // screen blocked.
    if (const auto screen = mainScreen()) {
        screen->setShield(false);
    }
}

// Reloads the base info of the main screen and, if its page exists, of the award screen. Either
// may be missing and is then skipped.
void MonkeyActivityTips::refreshViews() const {
    if (const auto screen = mainScreen()) {
        screen->initBaseInfo();
    }
    const auto lobby = lobbyLogic();
    const auto awardPage = lobby ? lobby->monkeyActivityAward : nullptr;
    if (const auto eggs =
            awardPage ? std::dynamic_pointer_cast<MonkeyActivityAward>(awardPage->view) : nullptr) {
        eggs->initBaseInfo();
    }
}

void MonkeyActivityTips::closeAnimated() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    closer_.close(rootNode);
}

void MonkeyActivityTips::removeAtOnce() {
    // Removing the popup may drop its last owner, so this reference keeps the object alive until
    // the function returns. It does not cover the caller: one that reads members afterwards has to
    // hold its own reference.
    const auto keep = shared_from_this();
    if (const auto manager = sceneManager()) {
        manager->removePopUp(kPageName);
    }
}

void MonkeyActivityTips::flashHint(const char* name, double seconds) {
    const auto hint = member(name);
    if (!hint) {
        return;
    }
    // Drops the pending hide of an earlier press, so the time starts again. With a two-second hint
    // pressed at 0 s and again at 1.5 s, it hides at 3.5 s instead of 2 s.
    hint->stopAllActions();
    hint->setVisible(true);
    hint->runAction(act::sequence({act::delay(seconds), act::hide()}));
}

void MonkeyActivityTips::onPressConfirm() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    const auto lobby = lobbyLogic();
    const auto owner = std::dynamic_pointer_cast<MonkeyActivityTipsCtrller>(ctrller.lock());
    switch (kind()) {
        case PopType::ExchangeConfirm: {
            // The parameters are copied and the object is held, as the popup is removed before
            // they are used. The removal goes by page name and has to come before the phone form
            // opens under that same name.
            const Value param = initParam;
            const auto keep = shared_from_this();
            removeAtOnce();
            const int egg = integer(param["eggIndex"]);
            // Eggs 4 and 5 are exchanged at once, with "1" in place of a phone number and 0 as the
            // product. Another egg, say 2, first opens the phone form, which carries the exchange
            // type and egg index along.
            if (egg == 4 || egg == 5) {
                if (owner) {
                    owner->exchangeAward("1", 0, param["exchangeType"]);
                }
            } else if (lobby) {
                lobby->showMonkeyActivityTips(
                    Value::record({{"popupType", PopType::PhoneSubmit},
                                   {"exchangeType", param["exchangeType"]},
                                   {"eggIndex", param["eggIndex"]}}));
            }
            return;
        }
        case PopType::PhoneConfirm:
            if (owner) {
                // These fields are the ones onPressSubmit put together: desc2 is the phone number,
                // and monkeyType is what the earlier popups call exchangeType.
                owner->exchangeAward(text(initParam["desc2"]), integer(initParam["productID"]),
                                     initParam["monkeyType"], initParam["commuIndex"]);
            }
            closer_.close(rootNode);
            return;
        case PopType::ExchangeMoneySucceed:
            // Goes through the close handler so that the views behind are refreshed after the
            // exchange.
            onPressClose();
            return;
        // Agreeing does not release the shield, unlike cancelling; the main screen goes on to the
        // cost question.
        case PopType::IntegralSysthesisConfirm: {
            closer_.close(rootNode);
            if (const auto screen = mainScreen()) {
                screen->showSynthesisCostConfirm(true);
            }
            return;
        }
        case PopType::SysthesisCostConfirm: {
            closer_.close(rootNode);
            if (!lobby) {
                return;
            }
            const bool points = initParam["bUseIntegral"].isTrue();
            // Stored in the lobby logic before the request goes out, so it already holds the new
            // choice when sendSynthesis runs.
            lobby->bUseIntegral = points;
            if (const auto screen = mainScreen()) {
                // Using points is sent as the flag plus one: a systhesisflag of 3 is sent as 4
                // with points and as 3 without.
                screen->sendSynthesis(lobby->systhesisflag + (points ? 1 : 0));
            }
            return;
        }
        default:
            closer_.close(rootNode);
    }
}

void MonkeyActivityTips::onPressCancle() {
    releaseShield();
    closeAnimated();
}

// Differs from cancel and back in that it also refreshes the views behind the popup.
void MonkeyActivityTips::onPressClose() {
    releaseShield();
    refreshViews();
    closeAnimated();
}

void MonkeyActivityTips::onPressBack() {
    releaseShield();
    closeAnimated();
}

void MonkeyActivityTips::onPressChoose(int carrier) {
    // Starts at 0, meaning no carrier chosen yet, which onPressSubmit tests for. The loop then
    // marks the chosen carrier and clears the other marks.
    communicationIndex_ = carrier;
    for (int i = 1; i <= 3; ++i) {
        show(member("spt_submit" + std::to_string(i)), i == carrier);
    }
}

void MonkeyActivityTips::onPressSubmit() {
    if (kind() != PopType::PhoneSubmit) {
        return;
    }
    // The carrier is checked before the number, so one hint shows at a time. A failed check leaves
    // the popup open with the input kept.
    if (communicationIndex_ == 0) {
        flashHint("spt_submit_tip", kHintSeconds);
        return;
    }
    const auto label = memberAs<platform::Label>("lbl_submit_phone");
    const std::string number = label ? label->string() : std::string();
    if (!monkey::isPhoneNumber(number)) {
        flashHint("spt_submit_tip_phone", kHintSeconds);
        return;
    }
    // The record is built before the removal because it reads this popup's members. The exchange
    // type changes its key to monkeyType here, and onPressRefill turns it back.
    const Value param = Value::record({{"popupType", PopType::PhoneConfirm},
                                       {"desc2", number},
                                       {"monkeyType", initParam["exchangeType"]},
                                       {"eggIndex", initParam["eggIndex"]},
                                       {"productID", monkey::productOfCarrier(communicationIndex_)},
                                       {"commuIndex", communicationIndex_}});
    const auto keep = shared_from_this();
    removeAtOnce();
    if (const auto lobby = lobbyLogic()) {
        lobby->showMonkeyActivityTips(param);
    }
}

// Returns from the phone check to an empty form. The egg and exchange type are carried over, but
// the number and carrier are not, so both have to be entered again.
void MonkeyActivityTips::onPressRefill() {
    const Value param = Value::record({{"popupType", PopType::PhoneSubmit},
                                       {"exchangeType", initParam["monkeyType"]},
                                       {"eggIndex", initParam["eggIndex"]}});
    const auto keep = shared_from_this();
    removeAtOnce();
    if (const auto lobby = lobbyLogic()) {
        lobby->showMonkeyActivityTips(param);
    }
}

void MonkeyActivityTips::onPressCopy() {
    // Copies the text as shown, which onInitView set from desc2.
    const auto label = memberAs<platform::Label>("lbl_exchangeFlow_desc2");
    if (label && gBaseLogic && gBaseLogic->KDPluginManager) {
        gBaseLogic->KDPluginManager->copyToClipboard(label->string());
    }
    flashHint("spt_exchangeFlow_tip", kCopiedSeconds);
}

void MonkeyActivityTips::onPressBind() {
    closeAnimated();
    if (const auto lobby = lobbyLogic()) {
        lobby->showBindingLayer();
    }
}

void MonkeyActivityTips::onPressRecharge() {
    // The popup may be destroyed once this returns, so the lines after it must not read its
    // members. lobbyLogic needs no instance, as the static mainScreen calls it too.
    removeAtOnce();
    if (const auto lobby = lobbyLogic()) {
        lobby->showShopScene(Value::record({{"jumpMallType", 1}}));
    }
}

void MonkeyActivityTips::onPressPlay() {
    removeAtOnce();
    if (const auto lobby = lobbyLogic()) {
        lobby->quickBeginMiniGame(108);
    }
}

void MonkeyActivityTips::onPressSysthesis() {
    // Starts the synthesis on the main screen; nothing here closes the popup itself.
    if (const auto screen = mainScreen()) {
        screen->onPressSynthesis();
    }
}

}  // namespace moduleMarvessaLobby
