#pragma once

// The one reset of the start-up's globals, over every layer: what the updater stage hands over
// to the lobby stage, and the fresh state of a new process.
namespace app {

// What resetStage drops.
enum class StageReset {
    // The hand-over from the updater stage: the controller, the framework's services and the
    // build values go; the resource manager, the distribution table, ONLINE_PARAM,
    // PLUGIN_REVIEW, StartUpdater and updaterSuccOrFail stay.
    LobbyStage,
    // A fresh process (every test starts from it): everything goes.
    Everything,
};
void resetStage(StageReset scope);

}  // namespace app
