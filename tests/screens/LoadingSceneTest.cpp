#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "app/config.h"
#include "moduleMarvessaLobby/ctrllers/LoadingSceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LoadingScene.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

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
    EXPECT_FALSE(gBaseLogic->lobbyLogic->lobbyScene);
    advance(0.1);
    EXPECT_TRUE(gBaseLogic->lobbyLogic->lobbyScene);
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
    open(Value::record({{"loadType", 0}}));
    const std::string first = tip();
    EXPECT_NE(first.find("小提示："), std::string::npos);
    std::vector<std::string> seen{first};
    for (int i = 0; i < 12; ++i) {
        advance(3.0);
        seen.push_back(tip());
        EXPECT_NE(seen.back().find("小提示："), std::string::npos);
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
    EXPECT_FALSE(gBaseLogic->lobbyLogic->loadingScene);
    page_->removePage();

    open(Value::record({{"loadType", 1}, {"moduleName", "moduleMainGame"}}));
    backKey();
    EXPECT_FALSE(view()->currentPopBox());
    frames(2);
    // The way back: a switch screen to the lobby.
    ASSERT_TRUE(gBaseLogic->lobbyLogic->loadingScene);
    EXPECT_EQ(gBaseLogic->lobbyLogic->loadingScene->initParam["moduleName"],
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
    EXPECT_FALSE(gBaseLogic->lobbyLogic->loadingScene);

    open(Value::record({{"loadType", 2}, {"moduleName", "miniGame"}, {"gameId", "108"}}));
    logic_->dispatchLogicEvent("MSG_hide_loadingscene_backbtn",
                               Value::record({{"gameModule", "moduleMiniOther"}}));
    EXPECT_FALSE(ctrller()->backBtnLock);
    EXPECT_EQ(view()->member("btn_backLobby")->opacity(), 255);
    view()->call("onPressBackLobby");
    frames(2);
    EXPECT_TRUE(gBaseLogic->lobbyLogic->loadingScene);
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
    EXPECT_FALSE(gBaseLogic->lobbyLogic->lobbyScene);
    advance(0.2);
    EXPECT_TRUE(gBaseLogic->lobbyLogic->lobbyScene);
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
