/*
 * Runs a command as a child process and follows it through its log file, which is reread in full
 * on each query. A command that cannot be executed still yields an object: the child exits with
 * 127, and waitForLine notices that it ended.
 */
#include "roads/ServiceProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace roads_test {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Forks and runs the command with its output into the log file; the child ends with its
// parent, so that a test that dies leaves no service behind.
pid_t spawn(const std::vector<std::string>& command, const std::string& logFile) {
    // execv needs mutable pointers and a closing null. They point into command, and the child has
    // its own copy after the fork.
    std::vector<char*> argv;
    for (const auto& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no signal would come; the changed parent id
    // reveals that case.
    if (getppid() != parent) {
        _exit(127);
    }
    const int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) {
        _exit(127);
    }
    close(out);
    execv(argv[0], argv.data());
    _exit(127);
}

}  // namespace

std::unique_ptr<ServiceProcess> ServiceProcess::start(const std::vector<std::string>& command,
                                                      const std::string& logFile) {
    const pid_t pid = spawn(command, logFile);
    if (pid < 0) {
        ADD_FAILURE() << command.front() << " cannot be started";
        return nullptr;
    }
    return std::unique_ptr<ServiceProcess>(new ServiceProcess(pid, logFile));
}

// Blocks until the process has acted on SIGTERM.
ServiceProcess::~ServiceProcess() {
    if (!running()) {
        return;
    }
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
}

bool ServiceProcess::waitForLine(std::string_view text, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (output().find(text) == std::string::npos) {
        if (!running() || std::chrono::steady_clock::now() >= end) {
            ADD_FAILURE() << "the local services did not say \"" << text << "\":\n" << output();
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

int ServiceProcess::listeningPort(std::string_view who) const {
    const std::string marker = std::string(who) + ": listening on 127.0.0.1:";
    const std::string text = output();
    const auto at = text.find(marker);
    if (at == std::string::npos) {
        return 0;
    }
    // Reading stops at the first non-digit, so "8080\n" gives 8080.
    std::istringstream digits(text.substr(at + marker.size()));
    int port = 0;
    digits >> port;
    return port;
}

std::string ServiceProcess::output() const {
    std::ifstream in(logFile_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// waitpid returns 0 while the child lives. Any other result means it was reaped here or cannot be
// waited for, and ended_ prevents later waits or signals on a process id that may have been
// reused.
bool ServiceProcess::running() const {
    int status = 0;
    if (!ended_ && waitpid(pid_, &status, WNOHANG) != 0) {
        ended_ = true;
    }
    return !ended_;
}

}  // namespace roads_test
