/*
 * Returns the start-up globals to their initial values in two depths: a common part that runs for
 * either scope, then a remainder that only the full scope reaches.
 */
#include "app/StageReset.h"

#include "app/ResultCallbacks.h"
#include "app/gap.h"
#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "buildGlobals/distribution.h"
#include "buildGlobals/version_control.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"

namespace app {

void resetStage(StageReset scope) {
    undefineResultCallbacks();
    gBaseLogic.reset();
    qor::baseAudio.reset();
    qor::miniGameManager.reset();
    qor::privateRoomManager.reset();
    URL = qor::Value();
    LAST_PLUGIN_ENV = 0;
    superLog = false;
    superLogFile.clear();
    setErrorHandler(nullptr);
    // The early return is what preserves the hand-over: a global that must survive into the lobby
    // stage has to be reset below it, not above.
    if (scope == StageReset::LobbyStage) {
        return;
    }
    qor::resourceManager.reset();
    resetDistribution();
    PLUGIN_REVIEW = false;
    ONLINE_PARAM = qor::Value();
    StartUpdater = qor::Value();
    updaterSuccOrFail = true;
    PRE_INSTALLED_MINIGAME = qor::Value();
    PRE_INSTALLED_VERSION = qor::Value();
    C_VERSION = 0;
    audio_sounds_table = qor::Value();
    pic_table_animation = qor::Value();
    loadConfig();
    qorFW::LobbyLogicInterface::install(nullptr);
    // Takes out what installStartHooks() put in, so a start after a full reset has to install it
    // again.
    qorFW::KDPluginManager::installSkipPluginProxy(nullptr);
}

}  // namespace app
