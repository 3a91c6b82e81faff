/*
 * Moves the player between the lobby and a game, and requests the mini game list on the lobby's
 * behalf. The functions keep no state of their own: they work on the LobbyLogic passed in and on
 * the global base logic and mini game manager. Leaving a game tears it down before the loading
 * scene is shown, while entering the lobby does nothing if its scene already exists.
 */
#include "moduleMarvessaLobby/logics/LobbyMiniGameEntry.h"

#include <memory>

#include "buildGlobals/Distributions.h"
#include "buildGlobals/distribution.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr std::string_view kFetchingMsg = "正在获取游戏配置...";

}  // namespace

void LobbyMiniGameEntry::retryGetMiniGameConfig(LobbyLogic&) {
    if (gBaseLogic) {
        qorFW::BlockUIOptions options;
        options.autoUnblock = false;
        options.msg = std::string(kFetchingMsg);
        gBaseLogic->blockUI(options);
    }
    if (qor::miniGameManager) {
        qor::miniGameManager->getMiniGameListHTTPConfig();
    }
}

// The counter decides whether the request carries a retry callback. From nil it becomes 1 with a
// callback, from 1 it becomes 2 with a callback, and from 2 it goes back to 1 without one, which
// ends the chain.
void LobbyMiniGameEntry::retryGetMiniGameConfigRepeat(LobbyLogic& lobby) {
    lobby.isRetryGetMiniGameConfig = true;
    const qor::Value times = lobby.retryGetMiniGameConfigRepeatTimes;
    const bool withRetry = times.isNil() || times == qor::Value(1);
    lobby.retryGetMiniGameConfigRepeatTimes = times.isNil() ? 1 : (withRetry ? 2 : 1);
    if (!qor::miniGameManager) {
        return;
    }
    qorFW::MiniGameManager::ListCallback retry;
    if (withRetry) {
        const std::weak_ptr<LobbyLogic> self = lobby.weak_from_this();
        retry = [self] {
            if (const auto logic = self.lock()) {
                logic->retryGetMiniGameConfigRepeat();
            }
        };
    }
    qor::miniGameManager->getMiniGameListHTTPConfig(retry);
}

void LobbyMiniGameEntry::goBackToMain(LobbyLogic& lobby) {
    if (gBaseLogic && gBaseLogic->gameLogic) {
        // This local pointer keeps the game alive while its exit operation runs and the global
        // pointer is cleared.
        const std::shared_ptr<qorFW::BaseGameLogic> game = gBaseLogic->gameLogic;
        if (!game->resDir.empty()) {
            platform::Files::shared().removeSearchPath(game->resDir);
        }
        game->callOperation("onGameExit");
        gBaseLogic->gameLogic = nullptr;
    }
    lobby.showLoadingScene(
        qor::Value::record({{"loadType", 1}, {"moduleName", "moduleMarvessaLobby"}}));
}

void LobbyMiniGameEntry::EnterLobby(LobbyLogic& lobby) {
    if (lobby.lobbyScene) {
        return;
    }
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    // Without a plugin manager the flags come from the build's own distribution table.
    const app::Distributions flags =
        manager ? manager->distributions : app::Distributions(app::distribution());
    // The absent console module is only logged; the lobby scene opens all the same.
    if (flags.isSet("openSingleGame") && !lobby.consoleGameLogic) {
        // The console game module belongs to the host; this client holds none to make.
        qorFW::echoError("LobbyLogic:EnterLobby: the console game module is not available");
    }
    lobby.showLobbyScene();
}

}  // namespace moduleMarvessaLobby
