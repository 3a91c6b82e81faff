// The phone-account popup opened from the login choice of a first start: the login with its
// session results as the desktop substitute hands them, the image code, the password reset and
// the checks of both tabs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopResults.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/DengLuShouJiLayer.h"
#include "platform/core/Json.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "qorFW/BaseFunctions/HashedRecords.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutOwner.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"
#include "support/RecordingPluginProxy.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::DengLuShouJiLayer;

constexpr const char* kImagePath = "/official/login2/new/gateway/validate/code";
constexpr const char* kCodePath = "/official/web/get/phone/code";
constexpr const char* kPhone = "13800138000";
constexpr const char* kPassword = "abc123XYZ";

// Binary mode keeps the image bytes unchanged on the way into the reply. A file that cannot be
// opened gives an empty string here, not an error, so a wrong path shows up only later, as a
// picture that never appears.
std::string pictureBytes() {
    // parent_path() drops the last component of the resource root, so tools/ is looked up beside
    // that directory. A root ending in a slash would lose only the slash.
    const auto file = std::filesystem::path(QOR_RESOURCE_ROOT).parent_path() /
                      "tools/web-services/phone_verify.png";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every test starts with the login choice on screen and good answers set for the image and the SMS
// code. A test that needs another answer replaces the reply itself. The logins are answered by the
// desktop substitute unless the test calls recordLogins().
class PhoneLogin : public ScenarioTest {
  protected:
    void SetUp() override {
        // Both replies are in place before start(), so the client never runs without them.
        web_.reply(kImagePath, 200, pictureBytes(), "image/png");
        web_.reply(kCodePath, 200, R"({"ret":0})", "application/json");
        start({.hostFlags = {}});
        // A fatal failure in SetUp keeps the test body from running, so the tests may take the
        // login choice as open.
        ASSERT_TRUE(
            waitFor([this] { return popup("LoginSelectedLayer") != nullptr; }, "the login choice"));
    }

    // The login choice's phone button, as the player taps it; the popup once it has come in.
    std::shared_ptr<DengLuShouJiLayer> openFromChoice() {
        // ASSERT macros need a function returning void, so a missing button is reported with
        // EXPECT and handed on as null. The callers must assert on the result before using it.
        const auto button = sessionButton("手机登录");
        EXPECT_TRUE(button);
        if (!button) {
            return nullptr;
        }
        tap(*button);
        return shownPopup();
    }
    // Null means either that the popup did not come or that its view has another type.
    std::shared_ptr<DengLuShouJiLayer> shownPopup() {
        const auto page = openedPopup("DengLuShouJiLayer");
        return page ? std::dynamic_pointer_cast<DengLuShouJiLayer>(page->view) : nullptr;
    }
    bool closed() { return popupClosed("DengLuShouJiLayer"); }
    // Plugs in a recording proxy, so that no substitute answers the logins.
    std::shared_ptr<testing_support::RecordingPluginProxy> recordLogins() {
        // Has to be called before the login is pressed. The recorder only notes the calls, so the
        // test itself must hand in a session result when the client should get one. The framework
        // version is set along with the proxy so that the manager and the proxy agree.
        auto proxy = std::make_shared<testing_support::RecordingPluginProxy>();
        gBaseLogic->KDPluginManager->pluginProxy = proxy;
        gBaseLogic->KDPluginManager->frameworkVersion = proxy->frameworkVersion;
        return proxy;
    }

    // A missing field is a fatal failure that leaves only this helper; the calling test runs on
    // with the field untouched.
    static void type(DengLuShouJiLayer& view, const char* holder, const std::string& text) {
        const auto box = view.field(holder);
        ASSERT_TRUE(box) << holder;
        retype(*box, text);
    }
    // The common popup shows the text, once it has come in.
    bool says(std::string_view text) { return commonPopupSays(text, 2); }
    // With no popup open nothing is pressed and the wait's condition holds from the start, so the
    // result is true.
    bool dismiss() {
        const auto page = popup("LobbyCommonPopupLayer");
        if (page) {
            page->view->call("onPressConfirm");
        }
        // Waiting until the popup has gone keeps a later says() from matching the text of this
        // one.
        return waitFor([this] { return !popup("LobbyCommonPopupLayer"); }, "the popup closed");
    }
    // Compares the whole path and counts from the start of the record. A test that cares about one
    // step takes the count before it and looks for the difference.
    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : web_.requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }
};

