#include <gtest/gtest.h>

#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Director.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/UTF8.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

class MainRoad : public ScenarioTest {};

TEST_F(MainRoad, AFirstStartWithAutomaticLoginWalksFromTheLoadingScreenIntoTheLobby) {
    start({});

    // The online parameters come first; then the loading screen starts the login.
    ASSERT_TRUE(
        waitFor([this] { return currentPageName() == "LoadingScene"; }, "the loading screen"));
    EXPECT_EQ(memberText("lbl_loadResInfo"), "正在获取用户信息...");
    EXPECT_FALSE(memberText("lbl_gameTips").empty());
    // The contact request of the start goes out beside them, in any order.
    std::string first;
    for (const auto& request : web_.requests()) {
        if (first.empty() && request.path != "/official/login2/contact/service") {
            first = request.path;
        }
    }
    EXPECT_EQ(first, "/official/web/get/online/param");
    EXPECT_FALSE(popup("LoginSelectedLayer"));
    EXPECT_TRUE(currentPage()->view->member("lbl_gameTips")->isVisible());

    // The guest session, the lobby connection, the ticket login: the lobby scene shows the
    // player of the ticket answer.
    ASSERT_TRUE(
        waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; }, "the lobby"));
    EXPECT_EQ(lobby_->count("pt_cl_verify_ticket_req"), 1u);
    EXPECT_EQ(memberText("lblNickname"), qorFW::UTF8::sub(kNickname, 1, 7));
    EXPECT_EQ(memberText("lblMoneyNum"), "12.3W");
    EXPECT_EQ(memberText("lblTicketNum"), std::to_string(kVouchers));
    EXPECT_FALSE(popup("LoginSelectedLayer"));
    EXPECT_FALSE(waitMask());
    EXPECT_TRUE(gBaseLogic->lobbyLogic->userHasLogined);

    // The logout from the settings menu: the login choice over the lobby, the header of nobody,
    // the connection closed.
    const auto view = currentPage()->view;
    ASSERT_TRUE(view->call("onPressSetting"));
    ASSERT_TRUE(view->call("onPressLogout"));
    ASSERT_TRUE(waitFor([this] { return !lobby_->connected(); }, "the closed connection"));
    EXPECT_TRUE(popup("LoginSelectedLayer"));
    EXPECT_EQ(currentPageName(), "LobbyScene");
    EXPECT_EQ(memberText("lblNickname"), "欢迎光临");
    EXPECT_EQ(memberText("lblMoneyNum"), "0");
    EXPECT_FALSE(inLobby());
}

TEST_F(MainRoad, AFirstStartWithTheHostsDefaultShowsTheLoginChoiceAndConnectsNowhere) {
    start({.hostFlags = {}});

    ASSERT_TRUE(
        waitFor([this] { return popup("LoginSelectedLayer") != nullptr; }, "the login choice"));
    EXPECT_EQ(currentPageName(), "LoadingScene");
    const auto choice = popup("LoginSelectedLayer");
    const auto buttons = choice->view->member("nd_login");
    ASSERT_TRUE(buttons);
    EXPECT_TRUE(treeHasText(*buttons, "游客登录"));
    EXPECT_TRUE(treeHasText(*buttons, "手机登录"));
    run(5);
    EXPECT_EQ(lobby_->connectionCount(), 0u);
    EXPECT_FALSE(inLobby());

    // The guest button: a cancellable mask while the session and the ticket login run, then
    // the lobby.
    const auto guest = sessionButton("游客登录");
    ASSERT_TRUE(guest);
    tap(*guest);
    ASSERT_TRUE(waitFor([this] { return waitMask() != nullptr; }, "the logging-in mask"));
    EXPECT_FALSE(popup("LoginSelectedLayer"));
    ASSERT_TRUE(
        waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; }, "the lobby"));
    EXPECT_EQ(memberText("lblMoneyNum"), "12.3W");
    EXPECT_FALSE(waitMask());
}

}  // namespace
}  // namespace scenario_tests
