/*
 * Brings the application controller to life and keeps its shared state. getInstance creates the
 * one object and init gives it lobbyLogic, the app observers and zeroed counters; run relies on
 * that lobbyLogic, so init has to come first. run then creates KDPluginManager, whose
 * distributions flags steer the start-up path, the pay list and the lobby music. The analytics
 * methods keep their figures in Value tables and hand events to the plugin manager once it exists.
 * Callbacks that can outlive the controller hold it weakly and do nothing when it is gone.
 */
#include "qorFW/BaseLogic.h"

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/NotificationCenter.h"
#include "platform/net/Http.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/StartupScreens.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

constexpr double kHttpTimeout = 20.0;
constexpr double kLazyDownloadDelay = 15.0;
// In seconds, as it is compared with the difference of two now() readings: an absence of an hour
// or more sends no msgEnterForeground.
constexpr double kLongAbsence = 3600.0;

// Names listed here get numbered events and count towards the common matchCounter total in
// addLogCounter; the match is by exact text.
constexpr std::array<std::string_view, 8> kMahjongCounters = {
    "dovk_matchCounter", "qelt_matchCounter", "huln_matchCounter", "pexa_matchCounter",
    "tond_matchCounter", "vesk_matchCounter", "wabe_matchCounter", "yorf_matchCounter"};

bool isMahjongCounter(std::string_view name) {
    for (const auto counter : kMahjongCounters) {
        if (counter == name) {
            return true;
        }
    }
    return false;
}

// Wall-clock seconds, so a difference of two readings also takes in any change made to the device
// clock between them. The fields that hold such readings use 0 for "not set".
double now() {
    return platform::Clock::current().wallSeconds();
}

qor::Value logicEvent(std::string_view name, qor::Value message) {
    return qor::Value::record({{"name", name}, {"message", std::move(message)}});
}

}  // namespace

BaseLogic::BaseLogic()
    : DownloadPath(platform::Files::shared().writablePath() + "/download/"),
      httpClient_url(app::HTTP_CLIENT_URL),
      LogEventID(qor::Value::table()),
      sceneManager(std::make_shared<SceneManager>()),
      currentState(stateUpgrade) {}

BaseLogic::~BaseLogic() {
    auto& centre = platform::NotificationCenter::shared();
    centre.removeObserver(backgroundObserver_);
    centre.removeObserver(foregroundObserver_);
    unschedulerClientScheduler();
}

// gBaseLogic is assigned before init runs, so a nested getInstance call during init finds this
// object and does not make a second one.
std::shared_ptr<BaseLogic> BaseLogic::getInstance() {
    if (!gBaseLogic) {
        gBaseLogic = std::make_shared<BaseLogic>();
        gBaseLogic->init();
    }
    return gBaseLogic;
}

// Separate from the constructor because weak_from_this, which the observers need, yields an empty
// pointer until a shared_ptr owns the object.
BaseLogic& BaseLogic::init() {
    lobbyLogic = LobbyLogicInterface::create();
    observeAppNotices();
    initFields();
    return *this;
}

// The handlers capture a weak pointer, so the notification centre does not keep the controller
// alive. The returned ids are kept for the destructor, which unregisters both.
void BaseLogic::observeAppNotices() {
    auto& centre = platform::NotificationCenter::shared();
    const std::weak_ptr<BaseLogic> weak = weak_from_this();
    backgroundObserver_ =
        centre.addObserver(platform::NotificationCenter::kAppEnterBackground, [weak](auto&) {
            if (const auto self = weak.lock()) {
                self->onEnterBackground();
            }
        });
    foregroundObserver_ =
        centre.addObserver(platform::NotificationCenter::kAppEnterForeground, [weak](auto&) {
            if (const auto self = weak.lock()) {
                self->onEnterForeground();
            }
        });
}

void BaseLogic::initFields() {
    servicePhone = app::DEFAULT_SERVICEPHONE;
    payCheckResult = qor::Value::table();
    initLogCounter();
    auto& preferences = platform::Preferences::shared();
    preferences.setText("currGameInfo", "0");
    preferences.setText("chargeCancel", "0");
}

// ---- analytics

