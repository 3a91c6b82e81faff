#include <gtest/gtest.h>

#include "lobby/LobbyFixture.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

class Openers : public LobbyTest {
  protected:
    Openers() { enterLobbyScene(); }
    qorFW::SceneManager& scenes() { return *gBaseLogic->sceneManager; }
    void review(bool on) { gBaseLogic->KDPluginManager->distributions.set("ios_review", on); }
    // The session's report of a changed nickname.
    static Value nameChange(const char* nickname) {
        return Value::record(
            {{"name", "MSG_userName_rst_send"},
             {"message",
              Value::record({{"sessionInfo", Value::record({{"nickname", nickname}})}})}});
    }
};

TEST_F(Openers, APopupOpensItsPageWithTheNamesOfItsRowAndItsFieldClearsOnRemoval) {
    lobby().showTaskTips(Value::record({{"msg", "任务提示"}}));
    const auto page = popup("TaskTips");
    ASSERT_TRUE(page);
    EXPECT_EQ(lobby().taskTips, page);
    EXPECT_EQ(page->moduleName, "moduleMarvessaLobby");
    EXPECT_TRUE(treeHasText(*page->view->rootNode, "任务提示"));
    scenes().removePopUp("TaskTips");
    EXPECT_FALSE(lobby().taskTips);

    // A page whose row does not clear keeps its field.
    lobby().showRankListScene();
    scenes().removePopUp("RankListScene");
    EXPECT_TRUE(lobby().rankListScene);
}

TEST_F(Openers, APopupThatReplacesClosesTheOpenOneFirst) {
    lobby().showPersonalInfo(Value::record({{"infoType", 0}}));
    const auto first = popup("PersonalInfoLayer");
    lobby().showPersonalInfo(Value::record({{"infoType", 1}}));
    const auto second = popup("PersonalInfoLayer");
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->initParam["infoType"], Value(1));
    EXPECT_EQ(lobby().personalInfoLayer, second);
    EXPECT_FALSE(first->view);
}

TEST_F(Openers, TheShopWithoutParametersEntersAFreshLobbyWithTheShopOnTop) {
    lobby().showLobbySetting();
    const auto lobbyPage = lobby().lobbyScene;
    gBaseLogic->currentState = qorFW::BaseLogic::stateLogin;
    lobby().showShopScene();
    frames(5);
    EXPECT_NE(lobby().lobbyScene, lobbyPage);
    EXPECT_EQ(scenes().currentPage, lobby().lobbyScene);
    EXPECT_FALSE(popup("LobbySettingLayer"));
    ASSERT_TRUE(popup("ShopScene"));
    EXPECT_EQ(popup("ShopScene")->initParam["jumpMallType"], Value(1));
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateInLobby));
}

TEST_F(Openers, TheLoadingScreenKeepsItsFieldAfterTheSceneItReplacedWent) {
    lobby().showLoadingScene(Value::record({{"loadType", 2}, {"gameId", 108}}));
    const auto loading = lobby().loadingScene;
    ASSERT_TRUE(loading);
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateInMiniGame));
    frames(5);
    EXPECT_EQ(lobby().loadingScene, loading);
    EXPECT_EQ(scenes().currentPage, loading);
    EXPECT_FALSE(lobby().lobbyScene);

    lobby().showFakeLoadingScene();
    frames(5);
    EXPECT_EQ(lobby().loadingScene->initParam["moduleName"].asText(), "moduleMainGame");
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateLogin));
}

TEST_F(Openers, TheFreeCoinsNeedALoginAndWaitForTheLoginReward) {
    EXPECT_TRUE(lobby().showLobbyFreeCoinLayer());
    EXPECT_TRUE(popup("LoginSelectedLayer"));
    EXPECT_FALSE(popup("LobbyFreeCoinLayer"));

    lobby().userHasLogined = true;
    lobby().showDengLuJiangLiLayer();
    ASSERT_TRUE(lobby().DengLuJiangLiLayer);
    EXPECT_FALSE(lobby().showLobbyFreeCoinLayer());
    EXPECT_FALSE(popup("LobbyFreeCoinLayer"));
    scenes().removePopUp("DengLuJiangLiLayer");
    EXPECT_FALSE(lobby().showLobbyFreeCoinLayer());
    ASSERT_TRUE(popup("LobbyFreeCoinLayer"));
    EXPECT_TRUE(popup("LobbyFreeCoinLayer")->initParam.get("isScale").isNumber());
}

TEST_F(Openers, ReviewModeKeepsTheAnnouncementsAndTheRewardsClosed) {
    review(true);
    lobby().popupType_layer["isShowLobbyAnnouncement"] = 1;
    lobby().showLobbyAnnouncement();
    lobby().showTaskScene();
    lobby().showAwardExchangeScene();
    lobby().showNewAwardExchangeSceneExtra();
    lobby().showDengLuJiangLiLayer();
    EXPECT_EQ(scenes().popUps().size(), 0u);
    EXPECT_EQ(lobby().popupType_layer["isShowLobbyAnnouncement"], Value(0));
    EXPECT_FALSE(lobby().showQianDaoLayer(1, true));

    review(false);
    lobby().showLobbyAnnouncement();
    EXPECT_TRUE(popup("LobbyAnnouncementLayer"));
}

