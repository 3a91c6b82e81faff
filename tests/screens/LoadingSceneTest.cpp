#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/ctrllers/LoadingSceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LoadingScene.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Label.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BaseView.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/MiniGameRecords.h"
#include "qorFW/ModuleLaunch.h"
#include "qorFW/ModuleRegistry.h"
#include "qorFW/PacketDefine.h"
#include "qorFW/PrivateRoomManager.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"
#include "support/Pump.h"
#include "support/TestPackage.h"
#include "support/ZipBuilder.h"

namespace {

using moduleMarvessaLobby::LoadingScene;
using moduleMarvessaLobby::LoadingSceneCtrller;
using qor::Value;

class LoadingSceneTest : public screens_test::ScreensTest {
  protected:
    std::shared_ptr<qorFW::BasePage> open(Value param, bool landscape = false) {
        page_ = showScene(
            "LoadingScene",
            landscape ? "interfaces/LobbyLoadingLandscape.ccbi" : "interfaces/LobbyLoading.ccbi",
            landscape ? "LobbyLoadingLandscapeController" : "lobbyLoadingController",
            std::move(param));
        return page_;
    }
    std::shared_ptr<LoadingScene> view() const {
        return std::dynamic_pointer_cast<LoadingScene>(page_->view);
    }
    std::shared_ptr<LoadingSceneCtrller> ctrller() const {
        return std::dynamic_pointer_cast<LoadingSceneCtrller>(page_->ctrller);
    }
    std::string status() const { return textOf(view()->member("lbl_loadResInfo")); }
    std::string tip() const { return textOf(view()->member("lbl_gameTips")); }
    std::shared_ptr<platform::Node> versionLabel() const {
        return view()->rootNode->childByName("lblVersion");
    }
    double barWidth() const {
        const auto fill = view()->member("spt_processInfo");
        const auto* clip = dynamic_cast<platform::ClippingRectangleNode*>(fill->parent());
        return clip ? clip->clippingRegion().size.width : -1;
    }

