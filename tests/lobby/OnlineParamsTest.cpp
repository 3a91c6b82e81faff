#include "moduleMarvessaLobby/logics/OnlineParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "platform/core/Json.h"
#include "platform/storage/Preferences.h"
#include "qorFW/config/PluginFixture.h"
#include "support/HttpPeer.h"
#include "support/Pump.h"

namespace {

using moduleMarvessaLobby::OnlineParamOutcome;
using moduleMarvessaLobby::OnlineParams;
using qor::Value;

// The recording proxy's app version code is 7.
constexpr int kVersionCode = 7;

class OnlineParamsTest : public config_tests::PluginFixture {
  protected:
    OnlineParamsTest() {
        manager_ = makeManager();
        manager_->loadConfigPlist();
        params_ = std::make_shared<OnlineParams>(manager_, "com.qorvath.qelt");
    }

    // A record for this app version with the given keys.
    static Value forThisVersion(std::initializer_list<std::pair<std::string_view, Value>> keys) {
        Value record = Value::record(keys);
        record["ver_code"] = kVersionCode;
        return record;
    }

    const Value& flags() const { return manager_->distributions.table(); }

    void offerPayPlugins() {
        manager_->pluginConfigs = Value::record({
            {"IAPAlipay", Value::record({{"type", "3"}})},
            {"IAPWeixin", Value::record({{"type", "3"}})},
            {"IAPSmsYd", Value::record({{"type", "10"}})},
            {"SessionGuest", Value::record({{"type", "1"}})},
        });
        manager_->allIApTyp = Value::table();
        manager_->allIApTyp.set(
            20, Value::record({{"pluginName", "IAPWeixin"}, {"znName", "微信"}, {"extra", 1}}));
        manager_->allIApTyp.set(10,
                                Value::record({{"pluginName", "IAPAlipay"}, {"znName", "支付宝"}}));
        manager_->allIAPSmsType = Value::array(
            {Value::record({{"mid", 30}, {"pluginName", "IAPSmsYd"}, {"needConfirm", 1}})});
        manager_->IAPType = "none";
    }

