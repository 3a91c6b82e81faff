/*
 * Checks the build flags: their defaults, the typed reads on them, and how a host's config.plist
 * and an online configuration change them. The current flags live in one table shared by the whole
 * process, and Distributions objects are views that read and write such a table. The host tests
 * write a plist into the test resources, let a plugin manager load it, and then look at the flags
 * or at operations that depend on them. The file must be written before loadConfigPlist runs. The
 * last test fetches the online configuration from a local HTTP peer while a pump drives the clock.
 */
#include <gtest/gtest.h>

#include <optional>

#include "PluginFixture.h"
#include "buildGlobals/Distributions.h"
#include "buildGlobals/distribution.h"
#include "platform/scene/Sprite.h"
#include "support/HttpPeer.h"
#include "support/PngHeader.h"
#include "support/Pump.h"

namespace {

using config_tests::configPlist;
using config_tests::PluginFixture;

// The reset at the start discards what earlier tests wrote into the shared table, and the one at
// the end does the same for later tests.
TEST(DistributionDefaultsTest, TheBuildDefaults) {
    app::resetDistribution();
    const app::Distributions flags(app::distribution());
    // The count changes whenever a default is added or removed, so it has to be updated together
    // with the defaults.
    EXPECT_EQ(flags.table().size(), 78u);
    EXPECT_TRUE(flags.isTrue("noFirstAutoLogin"));
    EXPECT_FALSE(flags.isSet("banedpay"));
    EXPECT_EQ(flags.number("mainPushGameID"), 108);
    EXPECT_EQ(flags.text("displayversion"), "-1");
    EXPECT_EQ(flags.text("trumpetDefaultMsg"), "欢迎进入Tovenar城！");
    EXPECT_EQ(flags.text("yaoyaoleneedmoney"), "80000");
    EXPECT_TRUE(flags.list("onlineGameIdFilter").isTable());
    EXPECT_TRUE(flags.list("onlineGameIdFilter").empty());
    // The flag is absent from the defaults, not false, so the online configuration is off until a
    // host or a test sets it.
    EXPECT_FALSE(flags.has("onlineConfig"));
    app::resetDistribution();
}

TEST(DistributionDefaultsTest, TheTableIsKeptUntilReset) {
    app::resetDistribution();
    const qor::Value first = app::distribution();
    // The Value is a handle to the table: the write through this copy reaches the shared flags,
    // which the next line confirms by identity.
    first["closeJihuoma"] = true;
    EXPECT_TRUE(app::distribution().sameTable(first));
    app::resetDistribution();
    // A reset puts a new table in place and does not empty the old one, so a handle taken earlier
    // goes on showing the old flags.
    EXPECT_FALSE(app::distribution().sameTable(first));
    EXPECT_TRUE(app::distribution()["closeJihuoma"].isNil());
    // The defaults are a separate table, so writing a current flag cannot alter them.
    EXPECT_FALSE(app::distributionDefaults().sameTable(app::distribution()));
    app::resetDistribution();
}

struct TruthCase {
    const char* name;
    qor::Value value;
    bool set;
    bool isTrue;
};

// isSet is false only for nil and false, so 0, "" and an empty table count as set. isTrue accepts
// the boolean true alone: neither 1 nor the text "true" passes.
TEST(DistributionsTest, SetAndTrueTestsOnEachKindOfValue) {
    const TruthCase cases[] = {
        {"true", true, true, true},
        {"false", false, false, false},
        {"zero", 0, true, false},
        {"one", 1, true, false},
        {"empty text", "", true, false},
        {"text", "yes", true, false},
        {"text true", "true", true, false},
        {"list", qor::Value::table(), true, false},
        {"absent", qor::Value(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::Distributions flags;
        flags.set("flag", c.value);
        EXPECT_EQ(flags.isSet("flag"), c.set);
        EXPECT_EQ(flags.isTrue("flag"), c.isTrue);
    }
}

// Numeric text reads as a number and a number reads as text. A boolean converts to neither, and a
// word is no number; these give nullopt, as an absent flag does, not 0 or "".
TEST(DistributionsTest, NumbersAndTextsAreReadWithConversion) {
    app::Distributions flags;
    flags.set("hostNumber", "110");
    flags.set("number", 108);
    flags.set("word", "yes");
    flags.set("switch", true);
    EXPECT_EQ(flags.number("hostNumber"), 110);
    EXPECT_EQ(flags.number("number"), 108);
    EXPECT_EQ(flags.number("word"), std::nullopt);
    EXPECT_EQ(flags.number("switch"), std::nullopt);
    EXPECT_EQ(flags.number("absent"), std::nullopt);
    EXPECT_EQ(flags.text("number"), "108");
    EXPECT_EQ(flags.text("switch"), std::nullopt);
    EXPECT_TRUE(flags.list("word").isNil());
}

class HostConfigTest : public PluginFixture {
  protected:
    // The manager ends with this function, but the returned flags keep their handle to the shared
    // table and stay usable.
    app::Distributions readFlags(const config_tests::Fields& config) {
        writeResource("config.plist", configPlist(config));
        auto manager = makeManager();
        manager->loadConfigPlist();
        return manager->distributions;
    }
};

struct HostCase {
    const char* flag;
    const char* hostText;
    bool set;
    bool isTrue;
    qor::Value stored;
};

// Host values arrive as text. "1" and "1.0" are stored as true and "0" as false; other texts, such
// as "110", "yes" and "", are stored unchanged and so are set but not true.
TEST_F(HostConfigTest, HostValuesOverrideTheDefaults) {
    const HostCase cases[] = {
        {"ios_review", "1", true, true, true},
        {"openTask", "0", false, false, false},
        {"quickpay", "1.0", true, true, true},
        {"toolbar", "yes", true, false, "yes"},
        {"mainPushGameID", "110", true, false, "110"},
        {"scriptlabel", "p64q21", true, false, "p64q21"},
        {"onlineConfig", "1", true, true, true},
        {"nativePic", "", true, false, ""},
    };
    // All cases go into one plist and are loaded once, so they are also checked for not disturbing
    // one another.
    config_tests::Fields config;
    for (const auto& c : cases) {
        config.emplace_back(c.flag, c.hostText);
    }
    const app::Distributions flags = readFlags(config);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(flags.isSet(c.flag), c.set);
        EXPECT_EQ(flags.isTrue(c.flag), c.isTrue);
        EXPECT_EQ(flags.table()[c.flag], c.stored);
    }
    // The stored value is still the text "110", replacing the default 108; number() converts it on
    // reading.
    EXPECT_EQ(flags.number("mainPushGameID"), 110);
    // Flags the host does not name keep their defaults.
    EXPECT_TRUE(flags.isTrue("open7dayAward"));
    EXPECT_FALSE(flags.has("nominigame"));
}

// Splitting at the bars gives four items. The empty one and the one without a colon are skipped,
// and the last keeps its first two parts only, which leaves two pairs. The raw text also stays
// under its own key.
TEST_F(HostConfigTest, ReplaceTextItemsBecomePairs) {
    const app::Distributions flags = readFlags(
        {{"replace_text", "金币:银子||欢乐|游戏:玩耍:多余"}, {"ply_fliter_uids", "12|34"}});
    const qor::Value pairs = flags.list("textstr");
    EXPECT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs["金币"].asText(), "银子");
    EXPECT_EQ(pairs["游戏"].asText(), "玩耍");
    EXPECT_EQ(flags.text("replace_text"), "金币:银子||欢乐|游戏:玩耍:多余");
    const qor::Value uids = flags.list("plyFliterUids");
    // The length is asserted first because the items are read by index, counted from 1. They
    // remain texts, "12" and not 12.
    ASSERT_EQ(uids.length(), 2);
    EXPECT_EQ(uids[1], qor::Value("12"));
    EXPECT_EQ(uids[2], qor::Value("34"));
    EXPECT_TRUE(flags.list("trumpetFilterWords").empty());
}

// An empty text must not become a list holding one empty word.
TEST_F(HostConfigTest, AListKeyWithTheEmptyTextLeavesItsListEmpty) {
    const app::Distributions flags = readFlags({{"server_fliter_words", ""}});
    EXPECT_TRUE(flags.list("serverFliterWords").empty());
    EXPECT_EQ(flags.text("server_fliter_words"), "");
}

// The result of the first read is not needed; it is there for what it leaves in the shared table.
TEST_F(HostConfigTest, EveryReadWritesIntoTheSameTable) {
    readFlags({{"trumpet_fliter_words", "a|b"}});
    // A flag merged by another part stays for keys the host does not name.
    app::distribution()["closeJihuoma"] = true;
    // Set against the host's value on purpose, so the later true can only come from the second
    // read.
    app::distribution()["openTask"] = false;
    const app::Distributions flags = readFlags({{"openTask", "1"}});
    EXPECT_TRUE(flags.table().sameTable(app::distribution()));
    EXPECT_TRUE(flags.isTrue("closeJihuoma"));
    EXPECT_TRUE(flags.isTrue("openTask"));
    // The lists start empty at every read.
    EXPECT_TRUE(flags.list("trumpetFilterWords").empty());
}

// No config.plist is written here. openTask is true from the defaults, and the list still exists
// as an empty table, so callers can go through it without a check.
TEST_F(HostConfigTest, AMissingConfigFileKeepsTheBuildFlags) {
    auto manager = makeManager();
    manager->loadConfigPlist();
    EXPECT_TRUE(manager->distributions.isTrue("openTask"));
    EXPECT_TRUE(manager->distributions.list("textstr").empty());
    EXPECT_TRUE(log_.contains("config.plist not exists"));
}

TEST_F(HostConfigTest, ReplaceTextAppliesThePairs) {
    writeResource("config.plist", configPlist({{"replace_text", "金币:银子|Tovenar:托维纳"}}));
    auto manager = makeManager();
    manager->loadConfigPlist();
    // Each occurrence is replaced, not just the first: 金币 stands twice in the text and both
    // change.
    EXPECT_EQ(manager->replaceText("Tovenar城送金币，金币多多"), "托维纳城送银子，银子多多");
    // The pairs are looked up at each call, so emptying the list takes effect without loading
    // again.
    manager->distributions.set("textstr", qor::Value::table());
    EXPECT_EQ(manager->replaceText("金币"), "金币");
}

TEST_F(HostConfigTest, LogoFilesAreFoundThroughTheSearchPath) {
    // The content is no real picture: getLogoFile looks for the file and does not decode it.
    writeResource("ad.png", "png");
    writeResource("config.plist",
                  configPlist({{"nativePic", "ad.png"}, {"nativePic_2", "no.png"}}));
    auto manager = makeManager();
    manager->loadConfigPlist();
    EXPECT_EQ(manager->getLogoFile("nativePic"), resources_ + "/ad.png");
    EXPECT_EQ(manager->getLogoFile("nativePic_2"), std::nullopt);
    // openTask holds a boolean and not a file name, so there is nothing to look for.
    EXPECT_EQ(manager->getLogoFile("openTask"), std::nullopt);
}

// The sprite shows 200 x 100 and the new picture is 80 x 40. After the change the content size is
// 80 x 40 and the scale 200 / 80 = 2.5 and 100 / 40 = 2.5, so it covers the same area.
TEST_F(HostConfigTest, ReplacelogoShowsTheFlagsPictureAtTheSpritesShownSize) {
    writeResource("ad.png", testing_support::pngHeader(80, 40));
    writeResource("wide.png", testing_support::pngHeader(200, 100));
    writeResource("config.plist",
                  configPlist({{"nativePic", "ad.png"}, {"nativePic_2", "no.png"}}));
    auto manager = makeManager();
    manager->loadConfigPlist();
    const auto sprite = platform::Sprite::create(resources_ + "/wide.png");
    const auto before = sprite->spriteFrame();
    // A flag naming a missing file, one that is no text and one that does not exist all have to
    // fail and leave the sprite's frame alone.
    for (const char* key : {"nativePic_2", "openTask", "noSuchFlag"}) {
        EXPECT_FALSE(manager->replacelogo(key, sprite)) << key;
    }
    EXPECT_FALSE(manager->replacelogo("nativePic", nullptr));
    EXPECT_EQ(sprite->spriteFrame(), before);

    ASSERT_TRUE(manager->replacelogo("nativePic", sprite));
    EXPECT_NE(sprite->spriteFrame(), before);
    EXPECT_EQ(sprite->contentSize(), (platform::Size{80, 40}));
    EXPECT_DOUBLE_EQ(sprite->scaleX() * 80, 200);
    EXPECT_DOUBLE_EQ(sprite->scaleY() * 40, 100);
}

// The record is filled by hand, which shows that the flag alone decides: while it is off, a stored
// "1" is ignored and the proxy is not called.
TEST_F(HostConfigTest, OnlineConfigQueriesGiveTheirDefaultsWhileItIsOff) {
    auto manager = makeManager();
    manager->loadConfigPlist();
    manager->m_strOnlineConfig = qor::Value::record({{"shareOn", "1"}});
    EXPECT_EQ(manager->getConfigParams({}, "shareOn", "d"), qor::Value("d"));
    EXPECT_EQ(manager->getConfigStringParams({}, "shareOn", "d"), "d");
    EXPECT_TRUE(proxy_->calls().empty());

    manager->distributions.set("onlineConfig", true);
    // With the flag on, the stored "1" comes back as true, and a missing key still gives the
    // caller's default.
    EXPECT_EQ(manager->getConfigParams({}, "shareOn", "d"), qor::Value(true));
    EXPECT_EQ(manager->getConfigParams({}, "missing", "d"), qor::Value("d"));
    // The text query gives "config" here, neither the default nor the stored "1".
    EXPECT_EQ(manager->getConfigStringParams({}, "shareOn", "d"), "config");
}

TEST_F(HostConfigTest, ShippedHostFilesOfTheDesktop) {
    // Adds the plugin resources of the source tree to the search path, so this test depends on the
    // files kept there and fails when their values change.
    platform::Files::shared().addSearchPath(std::string(QOR_RESOURCE_ROOT) + "/pluginRes", true);
    auto manager = makeManager();
    manager->loadPluginsConfig();
    // Needed beside the openTask check, which would pass on the build default alone if the file
    // were not found.
    EXPECT_FALSE(log_.contains("config.plist not exists"));
    EXPECT_TRUE(manager->distributions.isTrue("openTask"));
    EXPECT_TRUE(manager->allLoginTyp.has("SessionGuest"));
    EXPECT_TRUE(manager->allLoginTyp.has("SessionPhone"));
    EXPECT_EQ(manager->packetName, "com.qorvath.qelt");
}

}  // namespace

