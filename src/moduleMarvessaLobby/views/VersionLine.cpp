/*
 * Joins the plugin's version name and the script version, so "1.2" and "3" give "v1.2.3".
 */
#include "moduleMarvessaLobby/views/VersionLine.h"

#include "buildGlobals/config.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

std::string appVersionLine() {
    qor::Value info;
    if (gBaseLogic && gBaseLogic->KDPluginManager) {
        info = gBaseLogic->KDPluginManager->getVersionInfo();
    }
    // Without a plugin manager the name stays empty and the line starts with "v.".
    const qor::Value name = info["version_name"];
    std::string text = "v" + (name.isNil() ? std::string() : name.toText()) + "." +
                       std::string(app::SCRIPT_VERSION);
    if (app::PLUGIN_ENV == app::ENV_TEST) {
        text += " 测试环境";
    } else if (app::PLUGIN_ENV == app::ENV_MIRROR) {
        text += " 镜像环境";
    }
    return text;
}

}  // namespace moduleMarvessaLobby
