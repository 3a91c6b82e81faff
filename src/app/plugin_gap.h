#pragma once

#include <memory>

#include "platform/device/PluginProxy.h"

namespace app {

// A new desktop substitute of the plugin proxy, for builds with SKIP_PLUGIN set; nullptr while
// the substitute is not available yet.
std::shared_ptr<platform::PluginProxy> plugin_gap();

}  // namespace app
