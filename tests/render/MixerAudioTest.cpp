#include "platform/audio/MixerAudioEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

void putLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// One second of a quiet square wave, 16-bit mono PCM at 22050 Hz.
void writeWav(const std::string& path) {
    constexpr std::uint32_t kRate = 22050;
    std::vector<std::int16_t> samples(kRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / 50) % 2 == 0 ? 2000 : -2000;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    putLittle(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);  // PCM
    putLittle(out, 1, 2);  // mono
    putLittle(out, kRate, 4);
    putLittle(out, kRate * 2, 4);
    putLittle(out, 2, 2);
    putLittle(out, 16, 2);
    out << "data";
    putLittle(out, dataBytes, 4);
    for (const auto s : samples) {
        putLittle(out, static_cast<std::uint16_t>(s), 2);
    }
}

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine = platform::MixerAudioEngine::open();
        if (!engine) {
            // Sound is the one facility a machine may lack for good: without even SDL's dummy
            // device there is nothing to play into, so the test is skipped, not failed.
            GTEST_SKIP() << "no audio device, not even SDL's dummy one: nothing to play into";
        }
        writeWav(dir.file("tone.wav"));
    }

    testing_support::TempDir dir;
    std::shared_ptr<platform::MixerAudioEngine> engine;
};

TEST_F(MixerAudioTest, MusicPlaysPausesResumesAndStops) {
    engine->playMusic(dir.file("tone.wav"), true);
    EXPECT_TRUE(engine->isMusicPlaying());
    engine->pauseMusic();
    EXPECT_FALSE(engine->isMusicPlaying());
    engine->resumeMusic();
    EXPECT_TRUE(engine->isMusicPlaying());
    engine->setMusicVolume(1.5);
    EXPECT_DOUBLE_EQ(engine->musicVolume(), 1.0);
    engine->stopMusic();
    engine->resumeMusic();  // stopped music stays stopped
    EXPECT_FALSE(engine->isMusicPlaying());
}

TEST_F(MixerAudioTest, EffectsHaveHandlesAndMissingFilesPlayNothing) {
    const auto first = engine->playEffect(dir.file("tone.wav"), true);
    const auto second = engine->playEffect(dir.file("tone.wav"), false);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    engine->setEffectsVolume(-1);
    EXPECT_DOUBLE_EQ(engine->effectsVolume(), 0.0);
    engine->stopEffect(first);
    engine->stopEffect(first);  // already stopped: ignored
    engine->stopEffect(9999);
    engine->stopAllEffects();

    testing_support::LogCapture log;
    EXPECT_EQ(engine->playEffect(dir.file("missing.wav"), false), 0);
    engine->playMusic(dir.file("missing.ogg"), true);
    EXPECT_FALSE(engine->isMusicPlaying());
    EXPECT_TRUE(log.contains("not playable"));
}

}  // namespace
