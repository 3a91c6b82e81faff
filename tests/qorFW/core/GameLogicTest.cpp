/*
 * Drives one game logic object through pings, incoming messages, cached events and lost
 * connections, then checks the fields, listeners, banner and log left behind. The fixture builds
 * the controller first and installs the shared logic_ as the current game logic, so calls made on
 * it and calls made through gBaseLogic meet in the same object. Messages enter through
 * onSocketMessage, which runs a handler or raises an event; dispatchLogicEvent raises events
 * directly and parks them in eventCache during a scene transition. Delayed effects show once a
 * test advances the clock or runs frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "qorFW/BaseCtrller.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/HandlerPool.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace {

constexpr const char* kGameModule = "moduleTestGame";

// A game module's logic as a module writes it: it opens its own connection and handles one
// message itself.
class TestGameLogic final : public qorFW::BaseGameLogic {
  public:
    TestGameLogic() {
        // Records each opcode it is given, so a test can tell a message taken by a handler from
        // one raised as an event.
        defineHandler("pt_bc_deal_cards_not_handler", [this](const qor::Value& message) {
            handled.push_back(message["opcode"].toText());
        });
    }
    void onSocketOpen() override {}

    std::vector<std::string> handled;
};

class GameLogicTest : public core_tests::CoreFixture {
  protected:
    GameLogicTest() {
        // The controller has to exist before gBaseLogic is dereferenced below. logic_ is already
        // built here, because default member initialisers run before the constructor body.
        makeController();
        gBaseLogic->gameLogic = logic_;
        qorFW::PageRegistry::shared().registerPage<qorFW::BaseView, qorFW::BaseCtrller>(
            kGameModule, "GameScene");
    }

    // A scene page of the game logic, entering; not yet entered.
    std::shared_ptr<qorFW::BasePage> enterGamePage() {
        qorFW::PageOptions options;
        options.isCodeScene = true;
        auto page = qorFW::BasePage::create(logic_, "GameScene", kGameModule, options);
        page->enterScene(false);
        return page;
    }

    // A ping of the game connection at that wall-clock second.
    void ping(std::int64_t at) {
        // The wall clock and the argument are set to the same second, so the logic sees one time
        // whichever of them it reads.
        clock_.clock().setWallSeconds(static_cast<double>(at));
        logic_->onSendPing(at);
    }

    // topTips is a weak pointer, so it expires by itself once the banner node is destroyed.
    bool bannerShown() const { return !gBaseLogic->topTips.expired(); }

    std::shared_ptr<TestGameLogic> logic_ = std::make_shared<TestGameLogic>();
};

TEST_F(GameLogicTest, ThePingWatchdogArmsAtTheFirstPingAndThenEveryNinth) {
    // The pings are 15 s apart. Ping 8 comes 120 s after the first arming, still inside the 125 s
    // window; ping 9 comes after 135 s and arms again, and ping 18 does so after another 135 s.
    const std::int64_t start = 1767225600;
    std::vector<int> armedAt;
    for (int i = 0; i < 19; ++i) {
        // A handle of 0 means nothing is armed, so a change from 0 across one ping marks the ping
        // that armed the watchdog.
        const bool wasArmed = logic_->pingTimeoutScheduler != 0;
        ping(start + 15 * i);
        if (!wasArmed && logic_->pingTimeoutScheduler != 0) {
            armedAt.push_back(i);
        }
        // The pong clears the handle, which leaves the time window as the one thing deciding
        // whether the next ping arms.
        logic_->pt_pong_handler(qor::Value::record({{"opcode", "pt_pong"}}));
    }
    EXPECT_EQ(armedAt, (std::vector<int>{0, 9, 18}));
    EXPECT_EQ(logic_->lastNotifyTime, start + 15 * 18);
}

TEST_F(GameLogicTest, APongWithinThreeSecondsPreventsTheBanner) {
    showScenePage("GameScene");
    ping(1767225600);
    // 2.9 s stops just short of the three-second limit. The later 1.0 s carries the clock to 3.9
    // s, past the point where an unanswered ping would show the banner.
    clock_.advance(2.9);
    logic_->onSocketMessage(qor::Value::record({{"opcode", "pt_pong"}}));
    clock_.advance(1.0);
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(logic_->pingTimeoutScheduler, 0u);
}

TEST_F(GameLogicTest, NoPongShowsTheWeakNetworkBannerOnce) {
    const auto page = showScenePage("GameScene");
    ping(1767225600);
    clock_.advance(3.0);
    ASSERT_TRUE(bannerShown());
    const auto banner = gBaseLogic->topTips.lock();
    // The banner hangs on the page's scene, so it shares that scene's lifetime.
    EXPECT_EQ(banner->parent(), static_cast<platform::Node*>(page->scene.lock().get()));
    // The next pings within 125 s do not arm the watchdog again.
    ping(1767225615);
    EXPECT_EQ(logic_->pingTimeoutScheduler, 0u);
}

TEST_F(GameLogicTest, EventsOfATransitionArriveInOrderOnceTheNextPageEntered) {
    std::vector<std::string> heard;
    // MSG_C is raised while MSG_A is being delivered, yet it arrives after MSG_B, because B was
    // already waiting in the cache. Delivering C at once would give A1, C3, B2.
    logic_->addEventListener("MSG_A", [&](const qor::Value& event) {
        heard.push_back("A" + event["message"].toText());
        // Raised while the transition flag is still set: delivered in the same call.
        logic_->dispatchLogicEvent(qor::Value::record({{"name", "MSG_C"}, {"message", "3"}}));
    });
    logic_->addEventListener("MSG_B", [&](const qor::Value& event) {
        heard.push_back("B" + event["message"].toText());
    });
    logic_->addEventListener("MSG_C", [&](const qor::Value& event) {
        heard.push_back("C" + event["message"].toText());
    });
    showScenePage("LobbyScene");
    enterGamePage();
    ASSERT_TRUE(gBaseLogic->sceneManager->inTransition);
    logic_->dispatchLogicEvent(qor::Value::record({{"name", "MSG_A"}, {"message", "1"}}));
    logic_->dispatchLogicEvent(qor::Value::record({{"name", "MSG_B"}, {"message", "2"}}));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(logic_->eventCache.length(), 2);
    frames();
    EXPECT_FALSE(gBaseLogic->sceneManager->inTransition);
    EXPECT_EQ(heard, (std::vector<std::string>{"A1", "B2", "C3"}));
    EXPECT_EQ(logic_->eventCache.length(), 0);
    // With the transition over, the event skips the cache and reaches its listener within the
    // call, so no frames() is needed.
    logic_->dispatchLogicEvent(qor::Value::record({{"name", "MSG_B"}, {"message", "4"}}));
    EXPECT_EQ(heard.back(), "B4");
}

TEST_F(GameLogicTest, ANameRegisteredTwiceKeepsBothHandles) {
    qorFW::HandlerPool pool;
    int calls = 0;
    logic_->addLogicEvent(
        "MSG_SOCK_pt_bc_update_ply_data_not", [&](const qor::Value&) { ++calls; }, pool);
    logic_->addLogicEvent(
        "MSG_SOCK_pt_bc_update_ply_data_not", [&](const qor::Value&) { ++calls; }, pool);
    ASSERT_EQ(pool.entries().size(), 2u);
    // The pool holds pairs of name and handle. Distinct handles let two listeners under one name
    // be removed separately; a map keyed by name would lose the first.
    EXPECT_NE(pool.entries()[0].second, pool.entries()[1].second);
    // An opcode without a handler is raised as an event named MSG_SOCK_ plus the opcode, which is
    // the name both listeners used.
    logic_->onSocketMessage(qor::Value::record({{"opcode", "pt_bc_update_ply_data_not"}}));
    EXPECT_EQ(calls, 2);
    for (const auto& [name, handle] : pool.entries()) {
        logic_->removeEventListener(name, handle);
    }
    logic_->onSocketMessage(qor::Value::record({{"opcode", "pt_bc_update_ply_data_not"}}));
    EXPECT_EQ(calls, 2);
}

TEST_F(GameLogicTest, AMessageWithAHandlerIsNotRaised) {
    bool raised = false;
    logic_->addEventListener("MSG_SOCK_pt_bc_deal_cards_not",
                             [&](const qor::Value&) { raised = true; });
    // TestGameLogic has a handler for this opcode, and the handler takes precedence over the
    // listener added above.
    logic_->onSocketMessage(qor::Value::record({{"opcode", "pt_bc_deal_cards_not"}}));
    EXPECT_FALSE(raised);
    EXPECT_EQ(logic_->handled, (std::vector<std::string>{"pt_bc_deal_cards_not"}));
}

TEST_F(GameLogicTest, TheCloseOfTheConnectionLeavesForTheLobby) {
    logic_->gamePage = showScenePage("GameScene");
    logic_->is_chang_table = 1;
    logic_->onSocketClose();
    EXPECT_TRUE(log_.contains("qorMessageBox: 服务器连接出错 连接失败"));
    EXPECT_EQ(logic_->is_chang_table, 0);
    EXPECT_FALSE(logic_->gamePage);
    // The lobby scene is looked for after half a second on the clock, whereas the reset flag and
    // the emptied page field are checked straight after the close.
    clock_.advance(0.5);
    EXPECT_TRUE(moduleMarvessaLobby::lobbyLogic()->lobbyScene);
}

TEST_F(GameLogicTest, AFailedConnectTakesTheMaskDown) {
    // The mask is raised first, so that finding it down afterwards is the work of
    // onConnectFailure.
    gBaseLogic->blockUI();
    logic_->onConnectFailure();
    EXPECT_FALSE(gBaseLogic->sceneManager->inBlockUI);
    EXPECT_TRUE(log_.contains("qorMessageBox: 服务器连接出错 连接失败"));
}

TEST_F(GameLogicTest, RemovingAnEmptyPageFieldDoesNothing) {
    // gamePage is a real field that holds nothing, and the second name matches no field. Both
    // calls must return quietly.
    logic_->removePage("gamePage");
    logic_->removePage("noSuchField");
    EXPECT_FALSE(logic_->gamePage);
}

}  // namespace
