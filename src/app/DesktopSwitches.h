#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// The switches of the desktop client's command line.
struct DesktopSwitches {
    bool help = false;
    bool headless = false;
    bool exitWhenInLobby = false;
    bool updater = false;
    // The arguments that are no switch of the client, as given.
    std::vector<std::string> unknown;

    // Reads the arguments after the program's name. "--settings=FILE" is known here and read by
    // the settings loader.
    static DesktopSwitches parse(const std::vector<std::string>& arguments);
    // What --help prints: one line a switch.
    static std::string_view usage();
};

}  // namespace app
