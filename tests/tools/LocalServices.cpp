/*
 * Starts the lobby-peer program for a test and learns from its printed lines which ports it took.
 * start() builds the command, waits for the ready line and then reads the ports; get() uses the
 * web port found there, so it needs services started with the web routes.
 */
#include "LocalServices.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Json.h"

namespace tools_test {
namespace {

// The port at the end of a line "…127.0.0.1:<port>…".
int portIn(const std::string& line) {
    const auto at = line.find("127.0.0.1:");
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 10);
}

}  // namespace

std::string toolsFile(const std::string& path) {
    return (std::filesystem::path(QOR_RESOURCE_ROOT).parent_path() / "tools" / path).string();
}

std::unique_ptr<LocalServices> LocalServices::start(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{LOBBY_PEER_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.push_back(toolsFile("lobby-peer/scenario.json"));
    auto services = std::unique_ptr<LocalServices>(new LocalServices());
    services->process_ = std::make_unique<testing_support::ToolProcess>(command);
    auto& process = *services->process_;
    // The program prints its port lines before the ready line, so all of them are in lines() once
    // this returns.
    if (!process.waitForLine("lobby-peer: ready")) {
        ADD_FAILURE() << "the local services did not start";
        return nullptr;
    }
    for (const auto& line : process.lines()) {
        if (line.find("lobby-peer: listening on") != std::string::npos) {
            services->lobbyPort_ = portIn(line);
        } else if (line.find("web-services: listening on") != std::string::npos) {
            services->webPort_ = portIn(line);
        } else if (line.find("room server on") != std::string::npos) {
            services->roomPorts_.push_back(portIn(line));
        }
    }
    return services;
}

std::unique_ptr<LocalServices> LocalServices::startWithWeb() {
    // Port 0 lets the system choose, so tests running side by side do not collide.
    return start(
        {"--port", "0", "--web", toolsFile("web-services/routes.json"), "--web-port", "0"});
}

qor::Value LocalServices::get(const std::string& pathAndQuery) const {
    httplib::Client client("127.0.0.1", webPort_);
    client.set_read_timeout(20);
    const auto result = client.Get(pathAndQuery);
    // No connection, a timeout and any status but 200 all give nil.
    if (!result || result->status != 200) {
        return {};
    }
    const auto reply = qor::fromJson(result->body);
    return reply.ok ? reply.value : qor::Value();
}

}  // namespace tools_test
