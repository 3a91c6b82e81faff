// The phone-binding popup opened from the lobby's settings menu by a logged-in player: its boxes,
// the SMS code's countdown, the signed binding request at the web peer and what its reply shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/BindingLayer.h"
#include "platform/core/Crypto.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/HandlerPool.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"
#include "support/RecordingPluginProxy.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::BindingLayer;
using testing_support::HttpPeerRequest;

constexpr const char* kCodePath = "/official/web/get/phone/code";
constexpr const char* kBindPath = "/official/login2/new/gateway/phone/login";
// Both numbers have eleven digits and start with 1, which the phone box accepts. Two of them are
// needed so that overlapping bindings can be told apart by number.
constexpr const char* kPhone = "13800138000";
constexpr const char* kOtherPhone = "13900139000";
// Nine letters and digits: inside the 6 to 12 limit and without a space or underscore, so the
// password box accepts it and opens the code box.
constexpr const char* kPassword = "abc123XYZ";
constexpr const char* kCode = "246810";
// The build's placeholder binding key.
constexpr const char* kKey = "placeholder0bind0key0";
// 31 December 2016, 23:59:58 in the virtual clock's zone (UTC+8).
constexpr double kLastSecondsOf2016 = 1483199998;

// Brings each test to the lobby with both web paths answering success, and records the binding
// announcements in events_. The helpers use gtest's fatal assertions, which return only from the
// helper itself, so a failed helper doesn't end the test that called it.
class PhoneBinding : public ScenarioTest {
  protected:
    void SetUp() override {
        // Defaults only: a test that needs another outcome sets a new reply or route for the same
        // path before it presses the button.
        web_.reply(kCodePath, 200, R"({"ret":0})", "application/json");
        web_.reply(kBindPath, 200, R"({"ret":0})", "application/json");
        start({});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
        // The handler captures the shared pointer by value, so the vector it writes to lives as
        // long as the handler does, whatever happens to the fixture's own pointer.
        lobby().addLogicEvent(
            "MSG_get_bind_status",
            [events = events_](const Value& event) { events->push_back(event["message"]); }, pool_);
    }

    // The settings menu's binding entry, as the player taps it; the popup once it has come in.
    std::shared_ptr<BindingLayer> open() {
        // The same view takes both calls, because the binding entry is reached through the
        // settings menu. The result is null if the popup didn't come in or its view has another
        // type, so callers assert on it before use.
        const auto view = currentPage()->view;
        EXPECT_TRUE(view->call("onPressSetting"));
        EXPECT_TRUE(view->call("onPressBinding"));
        const auto page = openedPopup("BindingLayer");
        return page ? std::dynamic_pointer_cast<BindingLayer>(page->view) : nullptr;
    }
    bool closed() { return popupClosed("BindingLayer"); }

    // Types a new entry into the box and ends its editing, as the keyboard does.
    static void type(BindingLayer& view, int tag, const std::string& text) {
        const auto box = view.box(tag);
        ASSERT_TRUE(box);
        retype(*box, text);
    }
    // Goes in the order a player must follow: the password box stays disabled until the phone
    // number is valid.
    static void fill(BindingLayer& view, const std::string& phone, const std::string& password) {
        type(view, BindingLayer::cNodeModifyEditbox1Tag, phone);
        type(view, BindingLayer::cNodeModifyEditbox2Tag, password);
    }
    // An empty code is typed too, and ending that edit is enough to bring up the hint about the
    // code.
    static void fill(BindingLayer& view, const std::string& phone, const std::string& password,
                     const std::string& code) {
        fill(view, phone, password);
        type(view, BindingLayer::cNodeModifyEditbox3Tag, code);
    }

    // The common popup shows the text, once it has come in.
    bool says(std::string_view text) { return commonPopupSays(text, 2); }
    // Compares the path alone, without the query string, and copies matches in the order the peer
    // lists them, so several requests to one path can be counted and read by index.
    std::vector<HttpPeerRequest> requestsTo(const std::string& path) const {
        std::vector<HttpPeerRequest> found;
        for (const auto& request : web_.requests()) {
            if (request.path == path) {
                found.push_back(request);
            }
        }
        return found;
    }
    // Confirms valid entries in a new popup and waits for the popup to close.
    void bind(const std::string& phone) {
        // Returns once the popup has closed, which happens on sending and not on the reply.
        // Callers therefore wait separately for the request, the answer or the event.
        const auto view = open();
        ASSERT_TRUE(view);
        fill(*view, phone, kPassword, kCode);
        pressMember(*view, "btnConfirm");
        ASSERT_TRUE(closed());
    }

