/*
 * Checks what the lobby does after a login: which popup its pending flags open, and what the web
 * replies for notices, pushes, rating, binding and phone codes change. The fixture points the
 * lobby's addresses at a local HttpPeer. A typical test sets a reply, calls a lobby method, runs
 * frames until the reply was handled and then compares the lobby's fields, the stored preferences,
 * the request received and the log. Preferences and the clock carry over between the cases of a
 * test, so a case sets what it depends on before its call.
 */
#include <gtest/gtest.h>

#include <string>

#include "buildGlobals/config.h"
#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/views/LobbyPlaceholderView.h"
#include "moduleMarvessaLobby/views/TaskTips.h"
#include "platform/core/Crypto.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"

namespace lobby_tests {
namespace {

constexpr const char* kJson = "application/json";
// 2026-01-01 08:00 in the clock's zone (UTC+8).
constexpr double kNewYear = 1767225600.0;
constexpr double kDay = 24 * 3600;

// The lobby after a login, with the web services of the post-login popups on an HttpPeer.
class PopupChain : public LobbyTest {
  protected:
    PopupChain() {
        session();
        gBaseLogic->ply_guid_ = kGuid;
        lobby().userData["ply_guid_"] = kGuid;
        lobby().userData["ply_ticket_"] = kTicket;
        lobby().userHasLogined = true;
        // The addresses are templates; the lobby puts the player's values in place of the names in
        // braces. The names differ between services, {packageName} in one and {pn} in others, so a
        // template here has to use those its sender fills in.
        app::URL = Value::record(
            {{"NoticeList", http_.url("/web/get/activity/notice")},
             {"PUSH_LIST", http_.url("/web/get/activity/push")},
             {"GETEVALUATE",
              http_.url("/login2/new/gateway/evaluate?pid={pid}&ticket={ticket}&mac={mac}&pn="
                        "{packageName}")},
             {"CHECKBINDINGPHINE",
              http_.url("/web/get/user/info?pid={pid}&ticket={ticket}&pn={pn}&version={version}")},
             {"GET_VERIFICATION_CODE",
              http_.url("/web/get/phone/code?sign={sign}&phone={phone}&flag={flag}&ticket={ticket}"
                        "&pn={pn}&pid={pid}&version={version}")}});
    }
    // The platform name is held by a shared device object, so it goes back to what it was before
    // ios() changed it.
    ~PopupChain() override {
        app::URL = Value();
        platform::Device::shared().setPlatformName(previousPlatform_);
    }

    // The peer keeps its requests over all cases of a test, so table tests take this count before
    // the call and wait for one more.
    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : http_.requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }
    // Later matches replace earlier ones, so the last request wins. With no match the result is a
    // default request, so callers wait for the request first.
    testing_support::HttpPeerRequest lastTo(const std::string& path) const {
        testing_support::HttpPeerRequest found;
        for (const auto& request : http_.requests()) {
            found = request.path == path ? request : found;
        }
        return found;
    }
    // True once the peer has the request, which says nothing about the reply being handled;
    // answered() waits for that.
    bool awaitRequest(const std::string& path, std::size_t count = 1) {
        return waitFor([&] { return requestsTo(path) >= count; }, path);
    }
    // Runs until the peer has had `count` requests for `path` and their answers were handled.
    bool answered(const std::string& path, std::size_t count = 1) {
        return pump_.untilAnswered(http_, path, count);
    }
    void ios() { platform::Device::shared().setPlatformName(platform::Device::kIos); }

