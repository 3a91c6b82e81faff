#include <gtest/gtest.h>

#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/views/LobbyCommonPopupLayer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::LobbyCommonPopupLayer;

class CommonPopup : public LobbyTest {
  protected:
    CommonPopup() { enterLobbyScene(); }

    std::shared_ptr<qorFW::BasePage> show(const Value& param,
                                          LobbyLogic::CommonPopupCallbacks callbacks = {}) {
        lobby().showLobbyCommonPopup(param, std::move(callbacks));
        frames(2);
        return popup("LobbyCommonPopupLayer");
    }
    std::shared_ptr<qorFW::BaseView> view() const {
        const auto page = popup("LobbyCommonPopupLayer");
        return page ? page->view : nullptr;
    }
    std::shared_ptr<platform::ControlButton> button(const char* name) const {
        return view()->memberAs<platform::ControlButton>(name);
    }
    std::shared_ptr<platform::Label> text() const {
        return view()->memberAs<platform::Label>("lblDesc");
    }
    void press(const char* callback) {
        view()->call(callback);
        frames(3);
    }
    void review(bool on) { gBaseLogic->KDPluginManager->distributions.set("ios_review", on); }
};

TEST_F(CommonPopup, ARecordWithoutKindHasTheConfirmButtonAlone) {
    int removed = 0;
    int confirmed = 0;
    ASSERT_TRUE(show(Value::record({{"msg", "余额不足"}}),
                     {[&confirmed] { ++confirmed; }, [&removed] { ++removed; }}));
    EXPECT_EQ(text()->string(), "余额不足");
    EXPECT_TRUE(button("btnConfirm")->isVisible());
    EXPECT_FALSE(button("btnCancle")->isVisible());
    EXPECT_EQ(lobby().lobbyCommonPopupLayer, popup("LobbyCommonPopupLayer"));

    press("onPressConfirm");
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(lobby().lobbyCommonPopupLayer);
}

TEST_F(CommonPopup, ButtonTitlesAreSetInEveryState) {
    show(Value::record({{"msg", "m"}, {"btnConfirmText", "重试"}, {"btnCancleText", "算了"}}));
    for (const auto state : {platform::ControlState::Normal, platform::ControlState::Pressed,
                             platform::ControlState::Disabled}) {
        EXPECT_EQ(button("btnConfirm")->titleForState(state), "重试");
        EXPECT_EQ(button("btnCancle")->titleForState(state), "算了");
    }
}

TEST_F(CommonPopup, LowCoinsOffersTwoButtonsAndInReviewOnlyTheShopAtTheConfirmPlace) {
    show(Value::record({{"msg", "m"}, {"popupType", 2}}));
    const double confirmX = 280;
    EXPECT_TRUE(button("btnConfirm")->isVisible());
    EXPECT_TRUE(button("btnCancle")->isVisible());
    EXPECT_DOUBLE_EQ(button("btnConfirm")->position().x, confirmX - 109);
    press("onPressCancle");
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
    EXPECT_TRUE(popup("ShopScene"));
    gBaseLogic->sceneManager->removePopUp("ShopScene");

    review(true);
    show(Value::record({{"msg", "m"}, {"popupType", 2}}));
    EXPECT_FALSE(button("btnConfirm")->isVisible());
    EXPECT_TRUE(button("btnCancle")->isVisible());
    EXPECT_DOUBLE_EQ(button("btnCancle")->position().x, confirmX);
    press("onPressCancle");
    EXPECT_TRUE(popup("ShopScene"));
}

TEST_F(CommonPopup, OpenUrlCanSwapItsButtonsAndWithoutAnAddressOnlyCloses) {
    show(Value::record({{"msg", "去评价"}, {"popupType", 5}, {"isExchangeBtnPos", true}}));
    EXPECT_TRUE(button("btnCancle")->isVisible());
    EXPECT_DOUBLE_EQ(button("btnCancle")->position().x, 280 - 109);
    EXPECT_DOUBLE_EQ(button("btnConfirm")->position().x, 389);
    press("onPressConfirm");
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(gBaseLogic->sceneManager->popUps().size(), 0u);
}

