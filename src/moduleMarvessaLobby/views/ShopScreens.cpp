/*
 * Pairs three views with their controllers in the shared qorFW page registry, one registerPage
 * call for each pair.
 */
#include "moduleMarvessaLobby/views/ShopScreens.h"

#include "moduleMarvessaLobby/ctrllers/ChoosePayTypeCtrller.h"
#include "moduleMarvessaLobby/ctrllers/ExchangeConfirmBoxCtrller.h"
#include "moduleMarvessaLobby/ctrllers/ShopSceneCtrller.h"
#include "moduleMarvessaLobby/views/ChoosePayType.h"
#include "moduleMarvessaLobby/views/ExchangeConfirmBox.h"
#include "moduleMarvessaLobby/views/ShopScene.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerShopScreens() {
    auto& registry = qorFW::PageRegistry::shared();
    constexpr const char* kModule = "moduleMarvessaLobby";
    // The key comes from the view's own kPageName, so a changed page name carries over here
    // without an edit; the view type goes first, its controller second.
    registry.registerPage<ShopScene, ShopSceneCtrller>(kModule, ShopScene::kPageName);
    registry.registerPage<ChoosePayType, ChoosePayTypeCtrller>(kModule, ChoosePayType::kPageName);
    registry.registerPage<ExchangeConfirmBox, ExchangeConfirmBoxCtrller>(
        kModule, ExchangeConfirmBox::kPageName);
}

}  // namespace moduleMarvessaLobby