    std::shared_ptr<qorFW::KDPluginManager> manager_;
    std::shared_ptr<OnlineParams> params_;
};

struct FlagCase {
    const char* key;
    Value given;
    const char* flag;
    Value expected;  // nil: the flag keeps its value
};

TEST_F(OnlineParamsTest, EachKeySetsItsFlagOnlyWithTheValuesItTakes) {
    const std::vector<FlagCase> cases = {
        {"noWebsiteInfo", 1, "noWebsiteInfo", true},
        {"noWebsiteInfo", 0, "noWebsiteInfo", {}},
        {"helpForApplestore", 0, "helpForApplestore", false},
        {"helpForApplestore", 1, "helpForApplestore", {}},
        {"closeYuLeTing", 1, "noYuLeTing", true},
        {"forceusesimtyp", "2", "forceusesimtyp", "2"},
        {"forceQuickMiniGameid", "108", "forceQuickMiniGameid", 108},
        {"helpDescriptionText", 12, "helpDescriptionText", "12"},
        {"openTask", 0, "openTask", false},
        {"openTask", 1, "openTask", true},
        {"openTask", "0", "openTask", {}},
        {"directSDKPay", 2, "directSDKPay", {}},
        {"mainPushGameID", 108, "mainPushGameID", 108},
        {"newQuickPay", 0, "newQuickPay", false},
        {"ChessLobby", "0", "ChessLobby", 0},
        {"noFirstAutoLogin", 1, "noFirstAutoLogin", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.given.toText());
        app::resetDistribution();
        manager_->loadConfigPlist();
        const Value before = flags()[c.flag];
        Value record = Value::table();
        record.set("ver_code", kVersionCode);
        record.set(c.key, c.given);
        params_->analyseOnlineParam(record);
        EXPECT_EQ(flags()[c.flag], c.expected.isNil() ? before : c.expected);
    }
    EXPECT_FALSE(flags().has("closeYuLeTing"));

    const Value games = Value::array({108, 54});
    params_->analyseOnlineParam(forThisVersion({{"onlineGameIdFilter", games}}));
    EXPECT_TRUE(flags()["onlineGameIdFilter"].sameTable(games));
    params_->analyseOnlineParam(forThisVersion({{"onlineGameIdFilter", Value::table()}}));
    EXPECT_TRUE(flags()["onlineGameIdFilter"].sameTable(games));
}

TEST_F(OnlineParamsTest, ReviewModeForThisVersionTurnsTheStoreHelpOffAndIsStored) {
    const auto outcome = params_->analyseOnlineParam(forThisVersion({{"ios_review", 1}}));
    EXPECT_TRUE(outcome.applied);
    EXPECT_TRUE(manager_->distributions.isTrue("ios_review"));
    EXPECT_EQ(flags()["helpForApplestore"], Value(false));
    EXPECT_TRUE(platform::Preferences::shared().getBoolean("isiOSReview"));
    EXPECT_TRUE(outcome.reviewCentre);
    EXPECT_TRUE(params_->isGetOnlineParam);
}

TEST_F(OnlineParamsTest, ARecordOfAnotherVersionAppliesNothingButStoresReviewModeOff) {
    platform::Preferences::shared().setBoolean("isiOSReview", true);
    for (const Value& code : {Value(kVersionCode + 1), Value("7"), Value()}) {
        SCOPED_TRACE(code.toText());
        Value record = Value::record({{"ios_review", 1}, {"mainPushGameID", 108}});
        record["ver_code"] = code;
        const auto outcome = params_->analyseOnlineParam(record);
        EXPECT_FALSE(outcome.applied);
        EXPECT_TRUE(outcome.mainPushGameID.isNil());
        EXPECT_FALSE(manager_->distributions.isSet("ios_review"));
        EXPECT_FALSE(platform::Preferences::shared().getBoolean("isiOSReview", true));
        EXPECT_FALSE(outcome.reviewCentre);
    }
}

TEST_F(OnlineParamsTest, TheMainPushedGameAndChessLobbyReachTheLobby) {
    const auto outcome =
        params_->analyseOnlineParam(forThisVersion({{"mainPushGameID", 108}, {"ChessLobby", "0"}}));
    EXPECT_EQ(outcome.mainPushGameID, Value(108));
    EXPECT_TRUE(outcome.emptyRooms);
    const auto plain = params_->analyseOnlineParam(forThisVersion({{"ChessLobby", "abc"}}));
    EXPECT_FALSE(flags().has("ChessLobby"));
    EXPECT_FALSE(plain.emptyRooms);
}

TEST_F(OnlineParamsTest, AForcedPayPluginKeepsOnlyThatPluginAndWinsOverClosedOnes) {
    offerPayPlugins();
    const auto outcome = params_->analyseOnlineParam(forThisVersion(
        {{"forcePayPlugin", "IAPWeixin"}, {"closePayPlugins", Value::array({"IAPWeixin"})}}));
    EXPECT_TRUE(outcome.payNarrowed);
    EXPECT_EQ(flags()["forcePayPlugin"], Value("IAPWeixin"));
    EXPECT_TRUE(manager_->pluginConfigs.has("IAPWeixin"));
    EXPECT_FALSE(manager_->pluginConfigs.has("IAPAlipay"));
    EXPECT_FALSE(manager_->pluginConfigs.has("IAPSmsYd"));
    EXPECT_TRUE(manager_->pluginConfigs.has("SessionGuest"));
    EXPECT_EQ(manager_->allIApTyp.size(), 1u);
    EXPECT_EQ(manager_->allIApTyp[20]["znName"], Value("微信"));
    EXPECT_TRUE(manager_->allIApTyp[20]["extra"].isNil());
    EXPECT_EQ(manager_->IAPType, "IAPWeixin");
    EXPECT_EQ(manager_->allIAPSmsType.length(), 0);
}

TEST_F(OnlineParamsTest, ClosedPayPluginsAreRemovedAndTheLastKeptNamesTheStorePlugin) {
    offerPayPlugins();
    const auto outcome = params_->analyseOnlineParam(
        forThisVersion({{"closePayPlugins", Value::array({"IAPSmsYd"})}}));
    EXPECT_TRUE(outcome.payNarrowed);
    EXPECT_FALSE(manager_->pluginConfigs.has("IAPSmsYd"));
    EXPECT_TRUE(manager_->pluginConfigs.has("IAPAlipay"));
    EXPECT_EQ(manager_->allIApTyp.size(), 2u);
    EXPECT_EQ(manager_->IAPType, "IAPWeixin");  // mid 20 comes after mid 10
    EXPECT_EQ(manager_->allIAPSmsType.length(), 0);

    for (const Value& closed : {Value::table(), Value("IAPAlipay")}) {
        offerPayPlugins();
        const auto none =
            params_->analyseOnlineParam(forThisVersion({{"closePayPlugins", closed}}));
        EXPECT_FALSE(none.payNarrowed);
        EXPECT_EQ(manager_->IAPType, "none");
        EXPECT_EQ(manager_->allIApTyp.size(), 2u);
    }
}

TEST_F(OnlineParamsTest, AStoredPayMethodTheNarrowedListLacksIsReplacedByTheFirst) {
    auto& store = platform::Preferences::shared();
    const Value list = Value::array({Value::record({{"mid", 10}, {"payTyp", "Normal"}}),
                                     Value::record({{"mid", 30}, {"payTyp", "SMS"}})});
    store.setInteger("UserPayMid", 20);
    OnlineParams::keepUserPayMid(list);
    EXPECT_EQ(store.getInteger("UserPayMid"), 10);
    EXPECT_EQ(store.getText("UserPayType"), "Normal");

    store.setInteger("UserPayMid", 30);
    OnlineParams::keepUserPayMid(list);
    EXPECT_EQ(store.getInteger("UserPayMid"), 30);

    store.setInteger("UserPayMid", -1);
    OnlineParams::keepUserPayMid(list);
    EXPECT_EQ(store.getInteger("UserPayMid"), -1);
}

class OnlineParamsHttpTest : public OnlineParamsTest {
  protected:
    OnlineParamsHttpTest() {
        app::URL =
            Value::record({{"GETFUNCTIONSTATUS",
                            peer_.url("/get/online/param?paramname={pName}&appcode={appcode}")}});
    }
    ~OnlineParamsHttpTest() override { app::URL = Value(); }

