#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopSwitches.h"

namespace platform {
class FreeTypeTextMetrics;
}

namespace app {

// A start of the desktop build up to its frame loop: the switches read, the settings installed,
// the window's facilities or the headless host configuration in place, and the client started
// from its entry (or through the updater).
struct DesktopStart {
    // Set when the run ends before its frame loop: 0 after "--help", 2 for an unknown switch
    // (reported with the switches), 1 when the start failed.
    std::optional<int> status;
    // Whether the client was started (and so is to be ended by endDesktop).
    bool started = false;
    DesktopSwitches switches;
    bool windowed = false;
    std::shared_ptr<platform::FreeTypeTextMetrics> glyphs;
};

// Starts the desktop build with the arguments after the program's name, as a run does before
// its frame loop.
DesktopStart startDesktop(const std::vector<std::string>& arguments);
// Ends a started run: the controller and the services go before the platform's own singletons.
void endDesktop();

// Starts the desktop build of the client, runs its frame loop and ends it; returns the process
// exit code. "--help" prints the switches and gives 0; an unknown switch is reported with them
// and gives 2, starting nothing.
int runDesktop(int argc, char** argv);

}  // namespace app
