// The lobby view's login-award entry: a button left of the month card that opens the login
// reward.
#include <memory>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr const char* kIcon = "images/DaTing/IconLoginAward.png";
constexpr const char* kIconSelected = "images/DaTing/IconLoginAward_1.png";
constexpr double kStep = 100;
constexpr double kDrop = 3;

}  // namespace

// The button borrows the month card button's size and position, so without that button or the
// parent node nothing is built. Each call adds a new button to nodeMainLobby.
void LobbyScene::showLoginAwardBtn() {
    const auto parent = member("nodeMainLobby");
    const auto monthCard = memberAs<platform::ControlButton>("btnMonthCard");
    if (!parent || !monthCard) {
        return;
    }
    auto button = platform::ControlButton::create(platform::Scale9Sprite::create(kIcon));
    button->setBackgroundForState(platform::Scale9Sprite::create(kIconSelected),
                                  platform::ControlState::Pressed);
    button->setPreferredSize(monthCard->preferredSize());
    button->setAnchorPoint({0.5, 0.5});
    button->setName("btnLoginAwardBtn");
    const auto lobby = lobbyLogic();
    // The award takes the step to the left only while monthCardStatus says the card is shown. With
    // the card at x 500 and y 80, it goes to 400, 77. Otherwise, and also when there is no lobby
    // logic, it takes the card's own x, 500, again 3 lower.
    const bool cardShown = lobby && lobby->monthCardStatus["bVisible"].isTrue();
    const auto at = monthCard->position();
    button->setPosition(cardShown ? at.x - kStep : at.x, at.y - kDrop);
    // The handler captures nothing, since onPressLoginAward is static and finds the lobby logic at
    // the time of the press.
    button->addHandler(platform::CCControlEventTouchUpInside,
                       [](platform::Control&, platform::ControlEvents,
                          const std::optional<platform::Vec2>&) { onPressLoginAward(); });
    parent->addChild(button);
}

// Sound, layer and log entry each depend on their own object, so a missing one skips only its own
// step.
void LobbyScene::onPressLoginAward() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->showDengLuJiangLiLayer();
    }
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, "LobbySceneAction", "七天登陆按钮");
    }
}

}  // namespace moduleMarvessaLobby
