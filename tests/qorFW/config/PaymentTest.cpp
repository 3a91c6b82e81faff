/*
 * Runs payments through a plugin manager and checks which call reaches the recording proxy. The
 * fixture offers two store channels, mid 1 and 2, and one SMS channel, mid 5. An order carries a
 * "mid_" key for each channel it is sold on, and the manager matches those keys against the listed
 * plugins. The recorded calls, the log and the offline game's own list then show whether the order
 * was paid, replaced by a lobby box, sent by SMS, handed to the offline game or dropped. A manager
 * has to be loaded before it pays, since the choice of plugin comes from plugins.plist.
 */
#include <gtest/gtest.h>

#include "PluginFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/ConsoleGameLogic.h"

namespace {

using config_tests::configPlist;
using config_tests::pluginList;

// The offline console game of a host that has one: keeps the orders it was handed.
class HostConsoleGame final : public qorFW::ConsoleGameLogic {
  public:
    // Keeps the value without copying its table, which lets the test check by identity that the
    // very order it paid arrived here.
    void onPayResult(const qor::Value& chest) override { orders.push_back(chest); }
    std::vector<qor::Value> orders;
};

qor::Value payChannel(int mid, const char* payTyp, const char* imgPrev) {
    return qor::Value::record(
        {{"mid", mid}, {"payTyp", payTyp}, {"imgPrev", imgPrev}, {"znName", "channel"}});
}

// An order of the lobby: a box sold on the given channels.
qor::Value order(std::initializer_list<int> mids) {
    qor::Value chest = qor::Value::record({{"boxId", 8319},
                                           {"goodsName", "6万金币"},
                                           {"serialno", "A1"},
                                           {"saleMoney", 6},
                                           {"isSmsQuickPay", 1},
                                           {"havePhone", 1}});
    // A nested table among plain fields. The Android test relies on it, because a dictionary of
    // texts has no place for a table and this key must vanish there.
    chest["valueContent"] = qor::Value::record({{"0", 60000}});
    // order({2, 5}) gains the keys "mid_2" and "mid_5", both holding the serial "A1". A channel
    // whose key is absent does not sell the box.
    for (const int mid : mids) {
        chest["mid_" + std::to_string(mid)] = "A1";
    }
    return chest;
}

class PaymentTest : public config_tests::PluginFixture {
  protected:
    PaymentTest() {
        controller_->lobbyLogic = std::make_shared<moduleMarvessaLobby::LobbyLogic>();
        // The mids here must agree with those in plugins.plist below: 1 and 2 are store channels,
        // 5 is the SMS channel.
        controller_->payMidUse =
            qor::Value::array({payChannel(1, "Normal", "IAPAlipay"),
                               payChannel(2, "Normal", "IAPWeChat"), payChannel(5, "SMS", "")});
        // The order of the entries matters. With no channel chosen by the user, the last store
        // plugin listed becomes the current one, so these tests start with IAPWeChat.
        writeResource(
            "plugins.plist",
            pluginList("p", {{{"name", "IAPAlipay"}, {"type", "3"}, {"mid", "1"}},
                             {{"name", "IAPWeChat"}, {"type", "3"}, {"mid", "2"}},
                             {{"name", "SmsAny"}, {"type", "10"}, {"mid", "5"}, {"SmsTyp", "0"}}}));
    }

