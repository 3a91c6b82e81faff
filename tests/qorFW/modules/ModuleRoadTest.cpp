#include <gtest/gtest.h>

#include <memory>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Director.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/MiniGameRecords.h"
#include "qorFW/ModuleLaunch.h"
#include "qorFW/ModuleMount.h"
#include "qorFW/PacketDefine.h"
#include "qorFW/init.h"
#include "qorFW/modules/ModulesFixture.h"
#include "qorFW/modules/TinyGameLogic.h"
#include "support/LobbyPeer.h"

namespace modules_test {
namespace {

// The whole road of a game module: the catalogue from the web service, the download, the
// checks, the install, the mount, the launch with a room's launch record, the game connection
// and the way back to the lobby.
class ModuleRoad : public ModulesTest {
  protected:
    ModuleRoad() {
        pump_.addPoller([this] { gameServer_.poll(); });
    }

    // Mounts the installed module as the loading screen does before it launches it.
    bool mount(const Value& info) {
        std::optional<bool> mounted;
        const std::string code = info["code"].asText();
        qorFW::ModuleMount::mount(
            owner_, code,
            qorFW::MiniGameRecords::packageToken(120, qorFW::ModuleMount::packageName(code)),
            [&](bool ok) { mounted = ok; });
        waitFor([&] { return mounted.has_value(); }, "the mount");
        return mounted.value_or(false);
    }

    std::shared_ptr<void> registration_ = TinyGameLogic::registerModule();
    testing_support::LobbyPeer gameServer_;
    std::shared_ptr<int> owner_ = std::make_shared<int>();
};

TEST_F(ModuleRoad, FromTheCatalogueIntoTheGameAndBackToTheLobby) {
    serveList(listJson({catalogueItem(120, "1.0.0.1")}));
    fetchList();
    ASSERT_TRUE(qor::miniGameManager->isInMiniGameList(120));
    ASSERT_EQ(download(120)["ret"], Value(0));
    const Value info = qor::miniGameManager->getMiniGame(120);
    ASSERT_TRUE(info["versionReady"].isTrue());
    ASSERT_TRUE(mount(info));
    listen("MSG_hide_loadingscene_backbtn");

    qor::miniGameManager->onSockConfig(Value::record(
        {{"server_datas_", Value::array({Value::record({{"game_id_", 120},
                                                        {"server_addr_", "127.0.0.1"},
                                                        {"server_port_", gameServer_.port()},
                                                        {"min_money_", 1000},
                                                        {"base_bet_", 10}})})}}));
    Value entry = qor::miniGameManager->getMiniGame(120).deepCopy();
    const Value room = Value::record(
        {{"gameModule", entry["gameModule"]}, {"SocketConfig", entry["SocketConfig"]}});
    entry["SocketConfig"] = room["SocketConfig"];
    ASSERT_TRUE(gBaseLogic->runModule(TinyGameLogic::kModule, entry, room));
    EXPECT_EQ(gBaseLogic->currentGame, TinyGameLogic::kModule);
    EXPECT_GE(qorFW::PacketDefine::shared().number(TinyGameLogic::kEnterRequest), 0);

    ASSERT_TRUE(waitFor([&] { return gameServer_.count(TinyGameLogic::kEnterRequest) == 1; },
                        "the game's first message"));
    const auto logic = TinyGameLogic::made().back().lock();
    ASSERT_TRUE(logic);
    EXPECT_TRUE(logic->opened);
    EXPECT_EQ(logic->ranWith, 1);
    EXPECT_EQ(platform::Director::shared().orientation(), platform::Orientation::Portrait);
    EXPECT_TRUE(heard("MSG_hide_loadingscene_backbtn").size() == 1);

    logic->resDir = info["resDir"].asText();
    platform::Files::shared().addSearchPath(logic->resDir);
    lobby().goBackToMain();
    EXPECT_TRUE(logic->exited);
    EXPECT_FALSE(gBaseLogic->gameLogic);
    const auto& paths = platform::Files::shared().searchPaths();
    EXPECT_EQ(std::find(paths.begin(), paths.end(), logic->resDir), paths.end());
    EXPECT_TRUE(lobby().loadingScene);
}

TEST_F(ModuleRoad, AModuleWithoutRegisteredLogicFailsItsLaunchAndTheLobbyGoesOn) {
    Value entry = catalogueItem(130, "1");
    entry["gameModule"] = "moduleNobodyBuilt";
    EXPECT_FALSE(gBaseLogic->runModule("moduleNobodyBuilt", entry));
    EXPECT_FALSE(gBaseLogic->gameLogic);
    EXPECT_TRUE(log_.contains("no game logic is registered for moduleNobodyBuilt"));
    EXPECT_TRUE(log_.contains(std::string(qorFW::kModuleLaunchFailedMsg)));
    EXPECT_FALSE(gBaseLogic->runModule("../moduleTinyGame", entry));
    EXPECT_TRUE(log_.contains("is refused"));
}

TEST_F(ModuleRoad, ASecondLaunchOfTheSameModuleKeepsItsLogicAndReadsItsSchemaAgain) {
    serveList(listJson({catalogueItem(120, "1.0.0.1")}));
    fetchList();
    download(120);
    ASSERT_TRUE(mount(qor::miniGameManager->getMiniGame(120)));
    Value entry = qor::miniGameManager->getMiniGame(120).deepCopy();
    entry["orientation"] = 1;
    ASSERT_TRUE(gBaseLogic->runModule(TinyGameLogic::kModule, entry));
    const auto first = gBaseLogic->gameLogic;
    qorFW::PacketDefine::shared().reload();
    ASSERT_LT(qorFW::PacketDefine::shared().number(TinyGameLogic::kEnterRequest), 0);
    ASSERT_TRUE(gBaseLogic->runModule(TinyGameLogic::kModule, entry));
    EXPECT_EQ(gBaseLogic->gameLogic, first);
    EXPECT_EQ(TinyGameLogic::made().size(), 1U);
    EXPECT_GE(qorFW::PacketDefine::shared().number(TinyGameLogic::kEnterRequest), 0);
}

}  // namespace
}  // namespace modules_test