void BaseLogic::initLogCounter() {
    logCounter = qor::Value::table();
    for (const auto counter : kMahjongCounters) {
        logCounter[counter] = 0;
    }
    logDuration = qor::Value::record(
        {{"startDuration", qor::Value::record({{"start", 0}, {"stop", 0}, {"duration_plus", 0}})}});
    loglabelDuration =
        qor::Value::record({{"gameTime", qor::Value::record({{"login", 0}, {"ready", 0}})}});
}

// The count is updated even without a plugin manager; just the sending is skipped. A name outside
// kMahjongCounters starts from 0 on first use and is sent as a plain event on each call, without
// its value.
void BaseLogic::addLogCounter(std::string_view name, std::int64_t step) {
    const std::int64_t value = logCounter[name].asInteger(0) + step;
    logCounter[name] = value;
    if (!KDPluginManager) {
        return;
    }
    if (!isMahjongCounter(name)) {
        KDPluginManager->logEvent(name);
        return;
    }
    // Each mahjong counter reports its values 1 to 10 only, which bounds the number of distinct
    // event names built from it. Values outside that range are still stored and still enter later
    // sums.
    if (value < 1 || value > 10) {
        return;
    }
    std::int64_t sum = 0;
    for (const auto counter : kMahjongCounters) {
        sum += logCounter[counter].asInteger(0);
    }
    // With dovk_matchCounter going from 2 to 3, qelt_matchCounter at 4 and the rest at 0, the two
    // events are "dovk_matchCounter3" and "matchCounter7".
    KDPluginManager->logEvent(std::string(name) + std::to_string(value));
    KDPluginManager->logEvent("matchCounter" + std::to_string(sum));
}

void BaseLogic::logDurationSetPlus(std::string_view name, double seconds) {
    // The record is changed below without being stored back, so this method and the two after it
    // rely on a Value table sharing its content with logDuration.
    qor::Value record = logDuration[name];
    if (record.isTable()) {
        record["duration_plus"] = record["duration_plus"].asNumber() + seconds;
        return;
    }
    // A first call for a name also starts its clock, so a later logDurationEnd counts the time
    // from here plus the given seconds.
    logDuration[name] =
        qor::Value::record({{"start", now()}, {"stop", 0}, {"duration_plus", seconds}});
}

void BaseLogic::logDurationStart(std::string_view name) {
    qor::Value record = logDuration[name];
    if (record.isTable()) {
        // Only the start is renewed. Seconds added through logDurationSetPlus stay in the record
        // and count at the next logDurationEnd.
        record["start"] = now();
        return;
    }
    logDuration[name] = qor::Value::record({{"start", now()}, {"stop", 0}, {"duration_plus", 0}});
}

// Does nothing for a name that was never started. Otherwise it sends the running time plus the
// extra seconds, in milliseconds: start 100, stop 130 and duration_plus 5 give 35 s, sent as
// 35000.
void BaseLogic::logDurationEnd(std::string_view name) {
    qor::Value record = logDuration[name];
    if (!record.isTable()) {
        return;
    }
    const double stop = now();
    record["stop"] = stop;
    const double seconds = stop - record["start"].asNumber() + record["duration_plus"].asNumber();
    if (KDPluginManager) {
        KDPluginManager->logEventDuration(name, seconds * 1000);
    }
}

void BaseLogic::logEventLabelDuration(std::string_view group, std::string_view label, int flag) {
    qor::Value labels = loglabelDuration[group]["label"];
    if (!labels.isTable()) {
        return;
    }
    if (flag == 0) {
        labels[label] = now();
        return;
    }
    if (flag == 1) {
        // The elapsed seconds replace the start time under the same key, which is what lets other
        // flags send them again. Started at 50 and ended at 62.5, the label holds 12.5 and 12500
        // is sent; a second call with flag 1 would subtract 12.5 from the clock.
        labels[label] = now() - labels[label].asNumber();
    }
    if (KDPluginManager) {
        KDPluginManager->logEventLabelDuration(group, label, labels[label].asNumber() * 1000);
    }
}

void BaseLogic::addLogDdefine(std::string_view eventId, std::string_view key,
                              const qor::Value& value) {
    // For "gameType" the key is put in front of the value: key "room" with the text "7" is sent as
    // {room: "room7"}. Other events send the value unchanged.
    const qor::Value entry =
        eventId == "gameType" ? qor::Value(std::string(key) + value.toText()) : value;
    if (KDPluginManager) {
        KDPluginManager->logEventKV(eventId, qor::Value::record({{key, entry}}));
    }
}