    std::string previousPlatform_ = platform::Device::shared().platformName();
    testing_support::HttpPeer http_;
};

// ---- the chain

TEST_F(PopupChain, TheFirstPendingFlagWinsAndDropsTheOnesItOvershadows) {
    // The member pointer opened names the lobby field that must hold a page after the call. The
    // flags in dropped must be gone, not just 0. In the first case the login reward is not among
    // them, since it follows once the announcement closes.
    struct Case {
        const char* name;
        std::vector<const char*> flags;
        LobbyLogic::PagePtr LobbyLogic::*opened;
        std::vector<const char*> dropped;
    };
    const Case cases[] = {
        {"announcement first",
         {"isShowLobbyAnnouncement", "isShowDengLuJiangLi", "isShowAppStoreEvaluate"},
         &LobbyLogic::lobbyAnnouncementLayer,
         {"isShowAppStoreEvaluate"}},
        {"then the login reward",
         {"isShowDengLuJiangLi", "isShowFreeCoinLayer", "isShowAppStoreEvaluate"},
         &LobbyLogic::DengLuJiangLiLayer,
         {"isShowFreeCoinLayer", "isShowAppStoreEvaluate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gBaseLogic->sceneManager->removePopUps();
        frames(2);
        lobby().popupType_layer = Value::table();
        for (const char* flag : c.flags) {
            lobby().popupType_layer[flag] = 1;
        }
        lobby().showPopupTypeLayer();
        EXPECT_TRUE(lobby().*c.opened);
        for (const char* flag : c.dropped) {
            EXPECT_TRUE(lobby().popupType_layer[flag].isNil()) << flag;
        }
    }
}

TEST_F(PopupChain, TheFreeCoinStepAsksForTheReloadAndOpensNothing) {
    // The step sends its request to the lobby server, so a login comes first. The count is taken
    // after it, so a reload request sent during the login is not mistaken for this one.
    login();
    const std::size_t before = peer_.count("pt_cl_reload_user_data_req");
    lobby().popupType_layer = Value::record({{"isShowFreeCoinLayer", 1}});
    lobby().showPopupTypeLayer();
    ASSERT_TRUE(waitForRequest("pt_cl_reload_user_data_req", before + 1));
    EXPECT_TRUE(gBaseLogic->sceneManager->popUps().empty());
    EXPECT_EQ(lobby().popupType_layer["isShowFreeCoinLayer"], Value(1));
}

// ---- notices

TEST_F(PopupChain, TheNoticeDigestSetsTheAnnouncementOnlyForChangedRows) {
    http_.reply("/web/get/activity/notice", 200,
                R"({"notice":[{"anTitle":"a","anContent":"x","anTimeStr":"2026-01-01"},)"
                R"({"anTitle":"b","anContent":"y","anTimeStr":"2026-01-02"}]})",
                kJson);
    // The digest covers the player's id and the rows' times in order, here the id followed by
    // 2026-01-012026-01-02, and is stored under the id plus NoticeList. Titles and contents are
    // not part of it, so a changed title alone would not raise the flag.
    lobby().requestHTTPNoticeList(true);
    ASSERT_TRUE(waitFor([this] { return lobby().NoticeList.length() == 2; }, "the notices"));
    EXPECT_EQ(lobby().popupType_layer["isShowLobbyAnnouncement"], Value(1));
    const auto form = lastTo("/web/get/activity/notice");
    EXPECT_EQ(form.formValue("gameid"), "41");
    EXPECT_EQ(form.formValue("sign"),
              platform::crypto::md5Hex("gameid=41&key=" + app::OFFER_KEY()));
    EXPECT_EQ(platform::Preferences::shared().getText(std::string(kGuid) + "NoticeList"),
              platform::crypto::md5Hex(std::string(kGuid) + "2026-01-012026-01-02"));

    // The same rows: held, not fetched again, no flag.
    lobby().popupType_layer = Value::table();
    // The flags were emptied first, so one found after this call would have to come from it. The
    // list is already held, so the request count stays at 1.
    lobby().requestHTTPNoticeList(true);
    EXPECT_TRUE(lobby().popupType_layer["isShowLobbyAnnouncement"].isNil());
    EXPECT_EQ(requestsTo("/web/get/activity/notice"), 1u);

    // One changed time: the flag.
    lobby().NoticeList[2]["anTimeStr"] = "2026-01-03";
    lobby().requestHTTPNoticeList(true);
    EXPECT_EQ(lobby().popupType_layer["isShowLobbyAnnouncement"], Value(1));
    EXPECT_FALSE(log_.contains(app::OFFER_KEY()));
}

TEST_F(PopupChain, ANoticeReplyThatIsNotJsonLeavesTheListAbsent) {
    http_.reply("/web/get/activity/notice", 200, "<html>", "text/html");
    lobby().requestHTTPNoticeList(true);
    ASSERT_TRUE(answered("/web/get/activity/notice"));
    frames(10);
    EXPECT_TRUE(lobby().NoticeList.isNil());
    EXPECT_TRUE(lobby().popupType_layer["isShowLobbyAnnouncement"].isNil());
}

// ---- login reward

TEST_F(PopupChain, TheLoginRewardAnswerStoresTheDaysAndTheCoins) {
    // The applied rows fit the larger of today and stored + 1: 3 and 5 give 6, 5 and 3 give 5, 1
    // and 0 give 1. An award of 0 changes nothing, neither days, coins nor today_.
    struct Case {
        std::int64_t today;
        std::int64_t stored;
        std::int64_t money;
        std::int64_t expectedDays;
        bool applied;
    };
    // Coins are 64-bit: an award beyond what a float or a double holds exactly stays whole.
    for (const Case c : {Case{3, 5, 800, 6, true}, Case{5, 3, 800, 5, true},
                         Case{3, 5, 0, 5, false}, Case{1, 0, 9007199254740993, 1, true}}) {
        SCOPED_TRACE(c.today * 100 + c.money);
        auto& store = platform::Preferences::shared();
        store.setInteger(std::string(kGuid) + "_days", c.stored);
        lobby().userData["ply_login_award2_"] = nested({{"today_", c.today}});
        lobby().userData["ply_lobby_data_"] = nested({{"money_", 1}});
        lobby().onSocketMessage(
            record("pt_lc_get_continuous_game_award_ack", {{"ret_", 0}, {"money_", c.money}}));
        EXPECT_EQ(store.getInteger(std::string(kGuid) + "_days", 0), c.expectedDays);
        // The reply's money_ is the new total, not an amount to add: 1 becomes 800, not 801. The
        // last case is 2^53 + 1, which a double would round to a neighbour.
        EXPECT_EQ(lobby().userData["ply_lobby_data_"]["money_"], Value(c.applied ? c.money : 1));
        EXPECT_EQ(lobby().userData["ply_login_award2_"]["today_"], Value(c.applied ? 0 : c.today));
    }
}

// ---- rating

TEST_F(PopupChain, TheRatingRuleComparesTheDateNumbers) {
    ios();
    http_.reply("/login2/new/gateway/evaluate", 200, R"({"ret":0,"url":"http://rate.example/"})",
                kJson);
    struct Case {
        const char* stored;
        double wall;  // the day of the check
        bool asked;
    };
    // 2026-01-01, 2026-01-08 and 2026-01-09 at 08:00 local.
    const Case cases[] = {{"-1.0", kNewYear, true},
                          {"20260101", kNewYear + 7 * kDay, false},
                          {"20260101", kNewYear + 8 * kDay, true},
                          {"20251231", kNewYear, true}};
    // Dates are compared as numbers of the form yyyymmdd, not as days. 20260108 - 20260101 = 7
    // does not ask, a difference of 8 does. From 20251231 to 20260101 is one day but a difference
    // of 8870, so it asks. The stored -1.0 lies far below any date and asks too.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.wall));
        clock_.clock().setWallSeconds(c.wall);
        platform::Preferences::shared().setText("evaluate_time", c.stored);
        const std::size_t before = requestsTo("/login2/new/gateway/evaluate");
        lobby().judgeAppStoreEvaluate();
        if (c.asked) {
            ASSERT_TRUE(awaitRequest("/login2/new/gateway/evaluate", before + 1));
            EXPECT_NE(platform::Preferences::shared().getText("evaluate_time"), c.stored);
        } else {
            frames(5);
            EXPECT_EQ(requestsTo("/login2/new/gateway/evaluate"), before);
        }
    }
    ASSERT_TRUE(waitFor([this] { return lobby().lobbyCommonPopupLayer != nullptr; }, "prompt"));
    const Value param = lobby().lobbyCommonPopupLayer->initParam;
    EXPECT_EQ(param["msg"], Value("亲,帮我们去点个赞吧~点赞会有好运的哦~"));
    EXPECT_EQ(param["btnConfirmText"], Value("去点赞"));
    EXPECT_EQ(param["btnCancleText"], Value("残忍拒绝"));
    EXPECT_EQ(param["url"], Value("http://rate.example/"));
    EXPECT_FALSE(log_.contains(kTicket));
}

TEST_F(PopupChain, TheRatingRuleAsksNothingOffIosOrForANewAccount) {
    // Tried first on the platform the test starts with, then on iOS for a newly registered
    // account. Neither call may store a date, since a stored one would put off the next question.
    lobby().judgeAppStoreEvaluate();
    ios();
    gBaseLogic->bRegiLogin = true;
    lobby().judgeAppStoreEvaluate();
    frames(5);
    EXPECT_EQ(http_.requestCount(), 0u);
    EXPECT_FALSE(platform::Preferences::shared().has("evaluate_time"));
}

// ---- push list

TEST_F(PopupChain, ThePushListKeepsTheItemsNotShownYet) {
    const double later = kNewYear + 30 * kDay;
    gBaseLogic->setSingleTuiSongInfo(
        Value::array({nested({{"pushNo", "s-old"}, {"endTime", later}})}));
    gBaseLogic->setCycleTuiSongInfo(Value::array(
        {nested({{"pushNo", "d-today"}, {"lastTime", kNewYear}, {"endTime", later}}),
         nested({{"pushNo", "d-yesterday"}, {"lastTime", kNewYear - kDay}, {"endTime", later}})}));
    // Of the six items two remain, in the reply's order. s-old is in the single store, d-today was
    // already shown on the clock's day, and pushType 2 and type 3 are left out. d-yesterday stays
    // because an item of pushType 1 may come back on another day.
    http_.reply("/web/get/activity/push", 200,
                R"({"ret":0,"globalParms":{"title":"g"},"pushInfo":[)"
                R"({"pushNo":"s-old","pushType":0,"type":0},)"
                R"({"pushNo":"s-new","pushType":0,"type":0,"content":"a"},)"
                R"({"pushNo":"d-today","pushType":1,"type":0},)"
                R"({"pushNo":"d-yesterday","pushType":1,"type":2},)"
                R"({"pushNo":"other","pushType":2,"type":0},)"
                R"({"pushNo":"type3","pushType":0,"type":3}]})",
                kJson);
    listen("MSG_TUISONG_SHOWDIALOG");
    lobby().gettuiSongData();
    ASSERT_TRUE(waitFor([this] { return heard("MSG_TUISONG_SHOWDIALOG").size() == 1; }, "event"));
    ASSERT_EQ(lobby().tuiSongData.length(), 2);
    EXPECT_EQ(lobby().tuiSongData[1]["pushNo"], Value("s-new"));
    EXPECT_EQ(lobby().tuiSongData[2]["pushNo"], Value("d-yesterday"));
    EXPECT_EQ(lobby().tuiSongData["globalParms"]["title"], Value("g"));
    const auto form = lastTo("/web/get/activity/push");
    EXPECT_EQ(form.formValue("pid"), kGuid);
    EXPECT_EQ(form.formValue("version"), "1.0.1.2");
}

TEST_F(PopupChain, APushListWithNothingToShowOrAFailureRaisesNothing) {
    // Three ways to end without an event: the one item is filtered out, the service answers with a
    // ret of -2, or the body cannot be read. In each the list stays nil, not an empty table.
    for (const char* body : {R"({"ret":0,"pushInfo":[{"pushNo":"x","pushType":2,"type":0}]})",
                             R"({"ret":-2})", "not json"}) {
        SCOPED_TRACE(body);
        http_.reply("/web/get/activity/push", 200, body, kJson);
        listen("MSG_TUISONG_SHOWDIALOG");
        const std::size_t before = requestsTo("/web/get/activity/push");
        lobby().gettuiSongData();
        ASSERT_TRUE(answered("/web/get/activity/push", before + 1));
        frames(10);
        EXPECT_TRUE(lobby().tuiSongData.isNil());
        EXPECT_TRUE(heard("MSG_TUISONG_SHOWDIALOG").empty());
    }
    EXPECT_TRUE(log_.contains("用户未登录"));
    EXPECT_FALSE(log_.contains(kTicket));
}

TEST_F(PopupChain, AFirstPictureThatFailsKeepsTheListUnannounced) {
    // The peer has no reply set for /missing.png, so the first item's picture cannot be fetched.
    // The list is stored all the same, but the event is withheld.
    http_.reply("/web/get/activity/push", 200,
                R"({"ret":0,"pushInfo":[{"pushNo":"p","pushType":0,"type":1,"content":")" +
                    http_.url("/missing.png") + R"("}]})",
                kJson);
    listen("MSG_TUISONG_SHOWDIALOG");
    lobby().gettuiSongData();
    ASSERT_TRUE(waitFor([this] { return lobby().tuiSongData.isTable(); }, "the list"));
    frames(20);
    EXPECT_TRUE(heard("MSG_TUISONG_SHOWDIALOG").empty());
}

