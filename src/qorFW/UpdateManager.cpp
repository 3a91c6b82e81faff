/*
 * Drives the start-up checks as a chain of named states: CheckTotal requests the loading
 * parameters, CheckSDK loads the session plugins, CheckScripts turns to
 * getMainGameListHTTPConfig(), and SilenceDownload ends the chain. runNextState() moves on and
 * runSameState() repeats the current state. A failure or an upgrade offer is reported to the
 * listener, and the chain rests there until one of these is called. init() and setListener()
 * belong before run(), as the request, the version comparison and the reports use what they store.
 * The delayed step and the reply to the request hold the manager weakly.
 */
#include "qorFW/UpdateManager.h"

#include <utility>

#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Notifications.h"
#include "qorFW/BaseFunctions/WebPost.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/UpdateListener.h"
#include "qorFW/init.h"

namespace qorFW {

namespace {

constexpr std::string_view kTotalFail = "totalUpdateHTTP";
constexpr std::string_view kOptionalWords = "发现新版本，是否升级？";
constexpr std::string_view kForcedWords = "发现新版本，请升级!";

std::string nextStateOf(std::string_view state) {
    if (state == "init") {
        return "CheckTotal";
    }
    if (state == "CheckTotal") {
        return "CheckSDK";
    }
    if (state == "CheckSDK") {
        return "CheckScripts";
    }
    // CheckScripts leads here, and so does SilenceDownload itself, so moving on from the last
    // state runs it again.
    return "SilenceDownload";
}

std::shared_ptr<KDPluginManager> pluginManager() {
    return gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
}

// The form of the loading-parameters request.
qor::Value loadingParamsForm(const std::string& packageName, std::int64_t fwVersion) {
    const auto manager = pluginManager();
    // Without a plugin manager or its proxy the code is nil, and the form is built all the same.
    const qor::Value appcode =
        manager && manager->pluginProxy ? manager->pluginProxy->getVersionCode() : qor::Value();
    const bool arm64 = manager && manager->distributions.text("scriptlabel") == "p64q21";
    return qor::Value::record({{"flag", "apppush"},
                               {"pid", 0},
                               {"pn", packageName},
                               {"gameid", app::MAIN_GAME_ID},
                               {"version", app::VERSION},
                               {"fwversion", fwVersion},
                               {"versioncode", app::SCRIPT_VERSION},
                               {"paramname", packageName + ".config2"},
                               {"appcode", appcode.toNumber()},
                               {"sgtype", arm64 ? "mainArm64" : "mainDefault"}});
}

std::string loadingParamsAddress() {
    // Both conditions are needed: iOS outside the official environment, and other platforms within
    // it, take the plain address.
    const bool review = platform::Device::shared().isIos() && app::PLUGIN_ENV == app::ENV_OFFICIAL;
    return app::URL[review ? "APP_UPDATE_INIT_ALL_REVIEW" : "APP_UPDATE_INIT_ALL"].toText();
}

}  // namespace

UpdateManager::UpdateManager() : mainGameCfg_(qor::Value::table()) {
    // The downloader of the run is made before anything else; a start without one gets it here.
    if (!qor::resourceManager) {
        qor::resourceManager = std::make_shared<ResourceManager>();
    }
    preparePath();
}

UpdateManager::~UpdateManager() = default;

void UpdateManager::init(const qor::Value& startData) {
    packageName_ = startData["packageName"].toText();
    versionInfo_ = startData["versionInfo"];
    fwVersion_ = startData["fwVersion"].toNumber().asInteger(0);
}

void UpdateManager::setListener(std::weak_ptr<UpdateListener> updateListener) {
    // Held weakly: the manager does not keep its listener alive, and each report locks it anew.
    listener_ = std::move(updateListener);
}

void UpdateManager::setLobbyStage(std::function<void()> start) {
    lobbyStage_ = std::move(start);
}

std::shared_ptr<UpdateListener> UpdateManager::listener() const {
    return listener_.lock();
}

bool UpdateManager::checkNetState() {
    const auto& device = platform::Device::shared();
    // The desktop counts as online without the device being asked.
    netState_ = device.platformName() == platform::Device::kDesktop || device.isNetworkReachable();
    return netState_;
}

void UpdateManager::run() {
    runNextState();
}

void UpdateManager::runNextState() {
    // The state changes before the report and the run, so onNextState() and a failure record both
    // carry the new name.
    state_ = nextStateOf(state_);
    if (const auto updater = listener()) {
        updater->onNextState(state_);
    }
    runState();
}

void UpdateManager::runSameState() {
    runState();
}

void UpdateManager::runState() {
    // A state without a branch here, such as "init", runs nothing.
    if (state_ == "CheckTotal") {
        runCheckTotal();
    } else if (state_ == "CheckSDK") {
        runCheckSDK();
    } else if (state_ == "CheckScripts") {
        runCheckScripts();
    } else if (state_ == "SilenceDownload") {
        runSilenceDownload();
    }
}

void UpdateManager::failState(std::string_view reason, std::string_view msg) {
    // state_ is left as it is, so runSameState() after a failure tries the same step again. The
    // record has a `msg` field only when there is a text for it.
    auto failInfo =
        qor::Value::record({{"canContinue", false}, {"failReason", reason}, {"failState", state_}});
    if (!msg.empty()) {
        failInfo.set("msg", msg);
    }
    if (const auto updater = listener()) {
        updater->onCheckFail(failInfo);
    }
}

void UpdateManager::analyseOnlineParam() {
    app::ONLINE_PARAM = updateInfo_["onlineparam"];
}

void UpdateManager::runCheckTotal() {
    if (!checkNetState()) {
        // The network checks of the three states share this reason; `failState` in the record
        // tells them apart.
        failState(kTotalFail);
        return;
    }
    const qor::Value form = loadingParamsForm(packageName_, fwVersion_);
    if (const auto updater = listener()) {
        updater->onAnalyseTimerBegin("LOGIN_STEP_DURA", "UpdaterTotalHttp");
        updater->showLoadingPercent(10, 100);
    }
    // A reply that arrives after the manager has gone is ignored.
    std::weak_ptr<UpdateManager> weak = weak_from_this();
    HTTPPostRequest(loadingParamsAddress(), form, [weak](const qor::Value& reply) {
        if (const auto self = weak.lock()) {
            self->onLoadingParams(reply);
        }
    });
}

void UpdateManager::onLoadingParams(const qor::Value& reply) {
    if (const auto updater = listener()) {
        // Ended before the reply is looked at, so that a failed request closes its timing too.
        updater->onAnalyseTimerEnd("LOGIN_STEP_DURA", "UpdaterTotalHttp");
        updater->showLoadingPercent(30, 100);
    }
    if (!reply.isTable()) {
        failState(kTotalFail);
        return;
    }
    const qor::Value notices = reply["apppush"];
    // Notices are handed on before the rest of the reply is checked, so a reply rejected below can
    // still bring them.
    if (notices.isTable() && !notices.empty()) {
        sendNotifyByTSAndType(notices);
    }
    // Stored ahead of analyseOnlineParam(), which reads `onlineparam` from here rather than from
    // the reply.
    updateInfo_ = reply;
    const qor::Value online = reply["onlineparam"];
    if (!reply["versionupdate"].isTable() || !reply["gameconfig"].isTable() || !online.isTable()) {
        failState(kTotalFail);
        return;
    }
    const qor::Value appCode = versionInfo_.get("version_code").toNumber();
    // The review switch goes on when the installed version code equals `ver_code` and `ios_review`
    // is 1. The nil test keeps a missing installed code from matching a missing `ver_code`.
    if (!appCode.isNil() && appCode == online["ver_code"].toNumber() &&
        online["ios_review"].toNumber() == qor::Value(1)) {
        app::PLUGIN_REVIEW = true;
    }
    // Published before offerUpgrade(), which may enter the next state at once.
    analyseOnlineParam();
    offerUpgrade(reply["versionupdate"]);
}

void UpdateManager::offerUpgrade(const qor::Value& versionUpdate) {
    const qor::Value name = versionUpdate["vs"];
    const qor::Value code = versionUpdate["vn"];
    // A reply without a version name or code makes no offer, and the chain simply goes on.
    if (name.isNil() || code.isNil()) {
        runNextState();
        return;
    }
    const qor::Value offered = code.toNumber();
    const qor::Value installed = versionInfo_.get("version_code").toNumber();
    if (offered.isNil() || installed.isNil()) {
        platform::Log::error("app upgrade offer ignored: version code " + code.toText() +
                             " or installed " + versionInfo_.get("version_code").toText() +
                             " is not a number");
        runNextState();
        return;
    }
    // With 105 installed, an offer of 104 or 105 moves on, while 106 is put to the listener.
    if (offered.asNumber() <= installed.asNumber()) {
        runNextState();
        return;
    }
    // Only a value that converts to 0 makes the upgrade optional; a missing `ef` converts to nil,
    // which differs from 0, and so forces it.
    isForceUpgrade_ = versionUpdate["ef"].toNumber() != qor::Value(0);
    const qor::Value words = versionUpdate["msg"];
    const auto info = qor::Value::record(
        {{"version_name", name},
         {"version_code", offered},
         {"download_url", versionUpdate["url"]},
         {"msg",
          words.isNil() ? qor::Value(isForceUpgrade_ ? kForcedWords : kOptionalWords) : words},
         {"force_update", isForceUpgrade_}});
    // runNextState() is not called on this path: the state stays CheckTotal until the listener's
    // side decides.
    if (const auto updater = listener()) {
        updater->onCheckUIState(qor::Value::record(
            {{"canContinue", !isForceUpgrade_}, {"state", state_}, {"info", info}}));
    }
}

void UpdateManager::runCheckSDK() {
    if (!checkNetState()) {
        failState(kTotalFail);
        return;
    }
    if (const auto updater = listener()) {
        updater->showLoadingPercent(0, 100);
        if (const auto manager = pluginManager()) {
            manager->loadSessionPlugins();
        }
    }
    // Goes through the scheduler even with a delay of 0, so that CheckScripts is started by the
    // scheduler and not from inside this call.
    afterFrames(0, &UpdateManager::runNextState);
}

void UpdateManager::runCheckScripts() {
    if (!checkNetState()) {
        failState(kTotalFail);
        return;
    }
    getMainGameListHTTPConfig();
}

void UpdateManager::afterFrames(double delay, void (UpdateManager::*step)()) {
    // The manager must be owned by a shared_ptr, or this pointer is empty and the step never runs.
    // `delay` is the scheduler's delay, not a number of frames.
    std::weak_ptr<UpdateManager> weak = weak_from_this();
    platform::Scheduler::shared().scheduleOnce(
        [weak, step](double) {
            if (const auto self = weak.lock()) {
                ((*self).*step)();
            }
        },
        delay);
}

}  // namespace qorFW
