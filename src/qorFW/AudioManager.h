#pragma once

#include <optional>
#include <string_view>

namespace qorFW {

// The sound player (qor::baseAudio). What is here so far is what the wait mask plays.
class AudioManager {
  public:
    AudioManager();
    ~AudioManager();

    // Plays the effect of a key of the sound table; the play handle.
    std::optional<int> playSound(std::string_view key, bool loop = false);
};

}  // namespace qorFW
