/*
 * Checks what the controller offers to game modules: the shop for a player short of coins, the
 * result box, search folders, the host's start data and the queue of pay results. The fixture
 * makes the controller and shows a lobby page; the tests then call the controller and read the
 * effect from the lobby logic, the popups, the log or a recording native bridge. Newly opened
 * shops and boxes are looked at after frames() or a step of the clock, which gives them time to
 * appear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Label.h"
#include "platform/storage/Files.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseCtrller.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/ConsoleGameLogic.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/RecordingNativeBridge.h"

namespace {

using moduleMarvessaLobby::LobbyLogic;
using qor::Value;

// The host's offline console game: keeps the offers it was asked to sell.
class ConsoleGame final : public qorFW::ConsoleGameLogic {
  public:
    void onPayResult(const Value&) override {}
    // The view may not outlive the call, so a std::string of its own is stored.
    void quickPay(std::string_view offer) override { offers.emplace_back(offer); }
    std::vector<std::string> offers;
};

// A game module in its newbie guide.
class GuideGame final : public qorFW::BaseGameLogic {
  public:
    GuideGame() { isNewbieGuide = true; }
    void onSocketOpen() override {}
};

class ControllerServicesTest : public core_tests::CoreFixture {
  protected:
    // Members are set up in the order of their declaration, so makeController() runs before
    // lobbyLogic() is dereferenced. Keep controller_ above lobby_.
    ControllerServicesTest()
        : controller_(makeController()), lobby_(*moduleMarvessaLobby::lobbyLogic()) {
        page_ = showScenePage("LobbyScene");
    }
    // display outlives the test, and one test here sets Landscape. Left set, it would change which
    // shop a later test gets.
    ~ControllerServicesTest() override { qorFW::display.Orientation.reset(); }

    qorFW::BaseLogic& controller_;
    LobbyLogic& lobby_;
    std::shared_ptr<qorFW::BasePage> page_;
};

TEST_F(ControllerServicesTest, TooFewCoinsOpenTheShopByOrientation) {
    controller_.onNeedMoney("gameenter", 5000, LobbyLogic::quickPayType::QuickPay);
    frames();
    ASSERT_TRUE(lobby_.shopScene);
    EXPECT_EQ(lobby_.shopScene->initParam["jumpMallType"], Value(1));

    // In a landscape game the one-box shop opens with the amount, or says it has nothing.
    qorFW::display.Orientation = platform::Orientation::Landscape;
    controller_.onNeedMoney("gameenter", 5000);
    frames();
    EXPECT_FALSE(lobby_.miniGameShopScene);
    EXPECT_EQ(lastPopupMessage(), "非常抱歉，暂无商品，请稍后再试");
    // Before these two were set, the same call ended in the message that there are no goods. An
    // empty item table with a box in finalBox is enough to open the shop.
    lobby_.paymentItemList = Value::table();
    controller_.finalBox = Value::record({{"boxid", 101}});
    controller_.onNeedMoney("gameenter", 5000);
    frames();
    ASSERT_TRUE(lobby_.miniGameShopScene);
    EXPECT_EQ(lobby_.miniGameShopScene->initParam["needMoney"], Value(5000));
}

TEST_F(ControllerServicesTest, TheOfflineConsoleGameSellsItsOwnOffer) {
    const auto game = std::make_shared<ConsoleGame>();
    lobby_.consoleGameLogic = game;
    controller_.currentState = qorFW::BaseLogic::stateInSingleGame;
    // With the flag off the lobby's quick pay runs, in the offline game too.
    controller_.onNeedMoney("gameenter", 1000, 4);
    frames();
    EXPECT_TRUE(game->offers.empty());
    EXPECT_TRUE(lobby_.shopScene);

    // The state alone did not send the sale to the game; the flag is needed as well. The shop left
    // by the first half is cleared so that the last check speaks of this call.
    controller_.KDPluginManager->distributions.set("openSingleGame", true);
    lobby_.shopScene.reset();
    controller_.onNeedMoney("gameenter", 1000, 4);
    EXPECT_EQ(game->offers, (std::vector<std::string>{"pay10"}));
    EXPECT_FALSE(lobby_.shopScene);
}

TEST_F(ControllerServicesTest, TheMessageResultBoxShowsOverTheView) {
    const auto view = page_->view;
    controller_.showMessageRstBox("比赛结束", 1, 500);
    frames();
    const auto owner = view->currentPopBox();
    ASSERT_TRUE(owner);
    const auto label = owner->memberAs<platform::Label>("lbl_msg");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->string(), "比赛结束");
    const auto box = view->nodePopBox.lock();
    ASSERT_TRUE(box);
    // The mask takes the given z-order, the box the one above.
    EXPECT_EQ(box->zOrder(), 501);

    ASSERT_TRUE(owner->call("onPressConfirm"));
    clock_.advance(1);
    EXPECT_FALSE(view->currentPopBox());
}

TEST_F(ControllerServicesTest, NoMessageResultBoxDuringANewbieGuide) {
    controller_.gameLogic = std::make_shared<GuideGame>();
    controller_.showMessageRstBox("x", 0, std::nullopt);
    EXPECT_FALSE(page_->view->currentPopBox());
    EXPECT_TRUE(log_.contains("showMessageRstBox error !!! self.gameLogic.isNewbieGuide == true"));
}

TEST_F(ControllerServicesTest, SearchFoldersComeBackWithTheTexasPokerFolderFirst) {
    auto& files = platform::Files::shared();
    // Counts the paths that hold the folder as part of their text, so an expected 1 means that it
    // was added and not doubled by a repeated reset.
    const auto count = [&files](const std::string& folder) {
        const auto& paths = files.searchPaths();
        return std::count_if(paths.begin(), paths.end(), [&folder](const std::string& path) {
            return path.find(folder) != std::string::npos;
        });
    };
    const std::string poker = folder_.file("game/dzpk");
    const std::string extra = folder_.file("game/extra");
    files.makeFolder(poker);
    files.makeFolder(extra);

    controller_.resetRelativeSearchPath({});
    EXPECT_EQ(count("game/dzpk"), 0);

    // The poker folder comes from entry 54 of the mini game list; without that entry the reset
    // above added none.
    qor::miniGameManager->miniGameCfg[54] = Value::record({{"resDir", poker}});
    controller_.resetRelativeSearchPath({});
    EXPECT_EQ(count("game/dzpk"), 1);
    controller_.resetRelativeSearchPath({extra});
    EXPECT_EQ(count("game/extra"), 1);
}

TEST_F(ControllerServicesTest, TheHostsStartDataSwitchesTheSound) {
    testing_support::RecordingNativeBridge::Installed bridge;
    // 0.5 lies between the volumes expected from a readable reply, 0 and 1, so an untouched volume
    // can be told from a changed one.
    qor::baseAudio->SetEffectValue(0.5);
    qor::baseAudio->SetAudioValue(0.5);
    controller_.getStartData();
    EXPECT_TRUE(bridge->calls().empty());

    controller_.KDPluginManager->distributions.set("startdata", true);
    struct Case {
        const char* name;
        platform::NativeCallResult answer;
        double volume;
    };
    // A reply that parses decides both volumes: music 1 gives 1, while false or a missing field
    // gives 0. A failed call or unreadable text leaves them as they were.
    const Case cases[] = {
        {"music on", {true, Value(R"({"music": 1})")}, 1},
        {"music off", {true, Value(R"({"music": false})")}, 0},
        {"no music field", {true, Value(R"({})")}, 0},
        {"a failed call", {false, Value()}, 0.5},
        {"not JSON", {true, Value("garbled")}, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qor::baseAudio->SetEffectValue(0.5);
        qor::baseAudio->SetAudioValue(0.5);
        bridge->setAnswer("getStartData", c.answer);
        bridge->clear();
        controller_.getStartData();
        ASSERT_EQ(bridge->callsOf("getStartData").size(), 1u);
        EXPECT_DOUBLE_EQ(qor::baseAudio->fEffectVal, c.volume);
        EXPECT_DOUBLE_EQ(qor::baseAudio->fMusicVal, c.volume);
    }
}

TEST_F(ControllerServicesTest, QueuedPayResultsShowOneASecondInTheLobby) {
    for (const int ret : {0, -2}) {
        controller_.payCheckResult.push(Value::record({{"type", 10}, {"ret", ret}}));
    }
    // An assistant tip holds the queue back.
    qorFW::PageRegistry::shared().registerPage<qorFW::BaseView, qorFW::BaseCtrller>(
        "moduleCoreTest", "AssistantTips");
    // The test needs a popup of this name and not its content, so a plain view and controller are
    // enough.
    auto tips = qorFW::BasePage::create(controller_.lobbyLogic, "AssistantTips", "moduleCoreTest");
    tips->addToScene({});
    frames();
    ASSERT_TRUE(controller_.sceneManager->popUp("AssistantTips"));
    controller_.startPayResultSchedule();
    EXPECT_FALSE(lobby_.ExchangeConfirmBox);
    controller_.sceneManager->removePopUp("AssistantTips");
    // With the tip gone, ret 0 shows at 1 s and ret -2 takes its place at 2 s, in the order they
    // were pushed. The tick at 3 s finds the queue empty and ends the timer.
    clock_.advance(1.0);
    ASSERT_TRUE(lobby_.ExchangeConfirmBox);
    EXPECT_EQ(lobby_.ExchangeConfirmBox->initParam["ret"], Value(0));
    EXPECT_EQ(lobby_.ExchangeConfirmBox->initParam["parentView"].toText(), "LobbyScene");
    clock_.advance(1.0);
    EXPECT_EQ(lobby_.ExchangeConfirmBox->initParam["ret"], Value(-2));
    EXPECT_EQ(controller_.payCheckResult.length(), 0);
    clock_.advance(1.0);
    // The empty queue was reset: no timer is left.
    EXPECT_EQ(controller_.paySchedule, 0u);

    controller_.payCheckResult.push(Value::record({{"type", 10}, {"ret", 0}}));
    // Results not yet shown are dropped.
    controller_.resetPayResult();
    EXPECT_EQ(controller_.payCheckResult.length(), 0);
}

TEST_F(ControllerServicesTest, OfferedHelpersForGameModules) {
    proxy_->milliseconds = 123456;
    EXPECT_EQ(controller_.getMilliseconds(), 123456);
    controller_.alertbox("余额不足");
    // alertbox is given a text alone; the words behind it in the log line are a title that the
    // call adds.
    EXPECT_TRUE(log_.contains("qorMessageBox: 余额不足 温馨提示"));
}

}  // namespace
