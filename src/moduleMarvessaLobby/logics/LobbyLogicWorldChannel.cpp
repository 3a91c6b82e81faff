// The world chat window's opener.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "qorFW/SceneManager.h"

namespace moduleMarvessaLobby {

// Does nothing in review mode, without a scene manager, or while the window is already up, so
// repeated taps don't stack it. The flag both picks the page definition and is passed on to the
// page.
void LobbyLogic::showWorldChannel(bool bVertical) {
    if (lobbySupport::isReview()) {
        return;
    }
    const auto manager = lobbySupport::sceneManager();
    if (!manager || manager->popUp(pages::WorldChannel.pageName)) {
        return;
    }
    openPopup(bVertical ? pages::WorldChannelVertical : pages::WorldChannel,
              qor::Value::record({{"bVertical", bVertical}}));
}

}  // namespace moduleMarvessaLobby
