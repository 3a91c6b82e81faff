#include "qorFW/AudioManager.h"

#include <string>

#include "platform/core/Log.h"

namespace qorFW {

AudioManager::AudioManager() = default;

AudioManager::~AudioManager() = default;

std::optional<int> AudioManager::playSound(std::string_view key, bool) {
    platform::Log::error("AudioManager:playSound is not available yet (" + std::string(key) + ")");
    return std::nullopt;
}

}  // namespace qorFW
