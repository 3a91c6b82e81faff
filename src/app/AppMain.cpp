#include "app/AppMain.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/StartupGlobals.h"
#include "app/config.h"
#include "app/main_entry.h"
#include "platform/audio/MixerAudioEngine.h"
#include "platform/core/Log.h"
#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/window/DesktopWindow.h"

namespace app {
namespace {

bool isHeadless(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--headless") {
            return true;
        }
    }
    return false;
}

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

// The window build measures texts with the real font and plays real sound; both are in place
// before the first screen is built.
std::shared_ptr<platform::FreeTypeTextMetrics> installWindowFacilities() {
    auto glyphs =
        platform::FreeTypeTextMetrics::open(platform::FreeTypeTextMetrics::defaultFontPath());
    if (glyphs) {
        platform::TextMetrics::install(glyphs);
    }
    if (auto mixer = platform::MixerAudioEngine::open()) {
        platform::AudioEngine::install(mixer);
    }
    return glyphs;
}

// Shows the running scene (an empty one while there is none) until the window is closed.
void runWindow(const std::shared_ptr<platform::FreeTypeTextMetrics>& glyphs) {
    auto window = platform::DesktopWindow::open(
        std::make_shared<platform::SoftwareRenderer>(glyphs), "Lobby");
    if (!window) {
        return;
    }
    auto& director = platform::Director::shared();
    if (!director.runningScene()) {
        director.runWithScene(platform::Scene::create());
    }
    window->run();
}

}  // namespace

int runDesktop(int argc, char** argv) {
    platform::Log::info("lobby client starting (desktop build)");
    platform::Log::info(std::string("resources: ") + QOR_RESOURCE_ROOT);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        platform::Log::info(std::string("argument: ") + argv[i]);
        arguments.emplace_back(argv[i]);
    }
    installSettings(arguments);
    const bool windowed = !isHeadless(argc, argv) && hasDisplay();
    const auto glyphs = windowed ? installWindowFacilities() : nullptr;
    try {
        app::main(std::filesystem::path(QOR_RESOURCE_ROOT).parent_path().string());
        if (windowed) {
            runWindow(glyphs);
        }
    } catch (const std::exception& error) {
        reportUncaughtError(error.what());
    }
    // The controller and the services go before the platform's own singletons do.
    resetStage(StageReset::Everything);
    platform::AudioEngine::install(nullptr);
    return 0;
}

}  // namespace app
