#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <string>

#include "CoreFixture.h"
#include "app/gap.h"
#include "app/plugin_gap.h"
#include "platform/device/PluginProxy.h"
#include "platform/storage/Settings.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"
#include "support/Pump.h"

namespace {

using platform::PluginProxy;

bool isHex(const std::string& text, bool upper) {
    for (const unsigned char c : text) {
        const bool digit = std::isdigit(c) != 0;
        const bool letter = upper ? (c >= 'A' && c <= 'F') : (c >= 'a' && c <= 'f');
        if (!digit && !letter) {
            return false;
        }
    }
    return true;
}

class DesktopSubstituteTest : public core_tests::CoreFixture {
  protected:
    DesktopSubstituteTest() : controller_(makeRecordingController()) {}

    // The results that arrived by now.
    std::size_t arrived() const { return controller_.arrivals.size(); }
    const core_tests::RecordingBaseLogic::Arrival& last() const {
        return controller_.arrivals.back();
    }

    static PluginProxy::Order order(int boxId, bool dictionary) {
        const qor::Value record =
            qor::Value::record({{"boxId", boxId}, {"goodsName", "金币"}, {"saleMoney", 6}});
        if (dictionary) {
            return PluginProxy::toDictionary(record);
        }
        return record;
    }

    core_tests::RecordingBaseLogic& controller_;
    std::shared_ptr<app::gap> gap_ = std::make_shared<app::gap>();
    std::shared_ptr<PluginProxy> pluginGap_ = app::plugin_gap();
};

TEST_F(DesktopSubstituteTest, GapSmsPaymentFailsSixSecondsLater) {
    gap_->paySMS(order(12, false));
    clock_.advance(5.9);
    EXPECT_EQ(arrived(), 0u);
    clock_.advance(0.1);
    ASSERT_EQ(arrived(), 1u);
    EXPECT_EQ(last().handler, "onPayResult");
    EXPECT_NEAR(last().time, 6.0, 1e-9);
    EXPECT_EQ(last().result["PayResultCode"], qor::Value(7));
    EXPECT_EQ(last().result["msg"].toText(), "支付成功");
    const qor::Value payInfo = last().result["payInfo"];
    EXPECT_EQ(payInfo["ret"], qor::Value(-1));
    EXPECT_EQ(payInfo["boxid"], qor::Value(8319));
    EXPECT_EQ(payInfo["result_tip1"].toText(), "支付成功");
    EXPECT_EQ(payInfo["order"].toText().size(), 18u);
    EXPECT_EQ(payInfo["RSA_ALIPAY_PUBLIC"].toText().size(), 218u);
    EXPECT_EQ(payInfo["sign"].toText().size(), 172u);
    for (const char* key :
         {"partner", "seller", "out_trade_no", "subject", "body", "total_fee", "notify_url"}) {
        EXPECT_NE(payInfo["orderInfo"].toText().find(std::string(key) + "=\""), std::string::npos)
            << key;
    }
}

TEST_F(DesktopSubstituteTest, GapNormalPaymentSucceedsWithTheOrderAsGiven) {
    for (const bool dictionary : {false, true}) {
        SCOPED_TRACE(dictionary ? "dictionary" : "record");
        controller_.arrivals.clear();
        gap_->pay(order(12, dictionary));
        clock_.advance(5.9);
        EXPECT_EQ(arrived(), 0u);
        clock_.advance(0.1);
        ASSERT_EQ(arrived(), 1u);
        EXPECT_EQ(last().result["PayResultCode"], qor::Value(0));
        EXPECT_EQ(last().result["msg"].toText(), "支付成功");
        EXPECT_EQ(last().result["payInfo"]["boxId"].toText(), "12");
        EXPECT_EQ(last().result["payInfo"]["goodsName"].toText(), "金币");
    }
}

// With the address set, the paid order goes to the mall as the result is handed on; the SMS
// payment, which fails, reports nothing.
TEST_F(DesktopSubstituteTest, GapReportsAPaidOrderToTheMallWithItsResult) {
    testing_support::HttpPeer mall;
    mall.reply("/desktop/pay/notify", 200, R"({"ret":0})", "application/json");
    const std::string file = folder_.file("settings.json");
    std::ofstream(file) << R"({"DESKTOP_PAID_ORDER_URL": ")" + mall.url("/desktop/pay/notify") +
                               R"("})";
    platform::Settings::install(platform::Settings::load(qor::Value::table(), file));
    const struct Restore {
        ~Restore() { platform::Settings::install({}); }
    } restore;
    gap_->paySMS(order(12, false));
    gap_->pay(order(12, false));
    clock_.advance(5.9);
    EXPECT_EQ(mall.requestCount(), 0u);
    testing_support::Pump pump(clock_);
    ASSERT_TRUE(pump.until([&] { return mall.requestCount() == 1; }, "the report"));
    const auto report = mall.requests().front();
    EXPECT_EQ(report.queryValue("boxid"), "12");
    EXPECT_EQ(report.queryValue("pid"), gBaseLogic->ply_guid_);
    EXPECT_EQ(arrived(), 2u);
    pump.run(1);
    EXPECT_EQ(mall.requestCount(), 1u);
    EXPECT_FALSE(log_.contains("the mall did not take"));
}

