/*
 * Links two logic events to the phone-login view. Each handler looks the view up anew through the
 * controller's weak pointer, so an event that comes after the view has gone does nothing.
 */
#include "moduleMarvessaLobby/ctrllers/DengLuShouJiLayerCtrller.h"

#include <memory>

#include "moduleMarvessaLobby/views/DengLuShouJiLayer.h"

namespace moduleMarvessaLobby {
namespace {

std::shared_ptr<DengLuShouJiLayer> screen(const qorFW::BaseCtrller& owner) {
    return std::dynamic_pointer_cast<DengLuShouJiLayer>(owner.view.lock());
}

}  // namespace

void DengLuShouJiLayerCtrller::run() {
    addLogicEvent("MSG_login_moblie_err", [](qorFW::BaseCtrller& self, const qor::Value&) {
        if (const auto view = screen(self)) {
            view->clearPasswords();
        }
    });
    addLogicEvent("MSG_hide_phone_login_layer", [](qorFW::BaseCtrller& self, const qor::Value&) {
        if (const auto view = screen(self)) {
            // The countdown is stopped while the view is still open, before onPressBack.
            view->stopSmsCountdown();
            view->onPressBack();
        }
    });
}

}  // namespace moduleMarvessaLobby
