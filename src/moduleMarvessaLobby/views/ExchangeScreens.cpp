/*
 * Ties three view classes to their controller classes in the shared page registry, with one call
 * that enters them all under the same module name.
 */
#include "moduleMarvessaLobby/views/ExchangeScreens.h"

#include "moduleMarvessaLobby/ctrllers/AwardExchangeSceneController.h"
#include "moduleMarvessaLobby/ctrllers/NewAwardExchangeSceneExtraController.h"
#include "moduleMarvessaLobby/ctrllers/RankListSceneCtrller.h"
#include "moduleMarvessaLobby/views/AwardExchangeScene.h"
#include "moduleMarvessaLobby/views/NewAwardExchangeSceneExtra.h"
#include "moduleMarvessaLobby/views/RankListScene.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerExchangeScreens() {
    auto& registry = qorFW::PageRegistry::shared();
    constexpr const char* kModule = "moduleMarvessaLobby";
    // The page name is read from the view's own constant, so a changed kPageName carries over to
    // its registration here without an edit.
    registry.registerPage<AwardExchangeScene, AwardExchangeSceneController>(
        kModule, AwardExchangeScene::kPageName);
    registry.registerPage<NewAwardExchangeSceneExtra, NewAwardExchangeSceneExtraController>(
        kModule, NewAwardExchangeSceneExtra::kPageName);
    registry.registerPage<RankListScene, RankListSceneCtrller>(kModule, RankListScene::kPageName);
}

}  // namespace moduleMarvessaLobby
