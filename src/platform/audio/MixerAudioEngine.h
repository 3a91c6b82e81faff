#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace platform {

// Real sound through SDL2_mixer, for the window build: music streamed from its file, effects
// loaded once and mixed on their own channels.
class MixerAudioEngine final : public AudioEngine {
  public:
    // Nothing, with a log line, when no audio device can be opened.
    static std::shared_ptr<MixerAudioEngine> open();
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    void preloadMusic(std::string_view path) override;
    void playMusic(std::string_view path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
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

  private:
    MixerAudioEngine() = default;
    _Mix_Music* music(std::string_view path);
    Mix_Chunk* effect(std::string_view path);
    // The channel that still plays `handle`, or -1.
    int channelOf(EffectHandle handle) const;

    std::map<std::string, _Mix_Music*, std::less<>> musics_;
    std::map<std::string, Mix_Chunk*, std::less<>> effects_;
    std::map<int, EffectHandle> channelHandles_;
    EffectHandle nextHandle_ = 1;
    double musicVolume_ = 1.0;
    double effectsVolume_ = 1.0;
};

}  // namespace platform
