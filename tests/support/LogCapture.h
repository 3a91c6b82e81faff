#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Collects every log line written while it lives, and keeps the console quiet. Notices written
// once a run are written afresh for each capture.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view part) const;
    std::string text() const;
    // Drops the lines caught so far; the notices written once a run are written afresh.
    void clear();

  private:
    std::vector<std::string> lines_;
    int handle_ = 0;
};

}  // namespace testing_support
