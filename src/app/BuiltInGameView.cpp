/*
 * Shows the screen of a compiled-in game module and passes the wish to leave on to the game logic.
 * Once the view is initialised, two labels are filled from data that the game and lobby logic
 * already hold. The on-screen back button and the back key share one way out, leave(), which calls
 * an operation by name and does not touch the socket or the lobby itself.
 */
#include "app/BuiltInGameView.h"

#include <memory>

#include "platform/scene/Label.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/init.h"

namespace app {

using qor::Value;

BuiltInGameView::BuiltInGameView(const std::string& pageName, const std::string& moduleName,
                                 const Value& initParam)
    : BaseView(pageName, moduleName, initParam) {
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { leave(); });
}

void BuiltInGameView::onInitView() {
    const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    const auto lobby = gBaseLogic ? gBaseLogic->lobbyLogic : nullptr;
    // Each label is filled on its own: a missing label, or missing logic behind it, leaves that
    // one as it is and does not stop the other.
    if (const auto name = memberAs<platform::Label>("lblRoomName"); name && game) {
        name->setString(game->curSocketConfigList["currGameInfo"]["server_name_"].toText());
    }
    if (const auto coins = memberAs<platform::Label>("lblMoney"); coins && lobby) {
        coins->setString(lobby->userData["ply_lobby_data_"]["money_"].toText());
    }
}

void BuiltInGameView::onPressKeyBack() {
    leave();
}

void BuiltInGameView::leave() {
    // Does nothing when no game logic is running.
    if (const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr) {
        game->callOperation("judgeExitGame");
    }
}

}  // namespace app
