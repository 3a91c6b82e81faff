#pragma once

#include <string>

namespace testing_support {

// Writes the build's settings to `path` with every address of the build's web services moved
// onto `webBase` and every lobby server onto `lobbyPort` of loopback, so that a client started
// with them talks to the test's peers.
void writeLocalSettings(const std::string& path, const std::string& webBase,
                        const std::string& lobbyPort);
// The same moves made on the settings file at `source` (res/baseRes/settings.json, say); false
// when it cannot be read as a JSON record.
bool writeMovedSettings(const std::string& source, const std::string& path,
                        const std::string& webBase, const std::string& lobbyPort);

}  // namespace testing_support
