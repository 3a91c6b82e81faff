/*
 * Turns two trumpet messages from the lobby socket into calls on the chat view. Both handlers are
 * registered in run() before the base controller's own run(), and each looks the view up again
 * when its message arrives, so a message that comes after the view is gone does nothing.
 */
#include "moduleMarvessaLobby/ctrllers/WorldChannelCtrller.h"

#include <memory>

#include "moduleMarvessaLobby/views/WorldChannel.h"

namespace moduleMarvessaLobby {
namespace {

// Null when the weak pointer has expired or the view is of another type, so each handler tests the
// result.
std::shared_ptr<WorldChannel> chatView(qorFW::BaseCtrller& ctrller) {
    return std::dynamic_pointer_cast<WorldChannel>(ctrller.view.lock());
}

}  // namespace

WorldChannelCtrller::WorldChannelCtrller(const std::string& pageName, const std::string& moduleName,
                                         const qor::Value& initParam)
    : BaseCtrller(pageName, moduleName, initParam) {}

void WorldChannelCtrller::run() {
    addLogicEvent("MSG_SOCK_pt_lc_trumpet_not", [](qorFW::BaseCtrller& self, const qor::Value&) {
        if (const auto view = chatView(self)) {
            view->updateScrollView(false);
        }
    });
    addLogicEvent("MSG_SOCK_pt_lc_trumpet_ack",
                  [](qorFW::BaseCtrller& self, const qor::Value& event) {
                      if (const auto view = chatView(self)) {
                          const qor::Value answer = event["message"];
                          view->updateTrumpetNum(answer["num_"].toNumber().asInteger());
                      }
                  });
    BaseCtrller::run();
}

}  // namespace moduleMarvessaLobby
