// The lobby view's monkey-event entry button.
#include <memory>
#include <optional>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr const char* kIcon = "images/DaTing/IconMonkeyActivity.png";
constexpr const char* kIconPressed = "images/DaTing/IconMonkeyActivity_s.png";

// The press is logged first, whether or not there is a lobby logic to open the event.
void onPressMonkeyActivity() {
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, "LobbySceneAction", "猴年活动");
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->showMonkeyActivity();
    }
}

}  // namespace

// Both members are required: sideButtonPosition works out the place from the parent and the month
// card button. Each call adds another button under the parent.
void LobbyScene::showMonkeyActivityBtn() {
    const auto parent = member("nodeMainLobby");
    const auto monthCardButton = member("btnMonthCard");
    if (!parent || !monthCardButton) {
        return;
    }
    auto button = platform::ControlButton::create(platform::Scale9Sprite::create(kIcon));
    // Pressed and disabled share one picture file, but each state gets a sprite of its own.
    for (const auto state : {platform::ControlState::Pressed, platform::ControlState::Disabled}) {
        button->setBackgroundForState(platform::Scale9Sprite::create(kIconPressed), state);
    }
    button->setName("monkeyActivityBtn");
    button->setAnchorPoint({0.5, 0.5});
    button->setPosition(sideButtonPosition(*parent, *monthCardButton));
    // The handler holds no reference to the view. The lobby logic is looked up at each press.
    button->addHandler(platform::CCControlEventTouchUpInside,
                       [](platform::Control&, platform::ControlEvents,
                          const std::optional<platform::Vec2>&) { onPressMonkeyActivity(); });
    parent->addChild(button);
}

}  // namespace moduleMarvessaLobby
