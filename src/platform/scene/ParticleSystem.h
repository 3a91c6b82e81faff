#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Node.h"

namespace platform {

// A particle effect of a named kind ("explosion", ...). It is started and stopped; the
// particles themselves are the renderer's business. An effect of limited duration ends by
// itself when its last particle would have died, and can then remove itself.
class ParticleSystem : public Node {
  public:
    // Settings a caller may change; those not changed are the kind's.
    struct Settings {
        int totalParticles = 100;
        std::string texture;
        double speed = 0;
        double speedVariance = 0;
        double startSize = 0;
        double startSizeVariance = 0;
        double endSize = 0;
        // Seconds of emission; below 0 for ever.
        double duration = -1;
        // The longest a particle lives.
        double life = 0;
    };

    // The kind "explosion" emits for 0.1 s and its particles live up to 7 s; other kinds emit
    // for ever. The effect starts at once.
    static std::shared_ptr<ParticleSystem> create(std::string_view effect);

    const std::string& effect() const { return effect_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

    // Starts (again); a limited effect ends after its duration and its particles' life.
    void start();
    void stop();
    bool isActive() const { return active_; }

  private:
    void finished();

    std::string effect_;
    Settings settings_;
    bool autoRemove_ = false;
    bool active_ = false;
    Scheduler::TimerId endTimer_ = 0;
};

}  // namespace platform
