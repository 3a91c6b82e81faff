// The month card popup as the lobby logic opens it: its offer, its forms, the claim through the
// binding check on an HttpPeer and the award answer on the lobby peer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "buildGlobals/config.h"
#include "lobby/ShopFixture.h"
#include "moduleMarvessaLobby/ctrllers/MonthCardLayerCtrller.h"
#include "moduleMarvessaLobby/views/MonthCardLayer.h"
#include "platform/render/Image.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::MonthCardLayer;
using moduleMarvessaLobby::MonthCardLayerCtrller;

// Only the path is given, without the query, because the peer's replies are set by path.
constexpr const char* kCheck = "/web/get/user/info";
constexpr const char* kMonthCardBuyPicture = "images/MonthCard/bg_monthcard_buy.png";

class MonthCardLayerTest : public ShopTest {
  protected:
    // Each test starts with one newbie box, id 11, one month card box, id 21, and a status of -1,
    // which means that no card is held. Tests that need a card holder overwrite the status before
    // they open the popup.
    MonthCardLayerTest() {
        app::URL["CHECKBINDINGPHINE"] =
            http_.url("/web/get/user/info?pid={pid}&ticket={ticket}&pn={pn}&version={version}");
        enterLobbyScene();
        lobby().payItemPromotion = Value::array({box(11, 1, 20000, {kAlipayMid})});
        lobby().payItemListByMonthCard = Value::array({box(21, 30, 300000, {kAlipayMid})});
        lobby().monthCardStatus = nested({{"currentStatus", -1}});
        // The mark is kept per player in the shared preferences, so it is put back here; otherwise
        // a purchase in one test could change the offer in another.
        platform::Preferences::shared().setBoolean(std::string("bought") + kGuid, false);
        // Small blank pictures are written under the names the popup asks for, and the folder is
        // then added to the search path, so the two offers can be told apart by picture name.
        for (const char* name : {MonthCardLayer::kNewbieBuyPicture, kMonthCardBuyPicture}) {
            const std::filesystem::path file = folder_.file(name);
            std::filesystem::create_directories(file.parent_path());
            platform::writePng(platform::Image(20, 20), file.string());
        }
        platform::Files::shared().addSearchPath(folder_.file(""));
    }

    // Returns null when no popup came up, so callers check the result before they use it.
    std::shared_ptr<MonthCardLayer> open(bool buyMonthCard) {
        lobby().showMonthCardLayer(buyMonthCard);
        frames(2);
        return view();
    }
    std::shared_ptr<MonthCardLayer> view() const {
        const auto page = popup(MonthCardLayer::kPageName);
        return page ? std::dynamic_pointer_cast<MonthCardLayer>(page->view) : nullptr;
    }
    std::string buyPicture(const std::shared_ptr<MonthCardLayer>& card) const {
        const auto back = std::dynamic_pointer_cast<platform::Sprite>(
            card->member("nodeBuy")->childByTag(MonthCardLayer::kBuyPictureTag));
        return back ? back->pictureName() : "<none>";
    }
    // Presses buy and reads the box the chooser got, then closes the chooser.
    Value boughtBox(const std::shared_ptr<MonthCardLayer>& card) {
        card->onPressBuy();
        frames(2);
        const auto page = popup("ChoosePayType");
        // Without a chooser the id stays nil, which equals neither box id, so the comparison in
        // the test fails.
        const Value id = page ? Value(page->view->initParam["boxData"]["boxid"]) : Value();
        gBaseLogic->sceneManager->removePopUp("ChoosePayType");
        frames(2);
        return id;
    }
    std::string shownMessage() const {
        const auto page = popup("LobbyCommonPopupLayer");
        const auto label = page ? page->view->memberAs<platform::Label>("lblDesc") : nullptr;
        return label ? label->string() : "<none>";
    }
    void bindAnswer(const char* body) { http_.reply(kCheck, 200, body, "application/json"); }
    // Presses the claim button and waits until the binding check has been answered. bindAnswer()
    // must come first, as the reply has to be in place when the request goes out. The last two
    // frames let popups open or close before the test looks for them.
    void claim(const std::shared_ptr<MonthCardLayer>& card) {
        card->onPressReceive();
        EXPECT_TRUE(isBlocked()) << "the claim waits on the binding check";
        waitFor([this] { return !isBlocked(); }, "the binding answer");
        frames(2);
    }
};

