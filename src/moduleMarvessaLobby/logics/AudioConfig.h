#pragma once

namespace moduleMarvessaLobby {

// The lobby's sound table: its music and sound keys in the global audio_sounds_table.
class AudioConfig {
  public:
    // Adds the lobby's keys over the table, keeping the keys other modules put there.
    static void load();
};

}  // namespace moduleMarvessaLobby
