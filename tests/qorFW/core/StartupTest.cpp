#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "CoreFixture.h"
#include "app/StageReset.h"
#include "app/ios_main.h"
#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "buildGlobals/distribution.h"
#include "buildGlobals/version_control.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Scheduler.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"

namespace {

class StartupTest : public core_tests::CoreFixture {
  protected:
    StartupTest() {
        writePluginList("com.qorvath.lobby.desktop.base", core_tests::standardPlugins());
    }
};

struct EnvironmentCase {
    std::optional<int> stored;
    bool review;
    int expected;
};

TEST_F(StartupTest, TheLobbyStageTakesTheStoredEnvironment) {
    const EnvironmentCase cases[] = {
        {std::nullopt, false, app::ENV_OFFICIAL},
        {0, false, app::ENV_OFFICIAL},
        {9, false, app::ENV_OFFICIAL},
        {10, false, app::ENV_OFFICIAL},
        {11, false, app::ENV_TEST},
        {12, false, app::ENV_MIRROR},
        {11, true, app::ENV_REVIEW},
        {std::nullopt, true, app::ENV_REVIEW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.value_or(-1)) + (c.review ? " review" : ""));
        auto& preferences = platform::Preferences::shared();
        if (c.stored) {
            preferences.setInteger("LAST_PLUGIN_ENV", *c.stored);
        } else {
            preferences.erase("LAST_PLUGIN_ENV");
        }
        preferences.setInteger("testUpgradeNew", 2);
        app::PLUGIN_REVIEW = c.review;
        app::ios_main();
        EXPECT_EQ(app::PLUGIN_ENV, c.expected);
        EXPECT_EQ(app::LAST_PLUGIN_ENV, c.stored.value_or(0));
        ASSERT_TRUE(gBaseLogic);
        // The desktop's lobby address is the build's server of the environment.
        EXPECT_TRUE(gBaseLogic->socketConfig == app::SOCKET_CONFIGS[c.expected]);
        EXPECT_EQ(app::chooseLobbyEnvironment(c.stored.value_or(0), c.review), c.expected);
    }
}

TEST_F(StartupTest, TheEndpointTableFollowsTheEnvironment) {
    platform::Preferences::shared().setInteger("LAST_PLUGIN_ENV", 11);
    app::ios_main();
    const std::string chosen = qor::toJson(app::URL).text;
    app::loadConfig();
    app::PLUGIN_ENV = app::ENV_TEST;
    EXPECT_EQ(chosen, qor::toJson(app::getURL()).text);
    app::loadConfig();
    EXPECT_NE(chosen, qor::toJson(app::getURL()).text);
}

TEST_F(StartupTest, TheLobbyStageKeepsWhatPassesAndRebuildsTheRest) {
    app::loadConfig();
    qorFW::init();
    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    const auto updaterController = gBaseLogic;
    const auto resources = qor::resourceManager;
    const auto audio = qor::baseAudio;
    app::distribution()["usetestenv"] = true;
    app::ONLINE_PARAM = qor::Value::record({{"ver_code", 7}});
    app::StartUpdater = qor::Value::record({{"LOGIN_STEP_DURA", qor::Value::table()}});
    app::updaterSuccOrFail = true;

    app::ios_main();

    EXPECT_NE(gBaseLogic, updaterController);
    EXPECT_EQ(gBaseLogic->currentState, qor::Value(qorFW::BaseLogic::stateUpgrade));
    EXPECT_TRUE(gBaseLogic->lobbyLogic);
    EXPECT_EQ(qor::resourceManager, resources);
    EXPECT_NE(qor::baseAudio, audio);
    EXPECT_TRUE(app::distribution()["usetestenv"].isTrue());
    EXPECT_EQ(app::ONLINE_PARAM["ver_code"], qor::Value(7));
    EXPECT_TRUE(app::StartUpdater.isTable());
    // The lobby stage went on to the online parameters.
    EXPECT_TRUE(lobbyWasAsked("getFunctionStatus"));
}