TEST_F(DesktopSubstituteTest, PluginGapPaysBothWaysAfterOneSecond) {
    struct Case {
        const char* name;
        bool sms;
        bool dictionary;
    };
    for (const Case c :
         {Case{"pay", false, false}, Case{"paySMS", true, false},
          Case{"pay, dictionary", false, true}, Case{"paySMS, dictionary", true, true}}) {
        SCOPED_TRACE(c.name);
        controller_.arrivals.clear();
        const auto given = order(31, c.dictionary);
        c.sms ? pluginGap_->paySMS(given) : pluginGap_->pay(given);
        clock_.advance(0.9);
        EXPECT_EQ(arrived(), 0u);
        clock_.advance(0.1);
        ASSERT_EQ(arrived(), 1u);
        EXPECT_EQ(last().result["PayResultCode"], qor::Value(0));
        EXPECT_EQ(last().result["msg"].toText(), "zhifu成功");
        EXPECT_EQ(last().result["payInfo"]["ret"], qor::Value(0));
        EXPECT_TRUE(qor::Value(last().result["payInfo"]["boxid"]).isNumber());
        EXPECT_EQ(last().result["payInfo"]["boxid"], qor::Value(31));
    }
}

TEST_F(DesktopSubstituteTest, TheLoginResultComesTwoSecondsLater) {
    controller_.setSocketConfig(qor::Value::record({{"socketType", "TcpSockets"}}));
    struct Case {
        const char* name;
        PluginProxy* proxy;
        int sex;
        bool upper;
        bool ip;
    };
    for (const Case c : {Case{"gap", gap_.get(), 0, true, false},
                         Case{"plugin_gap", pluginGap_.get(), 1, false, true}}) {
        SCOPED_TRACE(c.name);
        controller_.arrivals.clear();
        c.proxy->login("SessionGuest");
        clock_.advance(1.9);
        EXPECT_EQ(arrived(), 0u);
        clock_.advance(0.1);
        ASSERT_EQ(arrived(), 1u);
        EXPECT_EQ(last().handler, "onSessionResult");
        EXPECT_EQ(last().result["SessionResultCode"], qor::Value(0));
        EXPECT_EQ(last().result["msg"].toText(), "登录成功");
        const qor::Value info = last().result["sessionInfo"];
        EXPECT_FALSE(info["pid"].toText().empty());
        EXPECT_FALSE(info["nickname"].toText().empty());
        EXPECT_FALSE(info["face"].toText().empty());
        EXPECT_EQ(info["port"].toText(), "7200");
        EXPECT_EQ(info["sex"], qor::Value(c.sex));
        EXPECT_EQ(info["ticket"].toText().size(), 32u);
        EXPECT_TRUE(isHex(info["ticket"].toText(), c.upper));
        EXPECT_EQ(info.has("ip"), c.ip);
        // No global callback in between: the lobby address stays the entry script's.
        EXPECT_FALSE(last().socketConfig.has("lobbySocketConfig"));
    }
}

