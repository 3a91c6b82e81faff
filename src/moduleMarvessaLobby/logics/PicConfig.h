#pragma once

namespace moduleMarvessaLobby {

// The lobby's sprite-sheet animations in the global pic_table_animation.
class PicConfig {
  public:
    // Adds the lobby's entries over the table, keeping the entries other modules put there.
    static void load();
};

}  // namespace moduleMarvessaLobby
