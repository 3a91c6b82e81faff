#pragma once

#include "platform/core/Value.h"

// The globals of the updater stage that the lobby stage reads.
namespace app {

// True once the loading-parameters reply marks the running app version as under review.
extern bool PLUGIN_REVIEW;
// The online parameters of the update check; nil until a reply names them.
extern qor::Value ONLINE_PARAM;
// Start-up timings in milliseconds by group (LOGIN_STEP_DURA, DOWNLOADING) and key.
extern qor::Value StartUpdater;
// False when the scripts were started after a failed update check.
extern bool updaterSuccOrFail;

// Back to their values before the updater stage.
void resetUpdaterGlobals();

}  // namespace app
