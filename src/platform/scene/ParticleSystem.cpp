/*
 * Runs a particle effect from one repeating timer. start() clears the state and schedules step(),
 * which ages and moves the living particles, drops the dead, and emits what dueCount() says is
 * owed beyond emitted_. When ended() turns true, the same step stops the effect and may remove the
 * node. Settings are read afresh as the effect runs, so a change acts on later births without
 * touching particles already flying.
 */
#include "platform/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/Director.h"

namespace platform {
namespace {

// Rounding slack when the due count of particles is a whole number in theory.
constexpr double kCountSlack = 1e-9;

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(std::string_view effect) {
    auto system = std::make_shared<ParticleSystem>();
    system->effect_ = effect;
    if (effect == "explosion") {
        Settings& s = system->settings_;
        s.duration = 0.1;
        s.angle = 90;
        s.angleVariance = 360;
        s.speed = 70;
        s.speedVariance = 40;
        s.startSize = 15;
        s.startSizeVariance = 10;
        s.endSize = kStartSize;
        s.life = 5;
        s.lifeVariance = 2;
    }
    system->start();
    return system;
}

void ParticleSystem::start() {
    // Drops a timer left from an earlier start; without this a restart would step the effect twice
    // per tick.
    stop();
    active_ = true;
    stepTimer_ = schedule([this](double dt) { step(dt); }, 0);
}

void ParticleSystem::stop() {
    active_ = false;
    elapsed_ = 0;
    emitted_ = 0;
    particles_.clear();
    if (stepTimer_ != 0) {
        unschedule(stepTimer_);
        stepTimer_ = 0;
    }
}

std::uint8_t ParticleSystem::opacityOf(const Particle& particle) {
    if (particle.life <= 0) {
        return 0;
    }
    // With a life of 4 s and an age of 1 s, 0.75 is left, which gives 191.
    const double left = std::clamp(1 - particle.age / particle.life, 0.0, 1.0);
    return static_cast<std::uint8_t>(std::lround(255 * left));
}

std::shared_ptr<Texture2D> ParticleSystem::texture() const {
    if (settings_.texture.empty()) {
        return nullptr;
    }
    return Director::shared().textureCache().addImage(settings_.texture);
}

void ParticleSystem::step(double dt) {
    elapsed_ += dt;
    for (auto& p : particles_) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
        p.size = std::max(0.0, p.size + p.sizePerSecond * dt);
    }
    // The dead go before the emission, so their places under totalParticles are free for the
    // newborn, which start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    emit(static_cast<int>(dueCount() - emitted_));
    if (ended()) {
        // Must stay the last step: removal from the parent may release the last owner of this
        // node.
        finished();
    }
}

void ParticleSystem::emit(int count) {
    // emitted_ also counts births skipped because the effect is full, so they are not made up
    // later. A negative count emits nothing.
    for (int i = 0; i < count; ++i, ++emitted_) {
        if (static_cast<int>(particles_.size()) < settings_.totalParticles) {
            particles_.push_back(born());
        }
    }
}

ParticleSystem::Particle ParticleSystem::born() {
    std::uniform_real_distribution<double> spread(-1, 1);
    const auto varied = [&](double value, double variance) {
        return value + variance * spread(random_);
    };
    const double angle = varied(settings_.angle, settings_.angleVariance) * std::numbers::pi / 180;
    const double speed = varied(settings_.speed, settings_.speedVariance);
    Particle p;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.size = std::max(0.0, varied(settings_.startSize, settings_.startSizeVariance));
    p.life = std::max(0.0, varied(settings_.life, settings_.lifeVariance));
    // Exactly kStartSize makes the rate below 0; another negative end size shrinks the particle to
    // nothing.
    const double end = settings_.endSize == kStartSize ? p.size : std::max(0.0, settings_.endSize);
    p.sizePerSecond = p.life > 0 ? (end - p.size) / p.life : 0;
    return p;
}

// A limited effect spreads its particles evenly over its duration (all at once without one);
// an endless one emits about its total in a particle's life, so that about as many stay alive.
long ParticleSystem::dueCount() const {
    const Settings& s = settings_;
    if (s.duration == 0) {
        return s.totalParticles;
    }
    const bool limited = s.duration > 0;
    const double span = limited ? s.duration : s.life;
    const double rate = span > 0 ? s.totalParticles / span : s.totalParticles;
    const double emitting = limited ? std::min(elapsed_, s.duration) : elapsed_;
    // An explosion of 100 particles in 0.1 s has a rate of 1000, so 16 are due after 0.016 s.
    const auto due = static_cast<long>(std::floor(rate * emitting + kCountSlack));
    return limited ? std::min<long>(due, s.totalParticles) : due;
}

bool ParticleSystem::ended() const {
    // Counts on the longest possible life: 0.1 + 5 + 2 = 7.1 s for an explosion. A negative
    // duration never ends.
    return settings_.duration >= 0 &&
           elapsed_ >= settings_.duration + settings_.life + settings_.lifeVariance;
}

void ParticleSystem::finished() {
    stop();
    if (autoRemove_) {
        removeFromParent();
    }
}

}  // namespace platform
