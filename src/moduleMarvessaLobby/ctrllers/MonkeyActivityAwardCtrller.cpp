/*
 * Asks the server for the exchange limit and passes the reply to the award popup's view. The reply
 * may arrive after the popup has closed, so it is dropped unless this controller still belongs to
 * the popup the lobby logic holds.
 */
#include "moduleMarvessaLobby/ctrllers/MonkeyActivityAwardCtrller.h"

#include <memory>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/MonkeyActivityAward.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

MonkeyActivityAwardCtrller::MonkeyActivityAwardCtrller(std::string pageName, std::string moduleName,
                                                       Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)) {}

void MonkeyActivityAwardCtrller::maxExchangeNum() {
    if (!gBaseLogic) {
        return;
    }
    // shared_from_this needs a controller already owned by a shared pointer, so this must not be
    // called from the constructor. The weak copy lets the controller go while the request is
    // running.
    const std::weak_ptr<MonkeyActivityAwardCtrller> weak =
        std::static_pointer_cast<MonkeyActivityAwardCtrller>(shared_from_this());
    gBaseLogic->HTTPGetdata(
        Value(app::URL)["MONKEYMAXEXCHANGERNUM"].toText(), 0, [weak](const Value& reply) {
            const auto self = weak.lock();
            // Being alive is not enough: something else may still hold the controller after its
            // popup was closed or replaced.
            if (!self || !self->stillOpen()) {
                return;
            }
            if (const auto screen =
                    std::dynamic_pointer_cast<MonkeyActivityAward>(self->view.lock())) {
                screen->showRemaining(reply);
            }
        });
}

// False without a lobby logic, without an open popup, or when the open popup belongs to another
// controller.
bool MonkeyActivityAwardCtrller::stillOpen() const {
    const auto lobby = lobbyLogic();
    return lobby && lobby->monkeyActivityAward && lobby->monkeyActivityAward->ctrller.get() == this;
}

}  // namespace moduleMarvessaLobby