TEST_F(Openers, MessagesOfTheForwardingOpenersGoToTheCommonPopup) {
    lobby().showYouXiTanChu(Value::record({{"msg", "提示"}, {"popupType", 2}}), "layout");
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam.size(), 1u);
    scenes().removePopUp("LobbyCommonPopupLayer");

    lobby().showRechargePopup(Value::record({{"msg", "金币不足"}}));
    EXPECT_FALSE(popup("RechargePopup"));
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["msg"].asText(), "金币不足");
    scenes().removePopUp("LobbyCommonPopupLayer");

    lobby().showMiniGameShopScene(Value::record({{"needMoney", 100}}));
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["msg"].asText(),
              "非常抱歉，暂无商品，请稍后再试");
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["btnConfirmText"].asText(), "确定");
}

TEST_F(Openers, ThePrivateRoomHubLeavesATextState) {
    lobby().showSiRenPaiJuScene();
    EXPECT_EQ(gBaseLogic->currentState, Value("sirenpaiju"));
    frames(5);
    EXPECT_EQ(scenes().currentPage, lobby().SiRenPaiJuLayer);
    lobby().showScoreLog();
    EXPECT_EQ(lobby().createPaiJuLayer->pageName, "ScoreLogScene");
}

TEST_F(Openers, TheNameListenerChangesTheLobbyNicknameOnly) {
    lobby().userData["ply_lobby_data_"] = nested({{"nickname_", "旧"}});
    lobby().userData["ply_nickname_"] = "旧";
    lobby().onUserNameUpdate(nameChange("一二三四五六七八九"));
    EXPECT_EQ(lobby().userData["ply_lobby_data_"]["nickname_"].asText(), "一二三四五六七八九");
    EXPECT_EQ(lobby().userData["ply_nickname_"].asText(), "旧");
}

TEST_F(Openers, TheNameListenerShowsTheNameOnARunningGamesReadyTable) {
    auto game = std::make_shared<TestGameLogic>();
    game->gamePage = std::make_shared<qorFW::BasePage>();
    game->gamePage->view = std::make_shared<qorFW::BaseView>("GameScene", "moduleTest", Value());
    game->gamePage->view->rootNode = platform::Layer::create();
    auto table = platform::Layer::create();
    table->setName("gamereadytable");
    auto label = platform::Label::create("旧");
    label->setName("player1_content1_nickName1");
    table->addChild(label);
    game->gamePage->view->rootNode->addChild(table);
    gBaseLogic->gameLogic = game;
    lobby().onUserNameUpdate(nameChange("一二三四五六七八九"));
    EXPECT_EQ(game->nickname, Value("一二三四五六七八九"));
    EXPECT_EQ(label->string(), "一二三四五六七");
    EXPECT_FALSE(log_.contains("not available yet"));
}

TEST_F(Openers, RemovePageGoesToTheLobbyOnlyWhenAsked) {
    const auto page = scenes().currentPage;
    lobby().removePage("MonkeyActivity", false);
    EXPECT_EQ(scenes().currentPage, page);
    EXPECT_FALSE(log_.contains("EnterLobby"));
    lobby().removePage("MonkeyActivity", true);
    frames(3);
    // The lobby scene is open already: it stays.
    EXPECT_EQ(scenes().currentPage, page);
    // As when another full scene has replaced it.
    lobby().lobbyScene = nullptr;
    lobby().removePage("MonkeyActivity", true);
    frames(3);
    EXPECT_NE(scenes().currentPage, page);
    EXPECT_EQ(scenes().currentPage, lobby().lobbyScene);
}

// ---- formatting and pictures -------------------------------------------------------------------

TEST(LobbyFormatting, CoinTextsAreCutToOneDecimal) {
    const testing_support::LogCapture log;
    struct Case {
        Value amount;
        int style;
        Value expected;
    };
    const Case cases[] = {
        {99999, 0, 99999},
        {Value("99999"), 0, 99999},
        {100000, 0, "10W"},
        {123456, 0, "12.3W"},
        {129999, 1, "12.9万"},
        {99999999, 0, "9999.9W"},
        {100000000, 0, "1Y"},
        {150000000, 1, "1.5亿"},
        {1999999999, 0, "19.9Y"},
        {Value("2500000"), 1, "250万"},
        {-5, 0, -5},
        {99999999999999999, 0, "999999999.9Y"},
        {Value("99999999999999999"), 1, "999999999.9亿"},
        {9223372036854775807, 0, "92233720368.5Y"},
        {123456.7, 0, "12.3W"},
        {99999.5, 0, 99999.5},
        {Value("1e19"), 0, "1e19"},
        {Value("-1e19"), 0, "-1e19"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LobbyLogic::GetMoneyShortString(c.amount, c.style), c.expected)
            << c.amount.toText();
    }
    // An amount beyond 64 bits is refused, and says so.
    EXPECT_TRUE(log.contains("1e19 is no amount of coins"));
    EXPECT_TRUE(log.contains("-1e19 is no amount of coins"));
}

TEST(LobbyFormatting, LevelsAndVipRanksMapToTheirPictures) {
    const std::pair<Value, int> tiers[] = {{0, 1},  {6, 1},  {7, 2},  {14, 2},
                                           {15, 3}, {17, 3}, {18, 4}, {Value("16"), 3}};
    for (const auto& [level, tier] : tiers) {
        EXPECT_EQ(LobbyLogic::GetPhotoEdgeIndex(level), tier) << level.toText();
    }
    EXPECT_EQ(LobbyLogic::GetVipIcon(12), "images/VIP/viplbl10.png");
    EXPECT_EQ(LobbyLogic::GetVipIcon(-1), "images/VIP/viplbl0.png");
    EXPECT_EQ(LobbyLogic::GetVipIcon(4), "images/VIP/viplbl4.png");
}

}  // namespace
}  // namespace lobby_tests
