#include "buildGlobals/StartupGlobals.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Director.h"

namespace app {
namespace {

ErrorHandler& errorHandler() {
    static ErrorHandler handler;
    return handler;
}

}  // namespace

bool PLUGIN_REVIEW = false;
qor::Value ONLINE_PARAM;
qor::Value StartUpdater;
bool updaterSuccOrFail = true;
int LAST_PLUGIN_ENV = 0;
bool superLog = false;

void setErrorHandler(ErrorHandler handler) {
    errorHandler() = std::move(handler);
    // What escapes a callback of the frame loop goes to the handler of the running start.
    platform::Director::shared().setErrorHandler(reportUncaughtError);
}

std::string errorText(std::string_view error) {
    return "C++ ERROR: " + std::string(error);
}

void printErrorReport(std::string_view error, std::string_view trace) {
    const std::string dashes(40, '-');
    platform::Log::error(dashes);
    platform::Log::error(errorText(error) + "\n");
    platform::Log::error(trace);
    platform::Log::error(dashes);
}

void reportUncaughtError(std::string_view error, std::string_view trace) {
    if (const auto& handler = errorHandler()) {
        handler(error, trace);
        return;
    }
    printErrorReport(error, trace);
}

}  // namespace app