// ---- assistant

TEST_F(PopupChain, TheEntertainmentTipIsCountedThreeTimesADay) {
    auto& store = platform::Preferences::shared();
    const std::string count = std::string("YuLeTingTiShi") + kGuid;
    // The stored count is 0 after the first tip, so 2 stands for the third. The fourth call on the
    // same day leaves it at 2.
    for (const char* expected : {"0", "1", "2", "2"}) {
        lobby().judgeShowAssistantTips(3, 2);
        EXPECT_EQ(store.getText(count), expected);
    }
    EXPECT_EQ(store.getText("YuLeTingTiShiTime"), "20260101");
    // The next day starts again.
    clock_.clock().setWallSeconds(kNewYear + kDay);
    lobby().judgeShowAssistantTips(3, 2);
    EXPECT_EQ(store.getText(count), "0");
    EXPECT_EQ(store.getText("YuLeTingTiShiTime"), "20260102");
}

TEST_F(PopupChain, TheGuideIsOfferedOnceWhenAPageIsConfigured) {
    // Without a configured page the offer is refused and not marked as made, or the next call
    // would be refused too.
    EXPECT_FALSE(lobby().showAssistantLayer(Value(true), Value(0)));
    gBaseLogic->KDPluginManager->distributions.set("mainGameGuideFileName", "GuideMain");
    EXPECT_TRUE(lobby().showAssistantLayer(Value(true), Value(0)));
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateInNewbieGuide));
    EXPECT_FALSE(lobby().showAssistantLayer(Value(true), Value(0)));
    EXPECT_EQ(platform::Preferences::shared().getText(std::string("XinShouTiShi0") + kGuid), "1");
}

