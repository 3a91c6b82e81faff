/*
 * Opens the lobby scene as a page and checks its nodes, labels, positions and popups while tests
 * call its callbacks by name, touch it or raise logic events. Much of what the scene shows comes
 * from shared state: the distribution flags, the lobby logic's record, the preferences and the
 * platform name. Tests therefore set that state before the step that reads it, which is often the
 * opening itself, and remove the page and open another when the layout has to be decided again.
 * Popups are mostly looked for after a few frames, and removed before the next check so that an
 * old one cannot satisfy it.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "moduleMarvessaLobby/ctrllers/LobbySceneCtrller.h"
#include "moduleMarvessaLobby/logics/AudioConfig.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PicConfig.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "platform/device/Device.h"
#include "platform/device/PluginProxy.h"
#include "platform/net/Http.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Director.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"
#include "support/Pump.h"

namespace {

using moduleMarvessaLobby::LobbyScene;
using qor::Value;

// Base for the lobby tests: it opens the scene into page_ and reads nodes by their member names.
// The other helpers need open() to have run, except flags(), which is often used before it.
class LobbySceneTest : public screens_test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Fills the table that haveTaskAward() reads in the event tests.
        qorFW::loadLogEventDefine();
    }
    // The default parameter marks the first lobby after a login, in which no free-coin button is
    // built. Tests that need the button pass an empty table instead.
    void open(Value param = Value::record({{"isFirstRun", true}})) {
        page_ = showScene("LobbyScene", "interfaces/LobbyScene.ccbi", "lobbySceneController",
                          std::move(param));
    }
    std::shared_ptr<LobbyScene> view() const {
        return std::dynamic_pointer_cast<LobbyScene>(page_->view);
    }
    // A missing node is reported as a failure as well as returning false, so
    // EXPECT_FALSE(shown(...)) cannot pass on a misspelt name.
    bool shown(const char* name) const {
        const auto node = view()->member(name);
        EXPECT_TRUE(node) << name;
        return node && node->isVisible();
    }
    std::string text(const char* name) const { return textOf(view()->member(name)); }
    // Returns the shared flags by reference. Some are read while the scene opens and others on a
    // later call or event, so the moment of setting them matters.
    app::Distributions& flags() { return gBaseLogic->KDPluginManager->distributions; }
    // Takes world coordinates and runs no frames, so checks made directly afterwards see what the
    // touch handlers did at once.
    void touchAt(double x, double y) {
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan({x, y});
        touches.touchEnded({x, y});
    }

    std::shared_ptr<qorFW::BasePage> page_;
};

TEST_F(LobbySceneTest, TheMainListsEntriesShowAndTheRoomListsAreHidden) {
    open();
    EXPECT_TRUE(shown("nodeMainLobby"));
    EXPECT_FALSE(shown("nodeSecondLobby"));
    EXPECT_FALSE(shown("btnBackToMainLobby"));
    EXPECT_FALSE(shown("nodeSetting"));
    EXPECT_FALSE(shown("sptIcon"));
    EXPECT_TRUE(shown("nodeTask"));
    EXPECT_EQ(view()->member("sptGameIcon")->position().y, 895);
    EXPECT_TRUE(view()->member("layerGameShow"));
    EXPECT_TRUE(view()->member("layerRoomShow"));
    EXPECT_EQ(view()->lastMsg_["message_"], Value("欢迎进入Tovenar城！"));
}

TEST_F(LobbySceneTest, WithoutTasksTheExchangeTakesTheTaskEntrysPlace) {
    // The flag has to be set before open(), because the scene chooses between the task and
    // exchange entries while it is being built.
    flags().set("openTask", false);
    open();
    EXPECT_FALSE(shown("nodeTask"));
    EXPECT_TRUE(shown("nodeExchange"));
}

TEST_F(LobbySceneTest, ReviewModeHidesTheFeaturesAndTheSettingsButtonOpensThePopup) {
    flags().set("ios_review", true);
    open();
    for (const auto name : {"btnActivity", "btnSafeBox", "btnRank", "btnPersonInfo", "nodeTicket",
                            "nodeExchange", "nodeTask", "spt_levelIcon", "lbl_levelNum"}) {
        EXPECT_FALSE(shown(name)) << name;
    }
    // The same callback toggles the settings menu outside review mode; here it must leave the menu
    // hidden and open a popup in its place.
    view()->call("onPressSetting");
    frames(2);
    EXPECT_FALSE(shown("nodeSetting"));
    EXPECT_TRUE(popup("LobbySettingLayer"));
}

TEST_F(LobbySceneTest, TheHeaderShowsTheLoggedOutStateWithoutAPlayer) {
    open();
    EXPECT_EQ(text("lblNickname"), "欢迎光临");
    EXPECT_EQ(text("lblMoneyNum"), "0");
    EXPECT_EQ(text("lblTicketNum"), "0");
    EXPECT_EQ(text("lbl_levelNum"), "0");
}

TEST_F(LobbySceneTest, TheHeaderShowsThePlayersNameCoinsAndTickets) {
    open();
    // Two items could serve as the ticket: 56 normally, and 67 while the monkey event is on. Their
    // different amounts show which one the label used.
    const Value items = Value::array({Value::record({{"index_", 67}, {"num_", 3}}),
                                      Value::record({{"index_", 56}, {"num_", 123456}})});
    const Value player = Value::record({{"ply_nickname_", "一二三四五六七八九十"},
                                        {"ply_lobby_data_", Value::record({{"money_", 1234567}})},
                                        {"ply_items_", items}});
    view()->showPlayer(player, 5);
    // Ten characters are cut to the first seven. The cut has to count characters, since each of
    // these takes three bytes in UTF-8.
    EXPECT_EQ(text("lblNickname"), "一二三四五六七");
    // Amounts are shown in units of 10000 with one decimal that is cut, not rounded: 1234567 is
    // 123.4567 units and gives 123.4W, where rounding would give 123.5W.
    EXPECT_EQ(text("lblMoneyNum"), "123.4W");
    EXPECT_EQ(text("lblTicketNum"), "12.3W");
    EXPECT_EQ(text("lbl_levelNum"), "5");

    // This flag is read on each showPlayer call, so the open scene switches to item 67 and its
    // amount of 3 without being rebuilt.
    flags().set("openMonkeyActivity", true);
    view()->showPlayer(player, 5);
    EXPECT_EQ(text("lblTicketNum"), "3");

    // This record has no ply_lobby_data_ and no items, so the call also has to cope with both
    // being absent.
    view()->showPlayer(Value::record({{"ply_nickname_", "短"}, {"ply_items_", Value::table()}}), 1);
    EXPECT_EQ(text("lblNickname"), "短");
    EXPECT_EQ(text("lblTicketNum"), "3");  // no such item: the label keeps its text
}

TEST_F(LobbySceneTest, TheSettingsMenuTogglesAndATouchOutsideClosesIt) {
    open();
    view()->call("onPressSetting");
    EXPECT_TRUE(shown("nodeSetting"));
    view()->call("onPressSetting");
    EXPECT_FALSE(shown("nodeSetting"));

    view()->call("onPressSetting");
    touchAt(320, 500);
    EXPECT_FALSE(shown("nodeSetting"));
    log_.clear();
    // With the menu already closed, the same touch must not bring it back.
    touchAt(320, 500);
    EXPECT_FALSE(shown("nodeSetting"));
}

TEST_F(LobbySceneTest, ATouchOnAnEntryOfTheOpenMenuReachesTheEntry) {
    open();
    view()->call("onPressSetting");
    const auto entry = view()->member("btnSpread");
    ASSERT_TRUE(entry);
    const platform::Size box = entry->contentSize();
    // The entry's middle is computed in its own coordinates and then converted, because the
    // dispatcher works in world coordinates.
    const auto centre = entry->convertToWorldSpace({box.width / 2, box.height / 2});
    touchAt(centre.x, centre.y);
    frames(2);
    // The menu closes, yet the touch still counts for the entry: nobody is logged in, so the login
    // choice appears. A menu that swallowed the touch while closing would fail the next check.
    EXPECT_FALSE(shown("nodeSetting"));
    EXPECT_TRUE(popup("LoginSelectedLayer"));
}

TEST_F(LobbySceneTest, TheHeadersButtonsTakeTapsOverTheSwallowingBand) {
    open();
    const auto button = view()->member("btnSetting");
    ASSERT_TRUE(button);
    const platform::Size box = button->contentSize();
    const auto centre = button->convertToWorldSpace({box.width / 2, box.height / 2});
    // Sent through the dispatcher and not by call(), because the point is which node receives the
    // touch where the button and the band overlap.
    touchAt(centre.x, centre.y);
    EXPECT_TRUE(shown("nodeSetting"));
}

TEST_F(LobbySceneTest, EntriesAskForTheLoginFirstAndMenuEntriesCloseTheMenu) {
    open();
    // No player is logged in here, so each of these entries must lead to the login choice instead
    // of its own screen.
    for (const auto name :
         {"onPressRank", "onPressShop", "onPressTask", "onPressSafeBox", "onPressPersonInfo",
          "onPressExchange", "onPressbtnActivity", "onPressBackToMainLobby"}) {
        ASSERT_TRUE(view()->call(name)) << name;
        frames(2);
        EXPECT_TRUE(popup("LoginSelectedLayer")) << name;
        // Removed within the round; a popup left over from one entry would let the next one pass
        // without opening anything.
        gBaseLogic->sceneManager->removePopUp("LoginSelectedLayer");
        frames(2);
    }
    for (const auto name : {"onPressAnnouncement", "onPressCustomerService", "onPressSoundSetting",
                            "onPressHelp", "onPressBinding", "onPressLogout", "onPressSpread"}) {
        // This callback toggles, so it opens the menu only if the previous round's entry closed
        // it. The assertion below therefore checks that as well.
        view()->call("onPressSetting");
        ASSERT_TRUE(shown("nodeSetting"));
        ASSERT_TRUE(view()->call(name)) << name;
        frames(2);
        EXPECT_FALSE(shown("nodeSetting")) << name;
        EXPECT_TRUE(popup("LoginSelectedLayer")) << name;
        gBaseLogic->sceneManager->removePopUp("LoginSelectedLayer");
        frames(2);
    }
}

TEST_F(LobbySceneTest, TheRingsTurnAndTheShopLightsAlternateEveryTwoSeconds) {
    open();
    // Odd and even lights take turns: 1 starts lit while 2 is dark, and after two seconds 2 and 8
    // are lit and 1 is dark.
    EXPECT_TRUE(shown("sptLight_1"));
    EXPECT_FALSE(shown("sptLight_2"));
    advance(2.0);
    EXPECT_FALSE(shown("sptLight_1"));
    EXPECT_TRUE(shown("sptLight_2"));
    EXPECT_TRUE(shown("sptLight_8"));
    // Ten degrees in two seconds is a speed of 5 degrees per second, with the task ring turning
    // the opposite way. The tolerance allows for the frame steps.
    EXPECT_NEAR(view()->member("sptShopRotate")->rotation(), 10, 0.5);
    EXPECT_NEAR(view()->member("sptTaskRotate")->rotation(), -10, 0.5);
    advance(2.0);
    EXPECT_TRUE(shown("sptLight_7"));
    // Time runs on after the page is gone, so a repeating action or timer that still reached the
    // removed scene would show up here.
    page_->removePage();
    advance(4.0);
}

// Adds logic events to the lobby fixture. Tests raise an event with a message record, as if an
// answer had come in, and then look at what the scene did with it.
class LobbySceneEventsTest : public LobbySceneTest {
  protected:
    // Dispatches on logic_ directly, so effects that the handler does not put off can be checked
    // on the next line.
    void raise(const char* name, Value message) {
        logic_->dispatchLogicEvent(name, std::move(message));
    }
    // Builds one entry of the task list. Progress is value out of max, and in these tests status 0
    // is an unclaimed award and 1 a claimed one.
    static Value task(int game, int value, int max, int status, const char* name = "") {
        return Value::record({{"game_id_", game},
                              {"value_", value},
                              {"max_", max},
                              {"status_", status},
                              {"name_", name}});
    }
    // Reads the number kept for event logging, which has to agree with the badge: 1 with an award
    // waiting, otherwise 0.
    Value haveTaskAward() const {
        return qorFW::UMengLogEventDefine["logEventTemData"]["haveTaskAward"];
    }
};

TEST_F(LobbySceneEventsTest, AFinishedUnclaimedTaskLightsTheBadge) {
    struct Case {
        std::vector<Value> tasks;
        bool closeShareTask;
        bool lit;
    };
    // A task counts when its value has reached max and its status is 0, so 4 of 5 fails and so
    // does a claimed 5 of 5. Tasks with game id 0 are left out while closeShareTask is set; in the
    // fifth case the task of game 3, at 9 of 5, lights the badge alone. Lit and unlit cases
    // alternate, so each step must really change the one open scene.
    const std::vector<Case> cases = {
        {{task(1, 5, 5, 0)}, false, true},
        {{task(1, 4, 5, 0), task(1, 5, 5, 1)}, false, false},
        {{task(0, 5, 5, 0)}, false, true},
        {{task(0, 5, 5, 0)}, true, false},
        {{task(0, 5, 5, 0), task(3, 9, 5, 0)}, true, true},
        {{}, false, false},
    };
    open();
    for (const auto& c : cases) {
        // Set before the event, because the handler reads the flag while it goes through the list.
        flags().set("closeShareTask", c.closeShareTask);
        Value list = Value::table();
        for (const auto& t : c.tasks) {
            list.push(t);
        }
        raise("MSG_SOCK_pt_lc_get_at_achieve_list_ack", Value::record({{"vecItems_", list}}));
        EXPECT_EQ(shown("ndTaskTip"), c.lit);
        EXPECT_EQ(shown("sptTaskRemind"), c.lit);
        EXPECT_EQ(haveTaskAward(), Value(c.lit ? 1 : 0));
    }
}

TEST_F(LobbySceneEventsTest, OnIosTheTwoClaimedForestTasksUnlockThePayChannels) {
    open();
    const Value both =
        Value::array({task(108, 1, 1, 1, "第一桶金"), task(108, 1, 1, 1, "森林菜鸟")});
    // The preference key ends in the player's id, so the unlocking is stored per player.
    const std::string unlocked =
        "openAlipay" + moduleMarvessaLobby::lobbyLogic()->userData["ply_guid_"].toText();
    auto& preferences = platform::Preferences::shared();
    // Preferences are shared storage; a value left from earlier would make the checks for false
    // fail.
    preferences.erase(unlocked);
    raise("MSG_SOCK_pt_lc_get_at_achieve_list_ack", Value::record({{"vecItems_", both}}));
    EXPECT_FALSE(preferences.getBoolean(unlocked));  // not on Android or the desktop

    platform::Device::shared().setPlatformName(platform::Device::kIos);
    // The second title is right but belongs to game 7, so this list has only one of the two tasks.
    // The title alone must not be enough.
    const Value one = Value::array({task(108, 1, 1, 1, "第一桶金"), task(7, 1, 1, 1, "森林菜鸟")});
    raise("MSG_SOCK_pt_lc_get_at_achieve_list_ack", Value::record({{"vecItems_", one}}));
    EXPECT_FALSE(preferences.getBoolean(unlocked));
    raise("MSG_SOCK_pt_lc_get_at_achieve_list_ack", Value::record({{"vecItems_", both}}));
    EXPECT_TRUE(preferences.getBoolean(unlocked));
}

TEST_F(LobbySceneEventsTest, NoticesAndAnswersGoToTheCommonPopup) {
    open();
    raise("MSG_SOCK_pt_lc_login_online_data_not",
          Value::record({{"message_", "您已连续游戏3小时"}, {"is_binding_", 0}, {"is_modal_", 1}}));
    // The popup is not expected during the dispatch itself; two frames give it time to come up.
    frames(2);
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["msg"], Value("您已连续游戏3小时"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["popupType"], Value(9));
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    frames(2);

    raise("MSG_SOCK_pt_lc_valid_identify_info_ack",
          Value::record({{"ret_", -2}, {"message_", "身份证号码有误"}}));
    frames(2);
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["msg"], Value("身份证号码有误"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["btnConfirmText"], Value("确定"));
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    frames(2);
    // The previous popup has been removed, so finding none now means that this result code opened
    // nothing, although it carries a message as well.
    raise("MSG_SOCK_pt_lc_valid_identify_info_ack",
          Value::record({{"ret_", -7}, {"message_", "其他"}}));
    frames(2);
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
}

TEST_F(LobbySceneEventsTest, GameErrorsShowTheirTextOrTheirOwnPopupRecord) {
    open();
    // This event goes through the message box, which logs its text and ends up as the common
    // popup; that is why the popup is removed before the next event.
    raise("MSG_GAME_SOCKET_ERR",
          Value::record({{"info", "连接游戏服务器失败"}, {"title", "提示"}}));
    EXPECT_TRUE(log_.contains("qorMessageBox: 连接游戏服务器失败"));
    frames(2);
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    frames(2);
    // When the event carries its own initParam, that record goes to the popup and its msg wins
    // over the info text.
    raise("MSG_GAME_SOCKET_KICK",
          Value::record(
              {{"info", "info text"}, {"initParam", Value::record({{"msg", "您已被踢出房间"}})}}));
    frames(2);
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["msg"], Value("您已被踢出房间"));
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    frames(2);
    // Without an initParam the popup's msg is taken from info.
    raise("MSG_GAME_SOCKET_NOLOGIN", Value::record({{"info", "请重新登录"}}));
    frames(2);
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["msg"], Value("请重新登录"));
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    frames(2);

    // Offline, a failed game connection leads back to the login choice instead.
    platform::Device::shared().setNetworkReachable(false);
    // The message box was logged earlier in this test, so the old line has to go before its
    // absence can be checked.
    log_.clear();
    raise("MSG_GAME_SOCKET_ERR", Value::record({{"info", "x"}, {"title", "y"}}));
    frames(2);
    EXPECT_FALSE(log_.contains("qorMessageBox"));
    EXPECT_TRUE(popup("LoginSelectedLayer"));
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
}

TEST_F(LobbySceneEventsTest, TheLobbyMusicPlaysUnlessInReview) {
    // The resources hold no sound files: the player names the music it was asked for.
    moduleMarvessaLobby::AudioConfig::load();
    // The audio manager is a global that this test creates itself; it must exist before the scene
    // opens and asks for music.
    qor::baseAudio = std::make_shared<qorFW::AudioManager>();
    qor::baseAudio->init();
    open();
    EXPECT_TRUE(log_.contains("sound not found: sounds/sound_cover_back.mp3"));
    page_->removePage();
    // The first round logged the very line that must be absent in the second.
    log_.clear();
    flags().set("ios_review", true);
    open();
    EXPECT_FALSE(log_.contains("sound not found: sounds/sound_cover_back.mp3"));
    // Gives the global back, so that later tests do not run with this audio manager.
    qor::baseAudio.reset();
}

}  // namespace

namespace {

TEST_F(LobbySceneEventsTest, TheTicketAnswersPlayerFillsTheHeaderWhenTheLobbyRaisesIt) {
    open();
    // The events in this test carry an empty table. The scene takes its values from the lobby
    // logic, so the record is changed first and the event raised afterwards.
    auto& lobby = *moduleMarvessaLobby::lobbyLogic();
    lobby.userData = Value::record(
        {{"ply_nickname_", "测试玩家"},
         {"ply_lobby_data_", Value::record({{"money_", 8888}})},
         {"ply_items_", Value::array({Value::record({{"index_", 56}, {"num_", 12}})})}});
    lobby.playerLevel = 3;
    raise("MSG_Socket_UserData", Value::table());
    EXPECT_EQ(text("lblNickname"), "测试玩家");
    // Amounts below 10000 are written out in full.
    EXPECT_EQ(text("lblMoneyNum"), "8888");
    EXPECT_EQ(text("lblTicketNum"), "12");
    EXPECT_EQ(text("lbl_levelNum"), "3");

    // This event is about the level alone, so the new level must reach the label without another
    // user data event.
    lobby.playerLevel = 4;
    raise("MSG_Socket_pt_lc_get_player_level_ack", Value::table());
    EXPECT_EQ(text("lbl_levelNum"), "4");

    lobby.userData["ply_lobby_data_"]["money_"] = 250000;
    raise("MSG_Socket_pt_lc_send_user_data_change_not", Value::table());
    // 250000 is exactly 25 units of 10000, and a whole number is shown without a decimal.
    EXPECT_EQ(text("lblMoneyNum"), "25W");
}

}  // namespace

namespace {

TEST_F(LobbySceneTest, TwoLightBeamsSwingOnTheUpperBackground) {
    open();
    const auto background = view()->member("sptBgUp");
    const auto left = background->childByName("sptLightBeamLeft");
    const auto right = background->childByName("sptLightBeamRight");
    ASSERT_TRUE(left);
    ASSERT_TRUE(right);
    // The beams' height is measured from the background's position: down by the background's
    // height, then up by 43.
    const double y = background->position().y - background->contentSize().height + 43;
    EXPECT_EQ(left->position().x, -15);
    EXPECT_EQ(left->position().y, y);
    // The anchors mirror each other: the left beam turns about its left edge and the right beam
    // about its right edge.
    EXPECT_EQ(left->anchorPoint().x, 0);
    EXPECT_EQ(right->position().x, 330);
    EXPECT_EQ(right->anchorPoint().x, 1);
    // The angles are drawn at random, so the checks accept a range and not a fixed value. The two
    // beams lean to opposite sides.
    EXPECT_GE(left->rotation(), 10);
    EXPECT_LE(left->rotation(), 38);
    EXPECT_LE(right->rotation(), -10);
    EXPECT_GE(right->rotation(), -45);

    advance(4.0);  // the right beam went out 1 s in, for 3 s
    EXPECT_LE(right->rotation(), -65);
    EXPECT_GE(right->rotation(), -80);
    // Four seconds in, the left beam has not gone out yet and must still be within its first
    // range.
    EXPECT_GE(left->rotation(), 10);
    EXPECT_LE(left->rotation(), 38);
    advance(5.0);  // the left beam went out 6 s in
    EXPECT_GE(left->rotation(), 60);
    EXPECT_LE(left->rotation(), 80);
    // Each key is one more than the number of moves its beam has begun after nine seconds: the
    // left beam one, the right beam two.
    EXPECT_EQ(view()->randomKey1, 2);
    EXPECT_EQ(view()->randomKey2, 3);  // moves at 1 s and 8 s
    // Eight more seconds cover further swings, which must not touch the removed scene.
    page_->removePage();
    advance(8.0);
}

}  // namespace

namespace {

TEST_F(LobbySceneEventsTest, TheMonthCardEntryFollowsItsStatusAndTheFreeCoinButtonTakesItsPlace) {
    // The empty parameter means this is not the first lobby after a login, so the free-coin button
    // is built.
    open(Value::table());
    EXPECT_FALSE(shown("btnMonthCard"));
    EXPECT_FALSE(shown("sptMonthCardIcon"));
    const auto freeCoin = view()->member("nodeMainLobby")->childByName("btnFreeCoin");
    ASSERT_TRUE(freeCoin);
    EXPECT_TRUE(freeCoin->isVisible());
    // With the month card hidden, the button stands in its place, 3 lower.
    EXPECT_EQ(freeCoin->position().x, view()->member("btnMonthCard")->position().x);
    EXPECT_EQ(freeCoin->position().y, view()->member("btnMonthCard")->position().y - 3);

    auto& lobby = *gBaseLogic->lobbyLogic;
    lobby.monthCardStatus = Value::record({{"bVisible", true}, {"currentStatus", 0}});
    raise("MSG_Socket_pt_lc_get_zzyk_status_ack", Value::table());
    EXPECT_TRUE(shown("btnMonthCard"));
    EXPECT_TRUE(shown("sptMonthCardIcon"));
    // The single running action is the icon's animation, which goes on while the card has
    // something to offer.
    EXPECT_EQ(view()->member("sptMonthCardIcon")->numberOfRunningActions(), 1u);
    // Calling it again makes the scene decide anew; the month card is now shown in that place, so
    // the button has to give way.
    view()->showFreeCoinBtn();
    EXPECT_FALSE(freeCoin->isVisible());

    // Status -3 keeps the card visible but must stop its icon's animation.
    lobby.monthCardStatus = Value::record({{"bVisible", true}, {"currentStatus", -3}});
    raise("MSG_Socket_pt_lc_get_zzyk_status_ack", Value::table());
    EXPECT_EQ(view()->member("sptMonthCardIcon")->numberOfRunningActions(), 0u);
}

TEST_F(LobbySceneTest, TheFirstLobbyAfterALoginAndReviewModeBuildNoFreeCoinButton) {
    open(Value::record({{"isFirstRun", true}}));
    EXPECT_FALSE(view()->member("nodeMainLobby")->childByName("btnFreeCoin"));
    page_->removePage();
    flags().set("ios_review", true);
    // The parameter is empty this time, so only review mode can be the reason for the missing
    // button.
    open(Value::table());
    EXPECT_FALSE(view()->member("nodeMainLobby")->childByName("btnFreeCoin"));
}

}  // namespace

namespace {

// A small picture at `path`, in folders made as needed.
void writePicture(const std::string& path, int side = 8) {
    // Creating folders that already exist is not an error, so several pictures can go into one
    // folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    platform::writePng(platform::Image(side, side), path);
}

// A player who has logged in, as the ticket answer leaves the lobby logic.
void logIn(moduleMarvessaLobby::LobbyLogic& lobby) {
    // Replaces the whole userData record, so a test that wants other coins or items must change
    // them after this call. The player's id is set twice, as a number in the record and as text in
    // gBaseLogic.
    lobby.userHasLogined = true;
    lobby.userData = Value::record({{"ply_guid_", 10086},
                                    {"ply_nickname_", "测试玩家"},
                                    {"ply_lobby_data_", Value::record({{"money_", 8888}})}});
    gBaseLogic->ply_guid_ = "10086";
}

TEST_F(LobbySceneEventsTest, AnAvatarResultShowsTheNewFaceOrSaysItFailed) {
    open();
    const std::string face = folder_.file("face.png");
    writePicture(face);
    const auto photo = view()->memberAs<platform::Sprite>("sptPhoto");
    ASSERT_TRUE(photo);
    for (const int code : {0, 2}) {
        // Puts another picture in place first; otherwise the second code would pass on the face
        // that the first one had set.
        photo->setTexture("images/TongYong/pi_avatar_mask.png");
        raise("MSG_headImage_rst_send",
              Value::record({{"PlatformResultCode", code}, {"url", face}}));
        EXPECT_EQ(photo->pictureName(), face) << code;
        EXPECT_EQ(gBaseLogic->lobbyLogic->face, Value(face)) << code;
    }
    // Codes 1 and 3 are failures and carry no url; the message must still appear for both.
    for (const int code : {1, 3}) {
        raise("MSG_headImage_rst_send", Value::record({{"PlatformResultCode", code}}));
        frames(2);
        ASSERT_TRUE(popup("LobbyCommonPopupLayer")) << code;
        EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["msg"], Value("更新头像失败"));
        gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
        frames(2);
    }
    // Another code is ignored altogether: no popup, and the url it brings must not replace the
    // stored face.
    raise("MSG_headImage_rst_send", Value::record({{"PlatformResultCode", 4}, {"url", "x.png"}}));
    frames(2);
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(gBaseLogic->lobbyLogic->face, Value(face));
}

TEST_F(LobbySceneEventsTest, TheHeaderFrameFollowsTheLevel) {
    open();
    auto& lobby = *moduleMarvessaLobby::lobbyLogic();
    logIn(lobby);
    const std::string pictures = folder_.file("pictures");
    // The four frame pictures are made in a temporary folder that is then added to the search
    // path, where the scene looks them up by their relative names.
    for (int index = 1; index <= 4; ++index) {
        writePicture(pictures + "/images/Level/border_head_vip_" + std::to_string(index) + ".png");
    }
    platform::Files::shared().addSearchPath(pictures, true);
    const auto frame = view()->memberAs<platform::Sprite>("sptPhotoEdge");
    ASSERT_TRUE(frame);
    for (const int level : {0, 12, 40}) {
        lobby.playerLevel = level;
        raise("MSG_Socket_UserData", Value::table());
        // The expected index comes from GetPhotoEdgeIndex itself, so this checks that the header
        // uses that mapping and not that the mapping is right.
        EXPECT_EQ(frame->pictureName(),
                  "images/Level/border_head_vip_" +
                      std::to_string(moduleMarvessaLobby::LobbyLogic::GetPhotoEdgeIndex(level)) +
                      ".png");
    }
}

TEST_F(LobbySceneEventsTest, TheBindingReplyChoosesTheBindingOrTheLogoutEntry) {
    // One reply with the state expected after it. reward is the lobby logic's bindReward, which
    // keeps its old value when the reply names none.
    struct Case {
        Value reply;
        bool binding;
        bool logout;
        std::int64_t reward;
    };
    open();
    auto& lobby = *moduleMarvessaLobby::lobbyLogic();
    // Both entries start visible, so the first reply has to hide one of them.
    view()->member("btnBinding")->setVisible(true);
    view()->member("btnLogout")->setVisible(true);
    // The cases build on each other. Ret 1 carries no reward, so 50000 stays; ret 0 swaps the
    // entries and sets 30000; ret 2 changes the reward to 20000 and leaves the entries alone; the
    // nil reply changes neither.
    const std::vector<Case> cases = {
        {Value::record({{"ret", 1}, {"phone", "13800000000"}}), false, true, 50000},
        {Value::record({{"ret", 0}, {"bindReward", 30000}}), true, false, 30000},
        // A status that could not be read changes nothing on screen; its reward still counts.
        {Value::record({{"ret", 2}, {"bindReward", 20000}}), true, false, 20000},
        {Value(), true, false, 20000},
    };
    lobby.bindReward = 50000;
    for (const auto& c : cases) {
        raise("MSG_get_bind_status", c.reply);
        EXPECT_EQ(shown("btnBinding"), c.binding) << c.reply["ret"].toText();
        EXPECT_EQ(shown("btnLogout"), c.logout) << c.reply["ret"].toText();
        EXPECT_EQ(lobby.bindReward, c.reward) << c.reply["ret"].toText();
    }

    // On iOS in review mode the entry stays as it is.
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    flags().set("ios_review", true);
    // The last case left the binding entry visible and the logout entry hidden. Elsewhere ret 1
    // would swap them, so unchanged entries prove that the reply was passed over.
    raise("MSG_get_bind_status", Value::record({{"ret", 1}}));
    EXPECT_TRUE(shown("btnBinding"));
    EXPECT_FALSE(shown("btnLogout"));
}

TEST_F(LobbySceneEventsTest, ReliefTimesOpenTheFreeCoinsExceptAtTheFirstLogin) {
    open();
    auto& lobby = *moduleMarvessaLobby::lobbyLogic();
    logIn(lobby);
    // Two relief times are on offer in both rounds; the first-login mark is the difference that
    // keeps the free coins closed here.
    lobby.bCurFirstLogin = true;
    lobby.popupType_layer["isShowFreeCoinLayer"] = 1;
    raise("MSG_Socket_pt_lc_get_relief_times_ack", Value::record({{"times_", 2}}));
    frames(2);
    EXPECT_FALSE(lobby.lobbyFreeCoinLayer);
    // The chain's free-coin step was pending: it is cleared and the chain goes on.
    EXPECT_EQ(lobby.popupType_layer["isShowFreeCoinLayer"], Value(0));

    lobby.bCurFirstLogin = false;
    raise("MSG_Socket_pt_lc_get_relief_times_ack", Value::record({{"times_", 2}}));
    frames(2);
    EXPECT_TRUE(lobby.lobbyFreeCoinLayer);

    // No message: no popup, and nothing pending to go on with.
    log_.clear();
    // A nil message must be accepted. Both earlier steps are done, so the log must show no further
    // step of the popup chain.
    raise("MSG_Socket_pt_lc_get_relief_times_ack", Value());
    EXPECT_FALSE(log_.contains("showPopupTypeLayer"));
}

TEST_F(LobbySceneEventsTest, TheMonthCardPopupComesAtMostEverySecondDayByItsDateNumber) {
    struct Case {
        int year, month, day;
        bool shown;
    };
    // Eight-digit dates compared as numbers: a first showing at once; after 20260131, 20260201
    // is more than 1 larger; 20260311 after 20260310 is not (the difference is 1), 20260312 is.
    const std::vector<Case> cases = {{2026, 1, 31, true},  {2026, 2, 1, true},
                                     {2026, 2, 2, false},  {2026, 3, 10, true},
                                     {2026, 3, 11, false}, {2026, 3, 12, true}};
    open();
    auto& lobby = *moduleMarvessaLobby::lobbyLogic();
    logIn(lobby);
    lobby.monthCardStatus = Value::record({{"bVisible", true}, {"currentStatus", 0}});
    auto& preferences = platform::Preferences::shared();
    // Nothing is stored yet for this player, so the call returns the given default. That makes the
    // first date a first showing.
    EXPECT_EQ(preferences.getText("AutoShowMonthCard10086", "-1.0"), "-1.0");
    for (const auto& c : cases) {
        platform::LocalTime date;
        date.year = c.year;
        date.month = c.month;
        date.day = c.day;
        // Noon keeps the local date well away from the change of day.
        date.hour = 12;
        clock_.clock().setWallSeconds(clock_.clock().toWallSeconds(date));
        log_.clear();
        // With no relief times left, the free coins do not open and the month card gets its turn.
        raise("MSG_Socket_pt_lc_get_relief_times_ack", Value::record({{"times_", 0}}));
        // Eight digits and the terminating zero.
        char digits[9];
        std::snprintf(digits, sizeof(digits), "%04d%02d%02d", c.year, c.month, c.day);
        EXPECT_EQ(popup("MonthCardLayer") != nullptr, c.shown) << digits;
        if (c.shown) {
            EXPECT_EQ(preferences.getText("AutoShowMonthCard10086"), digits);
            gBaseLogic->sceneManager->removePopUp("MonthCardLayer");
        }
    }

    // A card claimed today, or not visible, never opens by itself.
    preferences.erase("AutoShowMonthCard10086");
    for (const Value& status : {Value::record({{"bVisible", true}, {"currentStatus", -3}}),
                                Value::record({{"bVisible", false}, {"currentStatus", 0}})}) {
        lobby.monthCardStatus = status;
        log_.clear();
        raise("MSG_Socket_pt_lc_get_relief_times_ack", Value::record({{"times_", 0}}));
        EXPECT_FALSE(popup("MonthCardLayer"));
        EXPECT_FALSE(preferences.has("AutoShowMonthCard10086"));
    }
}

TEST_F(LobbySceneEventsTest, TheLogoutShowsTheLoginChoiceOverTheLobbyAndEmptiesTheRecord) {
    open();
    auto& lobby = *moduleMarvessaLobby::lobbyLogic();
    logIn(lobby);
    // Puts something into the list so that the check for an empty one means something.
    lobby.achieveListData.push(Value::record({{"id", 1}}));
    // Logout is an entry of the settings menu, so the menu is opened first and must be closed
    // again afterwards.
    view()->call("onPressSetting");
    view()->call("onPressLogout");
    frames(2);
    EXPECT_TRUE(popup("LoginSelectedLayer"));
    EXPECT_FALSE(shown("nodeSetting"));
    EXPECT_EQ(lobby.userData["ply_nickname_"], Value(""));
    EXPECT_FALSE(lobby.userHasLogined);
    EXPECT_FALSE(lobby.lobbySocket);
    EXPECT_TRUE(lobby.achieveListData.empty());
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateLogin));
}

TEST_F(LobbySceneEventsTest, EntriesOfALoggedInPlayerOpenTheirScreens) {
    // inMenu marks callbacks that belong to the settings menu, which is opened before they are
    // called.
    struct Case {
        const char* callback;
        const char* page;
        bool inMenu;
    };
    const std::vector<Case> cases = {
        {"onPressRank", "RankListScene", false}, {"onPressPersonInfo", "PersonalInfoLayer", false},
        {"onPressShop", "ShopScene", false},     {"onPressSoundSetting", "LobbySettingLayer", true},
        {"onPressHelp", "LobbyHelpLayer", true}, {"onPressBinding", "BindingLayer", true},
    };
    open();
    logIn(*moduleMarvessaLobby::lobbyLogic());
    for (const auto& c : cases) {
        if (c.inMenu) {
            view()->call("onPressSetting");
        }
        ASSERT_TRUE(view()->call(c.callback)) << c.callback;
        frames(2);
        // With a logged-in player the login choice must stay away; the same callbacks lead to it
        // when nobody is logged in.
        EXPECT_FALSE(popup("LoginSelectedLayer")) << c.callback;
        const auto opened = popup(c.page);
        EXPECT_TRUE(opened) << c.callback;
        if (opened) {
            gBaseLogic->sceneManager->removePopUp(c.page);
            frames(2);
        }
    }
}

}  // namespace

namespace {

TEST_F(LobbySceneEventsTest, APlayerShortOfCoinsGetsTheFreeCoinStepOfThePopupChain) {
    struct Case {
        std::int64_t coins;
        bool review;
        bool freeCoins;
    };
    // The limit is 1000 coins: 999 gets the free-coin step and 1000 does not. In review mode even
    // 10 coins do not bring it.
    for (const Case c : {Case{999, false, true}, Case{1000, false, false}, Case{10, true, false}}) {
        auto& lobby = *moduleMarvessaLobby::lobbyLogic();
        logIn(lobby);
        // Has to follow logIn(), which would put the amount back to 8888.
        lobby.userData["ply_lobby_data_"]["money_"] = c.coins;
        // The chain and the reload mark belong to the lobby logic and outlast a page, so each case
        // resets them before it opens the scene.
        lobby.popupType_layer = Value::table();
        lobby.reloadDataFromRelief = false;
        flags().set("ios_review", c.review);
        log_.clear();
        open();
        EXPECT_EQ(lobby.popupType_layer["isShowFreeCoinLayer"] == Value(1), c.freeCoins) << c.coins;
        EXPECT_EQ(lobby.reloadDataFromRelief, c.freeCoins) << c.coins;
        EXPECT_TRUE(lobby.popupType_layer["isShowAppStoreEvaluate"].isNil());
        page_->removePage();
        frames(2);
    }
}

TEST_F(LobbySceneEventsTest, APushListWithAnItemOpensThePushDialog) {
    auto& lobby = *moduleMarvessaLobby::lobbyLogic();
    lobby.tuiSongData = Value::table();
    open();
    frames(2);
    EXPECT_FALSE(popup("TuiSongZhanShiLayer"));

    lobby.tuiSongData.push(Value::record({{"id", 1}}));
    raise("MSG_TUISONG_SHOWDIALOG", Value());
    // The event does not open the dialog during its own dispatch; it comes up within the next two
    // frames.
    EXPECT_FALSE(popup("TuiSongZhanShiLayer"));
    frames(2);
    EXPECT_TRUE(popup("TuiSongZhanShiLayer"));
}

TEST_F(LobbySceneEventsTest, APageOfOnlinePlayersMarksTheListDownloadedOutsideReview) {
    open();
    // One player without any fields is enough, because the check is about whether a page arrived
    // and not about its contents.
    const Value page = Value::record({{"rank_data_", Value::array({Value::record({})})}});
    flags().set("ios_review", true);
    raise("MSG_Socket_pt_lc_get_online_rank_list_mj_ack", page);
    EXPECT_EQ(gBaseLogic->ifDownLoadList, 0);
    flags().set("ios_review", false);
    // The table is not at rest at its bottom end: the page waits for the next rest.
    gBaseLogic->ifShowLoadAni = 0;
    raise("MSG_Socket_pt_lc_get_online_rank_list_mj_ack", page);
    EXPECT_EQ(gBaseLogic->ifDownLoadList, 1);
}

}  // namespace

namespace {

// Presses and releases at one point without running frames, so callers can check what the button
// did straight away.
void tapCentre(const platform::Node& node) {
    const auto centre =
        node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2});
    auto& touches = platform::Director::shared().touchDispatcher();
    touches.touchBegan(centre);
    touches.touchEnded(centre);
}

TEST_F(LobbySceneEventsTest, TheJumpButtonOpensThePartnersAppOrAddress) {
    open();
    // The flag is not set yet, so no button may be there.
    EXPECT_FALSE(view()->member("nodeMainLobby")->childByName("btnJumpUrl"));
    page_->removePage();
    frames(2);

    const std::string pictures = folder_.file("pictures");
    // These are the files that nativePic and nativePic_2 name below; they are written and put on
    // the search path before the scene opens.
    for (const auto name : {"jump.png", "jump_2.png"}) {
        writePicture(pictures + "/images/" + name, 40);
    }
    platform::Files::shared().addSearchPath(pictures, true);
    flags().set("openJumpUrl", true);
    flags().set("nativePic", "images/jump.png");
    flags().set("nativePic_2", "images/jump_2.png");
    flags().set("nativeUrlAndroid", "com.partner.app");
    flags().set("nativeUrlIOS", "https://partner.example/app");
    gBaseLogic->lobbyLogic->monthCardStatus = Value::record({{"bVisible", true}});
    // Set before the tap, because openApp is expected to go through this proxy, whose calls proxy_
    // lists.
    gBaseLogic->KDPluginManager->pluginProxy = platform::PluginProxy::getInstance();
    open();
    const auto button = std::dynamic_pointer_cast<platform::ControlButton>(
        view()->member("nodeMainLobby")->childByName("btnJumpUrl"));
    ASSERT_TRUE(button);
    const auto monthCard = view()->member("btnMonthCard")->position();
    // The month card is visible, so the button stands 100 to its left.
    EXPECT_EQ(button->position().x, monthCard.x - 100);
    EXPECT_EQ(button->position().y, monthCard.y);
    // A month-card status lines it up to the icon's left again.
    view()->member("sptMonthCardIcon")->setPosition(500, 800);
    raise("MSG_Socket_pt_lc_get_zzyk_status_ack", Value::table());
    EXPECT_EQ(button->position().x, 400);
    EXPECT_EQ(button->position().y, 800);
    // Puts the icon back and raises the status again, so that the button returns to its usual
    // place before it is tapped.
    view()->member("sptMonthCardIcon")->setPosition(monthCard.x, monthCard.y);
    raise("MSG_Socket_pt_lc_get_zzyk_status_ack", Value::table());

    tapCentre(*button);
    const auto calls = proxy_->callsOf("openApp");
    // Has to stop the test on a mismatch, as the next line reads the first call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments.at(0), "com.partner.app");

    platform::Device::shared().setPlatformName(platform::Device::kIos);
    tapCentre(*button);
    // The count stays at one: on iOS the button opens the address through the device and does not
    // call openApp again.
    EXPECT_EQ(proxy_->callsOf("openApp").size(), 1u);
    ASSERT_FALSE(platform::Device::shared().openedUrls().empty());
    EXPECT_EQ(platform::Device::shared().openedUrls().back(), "https://partner.example/app");
}

// The login-award entry sits left of the month card; the jump button goes left of it.
TEST_F(LobbySceneEventsTest, TheLoginAwardButtonLeadsTheSideButtons) {
    flags().set("openJumpUrl", true);
    gBaseLogic->lobbyLogic->monthCardStatus = Value::record({{"bVisible", true}});
    open();
    const auto scene = std::dynamic_pointer_cast<moduleMarvessaLobby::LobbyScene>(view());
    ASSERT_TRUE(scene);
    // The scene is opened without this button, so the test asks for it directly.
    scene->showLoginAwardBtn();
    const auto parent = view()->member("nodeMainLobby");
    const auto award = parent->childByName("btnLoginAwardBtn");
    ASSERT_TRUE(award);
    const auto monthCard = view()->member("btnMonthCard")->position();
    EXPECT_EQ(award->position().x, monthCard.x - 100);
    EXPECT_EQ(award->position().y, monthCard.y - 3);

    // The whole row follows the icon. From 500 the award button goes to 400 and the jump button
    // another 100 left to 300; both stand at 797, as the jump button takes over the award button's
    // height.
    view()->member("sptMonthCardIcon")->setPosition(500, 800);
    raise("MSG_Socket_pt_lc_get_zzyk_status_ack", Value::table());
    EXPECT_EQ(award->position().x, 400);
    EXPECT_EQ(award->position().y, 797);
    const auto jump = parent->childByName("btnJumpUrl");
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->position().x, 300);
    EXPECT_EQ(jump->position().y, 797);

    tapCentre(*award);
    const auto logged = proxy_->callsOf("logEvent");
    // back() needs at least one logged call, so an empty list ends the test here.
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back().arguments.at(2), R"({"LobbySceneAction":"七天登陆按钮"})");
}

// The monkey-event button goes where the jump button goes: left of the login-award button when
// that is built, else left of a shown month card, else in the month card's place.
TEST_F(LobbySceneEventsTest, TheMonkeyButtonIsPlacedLikeTheJumpButton) {
    // dx and dy are the expected distances from the month card. With card and award, the award
    // button stands at -100 and -3 and the monkey button 100 further left, at -200 and -3. With
    // the award alone, the result is -100 and -3.
    const struct {
        bool monthCard;
        bool loginAward;
        double dx, dy;
    } cases[] = {{true, false, -100, 0},
                 {false, false, 0, 0},
                 {true, true, -200, -3},
                 {false, true, -100, -3}};
    for (const auto& c : cases) {
        // Set before open(), so that the scene is built with this status.
        gBaseLogic->lobbyLogic->monthCardStatus = Value::record({{"bVisible", c.monthCard}});
        open();
        const auto scene = std::dynamic_pointer_cast<moduleMarvessaLobby::LobbyScene>(view());
        ASSERT_TRUE(scene);
        if (c.loginAward) {
            // Has to come before showMonkeyActivityBtn(), which takes its position from the award
            // button when there is one.
            scene->showLoginAwardBtn();
        }
        scene->showMonkeyActivityBtn();
        const auto button = view()->member("nodeMainLobby")->childByName("monkeyActivityBtn");
        ASSERT_TRUE(button);
        const auto monthCard = view()->member("btnMonthCard")->position();
        EXPECT_EQ(button->position().x, monthCard.x + c.dx) << c.monthCard << c.loginAward;
        EXPECT_EQ(button->position().y, monthCard.y + c.dy) << c.monthCard << c.loginAward;
        page_->removePage();
        frames(2);
    }
}

}  // namespace

namespace {

// The monkey event's ticket item brings its own picture, fetched from its address.
TEST_F(LobbySceneTest, TheMonkeyTicketShowsThePictureOfItsAddress) {
    testing_support::HttpPeer peer;
    const std::string art = folder_.file("art/ticket.png");
    writePicture(art);
    std::ifstream in(art, std::ios::binary);
    // Serves the picture byte for byte: the file is read in binary mode, and the stream buffer
    // iterators do not skip whitespace as formatted reading would.
    peer.reply("/ticket.png", 200, std::string(std::istreambuf_iterator<char>(in), {}),
               "image/png");
    // The resource manager is a global created for this test, in place before the scene asks for
    // the picture.
    qor::resourceManager = std::make_shared<qorFW::ResourceManager>();
    open();
    const auto ticket = view()->memberAs<platform::Sprite>("spt_ticket");
    ASSERT_TRUE(ticket);
    const std::string before = ticket->pictureName();
    const Value items = Value::array(
        {Value::record({{"index_", 67}, {"num_", 3}, {"url_", peer.url("/ticket.png")}})});
    const Value player = Value::record({{"ply_nickname_", "玩家"}, {"ply_items_", items}});

    view()->showPlayer(player, 1);  // the monkey event is off: item 67 is not the ticket
    frames(5);
    EXPECT_EQ(ticket->pictureName(), before);

    flags().set("openMonkeyActivity", true);
    view()->showPlayer(player, 1);
    testing_support::Pump pump(clock_);
    // The download finishes at some later time, so the test waits for the picture's name to change
    // instead of running a fixed number of frames.
    pump.until([&] { return ticket->pictureName() != before; }, "the ticket picture");
    EXPECT_EQ(text("lblTicketNum"), "3");
    // The sprite must now show a file that exists on disk, so the fetched picture has been saved
    // locally.
    EXPECT_TRUE(platform::Files::shared().fileExists(ticket->pictureName()));
    // Ends any request still open before the resource manager is released, so that no late answer
    // meets a manager that is gone.
    platform::Http::shared().cancelAll();
    qor::resourceManager.reset();
}

// The task badge carries the looping frame animation of the sheet ani_task.
TEST_F(LobbySceneTest, TheTaskBadgeLoopsItsFrameAnimation) {
    // The sheet has to be on the search path and the picture table loaded before open(), because
    // the badge gets its animation while the scene is built.
    writePicture(folder_.file("res/images/donghua/ani_task.png"), 14);
    platform::Files::shared().addSearchPath(folder_.file("res"), true);
    moduleMarvessaLobby::PicConfig::load();
    open();
    const auto sprite = view()->member("ndTaskTip")->childByName("sptTaskAni");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
    page_->removePage();
    // Files is shared by the tests, so the temporary folder is taken off its search path again.
    platform::Files::shared().removeSearchPath(folder_.file("res"));
}

}  // namespace

namespace {

TEST_F(LobbySceneEventsTest, TheBackKeyWithARoomListBringsTheMainListBackOrTheLoginChoice) {
    // A game number in inGamelist, together with server data for that game, makes the scene open
    // on the room list instead of the main list.
    gBaseLogic->inGamelist = 108;
    gBaseLogic->lobbyLogic->game_server_datas.set(
        Value(108), Value::array({Value::record({{"game_id_", 108},
                                                 {"server_port_", 7201},
                                                 {"min_money_", 0},
                                                 {"roomIndex", 0},
                                                 {"gametype", 0}})}));
    open();
    ASSERT_TRUE(shown("btnBackToMainLobby"));
    logIn(*moduleMarvessaLobby::lobbyLogic());
    backKey();
    // -1 stands for no room list, so the back key resets the number as well as the visible nodes.
    EXPECT_EQ(gBaseLogic->inGamelist, -1);
    EXPECT_TRUE(shown("nodeMainLobby"));
    EXPECT_FALSE(shown("nodeSecondLobby"));
    EXPECT_FALSE(shown("btnBackToMainLobby"));

    gBaseLogic->inGamelist = 108;
    // Without a login the back key leads to the login choice, and inGamelist must keep its 108.
    gBaseLogic->lobbyLogic->userHasLogined = false;
    backKey();
    frames(2);
    EXPECT_TRUE(popup("LoginSelectedLayer"));
    EXPECT_EQ(gBaseLogic->inGamelist, 108);
}

}  // namespace
