#include "qorFW/PrivateRoomManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "buildGlobals/version_control.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/MiniGameRecords.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"
#include "qorFW/modules/ModulesFixture.h"
#include "qorFW/modules/TinyGameLogic.h"

namespace modules_test {
namespace {

namespace fs = std::filesystem;
using qorFW::MiniGameRecords;

class PrivateRoomManagerTest : public ModulesTest {
  protected:
    PrivateRoomManagerTest() { listen(qorFW::PrivateRoomManager::kServersEvent); }

    qorFW::PrivateRoomManager& manager() { return *qor::privateRoomManager; }

    static Value server(int serverId) {
        return Value::record({{"game_id_", 54},
                              {"server_id_", serverId},
                              {"server_addr_", "10.0.0." + std::to_string(serverId)},
                              {"server_port_", 7000},
                              {"min_money_", 0},
                              {"base_bet_", 0}});
    }
    void servers(std::initializer_list<int> ids) {
        Value list = Value::table();
        for (const int id : ids) {
            list.push(server(id));
        }
        lobby().private_server_datas = list;
    }
    void serveConfig(const std::string& json) {
        web_.reply(kPrivatePath, 200, json, "application/json");
    }
    // Runs init and waits for the replies of every server.
    void init(std::size_t requests) {
        const std::size_t before = web_.requestCount();
        manager().init();
        waitFor([&] { return web_.requestCount() >= before + requests; }, "the requests");
        pump_.run(1.0);
    }
    Value texasItem(const std::string& version) const {
        Value item = catalogueItem(54, version);
        item["game_module"] = Value();
        return item;
    }
};

TEST_F(PrivateRoomManagerTest, EachServerAsksAndEachReplyAttachesTheServersAgain) {
    servers({1, 2});
    serveConfig(listJson({texasItem("2.0")}));
    init(2);
    EXPECT_EQ(heard(std::string(qorFW::PrivateRoomManager::kServersEvent)).size(), 2U);
    const Value entry = manager().getMiniGame(54);
    EXPECT_EQ(entry["gameModule"], Value("moduleTexasPoker"));
    EXPECT_EQ(entry["enterType"], Value("privateRoom"));
    EXPECT_EQ(entry["SocketConfig"]["serverId"], Value(2));
    EXPECT_EQ(entry["initparam"]["base_bet_"], Value(0));
    EXPECT_FALSE(entry["versionReady"].isTrue());
    EXPECT_EQ(manager().getGameIDFromServerID(1), 0);
    EXPECT_EQ(manager().getGameIDFromServerID(2), 54);
    Value answered;
    manager().getPrivateRoomListHTTPConfig(54, [&](const Value& e) { answered = e; });
    waitFor([&] { return answered.isTable(); }, "the callback");
    EXPECT_TRUE(answered.sameTable(manager().getMiniGame(54)));
    const auto request = web_.requests()[0];
    EXPECT_EQ(request.formValue("gameid"), "54");
    EXPECT_EQ(request.formValue("versioncode"), "0");
    EXPECT_EQ(request.formValue("pid"), "10086");
}

TEST_F(PrivateRoomManagerTest, AnEmptyReplyMakesTheGameReadyWithoutServers) {
    servers({1});
    serveConfig("[]");
    init(1);
    const Value entry = manager().getMiniGame(54);
    EXPECT_TRUE(entry["versionReady"].isTrue());
    EXPECT_TRUE(entry["SocketConfig"].isNil());
    EXPECT_TRUE(heard(std::string(qorFW::PrivateRoomManager::kServersEvent)).empty());
}

TEST_F(PrivateRoomManagerTest, AStoredVersionNotOlderOrTheFlagMakesTheGameReady) {
    servers({1});
    serveConfig(listJson({texasItem("2.0")}));
    MiniGameRecords::setVersion(54, "2.0");
    init(1);
    EXPECT_TRUE(manager().getMiniGame(54)["versionReady"].isTrue());
    MiniGameRecords::setVersion(54, "1.0");
    gBaseLogic->KDPluginManager->distributions.set("nominigamedownload", true);
    init(1);
    EXPECT_TRUE(manager().getMiniGame(54)["versionReady"].isTrue());
}

TEST_F(PrivateRoomManagerTest, AnInstalledModuleIsMountedOnlyWhenItPassesItsCheck) {
    servers({1});
    serveConfig(listJson({texasItem("2.0")}));
    init(1);
    const Value result = [&] {
        const Value info = manager().getMiniGame(54);
        qor::resourceManager->startBatchDownload(info["versionFiles"],
                                                 qorFW::ResourceManager::kMiniGameTag, 54,
                                                 qor::privateRoomManager);
        waitFor([&] { return !heard(qorFW::MiniGameManager::kBatchEvent).empty(); }, "the batch");
        return heard(qorFW::MiniGameManager::kBatchEvent).back()["message"];
    }();
    ASSERT_EQ(result["ret"], Value(0));
    const std::string code = MiniGameRecords::code(54);
    EXPECT_EQ(MiniGameRecords::version(54), "2.0");

    // A later start: the package is intact, so it is mounted.
    init(1);
    EXPECT_TRUE(platform::Files::shared().fullPathFor(TinyGameLogic::kSchemaFile).has_value());

    // Another start after the installed package was changed: not mounted, fetched again.
    std::ofstream(code, std::ios::app) << "changed";
    platform::Files::shared().removeSearchPath(code.substr(0, code.size() - 4) + "/");
    init(1);
    const Value entry = manager().getMiniGame(54);
    EXPECT_FALSE(entry["versionReady"].isTrue());
    EXPECT_TRUE(entry["versionFiles"]["script"]["hasDiff"].isTrue());
    EXPECT_EQ(MiniGameRecords::packageToken(54, "script"), "");
    EXPECT_FALSE(platform::Files::shared().fullPathFor(TinyGameLogic::kSchemaFile).has_value());
    EXPECT_TRUE(log_.contains("failed its check"));
}

TEST_F(PrivateRoomManagerTest, ResetMarksEveryPackageButTheLazyOnes) {
    servers({1});
    Value item = texasItem("2.0");
    item["version_files"]["images"]["isLazy"] = 1;
    serveConfig(listJson({item}));
    init(1);
    manager().resetDownload(54);
    const Value entry = manager().getMiniGame(54);
    EXPECT_TRUE(entry["versionFiles"]["script"]["hasDiff"].isTrue());
    EXPECT_FALSE(entry["versionFiles"]["images"]["hasDiff"].isTrue());
    EXPECT_EQ(MiniGameRecords::version(54), "");
}

}  // namespace
}  // namespace modules_test
