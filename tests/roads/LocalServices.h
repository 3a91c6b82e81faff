#pragma once

#include <memory>
#include <string>

#include "roads/ServiceProcess.h"

namespace roads_test {

// The local lobby server and web services of the desktop run, started from the tools' own
// programs and JSON files as the run command starts them, in the repository's folder; each on a
// free port, so that a run by hand or another test beside it does not meet them. The settings
// file of the run, moved onto those ports, points the client at them.
class LocalServices {
  public:
    // Logs, the settings file and the web services' route table go into `folder`.
    explicit LocalServices(const std::string& folder);

    bool started() const { return lobby_ && web_; }
    const std::string& settingsFile() const { return settingsFile_; }
    int lobbyPort() const { return lobby_ ? lobby_->port() : 0; }
    int webPort() const { return web_ ? web_->port() : 0; }
    // Both services' output, for a failure's report.
    std::string output() const;

  private:
    // The web services' route table on a free port: the tool's own table and files, seen from a
    // folder of links to them.
    std::string freePortRoutes() const;

    std::string folder_;
    std::string settingsFile_;
    std::unique_ptr<ServiceProcess> lobby_;
    std::unique_ptr<ServiceProcess> web_;
};

}  // namespace roads_test