    std::shared_ptr<qorFW::BasePage> page_;
};

struct StatusCase {
    Value param;
    const char* status;
    bool startsLogin;
};

TEST_F(LoadingSceneTest, TheStatusLineSaysWhatTheLoginOrSwitchScreenDoes) {
    const std::vector<StatusCase> cases = {
        {Value::record({{"loadType", 0}}), "正在获取用户信息...", true},
        {Value::record({{"loadType", 1}}), "正在获取用户信息...", true},
        {Value::record({{"loadType", 1}, {"moduleName", "moduleMarvessaLobby"}}), "正在返回大厅...",
         false},
        {Value::record({{"loadType", 1}, {"moduleName", "moduleMainGame"}}), "正在进入游戏...",
         false},
        {Value::record({{"loadType", 1}, {"moduleName", "moduleOther"}}), "正在加载...", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        log_.clear();
        open(c.param);
        EXPECT_EQ(status(), c.status);
        EXPECT_FALSE(view()->member("nd_enterGame")->isVisible());
        EXPECT_TRUE(view()->member("sptBgNormal")->isVisible());
        EXPECT_FALSE(view()->member("sptBgReview")->isVisible());
        frames(10);
        // A first start with noFirstAutoLogin set: the login starts with the login choice.
        EXPECT_EQ(popup("LoginSelectedLayer") != nullptr, c.startsLogin);
        gBaseLogic->sceneManager->removePopUp("LoginSelectedLayer");
        page_->removePage();
    }
}

TEST_F(LoadingSceneTest, TheSwitchBackToTheLobbyComesAfterThreeTenths) {
    open(Value::record({{"loadType", 1}, {"moduleName", "moduleMarvessaLobby"}}));
    advance(0.25);
    EXPECT_FALSE(moduleMarvessaLobby::lobbyLogic()->lobbyScene);
    advance(0.1);
    EXPECT_TRUE(moduleMarvessaLobby::lobbyLogic()->lobbyScene);
}

TEST_F(LoadingSceneTest, GoingToTheLobbyTakesThreeTenths) {
    open(Value::record({{"loadType", 2}, {"moduleName", "miniGame"}, {"gameId", 108}}));
    ctrller()->gotoLobby();
    advance(0.25);
    EXPECT_FALSE(moduleMarvessaLobby::lobbyLogic()->lobbyScene);
    advance(0.1);
    EXPECT_TRUE(moduleMarvessaLobby::lobbyLogic()->lobbyScene);
}

class RecordingGameLogic : public qorFW::BaseGameLogic {
  public:
    void onSocketOpen() override {}
    void startGamesocket() override { ++starts; }
    int starts = 0;
};

TEST_F(LoadingSceneTest, TheMainGameSocketStartsShortlyAfterAndOnlyWithAGameLogic) {
    open(Value::record({{"loadType", 1}, {"moduleName", "moduleMainGame"}}));
    advance(0.1);  // no game logic: nothing to start
    const auto game = std::make_shared<RecordingGameLogic>();
    gBaseLogic->gameLogic = game;
    open(Value::record({{"loadType", 1}, {"moduleName", "moduleMainGame"}}));
    EXPECT_EQ(game->starts, 0);
    advance(0.05);
    EXPECT_EQ(game->starts, 1);
    gBaseLogic->gameLogic.reset();
}

TEST_F(LoadingSceneTest, ATipShowsAtOnceAndAnotherEveryThreeSecondsUntilThePageGoes) {
    const auto isBuildTip = [](const std::string& text) {
        const Value tips = app::LOADING_TIPS["DEFAULT"];
        for (std::int64_t i = 1; i <= tips.length(); ++i) {
            if (tips[i].toText() == text) {
                return true;
            }
        }
        return false;
    };
    open(Value::record({{"loadType", 0}}));
    const std::string first = tip();
    EXPECT_TRUE(isBuildTip(first)) << first;
    std::vector<std::string> seen{first};
    for (int i = 0; i < 12; ++i) {
        advance(3.0);
        seen.push_back(tip());
        EXPECT_TRUE(isBuildTip(seen.back())) << seen.back();
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1);
    const std::weak_ptr<LoadingScene> gone = view();
    page_->removePage();
    page_.reset();
    advance(6.0);
    EXPECT_TRUE(gone.expired());
}

TEST_F(LoadingSceneTest, TheVersionLineSitsInTheLowerLeftWithTheEnvironment) {
    struct Case {
        int environment;
        const char* text;
    };
    for (const auto& c :
         {Case{0, "v1.0.1.22092"}, Case{app::ENV_TEST, "v1.0.1.22092 测试环境"},
          Case{app::ENV_MIRROR, "v1.0.1.22092 镜像环境"}, Case{3, "v1.0.1.22092"}}) {
        app::PLUGIN_ENV = c.environment;
        open(Value::record({{"loadType", 0}}));
        EXPECT_EQ(textOf(versionLabel()), c.text);
        EXPECT_EQ(versionLabel()->position().x, 10);
        EXPECT_EQ(versionLabel()->position().y, 10);
        EXPECT_EQ(versionLabel()->anchorPoint().x, 0);
        const auto label = std::dynamic_pointer_cast<platform::Label>(versionLabel());
        EXPECT_EQ(label->fontName(), "Arial");
        EXPECT_EQ(label->fontSize(), 21);
        page_->removePage();
    }
    app::PLUGIN_ENV = 0;
}

TEST_F(LoadingSceneTest, TheBackKeyAsksToExitOnTheLoginScreenAndGoesBackOnASwitchScreen) {
    open(Value::record({{"loadType", 0}}));
    frames(30);
    gBaseLogic->sceneManager->removePopUp("LoginSelectedLayer");
    frames(2);
    backKey();
    EXPECT_TRUE(view()->currentPopBox());  // the exit confirmation
    EXPECT_FALSE(moduleMarvessaLobby::lobbyLogic()->loadingScene);
    page_->removePage();

    open(Value::record({{"loadType", 1}, {"moduleName", "moduleMainGame"}}));
    backKey();
    EXPECT_FALSE(view()->currentPopBox());
    frames(2);
    // The way back: a switch screen to the lobby.
    ASSERT_TRUE(moduleMarvessaLobby::lobbyLogic()->loadingScene);
    EXPECT_EQ(moduleMarvessaLobby::lobbyLogic()->loadingScene->initParam["moduleName"],
              Value("moduleMarvessaLobby"));
}

TEST_F(LoadingSceneTest, ThreeModulesHideAndLockTheWayBack) {
    open(Value::record({{"loadType", 2}, {"moduleName", "miniGame"}, {"gameId", "108"}}));
    EXPECT_EQ(ctrller()->gameId, 108);
    logic_->dispatchLogicEvent("MSG_hide_loadingscene_backbtn",
                               Value::record({{"gameModule", "moduleMiniVesk"}}));
    EXPECT_TRUE(ctrller()->backBtnLock);
    EXPECT_EQ(view()->member("btn_backLobby")->opacity(), 0);
    view()->call("onPressBackLobby");
    backKey();
    frames(2);
    EXPECT_FALSE(moduleMarvessaLobby::lobbyLogic()->loadingScene);

    open(Value::record({{"loadType", 2}, {"moduleName", "miniGame"}, {"gameId", "108"}}));
    logic_->dispatchLogicEvent("MSG_hide_loadingscene_backbtn",
                               Value::record({{"gameModule", "moduleMiniOther"}}));
    EXPECT_FALSE(ctrller()->backBtnLock);
    EXPECT_EQ(view()->member("btn_backLobby")->opacity(), 255);
    view()->call("onPressBackLobby");
    frames(2);
    EXPECT_TRUE(moduleMarvessaLobby::lobbyLogic()->loadingScene);
}

TEST_F(LoadingSceneTest, TheModuleScreenClipsItsBarTo500By40) {
    open(Value::record({{"loadType", 2}, {"moduleName", "miniGame"}, {"gameId", 108}}), true);
    EXPECT_TRUE(view()->member("nd_enterGame")->isVisible());
    EXPECT_TRUE(view()->member("btnCancel")->isVisible());
    EXPECT_EQ(view()->state, "init");
    EXPECT_EQ(barWidth(), 0);
    view()->showLoadingPercent(30, 120);
    EXPECT_EQ(barWidth(), 125);
    view()->showLoadingPercent(30, 0);
    EXPECT_EQ(barWidth(), 0);
    view()->setLoadingPercent(1);
    EXPECT_EQ(barWidth(), 500);
    view()->setLoadingPercentText("42%");
    EXPECT_EQ(status(), "正在加载游戏资源：42%");
    view()->showHideLoadingBar("hide");
    EXPECT_FALSE(view()->member("spt_processBg")->isVisible());
    EXPECT_FALSE(view()->member("spt_processInfo")->isVisible());
    view()->showHideLoadingBar("show");
    EXPECT_TRUE(view()->member("spt_processInfo")->isVisible());
}

TEST_F(LoadingSceneTest, ALoginScreenIgnoresProgress) {
    open(Value::record({{"loadType", 0}}));
    EXPECT_FALSE(view()->member("nd_enterGame")->isVisible());
    view()->showLoadingPercent(1, 2);
    EXPECT_EQ(view()->member("spt_processInfo")->parent(), view()->member("nd_process").get());
}

TEST_F(LoadingSceneTest, FourFailedDownloadsReturnToTheLobbyTwoSecondsAfterTheLast) {
    open(Value::record({{"loadType", 2}, {"moduleName", "miniGame"}, {"gameId", 108}}));
    const Value failed = Value::record({{"ret", -11}, {"gameId", 999}, {"msg", "copy failed"}});
    for (int i = 1; i <= 3; ++i) {
        logic_->dispatchLogicEvent("MSG_RES_MODULE_BATCH_DOWNLOAD", failed);
        EXPECT_EQ(ctrller()->reDownloadCounter, i);
        EXPECT_NE(view()->state, "failed");
    }
    logic_->dispatchLogicEvent("MSG_RES_MODULE_BATCH_DOWNLOAD", failed);
    EXPECT_EQ(view()->state, "failed");
    EXPECT_TRUE(ctrller()->willGoBack);
    logic_->dispatchLogicEvent("MSG_RES_MODULE_BATCH_DOWNLOAD", failed);
    advance(1.9);
    EXPECT_FALSE(moduleMarvessaLobby::lobbyLogic()->lobbyScene);
    advance(0.2);
    EXPECT_TRUE(moduleMarvessaLobby::lobbyLogic()->lobbyScene);
    EXPECT_FALSE(log_.contains("copy failed"));
}

TEST_F(LoadingSceneTest, ASuccessfulDownloadOnARetryFinishes) {
    open(Value::record({{"loadType", 2}, {"moduleName", "miniGame"}, {"gameId", 108}}));
    logic_->dispatchLogicEvent("MSG_RES_MODULE_BATCH_DOWNLOAD", Value::record({{"ret", -8}}));
    logic_->dispatchLogicEvent("MSG_RES_MODULE_BATCH_DOWNLOAD", Value::record({{"ret", 0}}));
    EXPECT_EQ(view()->state, "finished");
    EXPECT_FALSE(ctrller()->willGoBack);
}

}  // namespace

namespace {

// A game module compiled into the tests: its logic notes how it was started. Its schema file
// comes with its code package.
class LoadTestLogic : public qorFW::BaseGameLogic {
  public:
    void onSocketOpen() override {}
    void setGameConfig(const Value& gameEntry) override { config = gameEntry; }
    void run(int orientation) override {
        ranWith = orientation;
        ++runs;
    }
    Value config;
    int ranWith = -1;
    int runs = 0;
};

constexpr const char* kTestModule = "moduleLoadTest";
constexpr const char* kTestSchema = "schema/moduleLoadTest.json";
constexpr const char* kListPath = "/get/smallgame/showlist";
constexpr std::int64_t kTestGame = 120;

std::string schemaText() {
    return R"({"packetDefine": {"pt_cg_loadtest_req": [
                   {"name": "opcode", "option": "required", "type": "short"}]},
               "opcodeDefine": {"pt_cg_loadtest_req": 20002}})";
}

