#pragma once

#include <string>

namespace app {

// The desktop start, without the updater: the configuration, the pre-installed modules, the
// desktop substitute of the plugin proxy and the framework; the official endpoint table of the
// build; the resource folders under `appRoot`; then the controller, with the build's lobby
// server of the environment, is made and started. The substitute hands its results to the
// controller directly: no global callback is defined.
void main(const std::string& appRoot);

}  // namespace app
