// The task popup, its bind hint and the free-coin popup over the lobby, with the lobby peer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/ctrllers/LobbyFreeCoinLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/TaskSceneController.h"
#include "moduleMarvessaLobby/logics/FreeCoinRows.h"
#include "moduleMarvessaLobby/logics/TaskShare.h"
#include "moduleMarvessaLobby/views/LobbyFreeCoinLayer.h"
#include "moduleMarvessaLobby/views/TaskScene.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::FreeCoinRows;
using moduleMarvessaLobby::LobbyFreeCoinLayer;
using moduleMarvessaLobby::LobbyFreeCoinLayerCtrller;
using moduleMarvessaLobby::TaskScene;
using moduleMarvessaLobby::TaskSceneController;

// The pair of game and index names a task in a claim request, and cond selects the target of a
// share task, such as 105 for a friend share. The defaults give an unclaimed task that is no
// friend share.
Value task(std::int64_t game, std::int64_t index, const char* name, std::int64_t value,
           std::int64_t max, std::int64_t status = 0, std::int64_t cond = 1) {
    return nested({{"game_id_", game},
                   {"type_", 1},
                   {"index_", index},
                   {"cond_", cond},
                   {"value_", value},
                   {"max_", max},
                   {"status_", status},
                   {"name_", name},
                   {"desc_", "完成任务，奖励"},
                   {"vecAwards_", Value::array({nested({{"item_num_", 2000}})})}});
}

// Sends one whole touch. With a drag the finger moves in two equal steps and lifts where the last
// one ended; with dragY at 0 no move is sent at all, which makes it a plain tap.
void touch(const platform::Vec2& at, double dragY = 0) {
    auto& touches = platform::Director::shared().touchDispatcher();
    touches.touchBegan(at);
    if (dragY != 0) {
        touches.touchMoved({at.x, at.y + dragY / 2});
        touches.touchMoved({at.x, at.y + dragY});
    }
    touches.touchEnded({at.x, at.y + dragY});
}

