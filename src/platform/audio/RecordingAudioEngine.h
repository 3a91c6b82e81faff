#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioEngine.h"

namespace platform {

// What a call to the audio did.
enum class AudioAction {
    PreloadMusic,
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    SetMusicVolume,
    PreloadEffect,
    PlayEffect,
    StopEffect,
    PauseEffect,
    ResumeEffect,
    StopAllEffects,
    SetEffectsVolume,
};

// One call to the audio, with the volume of its kind (music or effects) after the call.
struct AudioRecord {
    AudioAction action;
    // The file of a play or a preload.
    std::string path;
    bool loop = false;
    // The effect played, stopped, paused or resumed.
    AudioEngine::EffectHandle handle = 0;
    double volume = 0;

    bool operator==(const AudioRecord&) const = default;
};

enum class MusicState { Stopped, Playing, Paused };

// The audio of tests and of the headless build: silent, it keeps every call in order and the
// state a real engine would be in (which music plays or is paused, which effects play).
// Effects play until stopped, since no file is read for its length.
class RecordingAudioEngine final : public AudioEngine {
  public:
    void preloadMusic(std::string_view path) override;
    void playMusic(std::string_view path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return music_ == MusicState::Playing; }
    double musicVolume() const override { return musicVolume_; }
    void setMusicVolume(double volume) override;

    void preloadEffect(std::string_view path) override;
    EffectHandle playEffect(std::string_view path, bool loop) override;
    void stopEffect(EffectHandle handle) override;
    void pauseEffect(EffectHandle handle) override;
    void resumeEffect(EffectHandle handle) override;
    void stopAllEffects() override;
    double effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(double volume) override;

    // ---- what was done
    const std::vector<AudioRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    // The records of one action, in order.
    std::vector<AudioRecord> recordsOf(AudioAction action) const;
    MusicState musicState() const { return music_; }
    // The music last played; empty before the first play.
    const std::string& musicPath() const { return musicPath_; }
    bool musicLoops() const { return musicLoop_; }
    // Played, not stopped (paused ones included).
    bool isEffectActive(EffectHandle handle) const { return effects_.contains(handle); }
    bool isEffectPaused(EffectHandle handle) const;
    std::size_t activeEffectCount() const { return effects_.size(); }

  private:
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    void recordMusic(AudioAction action, std::string_view path = {}, bool loop = false);
    void recordEffect(AudioAction action, EffectHandle handle, std::string_view path = {},
                      bool loop = false);

    std::vector<AudioRecord> records_;
    MusicState music_ = MusicState::Stopped;
    std::string musicPath_;
    bool musicLoop_ = false;
    double musicVolume_ = 1;
    std::map<EffectHandle, Effect> effects_;
    EffectHandle nextHandle_ = 1;
    double effectsVolume_ = 1;
};

}  // namespace platform