namespace {

class OnlineConfigTest : public config_tests::PluginFixture {};

TEST_F(OnlineConfigTest, TheOnlineConfigurationIsFetchedOnlyWhenSwitchedOn) {
    testing_support::HttpPeer peer;
    peer.reply("/get/online/param", 200, "{\"shareOn\":\"1\",\"payOn\":\"0\"}", "application/json");
    testing_support::Pump pump(clock_);
    app::URL = qor::Value::record(
        {{"GETFUNCTIONSTATUS", peer.url("/get/online/param?paramname={pName}&appcode={appcode}")}});
    // Set before the manager is made; the request below must carry this name with ".config" added.
    controller_->packageName = "com.qorvath.qelt";
    auto manager = makeManager();
    manager->loadConfigPlist();

    manager->refreshConfig();
    // Running the pump for half a second gives an unwanted request time to arrive before the count
    // is checked.
    pump.run(0.5);
    EXPECT_EQ(peer.requestCount(), 0u);

    manager->distributions.set("onlineConfig", true);
    manager->refreshConfig();
    // The refresh only starts the request: the state stays false until the pump has carried the
    // answer through.
    EXPECT_FALSE(manager->m_bLastOnlineConfig);
    ASSERT_TRUE(pump.until([&] { return manager->m_bLastOnlineConfig; }, "online configuration"));
    const auto requests = peer.requests();
    // Exactly one request also proves that the refresh with the flag off sent none, and it guards
    // the indexing below.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("paramname"), "com.qorvath.qelt.config");
    // Only {pName} is filled in; a placeholder the manager does not know is sent as it stands.
    EXPECT_EQ(requests[0].queryValue("appcode"), "{appcode}");
    EXPECT_EQ(manager->getConfigParams({}, "shareOn", false), qor::Value(true));
    // "0" becomes false although the default passed is true, so the answer did come from the
    // fetched record.
    EXPECT_EQ(manager->getConfigParams({}, "payOn", true), qor::Value(false));

    peer.reply("/get/online/param", 404, "");
    manager->refreshConfig();
    pump.until([&] { return log_.contains("refreshConfig: completed"); }, "the 404 answer");
    EXPECT_FALSE(manager->m_bLastOnlineConfig);
    EXPECT_TRUE(log_.contains("refreshConfig: completed, status 404"));
    // The URL table is global, so it is set back to nil to keep this peer's address from later
    // tests.
    app::URL = qor::Value();
}

}  // namespace
