/*
 * Runs Xvfb as a child process and learns its display number through a pipe. start() hands out an
 * object only once that number has arrived; becomeDisplay() puts it into DISPLAY, which the
 * programs spawned by run() inherit through environ. DISPLAY belongs to the whole process, so when
 * two servers have both become the display, they must end in reverse order for the first value to
 * come back.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace render_test {
namespace {

// Far beyond what the X server or its tools take on a loaded machine: only a fault reaches it.
constexpr int kStartMilliseconds = 30000;
constexpr int kRunMilliseconds = 30000;

// Spawns the program with stdout and stderr to /dev/null; `closeInChild` (when not -1) is
// closed in it.
pid_t spawn(const std::vector<std::string>& command, int closeInChild) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (closeInChild >= 0) {
        posix_spawn_file_actions_addclose(&actions, closeInChild);
    }
    // The pointers borrow the strings of `command`, which outlive the call. The command must hold
    // at least the program's name, since argv[0] is what gets looked up on the PATH.
    std::vector<char*> argv;
    for (const auto& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The error comes back as the result, not in errno, and pid is not to be relied on after a
    // failure, hence the reset to -1 that callers test for.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Returns only when the child has gone; waitpid also reaps it, so no zombie stays.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Waits for the child to end, within kRunMilliseconds; one that has not is killed. True with
// its status when it ended by itself.
bool awaitEnd(pid_t pid, int* status) {
    // A pidfd turns readable when its process ends, which gives the wait a time limit that waitpid
    // itself lacks.
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (ended >= 0) {
        pollfd p{ended, POLLIN, 0};
        int ready = 0;
        do {
            ready = poll(&p, 1, kRunMilliseconds);
        } while (ready < 0 && errno == EINTR);
        close(ended);
        // 0 is the timeout, a negative value a failed poll. SIGKILL cannot be caught, so the
        // waitpid after it does not hang on a stubborn program.
        if (ready <= 0) {
            kill(pid, SIGKILL);
            waitpid(pid, status, 0);
            return false;
        }
    }
    return waitpid(pid, status, 0) == pid;
}

// The display number Xvfb writes to the pipe once it takes connections.
std::string readDisplay(int fd) {
    std::string text;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
    // The number may come in pieces, so reading goes on to the newline. The deadline is set once,
    // and each poll gets only what is left of it.
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            return {};
        }
        char buffer[16];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // 0 means that every write end is closed: Xvfb ended before it finished the line.
        if (n <= 0) {
            return {};
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    // "99\n" becomes ":99".
    std::string display(":");
    display.append(text, 0, text.find('\n'));
    return display;
}

}  // namespace

bool XvfbServer::isInstalled(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const auto candidate = std::filesystem::path(folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

std::string XvfbServer::missingOf(const std::vector<std::string>& programs) {
    std::string missing;
    for (const auto& program : programs) {
        if (!isInstalled(program)) {
            missing += (missing.empty() ? "" : ", ") + program;
        }
    }
    return missing;
}

std::unique_ptr<XvfbServer> XvfbServer::start() {
    if (!isInstalled("Xvfb")) {
        return nullptr;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return nullptr;
    }
    // The write end must reach Xvfb: a copy without close-on-exec.
    const int writeEnd = fcntl(fds[1], F_DUPFD, 3);
    const pid_t pid = spawn({"Xvfb", "-displayfd", std::to_string(writeEnd), "-screen", "0",
                             "1024x768x24", "-nolisten", "tcp", "-terminate"},
                            fds[0]);
    // Both write ends must be closed here, after the spawn has passed one on; otherwise the read
    // would never see the end of the pipe when Xvfb dies early.
    close(writeEnd);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return nullptr;
    }
    const std::string display = readDisplay(fds[0]);
    close(fds[0]);
    if (display.empty()) {
        stop(pid);
        return nullptr;
    }
    return std::unique_ptr<XvfbServer>(new XvfbServer(pid, display));
}

XvfbServer::~XvfbServer() {
    // An empty previousDisplay_ means DISPLAY was not set before, so it is removed, not set to an
    // empty text.
    if (isDisplay_) {
        if (previousDisplay_) {
            setenv("DISPLAY", previousDisplay_->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    stop(pid_);
}

void XvfbServer::becomeDisplay() {
    // Only the first call saves the earlier value; a second would save this server's own display
    // as the one to restore.
    if (!isDisplay_) {
        if (const char* display = std::getenv("DISPLAY")) {
            previousDisplay_ = display;
        }
        isDisplay_ = true;
    }
    setenv("DISPLAY", display_.c_str(), 1);
}

bool XvfbServer::run(const std::vector<std::string>& command) {
    const pid_t pid = spawn(command, -1);
    if (pid < 0) {
        return false;
    }
    int status = 0;
    // The exit code has meaning only after WIFEXITED, so a program ended by a signal gives false.
    return awaitEnd(pid, &status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace render_test
