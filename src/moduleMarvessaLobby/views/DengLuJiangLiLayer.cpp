#include "moduleMarvessaLobby/views/DengLuJiangLiLayer.h"

#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LoginRewardCard.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using Cards = LoginRewardCards;

int whole(const Value& value) {
    return static_cast<int>(value.toNumber().asInteger());
}

void playMenuSound() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

}  // namespace

DengLuJiangLiLayer::DengLuJiangLiLayer(std::string pageName, std::string moduleName,
                                       qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressRecAward",
                [this](platform::Node*, platform::ControlEvents) { onPressRecAward(); });
    const auto back = [this](platform::Node*, platform::ControlEvents) { onPressBack(); };
    setCallback("onPressAwarded", back);
    setCallback("onPressClose", back);
    setCallback("onPressBack", back);
}

void DengLuJiangLiLayer::onInitView() {
    const auto lobby = lobbyLogic();
    if (lobby) {
        today_ = whole(lobby->userData["ply_login_award2_"]["today_"]);
        vip_ = Value(lobby->userData["ply_vip_"]["status_"]).toNumber() == Value(1);
        const std::string key = qorFW::tostring64(lobby->userData["ply_guid_"]) + "_days";
        AllAwardDays = static_cast<int>(platform::Preferences::shared().getInteger(key, 0));
    }
    hint_ = Cards::forestHint(vip_, today_, AllAwardDays);
    const Value scale = Value(initParam["isScale"]).toNumber();
    if (const auto area = member("nodeJiangLiKa"); area && !scale.isNil()) {
        area->setScale(scale.asNumber());
    }
    showHint();
    showButtonTitle();
}

void DengLuJiangLiLayer::showHint() {
    if (const auto first = member("spt_VIPTxt1")) {
        first->setVisible(hint_ == Cards::Hint::First);
    }
    if (const auto second = member("spt_VIPTxt2")) {
        second->setVisible(hint_ == Cards::Hint::Second);
    }
}

void DengLuJiangLiLayer::showButtonTitle() {
    const auto button = memberAs<platform::ControlButton>("btn_RecAward");
    if (!button) {
        return;
    }
    for (const auto state : {platform::ControlState::Normal, platform::ControlState::Pressed,
                             platform::ControlState::Disabled}) {
        button->setTitleForState(today_ == 0 ? kTomorrowTitle : kClaimTitle, state);
    }
}

void DengLuJiangLiLayer::buildCards(const Value& data, std::optional<int> days) {
    const auto area = member("nodeJiangLiKa");
    const Value list = data["ply_login_award2_"]["login_award_"];
    const int count = list.isTable() ? static_cast<int>(list.length()) : 0;
    if (!area || !cards_.empty()) {
        return;
    }
    const std::string extra = "VIP+" + Value(data["ply_vip_"]["login_award_"]).toText();
    for (int day = 1; day <= count; ++day) {
        LoginRewardCard::Look look;
        look.day = day;
        look.title = Cards::title(day, count);
        look.money = Value(list[day]["money_"]).toNumber().toText();
        look.state = Cards::stateOf(day, today_, days);
        look.hint = hint_;
        const bool vipCard = (look.state == Cards::State::Today) ||
                             (look.state == Cards::State::Claimed && days && *days == day);
        look.vipExtra = vip_ && vipCard ? extra : std::string();
        auto card = std::make_shared<LoginRewardCard>();
        const auto node = card->load();
        if (!node) {
            continue;
        }
        node->setPosition(Cards::place(day, area->contentSize()));
        area->addChild(node);
        card->show(look);
        cards_.push_back(std::move(card));
    }
}

void DengLuJiangLiLayer::onPressRecAward() {
    if (closing_) {
        return;
    }
    playMenuSound();
    if (const auto lobby = lobbyLogic(); lobby && today_ != 0) {
        lobby->onSocketLoginAwardReq();
    }
    onPressBack();
}

void DengLuJiangLiLayer::onPressBack() {
    if (closing_) {
        return;
    }
    closing_ = true;
    playMenuSound();
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

// Closing the chain's login-reward step lets the chain go on.
void DengLuJiangLiLayer::onRemovePage() {
    const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock());
    if (!lobby) {
        return;
    }
    lobby->onLobbyPageRemoved(pageName);
    if (Value(lobby->popupType_layer["isShowDengLuJiangLi"]).toNumber() == Value(1)) {
        lobby->popupType_layer["isShowDengLuJiangLi"] = 0;
        lobby->showPopupTypeLayer();
    }
}

}  // namespace moduleMarvessaLobby