// The loading screen of a game module against the real downloader and module managers: the
// catalogue and the packages (real zips) from a local web service.
class LoadingModuleRoad : public LoadingSceneTest {
  protected:
    void SetUp() override {
        LoadingSceneTest::SetUp();
        qorFW::PacketDefine::shared().reload();
        qorFW::ModuleRegistry::shared().registerModule(
            kTestModule,
            [this] {
                auto logic = std::make_shared<LoadTestLogic>();
                made_.push_back(logic);
                return logic;
            },
            kTestSchema);
        app::URL = Value::record({{"MINIGAME_CONFIG", web_.url(kListPath)}});
        gBaseLogic->lobbyLogic->userData["ply_guid_"] = "10086";
        qor::resourceManager = std::make_shared<qorFW::ResourceManager>();
        qor::miniGameManager = std::make_shared<qorFW::MiniGameManager>();
        qor::privateRoomManager = std::make_shared<qorFW::PrivateRoomManager>();
        script_.serve(web_, "/pkg/script.zip");
        images_.serve(web_, "/pkg/images.zip");
    }
    void TearDown() override {
        platform::Http::shared().cancelAll();
        gBaseLogic->gameLogic.reset();
        page_.reset();
        qor::miniGameManager.reset();
        qor::privateRoomManager.reset();
        qor::resourceManager.reset();
        qorFW::ModuleRegistry::shared().unregisterModule(kTestModule);
        app::URL = Value();
        LoadingSceneTest::TearDown();
        qorFW::PacketDefine::shared().reload();
    }

