#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace render_test {

// A virtual X display of a test's own: Xvfb on a display number it picks itself, with a
// 1024 x 768 screen, ended with the object (or by itself once its last client has gone, so that
// a test killed midway leaves no server behind).
class XvfbServer {
  public:
    // Nothing when Xvfb is not installed or did not come up within half a minute.
    static std::unique_ptr<XvfbServer> start();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N"
    const std::string& display() const { return display_; }
    // Points DISPLAY at this server until the server ends, when the earlier value comes back.
    void becomeDisplay();

    static bool isInstalled(const std::string& program);
    // Those of the programs that are not on the PATH, comma-separated; empty when none.
    static std::string missingOf(const std::vector<std::string>& programs);
    // Runs a program found on the PATH with its arguments to its end; true when it exited
    // with 0. One that has not ended within half a minute is killed, and the result is false.
    static bool run(const std::vector<std::string>& command);

  private:
    XvfbServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}

    pid_t pid_;
    std::string display_;
    bool isDisplay_ = false;
    std::optional<std::string> previousDisplay_;
};

}  // namespace render_test
