/*
 * Checks the audio engine that records calls, through which other tests can ask what was played.
 * Music is a single track with a state, while effects are told apart by the handles playEffect
 * returns. The last test covers the engine the whole program shares, which install replaces.
 */
#include "platform/audio/RecordingAudioEngine.h"

#include <gtest/gtest.h>

namespace {

using platform::AudioAction;
using platform::AudioEngine;
using platform::MusicState;
using platform::RecordingAudioEngine;

TEST(RecordingAudioEngine, KeepsWhatWasPlayedAndAtWhichVolume) {
    RecordingAudioEngine audio;
    // The volumes are set before playing because a record keeps the volume in force when the sound
    // started.
    audio.setMusicVolume(0.4);
    audio.setEffectsVolume(0.7);
    audio.playMusic("/res/sounds/bg.mp3", true);
    const auto handle = audio.playEffect("/res/sounds/coin.mp3", false);

    const auto music = audio.recordsOf(AudioAction::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].path, "/res/sounds/bg.mp3");
    EXPECT_TRUE(music[0].loop);
    EXPECT_DOUBLE_EQ(music[0].volume, 0.4);
    const auto effects = audio.recordsOf(AudioAction::PlayEffect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].handle, handle);
    EXPECT_DOUBLE_EQ(effects[0].volume, 0.7);
    EXPECT_GT(handle, 0);
}

// Resuming has an effect only on paused music. Before the first play and after a stop it leaves
// the state at Stopped, so it cannot restart a track.
TEST(RecordingAudioEngine, MusicPausesResumesAndStops) {
    RecordingAudioEngine audio;
    audio.resumeMusic();
    EXPECT_EQ(audio.musicState(), MusicState::Stopped);
    audio.playMusic("a.mp3", false);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_EQ(audio.musicState(), MusicState::Paused);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    audio.resumeMusic();
    EXPECT_EQ(audio.musicState(), MusicState::Stopped);
}

TEST(RecordingAudioEngine, EffectsStopByHandleOrAllAtOnce) {
    RecordingAudioEngine audio;
    const auto a = audio.playEffect("a.mp3", true);
    const auto b = audio.playEffect("b.mp3", false);
    EXPECT_NE(a, b);
    audio.pauseEffect(a);
    EXPECT_TRUE(audio.isEffectPaused(a));
    audio.resumeEffect(a);
    EXPECT_FALSE(audio.isEffectPaused(a));
    audio.stopEffect(a);
    // Stopping a handle that has already ended is allowed and leaves the other effect running.
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectActive(a));
    EXPECT_TRUE(audio.isEffectActive(b));
    audio.stopAllEffects();
    EXPECT_EQ(audio.activeEffectCount(), 0u);
}

// Values outside the range are moved to the nearest limit and not refused: -0.2 takes the effects
// volume from 1 to 0.
TEST(RecordingAudioEngine, VolumesStayBetweenZeroAndOne) {
    RecordingAudioEngine audio;
    EXPECT_DOUBLE_EQ(audio.musicVolume(), 1);
    EXPECT_DOUBLE_EQ(audio.effectsVolume(), 1);
    audio.setMusicVolume(1.5);
    audio.setEffectsVolume(-0.2);
    EXPECT_DOUBLE_EQ(audio.musicVolume(), 1);
    EXPECT_DOUBLE_EQ(audio.effectsVolume(), 0);
}

TEST(RecordingAudioEngine, IsTheDefaultAudio) {
    auto installed = std::make_shared<RecordingAudioEngine>();
    AudioEngine::install(installed);
    EXPECT_EQ(&AudioEngine::current(), installed.get());
    // Installing null brings back a default engine, which is again a recording one but another
    // object. The local pointer keeps the first engine alive, so comparing the addresses stays
    // meaningful. It also leaves the default in place for the tests that follow.
    AudioEngine::install(nullptr);
    EXPECT_NE(&AudioEngine::current(), installed.get());
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&AudioEngine::current()), nullptr);
}

}  // namespace