// The text depends on ret_ alone, except for 0, where money_ is put into it. An answer without a
// message of its own, such as 5, gives an empty text.
TEST_F(MonthCardLayerTest, TheAwardMessageByTheAnswer) {
    struct Case {
        int ret;
        const char* text;
    } const cases[] = {
        {0, "恭喜您成功领取20000游戏币!"},
        {-1, "对不起,您还未购买至尊月卡,赶快购买吧!惊喜多多哦!"},
        {-2, "对不起,您购买的至尊月卡已过期,希望您继续关注其他活动!"},
        {-3, "对不起,您已领取今天的奖励,明天继续吧!"},
        {5, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonthCardLayerCtrller::awardMessage(nested({{"ret_", c.ret}, {"money_", 20000}})),
                  c.text);
    }
}

// While box 11 is on offer, opening without asking for the month card shows the newbie picture,
// and buying leads to box 11. Once the sale reply names 11 as sold, the popup that is already open
// changes its form, and buying leads to box 21.
TEST_F(MonthCardLayerTest, TheNewbieOfferTurnsIntoTheMonthCardWhenTheNewbieBoxIsBought) {
    const auto card = open(false);
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->member("btnMoreInfo")->isVisible());
    EXPECT_EQ(buyPicture(card), MonthCardLayer::kNewbieBuyPicture);
    EXPECT_TRUE(card->member("nodeBuy")->isVisible());
    EXPECT_EQ(boughtBox(card), Value(11));

    app::URL["SALED_ONCE"] = http_.url("/pay/saled?uid={uid}&gameid={gameid}&pn={pn}&t={token}");
    http_.reply("/pay/saled", 200, R"({"boxid":[11]})", "application/json");
    // The argument true marks the request as following a purchase, which keeps the binding check
    // from being sent after the reply.
    lobby().reqSaledOnceData(true);
    // The more info button is hidden in the newbie form, so its appearance shows that the popup
    // has switched.
    ASSERT_TRUE(waitFor([&] { return card->member("btnMoreInfo")->isVisible(); }, "the sale"));
    EXPECT_TRUE(card->member("btnMoreInfo")->isVisible());
    EXPECT_EQ(buyPicture(card), kMonthCardBuyPicture);
    EXPECT_EQ(boughtBox(card), Value(21));
}

// Status -3 is still a card that runs, so the receive form is shown with its 12 days, but today's
// claim is used up and the button is disabled.
TEST_F(MonthCardLayerTest, ACardHolderWhoClaimedTodaySeesTheDaysAndADisabledClaim) {
    lobby().monthCardStatus = nested({{"currentStatus", -3}, {"remainingDays", 12}});
    const auto card = open(true);
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->member("nodeBuy")->isVisible());
    EXPECT_TRUE(card->member("nodeReceive")->isVisible());
    EXPECT_FALSE(card->memberAs<platform::ControlButton>("btnReceive")->isEnabled());
    EXPECT_EQ(card->memberAs<platform::LabelBMFont>("lblRemainDays")->string(), "12");
    // The open popup follows a status that arrives later: 0 enables the button again and the days
    // change to 11.
    lobby().onSocketMessage(
        record("pt_lc_get_zzyk_status_ack", {{"ret_", 0}, {"remaining_days_", 11}}));
    EXPECT_TRUE(card->memberAs<platform::ControlButton>("btnReceive")->isEnabled());
    EXPECT_EQ(card->memberAs<platform::LabelBMFont>("lblRemainDays")->string(), "11");
}

// Here ret 0 means that no phone is bound. The popup must give way to the binding page, so both
// are checked.
TEST_F(MonthCardLayerTest, AnUnboundPlayerIsSentToTheBindingPage) {
    lobby().monthCardStatus = nested({{"currentStatus", 0}, {"remainingDays", 12}});
    bindAnswer(R"({"ret":0})");
    claim(open(true));
    EXPECT_FALSE(popup(MonthCardLayer::kPageName));
    EXPECT_TRUE(popup("BindingLayer"));
}

TEST_F(MonthCardLayerTest, AFailedCheckSaysSoAndKeepsThePopup) {
    lobby().monthCardStatus = nested({{"currentStatus", 0}, {"remainingDays", 12}});
    // 2 is neither unbound (0) nor bound (1), so it counts as a failed check.
    bindAnswer(R"({"ret":2})");
    claim(open(true));
    EXPECT_TRUE(popup(MonthCardLayer::kPageName));
    EXPECT_EQ(shownMessage(), MonthCardLayerCtrller::kBindFailure);
}