void BaseLogic::addLogEvent(int kind, std::string_view eventId, const qor::Value& value) {
    if (!KDPluginManager) {
        return;
    }
    switch (kind) {
        case 1:
            KDPluginManager->logEvent(eventId);
            break;
        case 2:
            KDPluginManager->logEventKV(eventId, qor::Value::record({{eventId, value}}));
            break;
        case 3:
            // The value goes out unscaled, unlike in logDurationEnd, so the caller passes
            // milliseconds.
            KDPluginManager->logEventDuration(eventId, value.asNumber());
            break;
        default:
            break;
    }
}

// ---- background and foreground

void BaseLogic::setReconnects(bool allowed) {
    if (lobbyLogic && lobbyLogic->lobbySocket) {
        lobbyLogic->lobbySocket->setNeedReConn(allowed);
    }
    if (gameLogic && gameLogic->gameSocket) {
        gameLogic->gameSocket->setNeedReConn(allowed);
    }
}

void BaseLogic::onEnterBackground() {
    isInBackground = true;
    onbackGroundtime = 0;
    // Read back in onEnterForeground to work out the length of the absence.
    inGround1 = now();
    if (lobbyLogic) {
        lobbyLogic->dispatchLogicEvent(logicEvent("msgEnterBack", qor::Value::table()));
    }
    setReconnects(false);
}

void BaseLogic::onEnterForeground() {
    isInBackground = false;
    inGround2 = now();
    // Comes before the events below, so their handlers already find reconnecting allowed.
    setReconnects(true);
    // Outside a connected game the music is stopped here, so that playLobbyMusic at the end finds
    // nothing playing and can choose the track for the current page. In a connected game it is
    // left alone.
    if (!(gameLogic && gameLogic->gameSocket) && qor::baseAudio) {
        qor::baseAudio->stopMusic();
    }
    onbackGroundtime = inGround2 - inGround1;
    // inGround1 is 0 when no move to the background came before, and then there is no absence to
    // report. Background at 1000.0 and foreground at 1090.7 give a restime of 90.
    if (lobbyLogic && inGround1 != 0 && onbackGroundtime < kLongAbsence) {
        lobbyLogic->dispatchLogicEvent(logicEvent(
            "msgEnterForeground",
            qor::Value::record(
                {{"restime", static_cast<std::int64_t>(std::floor(onbackGroundtime))}})));
    }
    if (lobbyLogic) {
        lobbyLogic->dispatchLogicEvent(logicEvent("msgEnterFore", qor::Value::table()));
    }
    // Cleared so that a second foreground notice does not count the same absence again;
    // onbackGroundtime keeps its value.
    inGround1 = 0;
    inGround2 = 0;
    playLobbyMusic();
}

void BaseLogic::playLobbyMusic() {
    if (!KDPluginManager || !qor::baseAudio) {
        return;
    }
    const auto& flags = KDPluginManager->distributions;
    // isSet asks just for the presence of the flag, so lobby music needs
    // playBackgroundMusicAtLobby to be present and ios_review not to be true.
    if (flags.isTrue("ios_review") || !flags.isSet("playBackgroundMusicAtLobby")) {
        return;
    }
    qor::baseAudio->resetMusicSoundValue();
    if (qor::baseAudio->isMusicPlaying()) {
        return;
    }
    // With no scene manager or page the name stays empty and the ordinary bg_music plays.
    // HuoDongScene is the one page for which no music is started here.
    const auto page = sceneManager ? sceneManager->currentPage : nullptr;
    const std::string pageName = page ? page->pageName : std::string();
    if (pageName == "MonkeyActivity") {
        static std::mt19937 random{std::random_device{}()};
        const bool first = std::uniform_int_distribution<int>(0, 1)(random) == 0;
        qor::baseAudio->playMusic(first ? "monkey_bg_music1" : "monkey_bg_music2", true);
    } else if (pageName != "HuoDongScene") {
        qor::baseAudio->playMusic("bg_music", true);
    }
}

// ---- web GET and pay methods

