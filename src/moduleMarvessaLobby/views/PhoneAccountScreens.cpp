/*
 * Ties the phone-binding and phone-login popup views to their controllers in the shared page
 * registry, so each pair is found under this module and the view's own page name.
 */
#include "moduleMarvessaLobby/views/PhoneAccountScreens.h"

#include "moduleMarvessaLobby/ctrllers/BindingLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/DengLuShouJiLayerCtrller.h"
#include "moduleMarvessaLobby/views/BindingLayer.h"
#include "moduleMarvessaLobby/views/DengLuShouJiLayer.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerPhoneAccountScreens() {
    auto& registry = qorFW::PageRegistry::shared();
    constexpr const char* kModule = "moduleMarvessaLobby";
    // The view type comes first and its controller second; kPageName keeps the registered name in
    // step with the class.
    registry.registerPage<BindingLayer, BindingLayerCtrller>(kModule, BindingLayer::kPageName);
    registry.registerPage<DengLuShouJiLayer, DengLuShouJiLayerCtrller>(
        kModule, DengLuShouJiLayer::kPageName);
}

}  // namespace moduleMarvessaLobby
