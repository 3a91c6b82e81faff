// The one-box quick shop as quick pay opens it inside a landscape game: its title, coin texts,
// deal badge and buy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lobby/ShopFixture.h"
#include "moduleMarvessaLobby/logics/QuickShopBox.h"
#include "moduleMarvessaLobby/views/MiniGameShopScene.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::MiniGameShopScene;
using moduleMarvessaLobby::QuickShopBox;

Value quickBox(const char* name, double price, std::int64_t coins, Value boxvalue) {
    Value b = box(61, price, coins, {kAlipayMid});
    b["boxname"] = name;
    b["hasMoneyInPackage"] = coins;
    b["boxvalue"] = boxvalue;
    return b;
}

TEST(QuickShopRules, TheFirstGradeOfTheListWinsWhateverItsPlaceInTheName) {
    struct Case {
        const char* name;
        int grade;
    } const cases[] = {{"至尊豪华礼包", 5}, {"初级礼包", 1}, {"特级至尊", 8}, {"金币礼包", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(QuickShopBox(quickBox(c.name, 6, 60000, {})).grade, c.grade) << c.name;
    }
}

TEST(QuickShopRules, TheBonusIsTheCoinsBeyondThePriceInTenThousandsRoundedDown) {
    const QuickShopBox plain(quickBox("礼包", 6, 60000, {}));
    EXPECT_EQ(plain.bonus, 0);
    EXPECT_EQ(plain.amount, "6万");
    EXPECT_EQ(plain.price, "￥6");
    const QuickShopBox more(quickBox("礼包", 30, 459999, {}));
    EXPECT_EQ(more.bonus, 15);
    EXPECT_EQ(more.bonusText, "+15万");
    // Counted in whole coins: a price with cents and exactly its coins has no bonus, and a box
    // giving less than its price none either.
    const struct {
        double price;
        std::int64_t coins;
        std::int64_t bonus;
        const char* amount;
    } cases[] = {{1.11, 11100, 0, "1.11万"},
                 {1.11, 21099, 0, "1.11万"},
                 {1.11, 21100, 1, "1.11万"},
                 {6, 50000, 0, "6万"}};
    for (const auto& c : cases) {
        const QuickShopBox shown(quickBox("礼包", c.price, c.coins, {}));
        EXPECT_EQ(shown.bonus, c.bonus) << c.price << " " << c.coins;
        EXPECT_EQ(shown.bonusText, "+" + std::to_string(c.bonus) + "万");
        EXPECT_EQ(shown.amount, c.amount);
    }
}

class QuickShop : public ShopTest {
  protected:
    QuickShop() {
        enterLobbyScene();
        lobby().paymentItemList = Value::array({box(41, 6, 60000, {kAlipayMid})});
        qorFW::display.Orientation = platform::Orientation::Landscape;
    }
    ~QuickShop() override { qorFW::display.Orientation.reset(); }

    std::shared_ptr<MiniGameShopScene> open(const Value& chosen) {
        gBaseLogic->finalBox = chosen;
        gBaseLogic->onNeedMoney("game", Value(100000), Value(3));
        frames(2);
        const auto page = popup(MiniGameShopScene::kPageName);
        return page ? std::dynamic_pointer_cast<MiniGameShopScene>(page->view) : nullptr;
    }
    static std::string text(const MiniGameShopScene& shop, const char* name) {
        const auto label = shop.memberAs<platform::Label>(name);
        return label ? label->string() : "<none>";
    }
};

TEST_F(QuickShop, AGradedBoxWithABonus) {
    const auto shop = open(quickBox("超级至尊礼包", 30, 459999, Value(40)));
    ASSERT_TRUE(shop);
    EXPECT_FALSE(shop->member("lbl_title")->isVisible());
    EXPECT_EQ(text(*shop, "lbl_price"), "￥30");
    EXPECT_EQ(text(*shop, "lbl_money1"), "30万");
    EXPECT_EQ(text(*shop, "lbl_money2"), "+15万");
    EXPECT_TRUE(shop->member("lbl_money2")->isVisible());
    EXPECT_GT(shop->member("lbl_coin")->position().x, shop->member("lbl_money2")->position().x);
    EXPECT_TRUE(shop->member("spt_special")->isVisible()) << "a ratio of 4/3 is a special deal";
}

TEST_F(QuickShop, ABoxWithoutBonusOrGradeShowsItsNameAndOnlyTheAmount) {
    const auto shop = open(quickBox("金币礼包", 6, 60000, Value(6)));
    ASSERT_TRUE(shop);
    EXPECT_FALSE(shop->member("spt_title")->isVisible());
    EXPECT_EQ(text(*shop, "lbl_title"), "金币礼包");
    EXPECT_FALSE(shop->member("lbl_money2")->isVisible());
    EXPECT_DOUBLE_EQ(shop->member("lbl_money1")->position().x, 270 + 40);
    EXPECT_LT(shop->member("lbl_coin")->position().x, shop->member("lbl_money2")->position().x);
    EXPECT_FALSE(shop->member("spt_special")->isVisible()) << "a ratio of 1 has no badge";
}

TEST_F(QuickShop, TheBadgeByTheValueRatio) {
    struct Case {
        Value boxvalue;
        bool shown;
    } const cases[] = {{Value(10), true}, {Value(9), true}, {Value(7.8), false}, {Value(), false}};
    for (const auto& c : cases) {
        const auto shop = open(quickBox("礼包", 6, 60000, c.boxvalue));
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->member("spt_special")->isVisible(), c.shown) << c.boxvalue.toText();
    }
}

TEST_F(QuickShop, WithoutAChosenBoxTheMessageShows) {
    EXPECT_FALSE(open(Value()));
    EXPECT_TRUE(popup("LobbyCommonPopupLayer"));
}

TEST_F(QuickShop, BuyingKeepsTheShopUnderTheChooserAndClosingClearsTheField) {
    const auto shop = open(quickBox("初级礼包", 6, 60000, {}));
    ASSERT_TRUE(shop);
    shop->onPressBuy();
    frames(2);
    EXPECT_TRUE(popup("ChoosePayType"));
    EXPECT_TRUE(popup(MiniGameShopScene::kPageName));
    shop->onPressBack();
    frames(5);
    EXPECT_FALSE(popup(MiniGameShopScene::kPageName));
    EXPECT_FALSE(lobby().miniGameShopScene);
}

}  // namespace
}  // namespace lobby_tests
