#include "app/BuiltInModules.h"

#include <memory>

#include "app/BuiltInGameLogic.h"
#include "app/BuiltInGameView.h"
#include "app/TexasPokerStandIn.h"
#include "qorFW/BaseCtrller.h"
#include "qorFW/ModuleRegistry.h"
#include "qorFW/PageRegistry.h"

namespace app {
namespace {

// The stand-ins of the landlord game (game 10) and of the forest party (game 108): their
// resources are pre-installed in res/moduleDdzRes and res/moduleMiniForestRes.
const BuiltInGameLogic::Setup kDdz{"moduleDdz", "DdzGameScene", "pt_cb_ddz_enter_room_req"};
const BuiltInGameLogic::Setup kForest{"moduleMiniForest", "MiniForestGameScene",
                                      "pt_cb_forest_enter_room_req"};

void registerModule(const BuiltInGameLogic::Setup& setup, const char* schemaFile) {
    qorFW::ModuleRegistry& modules = qorFW::ModuleRegistry::shared();
    if (!modules.has(setup.moduleName)) {
        modules.registerModule(
            setup.moduleName, [setup] { return std::make_shared<BuiltInGameLogic>(setup); },
            schemaFile);
    }
    qorFW::PageRegistry::shared().registerPage<BuiltInGameView, qorFW::BaseCtrller>(
        setup.moduleName, setup.pageName);
}

}  // namespace

void registerBuiltInModules() {
    registerModule(kDdz, "schema/moduleDdz.json");
    registerModule(kForest, "schema/moduleMiniForest.json");
    // The private-room Texas module has no page of its own: its tables come back to the hub.
    qorFW::ModuleRegistry& modules = qorFW::ModuleRegistry::shared();
    if (!modules.has(TexasPokerStandIn::kModuleName)) {
        modules.registerModule(
            TexasPokerStandIn::kModuleName, [] { return std::make_shared<TexasPokerStandIn>(); },
            TexasPokerStandIn::kSchemaFile);
    }
}

}  // namespace app