    // Holds the "message" part of each MSG_get_bind_status event, in order of arrival.
    std::shared_ptr<std::vector<Value>> events_ = std::make_shared<std::vector<Value>>();
    qorFW::HandlerPool pool_;
};

TEST_F(PhoneBinding, EachBoxOpensTheNextOnlyForAValidEntry) {
    const auto view = open();
    ASSERT_TRUE(view);
    // The boxes are fetched once and kept, so later checks read the state of the same objects
    // after each new entry.
    const auto password = view->box(BindingLayer::cNodeModifyEditbox2Tag);
    const auto code = view->box(BindingLayer::cNodeModifyEditbox3Tag);
    EXPECT_FALSE(password->isEnabled());
    EXPECT_FALSE(code->isEnabled());
    EXPECT_FALSE(memberEnabled(*view, "btnGetCode"));

    // Each entry breaks one rule: the first has eleven digits but starts with 2, the second starts
    // with 1 but has only ten digits.
    for (const char* wrong : {"23800138000", "1380013800"}) {
        type(*view, BindingLayer::cNodeModifyEditbox1Tag, wrong);
        EXPECT_TRUE(memberShown(*view, "QPhoneNode")) << wrong;
        EXPECT_EQ(memberLabel(*view, "descriptPhone"), "请输入正确的手机号码");
        EXPECT_FALSE(password->isEnabled());
        // The delete button depends on the box holding text, not on that text being valid.
        EXPECT_TRUE(memberShown(*view, "btnPhoneDelete"));
    }
    type(*view, BindingLayer::cNodeModifyEditbox1Tag, kPhone);
    EXPECT_FALSE(memberShown(*view, "QPhoneNode"));
    EXPECT_TRUE(password->isEnabled());

    struct Case {
        const char* entry;
        const char* hint;
    };
    // One entry for each rule: "abc12" is one character short, while the other two have seven
    // characters and so fail only for the space or the underscore.
    for (const Case& c : {Case{"abc12", "密码必须6~12个字符,请重新设定"},
                          Case{"abc 123", "密码不允许使用空格,请重新设定"},
                          Case{"abc_123", "密码只能使用英文与数字,请重新设定"}}) {
        type(*view, BindingLayer::cNodeModifyEditbox2Tag, c.entry);
        EXPECT_TRUE(memberShown(*view, "QPWDNode")) << c.entry;
        EXPECT_EQ(memberLabel(*view, "descriptPwd"), c.hint);
        EXPECT_FALSE(code->isEnabled());
        EXPECT_FALSE(memberEnabled(*view, "btnGetCode"));
    }
    // Exactly twelve characters, the longest password the hint allows.
    type(*view, BindingLayer::cNodeModifyEditbox2Tag, "abcdef123456");
    // The password shows masked; the phone number in clear.
    EXPECT_EQ(password->text(), "abcdef123456");
    EXPECT_EQ(password->displayedText().find("abcdef"), std::string::npos);
    EXPECT_NE(view->box(BindingLayer::cNodeModifyEditbox1Tag)->displayedText().find(kPhone),
              std::string::npos);
    EXPECT_FALSE(memberShown(*view, "QPWDNode"));
    EXPECT_TRUE(code->isEnabled());
    EXPECT_TRUE(memberEnabled(*view, "btnGetCode"));

    // An earlier box turned invalid again leaves the later ones open.
    type(*view, BindingLayer::cNodeModifyEditbox1Tag, "2");
    EXPECT_TRUE(password->isEnabled());
    EXPECT_TRUE(code->isEnabled());

    pressMember(*view, "btnPhoneDelete");
    EXPECT_EQ(view->box(BindingLayer::cNodeModifyEditbox1Tag)->text(), "");
    EXPECT_FALSE(memberShown(*view, "btnPhoneDelete"));

    // While the popup is open, another opening adds nothing.
    const auto page = popup("BindingLayer");
    // Calls the lobby directly, then gives a second popup time to appear. Both the open popup and
    // the lobby's bindingLayer must still be the very same page object.
    lobby().showBindingLayer();
    run(1);
    EXPECT_EQ(popup("BindingLayer"), page);
    EXPECT_EQ(lobby().bindingLayer, page);
}