// The dispatcher takes world points, so the middle of the node is converted from its own space.
// The result holds only until the node moves, so it has to be worked out again after a scroll.
platform::Vec2 centreOf(const platform::Node& node) {
    const platform::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// Brings up a logged-in lobby scene and offers helpers that open the task popup, feed it answers
// as logic events and read back the rows it drew. Popups are looked up by name on each call, so a
// helper follows the popup that is open at that moment.
class TaskScreens : public LobbyTest {
  protected:
    // Read before the test body runs, because the device object is shared by the whole process.
    // The destructor writes it back, so a test that switches to "ios" does not change the tests
    // after it.
    const std::string platformName_;

    TaskScreens() : platformName_(platform::Device::shared().platformName()) {
        session();
        lobby().userHasLogined = true;
        enterLobbyScene();
    }
    ~TaskScreens() override { platform::Device::shared().setPlatformName(platformName_); }

    qorFW::SceneManager& scenes() { return *gBaseLogic->sceneManager; }
    // Sets a distribution switch. The tests set it before they open a popup, since it decides what
    // the popup does on opening.
    void flag(const char* name, const Value& on) {
        gBaseLogic->KDPluginManager->distributions.set(name, on);
    }

    // Gives null when the popup did not come up, so callers that use the view's members should
    // assert on it first.
    std::shared_ptr<TaskScene> openTasks() {
        lobby().showTaskScene();
        frames(5);
        const auto page = popup("TaskScene");
        return page ? std::dynamic_pointer_cast<TaskScene>(page->view) : nullptr;
    }
    std::shared_ptr<TaskSceneController> tasks() {
        const auto page = popup("TaskScene");
        return page ? std::dynamic_pointer_cast<TaskSceneController>(page->ctrller) : nullptr;
    }
    // Hands the answer straight to the lobby's event dispatch and does not wait for the peer. Two
    // frames pass before a test reads the rows.
    void answerList(std::initializer_list<Value> items) {
        lobby().dispatchLogicEvent("MSG_SOCK_pt_lc_get_at_achieve_list_ack",
                                   nested({{"vecItems_", Value::array(items)}}));
        frames(2);
    }
    // A ret of 1 means a phone is bound and 0 that none is; another value such as 5 stands for a
    // failed query. The reward is the sum named in the free-coin popup's binding text.
    void answerBind(int ret, int reward = 50000) {
        lobby().dispatchLogicEvent("MSG_get_bind_status",
                                   Value::record({{"ret", ret}, {"bindReward", reward}}));
        frames(2);
    }
    // The action button of the visible row whose title is `title`.
    std::shared_ptr<platform::ControlButton> actionOf(const std::string& title) {
        // The popup is used without a check, so the task popup must be open here.
        const auto view = std::dynamic_pointer_cast<TaskScene>(popup("TaskScene")->view);
        for (const auto& row : view->list()->container()->children()) {
            // The container also holds group headers, which have no such label and are passed
            // over. A title that no drawn row carries gives null.
            const auto label = std::dynamic_pointer_cast<platform::Label>(
                platform::Node::findByName(row, "lbl_subItemTitle"));
            if (label && label->string() == title) {
                return std::dynamic_pointer_cast<platform::ControlButton>(
                    platform::Node::findByName(row, "btn_action"));
            }
        }
        return nullptr;
    }
    // Lists the titles in the order of the container's children, which the tests take as the order
    // on screen. Rows of closed groups are not among them.
    std::vector<std::string> shownTitles() {
        std::vector<std::string> titles;
        const auto view = std::dynamic_pointer_cast<TaskScene>(popup("TaskScene")->view);
        for (const auto& row : view->list()->container()->children()) {
            if (const auto label = std::dynamic_pointer_cast<platform::Label>(
                    platform::Node::findByName(row, "lbl_subItemTitle"))) {
                titles.push_back(label->string());
            }
        }
        return titles;
    }
    // Joins the name and the parameters of each logged event with a space, so a test can compare
    // both as one string.
    std::vector<std::string> analytics() {
        std::vector<std::string> texts;
        for (const auto& call : proxy_.proxy().callsOf("logEvent")) {
            texts.push_back(call.arguments[1] + " " + call.arguments[2]);
        }
        return texts;
    }
};

// The mask must be up as soon as the popup is asked for, before a frame has run, and must stay
// until the list answer takes it down.
TEST_F(TaskScreens, OpeningAsksTheListWithTheMaskUpAndShowsTheGroupsInBands) {
    login();
    lobby().showTaskScene();
    EXPECT_TRUE(scenes().inBlockUI);
    const auto view = openTasks();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitForRequest("pt_cl_get_at_achieve_list_req"));
    EXPECT_EQ(received("pt_cl_get_at_achieve_list_req")["type_"], Value(1));
    answerList({task(108, 1, "A", 3, 3, 1), task(108, 2, "B", 2, 3), task(108, 3, "C", 4, 4),
                task(108, 4, "D", 0, 5), task(108, 5, "E", 9, 10),
                task(0, 1, "分享微信好友", 0, 1)});
    EXPECT_FALSE(scenes().inBlockUI);
    // The five tasks of game 108 come in band order, and the share task follows in its own group
    // with its shortened title.
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"C", "B", "E", "D", "A", "好友"}));
    const auto header = platform::Node::findByName(view->list()->container(), "group1");
    ASSERT_TRUE(header);

    // The header counts claimed against all: only A of the five is claimed, so it reads "1" and
    // "/5".
    EXPECT_TRUE(treeHasText(*header, "1"));
    EXPECT_TRUE(treeHasText(*header, "/5"));
}

