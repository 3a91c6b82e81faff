#include "platform/scene/ParticleSystem.h"

namespace platform {

std::shared_ptr<ParticleSystem> ParticleSystem::create(std::string_view effect) {
    auto system = std::make_shared<ParticleSystem>();
    system->effect_ = effect;
    if (effect == "explosion") {
        system->settings_.duration = 0.1;
        system->settings_.life = 7;
    }
    system->start();
    return system;
}

void ParticleSystem::start() {
    stop();
    active_ = true;
    if (settings_.duration >= 0) {
        endTimer_ =
            scheduleOnce([this](double) { finished(); }, settings_.duration + settings_.life);
    }
}

void ParticleSystem::stop() {
    active_ = false;
    if (endTimer_ != 0) {
        unschedule(endTimer_);
        endTimer_ = 0;
    }
}

void ParticleSystem::finished() {
    endTimer_ = 0;
    active_ = false;
    if (autoRemove_) {
        removeFromParent();
    }
}

}  // namespace platform
