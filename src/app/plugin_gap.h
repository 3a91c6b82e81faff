#pragma once

#include <memory>

#include "platform/device/PluginProxy.h"

namespace app {

// A new desktop substitute of the plugin proxy, for builds with SKIP_PLUGIN set: fixed answers to
// the queries, and fixed login, payment and avatar results handed straight to the application
// controller after a delay. Both payments succeed for the ordered box after 1 s.
std::shared_ptr<platform::PluginProxy> plugin_gap();

}  // namespace app
