/*
 * Routes the confirm button and the back key to one close(), which plays the menu sound and hands
 * the root node to the shrink-closer.
 */
#include "moduleMarvessaLobby/views/MonkeyActivityDisclaimer.h"

#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/AudioManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

MonkeyActivityDisclaimer::MonkeyActivityDisclaimer(std::string pageName, std::string moduleName,
                                                   qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    const auto closing = [this](platform::Node*, platform::ControlEvents) { close(); };
    setCallback("onPressConfirm", closing);
    setCallback("onPressBack", closing);
}

void MonkeyActivityDisclaimer::onRemovePage() {
    if (const auto lobby = lobbyLogic()) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

void MonkeyActivityDisclaimer::close() {
    // Leaving before the sound means that a second press while the popup is already closing
    // neither plays it again nor starts another close.
    if (closer_.closing()) {
        return;
    }
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    closer_.close(rootNode);
}

}  // namespace moduleMarvessaLobby
