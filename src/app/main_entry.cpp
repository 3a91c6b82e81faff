#include "app/main_entry.h"

#include <memory>

#include "app/BuiltInModules.h"
#include "app/StartHooks.h"
#include "app/gap.h"
#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "buildGlobals/version_control.h"
#include "platform/device/PluginProxy.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace app {

void main(const std::string& appRoot) {
    installStartHooks();
    setErrorHandler(printErrorReport);
    loadConfig();
    version_control();
    platform::PluginProxy::install(std::make_shared<gap>());
    qorFW::init();
    URL = getURL();
    // The resource folders the build names, a pre-installed module's among them, lie in the
    // app's folder, wherever the app was started from.
    platform::Files::shared().setResourceRoot(appRoot);
    for (const auto folder : RES_LOAD_PRE_PATH) {
        platform::Files::shared().addSearchPath(appRoot + "/" + std::string(folder));
    }
    registerBuiltInModules();
    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    gBaseLogic->init();
    gBaseLogic->setSocketConfig(SOCKET_CONFIGS[PLUGIN_ENV]);
    gBaseLogic->run();
}

}  // namespace app
