#include "app/plugin_gap.h"

#include "platform/core/Log.h"

namespace app {

std::shared_ptr<platform::PluginProxy> plugin_gap() {
    platform::Log::error(
        "plugin_gap: the desktop substitute of the plugin proxy is not available yet");
    return nullptr;
}

}  // namespace app
