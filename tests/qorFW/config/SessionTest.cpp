/*
 * Follows logins, sharing and smaller requests from the manager to the recording proxy. A plain
 * login is delayed by half a second on the scheduler, so the tests move the virtual clock to
 * separate what happens at once from what the timer does. Phone login skips that delay and hands
 * over all its fields directly. The remaining tests check what is loaded before sharing or opening
 * an extension page, how values are converted, and which calls depend on a flag.
 */
#include <gtest/gtest.h>

#include "PluginFixture.h"
#include "platform/time/Scheduler.h"

namespace {

using config_tests::configPlist;

class SessionTest : public config_tests::PluginFixture {
  protected:
    // Loads config.plist alone, so these managers know no plugins. A test that needs some writes
    // plugins.plist and calls loadPluginsConfig itself.
    std::shared_ptr<qorFW::KDPluginManager> manager(const config_tests::Fields& config = {}) {
        writeResource("config.plist", configPlist(config));
        auto made = makeManager();
        made->loadConfigPlist();
        return made;
    }
};

TEST_F(SessionTest, LoginGoesToTheProxyHalfASecondLater) {
    auto plugins = manager();
    // Gives the controller the manager to log through. The tests below that leave this out see no
    // "logEvent" among their calls.
    controller_->KDPluginManager = plugins;
    controller_->onLogining = true;
    controller_->isInCancelLogin = true;
    plugins->sessionLogin("SessionGuest");
    EXPECT_EQ(plugins->sessionType, "SessionGuest");
    EXPECT_FALSE(controller_->onLogining);
    // The controller prepared the relogin and sent the login type.
    EXPECT_FALSE(controller_->isInCancelLogin);
    ASSERT_EQ(proxy_->callNames(), "logEvent");
    EXPECT_NE(proxy_->calls()[0].arguments[2].find("SessionGuest"), std::string::npos);
    // After 0.4 seconds nothing more has been sent; the next 0.1 completes the half second and the
    // login goes out.
    clock_.advance(0.4);
    EXPECT_EQ(proxy_->callNames(), "logEvent");
    clock_.advance(0.1);
    ASSERT_EQ(proxy_->callNames(), "logEvent login");
    EXPECT_EQ(proxy_->calls()[1].arguments[0], "SessionGuest");
}

TEST_F(SessionTest, WhileLoggedInTheSessionIsLoggedOutAtOnce) {
    auto plugins = manager();
    plugins->m_bPlatformLogined = true;
    plugins->sessionLogin("SessionQQ");
    // The mark is cleared together with the immediate logout, and the timer then sends a plain
    // login with no second logout.
    EXPECT_FALSE(plugins->m_bPlatformLogined);
    EXPECT_EQ(proxy_->callNames(), "logout");
    clock_.advance(0.5);
    EXPECT_EQ(proxy_->callNames(), "logout login");
}

TEST_F(SessionTest, LogoutWhenLoginAsksTheCombinedCall) {
    // With this setting the timer sends one combined call in place of "login".
    auto plugins = manager({{"logoutwhenlogin", "1"}});
    plugins->sessionLogin("SessionGuest");
    clock_.advance(0.5);
    EXPECT_EQ(proxy_->callNames(), "logout_login");
}

TEST_F(SessionTest, TwoLoginsWithinHalfASecondBothLogIn) {
    auto plugins = manager();
    plugins->sessionLogin("SessionGuest");
    clock_.advance(0.2);
    plugins->sessionLogin("SessionPhone");
    // The timers are due at 0.5 and 0.7 seconds, and the clock now stands at 0.7, so both have
    // fired. The second login does not cancel the first, and each timer keeps the name it was
    // started with, even though sessionType already holds the later one.
    clock_.advance(0.5);
    const auto logins = proxy_->callsOf("login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[0].arguments[0], "SessionGuest");
    EXPECT_EQ(logins[1].arguments[0], "SessionPhone");
    EXPECT_EQ(plugins->sessionType, "SessionPhone");
}

TEST_F(SessionTest, AManagerDroppedBeforeTheTimerLogsNobodyIn) {
    auto plugins = manager();
    plugins->sessionLogin("SessionGuest");
    // Drops the test's reference while the timer is still pending. The timer must neither keep the
    // manager alive nor act once it is gone.
    plugins.reset();
    clock_.advance(1.0);
    EXPECT_TRUE(proxy_->callsOf("login").empty());
}

// Covers the awkward cases of the field conversion: an empty text that must not be dropped and a
// number that must become text.
qor::Value phoneItems() {
    return qor::Value::record({{"phonenumber", "13800138000"},
                               {"code", ""},
                               {"password", "hunter2secret"},
                               {"flag", 1},
                               {"showCode", "0"},
                               {"sessionType", "SessionPhone"}});
}

TEST_F(SessionTest, PhoneLoginHandsEveryFieldAtOnceAndLogsNoSecret) {
    auto plugins = manager();
    plugins->m_bPlatformLogined = true;
    plugins->userItemsLogin(phoneItems());
    // A standing session is logged out first, and the fields follow at once, with no wait for the
    // timer.
    EXPECT_EQ(proxy_->callNames(), "logout userItemsLogin");
    const auto call = proxy_->calls()[1];
    EXPECT_TRUE(call.dictionary);
    // All six fields arrive, including the empty code.
    EXPECT_EQ(call.record.size(), 6u);
    EXPECT_EQ(call.record["flag"], qor::Value("1"));
    EXPECT_EQ(call.record["password"], qor::Value("hunter2secret"));
    EXPECT_EQ(plugins->sessionType, "SessionPhone");
    // The fields do reach the proxy in full, so these checks concern the log alone: neither the
    // password nor the phone number may be written there.
    EXPECT_FALSE(log_.contains("hunter2secret"));
    EXPECT_FALSE(log_.contains("13800138000"));
    EXPECT_FALSE(log_.contains("loginType"));
    // Runs past the half second to show that no ordinary login follows the direct one.
    clock_.advance(1.0);
    EXPECT_TRUE(proxy_->callsOf("login").empty());
}

TEST_F(SessionTest, PhoneLoginDoesNothingWhereTheHostLacksIt) {
    auto plugins = manager();
    // When the host does not offer phone login, the manager makes no call and keeps the previous
    // session type.
    proxy_->userItemsLoginOffered = false;
    plugins->sessionType = "SessionGuest";
    plugins->userItemsLogin(phoneItems());
    EXPECT_TRUE(proxy_->calls().empty());
    EXPECT_EQ(plugins->sessionType, "SessionGuest");
}

TEST_F(SessionTest, SharingLoadsTheSocialPluginsFirst) {
    writeResource("plugins.plist",
                  config_tests::pluginList("p", {{{"name", "SocialWeiXin"}, {"type", "4"}},
                                                 {{"name", "ExtendX"}, {"type", "6"}}}));
    auto plugins = manager();
    plugins->loadPluginsConfig();
    // Loading the list told the proxy its configuration; without clearing, the indexes below would
    // be off.
    proxy_->clear();
    plugins->shareWithItems(qor::Value::record(
        {{"ShareWay", 1004}, {"ShareTitle", "t"}, {"content", qor::Value::table()}}));
    EXPECT_EQ(proxy_->callNames(), "loadPlugin shareWithItems");
    // Sharing loads the plugin of type "4" and leaves ExtendX, of type "6", for the extension
    // page.
    EXPECT_EQ(proxy_->calls()[0].arguments, (std::vector<std::string>{"SocialWeiXin", "4"}));
    const qor::Value shared = proxy_->calls()[1].record;
    // The items are turned into a dictionary of texts: the number 1004 becomes "1004", and the
    // nested table is left out.
    EXPECT_EQ(shared["ShareWay"], qor::Value("1004"));
    EXPECT_TRUE(shared["content"].isNil());

    proxy_->clear();
    // Sharing nothing still makes the call, with an empty record.
    plugins->shareWithItems({});
    EXPECT_TRUE(proxy_->calls()[1].record.empty());

    proxy_->clear();
    // An extension page cancels a pending order poll.
    auto& scheduler = platform::Scheduler::shared();
    controller_->orderCheckSchedule = scheduler.scheduleOnce([](double) {}, 5.0);
    // The identifier is copied now because the jump sets the controller's field to 0, and the test
    // still has to ask the scheduler about the old one.
    const auto poll = controller_->orderCheckSchedule;
    plugins->jumpToExtend(10, qor::Value::record({{"number", 3}}));
    EXPECT_EQ(proxy_->callNames(), "loadPlugin jumpToExtend");
    EXPECT_EQ(proxy_->calls()[0].arguments, (std::vector<std::string>{"ExtendX", "6"}));
    EXPECT_EQ(proxy_->calls()[1].arguments[0], "10");
    EXPECT_FALSE(scheduler.isScheduled(poll));
    EXPECT_EQ(controller_->orderCheckSchedule, 0u);
}

TEST_F(SessionTest, TheToolbarNeedsItsFlag) {
    auto plugins = manager();
    plugins->createToolbar();
    EXPECT_TRUE(proxy_->calls().empty());
    // A value that merely starts with a digit switches the toolbar on as well.
    plugins->distributions.set("toolbar", "1x");
    plugins->createToolbar();
    plugins->StartPushSDK();
    // This request reaches the proxy under another name, "onExit".
    plugins->confirmExit();
    plugins->enterSocial();
    plugins->initHeadFace();
    plugins->copyToClipboard("QQ 800012345");
    EXPECT_EQ(plugins->callPhone("4000123456"), qor::Value(true));
    EXPECT_EQ(proxy_->callNames(),
              "createToolbar StartPushSDK onExit enterSocial initHeadFace copyToClipboard "
              "callPhone");
}

TEST_F(SessionTest, DeviceQueriesAskTheProxyEveryTime) {
    auto plugins = manager();
    proxy_->simType = "2";
    proxy_->versionCode = "7";
    proxy_->versionName = "1.0.9";
    EXPECT_EQ(plugins->getSimType(), qor::Value("2"));
    // The answer is changed between two queries to prove that nothing is cached. It is also passed
    // on in the type given, first as text and then as a number.
    proxy_->simType = 3;
    EXPECT_EQ(plugins->getSimType(), qor::Value(3));
    EXPECT_FALSE(plugins->getSimStatue());
    EXPECT_EQ(plugins->getMacAddress(), "00:00:00:00:00:00");
    EXPECT_EQ(plugins->getDeviceType(), "desktop");
    const qor::Value info = plugins->getVersionInfo();
    EXPECT_EQ(info["version_name"].asText(), "1.0.9");
    // The proxy gives the version code as the text "7", and the manager turns it into a number,
    // while the version name stays text.
    EXPECT_EQ(info["version_code"], qor::Value(7));
    EXPECT_TRUE(info["version_code"].isNumber());
    EXPECT_EQ(proxy_->callsOf("getSimType").size(), 2u);
}

}  // namespace