    // Loading records calls of its own, such as setPluginConfig. They are cleared here so that the
    // tests can compare the complete list of calls a payment makes.
    std::shared_ptr<qorFW::KDPluginManager> manager(const config_tests::Fields& config = {}) {
        writeResource("config.plist", configPlist(config));
        auto made = makeManager();
        made->loadPluginsConfig();
        proxy_->clear();
        return made;
    }
};

struct RouteCase {
    const char* name;
    // An initializer_list only refers to its numbers. The braces of the local case table keep them
    // alive as long as that table, so a copy of a case must not outlive it.
    std::initializer_list<int> mids;
    const char* iosReview;
    // The plugin loaded for the payment; empty when nothing is paid.
    const char* plugin;
};

TEST_F(PaymentTest, PayRoutesByTheChannelsOfTheOrder) {
    const RouteCase cases[] = {
        {"the current plugin's channel", {2, 5}, "0", "IAPWeChat"},
        {"another store channel", {1, 5}, "0", "IAPAlipay"},
        {"another store channel in review mode", {1, 5}, "1", ""},
        {"no store channel", {5}, "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto plugins = manager({{"ios_review", c.iosReview}});
        // The controller's event reaches the proxy through the manager it holds. Without this link
        // the expected "logEvent" between load and pay would be missing.
        controller_->KDPluginManager = plugins;
        ASSERT_EQ(plugins->IAPType, "IAPWeChat");
        plugins->pay(order(c.mids));
        // Paying through another channel is for that order alone: with {1, 5} IAPAlipay is loaded,
        // yet IAPWeChat stays the current plugin.
        EXPECT_EQ(plugins->IAPType, "IAPWeChat");
        if (std::string(c.plugin).empty()) {
            EXPECT_TRUE(proxy_->calls().empty());
            continue;
        }
        ASSERT_EQ(proxy_->callNames(), "loadPlugin logEvent pay");
        EXPECT_EQ(proxy_->calls()[0].arguments, (std::vector<std::string>{c.plugin, "3"}));
        // The controller's key-value event names the plugin.
        EXPECT_EQ(proxy_->calls()[1].arguments[0], "1");
        EXPECT_NE(proxy_->calls()[1].arguments[2].find(c.plugin), std::string::npos);
    }
}

TEST_F(PaymentTest, AnOrderThatFitsNoPluginPaysTheLobbysQuickPayBoxInstead) {
    auto plugins = manager();
    auto lobby =
        std::dynamic_pointer_cast<moduleMarvessaLobby::LobbyLogic>(controller_->lobbyLogic);
    // The lobby has no boxes yet, so there is nothing to fall back on. The order names channel 5
    // alone, which belongs to an SMS plugin and not to a store plugin.
    plugins->pay(order({5}));
    EXPECT_TRUE(log_.contains("pay: no pay plugin fits the order; nothing is paid"));
    EXPECT_TRUE(proxy_->calls().empty());

    // A coin box of the lobby sold in-app takes the order's place.
    qor::Value box = qor::Value::record({{"boxid", 8320},
                                         {"boxname", "10万金币"},
                                         {"serino", "B1"},
                                         {"price", 10},
                                         {"haveThirdPay", 1},
                                         {"hasMoneyInPackage", 100000},
                                         {"havePhone", 0}});
    // The box names its channels in pmList, not in "mid_" keys. The entry with mid 2 fits
    // IAPWeChat and must come out as "mid_2" with the serial "B1" in the order that is paid.
    box["pmList"] = qor::Value::array({qor::Value::record({{"mid", 2}, {"serialno", "B1"}})});
    lobby->paymentItemList = qor::Value::array({box});
    plugins->pay(order({5}));
    const auto paid = proxy_->callsOf("pay");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].record["boxId"], qor::Value(8320));
    EXPECT_EQ(paid[0].record["mid_2"], qor::Value("B1"));
    // The replacement is also left in the lobby's chest, so later code there sees box 8320 and not
    // the refused 8319.
    EXPECT_EQ(lobby->chest["boxId"], qor::Value(8320));
}

TEST_F(PaymentTest, OffTheDesktopTheOrderBecomesADictionaryOfTexts) {
    platform::Device::shared().setPlatformName("android");
    auto plugins = manager();
    plugins->pay(order({2}));
    const auto paid = proxy_->callsOf("pay");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_TRUE(paid[0].dictionary);
    EXPECT_EQ(paid[0].record["boxId"], qor::Value("8319"));
    EXPECT_EQ(paid[0].record["saleMoney"], qor::Value("6"));
    EXPECT_EQ(paid[0].record["mid_2"], qor::Value("A1"));
    EXPECT_TRUE(paid[0].record["valueContent"].isNil());
    // Six plain fields and "mid_2" make seven; valueContent, being a table, is left out.
    EXPECT_EQ(paid[0].record.size(), 7u);
}

