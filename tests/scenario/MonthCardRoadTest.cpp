// The month card claimed from the lobby's month-card button by a logged-in player: the binding
// check at the web peer, the award request at the lobby peer and what each answer shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/LabelBMFont.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

constexpr const char* kBindStatus = "/official/web/get/user/info";

// Each test opens the card, lets claim choose the binding answer and checks where it leads: ret 1
// to the award request, ret 0 to the binding page, ret 3 to an error text with the card still
// open.
class MonthCardRoad : public ScenarioTest {
  protected:
    void SetUp() override {
        // Registered before start, so a binding check made on the way to the lobby already finds
        // an answer.
        web_.reply(kBindStatus, 200, R"({"ret":0})", "application/json");
        start({});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
    }
    void lobbyAnswers() { web_.reply(kBindStatus, 200, R"({"ret":0})", "application/json"); }
    std::shared_ptr<qorFW::BasePage> openClaimForm() {
        // Both lobby answers have to be in place before the button is pressed. The 12 days come
        // back in lblRemainDays, and the 20000 of the award in the success text.
        lobby_->onRequest(
            "pt_cl_get_zzyk_status_req",
            {Value::record(
                {{"opcode", "pt_lc_get_zzyk_status_ack"}, {"ret_", 0}, {"remaining_days_", 12}})});
        lobby_->onRequest(
            "pt_cl_get_zzyk_award_req",
            {Value::record(
                {{"opcode", "pt_lc_get_zzyk_award_ack"}, {"ret_", 0}, {"money_", 20000}})});
        moduleMarvessaLobby::lobbyLogic()->monthCardStatus["bVisible"] = true;
        EXPECT_TRUE(currentPage()->view->call("onPressMonthCard"));
        if (!waitFor([this] { return popup("MonthCardLayer") != nullptr; }, "the month card")) {
            // A null card makes the caller's ASSERT_TRUE stop the test before anything is
            // dereferenced.
            return nullptr;
        }
        run(1);
        return popup("MonthCardLayer");
    }
    void claim(const std::shared_ptr<qorFW::BasePage>& card, const char* bindReply) {
        // Takes the place of the answer from SetUp, so it must come before the press that sends
        // the check.
        web_.reply(kBindStatus, 200, bindReply, "application/json");
        ASSERT_TRUE(card->view->call("onPressReceive"));
        EXPECT_TRUE(waitMask()) << "the claim waits on the binding check";
    }
    bool says(std::string_view text) {
        return waitFor(
            [this, text] {
                // The popup is looked up again on each poll, since it may open only after the
                // waiting has begun.
                const auto page = popup("LobbyCommonPopupLayer");
                return page && treeHasText(*page->view->rootNode, text);
            },
            text, 5);
    }
};

TEST_F(MonthCardRoad, ABoundPlayerClaimsTheAward) {
    const auto card = openClaimForm();
    ASSERT_TRUE(card);
    const auto days = card->view->memberAs<platform::LabelBMFont>("lblRemainDays");
    EXPECT_TRUE(waitFor([&days] { return days->string() == "12"; }, "the remaining days"));
    // Opening the card may already have asked for the status, so the last check looks for growth
    // over this count and not for a fixed number.
    const std::size_t statusBefore = lobby_->count("pt_cl_get_zzyk_status_req");
    claim(card, R"({"ret":1})");
    ASSERT_TRUE(waitFor([this] { return lobby_->count("pt_cl_get_zzyk_award_req") == 1; },
                        "the award request"));
    EXPECT_TRUE(says("恭喜您成功领取20000游戏币!"));
    EXPECT_TRUE(waitFor([&] { return lobby_->count("pt_cl_get_zzyk_status_req") > statusBefore; },
                        "a new status request"));
}

TEST_F(MonthCardRoad, AnUnboundPlayerGoesToTheBindingPage) {
    const auto card = openClaimForm();
    ASSERT_TRUE(card);
    claim(card, R"({"ret":0})");
    EXPECT_TRUE(waitFor([this] { return popup("BindingLayer") != nullptr; }, "the binding"));
    EXPECT_FALSE(popup("MonthCardLayer"));
    EXPECT_EQ(lobby_->count("pt_cl_get_zzyk_award_req"), 0u);
}

TEST_F(MonthCardRoad, AFailedBindingCheckSaysSo) {
    const auto card = openClaimForm();
    ASSERT_TRUE(card);
    claim(card, R"({"ret":3})");
    EXPECT_TRUE(says("对不起,未成功获取账号绑定状态,请稍候再试!"));
    EXPECT_TRUE(popup("MonthCardLayer"));
}

}  // namespace
}  // namespace scenario_tests