TEST_F(CommonPopup, AModalIdentityNoticeIgnoresTheBackKeyAndEndsTheApp) {
    show(Value::record({{"msg", "未成年"}, {"popupType", 9}, {"is_binding", 1}, {"is_modal", 1}}));
    EXPECT_EQ(button("btnConfirm")->titleForState(platform::ControlState::Normal), "关闭游戏");
    press("onPressBack");
    EXPECT_TRUE(popup("LobbyCommonPopupLayer"));
    press("onPressConfirm");
    EXPECT_TRUE(platform::Director::shared().isEnded());
}

TEST_F(CommonPopup, AnIdentityNoticeWithoutDetailsOpensTheFormOnConfirmAndBack) {
    for (const char* way : {"onPressConfirm", "onPressBack"}) {
        show(Value::record(
            {{"msg", "请实名"}, {"popupType", 9}, {"is_binding", 0}, {"is_modal", 1}}));
        press(way);
        EXPECT_FALSE(popup("LobbyCommonPopupLayer")) << way;
        const auto form = popup("ValidIdentifyInfoPopup");
        ASSERT_TRUE(form) << way;
        EXPECT_EQ(form->initParam["is_modal"], Value(1));
        gBaseLogic->sceneManager->removePopUp("ValidIdentifyInfoPopup");
    }
}

TEST_F(CommonPopup, KindsOpenTheirScreens) {
    struct Case {
        int kind;
        const char* opened;
    };
    for (const Case c :
         {Case{4, "LoginSelectedLayer"}, Case{10, "DengLuShouJiLayer"}, Case{6, "ShopScene"}}) {
        show(Value::record({{"msg", "m"}, {"popupType", c.kind}}));
        press("onPressConfirm");
        EXPECT_TRUE(popup(c.opened)) << c.kind;
        gBaseLogic->sceneManager->forceRemovePopUps();
    }
}

TEST_F(CommonPopup, TheCallbackRunsOnceHoweverThePopupCloses) {
    int removed = 0;
    show(Value::record({{"msg", "m"}}), {{}, [&removed] { ++removed; }});
    press("onPressBack");
    pump_.run(0.5);
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(removed, 1);

    show(Value::record({{"msg", "m"}}), {{}, [&removed] { ++removed; }});
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    frames(2);
    EXPECT_EQ(removed, 2);
}

TEST_F(CommonPopup, ALongTextIsAlignedLeftAndAShortOneKeepsTheLayout) {
    show(Value::record({{"msg", "好"}}));
    EXPECT_EQ(text()->horizontalAlignment(), platform::TextHAlignment::Center);
    press("onPressConfirm");
    show(Value::record(
        {{"msg", "这是一段很长很长的提示文字，一行放不下，所以弹窗会把它靠左排列显示出来。"}}));
    EXPECT_EQ(text()->horizontalAlignment(), platform::TextHAlignment::Left);
}

TEST_F(CommonPopup, ASecondPopupIsBuiltButNotShownUntilTheFirstCloses) {
    show(Value::record({{"msg", "第一"}}));
    const auto first = popup("LobbyCommonPopupLayer");
    lobby().showLobbyCommonPopup(Value::record({{"msg", "第二"}}));
    frames(2);
    EXPECT_EQ(popup("LobbyCommonPopupLayer"), first);
    EXPECT_EQ(text()->string(), "第一");
    ASSERT_TRUE(lobby().lobbyCommonPopupLayer);
    EXPECT_NE(lobby().lobbyCommonPopupLayer, first);
    press("onPressConfirm");
    EXPECT_FALSE(lobby().lobbyCommonPopupLayer);
}

TEST_F(CommonPopup, TheMessageBoxShowsTheTextWithoutItsTitle) {
    qorFW::qorMessageBox("请先登录", "温馨提示");
    frames(2);
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(text()->string(), "请先登录");
    EXPECT_FALSE(treeHasText(*view()->rootNode, "温馨提示"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam.size(), 1u);
}

TEST_F(CommonPopup, TheMonthCardSkinIsTheSamePopup) {
    lobby().showMonthCardPopup(Value::record({{"msg", "恭喜您成功领取5000游戏币!"}}));
    frames(2);
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(text()->string(), "恭喜您成功领取5000游戏币!");
}

}  // namespace
}  // namespace lobby_tests
