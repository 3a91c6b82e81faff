/*
 * Starts the lobby and web services as one child process and writes the settings that lead a
 * client to them. The constructor does it all in order, as the ports must be known before the
 * settings can name them, and started() tells whether it came through.
 */
#include "roads/LocalServices.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LocalSettings.h"

namespace roads_test {
namespace {

// How long the services may take to listen, in real time, on a loaded machine.
constexpr double kStartSeconds = 30;

constexpr const char* kScenario = "tools/lobby-peer/scenario.json";
constexpr const char* kRoutes = "tools/web-services/routes.json";
constexpr const char* kSettings = "res/baseRes/settings.json";

}  // namespace

LocalServices::LocalServices(const std::string& folder) : settingsFile_(folder + "/settings.json") {
    process_ = ServiceProcess::start(
        {ROADS_LOBBY_PEER, "--port", "0", "--web", kRoutes, "--web-port", "0", kScenario},
        folder + "/lobby-peer.log");
    // Leaving here keeps both ports at 0, so started() is false.
    if (!process_ || !process_->waitForLine("lobby-peer: ready", kStartSeconds)) {
        return;
    }
    lobbyPort_ = process_->listeningPort("lobby-peer");
    webPort_ = process_->listeningPort("web-services");
    const std::string webBase = "http://127.0.0.1:" + std::to_string(webPort_) + "/";
    if (!started() || !testing_support::writeMovedSettings(kSettings, settingsFile_, webBase,
                                                           std::to_string(lobbyPort_))) {
        ADD_FAILURE() << "the services' ports or " << kSettings << " cannot be read:\n" << output();
        // Zeroing one port is enough to make started() false, even though the process itself is
        // running.
        lobbyPort_ = 0;
    }
}

std::string LocalServices::output() const {
    return process_ ? process_->output() : std::string();
}

}  // namespace roads_test
