#include <gtest/gtest.h>

#include "lobby/ShopFixture.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using Ids = std::vector<std::int64_t>;

class ShopCatalogue : public ShopTest {
  protected:
    void setSim(int sim) { proxy_->simType = sim; }
    void deal(int boxType, const Value& r) {
        lobby().filteredList(boxType) = Value::table();
        lobby().dealItemList(boxType, r);
    }
    void promotions(int boxType, const Value& r) {
        lobby().filteredList(boxType) = Value::table();
        lobby().unfilteredList(boxType) = r["sl"];
        lobby().filterBoxByType(boxType, r);
    }
};

TEST_F(ShopCatalogue, ChannelsFoundMarkSmsAndInAppPayment) {
    setSim(1);
    deal(0, reply({box(1, 2, 20000, {kSmsMid, kAlipayMid}, 1), box(2, 6, 60000, {kAlipayMid}),
                   box(3, 8, 80000, {99}), box(4, 9, 90000, {})}));
    const Value list = lobby().paymentItemList;
    ASSERT_EQ(ids(list), (Ids{1, 2}));
    EXPECT_EQ(list[1]["havePhone"], Value(1));
    EXPECT_EQ(list[1]["haveThirdPay"], Value(1));
    EXPECT_EQ(list[2]["havePhone"], Value(0));
    EXPECT_EQ(list[2]["haveThirdPay"], Value(1));
    EXPECT_EQ(list[1]["payidList"][2], Value(kAlipayMid));
    EXPECT_EQ(list[2]["hasMoneyInPackage"], Value(60000));
    EXPECT_EQ(ids(lobby().paymentItemListAll), (Ids{1, 2, 3, 4}));
}

TEST_F(ShopCatalogue, WithoutASimCardSmsChannelsAreDroppedAndSmsOnlyBoxesGo) {
    setSim(0);
    deal(0, reply({box(1, 2, 20000, {kSmsMid, kAlipayMid}, 1), box(2, 1, 10000, {kSmsMid}, 1)}));
    const Value list = lobby().paymentItemList;
    ASSERT_EQ(ids(list), (Ids{1}));
    EXPECT_EQ(list[1]["pmList"].length(), 1);
    EXPECT_EQ(list[1]["havePhone"], Value(0));
}

TEST_F(ShopCatalogue, TheLaterBoxOfTwoWithTheSameCoinsIsIndexedOnce) {
    deal(0, reply({box(1, 2, 20000, {kAlipayMid}), box(2, 3, 20000, {kWeixinMid}),
                   box(3, 1, 10000, {kAlipayMid})}));
    EXPECT_EQ(lobby().payItemNormal[20000]["boxid"], Value(2));
    EXPECT_EQ(ids(lobby().payItemListBySort), (Ids{3, 2}));
    EXPECT_GT(lobby().payItemNormalCounter, 0);
}

TEST_F(ShopCatalogue, PropBoxesFillTheirPropListsByPriceLaterFirstAtEqualPrice) {
    Value trumpets = box(7, 2, 5000, {kAlipayMid});
    trumpets["content"] =
        Value::array({nested({{"idx", 1}, {"num", 10}}), nested({{"idx", 0}, {"num", 5000}})});
    Value chips = box(8, 2, 0, {kAlipayMid});
    chips["content"] = Value::array({nested({{"idx", 84}, {"num", 5}})});
    Value chips2 = box(9, 2, 0, {kWeixinMid});
    chips2["content"] = Value::array({nested({{"idx", 84}, {"num", 6}})});
    Value cheap = box(10, 1, 0, {kWeixinMid});
    cheap["content"] = Value::array({nested({{"idx", 84}, {"num", 1}})});
    deal(3, reply({trumpets, chips, chips2, cheap}));
    EXPECT_EQ(ids(lobby().payItemProp[1]), (Ids{7}));
    EXPECT_EQ(ids(lobby().payItemProp[84]), (Ids{10, 9, 8}));
    EXPECT_EQ(lobby().payItemNormal[5000]["boxid"], Value(7));
    EXPECT_EQ(lobby().addPaymentItemList[1]["content"][1]["idx"], Value(0));
}

TEST_F(ShopCatalogue, PromotionBoxesSortByPriceLargerIdFirstAndDropSoldOnes) {
    lobby().saledPromotionBoxids = Value::array({6});
    const Value r =
        reply({box(4, 6, 0, {kAlipayMid}), box(5, 1, 0, {kAlipayMid}), box(9, 1, 0, {kWeixinMid}),
               box(6, 1, 0, {kAlipayMid}), box(3, 1, 0, {99})});
    promotions(2, r);
    lobby().filterPromotionItemByMid();
    EXPECT_EQ(ids(lobby().payItemPromotion), (Ids{9, 5, 4}));
    EXPECT_EQ(ids(lobby().payItemPromotionAll), (Ids{4, 5, 9, 6, 3}));
    EXPECT_TRUE(lobby().payItemPromotion[1]["enableNotSmsPay"].isTrue());
}