    Value item(std::int64_t gameId, const std::string& scriptPath) const {
        const Value files = Value::record(
            {{"script", Value::record({{"v", script_.md5},
                                       {"type", 0},
                                       {"ext", "script"},
                                       {"path", web_.url(scriptPath)},
                                       {"size", static_cast<std::int64_t>(script_.bytes.size())}})},
             {"images", Value::record({{"v", images_.md5},
                                       {"type", 1},
                                       {"ext", "images"},
                                       {"path", web_.url("/pkg/images.zip")}})}});
        return Value::record({{"game_id", gameId},
                              {"gameType", 0},
                              {"game_module", kTestModule},
                              {"game_name", "小游戏"},
                              {"version", "1.0.0.1"},
                              {"version_files", files},
                              {"orientation", 1},
                              {"order", 1}});
    }
    void fetchCatalogue(const Value& entry) {
        web_.reply(kListPath, 200, qor::toJson(Value::array({entry})).text, "application/json");
        qor::miniGameManager->getMiniGameListHTTPConfig();
        const Value id = entry["game_id"];
        pump_.until([&] { return qor::miniGameManager->getMiniGame(id).isTable(); },
                    "the catalogue");
    }
    void openModuleScreen(std::int64_t gameId, const Value& launch = {}) {
        Value param =
            Value::record({{"loadType", 2}, {"moduleName", "miniGame"}, {"gameId", gameId}});
        if (launch.isTable()) {
            param["socketConfigList"] = launch;
        }
        moduleMarvessaLobby::lobbyLogic()->showLoadingScene(param);
        page_ = moduleMarvessaLobby::lobbyLogic()->loadingScene;
        frames(2);
    }
    bool started() const { return gBaseLogic->currentGame == kTestModule; }
    void waitForTheStart() {
        pump_.until([&] { return started(); }, "the module's start");
    }
    void leaveTheGame() {
        gBaseLogic->gameLogic.reset();
        gBaseLogic->currentGame.clear();
    }
    std::size_t packageRequests() const {
        std::size_t count = 0;
        for (const auto& request : web_.requests()) {
            count += request.path.rfind("/pkg/", 0) == 0 ? 1 : 0;
        }
        return count;
    }
    std::string gameFolder() const {
        return folder_.file("game/miniGameDownload" + std::to_string(kTestGame) + "/");
    }