// The guide's page name comes from the host configuration: a name that is no page gets the
// empty screen, and a name of a real page keeps that page for the rest of the run.
TEST_F(PopupChain, AGuideNamedAfterARealPageLeavesThatPageInPlace) {
    const struct {
        const char* name;
        bool placeholder;
    } cases[] = {{"GuideMain", true}, {"TaskTips", false}};
    auto& registry = qorFW::PageRegistry::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first pass leaves its mark in the preferences, and with it the second would be
        // refused.
        platform::Preferences::shared().erase(std::string("XinShouTiShi0") + kGuid);
        gBaseLogic->KDPluginManager->distributions.set("mainGameGuideFileName", c.name);
        ASSERT_TRUE(lobby().showAssistantLayer(Value(true), Value(0)));
        frames(5);
        // The registry is asked for the name directly, so the view's type shows what is registered
        // under it: the empty screen for GuideMain, the page itself for TaskTips.
        const auto view = registry.makeView("moduleMarvessaLobby", c.name, Value::table());
        EXPECT_EQ(
            std::dynamic_pointer_cast<moduleMarvessaLobby::LobbyPlaceholderView>(view) != nullptr,
            c.placeholder);
        EXPECT_EQ(std::dynamic_pointer_cast<moduleMarvessaLobby::TaskTips>(view) != nullptr,
                  !c.placeholder);
    }
}