TEST_F(StartupTest, TheControllerMakesTheLobbyLogicThatTheStartInstalled) {
    // A fresh process has none: a controller made then says so and has no lobby logic.
    app::resetStage(app::StageReset::Everything);
    qorFW::init();
    const auto bare = std::make_shared<qorFW::BaseLogic>();
    bare->init();
    EXPECT_FALSE(bare->lobbyLogic);
    EXPECT_TRUE(log_.contains("no lobby logic is installed"));

    app::ios_main();
    ASSERT_TRUE(gBaseLogic->lobbyLogic);
    EXPECT_EQ(moduleMarvessaLobby::lobbyLogic(), gBaseLogic->lobbyLogic);
}

TEST_F(StartupTest, AFailedUpdateCheckStopsAfterThePlugins) {
    app::updaterSuccOrFail = false;
    app::ios_main();
    EXPECT_FALSE(gBaseLogic->updaterSuccOrFail);
    EXPECT_TRUE(gBaseLogic->KDPluginManager);
    EXPECT_FALSE(proxy_->callsOf("loadPlugin").empty());
    EXPECT_FALSE(lobbyWasAsked("getFunctionStatus"));
    EXPECT_FALSE(lobbyWasAsked("requestHTTPHelpDesk"));
}

TEST_F(StartupTest, TwoStartsWithTheDebugLogWriteTwoFiles) {
    platform::Preferences::shared().setBoolean("superLog", true);
    app::ios_main();
    const std::string first = app::superLogFile;
    clock_.clock().setWallSeconds(clock_.clock().wallSeconds() + 1);
    app::ios_main();
    const std::string second = app::superLogFile;
    EXPECT_NE(first, second);
    const std::string folder = folder_.file("log/");
    EXPECT_EQ(first.rfind(folder, 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_TRUE(log_.contains("debug file will write to " + second));
}

TEST_F(StartupTest, AnExceptionOfAFrameGoesToTheLobbyStagesHandlerAndIntoTheDebugLog) {
    platform::Preferences::shared().setBoolean("superLog", true);
    app::ios_main();
    int later = 0;
    platform::Scheduler::shared().scheduleOnce(
        [](double) { throw std::runtime_error("the table has no seat 9"); }, 0.1);
    platform::Scheduler::shared().scheduleOnce([&later](double) { ++later; }, 0.3);
    clock_.advance(0.5);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log_.contains(std::string(40, '-')));
    EXPECT_TRUE(log_.contains("C++ ERROR: the table has no seat 9"));
    std::ifstream file(app::superLogFile);
    const std::string kept((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find("C++ ERROR: the table has no seat 9"), std::string::npos);
    EXPECT_NE(kept.find("caught at the frame loop, in a timer"), std::string::npos);
}

TEST_F(StartupTest, AStartWithoutTheDebugLogWritesNoFile) {
    app::ios_main();
    EXPECT_TRUE(app::superLogFile.empty());
    EXPECT_FALSE(std::filesystem::exists(folder_.file("log")));
}

TEST_F(StartupTest, PreInstalledMiniGamesByPlatform) {
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    app::preLoadMiniGame();
    EXPECT_TRUE(app::PRE_INSTALLED_MINIGAME.isNil());
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    app::preLoadMiniGame();
    ASSERT_TRUE(app::PRE_INSTALLED_MINIGAME.isTable());
    EXPECT_TRUE(app::PRE_INSTALLED_MINIGAME.empty());
    platform::Device::shared().setPlatformName(platform::Device::kDesktop);
    app::preLoadMiniGame();
    EXPECT_EQ(app::PRE_INSTALLED_MINIGAME.size(), 11u);
    EXPECT_EQ(app::PRE_INSTALLED_MINIGAME[54]["resDir"].toText(), "res/moduleTexasPokerRes");
    // The forest party's stand-in is pre-installed with the catalogue's version.
    EXPECT_EQ(app::PRE_INSTALLED_MINIGAME[108]["resDir"].toText(), "res/moduleMiniForestRes");
    EXPECT_EQ(app::PRE_INSTALLED_MINIGAME[108]["version"].toText(), "1");
    const qor::Value fishing = app::PRE_INSTALLED_MINIGAME[115];
    EXPECT_EQ(fishing["code"].toText(), "preinstalled");
    EXPECT_EQ(fishing["resDir"].toText(), "res/moduleMiniFishingRes");
    EXPECT_EQ(fishing["version"].toText(), "1.6.1");
}

}  // namespace
