/*
 * Drives the first stage of a start: startUpdater() sets up the configuration, the framework and
 * an early controller, then creates the updater and runs it. The updater owns the update machine
 * and listens to it, showing its states, progress, offers and failures on the loading page or in
 * confirm boxes. The player's answers go back to the machine, either through later() or straight
 * through runMain(). The stage ends when the machine calls ios_main(), which it was given in
 * prepare().
 */
#include "app/updater.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/StartHooks.h"
#include "app/gap.h"
#include "app/ios_main.h"
#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "buildGlobals/version_control.h"
#include "moduleMarvessaLobby/ctrllers/LoadingSceneCtrller.h"
#include "moduleMarvessaLobby/views/LoadingScene.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/PluginProxy.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TextureCache.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/HostBridge.h"
#include "qorFW/BaseFunctions/Orientation.h"
#include "qorFW/BaseFunctions/StartupScreens.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/UpdateManager.h"
#include "qorFW/init.h"
#include "thirdparty/niro/UxAnimTool.h"

namespace app {

// Keeps the updater alive: the callbacks hold it weakly, so once this is cleared they do nothing.
std::shared_ptr<Updater> updater;

namespace {

constexpr int kStoredEnvironmentBase = 10;

std::string_view environmentName(int environment) {
    switch (environment) {
        case ENV_OFFICIAL:
            return "ENV_OFFICIAL";
        case ENV_TEST:
            return "ENV_TEST";
        case ENV_MIRROR:
            return "ENV_MIRROR";
        default:
            return "ENV_REVIEW";
    }
}

std::shared_ptr<qorFW::KDPluginManager> pluginManager() {
    return gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
}

// False as long as there is no controller or plugin manager, so a flag asked for too early reads
// as not set.
bool flagSet(std::string_view flag) {
    const auto manager = pluginManager();
    return manager && manager->distributions.isSet(flag);
}

}  // namespace

std::string_view stateTips(std::string_view state) {
    if (state == "CheckScripts") {
        return "载入游戏";
    }
    if (state == "CheckSDK") {
        return "插件初始化";
    }
    if (state == "CheckTotal") {
        return "游戏初始化";
    }
    if (state == "SilenceDownload") {
        return "正在载入游戏资源";
    }
    return "正在载入资源";
}

std::string_view failTips(int mainGameId) {
    if (mainGameId == 10) {
        return "网络不太给力，建议您选择单机游戏或者重试。";
    }
    return "游戏初始化失败，请检查网络";
}

bool isWebAddress(std::string_view address) {
    // Without a separator, find() gives npos and the whole text is taken as the scheme, so a bare
    // "http" would match; the npos test in the return rules that out. An upper-case "HTTPS" is
    // lowered first and passes.
    std::string scheme(address.substr(0, address.find("://")));
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return address.find("://") != std::string_view::npos && (scheme == "http" || scheme == "https");
}

// Has to accept exactly what confirmUpgrade() acts on: onCheckUIState() relies on it to decide
// whether the box may close on confirm.
bool upgradeCanOpen(std::string_view address) {
    const auto& device = platform::Device::shared();
    return (device.isIos() || device.isAndroid()) && isWebAddress(address);
}

// Two steps, because prepare() uses weak_from_this(), which stays empty until a shared pointer
// owns the object; called from the constructor it would register an empty listener.
std::shared_ptr<Updater> Updater::create() {
    auto made = std::make_shared<Updater>();
    made->prepare();
    return made;
}

Updater::Updater() = default;

Updater::~Updater() = default;

// Reads 0 without a proxy. Both desktop substitutes answer a constant 1, so durations measured
// with them come out as 0.
std::int64_t Updater::milliseconds() const {
    return proxy ? proxy->getMilliseconds() : 0;
}

// Uses gBaseLogic without a check, so the controller must exist before create() is called. The
// proxy is fetched before startTimer1_ is set, because it supplies the clock.
void Updater::prepare() {
    updateManager = std::make_shared<qorFW::UpdateManager>();
    updateManager->setListener(weak_from_this());
    updateManager->setLobbyStage(ios_main);
    gBaseLogic->initPluginManager();
    const auto manager = gBaseLogic->KDPluginManager;
    proxy = manager->pluginProxy;
    startTimer1_ = milliseconds();
    fwVersion = manager->getFrameworkVersion();
    if (qor::resourceManager) {
        qor::resourceManager->setFrameworkVersion(fwVersion);
    }
    platform::Log::info("INIT UPDATER! My framework version is " + std::to_string(fwVersion));
    manager->logEvent("starting");
    manager->loadPlatformPlugins();
    packageName = manager->packetName;
    chooseEnvironment();
    URL = getURL();
    platform::Log::info("PLUGIN_ENV is " + std::to_string(PLUGIN_ENV) + " as " +
                        std::string(environmentName(PLUGIN_ENV)));
    const qor::Value versionInfo =
        qor::Value::record({{"version_name", proxy ? proxy->getVersionName() : std::string()},
                            {"version_code", proxy ? proxy->getVersionCode() : qor::Value()}});
    // Comes last, once the package name, versions, environment and URL that the machine starts
    // with are settled.
    updateManager->init(qor::Value::record(
        {{"packageName", packageName}, {"versionInfo", versionInfo}, {"fwVersion", fwVersion}}));
}

// Three sources in rising priority: the stored environment, "testUpgradeNew", and the flag
// "usetestenv". "testUpgradeNew" holds the environment plus one, so that 0 can mean unset: 3 gives
// 2, the mirror. A stored 12 gives 2, and so does a plain 2, whereas chooseLobbyEnvironment()
// takes anything below 10 as no choice.
void Updater::chooseEnvironment() {
    auto& preferences = platform::Preferences::shared();
    const auto testUpgrade = preferences.getInteger("testUpgradeNew", 0);
    const auto stored = preferences.getInteger("LAST_PLUGIN_ENV", PLUGIN_ENV);
    if (testUpgrade > 0) {
        PLUGIN_ENV = static_cast<int>(testUpgrade - 1);
    } else {
        PLUGIN_ENV = static_cast<int>(
            stored >= kStoredEnvironmentBase ? stored - kStoredEnvironmentBase : stored);
    }
    if (flagSet("usetestenv")) {
        PLUGIN_ENV = ENV_TEST;
        // Written with the base added, as 11, so that chooseLobbyEnvironment() accepts it and the
        // lobby stage stays on the test environment too, unless the version is under review.
        preferences.setInteger("LAST_PLUGIN_ENV", kStoredEnvironmentBase + ENV_TEST);
        preferences.flush();
    }
    // The flag can only switch skipping on; without it, the value SKIP_UPGRADE already has stands.
    if (flagSet("skipupgrade")) {
        SKIP_UPGRADE = true;
    }
}

void Updater::run() {
    onDealFail = false;
    platform::Director::shared().textureCache().removeAllTextures();
    // Tested before any splash, so a start that skips the upgrade goes to the lobby without the
    // loading page.
    if (SKIP_UPGRADE) {
        updateManager->runMain("pre");
        return;
    }
    const auto manager = pluginManager();
    if (manager && manager->distributions.isTrue("nirodonghua")) {
        thirdDonghua();
        return;
    }
    std::weak_ptr<Updater> weak = weak_from_this();
    const bool tookOver = qorFW::playStaticStartupPic([weak] {
        if (const auto self = weak.lock()) {
            self->afterStartupPicture();
        }
    });
    // When no picture took over, the page is opened here instead of by the callback; doing both
    // would open it twice.
    if (!tookOver) {
        showLoadingPage();
    }
}

void Updater::afterStartupPicture() {
    if (!flagSet("openSingleGame")) {
        showLoadingPage();
        return;
    }
    std::weak_ptr<Updater> weak = weak_from_this();
    // The first answer starts the main stage without an update check, the second goes on to the
    // loading page and the usual check.
    qorFW::ChooseDanji(
        [weak] {
            if (const auto self = weak.lock()) {
                self->updateManager->runMain("pre", false);
            }
        },
        [weak] {
            if (const auto self = weak.lock()) {
                self->showLoadingPage();
            }
        });
}

void Updater::thirdDonghua() {
    auto scene = platform::Scene::create("thirdDonghuaScene");
    auto layer = platform::Layer::create();
    // The loading page does not exist yet during the splash, so this layer itself has to let the
    // Back key end the app.
    layer->setKeypadHandler([](platform::KeyCode key) {
        if (key == platform::KeyCode::Back) {
            platform::Director::shared().end();
        }
    });
    layer->setKeypadEnabled(true);
    const auto size = platform::Director::shared().winSize();
    layer->addChild(platform::LayerColor::create({255, 255, 255, 255}, size.width, size.height));
    scene->addChild(layer);
    auto& director = platform::Director::shared();
    // The director takes its first scene through runWithScene() and later ones through
    // replaceScene(), so the choice depends on whether one is running.
    if (director.runningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    std::weak_ptr<Updater> weak = weak_from_this();
    thirdparty::niro::UxAnimTool().PlayStartSplash(scene, [weak] {
        if (const auto self = weak.lock()) {
            self->showLoadingPage();
        }
    });
}

void Updater::showLoadingPage() {
    qorFW::changeToPortrait();
    // The one lobby page of the updater stage.
    qorFW::PageRegistry::shared()
        .registerPage<moduleMarvessaLobby::LoadingScene, moduleMarvessaLobby::LoadingSceneCtrller>(
            "moduleMarvessaLobby", "LoadingScene");
    qorFW::PageOptions options;
    options.ccbController = "lobbyLoadingController";
    options.ccbFileName = "interfaces/LobbyLoading.ccbi";
    options.pageType = qorFW::BasePage::PAGE_TYP_CCB;
    options.initParam = qor::Value::record({{"loadType", LOAD_TYP_UPDATE}});
    // The page is looked up by the names registered above, so both pairs must match and the
    // registration must come first.
    loadingScene =
        qorFW::BasePage::create(shared_from_this(), "LoadingScene", "moduleMarvessaLobby", options);
    loadingScene->enterScene(false);
}

// Null before the page is made, and also when its view is of another type. The methods that draw
// on the view then do nothing, so the machine may report before the page is up.
std::shared_ptr<moduleMarvessaLobby::LoadingScene> Updater::loadingView() const {
    return loadingScene
               ? std::dynamic_pointer_cast<moduleMarvessaLobby::LoadingScene>(loadingScene->view)
               : nullptr;
}

void Updater::setTips(std::string_view text) {
    if (const auto view = loadingView()) {
        view->setTips(std::string(text));
    }
}

void Updater::onNextState(std::string_view newState) {
    state = newState;
    setTips(stateTips(newState));
}

void Updater::showLoadingPercent(double now, double total) {
    if (const auto view = loadingView()) {
        view->showLoadingPercent(now, total);
    }
}

void Updater::onAnalyseTimerBegin(std::string_view group, std::string_view key) {
    // The group's table has to exist before a key can be set in it, so the first timer of a group
    // creates it.
    if (!startTimers[group].isTable()) {
        startTimers.set(group, qor::Value::table());
    }
    startTimers.get(group).set(key, milliseconds());
}

// Stores the duration in StartUpdater, which the lobby-stage reset keeps: a begin at 1200 and an
// end at 1950 give 750.
void Updater::onAnalyseTimerEnd(std::string_view group, std::string_view key) {
    if (!endTimers[group].isTable()) {
        endTimers.set(group, qor::Value::table());
    }
    const std::int64_t end = milliseconds();
    endTimers.get(group).set(key, end);
    // An end without a begin starts the timer now, so the subtraction below has a number to work
    // with and the duration comes out at about 0.
    if (startTimers[group][key].isNil()) {
        onAnalyseTimerBegin(group, key);
    }
    if (!StartUpdater.isTable()) {
        StartUpdater = qor::Value::table();
    }
    if (!StartUpdater[group].isTable()) {
        StartUpdater.set(group, qor::Value::table());
    }
    StartUpdater.get(group).set(key, end - startTimers[group][key].asInteger());
}

void Updater::onCheckUIState(const qor::Value& checkInfo) {
    // Kept before the state is tested, because confirmUpgrade() reads the address from it after
    // this call has returned.
    updateInfo = checkInfo["info"];
    if (checkInfo["state"] != qor::Value("CheckTotal")) {
        return;
    }
    const bool forced = updateInfo["force_update"].isTrue();
    const bool ios = platform::Device::shared().isIos();
    setTips(updateInfo["msg"].toText());
    qorFW::ConfirmBoxOptions box;
    box.title = "发现新版本";
    box.btnConfirm = "现在更新";
    box.btnCancel = forced ? "关闭游戏" : "暂不升级";
    // An address that cannot be opened keeps the offer up, so that the start does not wait on a
    // box that is gone, with the other button to take (a forced offer on iOS gets its cancel).
    const bool opens = upgradeCanOpen(updateInfo["download_url"].toText());
    // A forced offer on iOS with a usable address shows one button. With an unusable address it
    // shows two, so the player can still close the game; a forced offer on Android shows two
    // either way.
    box.buttonCount = forced && ios && opens ? 1 : 2;
    box.msg = updateInfo["msg"].toText();
    // A forced offer on iOS stays up after a click, because confirming only opens the address
    // outside the game and the player may return without the upgrade.
    box.closeWhenClick = !(ios && forced);
    if (!opens) {
        box.closeWhenConfirm = false;
    }
    std::weak_ptr<Updater> weak = weak_from_this();
    box.callbackConfirm = [weak] {
        if (const auto self = weak.lock()) {
            self->confirmUpgrade();
        }
    };
    // Declining a forced offer ends the game; declining an optional one moves the machine on to
    // its next state.
    box.callbackCancel = [weak, forced] {
        if (const auto self = weak.lock()) {
            if (forced) {
                self->exit();
            } else {
                self->later(&qorFW::UpdateManager::runNextState);
            }
        }
    };
    gBaseLogic->confirmBox(box);
}

void Updater::confirmUpgrade() {
    const std::string address = updateInfo["download_url"].toText();
    auto& device = platform::Device::shared();
    if (!device.isIos() && !device.isAndroid()) {
        platform::Log::info("the desktop build installs no upgrade; the offer stays open");
        return;
    }
    if (!isWebAddress(address)) {
        platform::Log::error("upgrade address is not an http or https address; not opened: " +
                             address + "; the offer stays open");
        return;
    }
    if (device.isIos()) {
        device.openUrl(address);
        return;
    }
    std::weak_ptr<Updater> weak = weak_from_this();
    // The host does the download on Android. The file name is the MD5 of the address plus ".apk",
    // so the same address always maps to the same name and none of its own characters reach the
    // file system.
    qorFW::callHostBridge(
        "showUpgradeDialog",
        qor::Value::array(
            {address, "下载中", "正在更新游戏资源", platform::crypto::md5Hex(address) + ".apk"}),
        [weak](const qor::Value& result) {
            const auto self = weak.lock();
            const auto read = qor::fromJson(result.toText());
            // A reply that is not valid JSON, or that tells of another event, is ignored. A
            // cancelled download repeats the current state, so the start does not stall.
            if (self && read.ok && read.value["event"] == qor::Value("cancelDownload")) {
                self->later(&qorFW::UpdateManager::runSameState);
            }
        });
}

void Updater::onCheckFail(const qor::Value& /*failInfo*/) {
    state = "fail";
    // Lets one failure box stand at a time: failures reported before the player answers are
    // dropped. answerFailure() and run() clear the mark.
    if (onDealFail) {
        return;
    }
    onDealFail = true;
    const bool ios = platform::Device::shared().isIos();
    const bool offline = flagSet("openSingleGame");
    qorFW::ConfirmBoxOptions box;
    box.title = "连接失败";
    box.btnConfirm = "重试";
    // iOS shows only the retry button, so this text matters elsewhere. It follows the same flag
    // that answerFailure() tests to choose between the single game and leaving.
    box.btnCancel = !ios && offline ? "进入单机" : "取消";
    box.buttonCount = ios ? 1 : 2;
    box.msg = std::string(failTips(MAIN_GAME_ID));
    box.closeWhenClick = true;
    std::weak_ptr<Updater> weak = weak_from_this();
    box.callbackConfirm = [weak] {
        if (const auto self = weak.lock()) {
            self->answerFailure(true);
        }
    };
    box.callbackCancel = [weak] {
        if (const auto self = weak.lock()) {
            self->answerFailure(false);
        }
    };
    gBaseLogic->confirmBox(box);
}

void Updater::answerFailure(bool retry) {
    // Cleared before the retry, so that a further failure can open its box again.
    onDealFail = false;
    if (retry) {
        later(&qorFW::UpdateManager::runSameState);
        return;
    }
    if (!flagSet("openSingleGame")) {
        exit();
        return;
    }
    const std::string code = updateManager->mainGameCfg()["code"].toText();
    // An empty path is ruled out before the file check, so a configuration without a code entry
    // falls back to "pre" instead of starting a download that is not there.
    const bool downloaded = !code.empty() && platform::Files::shared().fileExists(code);
    updateManager->runMain(downloaded ? "download" : "pre", false);
}

void Updater::dispatchEvent(const qor::Value& event) {
    platform::EventDispatcher::dispatchEvent(event);
}

void Updater::showDownloading() {
    const auto view = loadingView();
    if (!view) {
        return;
    }
    view->state = "downloading";
    view->showHideLoadingBar("show");
}

// Lets the box's click handler return before the machine steps on, since a step may lead to
// ios_main(), which drops the controller that showed the box. The timer holds the machine weakly,
// so a step due after its end is lost without harm.
void Updater::later(void (qorFW::UpdateManager::*step)()) {
    std::weak_ptr<qorFW::UpdateManager> weak = updateManager;
    platform::Scheduler::shared().scheduleOnce(
        [weak, step](double) {
            if (const auto machine = weak.lock()) {
                ((*machine).*step)();
            }
        },
        kAnswerDelay);
}

void Updater::exit() {
    platform::Log::info("will exit game!!!");
    platform::Director::shared().end();
}

void startUpdater() {
    installStartHooks();
    setErrorHandler(printErrorReport);
    loadConfig();
    version_control();
    qorFW::init();
    // Starts both groups empty for this run; onAnalyseTimerEnd() adds any other group when it is
    // first needed.
    StartUpdater = qor::Value::record(
        {{"LOGIN_STEP_DURA", qor::Value::table()}, {"DOWNLOADING", qor::Value::table()}});
    ONLINE_PARAM = qor::Value();
    // Made before Updater::create(), because prepare() works on this controller at once.
    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    // Stays false unless it is changed during the update; ios_main() passes the value on to the
    // final controller's run().
    updaterSuccOrFail = false;
    updater = Updater::create();
    updater->run();
}

void startDesktopUpdater(const std::string& appRoot) {
    // Has to be in place before startUpdater(), where prepare() fetches the proxy from the plugin
    // manager.
    platform::PluginProxy::install(std::make_shared<gap>());
    // The resource folders the build names, a pre-installed module's among them, lie in the
    // app's folder, wherever the app was started from.
    platform::Files::shared().setResourceRoot(appRoot);
    // A slash is put between the two parts, so a root "/game" and a folder "res" give "/game/res".
    // The paths are added before the start, so the loading page can already find its layout.
    for (const auto folder : RES_LOAD_PRE_PATH) {
        platform::Files::shared().addSearchPath(appRoot + "/" + std::string(folder));
    }
    startUpdater();
}

}  // namespace app