// Runs against the desktop substitute, so the result arrives by itself some time after the press.
TEST_F(PhoneLogin, ThePhoneButtonLogsInUnderTheWaitMaskAndReachesTheLobby) {
    const auto view = openFromChoice();
    ASSERT_TRUE(view);
    EXPECT_FALSE(popup("LoginSelectedLayer"));
    // needCode is not set on a first attempt, so the image code row stays hidden.
    EXPECT_FALSE(memberShown(*view, "nd_code"));
    type(*view, "input1", kPhone);
    type(*view, "input2", kPassword);
    pressMember(*view, "btnLogin");
    EXPECT_TRUE(waitMask());
    ASSERT_TRUE(closed());
    // The popup goes before the login is finished: the mask must still cover the client while the
    // lobby is not yet reached.
    EXPECT_TRUE(waitMask());
    EXPECT_FALSE(inLobby());
    ASSERT_TRUE(
        waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; }, "the lobby"));
    // Exactly one, so a login carried out twice would fail here.
    EXPECT_EQ(lobby_->count("pt_cl_verify_ticket_req"), 1U);
    // The fallback of -1 tells a status that was never stored from a stored 0.
    EXPECT_EQ(platform::Preferences::shared().getInteger("SessionPhoneLoginStatus", -1), 0);
    // The number and password of an attempt are dropped once it succeeds. After a failed one they
    // refill the popup, as the next test shows.
    EXPECT_FALSE(gBaseLogic->phoneNumber);
    EXPECT_FALSE(gBaseLogic->phonePassword);
    EXPECT_FALSE(waitMask());
    // Neither the password nor the phone number may reach the log in plain text.
    EXPECT_EQ(log_.text().find(kPassword), std::string::npos);
    EXPECT_EQ(log_.text().find(kPhone), std::string::npos);
}