TEST_F(PaymentTest, OnTheDesktopTheOrderIsHandedAsItIs) {
    auto plugins = manager();
    const qor::Value chest = order({2});
    plugins->pay(chest);
    const auto paid = proxy_->callsOf("pay");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_FALSE(paid[0].dictionary);
    EXPECT_TRUE(paid[0].record.sameTable(chest));
}

TEST_F(PaymentTest, WithoutAStorePluginEveryPaymentGoesBySms) {
    auto plugins = manager();
    // An empty store plugin name turns pay into an SMS payment, even for an order that names store
    // channel 2.
    plugins->IAPType.clear();
    plugins->pay(order({2}));
    plugins->paySMS(order({5}));
    // One load serves both payments, because the manager remembers the loaded plugin in
    // s_pPurchaseSms.
    EXPECT_EQ(proxy_->callNames(), "loadPlugin paySMS paySMS");
    EXPECT_EQ(proxy_->calls()[0].arguments, (std::vector<std::string>{"SmsAny", "10"}));
    EXPECT_EQ(plugins->s_pPurchaseSms, "SmsAny");
    // A later change of the SMS plugin loads no other on the same manager.
    plugins->IAPSmsType = "SmsOther";
    plugins->paySMS(order({5}));
    EXPECT_TRUE(proxy_->callsOf("loadPlugin").size() == 1u);
}

TEST_F(PaymentTest, ASmsPluginThatFailedToLoadIsLoadedAgainNextTime) {
    auto plugins = manager();
    proxy_->loadSucceeds = false;
    plugins->paySMS(order({5}));
    proxy_->loadSucceeds = true;
    plugins->paySMS(order({5}));
    // The payment is passed on even when the load fails. The failed plugin is not remembered, so
    // the second payment loads it again.
    EXPECT_EQ(proxy_->callNames(), "loadPlugin paySMS loadPlugin paySMS");
}

TEST_F(PaymentTest, PaymentsSwitchedOffReachNothing) {
    auto plugins = manager({{"banedpay", "1"}});
    plugins->pay(order({2}));
    plugins->paySMS(order({5}));
    EXPECT_TRUE(proxy_->calls().empty());
    EXPECT_TRUE(log_.contains("THANKS TO UNBlock ME!!!"));
    EXPECT_TRUE(log_.contains("支付尚未开放"));
}

TEST_F(PaymentTest, AnOfflineGameOrderNeedsTheOfflineGame) {
    auto plugins = manager();
    qor::Value chest = order({2});
    // Channel 2 would fit the store plugin, so an untouched proxy proves that this mark alone
    // diverts the order.
    chest["isdanji"] = 1;
    plugins->pay(chest);
    EXPECT_TRUE(log_.contains("单机支付失败"));

    auto game = std::make_shared<HostConsoleGame>();
    controller_->lobbyLogic->consoleGameLogic = game;
    // Without clearing, the message of the first attempt would satisfy the next check.
    log_.clear();
    plugins->pay(chest);
    EXPECT_TRUE(log_.contains("单机支付失败"));
    EXPECT_TRUE(game->orders.empty());

    // The offline game and this flag are both needed: with the game alone the order was refused.
    // Once both are there, pay and paySMS take the same way to it.
    plugins->distributions.set("openSingleGame", true);
    plugins->pay(chest);
    plugins->paySMS(chest);
    ASSERT_EQ(game->orders.size(), 2u);
    EXPECT_TRUE(game->orders[0].sameTable(chest));
    EXPECT_TRUE(proxy_->callsOf("pay").empty());
    EXPECT_TRUE(proxy_->callsOf("paySMS").empty());
}

}  // namespace
