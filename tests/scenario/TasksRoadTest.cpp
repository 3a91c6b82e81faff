// The task popup opened from the lobby's task button and the free-coin popup opened from its
// button, against the lobby peer and the web peer: the list in its groups, a claim with and
// without a bound phone, and the free-coin rows of a player without a month card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyFreeCoinLayer.h"
#include "moduleMarvessaLobby/views/TaskScene.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

constexpr const char* kBindPath = "/official/web/get/user/info";

// Sets the opcode after the fields, so a field of that name would be overwritten.
Value ack(std::string_view opcode,
          std::initializer_list<std::pair<std::string_view, Value>> fields) {
    Value r = Value::record(fields);
    r["opcode"] = opcode;
    return r;
}

// Type, condition and award are the same for each task, so the tests differ in game, index,
// progress and status. A task with value 10 of max 10 and status 0 can be claimed; the claim test
// relies on that.
Value task(std::int64_t game, std::int64_t index, const char* name, std::int64_t value,
           std::int64_t max, std::int64_t status = 0) {
    return Value::record({{"game_id_", game},
                          {"type_", 1},
                          {"index_", index},
                          {"cond_", 1},
                          {"value_", value},
                          {"max_", max},
                          {"status_", status},
                          {"name_", name},
                          {"desc_", "完成任务，奖励"},
                          {"vecAwards_", Value::array({Value::record({{"item_num_", 2000}})})}});
}

class TasksRoad : public ScenarioTest {
  protected:
    // Returns the first message with this opcode, not the latest, and an empty value when none has
    // come. A test that sends the same request twice therefore sees the earlier one here.
    Value received(std::string_view name) const {
        for (const auto& message : lobby_->received()) {
            if (message.record["opcode"] == Value(name)) {
                return message.record;
            }
        }
        return {};
    }

    // The web answer is set before the start, so the client's question about the bound phone can't
    // arrive ahead of it. The lobby answers follow once start has returned.
    void startWith(int bound, bool monthCard) {
        web_.reply(kBindPath, 200, R"({"ret":)" + std::to_string(bound) + R"(,"bindReward":50000})",
                   "application/json");
        start({});
        // Two tasks of game 108 and one of game 10 make two groups, which is where the "/2" and
        // "/1" in the list come from. Of the three, index 7 is complete with status 0, index 8 is
        // complete with status 1, and game 10's task has no progress.
        lobby_->onRequest("pt_cl_get_at_achieve_list_req",
                          std::vector<Value>{ack(
                              "pt_lc_get_at_achieve_list_ack",
                              {{"vecItems_", Value::array({task(108, 7, "森林派对十局", 10, 10),
                                                           task(108, 8, "森林派对五局", 5, 5, 1),
                                                           task(10, 1, "玩五局", 0, 5)})}})});
        lobby_->onRequest(
            "pt_cl_get_at_achieve_award_req",
            std::vector<Value>{
                ack("pt_lc_get_at_achieve_award_ack",
                    {{"ret_", 0},
                     {"vecAwards_", Value::array({Value::record({{"item_num_", 2000}})})}})});
        lobby_->onRequest(
            "pt_cl_get_zzyk_status_req",
            std::vector<Value>{ack("pt_lc_get_zzyk_status_ack", {{"ret_", monthCard ? 0 : -1}})});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
        // The bound state decides what a claim does, so no test goes on before the answer has been
        // given.
        ASSERT_TRUE(webAnswered(kBindPath));
        run(2);
    }

    // Returns null when the button is missing, the list doesn't come or the view has another type,
    // so the callers assert on the result before using it.
    std::shared_ptr<moduleMarvessaLobby::TaskScene> openTasks() {
        const auto button = currentPage()->view->member("btnTask");
        if (!button) {
            return nullptr;
        }
        tap(*button);
        EXPECT_TRUE(waitMask());
        // The popup, the request and the lowered mask are waited for together: the popup alone may
        // be there before the list has been filled.
        if (!waitFor(
                [this] {
                    return popup("TaskScene") &&
                           lobby_->count("pt_cl_get_at_achieve_list_req") > 0 && !waitMask();
                },
                "the task list")) {
            return nullptr;
        }
        run(0.5);
        return std::dynamic_pointer_cast<moduleMarvessaLobby::TaskScene>(popup("TaskScene")->view);
    }

    // Searches the whole list and takes the first button found. With the list from startWith that
    // has to be the one of game 108, index 7, as the claim test checks.
    std::shared_ptr<platform::Node> firstAction(const moduleMarvessaLobby::TaskScene& view) {
        return platform::Node::findByName(view.list()->container(), "btn_action");
    }
};

TEST_F(TasksRoad, TheTaskButtonShowsThePeersGroupsAndAnUnboundClaimOpensTheHint) {
    startWith(0, true);
    const auto view = openTasks();
    ASSERT_TRUE(view);
    // The recorded request shows which kind of list the button asks for.
    EXPECT_EQ(received("pt_cl_get_at_achieve_list_req")["type_"], Value(1));
    bool bindAsked = false;
    for (const auto& request : web_.requests()) {
        bindAsked = bindAsked || request.path == kBindPath;
    }
    EXPECT_TRUE(bindAsked);
    const auto list = view->list()->container();
    EXPECT_TRUE(platform::Node::findByName(list, "group1"));
    EXPECT_TRUE(platform::Node::findByName(list, "group2"));
    EXPECT_TRUE(treeHasText(*list, "/2"));
    EXPECT_TRUE(treeHasText(*list, "/1"));
    tap(*firstAction(*view));
    ASSERT_TRUE(waitFor([this] { return popup("TaskTips") != nullptr; }, "the bind hint"));
    EXPECT_TRUE(treeHasText(*popup("TaskTips")->view->rootNode,
                            "您未绑定手机，为了保证您的帐户安全，请绑定手机，丰富大奖等着您！"));
    // An unbound player's claim has to stop in the client; the hint alone would not prove that
    // nothing was sent.
    EXPECT_EQ(lobby_->count("pt_cl_get_at_achieve_award_req"), 0u);
}

