/*
 * Runs a child with its standard output on a pipe and cuts what arrives into lines. Both waits go
 * through readSome(), which polls the pipe and, for waitForExit(), also a pidfd that reports the
 * child's end. The exit status is collected once and kept in status_, which from then on also
 * stops signals.
 */
#include "support/ToolProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative time-out as waiting forever.
int millisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

// SIGTERM, number 15, gives 143.
int shellStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ToolProcess::ToolProcess(const std::vector<std::string>& command) {
    int fds[2];
    if (command.empty() || pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate loses close-on-exec, so the child keeps its standard output while both
    // original pipe ends close on exec.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const auto& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, the pipe would never report its end.
    close(fds[1]);
    output_ = fds[0];
    if (started()) {
        ended_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    }
}

ToolProcess::~ToolProcess() {
    // Zero seconds still makes one waitpid() try, which collects a child that has already ended.
    if (started() && !waitForExit(0)) {
        signal(SIGTERM);
        if (!waitForExit(10)) {
            signal(SIGKILL);
            waitForExit(10);
        }
    }
    for (const int fd : {output_, ended_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

bool ToolProcess::readSome(int milliseconds, bool untilEnd) {
    if (output_ < 0 && !untilEnd) {
        return false;
    }
    // poll() skips negative descriptors, so a closed pipe or an unwanted pidfd simply drops out.
    pollfd ready[2] = {{output_, POLLIN, 0}, {untilEnd ? ended_ : -1, POLLIN, 0}};
    if (poll(ready, 2, milliseconds) <= 0 || ready[0].revents == 0) {
        return output_ >= 0;
    }
    char buffer[4096];
    const ssize_t count = read(output_, buffer, sizeof buffer);
    if (count <= 0) {
        close(output_);
        output_ = -1;
        return false;
    }
    pending_.append(buffer, static_cast<std::size_t>(count));
    // Bytes after the last newline wait for the next read: "ab\ncd" adds the line "ab" and keeps
    // "cd".
    for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
        lines_.push_back(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
    return true;
}

std::optional<std::string> ToolProcess::waitForLine(std::string_view text, double seconds) {
    const auto deadline = after(seconds);
    // Spares rescanning within this call; a new call starts again at the first line, so it can
    // return one found before.
    std::size_t looked = 0;
    while (true) {
        for (; looked < lines_.size(); ++looked) {
            if (lines_[looked].find(text) != std::string::npos) {
                return lines_[looked];
            }
        }
        const int left = millisecondsLeft(deadline);
        if (left == 0 || !readSome(left, false)) {
            return std::nullopt;
        }
    }
}

void ToolProcess::signal(int number) const {
    // Once the child is collected, its process number may belong to another process.
    if (started() && !status_) {
        kill(pid_, number);
    }
}

std::optional<int> ToolProcess::waitForExit(double seconds) {
    const auto deadline = after(seconds);
    while (started() && !status_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = shellStatus(status);
            break;
        }
        const int left = millisecondsLeft(deadline);
        if (left == 0) {
            break;
        }
        // Drains the output meanwhile, so that a child blocked on a full pipe can end.
        readSome(left, true);
    }
    return status_;
}

}  // namespace testing_support
