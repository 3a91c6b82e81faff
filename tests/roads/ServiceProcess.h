#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace roads_test {

// One local service of the desktop run as a process of its own, started as the run command
// starts it: its output goes to a log file, and it is ready once it says it listens. It is
// ended with SIGTERM (or with the test's process, should the test die first).
class ServiceProcess {
  public:
    // Starts `command` (the program and its arguments, run in the current folder) and waits,
    // up to `seconds` of real time, for the line "<name>: listening on 127.0.0.1:<port>" in its
    // output. Nothing, with the reason and the output as a test failure, when it does not come.
    static std::unique_ptr<ServiceProcess> start(const std::string& name,
                                                 const std::vector<std::string>& command,
                                                 const std::string& logFile, double seconds);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    int port() const { return port_; }
    // The output so far.
    std::string output() const;
    bool running() const;

  private:
    ServiceProcess(std::string name, pid_t pid, std::string logFile)
        : name_(std::move(name)), pid_(pid), logFile_(std::move(logFile)) {}
    // The port of the listening line once the output holds it; 0 before.
    int listeningPort() const;

    std::string name_;
    pid_t pid_;
    std::string logFile_;
    int port_ = 0;
    // Set once the process has been waited for.
    mutable bool ended_ = false;
};

}  // namespace roads_test
