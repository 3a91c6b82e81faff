/*
 * Runs the second stage of a start: it clears what the first stage built, then sets up the
 * configuration, the framework, the environment and a new controller in turn. PLUGIN_REVIEW and
 * updaterSuccOrFail survive the reset and steer the choice of environment and the controller's
 * run. The debug log is named before the controller exists, so the error handler can already write
 * to it while the controller starts.
 */
#include "app/ios_main.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/ResultCallbacks.h"
#include "app/StageReset.h"
#include "app/StartHooks.h"
#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "platform/device/Device.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/FileHelpers.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace app {
namespace {

constexpr int kStoredEnvironmentBase = 10;

// Prints the report, and keeps it in the debug log file when one is kept.
void lobbyStageErrorHandler(std::string_view error, std::string_view trace) {
    printErrorReport(error, trace);
    // The path is read when the error occurs, so errors raised before nameDebugLogFile() has run
    // are only printed.
    if (!superLogFile.empty()) {
        qorFW::echoLogFile(errorText(error));
        qorFW::echoLogFile(trace);
    }
}

void nameDebugLogFile() {
    const std::string folder = platform::Files::shared().writablePath() + "/log/";
    platform::Files::shared().makeWritableFolder();
    qorFW::checkDirOK(folder);
    // Whole seconds name the file: a wall time of 1700000000.9 gives "1700000000.log".
    const auto seconds =
        static_cast<std::int64_t>(std::floor(platform::Clock::current().wallSeconds()));
    superLogFile = folder + std::to_string(seconds) + ".log";
    qorFW::echoInfo("debug file will write to %s", superLogFile);
}

}  // namespace

int chooseLobbyEnvironment(int lastPluginEnv, bool review) {
    if (review) {
        return ENV_REVIEW;
    }
    // A stored 11 gives 1, the test environment; a stored 3 lies below the base and gives the
    // official one.
    return lastPluginEnv >= kStoredEnvironmentBase ? lastPluginEnv - kStoredEnvironmentBase
                                                   : ENV_OFFICIAL;
}

void ios_main() {
    // Has to come first: it also clears the error handler, URL, LAST_PLUGIN_ENV and superLog,
    // which the steps below set anew.
    resetStage(StageReset::LobbyStage);
    installStartHooks();
    setErrorHandler(lobbyStageErrorHandler);
    loadConfig();
    qorFW::init();

    const auto& preferences = platform::Preferences::shared();
    LAST_PLUGIN_ENV = static_cast<int>(preferences.getInteger("LAST_PLUGIN_ENV", 0));
    superLog = preferences.getBoolean("superLog", false);
    PLUGIN_ENV = chooseLobbyEnvironment(LAST_PLUGIN_ENV, PLUGIN_REVIEW);
    if (superLog) {
        nameDebugLogFile();
    }
    URL = getURL();

    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    gBaseLogic->init();
    if (platform::Device::shared().platformName() == platform::Device::kDesktop) {
        gBaseLogic->setSocketConfig(SOCKET_CONFIGS[PLUGIN_ENV]);
    }
    defineResultCallbacks();
    gBaseLogic->run(updaterSuccOrFail);
}

}  // namespace app
