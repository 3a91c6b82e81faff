#pragma once

namespace app {

// The lobby stage of a start on a phone, run by the update machine once the update check is
// over: drops the updater stage's controller and framework services (keeping what passes from
// one stage to the other), reloads the configuration and the framework, chooses the lobby's
// server environment, names the debug log file when asked, builds the endpoint table, makes
// the final controller, defines the global result callbacks and starts the controller. It must
// not be called from inside a callback of what it drops: the update machine calls it from a
// timer of its own.
void ios_main();

// The environment of the lobby stage: the stored choice (LAST_PLUGIN_ENV, the environment plus
// 10; below 10 none was chosen), else the official one; the review environment when the app
// version is under review, whatever was stored.
int chooseLobbyEnvironment(int lastPluginEnv, bool review);

}  // namespace app