// ---- binding

TEST_F(PopupChain, BindingRepliesKeepTheRewardAndRaiseTheStatus) {
    struct Case {
        const char* body;
        bool event;
        std::int64_t reward;
    };
    // The rows build on each other: a reply without bindReward, or one that is no JSON, keeps the
    // reward of the row before. Reordering them changes the expected numbers.
    const Case cases[] = {{R"({"ret":1,"phone":"13800000000","bindReward":80000})", true, 80000},
                          {R"({"ret":0})", true, 80000},
                          {R"({"ret":2,"bindReward":60000})", true, 60000},
                          {"not json", false, 60000}};
    listen("MSG_get_bind_status");
    std::size_t events = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        http_.reply("/web/get/user/info", 200, c.body, kJson);
        gBaseLogic->sceneManager->blockUI();
        const std::size_t before = requestsTo("/web/get/user/info");
        lobby().judgeShowBindingAssistant(1);
        ASSERT_TRUE(answered("/web/get/user/info", before + 1));
        // heard() gives all events since listen(), so the expected number grows over the rows.
        events += c.event ? 1 : 0;
        ASSERT_TRUE(waitFor([&] { return !gBaseLogic->sceneManager->inBlockUI; }, "the mask"));
        frames(10);
        EXPECT_FALSE(gBaseLogic->sceneManager->inBlockUI);
        EXPECT_EQ(heard("MSG_get_bind_status").size(), events);
        EXPECT_EQ(lobby().bindReward, c.reward);
    }
    const auto sent = lastTo("/web/get/user/info");
    EXPECT_EQ(sent.queryValue("pid"), kGuid);
    EXPECT_EQ(sent.queryValue("version"), "1.0.1");
    EXPECT_FALSE(log_.contains(kTicket));
}

