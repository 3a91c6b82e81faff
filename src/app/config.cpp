/*
 * Defines the global settings with their initial values; PUBLIC_KEY() asks the settings on each
 * call and falls back when the entry is empty or not text.
 */
#include "app/config.h"

#include "platform/storage/Settings.h"

namespace app {

int DEBUG = 0;
int PLUGIN_ENV = 0;
std::string superLogFile;
bool CONFIG_USE_SOUND = true;

std::string PUBLIC_KEY() {
    const qor::Value setting = platform::Settings::shared().get("PUBLIC_KEY");
    if (setting.isText() && !setting.asText().empty()) {
        return setting.asText();
    }
    return std::string(kPublicKeyDefault);
}

}  // namespace app