// Follows the whole chain: the binding check answers 1, the award request goes to the lobby peer,
// its answer shows the message and leads to a new status request, and the -3 in that answer
// disables the button in the popup that is still open.
TEST_F(MonthCardLayerTest, ABoundPlayerClaimsAndTheFormsFollowTheNewStatus) {
    peer_.onRequest("pt_cl_get_zzyk_award_req",
                    {record("pt_lc_get_zzyk_award_ack", {{"ret_", 0}, {"money_", 20000}})});
    login();
    // The status is written after login() and before open(), so the popup starts in its claimable
    // form.
    lobby().monthCardStatus = nested({{"currentStatus", 0}, {"remainingDays", 12}});
    bindAnswer(R"({"ret":1})");
    const auto card = open(true);
    ASSERT_TRUE(card);
    // Status requests may have been sent already, so only one beyond this count proves that the
    // claim asked again.
    const std::size_t statusBefore = peer_.count("pt_cl_get_zzyk_status_req");
    // Set only now, so a status request sent before this point does not get the claimed answer.
    peer_.onRequest("pt_cl_get_zzyk_status_req",
                    {record("pt_lc_get_zzyk_status_ack", {{"ret_", -3}, {"remaining_days_", 12}})});
    claim(card);
    ASSERT_TRUE(waitForRequest("pt_cl_get_zzyk_award_req"));
    ASSERT_TRUE(
        waitFor([this] { return popup("LobbyCommonPopupLayer") != nullptr; }, "the message"));
    EXPECT_EQ(shownMessage(), "恭喜您成功领取20000游戏币!");
    ASSERT_TRUE(waitForRequest("pt_cl_get_zzyk_status_req", statusBefore + 1));
    ASSERT_TRUE(waitFor(
        [&card] { return !card->memberAs<platform::ControlButton>("btnReceive")->isEnabled(); },
        "the disabled claim"));
}

TEST_F(MonthCardLayerTest, ALateBindAnswerAfterClosingChangesNothing) {
    lobby().monthCardStatus = nested({{"currentStatus", 0}, {"remainingDays", 12}});
    const auto card = open(true);
    ASSERT_TRUE(card);
    // The popup is closed while its check is still under way. The test's own pointer keeps the
    // view alive, so a handler left behind would still have an object to act on.
    card->onPressReceive();
    card->onPressClose();
    frames(2);
    // Sent by hand with 0, the answer that takes an open popup to the binding page; after closing
    // it must have no effect.
    lobby().dispatchLogicEvent("MSG_get_bind_status", nested({{"ret", 0}}));
    frames(2);
    EXPECT_FALSE(popup("BindingLayer"));
}

// The rules panel lies inside the popup and takes the first back press for itself. Only the second
// one, with the panel hidden, closes the popup.
TEST_F(MonthCardLayerTest, BackWithTheRulesOpenClosesOnlyThem) {
    const auto card = open(true);
    ASSERT_TRUE(card);
    card->onPressMoreInfo();
    EXPECT_TRUE(card->member("nodeInfo")->isVisible());
    EXPECT_TRUE(card->call("onPressBack"));
    EXPECT_FALSE(card->member("nodeInfo")->isVisible());
    EXPECT_TRUE(popup(MonthCardLayer::kPageName));
    card->call("onPressBack");
    frames(2);
    EXPECT_FALSE(popup(MonthCardLayer::kPageName));
}

// Both entries of the popup chain are pending when the popup closes. Closing clears the free coin
// entry and moves the chain on, so the entry for the store rating is used up in the same step.
TEST_F(MonthCardLayerTest, ClosingItWhileTheChainWaitsOnFreeCoinsAsksForTheNextPopup) {
    const auto card = open(true);
    ASSERT_TRUE(card);
    lobby().popupType_layer = nested({{"isShowFreeCoinLayer", 1}, {"isShowAppStoreEvaluate", 1}});
    card->onPressClose();
    frames(2);
    EXPECT_EQ(lobby().popupType_layer["isShowFreeCoinLayer"], Value(0));
    EXPECT_EQ(lobby().popupType_layer["isShowAppStoreEvaluate"], Value(0));
    // The lobby must drop its pointer as well, or it would go on holding a popup that is closed.
    EXPECT_FALSE(lobby().MonthCardLayer);
}

}  // namespace
}  // namespace lobby_tests