// The recorder sends no result, so the test can look at the sent record first and then hand in the
// failure itself.
TEST_F(PhoneLogin, AFailedLoginReopensThePopupRefilledWithAnImageCode) {
    const auto proxy = recordLogins();
    const auto view = openFromChoice();
    ASSERT_TRUE(view);
    type(*view, "input1", kPhone);
    type(*view, "input2", kPassword);
    pressMember(*view, "btnLogin");
    ASSERT_TRUE(closed());
    const auto sent = proxy->callsOf("userItemsLogin");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].record["phonenumber"], Value(kPhone));
    EXPECT_EQ(sent[0].record["password"], Value(kPassword));
    EXPECT_EQ(sent[0].record["flag"], Value("login"));
    EXPECT_EQ(sent[0].record["showCode"], Value("0"));
    // The key must be absent, not merely empty, while no image code is asked for.
    EXPECT_FALSE(sent[0].record.has("logincode"));
    std::size_t loginEvents = 0;
    for (const auto& call : proxy->callsOf("logEvent")) {
        // The argument count is tested first, so the two index accesses stay in range for log
        // events of another shape.
        const bool phone =
            call.arguments.size() == 3 && call.arguments[1] == "loginType" &&
            qor::fromJson(call.arguments[2]).value["loginType"] == Value("SessionPhone");
        loginEvents += phone ? 1 : 0;
    }
    EXPECT_EQ(loginEvents, 1U);

    // Handed over half a second later, as a result from outside would come in after the press has
    // returned. The sessionInfo is a record here; the failed reset below hands an empty text
    // instead.
    app::handToControllerLater(app::DesktopResult::Session,
                               Value::record({{"SessionResultCode", -100},
                                              {"msg", "密码错误，请重新输入"},
                                              {"sessionInfo", Value::record({{"ret", "-98"}})}}),
                               0.5);
    ASSERT_TRUE(says("密码错误，请重新输入"));
    EXPECT_FALSE(waitMask());
    EXPECT_TRUE(gBaseLogic->needCode);
    // Taken before the confirm press, because that press reopens the popup and with it fetches the
    // image. The wait below then asks for exactly one request more.
    const std::size_t fetched = requestsTo(kImagePath);
    popup("LobbyCommonPopupLayer")->view->call("onPressConfirm");

    const auto again = shownPopup();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->field("input1")->text(), kPhone);
    EXPECT_EQ(again->field("input2")->text(), kPassword);
    EXPECT_TRUE(memberShown(*again, "nd_code"));
    ASSERT_TRUE(waitFor([&] { return requestsTo(kImagePath) == fetched + 1; }, "the image"));
    const auto picture = std::dynamic_pointer_cast<platform::Sprite>(again->member("spt_code"));
    // The request being seen does not mean that the answer has been turned into a texture, so this
    // needs a wait of its own.
    ASSERT_TRUE(waitFor([&] { return picture->texture() != nullptr; }, "the image shown"));
    // A picture 64 wide at scale 2 covers 128 units of its parent.
    EXPECT_EQ(picture->contentSize().width, 64);
    EXPECT_EQ(picture->scale(), 2);

    // With the code row shown, an empty code stops the login in the popup: the proxy still has the
    // one call from before.
    pressMember(*again, "btnLogin");
    EXPECT_TRUE(says("请输入验证码！"));
    EXPECT_EQ(proxy->callsOf("userItemsLogin").size(), 1U);
    ASSERT_TRUE(dismiss());
    type(*again, "input3", "K7QP");
    pressMember(*again, "btnLogin");
    // The recorder keeps the earlier call too, so the retry is at index 1. It differs from the
    // first in carrying logincode and in showCode being "1".
    const auto retried = proxy->callsOf("userItemsLogin");
    ASSERT_EQ(retried.size(), 2U);
    EXPECT_EQ(retried[1].record["logincode"], Value("K7QP"));
    EXPECT_EQ(retried[1].record["showCode"], Value("1"));
    EXPECT_EQ(log_.text().find("K7QP"), std::string::npos);
}

// No recorder here: the substitute answers both the reset and the login that follows it.
TEST_F(PhoneLogin, ADoneResetLogsInAgainAndItsBoxClosesThePopup) {
    const auto view = openFromChoice();
    ASSERT_TRUE(view);
    type(*view, "input1", kPhone);
    pressMember(*view, "btnFindPWD");
    EXPECT_EQ(view->showtab(), DengLuShouJiLayer::kFindPasswordTab);
    // The number typed on the login tab is carried over to the reset tab.
    EXPECT_EQ(view->field("input4")->text(), kPhone);
    type(*view, "input5", "newPass99");
    type(*view, "input6", "135790");
    pressMember(*view, "btnMimaConfirm");
    // Unlike a login, the reset puts up no wait mask; the mask comes only with the login started
    // from the box.
    EXPECT_FALSE(waitMask());
    const auto page = currentPage();
    ASSERT_TRUE(waitFor([&] { return page->view->currentPopBox() != nullptr; }, "the reset box"));
    // The extra second shows that the popup stays open under the box and does not close by itself.
    run(1);
    EXPECT_TRUE(popup("DengLuShouJiLayer"));
    EXPECT_TRUE(treeHasText(*page->view->nodePopBox.lock(), "重置密码成功"));
    // Confirming the box starts the login with the new password, so from here the order is that of
    // a plain login: mask, closed popup, lobby.
    page->view->currentPopBox()->call("onPressConfirm");
    EXPECT_TRUE(waitMask());
    ASSERT_TRUE(closed());
    ASSERT_TRUE(
        waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; }, "the lobby"));
    EXPECT_EQ(log_.text().find("newPass99"), std::string::npos);
    EXPECT_EQ(log_.text().find("135790"), std::string::npos);
}

