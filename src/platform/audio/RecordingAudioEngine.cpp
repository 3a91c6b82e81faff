/*
 * Keeps the state of music and effects in memory and appends a record of each command instead of
 * making sound. Commands change the state first and record afterwards, so a record carries the
 * volume in force after the call. Commands without effect on the state, such as pausing stopped
 * music, are recorded too. No effect ends by itself here: it stays in effects_ until it is
 * stopped, even when it does not loop.
 */
#include "platform/audio/RecordingAudioEngine.h"

#include <algorithm>

namespace platform {
namespace {

double clampVolume(double volume) {
    return std::clamp(volume, 0.0, 1.0);
}

}  // namespace

void RecordingAudioEngine::recordMusic(AudioAction action, std::string_view path, bool loop) {
    // Music has no handle, so 0 takes its place.
    records_.push_back({action, std::string(path), loop, 0, musicVolume_});
}

void RecordingAudioEngine::recordEffect(AudioAction action, EffectHandle handle,
                                        std::string_view path, bool loop) {
    records_.push_back({action, std::string(path), loop, handle, effectsVolume_});
}

// Returns copies in the order of the calls, unaffected by later records.
std::vector<AudioRecord> RecordingAudioEngine::recordsOf(AudioAction action) const {
    std::vector<AudioRecord> out;
    std::copy_if(records_.begin(), records_.end(), std::back_inserter(out),
                 [action](const AudioRecord& record) { return record.action == action; });
    return out;
}

// ---- music ----------------------------------------------------------------------------------

void RecordingAudioEngine::preloadMusic(std::string_view path) {
    recordMusic(AudioAction::PreloadMusic, path);
}

void RecordingAudioEngine::playMusic(std::string_view path, bool loop) {
    music_ = MusicState::Playing;
    musicPath_ = path;
    musicLoop_ = loop;
    recordMusic(AudioAction::PlayMusic, path, loop);
}

void RecordingAudioEngine::stopMusic() {
    // The path and loop flag of the last music stay as they were.
    music_ = MusicState::Stopped;
    recordMusic(AudioAction::StopMusic);
}

void RecordingAudioEngine::pauseMusic() {
    // Stopped music must not become paused, or resumeMusic would bring it back to life.
    if (music_ == MusicState::Playing) {
        music_ = MusicState::Paused;
    }
    recordMusic(AudioAction::PauseMusic);
}

void RecordingAudioEngine::resumeMusic() {
    if (music_ == MusicState::Paused) {
        music_ = MusicState::Playing;
    }
    recordMusic(AudioAction::ResumeMusic);
}

void RecordingAudioEngine::setMusicVolume(double volume) {
    // Cut before recording: a call with 1.5 leaves a record with 1.0.
    musicVolume_ = clampVolume(volume);
    recordMusic(AudioAction::SetMusicVolume);
}

// ---- effects --------------------------------------------------------------------------------

void RecordingAudioEngine::preloadEffect(std::string_view path) {
    recordEffect(AudioAction::PreloadEffect, 0, path);
}

AudioEngine::EffectHandle RecordingAudioEngine::playEffect(std::string_view path, bool loop) {
    // Handles are not reused, so an old one cannot reach a later effect.
    const EffectHandle handle = nextHandle_++;
    effects_[handle] = Effect{std::string(path), loop, false};
    recordEffect(AudioAction::PlayEffect, handle, path, loop);
    return handle;
}

void RecordingAudioEngine::stopEffect(EffectHandle handle) {
    // Erasing an unknown handle changes nothing.
    effects_.erase(handle);
    recordEffect(AudioAction::StopEffect, handle);
}

void RecordingAudioEngine::pauseEffect(EffectHandle handle) {
    // Looked up with find, since operator[] would create an effect for an unknown handle.
    if (const auto it = effects_.find(handle); it != effects_.end()) {
        it->second.paused = true;
    }
    recordEffect(AudioAction::PauseEffect, handle);
}

void RecordingAudioEngine::resumeEffect(EffectHandle handle) {
    if (const auto it = effects_.find(handle); it != effects_.end()) {
        it->second.paused = false;
    }
    recordEffect(AudioAction::ResumeEffect, handle);
}

void RecordingAudioEngine::stopAllEffects() {
    // nextHandle_ keeps counting, so handles given out earlier stay dead.
    effects_.clear();
    recordEffect(AudioAction::StopAllEffects, 0);
}

void RecordingAudioEngine::setEffectsVolume(double volume) {
    effectsVolume_ = clampVolume(volume);
    recordEffect(AudioAction::SetEffectsVolume, 0);
}

bool RecordingAudioEngine::isEffectPaused(EffectHandle handle) const {
    const auto it = effects_.find(handle);
    // Also false for a handle that was stopped or never given out.
    return it != effects_.end() && it->second.paused;
}

}  // namespace platform