void BaseLogic::HTTPGetdata(const std::string& path, int relative, HttpCallback callback) {
    platform::HttpRequest request;
    request.url = relative == 0 ? path : httpClient_url + path;
    request.timeout = kHttpTimeout;
    request.owner = std::weak_ptr<const void>(weak_from_this());
    // Captures the callback and not this object, so a late reply touches no member. An empty
    // callback is allowed and drops the reply.
    request.onComplete = [callback = std::move(callback)](const platform::HttpResult& result) {
        if (!callback) {
            return;
        }
        if (result.outcome != platform::HttpOutcome::Completed) {
            echoError("HTTP err %d %s", result.errorCode, result.message);
            callback({});
            return;
        }
        if (result.status != 200) {
            callback({});
            return;
        }
        const auto reply = qor::fromJson(result.body);
        callback(reply.ok ? reply.value : qor::Value());
    };
    platform::Http::shared().send(std::move(request));
}

// Uses KDPluginManager unchecked; LoadpayList tests it before this is reached. Besides the row, it
// records the chosen SMS plugin in the manager and turns quickpay on.
void BaseLogic::addSmsRow(const qor::Value& plugin) {
    payMidUse.push(qor::Value::record({{"mid", plugin["mid"]},
                                       {"payTyp", "SMS"},
                                       {"imgPrev", ""},
                                       {"znName", plugin["znName"]}}));
    KDPluginManager->IAPSmsType = plugin["pluginName"].toText();
    KDPluginManager->IAPSmsNeedConfirm = plugin["needConfirm"];
    KDPluginManager->distributions.set("quickpay", true);
}

// True means the forced row is in place and LoadpayList stops there, leaving it as the only pay
// method. A missing flag, a value outside 1 to 3 or no plugin of that type gives false, and the
// normal selection follows.
bool BaseLogic::addForcedSmsRow() {
    const auto forced = KDPluginManager->distributions.number("forceusesimtyp");
    if (!forced || *forced < 1 || *forced > 3) {
        return false;
    }
    const qor::Value plugins = KDPluginManager->allIAPSmsType;
    for (std::int64_t i = 1; i <= plugins.length(); ++i) {
        const qor::Value plugin = plugins[i];
        // toNumber brings both sides to numbers before comparing, so a simTyp configured as text
        // can match too.
        if (plugin["simTyp"].toNumber() == qor::Value(*forced)) {
            addSmsRow(plugin);
            return true;
        }
    }
    return false;
}

void BaseLogic::addMatchingSmsRow() {
    const qor::Value sim = KDPluginManager->getSimType().toNumber();
    if (sim.isNil()) {
        return;
    }
    const qor::Value plugins = KDPluginManager->allIAPSmsType;
    for (std::int64_t i = 1; i <= plugins.length(); ++i) {
        const qor::Value plugin = plugins[i];
        const qor::Value simTyp = plugin["simTyp"].toNumber();
        // A plugin with simTyp 0 fits whatever SIM type was read, and the first fit in list order
        // wins. For SIM type 2 and plugins of types 3, 0, 2, the second is taken. A SIM type of 0
        // or below fits only plugins of type 0.
        if (simTyp == qor::Value(0) || (sim.asNumber() > 0 && simTyp == sim)) {
            addSmsRow(plugin);
            return;
        }
    }
}

// While ios_review is true on iOS, only IAPAppStore is listed and it becomes IAPType. Otherwise
// every plugin is listed and IAPType changes only when the saved UserPayMid matches a row; the
// default -1 stands for no saved choice.
void BaseLogic::addStoreRows() {
    const bool review =
        KDPluginManager->distributions.isTrue("ios_review") && platform::Device::shared().isIos();
    const std::int64_t chosenMid = platform::Preferences::shared().getInteger("UserPayMid", -1);
    KDPluginManager->allIApTyp.forEach([&](const qor::Value& mid, const qor::Value& plugin) {
        const std::string name = plugin["pluginName"].toText();
        if (review && name != "IAPAppStore") {
            return;
        }
        payMidUse.push(qor::Value::record(
            {{"mid", mid}, {"payTyp", "Normal"}, {"imgPrev", name}, {"znName", plugin["znName"]}}));
        if (review || mid == qor::Value(chosenMid)) {
            KDPluginManager->IAPType = name;
        }
    });
}

qor::Value BaseLogic::LoadpayList() {
    payMidUse = qor::Value::table();
    if (!KDPluginManager) {
        echoError("BaseLogic:LoadpayList without a plugin manager");
        return payMidUse;
    }
    // Reset before the SMS steps because addSmsRow sets it to true; afterwards it tells whether
    // this list has an SMS row.
    KDPluginManager->distributions.set("quickpay", false);
    if (addForcedSmsRow()) {
        return payMidUse;
    }
    addMatchingSmsRow();
    addStoreRows();
    return payMidUse;
}

