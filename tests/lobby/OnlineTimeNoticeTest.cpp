// The online-time notice: dropped while openFCM is off; with it on, it takes the player out of a
// running game module back to the lobby, whose page hears it once it has entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "lobby/LobbyFixture.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

constexpr const char* kNoticeEvent = "MSG_SOCK_pt_lc_login_online_data_not";

// A game module that counts its exit hook.
class ExitingGame : public TestGameLogic {
  public:
    ExitingGame() {
        defineOperation("onGameExit", [this](const Value&) { ++exits; });
    }
    int exits = 0;
};

class OnlineTimeNotice : public LobbyTest {
  protected:
    OnlineTimeNotice() { resDir_ = folder_.file("gameRes"); }

    void setFlag(bool on) {
        gBaseLogic->KDPluginManager->distributions.set("openFCM", on ? Value(true) : Value());
    }
    std::shared_ptr<ExitingGame> runGame(const std::string& module) {
        auto game = std::make_shared<ExitingGame>();
        platform::Files::shared().makeFolder(resDir_);
        platform::Files::shared().addSearchPath(resDir_, true);
        game->resDir = resDir_;
        gBaseLogic->gameLogic = game;
        gBaseLogic->currentGame = module;
        return game;
    }
    bool searched() const {
        const auto& paths = platform::Files::shared().searchPaths();
        return std::any_of(paths.begin(), paths.end(), [this](const std::string& path) {
            return path.find(resDir_) != std::string::npos;
        });
    }
    void notice() {
        lobby().onSocketMessage(
            record("pt_lc_login_online_data_not",
                   {{"is_binding_", 0}, {"is_modal_", 1}, {"message_", "够了"}}));
    }

    std::string resDir_;
};

TEST_F(OnlineTimeNotice, WithTheFlagOffNothingChangesEvenInAGame) {
    listen(kNoticeEvent);
    const auto game = runGame("moduleDdz");
    notice();
    frames(5);
    EXPECT_EQ(gBaseLogic->gameLogic, game);
    EXPECT_EQ(game->exits, 0);
    EXPECT_TRUE(searched());
    EXPECT_FALSE(lobby().lobbyScene);
    EXPECT_TRUE(heard(kNoticeEvent).empty());
}

TEST_F(OnlineTimeNotice, DuringAGameTheModuleIsLeftAndTheLobbyHearsTheNoticeOnceEntered) {
    setFlag(true);
    const auto game = runGame("moduleDdz");
    game->gameSocket =
        qorFW::SocketWrapper::create(game, "TcpSockets", peer_.socketConfig(), "game");
    game->gameSocket->connect();
    frames(3);
    const std::weak_ptr<qorFW::SocketWrapper> connection = game->gameSocket;
    bool lobbyUpWhenHeard = false;
    int heardCount = 0;
    lobby().addLogicEvent(
        kNoticeEvent,
        [this, &lobbyUpWhenHeard, &heardCount](const Value& event) {
            ++heardCount;
            lobbyUpWhenHeard = lobby().lobbyScene && !gBaseLogic->sceneManager->inTransition;
            EXPECT_EQ(event["message"]["message_"], Value("够了"));
        },
        pool_);
    notice();
    EXPECT_FALSE(gBaseLogic->gameLogic);
    EXPECT_EQ(game->exits, 1);
    EXPECT_FALSE(searched());
    EXPECT_FALSE(game->gameSocket);
    EXPECT_TRUE(connection.expired());
    frames(10);
    EXPECT_EQ(heardCount, 1);
    EXPECT_TRUE(lobbyUpWhenHeard);
}

TEST_F(OnlineTimeNotice, TheSharedResourceModuleKeepsItsFolderOnTheSearchPath) {
    setFlag(true);
    const auto game = runGame("moduleMiniBaiRenNIUNIU");
    notice();
    EXPECT_EQ(game->exits, 1);
    EXPECT_TRUE(searched());
    EXPECT_FALSE(gBaseLogic->gameLogic);
}

TEST_F(OnlineTimeNotice, InTheLobbyTheNoticeGoesStraightToItsPage) {
    setFlag(true);
    enterLobbyScene();
    const auto page = lobby().lobbyScene;
    listen(kNoticeEvent);
    notice();
    EXPECT_EQ(heard(kNoticeEvent).size(), 1u);
    EXPECT_EQ(lobby().lobbyScene, page);
}

}  // namespace
}  // namespace lobby_tests
