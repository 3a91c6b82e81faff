#pragma once

#include <memory>
#include <string>

#include "roads/ServiceProcess.h"

namespace roads_test {

// The local services of the desktop run (the lobby server with its room servers and the web
// services beside it, answering from one player kept for the run), started from the tools'
// own program and JSON files as the run command starts them, in the repository's folder; on free
// ports, so that a run by hand or another test beside it does not meet them. The settings file
// of the run, moved onto those ports, points the client at them.
class LocalServices {
  public:
    // The log and the settings file go into `folder`.
    explicit LocalServices(const std::string& folder);

    bool started() const { return process_ && lobbyPort_ > 0 && webPort_ > 0; }
    const std::string& settingsFile() const { return settingsFile_; }
    int lobbyPort() const { return lobbyPort_; }
    int webPort() const { return webPort_; }
    // The services' output, for a failure's report.
    std::string output() const;

  private:
    std::string settingsFile_;
    std::unique_ptr<ServiceProcess> process_;
    int lobbyPort_ = 0;
    int webPort_ = 0;
};

}  // namespace roads_test
