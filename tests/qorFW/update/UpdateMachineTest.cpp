/*
 * Tests the update machine by itself, with a recording listener in place of the loading page. Each
 * test sets the device and the service's answer, starts a manager through the fixture and checks
 * the request, the order of states and the listener's calls. After a failure or an offer the
 * machine stands still until the test acts as the user would, with runSameState() for a retry or
 * runNextState() to go on. Several tests run a table of cases, each case with a manager of its
 * own, and set global marks back where one case could colour the next.
 */
#include "UpdateFixture.h"

namespace update_tests {
namespace {

class UpdateMachine : public UpdateFixture {};

TEST_F(UpdateMachine, LoadingParametersAreAskedWithTheBuildsForm) {
    // An empty table means no packages to load, so the machine can pass through to the scripts
    // after this one request.
    serve(reply(Value::table()));
    const auto manager = start();
    const auto requests = peer_.requests();
    ASSERT_EQ(requestsTo(kParams), 1U);
    const auto& form = requests[0];
    EXPECT_EQ(form.method, "POST");
    EXPECT_EQ(form.formValue("flag"), "apppush");
    EXPECT_EQ(form.formValue("pid"), "0");
    EXPECT_EQ(form.formValue("pn"), "com.test.lobby");
    EXPECT_EQ(form.formValue("gameid"), "41");
    EXPECT_EQ(form.formValue("version"), app::VERSION);
    EXPECT_EQ(form.formValue("fwversion"), "14061101");
    EXPECT_EQ(form.formValue("versioncode"), app::SCRIPT_VERSION);
    EXPECT_EQ(form.formValue("paramname"), "com.test.lobby.config2");
    EXPECT_EQ(form.formValue("appcode"), "7");
    EXPECT_EQ(form.formValue("sgtype"), "mainDefault");
}

TEST_F(UpdateMachine, StatesGoInOrderAndAnEmptyConfigurationStartsTheBuiltInScripts) {
    serve(reply(Value::table()));
    const auto manager = start();
    EXPECT_TRUE(manager->gameStarted());
    EXPECT_EQ(manager->state(), "CheckScripts");
    // The percentages frame the request: 10 before it is sent, 30 after the reply. CheckSDK then
    // begins a count of its own at 0, so the bar may go backwards between states.
    const std::vector<std::string> expected = {
        "state CheckTotal", "begin LOGIN_STEP_DURA.UpdaterTotalHttp",
        "percent 10/100",   "end LOGIN_STEP_DURA.UpdaterTotalHttp",
        "percent 30/100",   "state CheckSDK",
        "percent 0/100",    "state CheckScripts"};
    EXPECT_EQ(listener_->calls, expected);
    EXPECT_TRUE(log_.contains("scripts start in mode pre"));
    EXPECT_TRUE(app::updaterSuccOrFail);
    // No package was applied, so no downloaded version is noted.
    EXPECT_EQ(pref("mainGameVersion"), "");
    // The proxy's clock stands at 1500 and the listener's start time is 1000, which leaves 500.
    EXPECT_EQ(app::StartUpdater["LOGIN_STEP_DURA"]["UpdaterTotal"], Value(500));
}

TEST_F(UpdateMachine, ScriptLabelAndIosOfficialChooseFormAndAddress) {
    gBaseLogic->KDPluginManager->distributions.set("scriptlabel", "p64q21");
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    app::PLUGIN_ENV = app::ENV_OFFICIAL;
    // On iOS in the official environment the machine asks the review address. Only this path gets
    // an answer, and the count of 0 for the usual path shows that it does not ask both.
    peer_.reply("/review/params", 200, qor::toJson(reply(Value::table())).text, "application/json");
    const auto manager = start();
    EXPECT_EQ(requestsTo(kParams), 0U);
    ASSERT_EQ(requestsTo("/review/params"), 1U);
    EXPECT_EQ(peer_.requests()[0].formValue("sgtype"), "mainArm64");
    EXPECT_TRUE(manager->gameStarted());
}

TEST_F(UpdateMachine, FailedRequestIsOfferedForRetryAndTheRetryAsksAgain) {
    peer_.reply(std::string(kParams), 500, "busy");
    const auto manager = start();
    EXPECT_FALSE(manager->gameStarted());
    EXPECT_EQ(listener_->failInfo["failReason"], Value("totalUpdateHTTP"));
    EXPECT_EQ(listener_->failInfo["failState"], Value("CheckTotal"));
    EXPECT_EQ(listener_->failInfo["canContinue"], Value(false));

    serve(reply(Value::table()));
    // Cleared before the retry; with the old failure still there, settle() would stop waiting at
    // once.
    listener_->failInfo = Value();
    // Repeats CheckTotal from its beginning, so the service sees a second request.
    manager->runSameState();
    settle(*manager);
    EXPECT_EQ(requestsTo(kParams), 2U);
    EXPECT_TRUE(manager->gameStarted());
}

TEST_F(UpdateMachine, IncompleteReplyFailsAfterHandingOverItsNotices) {
    auto incomplete = reply(Value::table());
    // Without its online parameters a reply counts as failed, with the same reason as a failed
    // request. The reply itself is still kept in updateInfo(), while ONLINE_PARAM stays nil.
    incomplete.erase("onlineparam");
    incomplete.set("apppush", Value::array({Value::record({{"ts", 1}, {"type", 2}})}));
    serve(incomplete);
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    const auto manager = start();
    EXPECT_EQ(listener_->failInfo["failReason"], Value("totalUpdateHTTP"));
    EXPECT_FALSE(manager->updateInfo().isNil());
    EXPECT_TRUE(app::ONLINE_PARAM.isNil());
}

TEST_F(UpdateMachine, NoNetworkFailsTheStateWithoutAsking) {
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    platform::Device::shared().setNetworkReachable(false);
    const auto manager = start();
    EXPECT_EQ(listener_->failInfo["failState"], Value("CheckTotal"));
    EXPECT_FALSE(manager->netState());
    // The network is checked before the request is made, so the peer sees nothing at all.
    EXPECT_EQ(peer_.requestCount(), 0U);
}

TEST_F(UpdateMachine, ReviewMarkOfTheRunningVersionSetsReview) {
    struct Case {
        Value verCode;
        Value review;
        bool expected;
    };
    // The running version code is 7. A mark of 1 counts for ver_code 7, as number or as text. A
    // mark of 0, the other version 8 and the text "x", which is no number, leave review off.
    const std::vector<Case> cases = {
        {7, 1, true}, {"7", "1", true}, {7, 0, false}, {8, 1, false}, {"x", 1, false}};
    for (const auto& c : cases) {
        // The mark is global, and a true from the case before would hide a false result in this
        // one.
        app::PLUGIN_REVIEW = false;
        auto body = reply(Value::table());
        body.set("onlineparam", Value::record({{"ver_code", c.verCode}, {"ios_review", c.review}}));
        serve(body);
        const auto manager = start();
        EXPECT_EQ(app::PLUGIN_REVIEW, c.expected) << c.verCode.toText() << " " << c.review.toText();
        EXPECT_EQ(app::ONLINE_PARAM["ver_code"], c.verCode);
    }
}

TEST_F(UpdateMachine, AppUpgradeOffers) {
    struct Case {
        Value versionupdate;
        bool offered;
        bool forced;
        std::string words;
    };
    // With version code 7 running, a "vn" of 8 or 9 is offered and 7 is not. An "ef" of 0, as
    // number or text, makes the offer optional; a missing "ef" means forced. "msg" replaces the
    // standard words. No offer comes from a "vn" that is not a whole number, such as "8.1a", or
    // from an entry without "vs".
    const std::vector<Case> cases = {
        {Value::record({{"vs", "1.0.2"}, {"vn", 8}, {"url", "https://x/app"}, {"ef", 0}}), true,
         false, "发现新版本，是否升级？"},
        {Value::record({{"vs", "1.0.2"}, {"vn", "8"}, {"url", "https://x/app"}, {"ef", "0"}}), true,
         false, "发现新版本，是否升级？"},
        {Value::record({{"vs", "1.0.2"}, {"vn", 8}, {"url", "https://x/app"}}), true, true,
         "发现新版本，请升级!"},
        {Value::record({{"vs", "1.0.2"}, {"vn", 9}, {"url", "u"}, {"ef", 1}, {"msg", "快升级"}}),
         true, true, "快升级"},
        {Value::record({{"vs", "1.0.2"}, {"vn", 7}, {"url", "u"}}), false, false, ""},
        {Value::record({{"vs", "1.0.2"}, {"vn", "8.1a"}, {"url", "u"}}), false, false, ""},
        {Value::record({{"vn", 9}, {"url", "u"}}), false, false, ""},
    };
    for (const auto& c : cases) {
        serve(reply(Value::table(), c.versionupdate));
        const auto manager = start();
        const std::string what = qor::toJson(c.versionupdate).text;
        EXPECT_EQ(!listener_->checkInfo.isNil(), c.offered) << what;
        // An offer and a started game exclude each other: the machine holds in CheckTotal until
        // the offer is answered.
        EXPECT_EQ(manager->gameStarted(), !c.offered) << what;
        if (!c.offered) {
            continue;
        }
        const Value info = listener_->checkInfo["info"];
        EXPECT_EQ(listener_->checkInfo["state"], Value("CheckTotal")) << what;
        EXPECT_EQ(listener_->checkInfo["canContinue"], Value(!c.forced)) << what;
        EXPECT_EQ(info["force_update"], Value(c.forced)) << what;
        EXPECT_EQ(info["msg"], Value(c.words)) << what;
        EXPECT_EQ(info["version_name"], Value("1.0.2")) << what;
        // The code is passed on as a number even where the service sent the text "8".
        EXPECT_TRUE(info["version_code"].isNumber()) << what;
        EXPECT_EQ(manager->isForceUpgrade(), c.forced) << what;
    }
    EXPECT_TRUE(log_.contains("app upgrade offer ignored: version code 8.1a"));
}

TEST_F(UpdateMachine, DeclinedOptionalOfferGoesOnWithoutAskingAgain) {
    serve(reply(Value::table(),
                Value::record({{"vs", "1.0.2"}, {"vn", 8}, {"url", "u"}, {"ef", 0}})));
    const auto manager = start();
    ASSERT_FALSE(manager->gameStarted());
    manager->runNextState();
    // The offer is still stored in the listener, so the wait inside settle() is already fulfilled;
    // its extra half second is what gives the remaining states time to run.
    settle(*manager);
    EXPECT_EQ(requestsTo(kParams), 1U);
    EXPECT_TRUE(listener_->saw("state CheckSDK"));
    EXPECT_TRUE(manager->gameStarted());
}

TEST_F(UpdateMachine, ForcedOfferWaitsForItsListener) {
    serve(reply(Value::table(), Value::record({{"vs", "1.0.2"}, {"vn", 8}, {"url", "u"}})));
    const auto manager = start();
    // No time limit ends the wait: after five more seconds without an answer the state is
    // unchanged.
    pump_.run(5.0);
    EXPECT_EQ(manager->state(), "CheckTotal");
    EXPECT_FALSE(manager->gameStarted());
}

}  // namespace
}  // namespace update_tests

