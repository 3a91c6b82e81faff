// The roads that change the player's coins, against the local services that keep the player
// for the run: a purchase in the shop, an activation code, a deposit into the safe box and a
// withdrawal from it. The coins shown follow each change.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Label.h"
#include "platform/scene/Node.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "roads/RoadTest.h"

namespace roads_test {
namespace {

class CoinsRoad : public RoadTest {
  protected:
    // The header shows the coins.
    bool headerShows(const std::string& coins) {
        return waitFor([&] { return lobbyLabel("lblMoneyNum") == coins; }, "the coins " + coins);
    }
    // A label of the page showing the text, once it does.
    bool pageShows(const qorFW::BasePage& page, const std::string& text) {
        return waitFor([&] { return page.view && showsText(*page.view->rootNode, text); }, text);
    }
    static std::string label(const qorFW::BasePage& page, const std::string& member) {
        const auto shown = page.view ? page.view->memberAs<platform::Label>(member) : nullptr;
        return shown ? shown->string() : std::string("<none>");
    }
    // The safe box's result box closed by a touch outside it, on the screen's title.
    bool closeResultBox(const qorFW::BasePage& safe) {
        if (!tapOn(safe, "lblTitle")) {
            return false;
        }
        return waitFor([&] { return !node(safe, "labelPop2Result"); }, "the result box closed");
    }
    // The button named `name` whose row shows `rowText`.
    static std::shared_ptr<platform::Node> buttonOfRow(const qorFW::BasePage& page,
                                                       const std::string& name,
                                                       const std::string& rowText) {
        for (const auto& button : nodesNamed(page.view->rootNode, name)) {
            if (button->parent() && showsText(*button->parent(), rowText)) {
                return button;
            }
        }
        return nullptr;
    }
};

TEST_F(CoinsRoad, APurchaseInTheShopAddsItsCoinsToThoseShown) {
    ASSERT_TRUE(reachLobbyAtRest());
    ASSERT_TRUE(headerShows("52000"));
    const auto shop = walkInto({"btnShop"}, "ShopScene");
    ASSERT_TRUE(shop);
    const auto box = buttonOfRow(*shop, "btn_buy", "2万金币");
    ASSERT_TRUE(box);
    tap(*box);
    const auto choice = opened("ChoosePayType");
    ASSERT_TRUE(choice);
    // The second way to pay, the desktop's stand-in of a payment app.
    ASSERT_TRUE(tapOn(*choice, "btnBuyType_2"));
    const auto result = opened("ExchangeConfirmBox");
    ASSERT_TRUE(result);
    EXPECT_TRUE(pageShows(*result, "主人，您成功购买了20000金币。"));
    ASSERT_TRUE(tapOn(*result, "btn_resultBottom"));
    ASSERT_TRUE(closed("ExchangeConfirmBox"));
    EXPECT_TRUE(pageShows(*shop, "72000"));
    ASSERT_TRUE(tapOn(*shop, "btnClose"));
    ASSERT_TRUE(waitForLobbyAtRest("the lobby after the shop"));
    EXPECT_TRUE(headerShows("72000"));
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(CoinsRoad, AnActivationCodeAddsItsCoinsOnceAndSaysSo) {
    ASSERT_TRUE(reachLobbyAtRest());
    const auto codes = walkInto({"btnSetting", "btnSpread"}, "NewAwardExchangeSceneExtra");
    ASSERT_TRUE(codes);
    const auto boxes = shownEditBoxes(*codes);
    ASSERT_EQ(boxes.size(), 1u);
    const struct {
        const char* says;
        const char* coins;
    } tries[] = {{"兑换成功，10000金币已放入您的账户", "62000"}, {"", "62000"}};
    for (const auto& attempt : tries) {
        SCOPED_TRACE(attempt.coins);
        ASSERT_TRUE(typeInto(*boxes.front(), "LOCAL-CODE-1"));
        ASSERT_TRUE(tapOn(*codes, "btnExchangeCode"));
        const auto message = opened("LobbyCommonPopupLayer");
        ASSERT_TRUE(message);
        if (*attempt.says != '\0') {
            EXPECT_TRUE(pageShows(*message, attempt.says));
        } else {
            // The same code again is refused.
            EXPECT_FALSE(showsText(*message->view->rootNode, "兑换成功"));
        }
        ASSERT_TRUE(tapOn(*message, "confirm"));
        ASSERT_TRUE(closed("LobbyCommonPopupLayer"));
    }
    ASSERT_TRUE(tapOn(*codes, "btnClose"));
    ASSERT_TRUE(waitForLobbyAtRest("the lobby after the codes"));
    EXPECT_TRUE(headerShows("62000"));
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(CoinsRoad, TheSafeBoxTakesCoinsInAndGivesThemBack) {
    ASSERT_TRUE(reachLobbyAtRest());
    const auto safe = walkInto({"btnSafeBox"}, "NewSafeScene");
    ASSERT_TRUE(safe);
    // Ten thousand in: the coins carried go down, the box's go up.
    ASSERT_TRUE(tapOn(*safe, "btnSaveAdd"));
    ASSERT_TRUE(tapOn(*safe, "btnSave"));
    EXPECT_TRUE(pageShows(*safe, "存入成功"));
    EXPECT_TRUE(waitFor([&] { return label(*safe, "labelCurrentMoney") == "42000"; }, "42000"));
    EXPECT_EQ(label(*safe, "labelSafeMoney"), "31W");
    EXPECT_TRUE(headerShows("42000"));
    ASSERT_TRUE(closeResultBox(*safe));

    // Twenty thousand out, with the box's password.
    ASSERT_TRUE(tapOn(*safe, "outItem"));
    ASSERT_TRUE(tapOn(*safe, "btnOutAdd"));
    ASSERT_TRUE(tapOn(*safe, "btnOutAdd"));
    std::vector<std::shared_ptr<platform::Node>> boxes;
    ASSERT_TRUE(waitFor(
        [&] {
            boxes = shownEditBoxes(*safe);
            return boxes.size() == 2;
        },
        "the amount and the password boxes"));
    ASSERT_TRUE(typeInto(*boxes.back(), "123456"));
    ASSERT_TRUE(tapOn(*safe, "btnOut"));
    EXPECT_TRUE(waitFor([&] { return label(*safe, "labelCurrentMoney") == "62000"; }, "62000"));
    EXPECT_EQ(label(*safe, "labelSafeMoney"), "29W");
    EXPECT_TRUE(pageShows(*safe, "领取成功"));
    ASSERT_TRUE(closeResultBox(*safe));
    ASSERT_TRUE(tapOn(*safe, "btnClose"));
    ASSERT_TRUE(waitForLobbyAtRest("the lobby after the safe box"));
    EXPECT_TRUE(headerShows("62000"));
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace roads_test