    testing_support::Pump pump_{clock_};
    testing_support::HttpPeer web_;
    testing_support::TestPackage script_ = testing_support::TestPackage::fromZip(
        testing_support::ZipBuilder().file(kTestSchema, schemaText()));
    testing_support::TestPackage images_ = testing_support::TestPackage::fromZip(
        testing_support::ZipBuilder().file("images/loadtest/board.png", "PNG"));
    std::vector<std::shared_ptr<LoadTestLogic>> made_;
};

TEST_F(LoadingModuleRoad, AModuleIsFetchedInstalledMountedAndStartedThenStartsAtOnceNextTime) {
    fetchCatalogue(item(kTestGame, "/pkg/script.zip"));
    openModuleScreen(kTestGame);
    EXPECT_EQ(view()->state, "init");
    waitForTheStart();
    EXPECT_EQ(packageRequests(), 2U);
    EXPECT_EQ(view()->state, "finished");
    EXPECT_EQ(barWidth(), 500);
    ASSERT_EQ(made_.size(), 1U);
    EXPECT_EQ(made_[0]->ranWith, 1);
    EXPECT_EQ(made_[0]->config["gameModule"], Value(kTestModule));
    EXPECT_EQ(gBaseLogic->gameLogic->resDir, gameFolder() + "images/");
    EXPECT_TRUE(platform::Files::shared().fullPathFor("images/loadtest/board.png").has_value());
    EXPECT_GE(qorFW::PacketDefine::shared().number("pt_cg_loadtest_req"), 0);

    leaveTheGame();
    openModuleScreen(kTestGame);
    waitForTheStart();
    EXPECT_EQ(packageRequests(), 2U);
    EXPECT_EQ(ctrller()->reDownloadCounter, 0);
    EXPECT_EQ(made_.size(), 2U);
}

