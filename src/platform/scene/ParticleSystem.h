#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Node.h"

namespace platform {

class Texture2D;

// A particle effect of a named kind ("explosion", ...): a small emitter whose particles fly
// straight from the node's origin, each at its own angle and speed, change size evenly and fade
// out over their life. An effect of limited duration ends by itself when its last particle
// would have died, and can then remove itself.
class ParticleSystem : public Node {
  public:
    // An end size that keeps each particle at its start size.
    static constexpr double kStartSize = -1;

    // Settings a caller may change; those not changed are the kind's. A variance widens a
    // setting evenly to both sides.
    struct Settings {
        // The most particles alive at once; a limited effect emits this many in its duration.
        int totalParticles = 100;
        std::string texture;
        // Degrees from the x axis, counter-clockwise.
        double angle = 90;
        double angleVariance = 0;
        // Points a second.
        double speed = 0;
        double speedVariance = 0;
        // Width and height in points.
        double startSize = 0;
        double startSizeVariance = 0;
        double endSize = 0;
        // Seconds of emission; below 0 for ever.
        double duration = -1;
        // Seconds a particle lives.
        double life = 0;
        double lifeVariance = 0;
    };

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        double size = 0;
        double sizePerSecond = 0;
        double age = 0;
        double life = 0;
    };

    // The kind "explosion" emits for 0.1 s in every direction, at 70 points a second varying by
    // 40, particles of 15 points varying by 10 that keep their size and live 5 s varying by 2;
    // other kinds emit for ever. The effect starts at once.
    static std::shared_ptr<ParticleSystem> create(std::string_view effect);

    const std::string& effect() const { return effect_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

    // Starts (again) with no particle; a limited effect ends after its duration and the
    // longest life of its particles.
    void start();
    // Ends the effect at once: its particles are gone.
    void stop();
    bool isActive() const { return active_; }

    // The particles alive, in the node's coordinates.
    const std::vector<Particle>& particles() const { return particles_; }
    // Full at birth, clear at the end of its life.
    static std::uint8_t opacityOf(const Particle& particle);
    // The picture of the particles; nullptr without one (a particle is then a plain square).
    std::shared_ptr<Texture2D> texture() const;

  private:
    void step(double dt);
    void emit(int count);
    Particle born();
    long dueCount() const;
    bool ended() const;
    void finished();

    std::string effect_;
    Settings settings_;
    bool autoRemove_ = false;
    bool active_ = false;
    Scheduler::TimerId stepTimer_ = 0;
    double elapsed_ = 0;
    long emitted_ = 0;
    std::vector<Particle> particles_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace platform