TEST_F(ShopCatalogue, ACarrierDropsPromotionBoxesClosedForItThatHaveNoInAppChannel) {
    setSim(2);
    Value closedSms = box(1, 1, 0, {kSmsMid});
    closedSms["isLt"] = 0;
    Value closedInApp = box(2, 1, 0, {kAlipayMid});
    closedInApp["isLt"] = 0;
    promotions(8, reply({closedSms, closedInApp}));
    EXPECT_EQ(ids(lobby().payItemListByMonthCard), (Ids{2}));
}

TEST_F(ShopCatalogue, AForcedCarrierKeepsOnlyTheForcedChannelsBoxes) {
    setSim(2);
    gBaseLogic->KDPluginManager->distributions.set("forceusesimtyp", 2);
    deal(0, reply({box(1, 2, 20000, {kSmsMid}, 1), box(2, 6, 60000, {kAlipayMid})}));
    EXPECT_EQ(ids(lobby().paymentItemList), (Ids{1}));
    EXPECT_EQ(ids(lobby().paymentItemListAll), (Ids{1}));
    promotions(2, reply({box(3, 1, 0, {kSmsMid}), box(4, 1, 0, {kAlipayMid})}));
    EXPECT_EQ(ids(lobby().payItemPromotion), (Ids{3}));
    EXPECT_EQ(ids(lobby().payItemPromotionAll), (Ids{3, 4}));
}

TEST_F(ShopCatalogue, AnEmptyPayChannelListDropsEveryBoxAndStillTellsTheShop) {
    listen(std::string(LobbyLogic::MSG_HTTP_ShopData));
    gBaseLogic->payMidUse = Value::table();
    Value noChannels = box(2, 6, 60000, {});
    deal(1, reply({box(1, 2, 20000, {kAlipayMid}), noChannels}));
    EXPECT_EQ(lobby().VIPItemList.length(), 0);
    EXPECT_EQ(heard(std::string(LobbyLogic::MSG_HTTP_ShopData)).size(), 1u);
}

TEST_F(ShopCatalogue, TheFirstCoinBoxGivesTheDefaultPayChannelUntilOneIsChosen) {
    auto& store = platform::Preferences::shared();
    store.erase("UserPayMid");
    Value first = box(1, 2, 20000, {kSmsMid, kWeixinMid});
    first["serino"] = first["pmList"][2]["serialno"];
    deal(0, reply({first}));
    EXPECT_EQ(store.getInteger("UserPayMid", -1), kWeixinMid);
    EXPECT_EQ(store.getText("UserPayType"), "Normal");
    EXPECT_EQ(gBaseLogic->KDPluginManager->IAPType, "IAPWeiXin");
}

// The full fetch: the address, an empty list, then the order history.
TEST_F(ShopCatalogue, AnEmptyCoinReplyRaisesTheEventAndFetchesTheHistory) {
    listen(std::string(LobbyLogic::MSG_HTTP_ShopData));
    serveShop(0, R"({"ret":0})");
    lobby().requestHTTPPaymentItems(0);
    ASSERT_TRUE(waitFor([this] { return http_.requestCount() >= 2; }, "the history"));
    EXPECT_TRUE(lobby().paymentItemList.isTable());
    EXPECT_EQ(lobby().paymentItemList.length(), 0);
    EXPECT_EQ(heard(std::string(LobbyLogic::MSG_HTTP_ShopData)).size(), 1u);
    const auto requests = http_.requests();
    EXPECT_EQ(requests[0].queryValue("boxtype"), "0");
    EXPECT_EQ(requests[0].queryValue("pn"), "com.qorvath.lobby");
    EXPECT_EQ(requests[0].queryValue("flag"), "20141212");
    EXPECT_EQ(requests[1].path, "/pay/vou/order/list");
    EXPECT_EQ(requests[1].queryValue("ticket"), kTicket);
    EXPECT_TRUE(log_.contains("checking Shop Data from: " + http_.url("/pay/shop/box/list")));
    EXPECT_FALSE(log_.contains(kTicket));
    EXPECT_EQ(gBaseLogic->lastBoxId, Value(0));
}

TEST_F(ShopCatalogue, ARefusedOrUnreadableCatalogueChangesNothing) {
    for (const auto& [status, body] :
         {std::pair{200, std::string("not json")}, std::pair{500, std::string(R"({"sl":[]})")}}) {
        SCOPED_TRACE(status);
        serveShop(0, body, status);
        const std::size_t before = http_.requestCount();
        const std::size_t asked = requestsFor("/pay/shop/box/list");
        lobby().requestHTTPPaymentItems(0);
        ASSERT_TRUE(answered("/pay/shop/box/list", asked + 1));
        frames(5);
        EXPECT_TRUE(lobby().paymentItemList.isNil());
        EXPECT_EQ(http_.requestCount(), before + 1);
    }
}