namespace update_tests {
namespace {

TEST_F(UpdateMachine, NoNetworkAtCheckSdkLoadsNoPluginsUntilTheRetry) {
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    // The optional offer serves as a stop between CheckTotal and CheckSDK, which gives the test a
    // moment to take the network away.
    serve(reply(Value::table(),
                Value::record({{"vs", "1.0.2"}, {"vn", 8}, {"url", "u"}, {"ef", 0}})));
    const auto manager = start();
    ASSERT_FALSE(listener_->checkInfo.isNil());
    // Making the controller may already have called the plugins; clearing the record leaves only
    // the calls of CheckSDK to be counted.
    proxy_->clear();
    platform::Device::shared().setNetworkReachable(false);
    manager->runNextState();
    // Read without pumping, because the missing network is reported within runNextState() itself.
    EXPECT_EQ(listener_->failInfo["failState"], Value("CheckSDK"));
    EXPECT_TRUE(proxy_->callsOf("setPackageName").empty());

    platform::Device::shared().setNetworkReachable(true);
    manager->runSameState();
    settle(*manager);
    // The retry does the plugin loading that was held back, and only then does the machine go on
    // to the scripts.
    EXPECT_FALSE(proxy_->callsOf("setPackageName").empty());
    EXPECT_TRUE(manager->gameStarted());
}

}  // namespace
}  // namespace update_tests
