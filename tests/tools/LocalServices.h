#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "support/ToolProcess.h"

namespace tools_test {

// The local lobby server of the desktop run (the lobby-peer program of the build) started for a
// test with the tools' own scenario, and the ports it printed.
class LocalServices {
  public:
    // Started with `arguments` in front of the scenario; nothing, with the test failed, when it
    // does not say within 20 s that it listens.
    static std::unique_ptr<LocalServices> start(const std::vector<std::string>& arguments);
    // The lobby with the web services beside it, all on free ports.
    static std::unique_ptr<LocalServices> startWithWeb();

    int lobbyPort() const { return lobbyPort_; }
    int webPort() const { return webPort_; }
    const std::vector<int>& roomPorts() const { return roomPorts_; }

    // The decoded JSON answer of a GET of `pathAndQuery` on the web services; nil when none.
    qor::Value get(const std::string& pathAndQuery) const;

  private:
    std::unique_ptr<testing_support::ToolProcess> process_;
    int lobbyPort_ = 0;
    int webPort_ = 0;
    std::vector<int> roomPorts_;
};

// A file of the tools' folder of the sources.
std::string toolsFile(const std::string& path);

}  // namespace tools_test