// The popup stays open on this failure, so the same view is read before and after. The password on
// the hidden login tab is emptied as well, while the phone number is kept for another try.
TEST_F(PhoneLogin, AFailedResetEmptiesThePasswordsOfTheOpenPopup) {
    recordLogins();
    const auto view = openFromChoice();
    ASSERT_TRUE(view);
    type(*view, "input2", kPassword);
    pressMember(*view, "btnFindPWD");
    type(*view, "input4", kPhone);
    type(*view, "input5", "newPass99");
    type(*view, "input6", "135790");
    pressMember(*view, "btnMimaConfirm");
    app::handToControllerLater(
        app::DesktopResult::Session,
        Value::record({{"SessionResultCode", -100}, {"msg", "验证码错误"}, {"sessionInfo", ""}}),
        0.5);
    ASSERT_TRUE(says("验证码错误"));
    EXPECT_TRUE(popup("DengLuShouJiLayer"));
    EXPECT_EQ(view->field("input2")->text(), "");
    EXPECT_EQ(view->field("input5")->text(), "");
    EXPECT_EQ(view->field("input4")->text(), kPhone);
}

// Each row: the password typed, its live error ("" none) and the text of a login with it.
TEST_F(PhoneLogin, ThePasswordIsCheckedLiveAndOnLogin) {
    recordLogins();
    const auto view = openFromChoice();
    ASSERT_TRUE(view);
    type(*view, "input1", kPhone);
    struct Case {
        std::string password;
        const char* live;
        const char* submit;
    };
    // On login, lengths 0, 5 and 13 give the range text, while the two passwords of six characters
    // with a space or an underscore give the plain request for a password. The live texts divide
    // differently: an empty field gets the text about letters and digits, not the one about being
    // too short.
    const Case cases[] = {
        {"", "*密码只能使用英文与数字，请重新设定", "输入的密码须在6-12位之间哦！"},
        {"abc 12", "*密码不允许使用空格，请重新设定", "请输入密码！"},
        {"abc_12", "*密码只能使用英文与数字，请重新设定", "请输入密码！"},
        {"abc12", "*密码太短：密码必须6~12个字符，请重新设定", "输入的密码须在6-12位之间哦！"},
        {"abcdef1234567", "*密码太长：密码必须6~12个字符，请重新设定",
         "输入的密码须在6-12位之间哦！"},
    };
    const auto box = view->field("input2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        // Thirteen bytes only come in as text set by code: the field cuts typing at twelve.
        box->setText(c.password);
        // An editing round with the text already in place runs the live check.
        box->beginEditing();
        box->endEditing();
        EXPECT_TRUE(memberShown(*view, "error2"));
        EXPECT_EQ(memberLabel(*view, "error2"), c.live);
        pressMember(*view, "btnLogin");
        EXPECT_TRUE(says(c.submit));
        // Neighbouring rows share their login text, such as the second and third. A popup left
        // open would let the next row pass on the old one.
        ASSERT_TRUE(dismiss());
    }
    type(*view, "input2", "abc123");
    EXPECT_FALSE(memberShown(*view, "error2"));
    EXPECT_TRUE(gBaseLogic->KDPluginManager->pluginProxy);
    // The return value of recordLogins() was not kept, so the recorder is fetched back from the
    // plugin manager. None of the refused passwords may have reached it.
    EXPECT_TRUE(std::dynamic_pointer_cast<testing_support::RecordingPluginProxy>(
                    gBaseLogic->KDPluginManager->pluginProxy)
                    ->callsOf("userItemsLogin")
                    .empty());
}

TEST_F(PhoneLogin, APhoneNumberIsCheckedLiveAndOnLogin) {
    recordLogins();
    const auto view = openFromChoice();
    ASSERT_TRUE(view);
    type(*view, "input2", kPassword);
    // A field that has not been edited yet shows no error, even though it is empty.
    EXPECT_FALSE(memberShown(*view, "error1"));
    struct Case {
        const char* phone;
        const char* submit;
    };
    // The first number has eleven digits but starts with 2, the second starts with 1 but has only
    // ten. Both get the same text on login; the empty field has its own.
    for (const Case& c : {Case{"23800138000", "你输入的手机号码不存在哦！"},
                          Case{"1380013800", "你输入的手机号码不存在哦！"},
                          Case{"", "请输入11位手机号码，填写的手机号码不能为空！"}}) {
        SCOPED_TRACE(c.phone);
        type(*view, "input1", c.phone);
        EXPECT_TRUE(memberShown(*view, "error1"));
        pressMember(*view, "btnLogin");
        EXPECT_TRUE(says(c.submit));
        ASSERT_TRUE(dismiss());
    }
    type(*view, "input1", kPhone);
    EXPECT_FALSE(memberShown(*view, "error1"));
}

