#include "qorFW/AudioManager.h"

#include <string>

#include "platform/core/Log.h"

namespace qorFW {
namespace {

void notAvailable(std::string_view operation) {
    platform::Log::error("AudioManager:" + std::string(operation) + " is not available yet");
}

}  // namespace

AudioManager::AudioManager() = default;

AudioManager::~AudioManager() = default;

std::optional<int> AudioManager::playSound(std::string_view key, bool) {
    platform::Log::error("AudioManager:playSound is not available yet (" + std::string(key) + ")");
    return std::nullopt;
}

void AudioManager::playMusic(std::string_view key, bool) {
    notAvailable("playMusic (" + std::string(key) + ")");
}

void AudioManager::stopMusic() {
    notAvailable("stopMusic");
}

bool AudioManager::isMusicPlaying() const {
    return false;
}

void AudioManager::resetMusicSoundValue() {
    notAvailable("resetMusicSoundValue");
}

}  // namespace qorFW
