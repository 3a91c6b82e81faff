/*
 * Checks the sound player against a recording audio engine, which notes the requests it gets
 * instead of leaving them to be heard. Volumes flow from the stored preferences into the player
 * when it is constructed and on to the engine at init, so preferences have to be written before a
 * player is made. Keys are looked up in the global sound table, and the result of a play tells an
 * unknown key, a missing file and a started sound apart. The sound switch, the table and the
 * installed engine are global, so the fixture sets them up and puts them back around each test.
 */
#include "qorFW/AudioManager.h"

#include <gtest/gtest.h>

#include "UiResources.h"
#include "buildGlobals/config.h"
#include "platform/audio/RecordingAudioEngine.h"
#include "platform/storage/Preferences.h"
#include "qorFW/init.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

namespace {

using platform::AudioAction;
using platform::MusicState;

class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::AudioEngine::install(audio);
        app::CONFIG_USE_SOUND = true;
        resources.addFile("sounds/coin.mp3");
        resources.addFile("sounds/lobby_bg.mp3");
        // The key "gone" names a file that is not registered with the resources, which gives the
        // tests a known key without a file behind it.
        audio_sounds_table = qor::Value::record(
            {{"sound",
              qor::Value::record({{"coin", "sounds/coin.mp3"}, {"gone", "sounds/missing.mp3"}})},
             {"music", qor::Value::record({{"lobby", "sounds/lobby_bg.mp3"}})}});
    }
    void TearDown() override {
        platform::AudioEngine::install(nullptr);
        app::CONFIG_USE_SOUND = true;
        audio_sounds_table = qor::Value();
    }

    // A sound player made and initialised with the volumes stored now.
    std::unique_ptr<qorFW::AudioManager> player() {
        auto made = std::make_unique<qorFW::AudioManager>();
        made->init();
        return made;
    }

    testing_support::TestClock time;
    testing_support::LogCapture log;
    testing_support::WritableFolder folder;
    ui_testing::UiResources resources;
    // Shared with the installed engine, so the tests can read what the player asked for.
    std::shared_ptr<platform::RecordingAudioEngine> audio =
        std::make_shared<platform::RecordingAudioEngine>();
};

// A volume that has not been stored counts as 1, not 0, so a fresh installation is audible.
TEST_F(AudioManagerTest, MissingPreferencesGiveFullVolumes) {
    const auto sound = player();
    EXPECT_DOUBLE_EQ(sound->fEffectVal, 1);
    EXPECT_DOUBLE_EQ(sound->fMusicVal, 1);
    EXPECT_DOUBLE_EQ(audio->musicVolume(), 1);
    EXPECT_DOUBLE_EQ(audio->effectsVolume(), 1);
    EXPECT_TRUE(log.contains("=====================AudioManager:init"));
}

TEST_F(AudioManagerTest, ConstructionReadsTheVolumesAndInitAppliesThem) {
    auto& preferences = platform::Preferences::shared();
    preferences.setFloat("game_effect_value", 0.25);
    preferences.setFloat("game_audio_value", 0.75);
    qorFW::AudioManager sound;
    EXPECT_DOUBLE_EQ(sound.fEffectVal, 0.25);
    EXPECT_DOUBLE_EQ(sound.fMusicVal, 0.75);
    // Construction reads the volumes but must not touch the engine. The first requests come from
    // init.
    EXPECT_TRUE(audio->records().empty());
    sound.init();
    EXPECT_DOUBLE_EQ(audio->effectsVolume(), 0.25);
    EXPECT_DOUBLE_EQ(audio->musicVolume(), 0.75);

    preferences.setFloat("game_effect_value", 0.5);
    preferences.erase("game_audio_value");
    // Reads both preferences again and applies them at once. The erased music volume falls back to
    // 1.
    sound.resetMusicSoundValue();
    EXPECT_DOUBLE_EQ(audio->effectsVolume(), 0.5);
    EXPECT_DOUBLE_EQ(audio->musicVolume(), 1);
}

TEST_F(AudioManagerTest, MusicVolumeZeroPausesAndRaisingItResumes) {
    const auto sound = player();
    sound->playMusic("lobby", true);
    EXPECT_TRUE(sound->isMusicPlaying());
    EXPECT_EQ(audio->musicPath(), resources.path("sounds/lobby_bg.mp3"));
    EXPECT_TRUE(audio->musicLoops());

    // Volume 0 pauses the music instead of stopping it, so raising the volume can resume the same
    // track.
    sound->SetAudioValue(0, "game_audio_value");
    EXPECT_EQ(audio->musicState(), MusicState::Paused);
    EXPECT_DOUBLE_EQ(audio->musicVolume(), 0);
    sound->SetAudioValue(0.5, "game_audio_value");
    EXPECT_EQ(audio->musicState(), MusicState::Playing);
    EXPECT_DOUBLE_EQ(audio->musicVolume(), 0.5);
    EXPECT_DOUBLE_EQ(sound->fMusicVal, 0.5);

    // Clearing the records here limits the next checks to changes between two volumes above zero,
    // which must neither pause nor resume.
    audio->clearRecords();
    sound->SetAudioValue(0.3);
    sound->SetAudioValue(0.5);
    EXPECT_TRUE(audio->recordsOf(AudioAction::ResumeMusic).empty());
    EXPECT_TRUE(audio->recordsOf(AudioAction::PauseMusic).empty());
    EXPECT_DOUBLE_EQ(audio->musicVolume(), 0.5);
    // Nothing is stored: the settings screen stores the volumes.
    EXPECT_FALSE(platform::Preferences::shared().has("game_audio_value"));
}

