/*
 * Loads plugin lists and checks the tables and choices a manager draws from them. A test writes
 * config.plist and a plugin list, loads a new manager and then looks at its public tables, at the
 * calls recorded by the proxy and at the log. The shared list mixes pay, SMS, login, social and
 * other plugins so that each table has entries it must leave out. Later tests follow the loading
 * passes, the calls made during construction and the behaviour with no proxy installed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PluginFixture.h"
#include "buildGlobals/config.h"
#include "platform/storage/Preferences.h"
#include "support/RecordingNativeBridge.h"

namespace {

using config_tests::configPlist;
using config_tests::Fields;
using config_tests::pluginList;

// Several tests count on the details of this list. IAPWeChat is the last pay plugin and has no
// znName, SmsUnicom is the last SMS plugin and has no needConfirm, and "default" appears both as
// "1" and as "1.0". There is no SocialWeiXin, which one test needs to be absent.
const std::vector<Fields> kPlugins = {
    {{"name", "SessionGuest"}, {"type", "5"}, {"order", "1"}, {"znName", "游客"}},
    {{"name", "IAPAlipay"}, {"type", "3"}, {"mid", "1"}, {"znName", "支付宝"}, {"default", "1"}},
    {{"name", "IAPWeChat"}, {"type", "3"}, {"mid", "2"}},
    {{"name", "SmsMobile"}, {"type", "10"}, {"mid", "5"}, {"SmsTyp", "1"}, {"needConfirm", "1"}},
    {{"name", "SmsUnicom"}, {"type", "10"}, {"mid", "6"}, {"SmsTyp", "2"}, {"znName", "联通"}},
    {{"name", "PlatformX"}, {"type", "9"}},
    {{"name", "SessionPhone"}, {"type", "5"}, {"order", "2"}},
    {{"name", "SocialQQ"}, {"type", "4"}},
    {{"name", "PushX"}, {"type", "7"}, {"default", "1.0"}},
};

class PluginListTest : public config_tests::PluginFixture {
  protected:
    // Makes a new manager on each call and overwrites both files, so two calls in one test do not
    // share tables or settings of the first manager.
    std::shared_ptr<qorFW::KDPluginManager> loaded(const Fields& config = {}) {
        writeResource("config.plist", configPlist(config));
        writeResource("plugins.plist", pluginList("com.qorvath.qelt", kPlugins));
        auto manager = makeManager();
        manager->loadPluginsConfig();
        return manager;
    }
};

struct PlatformCase {
    const char* platform;
    const char* platformList;  // written besides plugins.plist; nullptr for none
    const char* expectedPackage;
};

TEST_F(PluginListTest, ThePlatformListIsReadOrElsePluginsPlist) {
    // The empty package of the android case is a filler that is not compared, since on that
    // platform the name comes from the native side. Desktop looks for the Android list first, as
    // its two cases show.
    const PlatformCase cases[] = {
        {"ios", "plugins.ios.plist", "from.platform"},
        {"ios", nullptr, "from.common"},
        {"android", "plugins.android.plist", ""},
        {"desktop", "plugins.android.plist", "from.platform"},
        {"desktop", nullptr, "from.common"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + (c.platformList ? c.platformList : "none"));
        // Each case writes into a folder of its own. Otherwise the ios case without a platform
        // list would find the one that the ios case before it wrote.
        testing_support::WritableFolder folder;
        const std::string res = folder.file("res");
        platform::Files::shared().makeFolder(res);
        platform::Files::shared().addSearchPath(res);
        std::ofstream(res + "/config.plist") << configPlist({});
        std::ofstream(res + "/plugins.plist")
            << pluginList("from.common", {{{"name", "SessionCommon"}, {"type", "5"}}});
        if (c.platformList != nullptr) {
            std::ofstream(res + "/" + c.platformList)
                << pluginList("from.platform", {{{"name", "SessionPlatform"}, {"type", "5"}}});
        }
        platform::Device::shared().setPlatformName(c.platform);
        // A "not exists" message from an earlier case must not count for a later one that looks
        // for the same file.
        log_.clear();
        auto manager = makeManager();
        manager->loadPluginsConfig();
        const char* expectedPlugin = c.platformList ? "SessionPlatform" : "SessionCommon";
        EXPECT_TRUE(manager->allLoginTyp.has(expectedPlugin));
        // Both lists hold one plugin each, so a size of 1 shows that the platform list replaces
        // the common one and is not merged with it.
        EXPECT_EQ(manager->pluginConfigs.size(), 1u);
        if (std::string(c.platform) != "android") {
            EXPECT_EQ(manager->packetName, c.expectedPackage);
        }
        const std::string first =
            c.platform == std::string("ios") ? "plugins.ios.plist" : "plugins.android.plist";
        // The message about the platform list must appear exactly when that list was not written,
        // so the check covers both directions.
        EXPECT_EQ(log_.contains(first + " not exists"), c.platformList == nullptr);
        platform::Device::shared().reset();
    }
}

TEST_F(PluginListTest, OnAndroidThePackageNameIsTheChannelName) {
    testing_support::RecordingNativeBridge::Installed bridge;
    // The answer has to be in place before loading, because the name is fetched while the list is
    // read. It wins over the PacketName that the list itself carries.
    bridge->setAnswer("getChannelName", {true, "{\"channelName\":\"qelt_channel_7\"}"});
    platform::Device::shared().setPlatformName("android");
    const auto manager = loaded();
    EXPECT_EQ(manager->packetName, "qelt_channel_7");
    const auto calls = bridge->callsOf("getChannelName");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments[1], qor::Value("ChannelName"));
}

TEST_F(PluginListTest, TablesOfPayAndLoginPlugins) {
    const auto manager = loaded();
    EXPECT_EQ(manager->packetName, "com.qorvath.qelt");
    EXPECT_EQ(manager->pluginConfigs.size(), kPlugins.size());
    const qor::Value alipay = manager->pluginConfigs["IAPAlipay"];
    EXPECT_EQ(alipay["znName"].asText(), "支付宝");
    // The raw configuration keeps the mid as text, while the SMS table further down holds it as a
    // number.
    EXPECT_EQ(alipay["mid"], qor::Value("1"));

    const qor::Value pay = manager->allIApTyp;
    EXPECT_EQ(pay.size(), 2u);
    // In this list the pay plugins' mids equal their places among the pay plugins, so index 1 is
    // IAPAlipay and index 2 is IAPWeChat by either reading.
    EXPECT_EQ(pay[1]["pluginName"].asText(), "IAPAlipay");
    EXPECT_EQ(pay[1]["znName"].asText(), "支付宝");
    // A plugin without a znName gets an empty text and not nil.
    EXPECT_EQ(pay[2]["znName"], qor::Value(""));

    const qor::Value sms = manager->allIAPSmsType;
    ASSERT_EQ(sms.length(), 2);
    // The index is the place in the table, counted from 1, and not the mid: the first entry has
    // mid 5. Mid, simTyp and needConfirm come out as numbers although the list holds texts.
    EXPECT_EQ(sms[1]["mid"], qor::Value(5));
    EXPECT_EQ(sms[1]["simTyp"], qor::Value(1));
    EXPECT_EQ(sms[1]["needConfirm"], qor::Value(1));
    EXPECT_EQ(sms[2]["pluginName"].asText(), "SmsUnicom");
    // A missing needConfirm becomes 0. SmsUnicom is last, so this 0 is also the manager's own
    // confirm setting below.
    EXPECT_EQ(sms[2]["needConfirm"], qor::Value(0));
    EXPECT_EQ(manager->IAPSmsType, "SmsUnicom");
    EXPECT_EQ(manager->IAPSmsNeedConfirm, qor::Value(0));

    ASSERT_EQ(manager->allLoginTypArr.length(), 2);
    EXPECT_EQ(manager->loginTypNum, 2);
    EXPECT_EQ(manager->allLoginTypArr[1]["name"].asText(), "SessionGuest");
    EXPECT_EQ(manager->allLoginTypArr[2]["order"].asText(), "2");
    const qor::Value phone = manager->allLoginTyp["SessionPhone"];
    // The lookup by name and the ordered array share one table per plugin, so a change made
    // through one is seen through the other.
    EXPECT_TRUE(phone.sameTable(manager->allLoginTypArr[2]));

    const auto configs = proxy_->callsOf("setPluginConfig");
    ASSERT_EQ(configs.size(), 1u);
    // The proxy receives the complete list in a single call, including the plugins that enter none
    // of the pay, SMS or login tables.
    EXPECT_EQ(configs[0].record["plugins"].length(), static_cast<std::int64_t>(kPlugins.size()));
}

TEST_F(PluginListTest, AnSmsPluginOfASwitchedOffCarrierIsLeftOut) {
    // Switching this carrier off removes SmsUnicom, whose SmsTyp is "2", and leaves SmsMobile as
    // the only entry.
    const auto manager = loaded({{"liantong_sms", "0"}});
    const qor::Value sms = manager->allIAPSmsType;
    ASSERT_EQ(sms.length(), 1);
    EXPECT_EQ(sms[1]["pluginName"].asText(), "SmsMobile");
    // The confirm setting comes from the entry that was kept: 1 from SmsMobile, where the full
    // list gives the 0 of SmsUnicom.
    EXPECT_EQ(manager->IAPSmsNeedConfirm, qor::Value(1));
    // The last SMS plugin of the list is still the one in use.
    EXPECT_EQ(manager->IAPSmsType, "SmsUnicom");
}

TEST_F(PluginListTest, ThePayPluginIsTheChosenChannelsOrElseTheLastListed) {
    EXPECT_EQ(loaded()->IAPType, "IAPWeChat");
    // The preference is read during loading, so each check makes a new manager. Mid 1 picks
    // IAPAlipay; mid 9 belongs to no pay plugin and falls back to the last one listed, IAPWeChat.
    platform::Preferences::shared().setInteger("UserPayMid", 1);
    EXPECT_EQ(loaded()->IAPType, "IAPAlipay");
    platform::Preferences::shared().setInteger("UserPayMid", 9);
    EXPECT_EQ(loaded()->IAPType, "IAPWeChat");
}

TEST_F(PluginListTest, AListWithoutPayPluginsLeavesTheirNamesEmpty) {
    writeResource("config.plist", configPlist({}));
    writeResource("plugins.plist", pluginList("p", {{{"name", "SessionGuest"}, {"type", "5"}}}));
    auto manager = makeManager();
    // The old names are set before loading to prove that loading clears them, and that they are
    // not merely empty from the start.
    manager->IAPType = "old";
    manager->IAPSmsType = "old";
    manager->loadPluginsConfig();
    EXPECT_EQ(manager->IAPType, "");
    EXPECT_EQ(manager->IAPSmsType, "");
    EXPECT_TRUE(manager->allIApTyp.empty());
    EXPECT_TRUE(manager->allIAPSmsType.empty());
}

TEST_F(PluginListTest, WithoutWeiXinTheShareTaskIsClosed) {
    // The configuration says "0", but the shared list has no SocialWeiXin, and its absence closes
    // the task regardless.
    EXPECT_TRUE(loaded({{"closeShareTask", "0"}})->distributions.isTrue("closeShareTask"));
    writeResource("plugins.plist", pluginList("p", {{{"name", "SocialWeiXin"}, {"type", "4"}}}));
    auto manager = makeManager();
    manager->loadPluginsConfig();
    // The config.plist of the first load is still in place. With the plugin listed nothing forces
    // the flag, and its "0" leaves it unset.
    EXPECT_FALSE(manager->distributions.isSet("closeShareTask"));
}

TEST_F(PluginListTest, NoPluginListAtAllListsNoPlugins) {
    writeResource("config.plist", configPlist({}));
    auto manager = makeManager();
    manager->loadPluginsConfig();
    EXPECT_TRUE(manager->pluginConfigs.empty());
    EXPECT_TRUE(log_.contains("plugins.plist not exists"));
    // The proxy is still told the configuration once, even when there are no plugins to name.
    EXPECT_EQ(proxy_->callsOf("setPluginConfig").size(), 1u);
}

// Turns each load into "name:type", such as "PlatformX:9", and sorts the result, so that the
// comparisons do not depend on the order in which a pass walks its plugins.
std::vector<std::string> loadedNames(const testing_support::RecordingPluginProxy& proxy) {
    std::vector<std::string> names;
    for (const auto& call : proxy.callsOf("loadPlugin")) {
        names.push_back(call.arguments[0] + ":" + call.arguments[1]);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PluginListTest, LoadingPasses) {
    app::PLUGIN_ENV = app::ENV_MIRROR;
    controller_->packageName = "com.controller.package";
    const auto manager = loaded();

    // Each pass is checked on its own, so the calls of the one before are cleared first.
    proxy_->clear();
    manager->loadPlatformPlugins();
    EXPECT_EQ(loadedNames(proxy_.proxy()), std::vector<std::string>{"PlatformX:9"});
    // The environment is set before the load and once more after it; the package name is passed
    // before the load.
    EXPECT_EQ(proxy_->callNames(),
              "switchPluginXRunEnv setPackageName loadPlugin switchPluginXRunEnv");
    EXPECT_EQ(proxy_->callsOf("switchPluginXRunEnv")[0].arguments[0], "2");
    // This pass sends the package name of the list, while loadPlugins below sends the
    // controller's.
    EXPECT_EQ(proxy_->callsOf("setPackageName")[0].arguments[0], "com.qorvath.qelt");

    proxy_->clear();
    manager->loadSessionPlugins();
    EXPECT_EQ(loadedNames(proxy_.proxy()),
              (std::vector<std::string>{"SessionGuest:5", "SessionPhone:5"}));

    proxy_->clear();
    manager->loadPlugins();
    // The general pass takes the login plugins and those marked as default, where "1.0" counts as
    // well as "1". IAPWeChat, both SMS plugins, PlatformX and SocialQQ stay unloaded.
    EXPECT_EQ(
        loadedNames(proxy_.proxy()),
        (std::vector<std::string>{"IAPAlipay:3", "PushX:7", "SessionGuest:5", "SessionPhone:5"}));
    EXPECT_EQ(proxy_->callsOf("setPackageName")[0].arguments[0], "com.controller.package");
    // SocialQQ in the list is enough to set this flag, although the pass did not load it.
    EXPECT_TRUE(manager->hasSocial);
}

TEST_F(PluginListTest, ConstructionTellsTheProxyTheEnvironment) {
    app::PLUGIN_ENV = app::ENV_TEST;
    proxy_->frameworkVersion = 14061101;
    // Made directly and not through makeManager, which would clear the very calls this test
    // examines. The environment has to be set before this line, since the constructor passes it
    // on.
    const auto manager = std::make_shared<qorFW::KDPluginManager>(controller_);
    EXPECT_EQ(manager->frameworkVersion, 14061101);
    EXPECT_FALSE(manager->m_bPlatformLogined);
    EXPECT_FALSE(manager->hasSocial);
    EXPECT_EQ(proxy_->callNames(), "getFrameworkVersion switchPluginXRunEnv");
    EXPECT_EQ(proxy_->callsOf("switchPluginXRunEnv")[0].arguments[0], "1");
}

TEST_F(PluginListTest, WithoutAProxyEveryCallIsLoggedAndNothingBreaks) {
    platform::PluginProxy::install(nullptr);
    const auto manager = loaded();
    manager->loadPlugins();
    manager->sessionLogin("SessionGuest");
    // Moves past the half second that a login waits, so the delayed call also runs with no proxy
    // installed.
    clock_.advance(1.0);
    manager->logEvent("starting");
    EXPECT_EQ(manager->frameworkVersion, 0);
    EXPECT_TRUE(log_.contains("no plugin proxy for loadPlugin"));
    EXPECT_TRUE(log_.contains("Don't support this function now"));
}

}  // namespace
