/*
 * Plays sound through SDL_mixer, whose device, channels and music player are shared by the whole
 * process. Paths go through two caches that load a file on first use and keep it until the
 * destructor frees it. Callers know an effect by a rising handle, and channelHandles_ maps a
 * channel to the handle that last took it. Volumes are stored as 0 to 1 and converted to mixer
 * units when they are applied.
 */
#include "platform/audio/MixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int kChannels = 32;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int mixerVolume(double volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

std::shared_ptr<MixerAudioEngine> MixerAudioEngine::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Log::error(std::string("no audio device: ") + Mix_GetError());
        // Balances the SDL_InitSubSystem above; without an object, no destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<MixerAudioEngine>(new MixerAudioEngine());
}

MixerAudioEngine::~MixerAudioEngine() {
    // Playback halts before the data it reads is freed, and the device closes after that, undoing
    // open in reverse order.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : effects_) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [path, tune] : musics_) {
        Mix_FreeMusic(tune);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

_Mix_Music* MixerAudioEngine::music(std::string_view path) {
    const auto found = musics_.find(path);
    if (found != musics_.end()) {
        return found->second;
    }
    Mix_Music* tune = Mix_LoadMUS(std::string(path).c_str());
    // A failed load is not cached, so the next call tries the file again.
    if (tune == nullptr) {
        Log::error("music not playable: " + std::string(path));
        return nullptr;
    }
    musics_.emplace(std::string(path), tune);
    return tune;
}

Mix_Chunk* MixerAudioEngine::effect(std::string_view path) {
    const auto found = effects_.find(path);
    if (found != effects_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(std::string(path).c_str());
    if (chunk == nullptr) {
        Log::error("sound effect not playable: " + std::string(path));
        return nullptr;
    }
    effects_.emplace(std::string(path), chunk);
    return chunk;
}

void MixerAudioEngine::preloadMusic(std::string_view path) {
    music(path);
}

void MixerAudioEngine::playMusic(std::string_view path, bool loop) {
    if (Mix_Music* tune = music(path)) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
        // Mix_PlayMusic counts plays, so 1 means once; -1 loops for ever.
        Mix_PlayMusic(tune, loop ? -1 : 1);
    }
}

void MixerAudioEngine::stopMusic() {
    Mix_HaltMusic();
}

void MixerAudioEngine::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioEngine::resumeMusic() {
    if (Mix_PausedMusic() != 0) {
        Mix_ResumeMusic();
    }
}

bool MixerAudioEngine::isMusicPlaying() const {
    // Mix_PlayingMusic still reports paused music as playing, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudioEngine::setMusicVolume(double volume) {
    musicVolume_ = std::clamp(volume, 0.0, 1.0);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void MixerAudioEngine::preloadEffect(std::string_view path) {
    effect(path);
}

AudioEngine::EffectHandle MixerAudioEngine::playEffect(std::string_view path, bool loop) {
    Mix_Chunk* chunk = effect(path);
    if (chunk == nullptr) {
        // No play is given handle 0, so the other effect methods find no channel for it.
        return 0;
    }
    // Here the last argument counts repeats after the first play, so 0 means once. The leading -1
    // asks for a free channel.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        Log::error("no free channel for " + std::string(path));
        return 0;
    }
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    const EffectHandle handle = nextHandle_++;
    // Replaces the entry of an effect that ended on this channel, so the older handle no longer
    // matches.
    channelHandles_[channel] = handle;
    return handle;
}

int MixerAudioEngine::channelOf(EffectHandle handle) const {
    for (const auto& [channel, owner] : channelHandles_) {
        // An effect that ends by itself leaves its entry behind, which Mix_Playing filters out. A
        // paused channel still counts as playing, so resumeEffect can find it.
        if (owner == handle && Mix_Playing(channel) != 0) {
            return channel;
        }
    }
    return -1;
}

void MixerAudioEngine::stopEffect(EffectHandle handle) {
    const int channel = channelOf(handle);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channelHandles_.erase(channel);
    }
}

void MixerAudioEngine::pauseEffect(EffectHandle handle) {
    const int channel = channelOf(handle);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void MixerAudioEngine::resumeEffect(EffectHandle handle) {
    const int channel = channelOf(handle);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void MixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    channelHandles_.clear();
}

void MixerAudioEngine::setEffectsVolume(double volume) {
    effectsVolume_ = std::clamp(volume, 0.0, 1.0);
    // May also touch channels whose effect has ended; playEffect sets the volume again when it
    // reuses them.
    for (const auto& [channel, handle] : channelHandles_) {
        Mix_Volume(channel, mixerVolume(effectsVolume_));
    }
}

}  // namespace platform
