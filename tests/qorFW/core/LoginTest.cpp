/*
 * Checks how a login is chosen at start and what each result of it changes. checkLogin reads the
 * stored preferences and the distribution settings and then asks the proxy for a session login,
 * opens the login choice or opens the phone popup. The answer comes back through onSessionResult,
 * whose code and sessionInfo decide whether the player's record is built and stored, a failure is
 * shown or a nickname is changed. The tests share preferences, protected storage and the lobby
 * logic, and set stored values before making the controller where the start depends on them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "CoreFixture.h"
#include "app/StageReset.h"
#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/ProtectedStorage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace {

// The ticket has 42 characters, and its first 32 are kTicket32. The tail lets a test see that the
// stored ticket was cut.
constexpr const char* kLongTicket = "ABCDEF0123456789ABCDEF0123456789-beyond-32";
constexpr const char* kTicket32 = "ABCDEF0123456789ABCDEF0123456789";

class LoginTest : public core_tests::CoreFixture {
  protected:
    LoginTest() {
        // The controller is not made here, because some tests must store preferences first and the
        // road test makes one for each case.
        writePluginList("com.qorvath.lobby.desktop.base", core_tests::standardPlugins());
    }

    qorFW::BaseLogic& controller() { return *gBaseLogic; }
    moduleMarvessaLobby::LobbyLogic& lobby() { return *moduleMarvessaLobby::lobbyLogic(); }

    // The session type the proxy was asked to log in with, half a second on.
    std::optional<std::string> loginAsked() {
        // The login request goes out after a delay, so the clock has to move before the proxy's
        // calls are read. No value means that no login was asked for, which the road cases use as
        // an expected result.
        clock_.advance(0.5);
        const auto logins = proxy_->callsOf("login");
        if (logins.empty()) {
            return std::nullopt;
        }
        return logins.back().arguments.at(0);
    }

    std::size_t timingsSent() {
        std::size_t count = 0;
        for (const auto& call : proxy_.proxy().callsOf("logEvent")) {
            for (const auto& argument : call.arguments) {
                // Counts arguments that equal the step's name, so a timing that was sent twice
                // would give 2.
                count += argument == "LOGIN_STEP_DURA_splash" ? 1 : 0;
            }
        }
        return count;
    }

    static qor::Value success(qor::Value sessionInfo) {
        return qor::Value::record(
            {{"SessionResultCode", 0}, {"msg", "登录成功"}, {"sessionInfo", sessionInfo}});
    }
    // The fields are all text, even those that look like numbers. The tests rely on this to see
    // which ones the login converts.
    static qor::Value sampleInfo() {
        return qor::Value::record({{"pid", "90001"},
                                   {"nickname", "玩家"},
                                   {"ticket", kLongTicket},
                                   {"sex", "1"},
                                   {"face", "http://127.0.0.1/face.png"},
                                   {"plat", "11"}});
    }
    // Reads the file itself and not the preferences object, so a check covers what has really been
    // written to disk.
    static std::string preferencesFile() {
        std::ifstream file(platform::Preferences::shared().path());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

// One row of the start table: the stored state and settings, followed by the expected outcome. In
// each row exactly one of login, loginChoice and phonePopup is expected.
struct RoadCase {
    const char* name;
    const char* platform;
    bool everLogin;
    const char* storedType;
    // No value means the key is erased before the run. That differs from storing 0, which stands
    // for a phone login that succeeded.
    std::optional<int> phoneStatus;
    bool noFirstAutoLogin;
    // The rows show an effect of this setting on iOS: a stored guest is refused and the automatic
    // login takes another session type, while a stored phone session is still used. The Android
    // row keeps the guest login.
    bool review;
    // What the login road asks: a session login of that type, or (empty) none.
    std::optional<std::string> login;
    bool loginChoice;
    bool phonePopup;
};

TEST_F(LoginTest, TheLoginRoadAtStart) {
    // A usable stored session comes before anything automatic. A stored phone session needs a last
    // status of 0; with -100 or none the phone popup opens instead. A first start, or a stored
    // type no longer offered, leads to the login choice when noFirstAutoLogin is set.
    const RoadCase cases[] = {
        {"first start, login choice", "desktop", false, "", {}, true, false, {}, true, false},
        {"first start, automatic guest login",
         "desktop",
         false,
         "",
         {},
         false,
         false,
         "SessionGuest",
         false,
         false},
        {"a player who logged in before",
         "desktop",
         true,
         "SessionWeibo",
         {},
         true,
         false,
         "SessionWeibo",
         false,
         false},
        {"stored phone session, last login failed",
         "desktop",
         true,
         "SessionPhone",
         -100,
         true,
         false,
         {},
         false,
         true},
        {"stored phone session, status never stored",
         "desktop",
         true,
         "SessionPhone",
         {},
         true,
         false,
         {},
         false,
         true},
        {"stored phone session, last login succeeded", "desktop", true, "SessionPhone", 0, true,
         false, "SessionPhone", false, false},
        {"stored type no longer offered",
         "desktop",
         true,
         "SessionGone",
         {},
         true,
         false,
         {},
         true,
         false},
        {"review on iOS: a stored guest is not reused",
         "ios",
         true,
         "SessionGuest",
         {},
         true,
         true,
         {},
         true,
         false},
        {"review on iOS: the automatic login takes the maker's own",
         "ios",
         true,
         "SessionGuest",
         {},
         false,
         true,
         "SessionQorvath",
         false,
         false},
        {"review on iOS: a stored phone session is used", "ios", true, "SessionPhone", 0, true,
         true, "SessionPhone", false, false},
        {"review elsewhere: the automatic guest login stays",
         "android",
         false,
         "",
         {},
         false,
         true,
         "SessionGuest",
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left, so the rows don't depend on their order. The platform
        // name and preferences must follow the reset and come before the controller.
        app::resetStage(app::StageReset::Everything);
        platform::Device::shared().setPlatformName(c.platform);
        auto& preferences = platform::Preferences::shared();
        preferences.setBoolean("everLogin", c.everLogin);
        preferences.setText("sessionType", c.storedType);
        if (c.phoneStatus) {
            preferences.setInteger("SessionPhoneLoginStatus", *c.phoneStatus);
        } else {
            preferences.erase("SessionPhoneLoginStatus");
        }
        makeController();
        // These settings live in the controller's plugin manager, so they can be set only once it
        // is made, but they must be in place before checkLogin.
        controller().KDPluginManager->distributions.set("noFirstAutoLogin", c.noFirstAutoLogin);
        controller().KDPluginManager->distributions.set("ios_review", c.review);
        log_.clear();

        controller().checkLogin();

        // Asking for a login doesn't log the player in; that takes a result through
        // onSessionResult, and none arrives here.
        EXPECT_FALSE(lobby().userHasLogined);
        EXPECT_EQ(lobby().loginSelectedLayer != nullptr, c.loginChoice);
        EXPECT_EQ(lobby().dengLuShouJiLayer != nullptr, c.phonePopup);
        // Checked last because loginAsked() moves the clock by half a second, while the layers
        // above are expected straight after checkLogin.
        EXPECT_EQ(loginAsked(), c.login);
    }
}

TEST_F(LoginTest, TheStartTimingsAreSentOnceAtTheStoredLogin) {
    platform::Preferences::shared().setBoolean("everLogin", true);
    platform::Preferences::shared().setText("sessionType", "SessionGuest");
    makeController();
    app::StartUpdater =
        qor::Value::record({{"LOGIN_STEP_DURA", qor::Value::record({{"splash", 1200}})}});
    controller().checkLogin();
    // Sending the timings empties the global, so the second checkLogin finds nothing to send and
    // the count stays at 1.
    EXPECT_TRUE(app::StartUpdater.isNil());
    EXPECT_EQ(timingsSent(), 1u);
    controller().checkLogin();
    EXPECT_EQ(timingsSent(), 1u);
}

TEST_F(LoginTest, ASuccessBuildsThePlayerAndKeepsTheTicketProtected) {
    makeController();
    controller().KDPluginManager->sessionType = "SessionGuest";
    controller().setSocketConfig(qor::Value::record(
        {{"socketType", "TcpSockets"},
         {"lobbySocketConfig",
          qor::Value::record({{"socketIp", "127.0.0.1"}, {"socketPort", "7200"}})}}));

    controller().onSessionResult(success(sampleInfo()));

    const qor::Value user = lobby().userData;
    EXPECT_EQ(user["ply_guid_"].toText(), "90001");
    EXPECT_EQ(user["ply_nickname_"].toText(), "玩家");
    EXPECT_EQ(user["ply_ticket_"].toText(), kTicket32);
    // The text "1" has become a number, while loginType below keeps "11" as text.
    EXPECT_EQ(user["ply_sex"], qor::Value(1));
    // The sample has no age, so 18 is the default. The next test gives one and gets it back as a
    // number.
    EXPECT_EQ(user["ply_age"], qor::Value(18));
    EXPECT_EQ(controller().ply_guid_, "90001");
    EXPECT_FALSE(controller().bRegiLogin);
    // The flag stays set after a success has been taken up. It stays clear when a result is
    // ignored after a cancel or carries no account.
    EXPECT_TRUE(controller().onLogining);
    EXPECT_EQ(lobby().face, "http://127.0.0.1/face.png");
    EXPECT_EQ(lobby().loginType, qor::Value("11"));
    EXPECT_TRUE(controller().KDPluginManager->m_bPlatformLogined);
    EXPECT_TRUE(lobby().lobbySocket);

    const auto& preferences = platform::Preferences::shared();
    EXPECT_TRUE(preferences.getBoolean("everLogin"));
    EXPECT_EQ(preferences.getText("sessionType"), "SessionGuest");
    EXPECT_EQ(preferences.getText("ply_guid_"), "90001");
    // The ticket must not reach the ordinary preferences; it is kept in the protected storage
    // alone.
    EXPECT_FALSE(preferences.has("ply_ticket_"));
    EXPECT_EQ(platform::ProtectedStorage::shared().get("ply_ticket_"), kTicket32);
    // Half of the ticket is searched for, so the full text and the cut one would both be found, in
    // the file here and in the log below.
    EXPECT_EQ(preferencesFile().find("ABCDEF0123456789"), std::string::npos);
    EXPECT_FALSE(log_.contains("ABCDEF0123456789"));
}

TEST_F(LoginTest, AFirstLoginWithAgeAndWithoutFace) {
    makeController();
    qor::Value info = sampleInfo();
    // The value "1" marks a first login and sets bRegiLogin; the sample without this field left it
    // false.
    info["first"] = "1";
    info["age"] = "30";
    // A nil face makes the lobby fall back to the configured default picture.
    info["face"] = qor::Value();
    controller().onSessionResult(success(info));
    EXPECT_TRUE(controller().bRegiLogin);
    EXPECT_EQ(lobby().userData["ply_age"], qor::Value(30));
    EXPECT_EQ(lobby().face, app::URL["DEFAULT_FACE"].toText());
}

TEST_F(LoginTest, ASecondSuccessWhileTheFirstIsActedOnChangesNothing) {
    makeController();
    controller().onSessionResult(success(sampleInfo()));
    qor::Value other = sampleInfo();
    // A different account shows that the second result is dropped whole: neither the user record
    // nor the controller's ply_guid_ may change.
    other["pid"] = "90002";
    controller().onSessionResult(success(other));
    EXPECT_EQ(lobby().userData["ply_guid_"].toText(), "90001");
    EXPECT_EQ(controller().ply_guid_, "90001");
}

TEST_F(LoginTest, ResultsAfterACancelAreIgnored) {
    makeController();
    // From here until prepareRelogin both successes and failures are dropped. Without that call
    // the next login's result would be ignored as well.
    controller().onPressCancelLogin();
    EXPECT_TRUE(controller().isInCancelLogin);
    log_.clear();
    controller().onSessionResult(success(sampleInfo()));
    EXPECT_FALSE(controller().onLogining);
    EXPECT_FALSE(lobby().userData.has("ply_guid_"));
    controller().onSessionResult(qor::Value::record({{"SessionResultCode", 1}, {"msg", "失败"}}));
    EXPECT_NE(lastPopupMessage(), "失败");
    controller().prepareRelogin();
    EXPECT_FALSE(controller().isInCancelLogin);
}

TEST_F(LoginTest, ASuccessWithoutAnAccountGoesBackToTheLoginChoice) {
    makeController();
    // The code says success, but there is no pid to build a player from, so no connection is
    // opened and the login choice returns.
    controller().onSessionResult(success(qor::Value::record({{"nickname", "x"}})));
    EXPECT_FALSE(controller().onLogining);
    EXPECT_TRUE(lobby().loginSelectedLayer);
    EXPECT_FALSE(lobby().lobbySocket);
    // The layer is dropped so that finding it again proves the second result, which has no
    // sessionInfo at all, opened it anew.
    lobby().loginSelectedLayer.reset();
    controller().onSessionResult(qor::Value::record({{"SessionResultCode", 0}}));
    EXPECT_TRUE(lobby().loginSelectedLayer);
}

TEST_F(LoginTest, TheSameAccountAlreadyLoggedInKeepsItsRecord) {
    makeController();
    // The stored account has the same pid as the sample, 90001. The record therefore keeps its old
    // nickname and nothing is written to storage, yet the lobby connection is still opened.
    lobby().userData = qor::Value::record({{"ply_guid_", "90001"}, {"ply_nickname_", "旧名"}});
    lobby().userHasLogined = true;
    controller().onSessionResult(success(sampleInfo()));
    EXPECT_EQ(lobby().userData["ply_nickname_"].toText(), "旧名");
    EXPECT_TRUE(lobby().userHasLogined);
    EXPECT_FALSE(platform::Preferences::shared().has("everLogin"));
    EXPECT_FALSE(platform::ProtectedStorage::shared().get("ply_ticket_"));
    EXPECT_TRUE(lobby().lobbySocket);
}

TEST_F(LoginTest, APhoneLoginFailureAsksForAPictureCodeOnlyForTheText) {
    makeController();
    controller().onSessionResult(
        qor::Value::record({{"SessionResultCode", -100},
                            {"msg", "验证码错误"},
                            {"sessionInfo", qor::Value::record({{"ret", -98}})}}));
    // The number -98 does not ask for a picture code, while the text "-98" below does. The
    // comparison is by type as well as value, so converting ret beforehand would change the
    // outcome.
    EXPECT_FALSE(controller().needCode);
    EXPECT_EQ(lastPopupMessage(), "验证码错误");
    controller().onSessionResult(
        qor::Value::record({{"SessionResultCode", -100},
                            {"msg", "验证码错误"},
                            {"sessionInfo", qor::Value::record({{"ret", "-98"}})}}));
    EXPECT_TRUE(controller().needCode);
    // Without sessionInfo the failure is still shown.
    log_.clear();
    // A result without sessionInfo must not stop the handler before it shows the message.
    controller().onSessionResult(
        qor::Value::record({{"SessionResultCode", -100}, {"msg", "登录失败"}}));
    EXPECT_EQ(lastPopupMessage(), "登录失败");
}

TEST_F(LoginTest, FailuresShowTheNativeMessage) {
    makeController();
    controller().onSessionResult(
        qor::Value::record({{"SessionResultCode", 2},
                            {"msg", "账号被封"},
                            {"sessionInfo", qor::Value::record({{"ret", "-5"}})}}));
    EXPECT_TRUE(log_.contains("qorMessageBox: 账号被封 温馨提示"));

    controller().onSessionResult(
        qor::Value::record({{"SessionResultCode", 2}, {"msg", "网络错误"}}));
    EXPECT_EQ(lastPopupMessage(), "网络错误");

    // With this setting on, the native message is replaced by a fixed sentence that also offers
    // the offline games, so "x" is not shown.
    controller().KDPluginManager->distributions.set("openSingleGame", true);
    controller().onSessionResult(qor::Value::record({{"SessionResultCode", 2}, {"msg", "x"}}));
    EXPECT_EQ(lastPopupMessage(), "亲，您的网络不太给力，建议您检查一下网络连接或者选择单机游戏！");

    // The log and the popup layer are both cleared; otherwise the message from the step before
    // could still be found and hide that nothing new was shown.
    log_.clear();
    lobby().lobbyCommonPopupLayer.reset();
    controller().KDPluginManager->distributions.set("showloginfaildialog", false);
    controller().onSessionResult(qor::Value::record({{"SessionResultCode", 2}, {"msg", "y"}}));
    EXPECT_EQ(lastPopupMessage(), "");
}

TEST_F(LoginTest, APhoneSessionStoresEveryResultCode) {
    makeController();
    controller().KDPluginManager->sessionType = "SessionPhone";
    controller().onSessionResult(qor::Value::record({{"SessionResultCode", 5}}));
    // The default is -1, so 5 can only come from storage. The code is kept even though this login
    // failed.
    EXPECT_EQ(platform::Preferences::shared().getInteger("SessionPhoneLoginStatus", -1), 5);
    EXPECT_NE(preferencesFile().find("SessionPhoneLoginStatus"), std::string::npos);
    // A success overwrites the failure with 0, the value with which a stored phone session is used
    // again at the next start.
    controller().onSessionResult(success(sampleInfo()));
    EXPECT_EQ(platform::Preferences::shared().getInteger("SessionPhoneLoginStatus", -1), 0);
}

TEST_F(LoginTest, ANewNicknameIsStoredAndAnnounced) {
    makeController();
    // The nickname sits one level down, inside ply_lobby_data_, while the preferences keep it
    // under ply_nickname_. Both must be updated by the same result.
    lobby().userData =
        qor::Value::record({{"ply_lobby_data_", qor::Value::record({{"nickname_", "旧名"}})}});
    qor::Value heard;
    lobby().addEventListener("MSG_userName_rst_send",
                             [&heard](const qor::Value& event) { heard = event; });
    // Code 7 brings a new nickname, not a login. The listener gets the whole result as the event's
    // message, so sessionInfo can be read from it.
    controller().onSessionResult(qor::Value::record(
        {{"SessionResultCode", 7}, {"sessionInfo", qor::Value::record({{"nickname", "新名"}})}}));
    EXPECT_EQ(lobby().userData["ply_lobby_data_"]["nickname_"].toText(), "新名");
    EXPECT_EQ(platform::Preferences::shared().getText("ply_nickname_"), "新名");
    EXPECT_EQ(heard["message"]["sessionInfo"]["nickname"].toText(), "新名");
}

TEST_F(LoginTest, ThePackageNameGivesPlatformAndVendor) {
    makeController();
    // The name is split at the dots: the fourth part is the platform and the fifth the vendor.
    // With three parts the platform is empty and the vendor falls back to "base", replacing the
    // values from the call before.
    controller().setPackage("com.qorvath.lobby.android.huawei");
    EXPECT_EQ(controller().packagePlat, "android");
    EXPECT_EQ(controller().packageVender, "huawei");
    controller().setPackage("com.qorvath.lobby");
    EXPECT_EQ(controller().packagePlat, "");
    EXPECT_EQ(controller().packageVender, "base");
}

}  // namespace
