#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

// The globals of the start-up that pass from the updater stage to the lobby stage, the stored
// start-up switches, and the handler of the errors that nothing caught. The one reset of the
// start-up's globals is the entry's resetStage (app/StageReset.h).
namespace app {

// True when the loading-parameters reply marks the running app version as under review.
extern bool PLUGIN_REVIEW;
// The online parameters of the update check; nil when it left none.
extern qor::Value ONLINE_PARAM;
// Start-up timings in milliseconds (groups LOGIN_STEP_DURA and DOWNLOADING); nil once sent.
extern qor::Value StartUpdater;
// False when the lobby stage starts after a failed update check, to play offline.
extern bool updaterSuccOrFail;
// Copies of the stored preferences of the same names, read by ios_main.
extern int LAST_PLUGIN_ENV;
extern bool superLog;

// What the platform calls with the text of an error that nothing caught, and the call trace;
// setting one also hands the frame loop's escaped exceptions to it.
using ErrorHandler = std::function<void(std::string_view error, std::string_view trace)>;
void setErrorHandler(ErrorHandler handler);
// Hands an uncaught error to the handler of the running start; prints it when none is set.
void reportUncaughtError(std::string_view error, std::string_view trace = {});
// The report every handler prints: forty dashes, the prefixed error, a blank line, the trace,
// the dashes again.
void printErrorReport(std::string_view error, std::string_view trace);
// The prefixed error text: "C++ ERROR: " followed by the error.
std::string errorText(std::string_view error);

}  // namespace app
