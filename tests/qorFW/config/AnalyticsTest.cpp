/*
 * Checks which events the plugin manager passes to the proxy, and in what form. Each test makes a
 * manager, calls its logging operations and compares the proxy's recorded logEvent calls, in
 * order, with the expected argument lists. Every list has three texts: the kind of event, its name
 * and a payload, which is empty, plain or JSON. The timed operations read the proxy's settable
 * clock, so durations are exact and no test waits.
 */
#include <gtest/gtest.h>

#include "PluginFixture.h"

namespace {

using Arguments = std::vector<std::string>;

class AnalyticsTest : public config_tests::PluginFixture {
  protected:
    // The version is put on the proxy before the manager is made, so it is in place for
    // construction as well as for later calls.
    std::shared_ptr<qorFW::KDPluginManager> manager(std::int64_t frameworkVersion = 14042901) {
        proxy_->frameworkVersion = frameworkVersion;
        return makeManager();
    }

    // Reads the fixture's proxy, not the manager, so it covers the events of every manager a test
    // has made.
    std::vector<Arguments> sent() {
        std::vector<Arguments> events;
        for (const auto& call : proxy_->callsOf("logEvent")) {
            events.push_back(call.arguments);
        }
        return events;
    }
};

// 14042900 is one below the limit and 14042901 is the first version that sends. The final list has
// one entry, so the refused calls were not kept and sent later.
TEST_F(AnalyticsTest, BelowFramework14042901NothingIsSent) {
    auto plugins = manager(14042900);
    plugins->logEvent("starting");
    plugins->logEventKV("loginType", qor::Value::record({{"loginType", "SessionGuest"}}));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(log_.contains("Don't support this function now"));

    auto newer = manager(14042901);
    newer->logEvent("starting");
    EXPECT_EQ(sent(), (std::vector<Arguments>{{"0", "starting", ""}}));
}

// Only the manager's reference is dropped; the fixture's proxy_ remains for reading the recorded
// calls.
TEST_F(AnalyticsTest, WithoutAProxyNothingIsSent) {
    auto plugins = manager();
    plugins->pluginProxy.reset();
    plugins->logEvent("starting");
    EXPECT_TRUE(log_.contains("pluginProxy is nil now, please use manual method to log"));
    EXPECT_TRUE(sent().empty());
}

// The kinds 0 to 7 follow the order of the first eight calls. A key-value record and a label with
// a duration travel as JSON, the others as plain text or empty.
TEST_F(AnalyticsTest, EachOperationSendsItsKind) {
    auto plugins = manager();
    plugins->logEvent("e0");
    plugins->logEventKV("e1", qor::Value::record({{"gameName", "森林舞会"}}));
    plugins->logEventDuration("e2", 1500);
    plugins->logEventLabelDuration("e3", "login", 812);
    plugins->logEventBegin("e4");
    plugins->logEventEnd("e5");
    plugins->logEventLabelBegin("e6", "shop");
    plugins->logEventLabelEnd("e7", "shop");
    // A fractional duration keeps its fraction, "2.5", while the whole 1500 above is written
    // without a decimal point.
    plugins->logEventDuration("e2", 2.5);
    EXPECT_EQ(sent(), (std::vector<Arguments>{
                          {"0", "e0", ""},
                          {"1", "e1", "{\"gameName\":\"森林舞会\"}"},
                          {"2", "e2", "1500"},
                          {"3", "e3", "{\"duration\":812,\"label\":\"login\"}"},
                          {"4", "e4", ""},
                          {"5", "e5", ""},
                          {"6", "e6", "shop"},
                          {"7", "e7", "shop"},
                          {"2", "e2", "2.5"},
                      }));
}

// Begin at 1000, so the two Ends give 1250 - 1000 = 250 and 1400 - 1000 = 400, sent as key-value
// events under __ct__.
TEST_F(AnalyticsTest, TimedEventsMeasureOnTheProxyClock) {
    auto plugins = manager();
    proxy_->milliseconds = 1000;
    plugins->logEventMyBegin("page");
    proxy_->milliseconds = 1250;
    plugins->logEventMyEnd("page");
    proxy_->milliseconds = 1400;
    // A second End reports the time since the same Begin.
    plugins->logEventMyEnd("page");
    EXPECT_EQ(sent(), (std::vector<Arguments>{{"1", "page", "{\"__ct__\":250}"},
                                              {"1", "page", "{\"__ct__\":400}"}}));
}

TEST_F(AnalyticsTest, LabelTimers) {
    auto plugins = manager();
    proxy_->milliseconds = 100;
    // An End with no Begin before it sends nothing, rather than a duration counted from zero.
    plugins->logEventLabelMyEnd("payDuration", "res0");
    EXPECT_TRUE(sent().empty());

    plugins->logEventLabelDurationMyBegin("LOGIN_STEP_DURA");
    plugins->logEventLabelMyBegin("payDuration", "res0");
    proxy_->milliseconds = 350;
    // Both timers began at 100 and end at 350, giving 250. This one keeps its label in the payload
    // as kind 3; the next joins event and label into the name payDuration_res0 as kind 1.
    plugins->logEventLabelDurationMyEnd("LOGIN_STEP_DURA", "sessionLogin");
    plugins->logEventLabelMyEnd("payDuration", "res0");
    // Timers are kept for each label: res1 was never begun, so the running res0 does not answer
    // for it.
    plugins->logEventLabelMyEnd("payDuration", "res1");
    plugins->logEventLabelDurationMyEnd("neverBegun", "x");
    EXPECT_EQ(sent(), (std::vector<Arguments>{
                          {"3", "LOGIN_STEP_DURA", "{\"duration\":250,\"label\":\"sessionLogin\"}"},
                          {"1", "payDuration_res0", "{\"__ct__\":250}"}}));
    // The start time stays in the table after End.
    EXPECT_EQ(plugins->allTimers["payDuration"]["res0"], qor::Value(100));
}

// Each inner entry becomes an event of its own, named outer key, underscore, inner key. The events
// follow the order in which entries were added, not the alphabet.
TEST_F(AnalyticsTest, TheDurationTable) {
    auto plugins = manager();
    qor::Value table = qor::Value::table();
    table["LOGIN_STEP_DURA"] = qor::Value::record({{"UpdaterTotal", 812}});
    table["DOWNLOADING"] = qor::Value::record({{"script", 40}, {"res", 2}});
    plugins->logEventDurationTable(table);
    EXPECT_EQ(sent(),
              (std::vector<Arguments>{{"1", "LOGIN_STEP_DURA_UpdaterTotal", "{\"__ct__\":812}"},
                                      {"1", "DOWNLOADING_script", "{\"__ct__\":40}"},
                                      {"1", "DOWNLOADING_res", "{\"__ct__\":2}"}}));
}

// These operations have their own path to the proxy, so the version limit is checked for them too.
TEST_F(AnalyticsTest, TheTimersOfAnOldFrameworkSendNothingEither) {
    auto plugins = manager(14032812);
    plugins->logEventMyBegin("page");
    plugins->logEventMyEnd("page");
    plugins->logEventDurationTable(
        qor::Value::record({{"LOGIN_STEP_DURA", qor::Value::record({{"UpdaterTotal", 812}})}}));
    EXPECT_TRUE(sent().empty());
}

}  // namespace