TEST_F(TaskScreens, OpenFlagsGoBackAtAUserDataPushButNotAtAList) {
    const auto view = openTasks();
    answerList({task(1, 1, "a", 0, 2), task(2, 1, "b", 0, 2), task(3, 1, "c", 0, 2)});
    // The first two groups start open and the third closed, so "c" is missing until its header is
    // tapped.
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"a", "b"}));
    const auto closed =
        std::dynamic_pointer_cast<platform::ControlButton>(platform::Node::findByName(
            platform::Node::findByName(view->list()->container(), "group3"), "btn_close"));
    ASSERT_TRUE(closed);
    touch(centreOf(*closed));
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"a", "b", "c"}));
    answerList({task(1, 1, "a", 0, 2), task(2, 1, "b", 0, 2), task(3, 1, "c", 0, 2)});
    // The same list sent again keeps the flag set by the tap. The user data push below puts the
    // flags back to their start, which hides "c" again.
    EXPECT_EQ(view->isTaskListOpen, (std::vector<bool>{true, true, true}));
    lobby().dispatchLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not", Value::table());
    frames(2);
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"a", "b"}));
}

// Opening the third group would lengthen isTaskListOpen from 2 to 3, so a size of 2 shows that the
// tap had no effect. The first try fails for its drag, the second for the platform name.
TEST_F(TaskScreens, HeaderTapsThatDoNotCount) {
    const auto view = openTasks();
    answerList({task(1, 1, "a", 0, 2), task(2, 1, "b", 0, 2), task(3, 1, "c", 0, 2)});
    // Looks the header up afresh for every touch, so that no node is kept across the frames in
    // between.
    const auto closed = [&] {
        return std::dynamic_pointer_cast<platform::ControlButton>(platform::Node::findByName(
            platform::Node::findByName(view->list()->container(), "group3"), "btn_close"));
    };
    // A drag of 11 points is a scroll, not a tap.
    touch(centreOf(*closed()), 11);
    frames(2);
    EXPECT_EQ(view->isTaskListOpen.size(), 2u);
    // From here the touch is a plain tap in the same place, so only the platform name can make the
    // difference.
    platform::Device::shared().setPlatformName("ios");
    touch(centreOf(*closed()));
    EXPECT_EQ(view->isTaskListOpen.size(), 2u);
}

