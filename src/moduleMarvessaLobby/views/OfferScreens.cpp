/*
 * Ties four lobby pages to their controllers in the shared page registry, each pair filed under
 * one module name and the page's own kPageName. Nothing is built here; the call only makes the
 * entries.
 */
#include "moduleMarvessaLobby/views/OfferScreens.h"

#include "moduleMarvessaLobby/ctrllers/DengLuJiangLiLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/MiniGameShopSceneCtrller.h"
#include "moduleMarvessaLobby/ctrllers/MonthCardLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/RechargePopupCtrller.h"
#include "moduleMarvessaLobby/views/DengLuJiangLiLayer.h"
#include "moduleMarvessaLobby/views/MiniGameShopScene.h"
#include "moduleMarvessaLobby/views/MonthCardLayer.h"
#include "moduleMarvessaLobby/views/RechargePopup.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerOfferScreens() {
    auto& registry = qorFW::PageRegistry::shared();
    constexpr const char* kModule = "moduleMarvessaLobby";
    // The view type comes first and its controller second in each pair. The name is read from the
    // view class, so a renamed page needs no edit here.
    registry.registerPage<RechargePopup, RechargePopupCtrller>(kModule, RechargePopup::kPageName);
    registry.registerPage<MonthCardLayer, MonthCardLayerCtrller>(kModule,
                                                                 MonthCardLayer::kPageName);
    registry.registerPage<MiniGameShopScene, MiniGameShopSceneCtrller>(
        kModule, MiniGameShopScene::kPageName);
    registry.registerPage<DengLuJiangLiLayer, DengLuJiangLiLayerCtrller>(
        kModule, DengLuJiangLiLayer::kPageName);
}

}  // namespace moduleMarvessaLobby