TEST_F(TasksRoad, ABoundClaimShowsTheAwardAndAsksTheListAgain) {
    startWith(1, true);
    const auto view = openTasks();
    ASSERT_TRUE(view);
    tap(*firstAction(*view));
    ASSERT_TRUE(waitFor([this] { return lobby_->count("pt_cl_get_at_achieve_award_req") > 0; },
                        "the claim"));
    // The game and index sent must be those of the complete, unclaimed task, not of its neighbour
    // with status 1.
    const Value claim = received("pt_cl_get_at_achieve_award_req");
    EXPECT_EQ(claim["game_id_"], Value(108));
    EXPECT_EQ(claim["index_"], Value(7));
    ASSERT_TRUE(waitFor(
        [this] {
            return platform::Node::findByName(popup("TaskScene")->view->rootNode, "awardAmount") !=
                   nullptr;
        },
        "the award"));
    const auto amount = std::dynamic_pointer_cast<platform::LabelBMFont>(
        platform::Node::findByName(popup("TaskScene")->view->rootNode, "awardAmount"));
    EXPECT_EQ(amount->string(), "+2000");
    // Opening the popup has already asked once, so a count above 1 means that the claim caused
    // another request.
    ASSERT_TRUE(waitFor([this] { return lobby_->count("pt_cl_get_at_achieve_list_req") > 1; },
                        "the list again"));
    // The award is shown for a limited time. After 3.5 seconds its node must be gone without any
    // tap.
    run(3.5);
    EXPECT_FALSE(platform::Node::findByName(popup("TaskScene")->view->rootNode, "awardNode"));
}

TEST_F(TasksRoad, TheDesktopShareTakesTheMaskDownAndTheListIsAskedAgain) {
    startWith(0, true);
    Value share = task(0, 2, "分享微信好友", 0, 1);
    // Turns the plain task into a share task; the rest of the record stays as task built it.
    share["cond_"] = 105;
    // Two share groups: the first may be dropped when no share plugin is configured.
    lobby_->onRequest("pt_cl_get_at_achieve_list_req",
                      std::vector<Value>{ack(
                          "pt_lc_get_at_achieve_list_ack",
                          {{"vecItems_", Value::array({share, task(108, 7, "a", 0, 5), share})}})});
    // The list with the share tasks was scripted just before this, since the popup sends its
    // request as it opens.
    const auto view = openTasks();
    ASSERT_TRUE(view);
    std::shared_ptr<platform::Node> action;
    for (const auto& row : view->list()->container()->children()) {
        const auto title = std::dynamic_pointer_cast<platform::Label>(
            platform::Node::findByName(row, "lbl_subItemTitle"));
        // The row shows a shortened title: the task named "分享微信好友" appears as "好友". The exact
        // comparison finds that row whichever group the list has kept.
        if (title && title->string() == "好友") {
            action = platform::Node::findByName(row, "btn_action");
        }
    }
    ASSERT_TRUE(action);
    // Taken after the popup has opened, so the wait below looks for a request made by the share
    // and does not depend on how many came before.
    const std::size_t lists = lobby_->count("pt_cl_get_at_achieve_list_req");
    tap(*action);
    // Checked without running a frame in between: the mask has to go up with the tap itself. It
    // must come down again at the end, or the popup would stay blocked.
    EXPECT_TRUE(waitMask());
    ASSERT_TRUE(
        waitFor([this, lists] { return lobby_->count("pt_cl_get_at_achieve_list_req") > lists; },
                "the list after the share"));
    ASSERT_TRUE(waitFor([this] { return !waitMask(); }, "the mask down"));
}

TEST_F(TasksRoad, TheFreeCoinButtonOfAPlayerWithoutMonthCardOpensItsRows) {
    startWith(0, false);
    // The button comes with a lobby entered again, as after a game.
    const auto first = currentPage();
    moduleMarvessaLobby::lobbyLogic()->showLobbyScene();
    ASSERT_TRUE(waitFor(
        [this, first] { return currentPage() != first && currentPageName() == "LobbyScene"; },
        "the lobby again"));
    run(2);
    const auto button = platform::Node::findByName(currentPage()->view->rootNode, "btnFreeCoin");
    ASSERT_TRUE(button);
    tap(*button);
    // The popup can be open before its table exists, so the wait asks for the table as well.
    ASSERT_TRUE(waitFor(
        [this] {
            const auto page = popup("LobbyFreeCoinLayer");
            const auto view =
                page
                    ? std::dynamic_pointer_cast<moduleMarvessaLobby::LobbyFreeCoinLayer>(page->view)
                    : nullptr;
            return view && view->table();
        },
        "the free-coin rows"));
    const auto view = std::dynamic_pointer_cast<moduleMarvessaLobby::LobbyFreeCoinLayer>(
        popup("LobbyFreeCoinLayer")->view);
    // The 50000 in the text matches the bindReward in the web answer, offered here to a player
    // whose phone is not bound.
    EXPECT_TRUE(treeHasText(*view->rootNode, "更可获得额外50000游戏币哦~"));
    EXPECT_FALSE(treeHasText(*view->rootNode, "3倍游戏币超值体验，"));
}

}  // namespace
}  // namespace scenario_tests
