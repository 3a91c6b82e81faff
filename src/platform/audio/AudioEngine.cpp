/*
 * Keeps the current engine in one function-local static, built as a recorder on first use.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/RecordingAudioEngine.h"

namespace platform {
namespace {

std::shared_ptr<AudioEngine>& installed() {
    static std::shared_ptr<AudioEngine> engine = std::make_shared<RecordingAudioEngine>();
    return engine;
}

}  // namespace

// The reference does not keep the engine alive, so fetch it again after install has replaced the
// engine.
AudioEngine& AudioEngine::current() {
    return *installed();
}

std::shared_ptr<AudioEngine> AudioEngine::install(std::shared_ptr<AudioEngine> engine) {
    auto previous = std::move(installed());
    installed() = engine ? std::move(engine) : std::make_shared<RecordingAudioEngine>();
    return previous;
}

}  // namespace platform
