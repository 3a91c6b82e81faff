/*
 * Takes a desktop run from its command line to the process exit code. runDesktop calls
 * startDesktop, which reads the switches, installs the settings, prepares either the window or the
 * headless host and enters the client; one of two frame loops follows, and endDesktop takes the
 * run down. DesktopStart carries the outcome between these steps: a status that is set keeps the
 * loop from running, and the started flag tells whether there is anything to end. The order inside
 * startDesktop matters, since the client's entry runs with the settings and facilities installed
 * before it.
 */
#include "app/AppMain.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/DesktopSwitches.h"
#include "app/StageReset.h"
#include "app/main_entry.h"
#include "app/updater.h"
#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "platform/audio/MixerAudioEngine.h"
#include "platform/core/Log.h"
#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Files.h"
#include "platform/time/Clock.h"
#include "platform/window/DesktopWindow.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace app {
namespace {

// How long a run with --exit-when-in-lobby may take to reach the lobby.
constexpr double kLobbyBoundSeconds = 60.0;

// Gives false while there is no controller, so the headless loop can ask from its first frame on.
bool inLobby() {
    return gBaseLogic && gBaseLogic->currentState == qor::Value(qorFW::BaseLogic::stateInLobby);
}

// Runs the frame loop on the real clock without a window until the app ends, or, with
// `exitWhenInLobby`, until the lobby is reached (0) or the bound has passed (1).
int runHeadless(bool exitWhenInLobby) {
    auto& director = platform::Director::shared();
    const auto& clock = platform::Clock::current();
    const double start = clock.monotonic();
    double last = start;
    while (!director.isEnded()) {
        // Each frame is given the time since the previous one began, which counts both its work
        // and its sleep, so the steps add up to the elapsed time. The first step is close to 0.
        const double now = clock.monotonic();
        director.mainLoop(now - last);
        last = now;
        // Tested ahead of the bound, so a frame that reaches the lobby gives 0 even when the time
        // has just run out.
        if (exitWhenInLobby && inLobby()) {
            platform::Log::info("in the lobby after " + qor::Value(now - start).toText() + " s");
            return 0;
        }
        // The comparison is strict: at 60.0 s the loop goes on, at 60.02 s it ends with 1. Without
        // the switch there is no time limit.
        if (exitWhenInLobby && now - start > kLobbyBoundSeconds) {
            platform::Log::error("not in the lobby after " +
                                 qor::Value(kLobbyBoundSeconds).toText() + " s; state " +
                                 gBaseLogic->currentState.toText());
            return 1;
        }
        // Keeps the loop from taking a whole processor core; a 16 ms pause allows at most about 62
        // frames a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return 0;
}

// One of the two variables is enough, and an empty one counts as unset: "DISPLAY=" alone gives
// false.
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
    // The font and the mixer are independent: when one cannot be opened, its install is skipped
    // and the other still takes place. The returned pointer is then null if the font is the one
    // that failed.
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

// A run without a window has nobody to pick a login: its host configuration, searched before
// the build's own, turns the first automatic login on.
void useHeadlessHost() {
    const auto folder = std::filesystem::path(QOR_RESOURCE_ROOT) / "headlessHost";
    platform::Files::shared().addSearchPath(folder.string(), true);
    platform::Log::info("host configuration: " + folder.string());
}

}  // namespace

DesktopStart startDesktop(const std::vector<std::string>& arguments) {
    DesktopStart start;
    start.switches = DesktopSwitches::parse(arguments);
    const DesktopSwitches& switches = start.switches;
    // Help is answered before unknown switches are looked at, so "--help --foo" prints the usage
    // and gives 0, not 2.
    if (switches.help) {
        platform::Log::print(DesktopSwitches::usage());
        start.status = 0;
        return start;
    }
    if (!switches.unknown.empty()) {
        for (const auto& argument : switches.unknown) {
            platform::Log::error("unknown switch: " + argument);
        }
        platform::Log::print(DesktopSwitches::usage());
        start.status = 2;
        return start;
    }
    platform::Log::info("lobby client starting (desktop build)");
    platform::Log::info(std::string("resources: ") + QOR_RESOURCE_ROOT);
    for (const auto& argument : arguments) {
        platform::Log::info("argument: " + argument);
    }
    // Set before the entry is called, so that a start which throws there is still taken down by
    // endDesktop.
    start.started = true;
    installSettings(arguments);
    start.windowed = !switches.headless && hasDisplay();
    if (start.windowed) {
        start.glyphs = installWindowFacilities();
    } else {
        useHeadlessHost();
    }
    try {
        // The parent of the resource folder: "/a/res" gives "/a". A root written with a trailing
        // slash, "/a/res/", would give "/a/res" instead.
        const std::string appRoot = std::filesystem::path(QOR_RESOURCE_ROOT).parent_path().string();
        if (switches.updater) {
            startDesktopUpdater(appRoot);
        } else {
            app::main(appRoot);
        }
    } catch (const std::exception& error) {
        reportUncaughtError(error.what());
        start.status = 1;
    }
    return start;
}

// The stage is reset while the audio engine is still installed; the engine is removed last.
void endDesktop() {
    resetStage(StageReset::Everything);
    platform::AudioEngine::install(nullptr);
}

int runDesktop(int argc, char** argv) {
    // The min covers an argc of 0: the range is then empty instead of beginning past its end.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const DesktopStart start = startDesktop(arguments);
    if (!start.started) {
        return start.status.value_or(0);
    }
    int status = start.status.value_or(0);
    // A status set by a failed start skips the frame loop but not endDesktop below.
    if (!start.status) {
        try {
            if (start.windowed) {
                runWindow(start.glyphs);
            } else {
                status = runHeadless(start.switches.exitWhenInLobby);
            }
        } catch (const std::exception& error) {
            reportUncaughtError(error.what());
            status = 1;
        }
    }
    endDesktop();
    return status;
}

}  // namespace app
