/*
 * Opens boxes, banners, text tips and wait animations through the shared controller, answers them,
 * and checks what is shown, stored or asked of the proxy. The fixture shows a login page whose
 * view holds the current pop box, and the helpers look up that box's members by name. A typical
 * path is to open a box, call settle() so its entrance ends, press a button and settle again for
 * the closing. Buttons are pressed either by a touch in world coordinates or by calling the box's
 * method by name, which bypasses hit testing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "app/gap.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/ConfirmBox.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LaiZiTipsBox.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace {

class InterfaceTest : public core_tests::CoreFixture {
  protected:
    InterfaceTest() {
        // The plugin list and the resource path are in place before the controller is made, and
        // the page is shown last, so that each step can rely on the ones before it.
        writePluginList("com.qorvath.lobby.desktop.base", core_tests::standardPlugins());
        platform::Files::shared().addSearchPath("qorFW/core/res");
        makeController();
        page_ = showScenePage("LoginScene");
    }

    qorFW::BaseView& view() { return *page_->view; }
    // The view owns the question of which box is current. The result is null when no box is open,
    // and tests use that to see that one has closed.
    std::shared_ptr<qorFW::LayoutOwner> box() { return view().currentPopBox(); }
    template <class T>
    std::shared_ptr<T> member(const char* name) {
        // Without an open box this gives null instead of failing, but a test that dereferences the
        // result directly needs the box to be open.
        const auto owner = box();
        return owner ? owner->memberAs<T>(name) : nullptr;
    }
    std::string tips() {
        const auto label = member<platform::Label>("labelTips");
        // The marker text keeps a missing label apart from a label whose text is empty.
        return label ? label->string() : "<none>";
    }
    // Lets the entrance or the scale-out of a pop box run.
    void settle() { clock_.advance(0.3); }
    // Beginning and ending at the same point makes a tap. It goes through the dispatcher, so
    // whichever node lies under the point decides what happens.
    void touch(const platform::Vec2& world) {
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan(world);
        touches.touchEnded(world);
    }
    platform::Vec2 centreOf(const platform::Node& node) {
        // Half the content size is the centre in the node's own coordinates: a node of 200 by 100
        // gives {100, 50}, which is then converted to world space.
        const auto size = node.contentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }

    std::shared_ptr<qorFW::BasePage> page_;
};

TEST_F(InterfaceTest, OneButtonIsCentred) {
    qorFW::ConfirmBoxOptions options;
    // With one button BtnCancel is hidden rather than removed, so it can still be looked up, and
    // btnConfirm moves to half its parent's width.
    options.buttonCount = 1;
    options.msg = "只有一个按钮";
    gBaseLogic->confirmBox(options);
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<qorFW::ConfirmBox>(box()));
    EXPECT_EQ(tips(), "只有一个按钮");
    EXPECT_FALSE(member<platform::Node>("BtnCancel")->isVisible());
    const auto confirm = member<platform::Node>("btnConfirm");
    EXPECT_DOUBLE_EQ(confirm->position().x, confirm->parent()->contentSize().width / 2);
}

TEST_F(InterfaceTest, AButtonTouchRunsItsCallbackAndClosesTheBox) {
    int confirmed = 0;
    qorFW::ConfirmBoxOptions options;
    options.btnConfirm = "好的";
    options.btnCancel = "不要";
    options.callbackConfirm = [&] { ++confirmed; };
    gBaseLogic->confirmBox(options);
    settle();
    const auto confirm = member<platform::ControlButton>("btnConfirm");
    EXPECT_EQ(confirm->titleForState(platform::ControlState::Normal), "好的");
    EXPECT_EQ(
        member<platform::ControlButton>("BtnCancel")->titleForState(platform::ControlState::Normal),
        "不要");
    // A real touch checks the button's position and its wiring together. The callback has run
    // before the clock moves, while the box goes only after its scale-out, hence the second
    // settle().
    touch(centreOf(*confirm));
    EXPECT_EQ(confirmed, 1);
    settle();
    EXPECT_FALSE(box());
}

TEST_F(InterfaceTest, ATouchOutsideTheBoxDoesNothing) {
    int answered = 0;
    qorFW::ConfirmBoxOptions options;
    // Both callbacks raise the same counter, so an answer of either kind would fail the test.
    options.callbackConfirm = [&] { ++answered; };
    options.callbackCancel = [&] { ++answered; };
    gBaseLogic->confirmBox(options);
    settle();
    // A point near the corner of the screen, outside the box. The box has to stay open and must
    // not take the touch as an answer.
    touch({10, 10});
    settle();
    EXPECT_TRUE(box());
    EXPECT_EQ(answered, 0);
}

TEST_F(InterfaceTest, WithCloseWhenClickFalseNeitherButtonCloses) {
    int confirmed = 0;
    int cancelled = 0;
    qorFW::ConfirmBoxOptions options;
    options.closeWhenClick = false;
    options.callbackConfirm = [&] { ++confirmed; };
    options.callbackCancel = [&] { ++cancelled; };
    gBaseLogic->confirmBox(options);
    settle();
    // The second round shows that the box not only stays open but still answers: two presses of
    // each button give two calls of each callback.
    for (int i = 0; i < 2; ++i) {
        box()->call("onPressConfirm");
        box()->call("onPressCancel");
        settle();
    }
    EXPECT_TRUE(box());
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(cancelled, 2);
}

TEST_F(InterfaceTest, TheUpdateOfferStaysOpenOnIosOnly) {
    for (const auto* platformName : {"ios", "android"}) {
        SCOPED_TRACE(platformName);
        platform::Device::shared().setPlatformName(platformName);
        int confirmed = 0;
        qorFW::ConfirmBoxOptions options;
        // The button text is the only thing set here that could mark the box as an update offer;
        // no option of its own says so. Changing the wording may therefore change how the box
        // closes.
        options.btnConfirm = "现在更新";
        options.callbackConfirm = [&] { ++confirmed; };
        gBaseLogic->confirmBox(options);
        settle();
        box()->call("onPressConfirm");
        settle();
        EXPECT_EQ(confirmed, 1);
        EXPECT_EQ(box() != nullptr, std::string(platformName) == "ios");
        // The iOS round leaves its box open, so it is closed here to let the next round start
        // without one. On Android the box has already gone and the call must do no harm.
        view().realClosePopBox();
    }
}

TEST_F(InterfaceTest, TitleTextAndTitlePicture) {
    qorFW::ConfirmBoxOptions options;
    options.title = "温馨提示";
    gBaseLogic->confirmBox(options);
    settle();
    const auto title = member<platform::Label>("labelTitle");
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->string(), "温馨提示");
    EXPECT_EQ(title->fontSize(), 36);
    EXPECT_EQ(title->color(), (platform::Color3B{255, 255, 255}));
    EXPECT_FALSE(member<platform::Node>("spt_title")->isVisible());

    // The title text is still set in the reused options, so this shows that a picture takes
    // precedence over the text when both are given.
    options.sptTitleName = "tongyong_title_test";
    gBaseLogic->confirmBox(options);
    settle();
    EXPECT_TRUE(member<platform::Node>("spt_title")->isVisible());
    EXPECT_FALSE(member<platform::Node>("labelTitle")->isVisible());

    // A picture that does not exist leaves the title as the rest of the options made it.
    options.sptTitleName = "no_such_title";
    // The previous box is still open when the next one is asked for. The new box becomes the
    // current one, which is why member() reads the new state.
    gBaseLogic->confirmBox(options);
    settle();
    EXPECT_FALSE(member<platform::Node>("spt_title")->isVisible());
    EXPECT_TRUE(member<platform::Node>("labelTitle")->isVisible());
}

TEST_F(InterfaceTest, TheStoredGameTextIsTheTipUnlessAMessageIsGiven) {
    platform::Preferences::shared().setText("currGameInfo", "斗地主 初级场");
    // Default options carry no message, so the tip falls back to the text stored under
    // currGameInfo. The second box below has a message and ignores the stored text.
    gBaseLogic->confirmBox({});
    settle();
    EXPECT_EQ(tips(), "斗地主 初级场");
    qorFW::ConfirmBoxOptions options;
    options.msg = "消息";
    gBaseLogic->confirmBox(options);
    settle();
    EXPECT_EQ(tips(), "消息");
}

TEST_F(InterfaceTest, ClosingCanCloseThePhoneLoginPopup) {
    int heard = 0;
    moduleMarvessaLobby::lobbyLogic()->addEventListener("MSG_hide_phone_login_layer",
                                                        [&](const qor::Value&) { ++heard; });
    qorFW::ConfirmBoxOptions options;
    options.isUnvisiblePhoneLoginLayer = true;
    gBaseLogic->confirmBox(options);
    settle();
    // The event is raised on the lobby logic, not on the controller, and it is heard before the
    // box has finished closing.
    box()->call("onPressCancel");
    EXPECT_EQ(heard, 1);
}

TEST_F(InterfaceTest, ThePlainExitBoxEndsTheApp) {
    gBaseLogic->confirmExit();
    settle();
    ASSERT_TRUE(box());
    // The plain exit box has no such member at all, which tells it apart from the month card box,
    // where the node exists but may be hidden.
    EXPECT_FALSE(box()->hasMember("nodeNoMonthCard"));
    EXPECT_EQ(tips(), "确定要退出游戏吗？");
    box()->call("onPressConfirm");
    EXPECT_TRUE(platform::Director::shared().isEnded());
    EXPECT_TRUE(log_.contains("will exit game!!!"));
}

TEST_F(InterfaceTest, TheExitBoxWithTheMonthCard) {
    // bVisible decides that the month card box is used. Within it, nodeNoMonthCard and
    // nodeHasMonthCard are alternatives: one is shown while the other is hidden.
    gBaseLogic->lobbyLogic->monthCardStatus["bVisible"] = true;
    gBaseLogic->confirmExit();
    settle();
    ASSERT_TRUE(box());
    EXPECT_TRUE(member<platform::Node>("nodeNoMonthCard")->isVisible());
    EXPECT_FALSE(member<platform::Node>("nodeHasMonthCard")->isVisible());
    EXPECT_EQ(tips(), "连续登陆，游戏币越拿越多");
    EXPECT_EQ(member<platform::Label>("labelTips2")->string(), "亲，明天来继续领取游戏币哦~");

    // Both values are changed before the second box opens and are checked together: it switches to
    // nodeHasMonthCard and hides both tip labels. A currentStatus of 0 is a real status here and
    // must not be read as absent.
    gBaseLogic->lobbyLogic->monthCardStatus["currentStatus"] = 0;
    gBaseLogic->KDPluginManager->distributions.set("open7dayAward", false);
    gBaseLogic->confirmExit();
    settle();
    EXPECT_TRUE(member<platform::Node>("nodeHasMonthCard")->isVisible());
    EXPECT_FALSE(member<platform::Node>("labelTips")->isVisible());
    EXPECT_FALSE(member<platform::Node>("labelTips2")->isVisible());

    // The exit box closes and the month card layer opens as a popup of the scene manager, so box()
    // is empty while popUp() finds the layer.
    box()->call("onPressMonthCard");
    settle();
    EXPECT_FALSE(box());
    EXPECT_TRUE(gBaseLogic->sceneManager->popUp("MonthCardLayer"));
}

TEST_F(InterfaceTest, TheExitIsRefusedWhileAForcedUpgradeIsPending) {
    // While this flag is set, confirmExit neither opens a box nor ends the app.
    gBaseLogic->isForceUpgrade = true;
    gBaseLogic->confirmExit();
    settle();
    EXPECT_FALSE(box());
    EXPECT_FALSE(platform::Director::shared().isEnded());
}

TEST_F(InterfaceTest, TheBackKeyOverARoomListReturnsToTheGameList) {
    const auto lobby = showScenePage("LobbyScene");
    int back = 0;
    // Replaces the view's callback with a counter, so the test sees that the back key was turned
    // into a press of the game list's back button.
    lobby->view->setCallback("onPressGameBack", [&](platform::Node*, int) { ++back; });
    gBaseLogic->inGamelist = 41;
    gBaseLogic->confirmExit();
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(lobby->view->currentPopBox());
    // Given an argument, the exit box is asked for.
    gBaseLogic->confirmExit(true);
    // The count stays at 1, so an argument of true skips the way back to the game list and opens
    // the box, even though inGamelist is still set.
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(lobby->view->currentPopBox());
}

TEST_F(InterfaceTest, TheHostsExitPage) {
    gBaseLogic->KDPluginManager->distributions.set("thirdplatformexitpage", "1");
    // Earlier calls are cleared, so the names listed below come from confirmExit alone. The host's
    // exit page then replaces the app's own box.
    proxy_->clear();
    gBaseLogic->confirmExit();
    EXPECT_FALSE(box());
    EXPECT_EQ(proxy_->callNames(), "onExit");
}

TEST_F(InterfaceTest, TheWildCardTipOnceTickedStartsTheGameAtOnce) {
    std::vector<std::string> calls;
    // The three callbacks are positional: starting with robots, starting by type and level, and
    // showing the rules. Each one logs its name and arguments, so the list shows which was chosen.
    const qorFW::LaiZiTipsCalls game{
        [&](int robots) { calls.push_back("initRobotInfo " + std::to_string(robots)); },
        [&](int type, int level) {
            calls.push_back("start " + std::to_string(type) + " " + std::to_string(level));
        },
        [&] { calls.push_back("showWanFa"); }};
    gBaseLogic->showLaiZiTips(3, 2, game);
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<qorFW::LaiZiTipsBox>(box()));
    EXPECT_FALSE(member<platform::Node>("spriteNoTipAgain")->isVisible());
    // Ticks the box, whose mark was hidden at first. Confirming then stores the choice under
    // laizitip and starts the game with type 3 and level 2.
    box()->call("onPressNoTipAgain");
    box()->call("onPressConfirm");
    EXPECT_EQ(calls, (std::vector<std::string>{"start 3 2"}));
    EXPECT_TRUE(platform::Preferences::shared().getBoolean("laizitip"));
    settle();
    EXPECT_FALSE(box());

    // The stored tick skips the box, so the game starts inside this call. Type 0 with level 1 goes
    // to initRobotInfo, which is given the level, whereas type 3 above went to start with both
    // numbers.
    gBaseLogic->showLaiZiTips(0, 1, game);
    EXPECT_FALSE(box());
    EXPECT_EQ(calls.back(), "initRobotInfo 1");
}

TEST_F(InterfaceTest, TheWildCardTipsBackShowsTheRules) {
    std::vector<std::string> calls;
    const qorFW::LaiZiTipsCalls game{[&](int) { calls.push_back("initRobotInfo"); },
                                     [&](int, int) { calls.push_back("start"); },
                                     [&] { calls.push_back("showWanFa"); }};
    gBaseLogic->showLaiZiTips(0, 1, game);
    settle();
    box()->call("onPressBack");
    EXPECT_EQ(calls, (std::vector<std::string>{"showWanFa"}));
    // The default passed is true, so false can only come from a stored value: going back writes
    // the unticked choice instead of leaving the key absent.
    EXPECT_FALSE(platform::Preferences::shared().getBoolean("laizitip", true));
}

TEST_F(InterfaceTest, ANewTopBannerReplacesTheOldOne) {
    gBaseLogic->showTopTips("第一条");
    clock_.advance(2.0);
    // A separate weak copy is needed because showTopTips overwrites topTips. It follows the first
    // banner without keeping it alive.
    const std::weak_ptr<platform::Node> first = gBaseLogic->topTips;
    gBaseLogic->showTopTips("第二条");
    // The old banner is destroyed within the call that shows the new one, with no closing
    // animation to wait for.
    EXPECT_TRUE(first.expired());
    const std::weak_ptr<platform::Node> second = gBaseLogic->topTips;
    ASSERT_FALSE(second.expired());
    const auto height = platform::Director::shared().winSize().height;
    clock_.advance(1.0);
    EXPECT_DOUBLE_EQ(second.lock()->position().y, height - 20);
    // The second banner is still there after 1.0 + 4.9 = 5.9 s and gone after 6.2 s, so its whole
    // life, slide included, ends between the two.
    clock_.advance(4.9);
    EXPECT_FALSE(second.expired());
    clock_.advance(0.3);
    EXPECT_TRUE(second.expired());
    EXPECT_TRUE(gBaseLogic->topTips.expired());
}

TEST_F(InterfaceTest, ABannerThatWentWithItsSceneIsForgotten) {
    gBaseLogic->showTopTips("第一条");
    // The banner belongs to the login scene and dies with it. The weak reference expires without
    // being reset, and showTopTips must then work with an expired one.
    showScenePage("LobbyScene");
    frames(4);
    EXPECT_TRUE(gBaseLogic->topTips.expired());
    gBaseLogic->showTopTips("第二条");
    EXPECT_FALSE(gBaseLogic->topTips.expired());
}

TEST_F(InterfaceTest, TheTextTipGoesAtTheNextTouch) {
    const auto root = view().rootNode;
    // The tip is not a pop box. It adds three named children to the given node: the text, its
    // background and a mask.
    gBaseLogic->showTips(root, 0, "提示文字");
    const auto text = std::dynamic_pointer_cast<platform::Label>(root->childByName("nodeTipsmsg"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), "提示文字");
    EXPECT_TRUE(root->childByName("nodeTipsBg"));
    EXPECT_TRUE(root->childByName("maskLayerColor"));
    // The touch lands near the corner, away from the text, and still removes all three children at
    // once, with no clock advance.
    touch({5, 5});
    EXPECT_FALSE(root->childByName("nodeTipsmsg"));
    EXPECT_FALSE(root->childByName("nodeTipsBg"));
    EXPECT_FALSE(root->childByName("maskLayerColor"));
}

TEST_F(InterfaceTest, TheVersionDisplay) {
    gBaseLogic->packageName = "com.qorvath.lobby.desktop.base";
    gBaseLogic->showVersion(view());
    const auto text =
        std::dynamic_pointer_cast<platform::Label>(view().rootNode->childByName("nodeTipsmsg"));
    ASSERT_TRUE(text);
    const std::string shown = text->string();
    // rfind with position 0 can match at the start only, so this is a test for the prefix.
    EXPECT_EQ(shown.rfind("[INFO] # com.qorvath.lobby.desktop.base1.0.1 on 正式环境 ;\n", 0), 0u);
    EXPECT_NE(shown.find("[INFO] # DV:1.0.1.2; PV:1453392000; FWV:14042901;"), std::string::npos);
    EXPECT_NE(shown.find("[INFO] # SessionGuest on SDK "), std::string::npos);
    // No part of the text may leave an empty row behind, even when it has nothing to show.
    EXPECT_EQ(shown.find("\n\n"), std::string::npos);
}

TEST_F(InterfaceTest, TheEnvironmentSwitch) {
    gBaseLogic->switchEnv(app::ENV_MIRROR);
    EXPECT_EQ(app::PLUGIN_ENV, app::ENV_MIRROR);
    // The stored number is 12 while the proxy is handed "2" below. The two are different numbers
    // for one switch and must not be mixed up.
    EXPECT_EQ(platform::Preferences::shared().getInteger("LAST_PLUGIN_ENV"), 12);
    EXPECT_TRUE(gBaseLogic->socketConfig == app::SOCKET_CONFIGS[app::ENV_MIRROR]);
    const auto switched = proxy_->callsOf("switchPluginXRunEnv");
    ASSERT_FALSE(switched.empty());
    EXPECT_EQ(switched.back().arguments.at(0), "2");
    // Switching the environment ends in the login state with the login choice open, so the player
    // logs in again under the new settings.
    EXPECT_TRUE(moduleMarvessaLobby::lobbyLogic()->loginSelectedLayer);
    EXPECT_EQ(gBaseLogic->currentState, qor::Value(qorFW::BaseLogic::stateLogin));
}

TEST_F(InterfaceTest, KeyedWaitAnimations) {
    const auto node = platform::Node::create();
    node->setContentSize({200, 100});
    view().rootNode->addChild(node);
    gBaseLogic->waitingAni(node, "HuoDong");
    ASSERT_EQ(node->childrenCount(), 1u);
    const auto sprite = node->children().front();
    // The sprite is centred across the node: half of its width of 200 is 100.
    EXPECT_EQ(sprite->position(), (platform::Vec2{100, 90}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
    // A key that is already running is left as it is, so repeating the call adds no second sprite.
    gBaseLogic->waitingAni(node, "HuoDong");
    EXPECT_EQ(node->childrenCount(), 1u);
    gBaseLogic->stopWaitingAni("HuoDong");
    EXPECT_EQ(node->childrenCount(), 0u);
    // Stopping a key that is no longer running must do nothing.
    gBaseLogic->stopWaitingAni("HuoDong");
    gBaseLogic->waitingAni(node, "other");
    // The node leaves the tree while its animation is still registered. Stopping the key must
    // still remove the entry, or waitingAnis would keep growing.
    node->removeFromParent();
    gBaseLogic->stopWaitingAni("other");
    EXPECT_TRUE(gBaseLogic->waitingAnis.empty());
}

TEST_F(InterfaceTest, TheAvatarResultIsRaisedOnTheLobbyLogic) {
    qor::Value heard;
    moduleMarvessaLobby::lobbyLogic()->addEventListener(
        "MSG_headImage_rst_sendtoTouXiangGengXinLayerCtrller",
        [&](const qor::Value& event) { heard = event["message"]; });
    const qor::Value result = qor::Value::record({{"PlatformResultCode", 2}, {"url", "f.png"}});
    gBaseLogic->onHeadImageResult(result);
    // sameTable asks for the very table that was passed in, not one with equal fields, so the
    // event must hand on the result without rebuilding it.
    EXPECT_TRUE(heard.sameTable(result));
}

TEST_F(InterfaceTest, TheServicePhoneIsGroupedWhenItHasTenCharacters) {
    auto& controller = *gBaseLogic;
    // Ten characters are grouped as three, three and four: 4008001234 becomes 400-800-1234. Eleven
    // characters, or none, come back unchanged.
    controller.servicePhone = "4008001234";
    EXPECT_EQ(controller.getFormatServicePhone(), "400-800-1234");
    controller.servicePhone = "40080012345";
    EXPECT_EQ(controller.getFormatServicePhone(), "40080012345");
    controller.servicePhone = "";
    EXPECT_EQ(controller.getFormatServicePhone(), "");
}

TEST_F(InterfaceTest, TheDesktopClipboardNoticeClosesItselfAfterThreeSeconds) {
    app::gap proxy;
    proxy.copyToClipboard("ROOM-123");
    settle();
    ASSERT_TRUE(box());
    EXPECT_TRUE(member<platform::Label>("lbl_desc"));
    // Unlike the text tip, this notice ignores a touch and goes by time alone.
    touch({5, 5});
    EXPECT_TRUE(box());
    // With the 0.3 s of settle() this makes 2.9 s, and the box is still open. Another 0.3 s makes
    // 3.2 s, past its three seconds.
    clock_.advance(2.6);
    EXPECT_TRUE(box());
    clock_.advance(0.3);
    EXPECT_FALSE(box());
}

TEST_F(InterfaceTest, TheWaitMaskIsTheSceneManagers) {
    gBaseLogic->blockUI();
    EXPECT_TRUE(gBaseLogic->sceneManager->inBlockUI);
    gBaseLogic->unblockUI();
    EXPECT_FALSE(gBaseLogic->sceneManager->inBlockUI);
}

}  // namespace
