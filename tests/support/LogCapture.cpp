/*
 * Observes the log for as long as the object lives and keeps each line in memory for searching.
 */
#include "support/LogCapture.h"

#include "platform/core/Log.h"

namespace testing_support {

LogCapture::LogCapture() {
    platform::Log::setConsoleEnabled(false);
    platform::Log::forgetFirstTimes();
    // The observer holds `this`, so the object must stay where it is, and the destructor must
    // remove the observer before lines_ is gone.
    handle_ = platform::Log::addObserver(
        [this](platform::LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    platform::Log::removeObserver(handle_);
    platform::Log::setConsoleEnabled(true);
}

bool LogCapture::contains(std::string_view part) const {
    for (const auto& line : lines_) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void LogCapture::clear() {
    lines_.clear();
    platform::Log::forgetFirstTimes();
}

std::string LogCapture::text() const {
    std::string all;
    for (const auto& line : lines_) {
        all += line;
        all += '\n';
    }
    return all;
}

}  // namespace testing_support
