/*
 * Starts the client with a lobby server that refuses connections, a rejected ticket or online
 * parameters it cannot use, and checks where the login ends. Each test hands its bad input to
 * start() and then waits on the log, the current page or the peer's record. The connection and
 * ticket tests stay outside the lobby. The two parameter tests still reach it, with openTask on
 * and mainPushGameID at 108.
 */
#include <gtest/gtest.h>

#include <string>

#include "buildGlobals/Distributions.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using testing_support::TcpPeer;

class BadInput : public ScenarioTest {
  protected:
    // Looks once and does not wait, so the popup must already be up. A popup without a view or
    // root node counts as not saying the text.
    bool commonPopupSays(std::string_view text) const {
        const auto shown = popup("LobbyCommonPopupLayer");
        return shown && shown->view && shown->view->rootNode &&
               treeHasText(*shown->view->rootNode, text);
    }
    const app::Distributions& flags() const { return gBaseLogic->KDPluginManager->distributions; }
};

TEST_F(BadInput, ALobbyServerThatRefusesIsTriedSixTimesThenTheLoginChoiceSaysTheNetworkIsGone) {
    start({.lobbyKind = TcpPeer::Kind::NoListener});
    // Stopping at the first failure places the next checks in the middle of the retries, before
    // any popup is due.
    ASSERT_TRUE(waitFor([this] { return logCount("[lobby]CONNECT FAIL") == 1; },
                        "the first refused attempt"));
    // Each attempt waits out its 3 s; the loading screen stays meanwhile, without a popup.
    EXPECT_EQ(currentPageName(), "LoadingScene");
    EXPECT_EQ(memberText("lbl_loadResInfo"), "正在获取用户信息...");
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
    EXPECT_FALSE(popup("LoginSelectedLayer"));

    // Five reconnects back to back, then the connection counts as closed for good.
    ASSERT_TRUE(waitFor([this] { return popup("LobbyCommonPopupLayer") != nullptr; },
                        "the message of the lost network"));
    // The first attempt and its five reconnects make six.
    EXPECT_EQ(logCount("[lobby]CONNECT FAIL"), 6u);
    EXPECT_TRUE(commonPopupSays("网络断开，请检查网络"));
    EXPECT_TRUE(popup("LoginSelectedLayer"));
    EXPECT_FALSE(waitMask());
    EXPECT_FALSE(inLobby());
    EXPECT_FALSE(gBaseLogic->lobbyLogic->lobbySocket);
    EXPECT_EQ(moduleMarvessaLobby::lobbyLogic()->otherplayin, 2);

    // The player tries again from the login choice: six more attempts, the same message.
    const auto confirm = popup("LobbyCommonPopupLayer")->view->member("btnConfirm");
    ASSERT_TRUE(confirm);
    tap(*confirm);
    // The old message must be gone first; otherwise the wait for the message after the second
    // round would be met by this one.
    ASSERT_TRUE(waitFor([this] { return !popup("LobbyCommonPopupLayer"); }, "the popup's close"));
    const auto guest = sessionButton("游客登录");
    ASSERT_TRUE(guest);
    tap(*guest);
    // The log count runs on from the first round: 6 + 6 = 12.
    ASSERT_TRUE(waitFor([this] { return logCount("[lobby]CONNECT FAIL") == 12; },
                        "the second round of attempts"));
    ASSERT_TRUE(
        waitFor([this] { return popup("LobbyCommonPopupLayer") != nullptr; }, "the message again"));
    EXPECT_TRUE(commonPopupSays("网络断开，请检查网络"));
    EXPECT_FALSE(inLobby());
}

TEST_F(BadInput, ARefusedTicketLeavesThePlayerOnTheLoadingScreen) {
    start({.ticketRet = -1});
    ASSERT_TRUE(waitFor([this] { return lobby_->count("pt_cl_verify_ticket_req") == 1; },
                        "the ticket login"));
    // Five seconds leave room for a retry or a page change, so the checks below show that the
    // client really stays where it is.
    run(5);
    EXPECT_EQ(currentPageName(), "LoadingScene");
    EXPECT_FALSE(inLobby());
    EXPECT_FALSE(gBaseLogic->lobbyLogic->userHasLogined);
    EXPECT_TRUE(gBaseLogic->lobbyLogic->userData["ply_lobby_data_"].isNil());
    EXPECT_FALSE(waitMask());
    // Comparing the whole record shows that the ticket is not sent again and that no other request
    // follows the refusal.
    EXPECT_EQ(lobby_->receivedNames(), std::vector<std::string>{"pt_cl_verify_ticket_req"});
}

TEST_F(BadInput, OnlineParametersOfAnotherVersionAreNotApplied) {
    // The fields differ from the values checked below, 115 against 108 and openTask 0 against on,
    // so a reply applied even in part would show.
    start({.onlineParams =
               R"({"ver_code":5,"mainPushGameID":115,"openTask":0,"ios_review":1,"novip":1})"});
    ASSERT_TRUE(
        waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; }, "the lobby"));
    EXPECT_TRUE(log_.contains("ver_code is not this app's; nothing applied"));
    EXPECT_EQ(flags().table()["mainPushGameID"], Value(108));
    EXPECT_TRUE(flags().isTrue("openTask"));
    EXPECT_FALSE(flags().isSet("ios_review"));
    EXPECT_FALSE(flags().isTrue("novip"));
    // The fallback passed here is true, so a false result means that false was stored and not
    // merely that the entry is absent.
    EXPECT_FALSE(platform::Preferences::shared().getBoolean("isiOSReview", true));
    // Review mode would have hidden the rank entry and the task entry.
    const auto view = currentPage()->view;
    EXPECT_TRUE(view->member("btnRank")->isVisible());
    EXPECT_TRUE(view->member("nodeTask")->isVisible());
}

TEST_F(BadInput, AnOnlineParameterReplyThatIsNotJsonIsLoggedAndTheRoadGoesOn) {
    start({.onlineParams = "<html>502 Bad Gateway</html>"});
    ASSERT_TRUE(
        waitFor([this] { return currentPageName() == "LoadingScene"; }, "the loading screen"));
    EXPECT_TRUE(waitFor(
        [this] {
            return log_.contains(
                "getFunctionStatus: the reply is not a JSON record; it is ignored");
        },
        "the online parameters' reply"));
    // An unreadable reply still counts as received, and the login then goes on to the lobby.
    EXPECT_TRUE(moduleMarvessaLobby::lobbyLogic()->isGetOnlineParam);
    ASSERT_TRUE(
        waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; }, "the lobby"));
    EXPECT_TRUE(flags().isTrue("openTask"));
    EXPECT_EQ(flags().table()["mainPushGameID"], Value(108));
}

}  // namespace
}  // namespace scenario_tests