// One finished task goes through the whole claim: the tap without a bound phone, the tap with one,
// the award answer and an answer that reports an error.
TEST_F(TaskScreens, ClaimsWithAndWithoutABoundPhone) {
    login();
    openTasks();
    answerList({task(108, 7, "done", 5, 5)});
    // Not bound: the hint, whose bind button opens the binding and closes the hint.
    touch(centreOf(*actionOf("done")));
    frames(5);
    const auto hint = popup("TaskTips");
    ASSERT_TRUE(hint);
    EXPECT_TRUE(treeHasText(*hint->view->rootNode, TaskSceneController::kUnboundText));
    hint->view->call("onPressBind");
    frames(2);
    EXPECT_FALSE(popup("TaskTips"));
    EXPECT_TRUE(popup("BindingLayer"));
    // Takes the binding layer away so that the next taps reach the task popup.
    scenes().removePopUp("BindingLayer");

    // The answer sets the controller's bind flag, and from then on the same tap sends a claim and
    // shows no hint.
    answerBind(1);
    ASSERT_TRUE(tasks()->bind);
    touch(centreOf(*actionOf("done")));
    // The second tap comes before any answer to the first and must not send a second claim.
    touch(centreOf(*actionOf("done")));
    ASSERT_TRUE(waitForRequest("pt_cl_get_at_achieve_award_req"));
    // Gives a second request time to reach the peer; without these frames the count of 1 would
    // prove little.
    frames(5);
    EXPECT_EQ(peer_.count("pt_cl_get_at_achieve_award_req"), 1u);
    const Value claim = received("pt_cl_get_at_achieve_award_req");
    // The claim names the task by the game and index it had in the list.
    EXPECT_EQ(claim["game_id_"], Value(108));
    EXPECT_EQ(claim["index_"], Value(7));

    // Taken before the award arrives, so the wait below can tell the new list request from the
    // ones sent on opening.
    const std::size_t lists = peer_.count("pt_cl_get_at_achieve_list_req");
    lobby().dispatchLogicEvent(
        "MSG_SOCK_pt_lc_get_at_achieve_award_ack",
        nested({{"ret_", 0}, {"vecAwards_", Value::array({nested({{"item_num_", 2000}})})}}));
    frames(2);
    const auto root = popup("TaskScene")->view->rootNode;
    const auto amount = std::dynamic_pointer_cast<platform::LabelBMFont>(
        platform::Node::findByName(root, "awardAmount"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->string(), "+2000");
    ASSERT_TRUE(waitForRequest("pt_cl_get_at_achieve_list_req", lists + 1));
    // By now the award display has run out and removed its node.
    clock_.advance(3.1);
    frames(2);
    EXPECT_FALSE(platform::Node::findByName(root, "awardNode"));

    // A ret_ other than 0 only reports the error. The list is not asked for again, so the count
    // stays at the one request the successful claim caused.
    lobby().dispatchLogicEvent("MSG_SOCK_pt_lc_get_at_achieve_award_ack", nested({{"ret_", 3}}));
    frames(5);
    EXPECT_TRUE(log_.contains("领取出错啦"));
    EXPECT_EQ(peer_.count("pt_cl_get_at_achieve_list_req"), lists + 1);
}

// Both ways of closing must also clear the lobby's own pointer to the hint, or the lobby would go
// on holding a closed one.
TEST_F(TaskScreens, TheBindHintClosesByMaskTapAndBackKey) {
    for (const bool mask : {true, false}) {
        SCOPED_TRACE(mask);
        lobby().showTaskTips(Value::record({{"msg", "任务提示"}}));
        frames(5);
        ASSERT_TRUE(popup("TaskTips"));
        if (mask) {
            // A point near the left edge, on the mask beside the hint.
            touch({20, 400});
        } else {
            platform::Director::shared().keypadDispatcher().keyPressed(platform::KeyCode::Back);
        }
        frames(10);
        EXPECT_FALSE(popup("TaskTips"));
        EXPECT_FALSE(lobby().taskTips);
    }
}

TEST_F(TaskScreens, AFriendShareWithoutShareDataGoesOutWithTheDefaults) {
    // With no share data held, the texts and the link have to come from the defaults.
    gBaseLogic->sharedData = Value();
    openTasks();
    answerList({task(0, 1, "分享微信好友", 0, 1, 0, 105)});
    // The share text is picked at random, so a set seed makes the run repeatable. The text itself
    // is not compared here.
    moduleMarvessaLobby::TaskShare::seed(7);
    touch(centreOf(*actionOf("好友")));
    const auto shares = proxy_.proxy().callsOf("shareWithItems");
    ASSERT_EQ(shares.size(), 1u);
    const Value items = shares[0].record;
    // The task's cond of 105 becomes way 1005.
    EXPECT_EQ(items["ShareWay"], Value("1005"));
    EXPECT_EQ(items["ShareTitle"], Value("分享微信好友有礼"));
    EXPECT_EQ(items["ShareUrl"], Value(app::SHARE_URL()));
    // The mask stays up while the share is under way, until its result arrives.
    EXPECT_TRUE(scenes().inBlockUI);
    // The share's result 0 takes the mask down and asks the list again behind it.
    gBaseLogic->onShareResult(Value::record({{"ShareResultCode", 0}}));
    EXPECT_TRUE(scenes().inBlockUI);
}

TEST_F(TaskScreens, AButtonHalfOutsideTheListTakesNoTap) {
    const auto view = openTasks();
    answerList({task(108, 1, "play", 0, 5)});
    const auto button = actionOf("play");
    ASSERT_TRUE(button);
    const auto list = view->list();
    const platform::Vec2 centre = centreOf(*button);
    // Height of the button's middle in the list's own space, where 0 is the bottom edge.
    const double y = list->convertToNodeSpace(centre).y;
    // The button's middle 5 points below the list's bottom edge, its upper half in sight.
    list->setContentOffset({0, list->contentOffset().y - (y + 5)});
    // The tap is 15 points above the middle, at 10 in the list's space, so it falls inside the
    // list and on the button. That the popup stays shows that a touch point in sight is not
    // enough. The centre is computed again because the scroll moved the button; its x did not
    // change.
    touch({centre.x, centreOf(*button).y + 15});
    frames(2);
    EXPECT_TRUE(popup("TaskScene"));
}

// 0 of 5 can be neither claimed nor shared, so the tap leaves the popup. Closing it must also
// clear the lobby's pointer.
TEST_F(TaskScreens, AnUnfinishedGameTaskClosesThePopupAndStartsItsGame) {
    openTasks();
    answerList({task(108, 1, "play", 0, 5)});
    touch(centreOf(*actionOf("play")));
    frames(2);
    EXPECT_FALSE(popup("TaskScene"));
    EXPECT_FALSE(lobby().taskScene);
}

// ---- free coins

class FreeCoins : public TaskScreens {
  protected:
    // The rows are drawn from these lobby fields, so they are set before open(). A test that needs
    // another state overwrites them first, as the month card test does with bVisible.
    FreeCoins() {
        lobby().monthCardStatus = Value::record({{"currentStatus", 1}, {"bVisible", true}});
        lobby().relief_times_ = 1;
        lobby().userData["ply_lobby_data_"] = nested({{"money_", 500}});
    }
    // Runs five frames but sends no bind answer, so without closeBindingPhone the returned view
    // has no table yet.
    std::shared_ptr<LobbyFreeCoinLayer> open() {
        lobby().showLobbyFreeCoinLayer();
        frames(5);
        const auto page = popup("LobbyFreeCoinLayer");
        return page ? std::dynamic_pointer_cast<LobbyFreeCoinLayer>(page->view) : nullptr;
    }
    std::shared_ptr<LobbyFreeCoinLayerCtrller> owner() {
        const auto page = popup("LobbyFreeCoinLayer");
        return page ? std::dynamic_pointer_cast<LobbyFreeCoinLayerCtrller>(page->ctrller) : nullptr;
    }
};

// The answer decides both whether the list is drawn and whether it has the binding row: 0 gives
// both and 1 a list without the row. With 5 no list is drawn, though the row's data is still
// there.
TEST_F(FreeCoins, TheListWaitsForTheBindStatus) {
    struct Case {
        int ret;
        bool listed;
        bool bindingRow;
    };
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{5, false, true}}) {
        SCOPED_TRACE(c.ret);
        const auto view = open();
        ASSERT_TRUE(view);
        // Nothing may be listed before the answer, as the binding row depends on it.
        EXPECT_FALSE(view->table());
        answerBind(c.ret);
        EXPECT_EQ(static_cast<bool>(view->table()), c.listed);
        EXPECT_EQ(owner()->getDataByTag(FreeCoinRows::phoneBindingTag) != nullptr, c.bindingRow);
        if (c.ret == 0) {
            // The sum is the reward that answerBind sends by default.
            EXPECT_TRUE(treeHasText(*view->rootNode, "更可获得额外50000游戏币哦~"));
        }
        if (c.ret == 5) {
            EXPECT_TRUE(log_.contains("对不起,未成功获取账号绑定状态,请稍候再试!"));
        }
        // The next case needs a new popup that has not had an answer yet.
        scenes().removePopUp("LobbyFreeCoinLayer");
        frames(2);
    }
}

