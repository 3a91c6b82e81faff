#pragma once

#include <optional>
#include <string_view>

namespace qorFW {

// The sound player (qor::baseAudio). What is here so far is what the wait mask and the
// application controller use.
class AudioManager {
  public:
    AudioManager();
    ~AudioManager();

    // Plays the effect of a key of the sound table; the play handle.
    std::optional<int> playSound(std::string_view key, bool loop = false);
    void playMusic(std::string_view key, bool loop);
    void stopMusic();
    bool isMusicPlaying() const;
    // Reads both volume preferences again and applies them.
    void resetMusicSoundValue();
};

}  // namespace qorFW