TEST_F(PhoneLogin, TheRefreshButtonIsLockedForFourSeconds) {
    // Set before the popup opens, so that it shows the code row and fetches the first image while
    // opening.
    gBaseLogic->needCode = true;
    const auto view = openFromChoice();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([this] { return requestsTo(kImagePath) == 1; }, "the first image"));
    // The opening's own lock.
    EXPECT_FALSE(memberEnabled(*view, "btn_code"));
    ASSERT_TRUE(
        waitFor([&] { return memberEnabled(*view, "btn_code"); }, "the first lock's end", 4));
    pressMember(*view, "btn_code");
    EXPECT_FALSE(memberEnabled(*view, "btn_code"));
    // Readings half a second after each tick.
    run(0.5);
    std::vector<std::string> shownCounts;
    // The press is at 0 s and the readings fall at 1.5, 2.5 and 3.5 s, which gives (3), (2) and
    // (1). The next step, to 4.5 s, is past the lock of four seconds. Reading on the full second
    // would depend on whether the tick came first.
    for (int second = 1; second <= 3; ++second) {
        run(1.0);
        // A hidden label is noted as an empty text, so it shows up in the comparison of the list
        // below.
        shownCounts.push_back(
            memberShown(*view, "lbl_countDown") ? memberLabel(*view, "lbl_countDown") : "");
        EXPECT_FALSE(memberEnabled(*view, "btn_code"));
    }
    EXPECT_EQ(shownCounts, (std::vector<std::string>{"(3)", "(2)", "(1)"}));
    run(1.0);
    EXPECT_TRUE(memberEnabled(*view, "btn_code"));
    EXPECT_FALSE(memberShown(*view, "lbl_countDown"));
    // One image from the opening and one from the press; the countdown itself fetches nothing.
    EXPECT_EQ(requestsTo(kImagePath), 2U);
}

TEST_F(PhoneLogin, AnImageAnswerThatIsNotASuccessNeverBecomesThePicture) {
    // The body is the same valid picture as in the good reply, so only the status can keep it from
    // being shown.
    web_.reply(kImagePath, 500, pictureBytes(), "image/png");
    gBaseLogic->needCode = true;
    const auto view = openFromChoice();
    ASSERT_TRUE(view);
    ASSERT_TRUE(webAnswered(kImagePath));
    // Gives the client time to show the picture. Checked right after the answer, a missing texture
    // would prove nothing.
    run(2);
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::Sprite>(view->member("spt_code"))->texture());
}

TEST_F(PhoneLogin, TheSmsCountdownFollowsTheWallClock) {
    const auto view = openFromChoice();
    ASSERT_TRUE(view);
    pressMember(*view, "btnFindPWD");
    // An empty number and a malformed one are each refused with their own text before a countdown
    // starts.
    pressMember(*view, "btnGetCode");
    EXPECT_TRUE(says("请输入11位手机号码！"));
    ASSERT_TRUE(dismiss());
    type(*view, "input4", "23800138000");
    pressMember(*view, "btnGetCode");
    EXPECT_TRUE(says("手机号码格式有误！"));
    ASSERT_TRUE(dismiss());

    type(*view, "input4", kPhone);
    pressMember(*view, "btnGetCode");
    ASSERT_TRUE(waitFor([&] { return memberShown(*view, "labelGetCode"); }, "the countdown"));
    EXPECT_EQ(memberLabel(*view, "labelGetCode"), "60");
    EXPECT_FALSE(memberShown(*view, "btnGetCode"));
    // The client held up for 20 s.
    auto& clock = clock_.clock();
    // Only the wall clock jumps, and the client then runs for a single second. Counting down by
    // ticks would give 59; the wall clock gives 60 - 20 = 40.
    clock.setWallSeconds(clock.wallSeconds() + 20);
    run(1.0);
    EXPECT_EQ(memberLabel(*view, "labelGetCode"), "40");
    // With the 20 s from before this makes 60, so the countdown is over and the button takes the
    // label's place again.
    clock.setWallSeconds(clock.wallSeconds() + 40);
    run(1.0);
    EXPECT_TRUE(memberShown(*view, "btnGetCode"));
    EXPECT_TRUE(memberEnabled(*view, "btnGetCode"));
    EXPECT_FALSE(memberShown(*view, "labelGetCode"));
}