TEST_F(ShopCatalogue, TheHistorySetsTheLastCoinBoxAndTheBoughtFlag) {
    lobby().paymentItemList = Value::array({box(5, 1, 10000, {kAlipayMid})});
    lobby().payItemPromotionAll = Value::array({box(40, 1, 0, {kAlipayMid})});
    http_.reply("/pay/vou/order/list", 200,
                R"({"resultList":[{"boxId":99},{"boxId":40},{"boxId":5}]})", "application/json");
    lobby().requestHTTShopHistory();
    ASSERT_TRUE(waitFor([] { return gBaseLogic->lastBoxId == Value(5); }, "the history"));
    EXPECT_TRUE(platform::Preferences::shared().getBoolean(std::string("bought") + kGuid));
    http_.reply("/pay/vou/order/list", 200, "<html>", "text/html");
    lobby().requestHTTShopHistory();
    EXPECT_EQ(gBaseLogic->lastBoxId, Value(0));
    ASSERT_TRUE(answered("/pay/vou/order/list", 2));
    frames(10);
    EXPECT_EQ(gBaseLogic->lastBoxId, Value(0));
}

TEST_F(ShopCatalogue, TheLevelAnswerRequestsTheFiveTypesInOrder) {
    listen("MSG_Socket_pt_lc_get_player_level_ack");
    lobby().onSocketMessage(record("pt_lc_get_player_level_ack", {{"level_", 3}}));
    EXPECT_EQ(lobby().playerLevel, 3);
    EXPECT_EQ(heard("MSG_Socket_pt_lc_get_player_level_ack").size(), 1u);
    std::vector<std::string> addresses;
    for (const auto& line : log_.lines()) {
        if (const auto at = line.find("boxtype="); at != std::string::npos) {
            addresses.push_back(line.substr(at + 8, 1));
        }
    }
    EXPECT_EQ(addresses, (std::vector<std::string>{"0", "1", "2", "3", "8"}));
}

// ---- Alipay and WeChat on iOS

class IosGating : public ShopCatalogue {
  protected:
    IosGating() {
        auto& plugins = *gBaseLogic->KDPluginManager;
        plugins.pluginConfigs = Value::record({{"IAPAlipay", nested({{"type", "3"}})},
                                               {"IAPWeiXin", nested({{"type", "3"}})},
                                               {"IAPAppStore", nested({{"type", "3"}})},
                                               {"IAPSmsAny", nested({{"type", "10"}})},
                                               {"AnalyticsUmeng", nested({{"type", "2"}})}});
        plugins.allIApTyp.set(Value(13),
                              nested({{"pluginName", "IAPAppStore"}, {"znName", "苹果"}}));
        platform::Preferences::shared().erase(std::string("openAlipay") + kGuid);
    }
};

TEST_F(IosGating, BelowTheLevelOnlyTheAppStoreStaysAndComesBackOnce) {
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    auto& plugins = *gBaseLogic->KDPluginManager;
    lobby().filterThirdPayment(0);
    EXPECT_FALSE(plugins.pluginConfigs.has(Value("IAPAlipay")));
    EXPECT_FALSE(plugins.pluginConfigs.has(Value("IAPSmsAny")));
    EXPECT_TRUE(plugins.pluginConfigs.has(Value("AnalyticsUmeng")));
    EXPECT_EQ(plugins.allIApTyp.size(), 1u);
    EXPECT_EQ(plugins.IAPType, "IAPAppStore");
    EXPECT_EQ(lobby().IAPTempRemoveType.size(), 2u);
    lobby().addThirdPayment();
    EXPECT_TRUE(plugins.pluginConfigs.has(Value("IAPWeiXin")));
    EXPECT_EQ(plugins.allIApTyp.size(), 3u);
    EXPECT_TRUE(platform::Preferences::shared().getBoolean(std::string("openAlipay") + kGuid));
    const std::size_t fetched = log_.lines().size();
    lobby().filterThirdPayment(0);
    lobby().addThirdPayment();
    EXPECT_EQ(plugins.allIApTyp.size(), 3u);
    EXPECT_EQ(log_.lines().size(), fetched);
}

TEST_F(IosGating, OtherPlatformsAndLevelsAtTheLineKeepEveryChannel) {
    auto& plugins = *gBaseLogic->KDPluginManager;
    lobby().filterThirdPayment(0);
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    lobby().filterThirdPayment(1);
    EXPECT_EQ(plugins.allIApTyp.size(), 3u);
    EXPECT_TRUE(lobby().IAPTempRemoveType.isNil());
}

}  // namespace
}  // namespace lobby_tests
