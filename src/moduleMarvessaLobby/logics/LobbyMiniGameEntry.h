#pragma once

namespace moduleMarvessaLobby {

class LobbyLogic;

// The lobby logic's ways back from a game and into the lobby scene, and the retries of the
// mini-game list request that the first login of an account waits for. LobbyLogic's methods of
// the same names run these.
class LobbyMiniGameEntry {
  public:
    // One more request for the list, under a wait mask, without a retry callback.
    static void retryGetMiniGameConfig(LobbyLogic& lobby);
    // A request under the repeat rule: the counter retryGetMiniGameConfigRepeatTimes goes
    // absent -> 1 and 1 -> 2 with a retry of this same operation on an empty reply, and 2 or
    // more -> 1 without one; isRetryGetMiniGameConfig is set, so that the last empty reply of a
    // series shows the retry popup and a good reply shows the lobby scene.
    static void retryGetMiniGameConfigRepeat(LobbyLogic& lobby);
    // Ends the running game module and opens the loading screen back to the lobby.
    static void goBackToMain(LobbyLogic& lobby);
    // Opens the lobby scene unless it is open.
    static void EnterLobby(LobbyLogic& lobby);
};

}  // namespace moduleMarvessaLobby
