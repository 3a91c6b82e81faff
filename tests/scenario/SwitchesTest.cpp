// The desktop client's command line, through its entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppMain.h"
#include "app/DesktopSwitches.h"
#include "support/LogCapture.h"

namespace {

// Lays out the arguments as main receives them, with a program name first and a null pointer last
// that argc does not count: one switch gives an argc of 2 and three pointers. The pointers lead
// into the strings of the local vector, so the insertion has to come before they are collected.
int runWith(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "lobby-client");
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return app::runDesktop(static_cast<int>(arguments.size()), argv.data());
}

TEST(Switches, HelpAndUnknownSwitchesEndTheRunBeforeItStarts) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, {}},
        {{"--headless", "-h"}, 0, {}},
        {{"--headles"}, 2, {"[ERR] unknown switch: --headles"}},
        {{"--headless", "lobby", "--settings="},
         2,
         {"[ERR] unknown switch: lobby", "[ERR] unknown switch: --settings="}},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the lines of one run out of the next.
        testing_support::LogCapture log;
        EXPECT_EQ(runWith(c.arguments), c.status) << c.arguments.back();
        std::vector<std::string> expected = c.reported;
        expected.emplace_back(app::DesktopSwitches::usage());
        // Compares the whole log, so any line besides the reports and the closing usage text fails
        // the case.
        EXPECT_EQ(log.lines(), expected) << c.arguments.back();
    }
}

TEST(Switches, TheUsageNamesEverySwitch) {
    const std::string usage(app::DesktopSwitches::usage());
    for (const char* name :
         {"--help", "--headless", "--exit-when-in-lobby", "--updater", "--settings=FILE"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
    const auto known = app::DesktopSwitches::parse(
        {"--headless", "--exit-when-in-lobby", "--updater", "--settings=/tmp/s.json"});
    EXPECT_TRUE(known.headless && known.exitWhenInLobby && known.updater && !known.help);
    EXPECT_TRUE(known.unknown.empty());
}

}  // namespace
