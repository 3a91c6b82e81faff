#include "app/main_entry.h"

#include <memory>

#include "app/StartupGlobals.h"
#include "app/config.h"
#include "app/gap.h"
#include "app/version_control.h"
#include "platform/device/PluginProxy.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace app {

void main(const std::string& appRoot) {
    setErrorHandler(printErrorReport);
    loadConfig();
    version_control();
    platform::PluginProxy::install(std::make_shared<gap>());
    qorFW::init();
    URL = getURL();
    for (const auto folder : RES_LOAD_PRE_PATH) {
        platform::Files::shared().addSearchPath(appRoot + "/" + std::string(folder));
    }
    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    gBaseLogic->init();
    gBaseLogic->setSocketConfig(SOCKET_CONFIGS[PLUGIN_ENV]);
    gBaseLogic->run();
}

}  // namespace app
