#include "moduleMarvessaLobby/views/LobbyPlaceholderView.h"

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace moduleMarvessaLobby {

LobbyPlaceholderView::LobbyPlaceholderView(const std::string& pageName,
                                           const std::string& moduleName,
                                           const qor::Value& initParam)
    : BaseView(pageName, moduleName, initParam) {}

void LobbyPlaceholderView::onInitView() {
    qorFW::echoNotYet("the screen " + pageName, "its page is empty");
}

void LobbyPlaceholderView::onRemovePage() {
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
