/*
 * Gets the notice list onto the popup, either from the copy kept in the lobby logic or by an HTTP
 * request. A reply is used only while this controller's page is still the open popup; its list is
 * then stored in the lobby logic, so later openings need no request. Both paths end in showList,
 * which hands over to the view.
 */
#include "moduleMarvessaLobby/ctrllers/LobbyAnnouncementLayerCtrller.h"

#include <memory>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/views/LobbyAnnouncementLayer.h"
#include "qorFW/BaseFunctions/WebPost.h"
#include "qorFW/BasePage.h"

namespace moduleMarvessaLobby {

using qor::Value;

void LobbyAnnouncementLayerCtrller::requestHTTPNoticeList() {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    // An empty table counts as unknown, so the request is sent again on the next opening.
    if (lobby->NoticeList.isTable() && lobby->NoticeList.length() > 0) {
        showList();
        return;
    }
    // The callback holds only a weak pointer, so a pending request does not keep a closed popup's
    // controller alive.
    const std::weak_ptr<LobbyAnnouncementLayerCtrller> weak =
        std::static_pointer_cast<LobbyAnnouncementLayerCtrller>(shared_from_this());
    qorFW::HTTPPostRequest(Value(app::URL)["NoticeList"].toText(), lobbySupport::noticeListForm(),
                           [weak](const Value& reply) {
                               const auto self = weak.lock();
                               if (!self || !self->stillOpen()) {
                                   return;
                               }
                               // A reply without a notice table leaves the stored list as it was,
                               // and the view is still told to show.
                               if (reply["notice"].isTable()) {
                                   lobbyLogic()->NoticeList = reply["notice"];
                               }
                               self->showList();
                           });
}

// Compares the controller's identity, not just whether a popup exists: a reply meant for a closed
// popup must not fill a newer one.
bool LobbyAnnouncementLayerCtrller::stillOpen() const {
    const auto lobby = lobbyLogic();
    return lobby && lobby->lobbyAnnouncementLayer &&
           lobby->lobbyAnnouncementLayer->ctrller.get() == this;
}

void LobbyAnnouncementLayerCtrller::showList() {
    if (const auto screen = std::dynamic_pointer_cast<LobbyAnnouncementLayer>(view.lock())) {
        screen->showFirstNotice();
    }
}

}  // namespace moduleMarvessaLobby
