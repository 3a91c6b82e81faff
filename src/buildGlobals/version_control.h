#pragma once

#include "platform/core/Value.h"

// Which mini-game modules come pre-installed with the build.
namespace app {

// Pre-installed mini-game modules by game id, each {code "preinstalled", resDir, version}; nil
// until preLoadMiniGame() sets it, and left nil on Android (the managers then install none).
extern qor::Value PRE_INSTALLED_MINIGAME;
// An empty table set when the build's version list loads; nothing reads it.
extern qor::Value PRE_INSTALLED_VERSION;

// Loads the version list of the build: PRE_INSTALLED_VERSION becomes an empty table.
void version_control();

// Sets PRE_INSTALLED_MINIGAME for the running platform: none on iOS (an empty table), unset on
// Android, the build's nine modules elsewhere (the desktop build).
void preLoadMiniGame();

}  // namespace app
