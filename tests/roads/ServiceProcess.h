#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace roads_test {

// The local services of the desktop run as a process of their own, started as the run command
// starts them: the output goes to a log file (read as it grows, never blocking the services),
// and SIGTERM ends them with the object (or with the test's process, should the test die first).
class ServiceProcess {
  public:
    // Starts `command` (the program and its arguments, run in the current folder); nothing, with
    // a failure, when it cannot be started.
    static std::unique_ptr<ServiceProcess> start(const std::vector<std::string>& command,
                                                 const std::string& logFile);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // Whether a line of the output holds `text` within `seconds` of real time; false, with the
    // output as a failure, when none does or the process ends first.
    bool waitForLine(std::string_view text, double seconds);
    // The port of the line "<who>: listening on 127.0.0.1:<port>"; 0 when there is none.
    int listeningPort(std::string_view who) const;
    // The output so far.
    std::string output() const;
    bool running() const;

  private:
    ServiceProcess(pid_t pid, std::string logFile) : pid_(pid), logFile_(std::move(logFile)) {}

    pid_t pid_;
    std::string logFile_;
    // Set once the process has been waited for.
    mutable bool ended_ = false;
};

}  // namespace roads_test
