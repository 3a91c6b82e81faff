#include "app/AppMain.h"

#include <string>

#include "platform/core/Log.h"

namespace app {

int runDesktop(int argc, char** argv) {
    platform::Log::info("lobby client starting (desktop build)");
    platform::Log::info(std::string("resources: ") + QOR_RESOURCE_ROOT);
    for (int i = 1; i < argc; ++i) {
        platform::Log::info(std::string("argument: ") + argv[i]);
    }
    return 0;
}

}  // namespace app
