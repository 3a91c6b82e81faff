#pragma once

#include <memory>
#include <string_view>

namespace platform {

// The engine's audio: one background music and any number of sound effects, each kind with its
// own volume from 0 to 1. Files are given by full path. Every method may be called from inside
// a callback of the frame loop.
class AudioEngine {
  public:
    // Names one play of an effect; handles start at 1, so 0 and below never name a play.
    using EffectHandle = int;

    virtual ~AudioEngine() = default;

    // ---- background music
    virtual void preloadMusic(std::string_view path) = 0;
    // Replaces the music that plays.
    virtual void playMusic(std::string_view path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    // Music that was paused goes on; music that was stopped stays stopped.
    virtual void resumeMusic() = 0;
    // Playing and not paused.
    virtual bool isMusicPlaying() const = 0;
    virtual double musicVolume() const = 0;
    // Cut to the range 0 to 1.
    virtual void setMusicVolume(double volume) = 0;

    // ---- effects
    virtual void preloadEffect(std::string_view path) = 0;
    virtual EffectHandle playEffect(std::string_view path, bool loop) = 0;
    // A handle that names no play, or one already stopped, is ignored.
    virtual void stopEffect(EffectHandle handle) = 0;
    virtual void pauseEffect(EffectHandle handle) = 0;
    virtual void resumeEffect(EffectHandle handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual double effectsVolume() const = 0;
    // Cut to the range 0 to 1; applies to the effects that play and to later ones.
    virtual void setEffectsVolume(double volume) = 0;

    // The audio of the running client; a recorder until another is installed.
    static AudioEngine& current();
    // Installs `engine` and returns the one it replaces; nullptr puts a fresh recorder back.
    static std::shared_ptr<AudioEngine> install(std::shared_ptr<AudioEngine> engine);
};

}  // namespace platform
