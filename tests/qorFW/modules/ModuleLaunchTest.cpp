#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Director.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseFunctions/Orientation.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/init.h"
#include "qorFW/modules/ModulesFixture.h"
#include "qorFW/modules/TinyGameLogic.h"
#include "support/LobbyPeer.h"

namespace modules_test {
namespace {

using Event = std::vector<std::string>;

constexpr const char* kRoomModule = "moduleTinyRoom";

// The launches of game modules by the application controller: the module's schema on the search
// path, two modules of the tiny game logic, the analytics catalogue, and a game server for the
// connections the logics open.
class ModuleLaunch : public ModulesTest {
  protected:
    ModuleLaunch() {
        pump_.addPoller([this] { gameServer_.poll(); });
        const std::filesystem::path schema = folder_.file("mods/") + TinyGameLogic::kSchemaFile;
        std::filesystem::create_directories(schema.parent_path());
        std::ofstream(schema) << TinyGameLogic::schemaText();
        platform::Files::shared().addSearchPath(folder_.file("mods"));
        qorFW::loadLogEventDefine();
    }
    ~ModuleLaunch() override {
        qorFW::display = {};
        qorFW::UMengLogEventDefine = Value();
    }

    Value entry(std::int64_t gameId, const std::string& module) const {
        return Value::record({{"game_id", gameId},
                              {"gameName", "森林舞会"},
                              {"gameModule", module},
                              {"orientation", 1},
                              {"SocketConfig", socketConfig()}});
    }
    Value socketConfig() const {
        return Value::record({{"socketIp", "127.0.0.1"}, {"socketPort", gameServer_.port()}});
    }
    // A folder made for a module's resources, as a search path names it.
    std::string resourceFolder(const std::string& name) const {
        const std::string folder = folder_.file(name);
        std::filesystem::create_directories(folder);
        return folder;
    }
    static bool onSearchPath(const std::string& folder) {
        const auto& paths = platform::Files::shared().searchPaths();
        return std::find(paths.begin(), paths.end(), folder) != paths.end();
    }
    bool gameServerHeard(std::size_t enters) {
        return waitFor([&] { return gameServer_.count(TinyGameLogic::kEnterRequest) == enters; },
                       "the game's enter request");
    }
    std::vector<Event> analytics() {
        std::vector<Event> events;
        for (const auto& call : proxy_.proxy().callsOf("logEvent")) {
            events.push_back(call.arguments);
        }
        return events;
    }