TEST_F(LoadingModuleRoad, ACodeFileThatFailsItsCheckIsInstalledAgainBeforeTheStart) {
    fetchCatalogue(item(kTestGame, "/pkg/script.zip"));
    openModuleScreen(kTestGame);
    waitForTheStart();
    const std::string code = qor::miniGameManager->getMiniGame(kTestGame)["code"].asText();
    ASSERT_FALSE(code.empty());
    platform::Files::shared().writeFile(code, "not the package");

    leaveTheGame();
    openModuleScreen(kTestGame);
    waitForTheStart();
    EXPECT_EQ(ctrller()->reDownloadCounter, 1);
    EXPECT_EQ(platform::crypto::md5FileHex(code).value_or(""), script_.md5);
    EXPECT_EQ(made_.size(), 2U);
}

TEST_F(LoadingModuleRoad, ARoomsLaunchRecordGoesWithTheModuleAndARunningGameIsKept) {
    fetchCatalogue(item(kTestGame, "/pkg/script.zip"));
    const Value launch =
        Value::record({{"gameModule", kTestModule},
                       {"SocketConfig", Value::record({{"ip", "127.0.0.1"}, {"port", 7300}})},
                       {"tableId", 7},
                       {"currGameInfo", Value::record({{"room", "新手场"}})},
                       {"SocketConfigList", Value::table()},
                       {"initparamList", Value::table()},
                       {"initparam", Value::record({{"min_money_", 1000}})}});
    openModuleScreen(kTestGame, launch);
    waitForTheStart();
    ASSERT_EQ(made_.size(), 1U);
    EXPECT_TRUE(made_[0]->curSocketConfigList.sameTable(launch));
    EXPECT_EQ(made_[0]->config["SocketConfig"]["port"], Value(7300));
    EXPECT_EQ(made_[0]->config["tableId"], Value(7));
    EXPECT_EQ(made_[0]->config["currGameInfo"]["room"], Value("新手场"));

    openModuleScreen(kTestGame, launch);
    pump_.run(1.0);
    EXPECT_EQ(made_.size(), 1U);
    EXPECT_EQ(made_[0]->runs, 1);
}

TEST_F(LoadingModuleRoad, OnIosTheDownloadStartsRightAfterTheRun) {
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    web_.held("/pkg/script.zip", script_.bytes, "application/zip");
    fetchCatalogue(item(kTestGame, "/pkg/script.zip"));
    openModuleScreen(kTestGame);
    EXPECT_EQ(view()->state, "downloading");
    ASSERT_TRUE(pump_.until([&] { return web_.heldCount() == 1; }, "the held package"));
    web_.release();
    waitForTheStart();
    EXPECT_EQ(packageRequests(), 2U);
    EXPECT_EQ(ctrller()->allDownloadSize, static_cast<double>(script_.bytes.size()));
}

TEST_F(LoadingModuleRoad, FourFailedFetchesReturnToTheLobby) {
    fetchCatalogue(item(kTestGame, "/pkg/missing.zip"));
    openModuleScreen(kTestGame);
    pump_.until([&] { return view()->state == "failed"; }, "the failure road");
    EXPECT_EQ(packageRequests(), 4U);
    EXPECT_FALSE(started());
    pump_.until([&] { return moduleMarvessaLobby::lobbyLogic()->lobbyScene != nullptr; },
                "the lobby", 3.0);
}

