#include "app/AppMain.h"

#include <string>
#include <vector>

#include "app/config.h"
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
    loadConfig();
    URL = getURL();
    return 0;
}

}  // namespace app