    // Runs the fetch and returns its outcome.
    OnlineParamOutcome fetch() {
        bool done = false;
        OnlineParamOutcome outcome;
        params_->getFunctionStatus({}, [&](const OnlineParamOutcome& result) {
            outcome = result;
            done = true;
        });
        EXPECT_FALSE(params_->isGetOnlineParam);
        EXPECT_TRUE(pump_.until([&] { return done; }, "online parameters"));
        return outcome;
    }

    testing_support::HttpPeer peer_;
    testing_support::Pump pump_{clock_};
};

TEST_F(OnlineParamsHttpTest, TheRecordIsFetchedForThePackageAndApplied) {
    peer_.reply("/get/online/param", 200,
                R"({"ver_code":7,"mainPushGameID":108,"noFirstAutoLogin":1})", "application/json");
    const auto outcome = fetch();
    EXPECT_TRUE(outcome.applied);
    EXPECT_EQ(outcome.mainPushGameID, Value(108));
    EXPECT_TRUE(params_->isGetOnlineParam);
    const auto requests = peer_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("paramname"), "com.qorvath.qelt.config2");
    EXPECT_EQ(requests[0].queryValue("appcode"), "7");
    EXPECT_TRUE(log_.contains("getFunctionStatus: http://127.0.0.1"));
}

TEST_F(OnlineParamsHttpTest, AReplyThatIsNotJsonOrAFailedRequestCountsAsAnEmptyRecord) {
    platform::Preferences::shared().setBoolean("isiOSReview", true);
    peer_.reply("/get/online/param", 200, "<html>busy</html>");
    auto outcome = fetch();
    EXPECT_FALSE(outcome.applied);
    EXPECT_TRUE(log_.contains("the reply is not a JSON record; it is ignored"));
    EXPECT_FALSE(platform::Preferences::shared().getBoolean("isiOSReview", true));

    peer_.reply("/get/online/param", 500, "");
    outcome = fetch();
    EXPECT_FALSE(outcome.applied);
    EXPECT_TRUE(log_.contains("getFunctionStatus: completed, status 500"));
}

TEST_F(OnlineParamsHttpTest, TheUpdateChecksRecordIsAppliedWithoutARequest) {
    bool done = false;
    params_->getFunctionStatus(forThisVersion({{"openTask", 0}}),
                               [&](const OnlineParamOutcome& outcome) { done = outcome.applied; });
    EXPECT_TRUE(done);
    EXPECT_EQ(flags()["openTask"], Value(false));
    EXPECT_EQ(peer_.requestCount(), 0u);
}

TEST_F(OnlineParamsHttpTest, AReplyAfterTheOwnerWentDoesNothing) {
    peer_.reply("/get/online/param", 200, R"({"ver_code":7})", "application/json");
    bool done = false;
    params_->getFunctionStatus({}, [&](const OnlineParamOutcome&) { done = true; });
    params_.reset();
    pump_.run(1.0);
    EXPECT_FALSE(done);
}

}  // namespace

namespace {

TEST(PluginAssetEvents, EachReportRaisesItsEventWithThePluginNamed) {
    using moduleMarvessaLobby::OnlineParams;
    struct Case {
        const char* report;
        const char* name;  // nullptr: no event
        const char* message;
    };
    const std::vector<Case> cases = {
        {R"({"e":"progress","p":"pkgA","data":42})", "MSG_PLUGIN_ASSET_PROGRESS",
         R"({"plugin":"modX","package":"pkgA","progress":42})"},
        {R"({"e":"success","p":"pkgA"})", "MSG_PLUGIN_ASSET_SUCCESS",
         R"({"typ":"DOWNLOAD","plugin":"modX"})"},
        {R"({"e":"error","type":"errorNoNewVersion"})", "MSG_PLUGIN_ASSET_SUCCESS",
         R"({"typ":"NO_NEW_VERSION","plugin":"modX"})"},
        {R"({"e":"error","type":"errorNetwork"})", "MSG_PLUGIN_ASSET_ERROR",
         R"({"plugin":"modX","typ":"errorNetwork"})"},
        {R"({"e":"start"})", nullptr, nullptr},
        {"not json", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const qor::Value event = OnlineParams::pluginAssetEvent(c.report, qor::Value("modX"));
        if (c.name == nullptr) {
            EXPECT_TRUE(event.isNil()) << c.report;
            continue;
        }
        EXPECT_EQ(event["name"].toText(), c.name) << c.report;
        EXPECT_EQ(qor::toJson(event["message"]).text, c.message) << c.report;
    }
}

}  // namespace
