/*
 * Checks how game modules are registered, made by name and called, and how the result callbacks
 * behave before the lobby stage exists. A module is registered with a name, a factory and a schema
 * file; createGameLogic then runs the factory on each call. TestGameLogic stands for such a module
 * and offers two optional operations that count their calls. Refusals are seen through return
 * values and through the captured log.
 */
#include "qorFW/ModuleRegistry.h"

#include <gtest/gtest.h>

#include "app/ResultCallbacks.h"
#include "qorFW/BaseGameLogic.h"
#include "support/LogCapture.h"

namespace {

// A small game module compiled into the tests: it offers the launch of a mini-game and two
// optional operations.
class TestGameLogic final : public qorFW::BaseGameLogic {
  public:
    // Operations are defined in the constructor, so they can be called as soon as the object
    // exists. The lambdas capture this and are meant to be called only while the object lives.
    TestGameLogic() {
        defineOperation("onGameExit", [this](const qor::Value&) { ++exits; });
        // The count is raised before the redefinition, so the captured this is not used after the
        // running operation has been replaced.
        defineOperation("closeeSocket", [this](const qor::Value&) {
            ++closes;
            // An operation may replace itself while it runs.
            defineOperation("closeeSocket", [](const qor::Value&) {});
        });
    }

    void onSocketOpen() override {}
    void setGameConfig(const qor::Value& entry) override { config = entry; }
    void run(int orientationGiven) override { orientation = orientationGiven; }

    qor::Value config;
    // Starts at -1 so that run(0) can be told from run never having been called.
    int orientation = -1;
    int exits = 0;
    int closes = 0;
};

class ModuleRegistryTest : public ::testing::Test {
  protected:
    qorFW::ModuleRegistry registry_;
    testing_support::LogCapture log_;
};

// Two calls give two different objects, so game state is not shared between launches.
TEST_F(ModuleRegistryTest, ARegisteredModuleIsMadeByName) {
    ASSERT_TRUE(registry_.registerModule(
        "moduleTestGame", [] { return std::make_shared<TestGameLogic>(); },
        "schema/moduleTestGame.json"));
    EXPECT_TRUE(registry_.has("moduleTestGame"));
    EXPECT_EQ(registry_.schemaFile("moduleTestGame"), "schema/moduleTestGame.json");

    const auto logic = registry_.createGameLogic("moduleTestGame");
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(logic->eventCache.isTable());
    EXPECT_TRUE(logic->eventCache.empty());
    const auto second = registry_.createGameLogic("moduleTestGame");
    EXPECT_NE(second, logic);

    logic->setGameConfig(qor::Value::record({{"gameId", 108}}));
    logic->run(0);
    // The static_cast is valid because the factory registered above makes a TestGameLogic.
    auto* game = static_cast<TestGameLogic*>(logic.get());
    EXPECT_EQ(game->config["gameId"], qor::Value(108));
    EXPECT_EQ(game->orientation, 0);
}

// An unknown name gives a null pointer and a log line, not an exception, so callers have to check
// the result.
TEST_F(ModuleRegistryTest, AModuleThatIsNotRegisteredCannotBeMade) {
    EXPECT_EQ(registry_.createGameLogic("moduleDownloaded"), nullptr);
    EXPECT_TRUE(log_.contains("no game logic for moduleDownloaded"));
    EXPECT_EQ(registry_.schemaFile("moduleDownloaded"), std::nullopt);
    EXPECT_FALSE(registry_.has("moduleDownloaded"));
}

// The second factory returns null, so the non-null logic made later proves that the first was
// kept. An empty name and a null factory are refused as well.
TEST_F(ModuleRegistryTest, TheFirstRegistrationStays) {
    registry_.registerModule(
        "m", [] { return std::make_shared<TestGameLogic>(); }, "first.json");
    EXPECT_FALSE(registry_.registerModule(
        "m", [] { return nullptr; }, "second.json"));
    EXPECT_FALSE(registry_.registerModule(
        "", [] { return nullptr; }, "x.json"));
    EXPECT_FALSE(registry_.registerModule("n", nullptr, "x.json"));
    EXPECT_EQ(registry_.schemaFile("m"), "first.json");
    EXPECT_NE(registry_.createGameLogic("m"), nullptr);
    registry_.unregisterModule("m");
    EXPECT_FALSE(registry_.has("m"));
}

// Registration does not run the factory, so one that yields null is only noticed, and logged, when
// a game is made.
TEST_F(ModuleRegistryTest, AFactoryThatMakesNothingIsReported) {
    registry_.registerModule(
        "broken", [] { return nullptr; }, "broken.json");
    EXPECT_EQ(registry_.createGameLogic("broken"), nullptr);
    EXPECT_TRUE(log_.contains("broken made no game logic"));
}

// callOperation returns false for an operation that is not offered. The second closeeSocket call
// still returns true but runs the empty replacement, so closes stays at 1.
TEST_F(ModuleRegistryTest, OptionalOperationsRunOnlyWhenOffered) {
    TestGameLogic game;
    EXPECT_TRUE(game.hasOperation("onGameExit"));
    EXPECT_FALSE(game.hasOperation("judgeExitGame"));
    EXPECT_FALSE(game.callOperation("judgeExitGame"));
    EXPECT_TRUE(game.callOperation("onGameExit"));
    EXPECT_TRUE(game.callOperation("closeeSocket"));
    EXPECT_TRUE(game.callOperation("closeeSocket"));
    EXPECT_EQ(game.exits, 1);
    EXPECT_EQ(game.closes, 1);
}

// Launch operations can be called on any module: a missing one is logged and otherwise ignored.
// setServerData needs no such offer and stores the list itself.
TEST_F(ModuleRegistryTest, LaunchOperationsAModuleLacksAreLogged) {
    TestGameLogic game;
    game.startGamesocket();
    game.startSocket(qor::Value::table());
    EXPECT_TRUE(log_.contains("game module does not offer startGamesocket"));
    EXPECT_TRUE(log_.contains("game module does not offer startSocket"));
    game.setServerData(qor::Value::array({"s1"}));
    EXPECT_EQ(game.server_datas_.length(), 1);
}

// Each callback returns 0 and logs its own name. The result carries a session ticket, so the last
// check makes sure that its text does not reach the log.
TEST(ResultCallbacksTest, BeforeTheLobbyStageEachRefusesAndLogsNoResult) {
    testing_support::LogCapture log;
    const std::string result = "{\"sessionInfo\":{\"ticket\":\"ABCDEF0123456789\"}}";
    EXPECT_EQ(app::onSessionResult(result), 0);
    EXPECT_EQ(app::onPayResult(result), 0);
    EXPECT_EQ(app::onHeadImageResult(result), 0);
    EXPECT_EQ(app::onShareResult(result), 0);
    for (const char* name :
         {"onSessionResult", "onPayResult", "onHeadImageResult", "onShareResult"}) {
        EXPECT_TRUE(log.contains(std::string(name) + " is not defined yet")) << name;
    }
    EXPECT_FALSE(log.contains("ABCDEF0123456789"));
}

}  // namespace
