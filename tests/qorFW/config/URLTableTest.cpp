/*
 * Checks the table of web addresses, the settings it is built from and the build values that go
 * with it. Expected addresses are put together from a base and a path and compared with what
 * getURL returns for each environment. Many tests first install settings in which each base has
 * its own host, while the others use the built-in defaults. Settings, environment and address
 * table are global, so they are put back around each test. The order is fixed: install settings,
 * call loadConfig, set the environment, then call getURL.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "buildGlobals/config.h"
#include "platform/core/Json.h"
#include "platform/storage/Settings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

struct Row {
    // Keys are case sensitive: "FeedbackList" and "FEEDBACKLIST" are two rows with different
    // addresses.
    const char* key;
    // One of the six bases of the environment, or "imageCache", "loopback", "reviewWeb".
    const char* base;
    // Follows the base directly, with no slash added between them. Names in braces are
    // placeholders that stay in the table as they are. For GETFRIENDINFO the path is empty,
    // because it comes from the settings and the test builds it separately.
    const char* path;
};

// The endpoint table: key, the base it starts with, and what follows the base.
const Row kRows[] = {
    {"DEFAULT_FACE", "imageCache", "faces/default.png"},
    {"Feedback", "login2", "new/gateway/feedback"},
    {"FeedbackList", "login2", "new/gateway/feedback/list"},
    {"GONGGAO", "login2",
     "new/gateway/game/"
     "tips?gameid={gameid}&pn={packageName}&count=5&pid={pid}&pagenow=4&pagesize=1&gametype=0"},
    {"CHECK_PACAKGE_VERSION", "loopback", "QELT/{moduleName}Version"},
    {"SHOPITEMS", "pay",
     "shop/box/"
     "list?pn={packageName}&boxtype={boxType}&version={version}&imsi=&imei=&flag=20141212"},
    {"SHOP_HISTORY", "pay", "vou/order/list?pid={pid}&ticket={ticket}&pn={packageName}"},
    {"CDKAWARD", "web",
     "gift/key/activation?uid={pid}&ticket={ticket}&giftkey={cdk}&gameid={gameid}&sign={sign}"},
    {"USERBATCH", "login2", "new/gateway/user/batch?uids={uids}"},
    {"NAMECHANGE", "web", "get/modify/count.do?uid={pid}"},
    {"NAMECOMMIT", "login2", "user/detail/upt?pid={pid}&ticket={ticket}&nickname={nickname}"},
    {"SEXCOMMIT", "login2", "new/gateway/user/uptinfo?pid={pid}&ticket={ticket}&sex={sex}"},
    {"NEWTASK", "login2", "task/novice/list?pid={pid}&ticket={ticket}"},
    {"NEWTASKAWARD", "login2", "task/draw/award?pid={pid}&ticket={ticket}&taskid={taskid}"},
    {"GOLDEXC_RECHCARD_TYPE", "login2", "new/gateway/vou/goods/types?pn={packageName}"},
    {"GOLDEXC_RECHCARD_LIST", "login2", "new/gateway/vou/goods/list?type={type}"},
    {"GOLDEXC_EXCGIFT", "login2",
     "new/gateway/vou/goods/"
     "newcharge?gid={gid}&pid={pid}&ticket={ticket}&pn={packageName}&gameid={gameid}&name=123&"
     "address=123&phone=123&code=123"},
    {"GOLDEXC_EXCRECORD", "login2",
     "query/pay/order/list?pid={pid}&ticket={ticket}&pn={packageName}&type={type}"},
    {"DAYTASK", "web", "load/panel/image.do"},
    {"MINIGAME_CONFIG", "web", "get/smallgame/showlist"},
    {"MAINGAME_VERSION_CTL", "web", "get/game/config"},
    {"CHONGZHIJIANGLI_INIT", "web", "load/pay/award.do?pn={packageName}&uid={pid}&rm=0"},
    {"CHONGZHIJIANGLI_AWARD", "web",
     "get/pay/award.do?pn={packageName}&uid={pid}&awardid={awardid}&money={money}&gameid={gameid}"},
    {"HUODONG", "activity", "load/activity/list?uid={uid}&gameid={gameid}&sign={sign}&pn={pn}"},
    {"GETPROMOTE", "web", "get/promotion/code?uid={pid}&sign={sign}"},
    {"PROMOTEBINDING", "web", "bind/promotion/code.do?uid={pid}&sign={sign}&code={code}"},
    {"GETPROMOTEPARTNER", "web", "get/bound/friend/info.do?uid={pid}"},
    {"GETPROMOTERECORD", "web", "get/promotion/record?uid={pid}"},
    {"GETPROMOTEAWARD", "web", "get/promotion/award?uid={pid}&gameid=13"},
    {"IFBINDING", "web", "is/promotion/bind?uid={pid}"},
    {"GETALLHEADIMAGE", "web", "get/face/all"},
    {"SETALLHEADIMAGE", "web", "get/face/url"},
    {"GETACHIEVE", "web", "get/achieve/info?sign={sign}&rm=0&pid={pid}&gameid={gameid}"},
    {"FEEDBACKLIST", "login2",
     "new/gateway/feedback/list?pid={pid}&pagenow=1&pagesize=20&pn={packageName}"},
    {"ACHIEVE", "imageCache", "achieveIcon/qelt/"},
    {"GETUSERDETAIL", "login2", "new/gateway/user/detail?pid={pid}"},
    {"XIAOFEIXIANE", "web", "get/consumelimit/tips"},
    {"GETFUNCTIONSTATUS", "web", "get/online/param?paramname={pName}&appcode={appcode}"},
    {"GETEVALUATE", "login2",
     "new/gateway/evaluate?pid={pid}&ticket={ticket}&mac={mac}&pn={packageName}"},
    {"GETFRIENDINFO", "web", ""},
    {"SAFTGETPWD", "web",
     "get/casino/safepassword?pid={pid}&phoneno={phoneno}&ticket={ticket}&signMsg={signMsg}"},
    {"TOTALUPDATE", "web", "version/update"},
    {"DoubleChest", "web", "get/first/pay/box"},
    {"GET_ITEM_LIST", "web", "get/goods/list?pn={pn}&gameid={gameid}&index={index}"},
    {"EXCHANGE_ITEM", "web",
     "vou/goods/charge?pn={pn}&gameid={gameid}&gid={gid}&uid={uid}&ticket={ticket}"},
    {"GET_ITEM_EXCHANGE_RECORD_LIST", "web", "get/charge/list?pn={pn}&uid={uid}&ticket={ticket}"},
    {"APP_UPDATE_INIT_ALL", "web", "get/loading/params"},
    {"APP_UPDATE_INIT_ALL_REVIEW", "reviewWeb", "get/loading/params"},
    {"SALED_ONCE", "web", "get/sale/pay/box?uid={uid}&gameid={gameid}&pn={pn}&token={token}"},
    {"CHECK_ORDER", "pay", "vou/pay/result?pid={pid}&ticket={ticket}&order={order}&pn={pn}"},
    {"ActivityImg", "web", "get/activity/image"},
    {"NoticeList", "web", "get/activity/notice"},
    {"CHECKBINDINGPHINE", "web",
     "get/user/info?pid={pid}&ticket={ticket}&pn={pn}&version={version}"},
    {"GET_VERIFICATION_CODE", "web",
     "get/phone/"
     "code?sign={sign}&phone={phone}&flag={flag}&ticket={ticket}&pn={pn}&pid={pid}&version={"
     "version}"},
    {"UIDBINDINGPHINE", "login2",
     "new/gateway/phone/"
     "login?sign={sign}&time={time}&phone={phone}&flag={flag}&ticket={ticket}&name={name}&imei={"
     "imei}&pn={pn}&pid={pid}&code={code}&password={password}&version={version}"},
    {"PUSH_LIST", "web", "get/activity/push"},
    {"NEWHUODONG", "activity",
     "load/newActivity/data?uid={uid}&gameid={gameid}&sign={sign}&pn={pn}"},
    {"MONKEYEXCHANGE", "web",
     "monkey/to/"
     "prop?uid={uid}&accountName={accountName}&ticket={ticket}&productID={productID}&monkeyType={"
     "monkeyType}&sign={sign}&gameId={gameId}"},
    {"MONKEYEXCHANGERECORD", "web", "hmonkey/order?uid={uid}&ticket={ticket}"},
    {"MONKEYMAXEXCHANGERNUM", "web", "remain/count"},
    {"PHONEVERIFY", "login2", "new/gateway/validate/code"},
    {"GETSHAREDATA", "web", "load/shared/data?gameid={gameid}&pn={pn}"},
    {"PRIVATE_ROOM_CONFIG", "web", "get/game/config"},
};

// The environments with servers of their own. Other numbers are tried in a separate test, which
// expects the review servers for them.
constexpr int kEnvironments[] = {app::ENV_OFFICIAL, app::ENV_TEST, app::ENV_MIRROR,
                                 app::ENV_REVIEW};

// Gives the name under which the settings file lists the servers of an environment. Any unknown
// number ends at "review", the same choice getURL makes.
const char* environmentName(int environment) {
    switch (environment) {
        case app::ENV_OFFICIAL:
            return "official";
        case app::ENV_TEST:
            return "test";
        case app::ENV_MIRROR:
            return "mirror";
        default:
            return "review";
    }
}

// Settings whose every base has a host of its own, so that a base taken for another shows.
std::string distinctSettingsJson() {
    std::string servers;
    // These names must match those returned by environmentName, because base() looks the servers
    // up by them.
    for (const char* environment : {"official", "test", "mirror", "review"}) {
        std::string bases;
        // login1 and share begin no row of the table. They are listed so that an address built on
        // one of them by mistake would show up. The built-in official servers give login1 and
        // login2 the same address, so such a mix-up could pass unnoticed there.
        for (const char* base : {"login2", "pay", "web", "activity", "login1", "share"}) {
            // The comma goes in front of each entry but the first, so the JSON has none trailing.
            // The host is the base's name followed by the environment's, and the final slash is
            // needed because paths are appended directly.
            bases += std::string(bases.empty() ? "" : ",") + "\"" + base + "\": \"http://" + base +
                     "." + environment + ".example/\"";
        }
        servers +=
            std::string(servers.empty() ? "" : ",") + "\"" + environment + "\": {" + bases + "}";
    }
    // Of the lobby servers only the official one is given, so that a test can see the others keep
    // their defaults. The port is a text here, as it is in the defaults.
    return "{\"servers\": {" + servers +
           "}, \"imageCacheBase\": \"http://images.example/\","
           " \"loopbackBase\": \"http://127.0.0.1/\","
           " \"friendInfoPath\": \"partner/friends\", \"friendInfoAPIKey\": \"k123\","
           " \"lobbyServers\": {\"official\": {\"socketIp\": \"10.0.0.1\", \"socketPort\": "
           "\"7300\"}}}";
}

class URLTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Empty settings make the code fall back on its built-in defaults; loadConfig then
        // rebuilds the build values from them.
        platform::Settings::install(platform::Settings());
        app::loadConfig();
    }
    void TearDown() override {
        platform::Settings::install(platform::Settings());
        app::loadConfig();
        // The last table would otherwise stay visible to whatever test runs next.
        app::URL = qor::Value();
    }

    void installDistinctSettings() {
        const std::string file = dir_.file("settings.json");
        std::ofstream(file) << distinctSettingsJson();
        // The file is laid over the defaults, so a value it does not mention keeps its built-in
        // one.
        platform::Settings::install(platform::Settings::load(app::configSettingDefaults(), file));
        // Has to follow the installation, because the socket configurations are filled from the
        // settings here. It also sets the environment back to the official one, so a test chooses
        // its environment afterwards.
        app::loadConfig();
    }

    // getURL reads the environment from the global, which is why it is assigned first. The result
    // is one shared table that the next call rewrites, so a test that wants to keep the addresses
    // of one environment has to take a deepCopy.
    static qor::Value urlFor(int environment) {
        app::PLUGIN_ENV = environment;
        app::URL = app::getURL();
        return app::URL;
    }

    // Looks the expected base up in the settings without going through getURL, so the comparison
    // does not rest on the code under test.
    static std::string base(const char* name, int environment) {
        const auto& settings = platform::Settings::shared();
        // When no file has been installed the settings are empty, and the built-in defaults are
        // what getURL works with.
        const qor::Value values =
            settings.values().empty() ? app::configSettingDefaults() : settings.values();
        // Made a string so that the comparisons below look at the characters and not at the
        // pointers.
        const std::string row = name;
        if (row == "imageCache") {
            return values["imageCacheBase"].asText();
        }
        if (row == "loopback") {
            return values["loopbackBase"].asText();
        }
        if (row == "reviewWeb") {
            // Takes the review server whatever environment is asked for, because one update
            // address points there in all of them.
            return values["servers"]["review"]["web"].asText();
        }
        return values["servers"][environmentName(environment)][name].asText();
    }

    testing_support::LogCapture log_;
    testing_support::TempDir dir_;
};

TEST_F(URLTableTest, EveryEnvironmentHasEveryKeyOnItsBases) {
    installDistinctSettings();
    for (const int environment : kEnvironments) {
        SCOPED_TRACE(environmentName(environment));
        const qor::Value url = urlFor(environment);
        // Comparing the sizes catches a key that the expected table does not list; the loop
        // catches missing and wrong ones.
        EXPECT_EQ(url.size(), std::size(kRows));
        for (const auto& row : kRows) {
            SCOPED_TRACE(row.key);
            // The one address whose path and key come from the settings and not from the code. Its
            // parts here repeat what distinctSettingsJson writes, so the two must be changed
            // together.
            if (std::string(row.key) == "GETFRIENDINFO") {
                EXPECT_EQ(url[row.key].asText(),
                          base("web", environment) + "partner/friends?pid={pid}&APIKey=k123");
                continue;
            }
            EXPECT_EQ(url[row.key].asText(), base(row.base, environment) + row.path);
        }
    }
}

TEST_F(URLTableTest, AnyOtherEnvironmentGivesTheReviewServers) {
    installDistinctSettings();
    // Without the copy, the next getURL would rewrite this same table and the loop would compare
    // it with itself.
    const qor::Value review = urlFor(app::ENV_REVIEW).deepCopy();
    // One number above the known environments and one below zero.
    for (const int environment : {7, -1}) {
        const qor::Value url = urlFor(environment);
        for (const auto& row : kRows) {
            EXPECT_EQ(url[row.key], review[row.key]) << row.key << " in " << environment;
        }
    }
    // Shows that the copy really holds review addresses, which the loop above does not prove.
    // Calling rfind with position 0 tests the start of the text: it returns 0 when the text begins
    // with the prefix.
    EXPECT_EQ(review["HUODONG"].asText().rfind("http://activity.review.example/", 0), 0u);
}

TEST_F(URLTableTest, FourKeysAreTheSameInEveryEnvironmentOnThreeHosts) {
    const char* fixedKeys[] = {"DEFAULT_FACE", "ACHIEVE", "APP_UPDATE_INIT_ALL_REVIEW",
                               "CHECK_PACAKGE_VERSION"};
    installDistinctSettings();
    // Copied for the same reason as above: each later call writes into the table it came from.
    const qor::Value first = urlFor(app::ENV_OFFICIAL).deepCopy();
    for (const int environment : kEnvironments) {
        const qor::Value url = urlFor(environment);
        for (const char* key : fixedKeys) {
            EXPECT_EQ(url[key], first[key]) << key << " in " << environmentName(environment);
        }
    }
    std::set<std::string> hosts;
    for (const char* key : fixedKeys) {
        const std::string address = first[key].asText();
        // Cuts the address down to scheme and host. The search for a slash starts at position 7,
        // behind the two slashes of the scheme.
        hosts.insert(address.substr(0, address.find('/', std::string("http://").size())));
    }
    // Four keys give three hosts, since DEFAULT_FACE and ACHIEVE both use the image server and the
    // set keeps it once.
    EXPECT_EQ(hosts, (std::set<std::string>{"http://images.example", "http://web.review.example",
                                            "http://127.0.0.1"}));
    EXPECT_EQ(first["DEFAULT_FACE"].asText(), "http://images.example/faces/default.png");
}

TEST_F(URLTableTest, SecondCallRewritesTheSameKeysForTheNewEnvironment) {
    installDistinctSettings();
    const qor::Value url = urlFor(app::ENV_TEST);
    const qor::Value again = urlFor(app::ENV_MIRROR);
    // Both calls return the same table, so the handle taken for the test environment now shows the
    // mirror addresses as well. Code that holds the table therefore follows a change of
    // environment.
    EXPECT_TRUE(url.sameTable(again));
    EXPECT_TRUE(again.sameTable(app::DEFAULT["URL"]));
    // The number of rows in the expected table. A second call that added keys in place of
    // rewriting them would raise it.
    EXPECT_EQ(again.size(), 63u);
    EXPECT_EQ(again["SHOPITEMS"].asText().rfind("http://pay.mirror.example/", 0), 0u);
    EXPECT_EQ(again["APP_UPDATE_INIT_ALL"].asText(),
              "http://web.mirror.example/get/loading/params");
    // This address keeps its review host although the environment is now the mirror.
    EXPECT_EQ(again["APP_UPDATE_INIT_ALL_REVIEW"].asText(),
              "http://web.review.example/get/loading/params");
}

TEST_F(URLTableTest, ShippedTestActivityBaseCarriesPort9090) {
    const qor::Value url = urlFor(app::ENV_TEST);
    // No settings file is installed in this test, so both the expected base and the table come
    // from the built-in defaults.
    const std::string activity = base("activity", app::ENV_TEST);
    EXPECT_NE(activity.find(":9090/"), std::string::npos);
    EXPECT_EQ(url["HUODONG"].asText().rfind(activity, 0), 0u);
    EXPECT_EQ(url["NEWHUODONG"].asText().rfind(activity, 0), 0u);
}

TEST_F(URLTableTest, ShippedBasesPointAtTheLoopbackWebServices) {
    const qor::Value defaults = app::configSettingDefaults();
    defaults["servers"].forEach([](const qor::Value& environment, const qor::Value& bases) {
        bases.forEach([&environment](const qor::Value& name, const qor::Value& address) {
            SCOPED_TRACE(environment.toText() + " " + name.toText());
            EXPECT_EQ(address.asText().rfind("http://127.0.0.1:9090/", 0), 0u);
            // Paths are appended without a separator, so a base lacking the final slash would run
            // into the first word of the path.
            EXPECT_EQ(address.asText().back(), '/');
        });
    });
    EXPECT_EQ(defaults["servers"]["official"]["login1"], defaults["servers"]["official"]["login2"]);
}

TEST_F(URLTableTest, AKeyTheTableLacksGivesNoAddress) {
    const qor::Value url = urlFor(app::ENV_OFFICIAL);
    // An unknown key gives nil and not an empty text.
    EXPECT_TRUE(url["NOSUCHKEY"].isNil());
    // The lookup is exact: neither case nor underscores are adapted, so "checkOrder" does not find
    // "CHECK_ORDER".
    EXPECT_TRUE(url["checkOrder"].isNil());
    EXPECT_FALSE(url["CHECK_ORDER"].isNil());
}

TEST_F(URLTableTest, FixedQueryValuesStandAsWritten) {
    const qor::Value url = urlFor(app::ENV_TEST);
    // These values are written out and are not placeholders, so filling in the braces leaves them
    // alone: the game number stays 13 whatever game is running.
    EXPECT_NE(url["GETPROMOTEAWARD"].asText().find("gameid=13"), std::string::npos);
    // Two keys for one address; a change to one has to be made to the other too, or this check
    // fails.
    EXPECT_EQ(url["MAINGAME_VERSION_CTL"], url["PRIVATE_ROOM_CONFIG"]);
    EXPECT_NE(url["SHOPITEMS"].asText().find("&imsi=&imei=&flag=20141212"), std::string::npos);
}

TEST_F(URLTableTest, GetURLLogsTheEnvironment) {
    urlFor(app::ENV_MIRROR);
    // The environment is logged as its number, which is 2 for the mirror.
    EXPECT_TRUE(log_.contains("=getURL ==== 2"));
}

TEST_F(URLTableTest, LoadConfigPutsBuildValuesBack) {
    // The values are first changed from their defaults; otherwise the checks after loadConfig
    // would pass even if it did nothing.
    app::PLUGIN_ENV = app::ENV_TEST;
    app::SKIP_UPGRADE = true;
    app::MAIN_INSTALLED_VERSION = "{\"a\":1}";
    // Keeps the old table alive so that its identity can be compared after the reload.
    const qor::Value oldDefault = app::DEFAULT;
    app::loadConfig();
    EXPECT_EQ(app::PLUGIN_ENV, app::ENV_OFFICIAL);
    EXPECT_FALSE(app::SKIP_UPGRADE);
    EXPECT_EQ(app::MAIN_INSTALLED_VERSION, "{}");
    // loadConfig makes a new table and does not empty the old one, so a handle taken earlier no
    // longer follows the current values.
    EXPECT_FALSE(app::DEFAULT.sameTable(oldDefault));
    const qor::Value url = app::DEFAULT["URL"];
    // Until getURL fills the table it holds one entry, the default face, which is therefore
    // available before an environment has been chosen.
    EXPECT_EQ(url.size(), 1u);
    EXPECT_FALSE(url["DEFAULT_FACE"].isNil());
}

TEST_F(URLTableTest, LobbyServersAreLoopbackWithPortText7200) {
    for (const int environment : {app::ENV_OFFICIAL, app::ENV_TEST, app::ENV_MIRROR}) {
        const qor::Value config = app::SOCKET_CONFIGS[environment];
        const qor::Value socket = config["lobbySocketConfig"];
        EXPECT_EQ(config["socketType"].asText(), "TcpSockets");
        EXPECT_EQ(socket["socketIp"].asText(), "127.0.0.1");
        // The type is checked apart from the value because the port is kept as the text "7200" and
        // not as a number.
        EXPECT_TRUE(socket["socketPort"].isText());
        EXPECT_EQ(socket["socketPort"].asText(), "7200");
    }
    // The review environment has no lobby server, so looking it up gives nil.
    EXPECT_TRUE(app::SOCKET_CONFIGS[app::ENV_REVIEW].isNil());
}

TEST_F(URLTableTest, AnotherSettingsFilePointsAtOtherServers) {
    installDistinctSettings();
    const qor::Value official = app::SOCKET_CONFIGS[app::ENV_OFFICIAL]["lobbySocketConfig"];
    EXPECT_EQ(official["socketIp"].asText(), "10.0.0.1");
    EXPECT_EQ(official["socketPort"].asText(), "7300");
    // A server the file does not name keeps its default.
    EXPECT_EQ(app::SOCKET_CONFIGS[app::ENV_TEST]["lobbySocketConfig"]["socketIp"].asText(),
              "127.0.0.1");
    // The same file moves the web addresses too, and not just the lobby server.
    EXPECT_EQ(
        urlFor(app::ENV_OFFICIAL)["GONGGAO"].asText().rfind("http://login2.official.example/", 0),
        0u);
}

TEST_F(URLTableTest, TheSettingsFileIsNamedAtStart) {
    const std::string file = dir_.file("other.json");
    std::ofstream(file) << distinctSettingsJson();
    // The settings file is picked out from among other arguments, with "--verbose" in front of it
    // making no difference.
    app::installSettings({"--verbose", "--settings=" + file});
    EXPECT_EQ(platform::Settings::shared().file(), file);
    // Installing the settings does not refresh the socket configurations; they are read again
    // here.
    app::loadConfig();
    const qor::Value official = app::SOCKET_CONFIGS[app::ENV_OFFICIAL]["lobbySocketConfig"];
    EXPECT_EQ(official["socketPort"].asText(), "7300");

    const char* named = std::getenv(platform::Settings::kEnvironment);
    // The environment variable is another way to name the file, so the default path is checked
    // only where it is not set.
    if (named == nullptr) {
        app::installSettings({});
        EXPECT_EQ(platform::Settings::shared().file(),
                  std::string(QOR_RESOURCE_ROOT) + "/baseRes/settings.json");
    }
}

TEST_F(URLTableTest, ShippedSettingsFileHoldsTheDefaults) {
    std::ifstream file(std::string(QOR_RESOURCE_ROOT) + "/baseRes/settings.json");
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const auto shipped = qor::fromJson(text);
    ASSERT_TRUE(shipped.ok);
    const qor::Value defaults = app::configSettingDefaults();
    defaults.forEach([&shipped](const qor::Value& key, const qor::Value& value) {
        // Compares the JSON text of each top-level value, which covers nested tables too. The walk
        // goes over the defaults, so a key found solely in the shipped file is not noticed. The
        // key is printed when a comparison fails.
        EXPECT_EQ(qor::toJson(shipped.value.get(key)).text, qor::toJson(value).text)
            << key.toText();
    });
}

TEST_F(URLTableTest, TextsAndNumbersOfTheBuild) {
    // The number of tips is fixed per module; adding or removing a tip means changing the count
    // here.
    EXPECT_EQ(app::LOADING_TIPS["DEFAULT"].length(), 5);
    EXPECT_EQ(app::LOADING_TIPS["MAIN_GAME_MODULE"].length(), 7);
    EXPECT_EQ(app::LOADING_TIPS["SUB_GAME_MODULE"].length(), 5);
    EXPECT_EQ(app::SHARE_TIPS["DEFAULT"].length(), 5);
    EXPECT_EQ(app::LOGIN_TYPE[20].asText(), "手机用户");
    // Desk and service phone may have any text as long as there is one; their contents are not
    // compared.
    EXPECT_FALSE(app::DEFAULT_DESK.empty());
    EXPECT_FALSE(app::DEFAULT_SERVICEPHONE.empty());
    EXPECT_EQ(app::HTTP_CLIENT_URL, "http://127.0.0.1:9090/");
}

}  // namespace
