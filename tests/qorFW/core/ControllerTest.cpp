/*
 * Takes the controller through analytics events, background notices, web requests, pay lists and
 * the start of the program. Each test makes its controller itself, after the fixture has written
 * the plugin list and after the platform, network or stored settings that have to be there from
 * the start. Calls then go to gBaseLogic, and the results are read from the recording proxy_, the
 * last popup, the log or the running scene. Waits run on the virtual clock, which the web tests
 * pump while an HTTP peer answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "app/StageReset.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/device/Device.h"
#include "platform/device/NotificationCenter.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Preferences.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"
#include "support/Pump.h"

namespace {

class ControllerTest : public core_tests::CoreFixture {
  protected:
    ControllerTest() {
        writePluginList("com.qorvath.lobby.desktop.base", core_tests::standardPlugins());
    }

    // The plain analytics events sent, in order.
    std::vector<std::string> plainEvents() {
        // The first argument of logEvent is the kind as text and the second the name. "0" is the
        // plain kind, which addLogEvent sends for its kind 1.
        std::vector<std::string> events;
        for (const auto& call : proxy_->callsOf("logEvent")) {
            if (call.arguments.at(0) == "0") {
                events.push_back(call.arguments.at(1));
            }
        }
        return events;
    }

    // Records the lobby logic's events of those names in heard_, with the seconds away.
    void listen(const std::vector<std::string>& names) {
        // The handlers hold this fixture and are added to the lobby logic, so makeController() has
        // to run first. An event with a restime of 125 is kept as its name followed by 125, one
        // without as the bare name.
        for (const auto& name : names) {
            moduleMarvessaLobby::lobbyLogic()->addEventListener(
                name, [this](const qor::Value& event) {
                    const qor::Value away = event["message"]["restime"];
                    heard_.push_back(event["name"].toText() + (away.isNil() ? "" : away.toText()));
                });
        }
    }

    std::vector<std::string> heard_;
};

TEST_F(ControllerTest, MahjongCountersAreSentForTheFirstTenMatches) {
    makeController();
    for (int i = 0; i < 11; ++i) {
        gBaseLogic->addLogCounter("qelt_matchCounter", 1);
    }
    // The eleventh qelt match sent nothing but was still counted in the shared matchCounter. So
    // the first dovk match is number 1 of its own and number 12 of the shared count.
    gBaseLogic->addLogCounter("dovk_matchCounter", 1);
    std::vector<std::string> expected;
    for (int i = 1; i <= 10; ++i) {
        expected.push_back("qelt_matchCounter" + std::to_string(i));
        expected.push_back("matchCounter" + std::to_string(i));
    }
    expected.push_back("dovk_matchCounter1");
    expected.push_back("matchCounter12");
    EXPECT_EQ(plainEvents(), expected);
    proxy_->clear();
    gBaseLogic->addLogCounter("openShop", 1);
    EXPECT_EQ(plainEvents(), (std::vector<std::string>{"openShop"}));
}

TEST_F(ControllerTest, EventKindsOutsideOneToThreeSendNothing) {
    makeController();
    gBaseLogic->addLogEvent(4, "shopPay", 6);
    gBaseLogic->addLogEvent(0, "shopPay", 6);
    EXPECT_TRUE(proxy_->callsOf("logEvent").empty());
    // Kinds 1 to 3 are sent on as "0" to "2", one lower than they were given.
    gBaseLogic->addLogEvent(1, "shopPay", 6);
    gBaseLogic->addLogEvent(2, "shopPay", 6);
    gBaseLogic->addLogEvent(3, "shopPay", 6);
    const auto calls = proxy_->callsOf("logEvent");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].arguments.at(0), "0");
    EXPECT_EQ(calls[1].arguments.at(0), "1");
    EXPECT_EQ(calls[2].arguments.at(0), "2");
}

TEST_F(ControllerTest, ADurationEndsInMilliseconds) {
    makeController();
    gBaseLogic->logDurationEnd("unknown");
    EXPECT_TRUE(proxy_->callsOf("logEvent").empty());
    gBaseLogic->logDurationStart("lobbyStay");
    // Moves the wall time on by 4 s. With the 1 s added by logDurationSetPlus the stay is 5 s,
    // which has to appear as 5000 in the third argument.
    clock_.clock().setWallSeconds(clock_.clock().wallSeconds() + 4);
    gBaseLogic->logDurationSetPlus("lobbyStay", 1);
    gBaseLogic->logDurationEnd("lobbyStay");
    const auto calls = proxy_->callsOf("logEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments.at(1), "lobbyStay");
    EXPECT_NE(calls[0].arguments.at(2).find("5000"), std::string::npos);
}

TEST_F(ControllerTest, BackgroundAndForeground) {
    makeController();
    listen({"msgEnterBack", "msgEnterForeground", "msgEnterFore"});
    auto& centre = platform::NotificationCenter::shared();
    struct Case {
        double away;
        std::vector<std::string> heard;
    };
    // The 125.7 s away are cut to whole seconds, not rounded to 126. After 3600 s the event with
    // the time is left out and the other two still come.
    for (const auto& c : {Case{125.7, {"msgEnterBack", "msgEnterForeground125", "msgEnterFore"}},
                          Case{3600, {"msgEnterBack", "msgEnterFore"}}}) {
        heard_.clear();
        centre.postNotification(platform::NotificationCenter::kAppEnterBackground);
        EXPECT_EQ(gBaseLogic->isInBackground, true);
        clock_.clock().setWallSeconds(clock_.clock().wallSeconds() + c.away);
        centre.postNotification(platform::NotificationCenter::kAppEnterForeground);
        EXPECT_EQ(gBaseLogic->isInBackground, false);
        EXPECT_EQ(heard_, c.heard);
        // Both marks must be back at 0 after a return. If they kept their values, the lone
        // foreground notice below could be measured against an old absence.
        EXPECT_EQ(gBaseLogic->inGround1, 0);
        EXPECT_EQ(gBaseLogic->inGround2, 0);
    }
    heard_.clear();
    centre.postNotification(platform::NotificationCenter::kAppEnterForeground);
    EXPECT_EQ(heard_, (std::vector<std::string>{"msgEnterFore"}));
}

TEST_F(ControllerTest, AControllerThatWentHearsNoNotices) {
    makeController();
    gBaseLogic.reset();
    // Must not reach the controller that is gone. Getting past this post without a crash is the
    // whole check.
    platform::NotificationCenter::shared().postNotification(
        platform::NotificationCenter::kAppEnterBackground);
    SUCCEED();
}

TEST_F(ControllerTest, TheWebGetGivesTheReplyOrNothing) {
    makeController();
    testing_support::HttpPeer peer;
    peer.reply("/ok", 200, R"({"status":1,"list":[1,2]})", "application/json");
    peer.reply("/missing", 404, R"({"status":1})", "application/json");
    peer.reply("/text", 200, "not json");
    testing_support::Pump pump(clock_);
    struct Case {
        std::string path;
        bool record;
    };
    // Of these replies only the 200 with JSON text gives a table. The 404 carries good JSON too
    // and still has to come out as nil.
    for (const auto& c : {Case{"/ok", true}, Case{"/missing", false}, Case{"/text", false}}) {
        SCOPED_TRACE(c.path);
        bool done = false;
        qor::Value reply = "untouched";
        gBaseLogic->HTTPGetdata(peer.url(c.path), 0, [&](const qor::Value& got) {
            done = true;
            reply = got;
        });
        // The callback writes to locals of this loop, so the pass must not end before it has run.
        ASSERT_TRUE(pump.until([&] { return done; }, c.path));
        EXPECT_EQ(reply.isTable(), c.record);
        EXPECT_EQ(reply.isNil(), !c.record);
    }
    bool done = false;
    // With 1 as the second argument the path goes with httpClient_url; the calls above passed 0
    // and a full address. The connection is expected to be refused, and the callback still has to
    // come, with nil.
    gBaseLogic->httpClient_url = "http://127.0.0.1:1";
    gBaseLogic->HTTPGetdata("/nothing", 1, [&](const qor::Value& got) {
        done = true;
        EXPECT_TRUE(got.isNil());
    });
    ASSERT_TRUE(pump.until([&] { return done; }, "refused"));
    EXPECT_TRUE(log_.contains("HTTP err"));
}

TEST_F(ControllerTest, TheWebGetOfAControllerThatWentIsDropped) {
    makeController();
    testing_support::HttpPeer peer;
    peer.reply("/ok", 200, R"({"status":1})", "application/json");
    testing_support::Pump pump(clock_);
    bool called = false;
    gBaseLogic->HTTPGetdata(peer.url("/ok"), 0, [&](const qor::Value&) { called = true; });
    // Lets the controller go right after the request was made. The two seconds of pumping give the
    // reply time to arrive, so a callback that was still kept would show.
    gBaseLogic.reset();
    pump.run(2.0);
    EXPECT_FALSE(called);
}

TEST_F(ControllerTest, ThePayListHasTheMatchingSmsRowAndTheStoreRows) {
    makeController();
    // simType counts when the list is loaded, so setting it after makeController() is in time.
    // Here 2 picks the SMS row with mid 201, and the two store rows follow; the rows count from 1.
    proxy_->simType = 2;
    const qor::Value rows = gBaseLogic->LoadpayList();
    ASSERT_EQ(rows.length(), 3);
    EXPECT_EQ(rows[1]["payTyp"].toText(), "SMS");
    EXPECT_EQ(rows[1]["mid"].toText(), "201");
    EXPECT_EQ(rows[1]["imgPrev"].toText(), "");
    EXPECT_EQ(rows[2]["payTyp"].toText(), "Normal");
    EXPECT_EQ(rows[2]["imgPrev"].toText(), "IAPAlipay");
    EXPECT_EQ(rows[3]["imgPrev"].toText(), "IAPAppStore");
    EXPECT_EQ(gBaseLogic->KDPluginManager->IAPSmsType, "IAPUnicomSms");
    EXPECT_TRUE(gBaseLogic->KDPluginManager->distributions.isTrue("quickpay"));
}

TEST_F(ControllerTest, AStoredPayMethodIsTheOneInUse) {
    platform::Preferences::shared().setInteger("UserPayMid", 102);
    makeController();
    proxy_->simType = 1;
    const qor::Value rows = gBaseLogic->LoadpayList();
    EXPECT_EQ(rows.length(), 2);
    EXPECT_FALSE(gBaseLogic->KDPluginManager->distributions.isTrue("quickpay"));
    EXPECT_EQ(gBaseLogic->KDPluginManager->IAPType, "IAPAppStore");
}

TEST_F(ControllerTest, AForcedCarrierGivesItsSmsRowAlone) {
    makeController();
    // The flag outweighs the simType of 0 set after it, and the store rows stay out of the list as
    // well.
    gBaseLogic->KDPluginManager->distributions.set("forceusesimtyp", "2");
    proxy_->simType = 0;
    const qor::Value rows = gBaseLogic->LoadpayList();
    ASSERT_EQ(rows.length(), 1);
    EXPECT_EQ(rows[1]["payTyp"].toText(), "SMS");
    EXPECT_TRUE(gBaseLogic->getPayMidList().sameTable(rows));
}

TEST_F(ControllerTest, ReviewOnIosOffersTheAppStoreAlone) {
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    makeController();
    gBaseLogic->KDPluginManager->distributions.set("ios_review", true);
    const qor::Value rows = gBaseLogic->LoadpayList();
    ASSERT_EQ(rows.length(), 1);
    EXPECT_EQ(rows[1]["imgPrev"].toText(), "IAPAppStore");
    EXPECT_EQ(gBaseLogic->KDPluginManager->IAPType, "IAPAppStore");
}

TEST_F(ControllerTest, WithoutNetworkTheStartReportsItAndStops) {
    platform::Device::shared().setNetworkReachable(false);
    makeController();
    gBaseLogic->run();
    EXPECT_EQ(lastPopupMessage(), "网络断开，请检查网络");
    // Past the 15 s after which lazy downloads begin, so a missing log line means that they were
    // not started rather than not yet due.
    clock_.advance(16);
    EXPECT_FALSE(log_.contains("LazyDownload"));
    EXPECT_FALSE(moduleMarvessaLobby::lobbyLogic()->hasEventListener("MSG_userName_rst_send"));
}

TEST_F(ControllerTest, OnWifiTheLazyDownloadsStartFifteenSecondsLater) {
    makeController();
    gBaseLogic->run();
    EXPECT_TRUE(lobbyWasAsked("getFunctionStatus"));
    EXPECT_TRUE(moduleMarvessaLobby::lobbyLogic()->hasEventListener("MSG_userName_rst_send"));
    clock_.advance(14.9);
    // Nothing is waiting to be downloaded here, so this log line is the sign that the lazy
    // downloads were started. The checks at 14.9 s and 15.0 s close in on the delay.
    EXPECT_FALSE(log_.contains("ResourceManager:NOTHING TO LazyDownload..."));
    clock_.advance(0.1);
    EXPECT_TRUE(log_.contains("ResourceManager:NOTHING TO LazyDownload..."));
}

TEST_F(ControllerTest, WithoutWifiNoLazyDownloads) {
    platform::Device::shared().setWifi(false);
    makeController();
    gBaseLogic->run();
    clock_.advance(16);
    EXPECT_FALSE(log_.contains("ResourceManager:NOTHING TO LazyDownload..."));
}

TEST_F(ControllerTest, OnTheDesktopTheStartUpPictureComesFirst) {
    std::filesystem::create_directories(resources_ + "/thirdparty");
    // copy_file does not make folders, so thirdparty has to be there first. The source path is
    // relative, so the test must run from the folder that holds qorFW.
    std::filesystem::copy_file("qorFW/core/res/images/TongYong/tongyong_title_test.png",
                               resources_ + "/thirdparty/startup.jpg");
    makeController();
    gBaseLogic->run();
    frames();
    ASSERT_TRUE(platform::Director::shared().runningScene());
    EXPECT_EQ(platform::Director::shared().runningScene()->name(), "StartupPicScene");
    EXPECT_FALSE(lobbyWasAsked("getFunctionStatus"));
    clock_.advance(2.0);
    EXPECT_TRUE(lobbyWasAsked("getFunctionStatus"));
}

TEST_F(ControllerTest, TheOfflineGameIsOfferedOnTheDesktopOnly) {
    writeHostConfig({{"openSingleGame", "1"}});
    makeController();
    gBaseLogic->run();
    frames();
    ASSERT_TRUE(platform::Director::shared().runningScene());
    EXPECT_EQ(platform::Director::shared().runningScene()->name(), "ChooseDanjiScene");
    EXPECT_FALSE(lobbyWasAsked("getFunctionStatus"));

    // The second start needs a clean stage and an emptied Director. The host config is not written
    // again, so the platform name is the setting that the test changes between the two starts.
    app::resetStage(app::StageReset::Everything);
    platform::Director::shared().reset();
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    makeController();
    gBaseLogic->run();
    EXPECT_TRUE(lobbyWasAsked("getFunctionStatus"));
}

TEST_F(ControllerTest, NoNetAlwaysShowsAMessage) {
    makeController();
    gBaseLogic->lobbyLogic->onNoNet(0, "");
    EXPECT_EQ(lastPopupMessage(), "网络断开，请检查网络");
    // An empty text gave the standard message above; a text that is passed in is shown as it is.
    gBaseLogic->lobbyLogic->onNoNet(0, "网络连接失败，请检查网络");
    EXPECT_EQ(lastPopupMessage(), "网络连接失败，请检查网络");
}

TEST_F(ControllerTest, InitStoresTheStartPreferences) {
    makeController();
    const auto& preferences = platform::Preferences::shared();
    EXPECT_EQ(preferences.getText("currGameInfo"), "0");
    EXPECT_EQ(preferences.getText("chargeCancel"), "0");
    EXPECT_EQ(gBaseLogic->inGamelist, -1);
    EXPECT_EQ(gBaseLogic->DownloadPath, folder_.path() + "/download/");
    // The counter starts from 0 and not from nil, so the first match added to it can be sent as
    // number 1.
    EXPECT_EQ(gBaseLogic->logCounter["yorf_matchCounter"], qor::Value(0));
}

}  // namespace
