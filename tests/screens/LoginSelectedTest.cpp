/*
 * Drives the login choice popup over a loading screen and checks which buttons it builds, where
 * they sit and what pressing them does. A test first puts sessions into the plugin manager with
 * offer, then calls openChoice, which builds the popup from them; only after that do group and the
 * button helpers have a page to read. Results are read both from the popup's nodes and from the
 * global gBaseLogic, whose scene manager and plugin manager the popup changes.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/views/LoginSelectedLayer.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace {

using qor::Value;

class LoginSelectedTest : public screens_test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        loading_ =
            showScene("LoadingScene", "interfaces/LobbyLoading.ccbi", "lobbyLoadingController",
                      Value::record({{"loadType", 1}, {"moduleName", "moduleOther"}}));
    }

    // The plugin manager's session list, each entry {name, order?, znName?}.
    void offer(const std::vector<Value>& entries) {
        auto& plugins = *gBaseLogic->KDPluginManager;
        // Both containers are replaced, so nothing from an earlier offer survives. The array keeps
        // the sequence and the table finds an entry by name; they must describe the same sessions,
        // because the popup can trim both.
        plugins.allLoginTypArr = Value::table();
        plugins.allLoginTyp = Value::table();
        for (const auto& entry : entries) {
            plugins.allLoginTypArr.push(entry);
            plugins.allLoginTyp.set(entry["name"], entry);
        }
    }
    static Value session(const char* name) { return Value::record({{"name", name}}); }
    static Value session(const char* name, const char* order) {
        return Value::record({{"name", name}, {"order", order}});
    }

    void openChoice() {
        qorFW::PageOptions options;
        options.pageType = qorFW::BasePage::PAGE_TYP_CCB;
        options.ccbFileName = "interfaces/LoginSelected.ccbi";
        options.ccbController = "loginSelectedController";
        options.targetX = 320;
        options.targetY = 568;
        page_ =
            qorFW::BasePage::create(logic_, "LoginSelectedLayer", "moduleMarvessaLobby", options);
        qorFW::PopupOptions popup;
        // With mask clicks ignored, a press that misses its button cannot close the popup and pass
        // for a working button.
        popup.clickMaskToClose = false;
        page_->addToScene(popup);
        frames(30);
    }
    std::shared_ptr<platform::Node> group(const char* name) const {
        return page_->view->member(name);
    }
    // The buttons of a group, in the order they were added.
    static std::vector<std::shared_ptr<platform::ControlButton>> buttons(
        const std::shared_ptr<platform::Node>& node) {
        std::vector<std::shared_ptr<platform::ControlButton>> list;
        for (const auto& child : node->children()) {
            // Only direct children that are buttons count; labels and other nodes are skipped, and
            // a button nested deeper would not be found.
            if (auto button = std::dynamic_pointer_cast<platform::ControlButton>(child)) {
                list.push_back(button);
            }
        }
        return list;
    }
    static std::string captionOf(const std::shared_ptr<platform::ControlButton>& button) {
        return textOf(button->childByName("lblText"));
    }
    // Sends a real touch through the dispatcher instead of calling a handler, so the button must
    // be reachable at that point. The centre is worked out in the button's own coordinates and
    // then converted to world space; beginning and ending there makes it a tap, not a drag.
    void press(const std::shared_ptr<platform::ControlButton>& button) {
        const auto centre = button->convertToWorldSpace(
            {button->contentSize().width / 2, button->contentSize().height / 2});
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan(centre);
        touches.touchEnded(centre);
    }
    // Asks the scene manager because page_ still holds the page after the popup has closed.
    bool choiceIsOpen() const {
        return gBaseLogic->sceneManager->popUp("LoginSelectedLayer") != nullptr;
    }

    std::shared_ptr<qorFW::BasePage> loading_;
    std::shared_ptr<qorFW::BasePage> page_;
};

TEST_F(LoginSelectedTest, SessionsWithoutOrderComeLastInTheLayoutForThree) {
    offer({session("SessionPelwin"), session("SessionQorvath", "2"), session("SessionGuest", "1")});
    openChoice();
    const auto list = buttons(group("nd_login"));
    ASSERT_EQ(list.size(), 3u);
    struct Expected {
        const char* name;
        double x, y;
        const char* caption;
        double fontSize;
    };
    // The sessions sort to order 1, order 2, then the one without an order. The first sits alone
    // on top with the larger caption, and the other two mirror each other at x -105 and 105.
    const Expected expected[] = {{"SessionGuest", 0, 110, "游客登录", 40},
                                 {"SessionQorvath", -105, 10, "Qorvath登录", 28},
                                 {"SessionPelwin", 105, 10, "Pelwin登录", 28}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(list[i]->name(), expected[i].name);
        EXPECT_EQ(list[i]->position().x, expected[i].x);
        EXPECT_EQ(list[i]->position().y, expected[i].y);
        EXPECT_EQ(captionOf(list[i]), expected[i].caption);
        const auto caption =
            std::dynamic_pointer_cast<platform::Label>(list[i]->childByName("lblText"));
        EXPECT_EQ(caption->fontSize(), expected[i].fontSize);
        EXPECT_EQ(caption->position().x, list[i]->contentSize().width / 2 + 15);
    }
    // Pelwin was offered first and is now entry 3, so the sort changes the plugin manager's own
    // array, not a copy.
    EXPECT_EQ(gBaseLogic->KDPluginManager->allLoginTypArr[3]["name"], Value("SessionPelwin"));
}

TEST_F(LoginSelectedTest, QQAndWeiboAreIconButtonsBesideTheTextButtons) {
    offer({session("SessionGuest"), session("SessionTencent"), session("SessionWeibo")});
    openChoice();
    const auto texts = buttons(group("nd_login"));
    // The two icon sessions don't count towards the text layout: the one remaining text button
    // gets the single-button height of 80, not a place in the layout for three.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->position().y, 80);
    const auto icons = buttons(group("nodeMyLogin"));
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->name(), "SessionTencent");
    EXPECT_EQ(icons[0]->position().x, -60);
    EXPECT_EQ(icons[1]->name(), "SessionWeibo");
    EXPECT_EQ(icons[1]->position().x, -170);
    EXPECT_FALSE(icons[0]->childByName("lblText"));
}

TEST_F(LoginSelectedTest, LayoutsForTwoAndFourAndNoneForFive) {
    struct Case {
        std::vector<Value> sessions;
        std::vector<double> ys;
    };
    // Each list of heights also gives the expected number of buttons. Five sessions have no
    // layout, so the group stays empty instead of showing the first four.
    const std::vector<Case> cases = {
        {{session("SessionGuest"), session("SessionQorvath")}, {110, 10}},
        {{session("SessionGuest"), session("SessionQorvath"), session("SessionPelwin"),
          session("SessionBrom")},
         {103, 30, -40, -112}},
        {{session("SessionGuest"), session("SessionQorvath"), session("SessionPelwin"),
          session("SessionBrom"), session("SessionYingWeiXin")},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sessions.size());
        offer(c.sessions);
        openChoice();
        const auto list = buttons(group("nd_login"));
        ASSERT_EQ(list.size(), c.ys.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->position().y, c.ys[i]);
        }
        // The popup has to be gone, with two frames to settle, before the next case opens another
        // under the same name.
        gBaseLogic->sceneManager->removePopUp("LoginSelectedLayer");
        frames(2);
    }
}

TEST_F(LoginSelectedTest, APluginsOwnNameWinsAndThePhoneButtonNeedsBinding) {
    // znName replaces the built-in guest caption. A session with no known caption still gets its
    // button, with empty text.
    offer({Value::record({{"name", "SessionGuest"}, {"znName", "快速开始"}}),
           session("SessionPhone"), session("SessionUnknown")});
    openChoice();
    const auto list = buttons(group("nd_login"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(captionOf(list[0]), "快速开始");
    EXPECT_EQ(captionOf(list[1]), "手机登录");
    EXPECT_EQ(textOf(list[1]->childByName("lblBindNote")), "(需绑定)");
    EXPECT_EQ(captionOf(list[2]), "");

    // The phone button leads to another popup instead of starting a login, so the choice closes
    // but no blocking mask goes up.
    press(list[1]);
    frames(2);
    EXPECT_FALSE(choiceIsOpen());
    EXPECT_TRUE(popup("DengLuShouJiLayer"));
    EXPECT_FALSE(gBaseLogic->sceneManager->blockUILayer());
}

TEST_F(LoginSelectedTest, ASessionButtonClosesTheChoiceAndLogsInUnderACancellableMask) {
    offer({session("SessionGuest")});
    openChoice();
    press(buttons(group("nd_login"))[0]);
    frames(2);
    EXPECT_FALSE(choiceIsOpen());
    EXPECT_TRUE(gBaseLogic->sceneManager->blockUILayer());
    EXPECT_EQ(gBaseLogic->KDPluginManager->sessionType, "SessionGuest");
    advance(30.0);
    EXPECT_TRUE(gBaseLogic->sceneManager->blockUILayer());  // no give-up

    // The choice has already closed, so a new layer object makes the cancel call. It never saw the
    // press, yet it must lift the mask and bring the choice back, so cancelling cannot rely on
    // state kept in the first layer.
    std::make_shared<moduleMarvessaLobby::LoginSelectedLayer>("LoginSelectedLayer",
                                                              "moduleMarvessaLobby", Value())
        ->onPressCancelLogin();
    frames(2);
    EXPECT_FALSE(gBaseLogic->sceneManager->blockUILayer());
    frames(30);
    EXPECT_TRUE(gBaseLogic->isInCancelLogin);
    EXPECT_TRUE(choiceIsOpen());
}

TEST_F(LoginSelectedTest, ReviewModeOnIosOffersQorvathAloneForTheRestOfTheRun) {
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    gBaseLogic->KDPluginManager->distributions.set("ios_review", true);
    offer({session("SessionGuest"), session("SessionQorvath"), session("SessionTencent")});
    openChoice();
    const auto list = buttons(group("nd_login"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(captionOf(list[0]), "Qorvath登录");
    EXPECT_TRUE(buttons(group("nodeMyLogin")).empty());
    const auto& plugins = *gBaseLogic->KDPluginManager;
    // The other sessions are removed from the plugin manager itself, not just hidden in this
    // popup, so whatever reads the lists later sees Qorvath alone.
    EXPECT_EQ(plugins.allLoginTypArr.length(), 1);
    EXPECT_FALSE(plugins.allLoginTyp.has("SessionGuest"));
    EXPECT_TRUE(plugins.allLoginTyp.has("SessionQorvath"));
    EXPECT_EQ(plugins.loginTypNum, 1);
}

TEST_F(LoginSelectedTest, TheCloseButtonLeavesTheLoadingScreenAsItIs) {
    offer({});
    openChoice();
    EXPECT_TRUE(buttons(group("nd_login")).empty());
    // rfind from position 0 returns 0 only when the text starts with the prefix, so the contact
    // details after it can change freely.
    EXPECT_EQ(textOf(group("lbkefuQQ")).rfind("客服QQ：", 0), 0u);
    EXPECT_EQ(textOf(group("lbkefuPhone")).rfind("客服电话：", 0), 0u);
    EXPECT_EQ(textOf(group("lbVersion")), "v1.0.1.22092");
    page_->view->call("onPressClose");
    frames(2);
    EXPECT_FALSE(choiceIsOpen());
    EXPECT_EQ(gBaseLogic->sceneManager->currentPage, loading_);
    EXPECT_FALSE(gBaseLogic->sceneManager->blockUILayer());
}

}  // namespace
