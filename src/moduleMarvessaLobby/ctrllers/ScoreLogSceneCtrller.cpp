/*
 * Connects the score log page to the lobby socket: run() listens, starts the page and sends the
 * request, and onGameLogAck passes the results to the view, or drops them when the view is gone.
 */
#include "moduleMarvessaLobby/ctrllers/ScoreLogSceneCtrller.h"

#include <memory>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/ScoreLogScene.h"

namespace moduleMarvessaLobby {

ScoreLogSceneCtrller::ScoreLogSceneCtrller(std::string pageName, std::string moduleName,
                                           qor::Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)) {}

void ScoreLogSceneCtrller::run() {
    addLogicEvent("MSG_SOCK_pt_lc_get_private_game_log_ack",
                  [](BaseCtrller& self, const qor::Value& event) {
                      static_cast<ScoreLogSceneCtrller&>(self).onGameLogAck(event);
                  });
    BaseCtrller::run();
    // Sent last, with the listener already in place to hear the answer. Without a lobby logic
    // nothing is requested.
    if (const auto lobby = lobbyLogic()) {
        lobby->pt_cl_get_private_game_log_req();
    }
}

void ScoreLogSceneCtrller::onGameLogAck(const qor::Value& event) {
    if (const auto shown = std::dynamic_pointer_cast<ScoreLogScene>(view.lock())) {
        shown->showScoreLogList(event["message"]["results_"]);
    }
}

}  // namespace moduleMarvessaLobby
