/*
 * Turns the command line into flags and a list of arguments it does not know. Parsing has no side
 * effects and reports nothing itself; the caller decides what to do with the help flag and the
 * unknown list.
 */
#include "app/DesktopSwitches.h"

namespace app {
namespace {

constexpr std::string_view kSettings = "--settings=";

// The 60 s named here repeats the bound of the headless loop, so the two have to change together.
constexpr std::string_view kUsage =
    "usage: lobby-client [switches]\n"
    "  --help                 print these switches and end\n"
    "  --headless             run the frame loop in the console, without a window\n"
    "  --exit-when-in-lobby   end with 0 once the lobby is reached, or with 1 after 60 s\n"
    "  --updater              start through the updater, as a phone does\n"
    "  --settings=FILE        read the settings (servers, keys) from FILE; also QOR_SETTINGS=FILE";

}  // namespace

// Arguments must match exactly, case included, and their order does not matter; giving a switch
// twice is the same as giving it once.
DesktopSwitches DesktopSwitches::parse(const std::vector<std::string>& arguments) {
    DesktopSwitches switches;
    for (const auto& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            switches.help = true;
        } else if (argument == "--headless") {
            switches.headless = true;
        } else if (argument == "--exit-when-in-lobby") {
            switches.exitWhenInLobby = true;
        } else if (argument == "--updater") {
            // A settings argument needs something after the equals sign: "--settings=a.json"
            // passes without being stored, while a bare "--settings=" is listed as unknown.
            switches.updater = true;
        } else if (!argument.starts_with(kSettings) || argument.size() == kSettings.size()) {
            switches.unknown.push_back(argument);
        }
    }
    return switches;
}

std::string_view DesktopSwitches::usage() {
    return kUsage;
}

}  // namespace app