TEST_F(AudioManagerTest, EffectsObeyTheirOwnVolume) {
    const auto sound = player();
    sound->SetAudioValue(0.8);
    sound->SetEffectValue(0.3, "game_effect_value");
    sound->playMusic("lobby");
    const auto handle = sound->playSound("coin");
    ASSERT_TRUE(handle);
    EXPECT_GT(*handle, 0);
    const auto plays = audio->recordsOf(AudioAction::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, resources.path("sounds/coin.mp3"));
    // The effect is played at its own volume of 0.3, while the music started at 0.8, the value set
    // before it was played.
    EXPECT_DOUBLE_EQ(plays[0].volume, 0.3);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_DOUBLE_EQ(audio->recordsOf(AudioAction::PlayMusic)[0].volume, 0.8);
    // Silencing the effects leaves the volume and the state of the music alone.
    sound->SetEffectValue(0);
    EXPECT_DOUBLE_EQ(audio->effectsVolume(), 0);
    EXPECT_DOUBLE_EQ(audio->musicVolume(), 0.8);
    EXPECT_TRUE(sound->isMusicPlaying());
}

TEST_F(AudioManagerTest, PlaySoundResultsByKey) {
    const auto sound = player();
    // The results differ by cause: -1 for a key missing from the table, 0 for a key whose file
    // cannot be found, and a positive handle for a sound that started.
    EXPECT_EQ(sound->playSound("audio_menu"), -1);
    log.clear();
    EXPECT_EQ(sound->playSound("gone"), 0);
    EXPECT_EQ(sound->playSound("gone"), 0);
    // Two failed plays leave one line, so a sound that is requested often does not flood the log.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[INFO] sound not found: sounds/missing.mp3"})
        << "once a file";
    EXPECT_TRUE(audio->recordsOf(AudioAction::PlayEffect).empty());
    // Keys added to the table after init are found.
    audio_sounds_table["sound"]["audio_menu"] = "sounds/coin.mp3";
    // value_or(0) turns an empty result into 0, so the check fails for it as well as for the two
    // failure codes.
    EXPECT_GT(sound->playSound("audio_menu").value_or(0), 0);
}

// The map holds one handle for a key, that of the latest looping play, and plays without a loop
// are not entered. After two loops of "coin" it holds the second handle, and stopLoop acts on that
// one. The entry stays in the map after the stop.
TEST_F(AudioManagerTest, LoopingPlaysAreRememberedByKey) {
    const auto sound = player();
    const auto once = sound->playSound("coin", false);
    EXPECT_TRUE(sound->playbackHandle.empty());
    const auto first = sound->playSound("coin", true);
    const auto second = sound->playSound("coin", true);
    ASSERT_TRUE(first && second && once);
    EXPECT_EQ(sound->playbackHandle.at("coin"), *second);
    sound->stopLoop("coin");
    EXPECT_FALSE(audio->isEffectActive(*second));
    EXPECT_TRUE(audio->isEffectActive(*first));
    EXPECT_EQ(sound->playbackHandle.at("coin"), *second);
    const auto stops = audio->recordsOf(AudioAction::StopEffect);
    // One stopLoop call sends the stop request twenty times for the same handle.
    EXPECT_EQ(stops.size(), 20u);
    EXPECT_TRUE(log.contains("WIll stop sound effect for:\tcoin"));
    EXPECT_TRUE(log.contains("the sound handler for \tcoin"));
    sound->stopLoop("unknown");
    // The total is still 20, so an unknown key sends no stop request.
    EXPECT_EQ(audio->recordsOf(AudioAction::StopEffect).size(), 20u);
}

// The stop requests are repeated on purpose-built counts: twenty for the effects and ten for the
// music. Changing the number of repeats in the player means changing these figures too.
TEST_F(AudioManagerTest, StopsAskTheAudioRepeatedly) {
    const auto sound = player();
    sound->playSound("coin", true);
    sound->playMusic("lobby", true);
    sound->stopAllSounds();
    sound->stopMusic();
    EXPECT_EQ(audio->recordsOf(AudioAction::StopAllEffects).size(), 20u);
    EXPECT_EQ(audio->recordsOf(AudioAction::StopMusic).size(), 10u);
    EXPECT_EQ(audio->activeEffectCount(), 0u);
    EXPECT_FALSE(sound->isMusicPlaying());
}

// An unknown music key is ignored without a log line, whereas a sound file that cannot be found is
// reported.
TEST_F(AudioManagerTest, UnknownMusicDoesNothing) {
    const auto sound = player();
    log.clear();
    sound->playMusic("none", true);
    EXPECT_TRUE(audio->recordsOf(AudioAction::PlayMusic).empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioManagerTest, SoundSwitchedOffPlaysNothing) {
    // Switched off before the player is made, because init checks the switch as well: it then
    // sends no volumes, logs nothing and leaves audiotable nil.
    app::CONFIG_USE_SOUND = false;
    const auto sound = player();
    EXPECT_FALSE(sound->playSound("coin"));
    // With sound off even an unknown key gives an empty result, not -1, so callers can tell a
    // disabled player from a bad key.
    EXPECT_FALSE(sound->playSound("audio_menu"));
    sound->playMusic("lobby", true);
    EXPECT_TRUE(audio->records().empty());
    EXPECT_FALSE(log.contains("AudioManager:init"));
    EXPECT_TRUE(sound->audiotable.isNil());
}

}  // namespace