// The phone-account login: "login" the sample session, "reset" the reset done; the items are
// not checked.
TEST_F(DesktopSubstituteTest, TheItemsLoginAnswersByItsFlagTwoSecondsLater) {
    controller_.setSocketConfig(qor::Value::record({{"socketType", "TcpSockets"}}));
    struct Case {
        const char* flag;
        int code;
    };
    for (PluginProxy* proxy : {static_cast<PluginProxy*>(gap_.get()), pluginGap_.get()}) {
        EXPECT_TRUE(proxy->offersUserItemsLogin());
        for (const Case c : {Case{"login", 0}, Case{"reset", 10}}) {
            SCOPED_TRACE(c.flag);
            controller_.arrivals.clear();
            proxy->userItemsLogin({{"flag", c.flag},
                                   {"phonenumber", "1"},
                                   {"password", "x"},
                                   {"sessionType", "SessionPhone"}});
            clock_.advance(1.9);
            EXPECT_EQ(arrived(), 0u);
            clock_.advance(0.1);
            ASSERT_EQ(arrived(), 1u);
            EXPECT_EQ(last().handler, "onSessionResult");
            EXPECT_EQ(last().result["SessionResultCode"], qor::Value(c.code));
            EXPECT_EQ(last().result["sessionInfo"].isTable(), c.code == 0);
        }
        controller_.arrivals.clear();
        proxy->userItemsLogin({{"flag", "other"}});
        clock_.advance(3);
        EXPECT_EQ(arrived(), 0u);
    }
}

TEST_F(DesktopSubstituteTest, AvatarAndShareResults) {
    gap_->initHeadFace();
    pluginGap_->initHeadFace();
    clock_.advance(1.0);
    ASSERT_EQ(arrived(), 2u);
    for (const auto& arrival : controller_.arrivals) {
        EXPECT_EQ(arrival.handler, "onHeadImageResult");
        EXPECT_EQ(arrival.result["PlatformResultCode"], qor::Value(0));
        EXPECT_EQ(arrival.result["msg"].toText(), "成功");
        EXPECT_EQ(arrival.result["url"].toText(), controller_.DownloadPath + "zhaocaimao.png");
    }
    controller_.arrivals.clear();
    gap_->shareWithItems({{"ShareType", "0"}});
    pluginGap_->shareWithItems({{"ShareType", "0"}});
    clock_.advance(1.9);
    EXPECT_EQ(arrived(), 0u);
    clock_.advance(0.1);
    ASSERT_EQ(arrived(), 1u);
    EXPECT_EQ(last().handler, "onShareResult");
    EXPECT_EQ(last().result["ShareResultCode"], qor::Value(0));
    EXPECT_TRUE(last().result["shareResultInfo"].isTable());
}

TEST_F(DesktopSubstituteTest, AResultForAControllerThatWentIsDropped) {
    gap_->login("SessionGuest");
    gBaseLogic.reset();
    clock_.advance(2.0);
    SUCCEED();
}

TEST_F(DesktopSubstituteTest, TheQueriesAnswerFixedValues) {
    EXPECT_EQ(gap_->getFrameworkVersion(), 14032812);
    EXPECT_EQ(pluginGap_->getFrameworkVersion(), 14032812);
    EXPECT_LT(gap_->getFrameworkVersion(), PluginProxy::kAnalyticsVersion);
    EXPECT_EQ(gap_->getVersionName(), "1.0.9");
    EXPECT_EQ(pluginGap_->getVersionName(), "com.qorvath.qelt");
    EXPECT_EQ(gap_->getVersionCode(), qor::Value(6));
    EXPECT_EQ(pluginGap_->getVersionCode(), qor::Value("2"));
    EXPECT_EQ(gap_->getSimType(), qor::Value(3));
    EXPECT_EQ(pluginGap_->getSimType(), qor::Value(1));
    EXPECT_FALSE(gap_->getSimStatue());
    EXPECT_EQ(gap_->getDeviceIMEI(), "0000");
    EXPECT_EQ(pluginGap_->getDeviceIMEI(), "111");
    EXPECT_EQ(gap_->getDeviceIMSI(), "0000");
    EXPECT_EQ(pluginGap_->getMacAddress(), "111");
    EXPECT_EQ(gap_->getDeviceType(), "iPhone");
    EXPECT_EQ(gap_->getMilliseconds(), 1);
    EXPECT_EQ(pluginGap_->getMilliseconds(), 1);
    EXPECT_TRUE(gap_->loadPlugin("SessionGuest", 5));
    EXPECT_TRUE(log_.contains("Load KD Plugin:SessionGuest"));
    gap_->setPluginConfig(qor::Value::table());
    EXPECT_TRUE(log_.contains("Load KD Plugin config"));
    gap_->setPackageName("com.qorvath.lobby");
    EXPECT_EQ(gap_->packageName, "com.qorvath.lobby");
    EXPECT_EQ(app::C_VERSION, 1393516800);
}

TEST_F(DesktopSubstituteTest, PluginGapCopiesWithAMessageBox) {
    pluginGap_->copyToClipboard("ROOM-123");
    EXPECT_TRUE(log_.contains("qorMessageBox: ROOM-123 操作成功"));
}

}  // namespace
