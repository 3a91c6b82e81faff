#include <gtest/gtest.h>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "qorFW/modules/ModulesFixture.h"

namespace modules_test {
namespace {

// The repeat rule of the mini-game list request at an account's first login.
class MiniGameListRetry : public ModulesTest {
  protected:
    // Runs one repeat series and gives the number of requests it made.
    std::size_t series() {
        const std::size_t before = web_.requestCount();
        lobby().retryGetMiniGameConfigRepeat();
        pump_.run(3.0);
        return web_.requestCount() - before;
    }
    // A page under the popups, as the loading screen is at a first login.
    void enterScene() {
        lobby().showLobbyScene();
        pump_.run(0.3);
        ASSERT_TRUE(gBaseLogic->sceneManager->currentPage);
    }
    bool retryPopupOpen() const {
        return gBaseLogic->sceneManager->popUp("LobbyCommonPopupLayer") != nullptr;
    }
};

TEST_F(MiniGameListRetry, AFirstSeriesOfEmptyRepliesAsksThreeTimesThenOffersARetry) {
    enterScene();
    serveList("[]");
    EXPECT_EQ(series(), 3U);
    EXPECT_TRUE(lobby().isRetryGetMiniGameConfig);
    EXPECT_EQ(lobby().retryGetMiniGameConfigRepeatTimes, Value(1));
    EXPECT_TRUE(retryPopupOpen());
    // The counter is kept: the next series starts from 1 and asks twice.
    EXPECT_EQ(series(), 2U);
    EXPECT_EQ(lobby().retryGetMiniGameConfigRepeatTimes, Value(1));
}

TEST_F(MiniGameListRetry, AGoodReplyShowsTheLobbyAndEndsTheRetryMode) {
    serveList(listJson({catalogueItem(120, "1")}));
    EXPECT_EQ(series(), 1U);
    EXPECT_FALSE(lobby().isRetryGetMiniGameConfig);
    EXPECT_TRUE(lobby().lobbyScene);
    EXPECT_TRUE(qor::miniGameManager->isInMiniGameList(120));
    // The series stopped at 1: the next asks at most twice.
    serveList("[]");
    EXPECT_EQ(lobby().retryGetMiniGameConfigRepeatTimes, Value(1));
    EXPECT_EQ(series(), 2U);
}

TEST_F(MiniGameListRetry, TheRetryButtonAsksOnceMoreUnderTheWaitMask) {
    enterScene();
    serveList("[]");
    series();
    const std::size_t before = web_.requestCount();
    const auto popup = gBaseLogic->sceneManager->popUp("LobbyCommonPopupLayer");
    ASSERT_TRUE(popup && popup->view);
    popup->view->call("onPressConfirm");
    EXPECT_TRUE(gBaseLogic->sceneManager->inBlockUI);
    pump_.run(3.0);
    EXPECT_EQ(web_.requestCount() - before, 1U);
    EXPECT_FALSE(gBaseLogic->sceneManager->inBlockUI);
    EXPECT_TRUE(retryPopupOpen());
}

TEST_F(MiniGameListRetry, ANotJsonReplyCountsAsEmptyInASeries) {
    enterScene();
    web_.reply(kListPath, 200, "oops");
    EXPECT_EQ(series(), 3U);
    EXPECT_TRUE(retryPopupOpen());
}

}  // namespace
}  // namespace modules_test
