/*
 * Plays effects and music by key: the key is looked up in audiotable, resolved to a file path and
 * handed to the current audio engine. The constructor reads the volumes from the preferences,
 * while init passes them to the engine and sets the table. Handles of looping effects are kept by
 * key, so that stopLoop can find them later.
 */
#include "qorFW/AudioManager.h"

#include <utility>

#include "buildGlobals/config.h"
#include "platform/core/Log.h"
#include "platform/scene/ResourceResolver.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

// The audio facility is asked this many times to make sure a stop takes.
constexpr int kEffectStopRepeats = 20;
constexpr int kMusicStopRepeats = 10;

platform::AudioEngine& audio() {
    return platform::AudioEngine::current();
}

}  // namespace

AudioManager::AudioManager() {
    readVolumes();
}

void AudioManager::readVolumes() {
    const auto& preferences = platform::Preferences::shared();
    fEffectVal = preferences.getFloat(kEffectValueKey, 1);
    fMusicVal = preferences.getFloat(kMusicValueKey, 1);
}

void AudioManager::applyVolumes() {
    audio().setEffectsVolume(fEffectVal);
    audio().setMusicVolume(fMusicVal);
}

void AudioManager::init() {
    // With sound turned off the table is not set either; playSound and playMusic test the same
    // switch.
    if (!app::CONFIG_USE_SOUND) {
        return;
    }
    printx("=====================AudioManager:init");
    applyVolumes();
    audiotable = audio_sounds_table;
}

// Nothing is stored in the preferences here, so resetMusicSoundValue goes back to the saved
// volume.
void AudioManager::SetEffectValue(double volume, std::string_view) {
    fEffectVal = volume;
    audio().setEffectsVolume(volume);
}

void AudioManager::SetAudioValue(double volume, std::string_view) {
    // Volume 0 pauses the music, and leaving 0 resumes it: 0.5 to 0 pauses, 0 to 0.3 resumes, 0.3
    // to 0.6 just sets the volume. The test needs the old fMusicVal, so the field is updated
    // afterwards.
    if (volume == 0) {
        audio().pauseMusic();
    } else if (fMusicVal == 0) {
        audio().resumeMusic();
    }
    fMusicVal = volume;
    audio().setMusicVolume(volume);
}

std::string AudioManager::filePath(std::string_view part, std::string_view key) const {
    const qor::Value file = audiotable[part][key];
    // An entry that is not text gives an empty path, which callers treat like a file that was not
    // found.
    if (!file.isText()) {
        return {};
    }
    std::string path = platform::ResourceResolver::fullPath(file.asText());
    if (path.empty()) {
        platform::Log::infoOnce("sound not found: " + file.asText());
    }
    return path;
}

std::optional<platform::AudioEngine::EffectHandle> AudioManager::playSound(std::string_view key,
                                                                           bool loop) {
    if (!app::CONFIG_USE_SOUND) {
        return std::nullopt;
    }
    // The result tells the cases apart: nullopt when sound is off, -1 for an unknown key, 0 when
    // no file is found, otherwise the engine's handle.
    if (std::as_const(audiotable)["sound"][key].isNil()) {
        return -1;
    }
    const std::string path = filePath("sound", key);
    if (path.empty()) {
        return 0;
    }
    const auto handle = audio().playEffect(path, loop);
    // One-shot effects are not remembered, so stopLoop finds no entry for them.
    if (loop) {
        playbackHandle.insert_or_assign(std::string(key), handle);
    }
    return handle;
}

void AudioManager::stopLoop(std::string_view key) {
    printx("WIll stop sound effect for:", key);
    const auto it = playbackHandle.find(key);
    if (it == playbackHandle.end()) {
        return;
    }
    printx("the sound handler for ", key);
    var_dump(it->second);
    for (int i = 0; i < kEffectStopRepeats; ++i) {
        audio().stopEffect(it->second);
    }
}

void AudioManager::stopAllSounds() {
    for (int i = 0; i < kEffectStopRepeats; ++i) {
        audio().stopAllEffects();
    }
}

void AudioManager::playMusic(std::string_view key, bool loop) {
    // Each early return leaves music that is already playing as it is.
    if (!app::CONFIG_USE_SOUND || std::as_const(audiotable)["music"][key].isNil()) {
        return;
    }
    const std::string path = filePath("music", key);
    if (path.empty()) {
        return;
    }
    audio().playMusic(path, loop);
}

void AudioManager::stopMusic() {
    for (int i = 0; i < kMusicStopRepeats; ++i) {
        audio().stopMusic();
    }
}

bool AudioManager::isMusicPlaying() const {
    return audio().isMusicPlaying();
}

void AudioManager::resetMusicSoundValue() {
    // Reading comes first, since applyVolumes sends whatever the two fields hold.
    readVolumes();
    applyVolumes();
}

}  // namespace qorFW
