#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A program started as a child process for a test, its standard output read line by line (its
// standard error goes to the test's). Every wait is bounded by real time: the child runs on its
// own clock. The destructor ends a child still running with SIGTERM, then SIGKILL.
class ToolProcess {
  public:
    // Starts `command`, the program's path first.
    explicit ToolProcess(const std::vector<std::string>& command);
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // The first line printed so far or within `seconds` that holds `text`; nothing when none
    // comes in time or the output ends.
    std::optional<std::string> waitForLine(std::string_view text, double seconds = 20);
    // Every line printed so far.
    const std::vector<std::string>& lines() const { return lines_; }

    void signal(int number) const;
    // The exit status once the child has ended, within `seconds`; nothing while it still runs.
    // A child ended by a signal gives 128 + the signal's number, as a shell does.
    std::optional<int> waitForExit(double seconds = 20);

  private:
    // Reads what the pipe holds, waiting at most `milliseconds` for it (or, `untilEnd`, for the
    // child's end); false once the output has ended.
    bool readSome(int milliseconds, bool untilEnd);

    pid_t pid_ = -1;
    int output_ = -1;
    // Readable once the child has ended.
    int ended_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
    std::optional<int> status_;
};

}  // namespace testing_support
