// The login half of the application controller: how the player logs in at start, the session
// results of the native side, the player record and the login preferences.
#include <string>

#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/ProtectedStorage.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LobbyLogicInterface.h"

namespace qorFW {
namespace {

// These names are looked up in allLoginTyp and also saved as the "sessionType" preference, so
// changing one would keep checkLogin from recognising logins saved earlier.
constexpr std::string_view kSessionGuest = "SessionGuest";
constexpr std::string_view kSessionWeibo = "SessionWeibo";
constexpr std::string_view kSessionPhone = "SessionPhone";
constexpr std::string_view kSessionQorvath = "SessionQorvath";
constexpr std::size_t kTicketLength = 32;

bool isGuestOrWeibo(std::string_view type) {
    return type == kSessionGuest || type == kSessionWeibo;
}

qor::Value logicEvent(std::string_view name, qor::Value message) {
    return qor::Value::record({{"name", name}, {"message", std::move(message)}});
}

// The session result as it may be logged: the ticket left out.
qor::Value withoutTicket(const qor::Value& sessionRst) {
    // The deep copy lets the ticket be blanked for the log while the caller's result keeps it for
    // the login.
    qor::Value shown = sessionRst.deepCopy();
    if (shown["sessionInfo"].isTable()) {
        shown["sessionInfo"]["ticket"] = qor::Value();
    }
    return shown;
}

}  // namespace

// Repeats the saved kind of login if there is one that is still offered. Otherwise it falls
// through to the choice of login kinds or to autoReg, depending on the "noFirstAutoLogin" flag.
void BaseLogic::checkLogin() {
    if (!KDPluginManager) {
        echoError("BaseLogic:checkLogin before the plugin manager was made");
        return;
    }
    lobbyLogic->userHasLogined = false;
    const auto& preferences = platform::Preferences::shared();
    const auto& flags = KDPluginManager->distributions;
    if (preferences.getBoolean("everLogin", false)) {
        const std::string type = preferences.getText("sessionType", "");
        // With the "ios_review" flag a saved guest or Weibo login is not repeated, and the player
        // is treated as on a first start.
        if (!(isGuestOrWeibo(type) && flags.isSet("ios_review"))) {
            if (app::StartUpdater.isTable()) {
                KDPluginManager->logEventDurationTable(app::StartUpdater);
                // Cleared after sending, so a later checkLogin does not report the same start-up
                // times again.
                app::StartUpdater = qor::Value();
            }
            KDPluginManager->logEventLabelMyBegin("LOGIN_STEP_DURA", "sessionLogin");
            if (KDPluginManager->allLoginTyp.has(type)) {
                // onSessionResult saves the code of the last phone login. Only 0 allows a silent
                // login; another code, or none saved (-1), makes the player go through the phone
                // layer.
                if (type == kSessionPhone &&
                    preferences.getInteger("SessionPhoneLoginStatus", -1) != 0) {
                    lobbyLogic->showDengLuShouJiLayer();
                } else {
                    KDPluginManager->sessionLogin(type);
                }
                return;
            }
        }
    }
    if (flags.isSet("noFirstAutoLogin")) {
        unblockUI();
        lobbyLogic->showLoginTypeLayer();
        return;
    }
    autoReg();
}

// Prefers the guest session and otherwise takes the first one offered. When nothing is offered the
// name stays empty and is passed on as such.
void BaseLogic::autoReg() {
    const qor::Value offered = KDPluginManager->allLoginTyp;
    std::string name;
    if (offered.has(kSessionGuest)) {
        name = kSessionGuest;
    } else if (!offered.empty()) {
        name = offered.entries().front().first.toText();
    }
    // Applied after the choice, so it replaces a guest or Weibo session however it was picked, but
    // only on iOS.
    if (isGuestOrWeibo(name) && KDPluginManager->distributions.isSet("ios_review") &&
        platform::Device::shared().isIos()) {
        name = kSessionQorvath;
    }
    KDPluginManager->sessionLogin(name);
}

// Closes the timing that checkLogin opened; both labels must match the ones used there.
void BaseLogic::endLoginTimer() {
    if (KDPluginManager) {
        KDPluginManager->logEventLabelMyEnd("LOGIN_STEP_DURA", "sessionLogin");
    }
}

void BaseLogic::onSessionResult(const qor::Value& sessionRst) {
    // A missing or unreadable code becomes -1, which has no case of its own and so ends in
    // onSessionFailure.
    const std::int64_t code = sessionRst["SessionResultCode"].toNumber().asInteger(-1);
    echoInfo("BaseLogic:onSessionResult %d", code);
    var_dump(withoutTicket(sessionRst));
    // Saved for each code, failures included, because the next checkLogin decides by it whether
    // the phone login may run by itself.
    if (KDPluginManager && KDPluginManager->sessionType == kSessionPhone) {
        auto& preferences = platform::Preferences::shared();
        preferences.setInteger("SessionPhoneLoginStatus", code);
        preferences.flush();
    }
    switch (code) {
        case 0:
            onSessionSuccess(sessionRst);
            break;
        // The login scene is shown again before the socket is closed and the user reset, and the
        // wait mask is lifted last.
        case 3:
            lobbyLogic->achieveListData = qor::Value::table();
            lobbyLogic->reShowLoginScene();
            prepareRelogin();
            unblockUI();
            break;
        case 4:
            // Only Android lifts the wait mask here; elsewhere this code changes nothing.
            if (platform::Device::shared().isAndroid()) {
                unblockUI();
            }
            break;
        case 5:
            break;
        case 7: {
            const qor::Value nickname = sessionRst["sessionInfo"]["nickname"];
            qor::Value lobbyPart = lobbyLogic->userData["ply_lobby_data_"];
            // The lobby's record is updated only if it has been loaded, while the preference and
            // the event go out in either case.
            if (lobbyPart.isTable()) {
                lobbyPart["nickname_"] = nickname;
            }
            platform::Preferences::shared().setText("ply_nickname_", nickname.toText());
            lobbyLogic->dispatchLogicEvent(logicEvent("MSG_userName_rst_send", sessionRst));
            break;
        }
        case 10:
            onPhonePasswordReset();
            break;
        case -100: {
            unblockUI();
            endLoginTimer();
            const qor::Value sessionInfo = sessionRst["sessionInfo"];
            if (sessionInfo.isTable() && sessionInfo["ret"] == qor::Value("-98")) {
                // Stays set until a phone login succeeds and onSessionSuccess clears it.
                needCode = true;
            }
            lobbyLogic->showLobbyCommonPopup(qor::Value::record({{"btnConfirmText", "确定"},
                                                                 {"fontSize", 28},
                                                                 {"popupType", 10},
                                                                 {"msg", sessionRst["msg"]}}));
            lobbyLogic->dispatchLogicEvent(logicEvent("MSG_login_moblie_err", sessionInfo));
            break;
        }
        default:
            onSessionFailure(sessionRst);
            break;
    }
}

void BaseLogic::onPhonePasswordReset() {
    unblockUI();
    ConfirmBoxOptions options;
    options.buttonCount = 1;
    options.isUnvisiblePhoneLoginLayer = true;
    options.msg = "重置密码成功";
    options.sptTitleName = "tongyong_popup_title";
    // The box may outlive the controller, so its button holds a weak pointer and does nothing once
    // the controller is gone.
    const std::weak_ptr<BaseLogic> weak = weak_from_this();
    options.callbackConfirm = [weak] {
        if (const auto self = weak.lock()) {
            self->blockUI();
            self->KDPluginManager->sessionLogin(std::string(kSessionPhone));
        }
    };
    confirmBox(options);
}

// Lifting the mask and ending the timer come before the checks, so they also happen for a
// cancelled login, which then shows no message.
void BaseLogic::onSessionFailure(const qor::Value& sessionRst) {
    unblockUI();
    endLoginTimer();
    if (isInCancelLogin) {
        return;
    }
    const qor::Value sessionInfo = sessionRst["sessionInfo"];
    // Converted to a number first, so both -5 and the text "-5" match. This message appears
    // regardless of the dialog flag tested below.
    if (sessionInfo.isTable() && sessionInfo["ret"].toNumber() == qor::Value(-5)) {
        qorMessageBox(sessionRst["msg"].toText(), "温馨提示");
        return;
    }
    const auto& flags = KDPluginManager->distributions;
    if (!flags.isSet("showloginfaildialog")) {
        return;
    }
    // Where the offline game is available the player may retry or enter it; otherwise only the
    // session's own message is shown.
    if (flags.isSet("openSingleGame")) {
        lobbyLogic->showYouXiTanChu(
            qor::Value::record(
                {{"cancelBtnText", "重试"},
                 {"close", false},
                 {"confirmBtnText", "进入单机"},
                 {"msg", "亲，您的网络不太给力，建议您检查一下网络连接或者选择单机游戏！"},
                 {"title", "提  示"},
                 {"type", 2004}}),
            "interfaces/YouXiTanChu2.ccbi");
        return;
    }
    lobbyLogic->showLobbyCommonPopup(
        qor::Value::record({{"popupType", 4}, {"msg", sessionRst["msg"]}}));
}

void BaseLogic::onSessionSuccess(const qor::Value& sessionRst) {
    endLoginTimer();
    // Drops a result that arrives after the player cancelled, and a second success while the first
    // is still being handled.
    if (isInCancelLogin || onLogining) {
        return;
    }
    const qor::Value info = sessionRst["sessionInfo"];
    // A success without a pid identifies no player, so it is treated like a lost session and leads
    // back to the login scene.
    if (!info.isTable() || info["pid"].isNil()) {
        lobbyLogic->reShowLoginScene();
        prepareRelogin();
        unblockUI();
        return;
    }
    onLogining = true;
    // An age that is missing or not a number gives nil and is replaced by 18 in the record below,
    // where the ticket is also cut to its first 32 characters.
    const qor::Value age = info["age"].toNumber();
    const qor::Value user = qor::Value::record({
        {"ply_guid_", info["pid"]},
        {"ply_nickname_", info["nickname"]},
        {"ply_ticket_", info["ticket"].toText().substr(0, kTicketLength)},
        {"ply_sex", info["sex"].toNumber()},
        {"ply_age", age.isNil() ? qor::Value(18) : age},
    });
    ply_guid_ = info["pid"].toText();
    bRegiLogin = info["first"].toNumber() == qor::Value(1);
    const qor::Value face = info["face"];
    // Falls back to the default picture of the current environment only if the session has no face
    // at all; an empty text is kept.
    lobbyLogic->face = face.isNil() ? app::URL["DEFAULT_FACE"].toText() : face.toText();
    // The session's platform code.
    lobbyLogic->loginType = info["plat"];
    // Has to precede reqLogin, so that the lobby already holds the new player's record when the
    // login is requested.
    setDefaultUser(user, KDPluginManager->sessionType, true);
    reqLogin();
    KDPluginManager->m_bPlatformLogined = true;
    KDPluginManager->StartPushSDK();
    KDPluginManager->createToolbar();
    lobbyLogic->closeLoginTypeLayer();
    lobbyLogic->dispatchLogicEvent(logicEvent("MSG_hide_phone_login_layer", qor::Value::table()));
    // The number and password are needed only until the phone login succeeds, so they are dropped
    // here together with the demand for a code.
    if (KDPluginManager->sessionType == kSessionPhone) {
        needCode = false;
        phoneNumber.reset();
        phonePassword.reset();
    }
}

// Does nothing when the same player is already logged in, not even saving. Otherwise the record is
// replaced and the player counts as not logged in until that is set anew.
void BaseLogic::setDefaultUser(const qor::Value& user, const std::string& sessionType,
                               bool persist) {
    const qor::Value current = lobbyLogic->userData;
    if (current.isTable() && current["ply_guid_"] == user["ply_guid_"] &&
        lobbyLogic->userHasLogined) {
        return;
    }
    lobbyLogic->userData = user;
    lobbyLogic->userHasLogined = false;
    if (!persist) {
        return;
    }
    auto& preferences = platform::Preferences::shared();
    preferences.setText("ply_guid_", user["ply_guid_"].toText());
    preferences.setText("ply_nickname_", user["ply_nickname_"].toText());
    preferences.setBoolean("everLogin", true);
    preferences.setText("sessionType", sessionType);
    preferences.flush();
    // The ticket goes to the protected storage, apart from the plain preferences that hold the
    // other values.
    platform::ProtectedStorage::shared().set("ply_ticket_", user["ply_ticket_"].toText());
}

// Without a lobby socket one is started instead, and no login request is sent from here.
void BaseLogic::reqLogin() {
    if (lobbyLogic->lobbySocket) {
        lobbyLogic->reqLogin();
        return;
    }
    lobbyLogic->startLobbySocket(socketConfig["lobbySocketConfig"]);
}

void BaseLogic::prepareRelogin() {
    // The updater's controller has no lobby logic.
    if (lobbyLogic) {
        lobbyLogic->closeSocket();
        lobbyLogic->resetUserInfo();
    }
    // Must be cleared before a new attempt, since onSessionSuccess ignores results while it is
    // set.
    isInCancelLogin = false;
}

void BaseLogic::onPressCancelLogin() {
    unblockUI();
    // Marks only a login still under way, so that its late result is dropped; a player already
    // logged in has none to wait for.
    if (!lobbyLogic->userHasLogined) {
        isInCancelLogin = true;
    }
    lobbyLogic->closeSocket();
    lobbyLogic->showLoginSelectedLayer();
}

// Takes the fourth and fifth parts of the dotted name: "a.b.c.d.e" gives "d" and "e", while
// "a.b.c" gives an empty platform and the vendor "base".
void BaseLogic::setPackage(std::string_view name) {
    packageName = name;
    const auto parts = StringSplit(name, ".");
    packagePlat = parts.size() > 3 ? parts[3] : std::string();
    packageVender = parts.size() > 4 ? parts[4] : std::string("base");
}

// Saves the player the way setDefaultUser does but leaves the lobby's record and the saved session
// type alone, so it takes effect through the preferences at a later checkLogin.
void BaseLogic::setTestUser(const qor::Value& user) {
    auto& preferences = platform::Preferences::shared();
    preferences.setText("ply_guid_", user["ply_guid_"].toText());
    preferences.setText("ply_nickname_", user["ply_nickname_"].toText());
    preferences.setBoolean("everLogin", true);
    preferences.flush();
    platform::ProtectedStorage::shared().set("ply_ticket_", user["ply_ticket_"].toText());
}

void BaseLogic::unschedulerClientScheduler() {
    // Zero stands for no running timer; resetting it makes a repeated call harmless.
    if (clientScheduler_ != 0) {
        platform::Scheduler::shared().cancel(clientScheduler_);
        clientScheduler_ = 0;
    }
}

}  // namespace qorFW