TEST_F(PopupChain, ReviewModeSendsNoBindingCheck) {
    gBaseLogic->KDPluginManager->distributions.set("ios_review", true);
    lobby().judgeShowBindingAssistant(1);
    frames(5);
    EXPECT_EQ(http_.requestCount(), 0u);
}

TEST_F(PopupChain, TheCodeRequestSignsRawValuesAndSendsThemEncoded) {
    http_.reply("/web/get/phone/code", 200, R"({"ret":0})", kJson);
    struct Case {
        bool loggedIn;
        std::string pid;
        std::string ticket;
    };
    // Without user data the request still goes out, with pid 0 and an empty ticket, and the
    // signature is made from these same values.
    for (const Case& c : {Case{true, kGuid, kTicket}, Case{false, "0", ""}}) {
        SCOPED_TRACE(c.pid);
        if (!c.loggedIn) {
            lobby().userData = Value::table();
        }
        Value answered;
        // Sent without encoding, the & would end the phone value and x would arrive as a parameter
        // of its own.
        const std::string phone = "13800000000&x=1";
        lobby().getMoblieBindCode(phone, "bind", [&answered](const Value& r) { answered = r; });
        // The callback writes to a local by reference, so it has to have run before the loop moves
        // on and that local is gone.
        ASSERT_TRUE(waitFor([&] { return answered.isTable(); }, "the reply"));
        const auto sent = lastTo("/web/get/phone/code");
        EXPECT_EQ(sent.queryValue("phone"), phone);
        EXPECT_EQ(sent.query.count("x"), 0u);
        EXPECT_EQ(sent.queryValue("pid"), c.pid);
        EXPECT_EQ(sent.queryValue("ticket"), c.ticket);
        // The signature is an MD5 over the unencoded phone and the other fields in a fixed order,
        // with the key last. Another order or an encoded value would give another hash.
        EXPECT_EQ(sent.queryValue("sign"),
                  platform::crypto::md5Hex(
                      "pid=" + c.pid + "&ticket=" + c.ticket + "&pn=" + gBaseLogic->packageName +
                      "&version=1.0.1&phone=" + phone + "&flag=bind&key=" + app::BIND_CODE_KEY()));
        EXPECT_FALSE(log_.contains(phone));
        EXPECT_FALSE(log_.contains(app::BIND_CODE_KEY()));
    }
}

TEST_F(PopupChain, TheLotteryWithoutAnAddressOnlySaysSo) {
    // The fixture's app::URL has no entry for the lottery, so the call ends with a log line and no
    // request.
    lobby().requestHTTPLottery(3);
    EXPECT_TRUE(log_.contains("lottery exchange: no address is set"));
    EXPECT_EQ(http_.requestCount(), 0u);
}

}  // namespace
}  // namespace lobby_tests