TEST_F(PhoneLogin, ARefusedSmsCodeShowsTheServersTextOrItsOwn) {
    const auto view = openFromChoice();
    ASSERT_TRUE(view);
    pressMember(*view, "btnFindPWD");
    type(*view, "input4", kPhone);
    struct Case {
        const char* body;
        const char* text;
    };
    // The first body brings a msg, which is shown as it is. The second has none, so the client
    // falls back on its own text.
    for (const Case& c : {Case{R"({"ret":-2,"msg":"该手机号未绑定账号"})", "该手机号未绑定账号"},
                          Case{R"({"ret":-2})", "获取验证码失败！"}}) {
        web_.reply(kCodePath, 200, c.body, "application/json");
        pressMember(*view, "btnGetCode");
        EXPECT_TRUE(says(c.text)) << c.body;
        // A refused code starts no countdown. The button stays in place, which also lets the next
        // row press it.
        EXPECT_TRUE(memberShown(*view, "btnGetCode"));
        ASSERT_TRUE(dismiss());
    }
}

// The stored bound number fills the phone field unless it is not eleven digits; the number of
// the last attempt wins over it.
TEST_F(PhoneLogin, TheStoredBoundNumberPrefillsThePhoneField) {
    struct Case {
        const char* stored;
        const char* attempt;
        const char* shown;
    };
    // The first number has eleven digits and is filled in, the second has ten and leaves the field
    // empty. In the third row both numbers are valid and the one of the attempt is shown.
    for (const Case& c : {Case{"23900139000", nullptr, "23900139000"},
                          Case{"1390013900", nullptr, ""}, Case{"13900139000", kPhone, kPhone}}) {
        SCOPED_TRACE(c.stored);
        qorFW::setSingleLocalData("bindphone", c.stored);
        // A null attempt leaves phoneNumber as it is and does not clear it. The row that sets one
        // therefore comes last, or its number would win in the rows after it.
        if (c.attempt != nullptr) {
            gBaseLogic->phoneNumber = c.attempt;
        }
        // Opened through the lobby logic and not through the choice's button, so each row can open
        // the popup again right after the last one closed.
        moduleMarvessaLobby::lobbyLogic()->showDengLuShouJiLayer();
        const auto view = shownPopup();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->field("input1")->text(), c.shown);
        view->onPressBack();
        ASSERT_TRUE(closed());
    }
}

TEST_F(PhoneLogin, TheCloseButtonLeavesTheFindTabFirstWhileTheBackKeyOnlyCloses) {
    const auto view = openFromChoice();
    ASSERT_TRUE(view);
    pressMember(*view, "btnFindPWD");
    // On the reset tab this press only leads back to the login tab. The second press closes the
    // popup and brings the login choice back.
    pressMember(*view, "btnClose");
    EXPECT_EQ(view->showtab(), DengLuShouJiLayer::kLoginTab);
    EXPECT_TRUE(memberShown(*view, "node1"));
    EXPECT_FALSE(memberShown(*view, "node2"));
    pressMember(*view, "btnClose");
    ASSERT_TRUE(closed());
    ASSERT_TRUE(waitFor([this] { return popup("LoginSelectedLayer") != nullptr; }, "the choice"));

    const auto again = openFromChoice();
    ASSERT_TRUE(again);
    again->onPressKeyBack();
    ASSERT_TRUE(closed());
    // The choice would need a moment to come in, so its absence counts only after the client has
    // run on.
    run(1);
    EXPECT_FALSE(popup("LoginSelectedLayer"));
}

}  // namespace
}  // namespace scenario_tests
