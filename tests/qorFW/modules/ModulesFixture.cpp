#include "qorFW/modules/ModulesFixture.h"

#include "buildGlobals/config.h"
#include "buildGlobals/distribution.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/scene/Director.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/PacketDefine.h"
#include "qorFW/PrivateRoomManager.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"
#include "qorFW/modules/TinyGameLogic.h"
#include "support/ZipBuilder.h"

namespace modules_test {

using testing_support::TestPackage;
using testing_support::ZipBuilder;

ModulesTest::ModulesTest()
    : script_(TestPackage::fromZip(
          ZipBuilder().file(TinyGameLogic::kSchemaFile, TinyGameLogic::schemaText()))),
      images_(TestPackage::fromZip(ZipBuilder().file("images/tiny/board.png", "PNG"))) {
    platform::Device::shared().reset();
    app::resetDistribution();
    app::loadConfig();
    platform::Files::shared().addSearchPath(std::string(QOR_RESOURCE_ROOT) + "/baseRes/");
    EXPECT_TRUE(qorFW::PacketDefine::shared().reload());
    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    gBaseLogic->lobbyLogic = std::make_shared<LobbyLogic>();
    gBaseLogic->KDPluginManager = std::make_shared<qorFW::KDPluginManager>(gBaseLogic);
    gBaseLogic->KDPluginManager->distributions = app::Distributions(app::distributionDefaults());
    gBaseLogic->packageName = "com.qorvath.lobby";
    lobby().userData["ply_guid_"] = "10086";
    app::URL = Value::table();
    app::URL["MINIGAME_CONFIG"] = web_.url(kListPath);
    app::URL["PRIVATE_ROOM_CONFIG"] = web_.url(kPrivatePath);
    qor::resourceManager = std::make_shared<qorFW::ResourceManager>();
    qor::miniGameManager = std::make_shared<qorFW::MiniGameManager>();
    qor::privateRoomManager = std::make_shared<qorFW::PrivateRoomManager>();
    script_.serve(web_, "/pkg/script.zip");
    images_.serve(web_, "/pkg/images.zip");
    listen(qorFW::MiniGameManager::kBatchEvent);
}

ModulesTest::~ModulesTest() {
    platform::Http::shared().cancelAll();
    for (const auto& [name, handle] : pool_.entries()) {
        lobby().removeEventListener(handle);
    }
    lobby().closeSocket();
    gBaseLogic->gameLogic.reset();
    gBaseLogic->sceneManager->forceRemovePopUps();
    gBaseLogic.reset();
    qor::miniGameManager.reset();
    qor::privateRoomManager.reset();
    qor::resourceManager.reset();
    qorFW::SocketWrapper::setLobbySide({});
    platform::Director::shared().reset();
    platform::Device::shared().reset();
    app::resetDistribution();
    app::URL = Value();
}

LobbyLogic& ModulesTest::lobby() {
    return *moduleMarvessaLobby::lobbyLogic();
}

Value ModulesTest::catalogueItem(std::int64_t gameId, const std::string& version) const {
    const Value files = Value::record(
        {{"script", Value::record({{"v", script_.md5},
                                   {"type", 0},
                                   {"ext", "script"},
                                   {"path", web_.url("/pkg/script.zip")},
                                   {"size", static_cast<std::int64_t>(script_.bytes.size())}})},
         {"images", Value::record({{"v", images_.md5},
                                   {"type", 1},
                                   {"ext", "images"},
                                   {"path", web_.url("/pkg/images.zip")}})}});
    return Value::record({{"game_id", gameId},
                          {"gameType", 0},
                          {"game_module", TinyGameLogic::kModule},
                          {"game_name", "小游戏"},
                          {"displayName", "小游戏"},
                          {"version", version},
                          {"version_files", files},
                          {"orientation", 1},
                          {"order", 1}});
}

std::string ModulesTest::listJson(const std::vector<Value>& items) const {
    Value list = Value::table();
    for (const Value& item : items) {
        list.push(item);
    }
    return qor::toJson(list).text;
}

void ModulesTest::serveList(const std::string& json) {
    web_.reply(kListPath, 200, json, "application/json");
}

void ModulesTest::listen(std::string_view name) {
    lobby().addLogicEvent(
        std::string(name), [this](const Value& event) { events_.push_back(event); }, pool_);
}

std::vector<Value> ModulesTest::heard(std::string_view name) const {
    std::vector<Value> found;
    for (const auto& event : events_) {
        if (event["name"].asText() == name) {
            found.push_back(event);
        }
    }
    return found;
}

bool ModulesTest::waitFor(const std::function<bool()>& done, std::string_view what,
                          double seconds) {
    return pump_.until(done, what, seconds);
}

void ModulesTest::fetchList() {
    const std::size_t before = web_.requestCount();
    qor::miniGameManager->getMiniGameListHTTPConfig();
    waitFor([&] { return web_.requestCount() > before; }, "the list request");
    pump_.run(0.5);
}

Value ModulesTest::download(std::int64_t gameId) {
    const std::size_t before = heard(qorFW::MiniGameManager::kBatchEvent).size();
    const Value info = qor::miniGameManager->getMiniGame(gameId);
    qor::resourceManager->startBatchDownload(
        info["versionFiles"], qorFW::ResourceManager::kMiniGameTag, gameId, qor::miniGameManager);
    waitFor([&] { return heard(qorFW::MiniGameManager::kBatchEvent).size() > before; },
            "the end of the batch");
    return heard(qorFW::MiniGameManager::kBatchEvent).back()["message"];
}

}  // namespace modules_test