    std::shared_ptr<void> registration_ = TinyGameLogic::registerModule();
    std::shared_ptr<void> roomRegistration_ = TinyGameLogic::registerModule(kRoomModule);
    testing_support::LobbyPeer gameServer_;
};

TEST_F(ModuleLaunch, ALaunchLogsTheGameNameAndTheForestPartyOnlyAtItsFirstLaunch) {
    const Event gamePlay = {"1", "gamePlay", R"({"gameName":"森林舞会"})"};
    const auto forestParty = [](const std::string& label) {
        return Event{"1", "forestPartyMiniGame", R"({"forestPartyMiniGame":")" + label + "\"}"};
    };
    struct Case {
        std::int64_t gameId;
        int haveTaskAward;
        std::vector<Event> sent;
    };
    const Case cases[] = {
        {120, 0, {gamePlay, gamePlay}},
        {108, 0, {gamePlay, forestParty("任务奖励已领取"), gamePlay}},
        {108, 1, {gamePlay, forestParty("任务奖励未领取"), gamePlay}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameId << " award " << c.haveTaskAward);
        qorFW::loadLogEventDefine();
        Value flags = qorFW::UMengLogEventDefine["logEventTemData"];
        flags["haveTaskAward"] = c.haveTaskAward;
        proxy_->clear();
        ASSERT_TRUE(
            gBaseLogic->runModule(TinyGameLogic::kModule, entry(c.gameId, TinyGameLogic::kModule)));
        ASSERT_TRUE(
            gBaseLogic->runModule(TinyGameLogic::kModule, entry(c.gameId, TinyGameLogic::kModule)));
        EXPECT_EQ(analytics(), c.sent);
    }
}

TEST_F(ModuleLaunch, OnlyAnEntryOfOrientationZeroTurnsTheDisplayToLandscape) {
    struct Case {
        Value orientation;
        platform::Orientation shown;
        double designWidth;
        int ranWith;
    };
    const Case cases[] = {
        {0, platform::Orientation::Landscape, 1136, 0},
        {1, platform::Orientation::Portrait, 640, 1},
        {Value(), platform::Orientation::Portrait, 640, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation.toText());
        platform::Director::shared().reset();
        qorFW::display = qorFW::DisplayMetrics::fromDirector();
        qorFW::setDisplayOrientation(platform::Orientation::Portrait);
        Value game = entry(120, TinyGameLogic::kModule);
        game["orientation"] = c.orientation;
        ASSERT_TRUE(gBaseLogic->runModule(TinyGameLogic::kModule, game));
        EXPECT_EQ(platform::Director::shared().orientation(), c.shown);
        EXPECT_EQ(qorFW::display.Orientation, c.shown);
        EXPECT_DOUBLE_EQ(qorFW::display.width, c.designWidth);
        EXPECT_EQ(TinyGameLogic::made().back().lock()->ranWith, c.ranWith);
    }
}

TEST_F(ModuleLaunch, ADifferentModuleGetsANewLogicAndTheHeldOneIsNotExited) {
    ASSERT_TRUE(gBaseLogic->runModule(TinyGameLogic::kModule, entry(120, TinyGameLogic::kModule)));
    const auto first = TinyGameLogic::made().back().lock();
    ASSERT_TRUE(gBaseLogic->runModule(kRoomModule, entry(121, kRoomModule)));
    ASSERT_EQ(TinyGameLogic::made().size(), 2U);
    const auto second = TinyGameLogic::made().back().lock();
    EXPECT_EQ(gBaseLogic->gameLogic, second);
    EXPECT_EQ(gBaseLogic->currentGame, kRoomModule);
    EXPECT_EQ(second->config["game_id"], Value(121));
    EXPECT_FALSE(first->exited);

    ASSERT_TRUE(gBaseLogic->runModule(TinyGameLogic::kModule, entry(120, TinyGameLogic::kModule)));
    EXPECT_EQ(TinyGameLogic::made().size(), 3U);
    EXPECT_NE(gBaseLogic->gameLogic, first);
    EXPECT_EQ(gBaseLogic->currentGame, TinyGameLogic::kModule);
}

TEST_F(ModuleLaunch, APrivateRoomEndsTheHeldGameAndConnectsANewLogicToTheRoom) {
    ASSERT_TRUE(gBaseLogic->runModule(TinyGameLogic::kModule, entry(120, TinyGameLogic::kModule)));
    ASSERT_TRUE(gameServerHeard(1));
    const auto held = TinyGameLogic::made().back().lock();
    held->resDir = resourceFolder("held");
    platform::Files::shared().addSearchPath(held->resDir);
    ASSERT_TRUE(onSearchPath(held->resDir));
    lobby().closeGameErr = 1;
    proxy_->clear();

    const Value room = Value::record(
        {{"gameModule", kRoomModule}, {"SocketConfig", socketConfig()}, {"tableId", 7}});
    Value game = entry(130, kRoomModule);
    game["enterType"] = "privateRoom";
    game["resDir"] = resourceFolder("room");
    // The module named by the call is not the one launched: the room record names it.
    ASSERT_TRUE(gBaseLogic->runModule(TinyGameLogic::kModule, game, room));

    EXPECT_TRUE(held->exited);
    EXPECT_FALSE(held->gameSocket);
    EXPECT_FALSE(onSearchPath(held->resDir));
    const auto logic = TinyGameLogic::made().back().lock();
    ASSERT_NE(logic, held);
    EXPECT_EQ(gBaseLogic->gameLogic, logic);
    EXPECT_EQ(gBaseLogic->currentGame, kRoomModule);
    EXPECT_TRUE(onSearchPath(game["resDir"].asText()));
    EXPECT_EQ(logic->reconnect, 1);
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateInMiniGame));
    EXPECT_TRUE(logic->curSocketConfigList.sameTable(room));
    // Neither configured nor run, and no analytics: the room's connection starts the game.
    EXPECT_EQ(logic->ranWith, -1);
    EXPECT_TRUE(analytics().empty());
    EXPECT_TRUE(gameServerHeard(2));
    EXPECT_TRUE(logic->opened);
}

TEST_F(ModuleLaunch, APrivateRoomWithoutAHeldGameOrAGameErrorStartsWithoutReconnect) {
    const Value room =
        Value::record({{"gameModule", kRoomModule}, {"SocketConfig", socketConfig()}});
    Value game = entry(130, kRoomModule);
    game["enterType"] = "privateRoom";
    ASSERT_TRUE(gBaseLogic->runModule(kRoomModule, game, room));
    const auto logic = TinyGameLogic::made().back().lock();
    ASSERT_TRUE(logic);
    EXPECT_EQ(logic->reconnect, 0);
    EXPECT_TRUE(waitFor([&] { return logic->opened; }, "the room's connection"));
}

}  // namespace
}  // namespace modules_test
