#include "app/AppMain.h"

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/StartupGlobals.h"
#include "app/config.h"
#include "app/main_entry.h"
#include "platform/core/Log.h"

namespace app {

int runDesktop(int argc, char** argv) {
    platform::Log::info("lobby client starting (desktop build)");
    platform::Log::info(std::string("resources: ") + QOR_RESOURCE_ROOT);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        platform::Log::info(std::string("argument: ") + argv[i]);
        arguments.emplace_back(argv[i]);
    }
    installSettings(arguments);
    try {
        app::main(std::filesystem::path(QOR_RESOURCE_ROOT).parent_path().string());
    } catch (const std::exception& error) {
        reportUncaughtError(error.what());
    }
    // The controller and the services go before the platform's own singletons do.
    resetStage(StageReset::Everything);
    return 0;
}

}  // namespace app