// With the switch on there is nothing to wait for, so the table is there right after opening and
// no bind check is logged. A late answer of 0, which would normally call for the binding row, must
// not add it.
TEST_F(FreeCoins, CloseBindingPhoneListsAtOnceWithoutTheBindingRow) {
    flag("closeBindingPhone", true);
    const auto view = open();
    ASSERT_TRUE(view->table());
    EXPECT_EQ(owner()->getDataByTag(FreeCoinRows::phoneBindingTag), nullptr);
    EXPECT_FALSE(log_.contains("CHECKBINDINGPHINE"));
    answerBind(0);
    EXPECT_EQ(owner()->getDataByTag(FreeCoinRows::phoneBindingTag), nullptr);
}

TEST_F(FreeCoins, ALaterMonthCardAnswerRedrawsTheShownRowsOnly) {
    lobby().monthCardStatus = Value::record({{"currentStatus", 1}, {"bVisible", false}});
    flag("closeBindingPhone", true);
    const auto view = open();
    // The event below carries an empty table, so the new status has to be in the lobby's field
    // before it is sent.
    lobby().monthCardStatus = Value::record({{"currentStatus", 0}, {"bVisible", true}});
    lobby().dispatchLogicEvent("MSG_Socket_pt_lc_get_zzyk_status_ack", Value::table());
    frames(2);
    // The popup opened with the month card hidden. The later answer makes it visible, but the row
    // is not added and the count stays at 3.
    EXPECT_EQ(owner()->getDataByTag(FreeCoinRows::monthCardTag), nullptr);
    EXPECT_EQ(view->table()->container()->childrenCount(), 3u);
}