qor::Value BaseLogic::getPayMidList() {
    // Only nil counts as not built: an empty list is returned as it is. After a change of flags or
    // plugins, LoadpayList has to be called to rebuild.
    if (payMidUse.isNil()) {
        LoadpayList();
    }
    return payMidUse;
}

// ---- plugin manager and start-up

void BaseLogic::initPluginManager() {
    // The type is qualified because the member of the same name hides it inside the class. The
    // manager gets a weak pointer back, so the two do not keep each other alive.
    KDPluginManager = std::make_shared<qorFW::KDPluginManager>(weak_from_this());
    KDPluginManager->loadPluginsConfig();
    setPackage(KDPluginManager->packetName);
}

void BaseLogic::run(std::optional<bool> succOrFail) {
    updaterSuccOrFail = succOrFail.value_or(true);
    initPluginManager();
    KDPluginManager->loadPlugins();
    getStartData();
    const bool singleGame = KDPluginManager->distributions.isSet("openSingleGame");
    // After a failed update check the lobby is not contacted: the start-up goes to the single game
    // if openSingleGame is set, and ends here either way.
    if (!updaterSuccOrFail) {
        if (singleGame) {
            LoadpayList();
            startConsoleGame();
        }
        return;
    }
    if (platform::Device::shared().platformName() == platform::Device::kDesktop) {
        const std::weak_ptr<BaseLogic> weak = weak_from_this();
        // On desktop a start picture may come first, and startAfterPicture then makes the status
        // request. A false return means no picture took over, so the request is made at once.
        const bool tookOver = playStaticStartupPic([weak] {
            if (const auto self = weak.lock()) {
                self->startAfterPicture();
            }
        });
        if (!tookOver) {
            lobbyLogic->getFunctionStatus();
        }
    } else {
        lobbyLogic->getFunctionStatus();
    }
    // Does not wait for the picture: it runs as soon as playStaticStartupPic has returned.
    goOnAfterPlugins();
}

void BaseLogic::startAfterPicture() {
    if (!KDPluginManager || !KDPluginManager->distributions.isSet("openSingleGame")) {
        lobbyLogic->getFunctionStatus();
        return;
    }
    const std::weak_ptr<BaseLogic> weak = weak_from_this();
    // The first callback leads to the offline game, with the pay list built beforehand; the second
    // goes on to the online lobby as if openSingleGame were not set.
    ChooseDanji(
        [weak] {
            if (const auto self = weak.lock()) {
                self->LoadpayList();
                self->startConsoleGame();
            }
        },
        [weak] {
            if (const auto self = weak.lock()) {
                self->lobbyLogic->getFunctionStatus();
            }
        });
}

void BaseLogic::goOnAfterPlugins() {
    lobbyLogic->requestHTTPHelpDesk();
    const auto& resources = qor::resourceManager;
    // Without a network the method ends here, so neither the lazy download nor the user-name
    // listener is set up.
    if (!resources || !resources->netState) {
        lobbyLogic->onNoNet(0, "网络断开，请检查网络");
        return;
    }
    // Lazy downloads start only on Wi-Fi, after a delay, and are skipped if the resource manager
    // has been released by then.
    if (resources->wifiState) {
        const std::weak_ptr<ResourceManager> weak = resources;
        platform::Scheduler::shared().scheduleOnce(
            [weak](double) {
                if (const auto manager = weak.lock()) {
                    manager->startLazyDownload();
                }
            },
            kLazyDownloadDelay);
    }
    // The handler is registered with the lobby logic itself, so a strong pointer in it could make
    // the object keep itself alive.
    const std::weak_ptr<LobbyLogicInterface> lobby = lobbyLogic;
    lobbyLogic->addLogicEvent(
        "MSG_userName_rst_send",
        [lobby](const qor::Value& event) {
            if (const auto owner = lobby.lock()) {
                owner->onUserNameUpdate(event);
            }
        },
        lobbyLogic->handlerPool);
}

void BaseLogic::startConsoleGame() {
    echoError("moduleConsoleGame: the offline console game is not part of this client");
}

}  // namespace qorFW
