#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioEngine.h"
#include "platform/core/Value.h"

namespace qorFW {

// Plays the sound effects and the background music of the lobby and of game modules by key,
// through the platform's audio, with the two volumes the player sets. The keys are those of the
// sound table audio_sounds_table (parts `sound` and `music`, paths under "sounds/"). With the
// build switch CONFIG_USE_SOUND off, init and the play calls do nothing. Engine thread only.
class AudioManager {
  public:
    static constexpr std::string_view kEffectValueKey = "game_effect_value";
    static constexpr std::string_view kMusicValueKey = "game_audio_value";

    // Reads both volumes from the preferences (1 when missing); applies nothing yet.
    AudioManager();

    // Applies both volumes and takes the sound table (the table itself, so that keys added to
    // it later are found).
    void init();
    // `keyName`, the preference key callers pass along, is not used: nothing is stored here.
    void SetEffectValue(double volume, std::string_view keyName = {});
    // 0 pauses the music; a volume above 0 after 0 resumes it.
    void SetAudioValue(double volume, std::string_view keyName = {});
    // The play's handle; -1 for a key the table lacks, 0 when its file is missing, nothing with
    // sound off. A looping play is remembered under its key, replacing the one before.
    std::optional<platform::AudioEngine::EffectHandle> playSound(std::string_view key,
                                                                 bool loop = false);
    // Stops the remembered looping play of the key; the handle stays remembered.
    void stopLoop(std::string_view key);
    void stopAllSounds();
    // An unknown key does nothing.
    void playMusic(std::string_view key, bool loop = false);
    void stopMusic();
    bool isMusicPlaying() const;
    // Reads both volume preferences again and applies them.
    void resetMusicSoundValue();

    double fEffectVal = 1;
    double fMusicVal = 1;
    // The handle of the last looping play of each key.
    std::map<std::string, platform::AudioEngine::EffectHandle, std::less<>> playbackHandle;
    qor::Value audiotable;

  private:
    void readVolumes();
    void applyVolumes();
    // The full path of a key's file in a part of the table; empty when missing.
    std::string filePath(std::string_view part, std::string_view key) const;
};

}  // namespace qorFW
