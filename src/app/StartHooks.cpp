/*
 * Installs the lobby logic and hands over plugin_gap uncalled, so no substitute proxy is built
 * here.
 */
#include "app/StartHooks.h"

#include "app/plugin_gap.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/KDPluginManager.h"

namespace app {

void installStartHooks() {
    moduleMarvessaLobby::LobbyLogic::install();
    qorFW::KDPluginManager::installSkipPluginProxy(plugin_gap);
}

}  // namespace app