TEST_F(PhoneBinding, AConfirmWithoutACodeSendsNothingAndStaysOpen) {
    const auto view = open();
    ASSERT_TRUE(view);
    fill(*view, kPhone, kPassword, "");
    EXPECT_TRUE(says("请输入有效的验证码!"));
    // The first hint has to be gone before confirming, or the check after the press would be met
    // by the old popup.
    popup("LobbyCommonPopupLayer")->view->call("onPressConfirm");
    ASSERT_TRUE(waitFor([this] { return !popup("LobbyCommonPopupLayer"); }, "the popup closed"));
    pressMember(*view, "btnConfirm");
    EXPECT_TRUE(says("请输入有效的验证码!"));
    EXPECT_TRUE(popup("BindingLayer"));
    EXPECT_TRUE(requestsTo(kBindPath).empty());
}

TEST_F(PhoneBinding, TheCountdownRunsFromFiftyNineToOneAndTheButtonIsBackAtSixty) {
    const auto view = open();
    ASSERT_TRUE(view);
    fill(*view, kPhone, kPassword);
    pressMember(*view, "btnGetCode");
    // A second tap in the same frame reaches a hidden button and starts nothing.
    view->onPressGetCode();
    EXPECT_FALSE(memberShown(*view, "btnGetCode"));
    EXPECT_TRUE(memberShown(*view, "time"));

    // Readings half a second after each tick.
    run(0.5);
    std::vector<std::string> counts;
    // With the half second already run, the readings fall at 1.5, 2.5 and so on up to 59.5
    // seconds. The first shows 60 - 1 = 59 and the last 60 - 59 = 1; the next second, at 60.5,
    // finds the button back.
    for (int second = 1; second < 60; ++second) {
        run(1.0);
        counts.push_back(memberLabel(*view, "time"));
    }
    EXPECT_EQ(counts.front(), "59");
    EXPECT_EQ(counts.back(), "1");
    EXPECT_TRUE(memberShown(*view, "time"));
    run(1.0);
    EXPECT_TRUE(memberShown(*view, "btnGetCode"));
    EXPECT_FALSE(memberShown(*view, "time"));
    // The label and the count return to 60, the value the next countdown starts from.
    EXPECT_EQ(memberLabel(*view, "time"), "60");
    EXPECT_EQ(BindingLayer::getCodeTime, 60);
    const auto sent = requestsTo(kCodePath);
    // One request for two taps: the second neither sent anything nor restarted the count.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].queryValue("phone"), kPhone);
    EXPECT_EQ(sent[0].queryValue("flag"), "bind");
}

TEST_F(PhoneBinding, ARefusedCodeShowsItsMessageAndBringsTheButtonBack) {
    web_.reply(kCodePath, 200, R"({"ret":-1,"msg":"该手机号已绑定其他账号"})", "application/json");
    const auto view = open();
    ASSERT_TRUE(view);
    fill(*view, kPhone, kPassword);
    pressMember(*view, "btnGetCode");
    ASSERT_TRUE(waitFor([this] { return requestsTo(kCodePath).size() == 1; }, "the code request"));
    EXPECT_TRUE(says("该手机号已绑定其他账号"));
    EXPECT_TRUE(memberShown(*view, "btnGetCode"));
    EXPECT_FALSE(memberShown(*view, "time"));
    // The refusal resets the count at once instead of letting it run down. getCodeTime is static,
    // so a leftover value would outlive this popup.
    EXPECT_EQ(BindingLayer::getCodeTime, 60);
}

