// The particle emitter on the virtual clock: how many particles it emits and when, where they
// fly, their sizes and opacity, and how a limited effect ends.
#include "platform/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/TestClock.h"

using namespace platform;

namespace {

// How far a position lies from the origin, whatever the direction.
double distance(const Vec2& p) {
    return std::hypot(p.x, p.y);
}

class ParticleSystemTest : public ::testing::Test {
  protected:
    testing_support::TestClock time;
};

// The star burst of the monkey event: 90 stars of 38 points at 250 points a second varying by
// 60, the explosion's other settings.
TEST_F(ParticleSystemTest, AnExplosionEmitsItsTotalAtOnceAndTheyFlyOutInEveryDirection) {
    auto burst = ParticleSystem::create("explosion");
    // A reference into the emitter: changes made before the first frame apply to the particles
    // born in it.
    auto& s = burst->settings();
    s.totalParticles = 90;
    s.speed = 250;
    s.speedVariance = 60;
    s.startSize = 38;
    s.startSizeVariance = 0;
    EXPECT_TRUE(burst->particles().empty());
    // 90 particles over 0.1 s are 900 a second, so half that time gives 45.
    time.frame(0.05);
    EXPECT_EQ(burst->particles().size(), 45u) << "spread over its 0.1 s";
    time.frame(0.05);
    ASSERT_EQ(burst->particles().size(), 90u);
    time.advance(1.0);
    EXPECT_EQ(burst->particles().size(), 90u) << "none emitted after its duration";
    int quadrants[4] = {};
    for (const auto& p : burst->particles()) {
        EXPECT_DOUBLE_EQ(p.size, 38) << "unchanged to the end";
        EXPECT_GE(p.life, 3);
        EXPECT_LE(p.life, 7);
        const double flown = distance(p.position);
        // The speed lies between 250 - 60 and 250 + 60 and stays constant, so age times 190 and
        // 310 bound the distance; 1e-6 allows for rounding.
        EXPECT_GE(flown, 190 * p.age - 1e-6);
        EXPECT_LE(flown, 310 * p.age + 1e-6);
        EXPECT_LT(ParticleSystem::opacityOf(p), 255);
        EXPECT_GT(ParticleSystem::opacityOf(p), 0);
        // A negative x adds 1 and a negative y adds 2, so (-5, 3) counts in quadrant 1.
        ++quadrants[(p.position.x >= 0 ? 0 : 1) + (p.position.y >= 0 ? 0 : 2)];
    }
    for (const int count : quadrants) {
        EXPECT_GT(count, 0) << "every direction";
    }
    // Brings the clock to 7.3 s. The last particle is born by 0.1 s and lives 7 s at most.
    time.advance(6.2);
    EXPECT_TRUE(burst->particles().empty());
    EXPECT_FALSE(burst->isActive());
}

TEST_F(ParticleSystemTest, SizeChangesEvenlyAndOpacityFadesOverTheLife) {
    auto system = ParticleSystem::create("spark");
    auto& s = system->settings();
    s.totalParticles = 1;
    // With no duration the whole total comes out in the first frame.
    s.duration = 0;
    s.angle = 0;
    s.speed = 100;
    s.startSize = 10;
    s.endSize = 30;
    s.life = 2;
    time.frame(0.1);
    ASSERT_EQ(system->particles().size(), 1u);
    // A particle born in this frame has not aged yet, so it is still fully opaque.
    EXPECT_EQ(ParticleSystem::opacityOf(system->particles()[0]), 255);
    time.advance(1.0);
    // Taken after the clock has moved, as emitting or dropping particles may shift the list. At
    // half its life of 2 s the size is 10 + 20 / 2 = 20 and the opacity about 255 / 2.
    const auto& p = system->particles()[0];
    EXPECT_NEAR(p.size, 20, 1e-9);
    EXPECT_NEAR(p.position.x, 100, 1e-9);
    EXPECT_NEAR(p.position.y, 0, 1e-9);
    EXPECT_NEAR(ParticleSystem::opacityOf(p), 128, 1);
    time.advance(1.1);
    EXPECT_TRUE(system->particles().empty());
}

TEST_F(ParticleSystemTest, AnEndlessEffectKeepsAboutItsTotalAliveUntilStopped) {
    auto rain = ParticleSystem::create("rain");
    auto& s = rain->settings();
    s.totalParticles = 10;
    s.life = 1;
    time.advance(5);
    EXPECT_TRUE(rain->isActive());
    // Ten particles with a life of 1 s balance births against deaths near ten; the range leaves
    // room for the step at which each happens.
    EXPECT_GE(rain->particles().size(), 8u);
    EXPECT_LE(rain->particles().size(), 10u);
    rain->stop();
    EXPECT_TRUE(rain->particles().empty());
    time.advance(1);
    EXPECT_TRUE(rain->particles().empty()) << "a stopped effect emits nothing";
    // Stopping is not final: the same effect emits again after start().
    rain->start();
    time.advance(0.5);
    EXPECT_FALSE(rain->particles().empty());
}

}  // namespace
