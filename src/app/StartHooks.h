#pragma once

// What the app's entry gives the layers below it at start: the maker of the lobby logic (the
// lobby installs its own) and the desktop substitute of the plugin proxy that a build with
// SKIP_PLUGIN set uses. Every start runs it before the first controller is made.
namespace app {

void installStartHooks();

}  // namespace app