TEST_F(PhoneBinding, AClosedPopupStopsItsCountdownAndALateReplyChangesNothing) {
    // The last argument makes the peer hold this reply until release(), so it can arrive after the
    // popup has closed.
    web_.route(kCodePath, [](const HttpPeerRequest&) {
        return jsonReply(200, R"({"ret":-1,"msg":"来晚了"})", true);
    });
    const auto view = open();
    ASSERT_TRUE(view);
    fill(*view, kPhone, kPassword);
    pressMember(*view, "btnGetCode");
    ASSERT_TRUE(waitFor([this] { return web_.heldCount() == 1; }, "the held code request"));
    // Lets the count drop below 60 first; otherwise the reset on closing would prove nothing.
    run(5);
    EXPECT_LT(BindingLayer::getCodeTime, 60);
    pressMember(*view, "btnClose");
    // Read straight after the press, before waiting for the popup to go: the close button itself
    // resets the count.
    EXPECT_EQ(BindingLayer::getCodeTime, 60);
    ASSERT_TRUE(closed());
    web_.release();
    ASSERT_TRUE(webAnswered(kCodePath));
    // Time enough for a late message or a surviving tick to show itself before both are ruled out.
    run(3);
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(BindingLayer::getCodeTime, 60);
}

TEST_F(PhoneBinding, TheRequestCarriesTheEntriesInOrderSignedOverTheirRawValues) {
    auto proxy = std::make_shared<testing_support::RecordingPluginProxy>();
    // The space, slash and ampersand all change under URL encoding, so the signature shows whether
    // it was taken over the raw or the encoded value.
    proxy->imei = "86 01/2&x";
    gBaseLogic->KDPluginManager->pluginProxy = proxy;
    gBaseLogic->KDPluginManager->frameworkVersion = proxy->frameworkVersion;
    const auto view = open();
    ASSERT_TRUE(view);
    fill(*view, kPhone, kPassword, kCode);
    // Set just before the press because the request carries the time. Two seconds later the stamp
    // would already read 20170101000000, and in UTC the hour would be 15.
    clock_.clock().setWallSeconds(kLastSecondsOf2016);
    pressMember(*view, "btnConfirm");
    // The popup closes as it sends.
    EXPECT_EQ(lobby().bindingPhoneNum, Value(kPhone));
    ASSERT_TRUE(closed());
    ASSERT_TRUE(waitFor([this] { return says("已经成功绑定到手机"); }, "the success text"));

    const auto sent = requestsTo(kBindPath);
    ASSERT_EQ(sent.size(), 1U);
    const auto& request = sent[0];
    const std::string guid = lobby().userData["ply_guid_"].toText();
    const std::string ticket = lobby().userData["ply_ticket_"].toText();
    // The password travels as its MD5 hex digest, and the signature covers that digest, not the
    // typed text.
    const std::string password = platform::crypto::md5Hex(kPassword);
    const std::string time = "20161231235958";
    const std::string pn = gBaseLogic->packageName;
    // The signed string has its own order, from pid to flag, with "#" and the key at the end. The
    // name and version parameters of the query aren't part of it.
    const std::string sign =
        platform::crypto::md5Hex("pid=" + guid + "&ticket=" + ticket + "&phone=" + kPhone +
                                 "&code=" + kCode + "&password=" + password + "&pn=" + pn +
                                 "&imei=86 01/2&x&time=" + time + "&flag=bind#" + kKey);
    // The whole target is compared, so a parameter that is moved, dropped or encoded differently
    // fails. The empty name is still sent, and the imei appears as 86%2001%2F2%26x.
    const std::string expected = std::string(kBindPath) + "?sign=" + sign + "&time=" + time +
                                 "&phone=" + kPhone + "&flag=bind&ticket=" + ticket +
                                 "&name=&imei=86%2001%2F2%26x&pn=" + pn + "&pid=" + guid +
                                 "&code=" + kCode + "&password=" + password + "&version=1.0.1";
    EXPECT_EQ(request.target, expected);

    ASSERT_EQ(events_->size(), 1U);
    // The announcement uses its own code: the service's ret 0 for success arrives here as 1.
    EXPECT_EQ((*events_)[0]["ret"], Value(1));
    EXPECT_EQ((*events_)[0]["phone"], Value(kPhone));
    EXPECT_TRUE(lobby().bindingPhoneNum.isNil());
    const auto lobbyView = currentPage()->view;
    // After a successful binding the lobby shows the logout button in place of the binding button.
    EXPECT_TRUE(lobbyView->member("btnLogout")->isVisible());
    EXPECT_FALSE(lobbyView->member("btnBinding")->isVisible());

    const std::string logged = log_.text();
    // Covers the derived values as well as the typed ones: neither the password's digest nor the
    // signature may reach the log.
    for (const std::string& secret : {std::string(kPassword), password, std::string(kPhone),
                                      std::string(kCode), ticket, sign}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
}

// Each row: the reply of the binding service, the flag noWebsiteInfo, and the text the common
// popup shows ("" for no popup).
TEST_F(PhoneBinding, TheReplyIsShownByItsOutcome) {
    struct Case {
        int status;
        const char* body;
        bool noWebsiteInfo;
        std::string text;
        bool announced;
    };
    // Without a msg the text is built from the phone number; with one, the service's own words are
    // shown, for success and refusal alike. A status of 500 or a body that isn't JSON counts as no
    // reply, even when the 500 carries ret 0.
    const Case cases[] = {
        {200, R"({"ret":0})", true, std::string("已经成功绑定到手机") + kPhone, true},
        {200, R"({"ret":0,"msg":"绑定成功，送您2万游戏币"})", false, "绑定成功，送您2万游戏币",
         true},
        {200, R"({"ret":-3,"msg":"验证码错误"})", false, "验证码错误", false},
        {500, R"({"ret":0})", false, "", false},
        {200, "<html>bound</html>", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        web_.reply(kBindPath, c.status, c.body, "application/json");
        gBaseLogic->KDPluginManager->distributions.set("noWebsiteInfo", c.noWebsiteInfo);
        events_->clear();
        // Requests pile up over the rows, so each row waits for one more than before: the third
        // starts at 2 and waits for 3.
        const std::size_t before = requestsTo(kBindPath).size();
        bind(kPhone);
        ASSERT_TRUE(waitFor([&] { return requestsTo(kBindPath).size() == before + 1; }, "sent"));
        if (c.text.empty()) {
            // Silence can only be judged once the answer has gone out and the lobby has had time
            // to react to it.
            ASSERT_TRUE(webAnswered(kBindPath, before + 1));
            run(2);
            EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
            // No reply: the binding stays noted as under way.
            EXPECT_EQ(lobby().bindingPhoneNum, Value(kPhone));
        } else {
            EXPECT_TRUE(says(c.text));
            EXPECT_TRUE(lobby().bindingPhoneNum.isNil());
        }
        EXPECT_EQ(events_->size(), c.announced ? 1U : 0U);
        // An open popup would carry over and could satisfy or spoil the next row's check.
        if (const auto shown = popup("LobbyCommonPopupLayer")) {
            shown->view->call("onPressConfirm");
            ASSERT_TRUE(
                waitFor([this] { return !popup("LobbyCommonPopupLayer"); }, "the popup closed"));
        }
    }
}

// The first reply comes after the second request: each is worded and announced with its own
// number, and the text still follows whether a binding is noted as under way.
TEST_F(PhoneBinding, TwoOverlappingBindingsAnnounceTheirOwnNumbers) {
    // Only the request for kPhone is held; the one for kOtherPhone is answered at once and so
    // overtakes it.
    web_.route(kBindPath, [](const HttpPeerRequest& request) {
        return jsonReply(200, R"({"ret":0})", request.queryValue("phone") == kPhone);
    });
    bind(kPhone);
    ASSERT_TRUE(waitFor([this] { return web_.heldCount() == 1; }, "the first binding held"));
    bind(kOtherPhone);
    ASSERT_TRUE(waitFor([this] { return events_->size() == 1; }, "the second reply"));
    EXPECT_TRUE(says(std::string("已经成功绑定到手机") + kOtherPhone));
    popup("LobbyCommonPopupLayer")->view->call("onPressConfirm");
    ASSERT_TRUE(waitFor([this] { return !popup("LobbyCommonPopupLayer"); }, "the popup closed"));
    web_.release();
    ASSERT_TRUE(waitFor([this] { return events_->size() == 2; }, "the first reply"));
    // The other reply has already cleared the noted number, so this one finds no binding under way
    // and gets the general text. Its event still carries kPhone, the number of its own request.
    EXPECT_TRUE(says("主人,您已经成功绑定了手机,密码丢失可访问官网"));
    EXPECT_EQ((*events_)[0]["phone"], Value(kOtherPhone));
    EXPECT_EQ((*events_)[1]["phone"], Value(kPhone));
}

}  // namespace
}  // namespace scenario_tests