// Where a game cannot start, the screen says so and goes back once the message is closed: no
// record of the game, a record without installed code, a module that no logic plays.
TEST_F(LoadingModuleRoad, AGameThatCannotStartSaysSoAndGoesBackToTheLobby) {
    Value unplayed = item(kTestGame + 1, "/pkg/script.zip");
    unplayed["game_module"] = "moduleNobodyBuilt";
    struct Case {
        const char* what;
        std::int64_t gameId;
        const char* logged;
    };
    fetchCatalogue(unplayed);
    for (const Case& c : {Case{"no record", 999, "no game record for game 999"},
                          Case{"no module logic", kTestGame + 1,
                               "no game logic is registered for moduleNobodyBuilt"}}) {
        SCOPED_TRACE(c.what);
        openModuleScreen(c.gameId);
        ASSERT_TRUE(
            pump_.until([&] { return popup("LobbyCommonPopupLayer") != nullptr; }, "the message"));
        EXPECT_TRUE(log_.contains(std::string("qorMessageBox: ") +
                                  std::string(qorFW::kModuleLaunchFailedMsg)));
        EXPECT_TRUE(log_.contains(c.logged));
        EXPECT_FALSE(started());
        // The screen waits for the player to read it.
        pump_.run(3.0);
        EXPECT_EQ(moduleMarvessaLobby::lobbyLogic()->loadingScene, page_);
        const auto message = popup("LobbyCommonPopupLayer");
        ASSERT_TRUE(message && message->view);
        ASSERT_TRUE(message->view->call("onPressConfirm"));
        ASSERT_TRUE(pump_.until(
            [&] { return moduleMarvessaLobby::lobbyLogic()->lobbyScene != nullptr; }, "the lobby"));
        moduleMarvessaLobby::lobbyLogic()->lobbyScene.reset();
    }
}

TEST_F(LoadingModuleRoad, ARecordWithoutInstalledCodeIsResetSaysSoAndGoesBack) {
    fetchCatalogue(item(kTestGame, "/pkg/script.zip"));
    openModuleScreen(kTestGame);
    waitForTheStart();
    leaveTheGame();
    qorFW::MiniGameRecords::setCode(kTestGame, "");
    Value record = qor::miniGameManager->getMiniGame(kTestGame);
    record["code"] = "";
    openModuleScreen(kTestGame);
    ASSERT_TRUE(
        pump_.until([&] { return popup("LobbyCommonPopupLayer") != nullptr; }, "the message"));
    EXPECT_TRUE(log_.contains("has no installed code"));
    EXPECT_FALSE(started());
    EXPECT_EQ(qorFW::MiniGameRecords::version(kTestGame), "");
    popup("LobbyCommonPopupLayer")->view->onPressKeyBack();
    ASSERT_TRUE(pump_.until(
        [&] { return moduleMarvessaLobby::lobbyLogic()->lobbyScene != nullptr; }, "the lobby"));
}

}  // namespace

namespace {

// The status line follows a download in progress, percent by percent of the planned size.
TEST_F(LoadingModuleRoad, TheStatusLineShowsThePercentageOfTheDownloadInProgress) {
    const std::string images = images_.bytes;
    web_.route("/pkg/held.zip", [images](const testing_support::HttpPeerRequest&) {
        testing_support::HttpPeerReply held;
        held.body = images;
        held.contentType = "application/zip";
        held.hold = true;
        return held;
    });
    Value entry = item(kTestGame, "/pkg/script.zip");
    entry["version_files"]["images"]["path"] = web_.url("/pkg/held.zip");
    fetchCatalogue(entry);
    openModuleScreen(kTestGame);
    pump_.until([&] { return web_.heldCount() == 1; }, "the held package");
    pump_.run(1.2);
    EXPECT_EQ(view()->state, "downloading");
    EXPECT_EQ(status().rfind("正在加载游戏资源：", 0), 0U) << status();
    EXPECT_EQ(status().back(), '%') << status();
    EXPECT_FALSE(started());
    web_.release();
    waitForTheStart();
    EXPECT_EQ(barWidth(), 500);
}

// Nothing known of the sizes: the bar stays empty and the line reads 0%.
TEST_F(LoadingSceneTest, WithoutAnyTotalTheBarStaysEmptyAtZeroPercent) {
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    qor::resourceManager = std::make_shared<qorFW::ResourceManager>();
    open(Value::record({{"loadType", 2}, {"moduleName", "miniGame"}, {"gameId", 108}}));
    view()->state = "downloading";
    advance(0.6);
    EXPECT_EQ(barWidth(), 0);
    EXPECT_EQ(status(), "正在加载游戏资源：0%");
    qor::resourceManager.reset();
}

}  // namespace