// Calls the controller with the row's tag directly, so the test depends on neither the row's
// position nor its being drawn.
TEST_F(FreeCoins, EachRowActionLogsItsValueAndClosesThePopup) {
    struct Case {
        int tag;
        const char* value;
    };
    flag("closeBindingPhone", true);
    for (const Case c :
         {Case{1, "至尊月卡"}, Case{2, "救济金"}, Case{4, "做任务"}, Case{5, "登录奖励"}}) {
        SCOPED_TRACE(c.value);
        open();
        // Drops what opening the popup logged, so that a match below can only come from this
        // action.
        proxy_.proxy().clear();
        owner()->onPressOperating(c.tag);
        frames(2);
        EXPECT_FALSE(popup("LobbyFreeCoinLayer"));
        // For tag 2 this gives: freeCoinSceneAction {"freeCoinSceneAction":"救济金"}.
        const std::string expected =
            std::string(R"(freeCoinSceneAction {"freeCoinSceneAction":")") + c.value + "\"}";
        const auto events = analytics();
        // The event is looked for anywhere in the log, as the action may log others around it.
        EXPECT_NE(std::find(events.begin(), events.end(), expected), events.end());
        // An action may open a popup of its own, which must not be left over the next case.
        scenes().removePopUps();
        frames(2);
    }
}

TEST_F(FreeCoins, TheTaskRowWithoutTheLobbyPageOnlyCloses) {
    flag("closeBindingPhone", true);
    open();
    const auto lobbyPage = lobby().lobbyScene;
    // Without the lobby page the task row has nowhere to open the task popup, so the press may
    // only close this one.
    lobby().lobbyScene.reset();
    owner()->onPressOperating(FreeCoinRows::quickGameTag);
    frames(2);
    // Put back before the checks, so that the rest of the test and the teardown find the lobby
    // page again.
    lobby().lobbyScene = lobbyPage;
    EXPECT_FALSE(popup("LobbyFreeCoinLayer"));
    EXPECT_FALSE(popup("TaskScene"));
}

TEST_F(FreeCoins, RemovalWhileTheChainWaitsAsksForTheNextPopup) {
    flag("closeBindingPhone", true);
    open();
    // In this table 1 marks a popup that still waits its turn and 0 one that has had it. Removing
    // the free-coin popup clears its own mark and moves the chain on, which clears the mark of the
    // next one too.
    lobby().popupType_layer["isShowFreeCoinLayer"] = 1;
    lobby().popupType_layer["isShowAppStoreEvaluate"] = 1;
    scenes().removePopUp("LobbyFreeCoinLayer");
    frames(2);
    EXPECT_EQ(lobby().popupType_layer["isShowFreeCoinLayer"], Value(0));
    EXPECT_EQ(lobby().popupType_layer["isShowAppStoreEvaluate"], Value(0));
    EXPECT_FALSE(lobby().lobbyFreeCoinLayer);
}

}  // namespace
}  // namespace lobby_tests
