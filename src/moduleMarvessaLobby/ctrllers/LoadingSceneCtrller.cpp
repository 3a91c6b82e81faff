/*
 * Runs the loading screen as a small state machine chosen by loadType: a plain switch, the
 * start-up update, or the fetch and launch of one game. For a game, control goes from
 * startModuleRoad through a download, if one is needed, to onResDownloadFinish, which mounts the
 * code package and calls launchModule. The game's record is read again from its manager at each
 * step, because downloads change it. The view is told of progress through its state text and asks
 * for figures through downloadStatus. Delayed and asynchronous steps hold the controller weakly,
 * and willGoBack keeps the failure paths from leaving the screen twice.
 */
#include "moduleMarvessaLobby/ctrllers/LoadingSceneCtrller.h"

#include <functional>
#include <string_view>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LoadingScene.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/storage/Files.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/ModuleLaunch.h"
#include "qorFW/ModuleMount.h"
#include "qorFW/ModuleRegistry.h"
#include "qorFW/PrivateRoomManager.h"
#include "qorFW/RecordText.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/UpdateManager.h"
#include "qorFW/UpdaterLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr std::string_view kHideBackEvent = "MSG_hide_loadingscene_backbtn";
constexpr std::string_view kDownloadEvent = "MSG_RES_MODULE_BATCH_DOWNLOAD";

// A record whose code field has this value has no package file to look for or mount.
constexpr std::string_view kPreinstalled = "preinstalled";

bool isIos() {
    return platform::Device::shared().isIos();
}

// The MD5 of the code package of a game's package map; empty when it lists none.
std::string codeToken(const qor::Value& packages) {
    for (const auto& [name, record] : packages.entries()) {
        // The first package whose type is 0 counts as the code; the others are passed over.
        if (record["type"].toNumber() == qor::Value(0)) {
            return qorFW::fieldText(record["v"]);
        }
    }
    return {};
}

// What a game entry takes over from the room's launch record.
void takeLaunchRecord(qor::Value& entry, const qor::Value& launch) {
    for (const auto field :
         {"SocketConfig", "currGameInfo", "SocketConfigList", "initparamList", "initparam"}) {
        // These five fields are overwritten even when the launch record lacks them, whereas
        // tableId below replaces the entry's own only when the launch record has one.
        entry[field] = launch[field];
    }
    if (!launch["tableId"].isNil()) {
        entry["tableId"] = launch["tableId"];
    }
}

// The module's resources (its schema and layouts among them) join the search folders before it
// starts, whether it came in a package or with the app.
void addResourceFolder(const qor::Value& entry) {
    const std::string resDir = qorFW::fieldText(entry["resDir"]);
    if (!resDir.empty() && qor::resourceManager) {
        qor::resourceManager->addSearchPath(resDir);
    }
}

// The modules whose start hides the way back to the lobby.
bool hidesBackButton(const qor::Value& module) {
    for (const auto name : {"moduleMiniBaiRenNIUNIU", "moduleMiniVesk", "moduleMiniQelt"}) {
        if (module == qor::Value(name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

LoadingSceneCtrller::LoadingSceneCtrller(std::string pageName, std::string moduleName,
                                         qor::Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    const int type = loadType();
    if (type == LOAD_TYP_MINIGAME || type == LOAD_TYP_UPDATE) {
        // Read from the member, because the constructor's parameter of the same name has already
        // been moved from.
        const qor::Value& param = this->initParam;
        gameId = param["gameId"].toNumber().asInteger();
        socketConfigList = param["socketConfigList"];
        enterModule = param["moduleName"];
    }
}

int LoadingSceneCtrller::loadType() const {
    return static_cast<int>(initParam["loadType"].toNumber().asInteger());
}

std::shared_ptr<LoadingScene> LoadingSceneCtrller::loadingView() const {
    return std::dynamic_pointer_cast<LoadingScene>(view.lock());
}

void LoadingSceneCtrller::run() {
    // Registered before the load starts, since a module that is ready can be launched from within
    // the switch below and may then ask for the back button to be hidden.
    addLogicEvent(std::string(kHideBackEvent), [](BaseCtrller& self, const qor::Value& event) {
        static_cast<LoadingSceneCtrller&>(self).hideBackBtn(event);
    });
    switch (loadType()) {
        case LOAD_TYP_UPDATE:
            startUpdate();
            break;
        case LOAD_TYP_MINIGAME:
            startModuleRoad();
            break;
        default:
            startSwitch();
            break;
    }
    BaseCtrller::run();
}

void LoadingSceneCtrller::startSwitch() {
    // No module name means the login check; a name other than the two handled here starts nothing.
    const qor::Value module = qor::Value(initParam)["moduleName"];
    if (module.isNil()) {
        if (gBaseLogic) {
            gBaseLogic->checkLogin();
        }
    } else if (module == qor::Value("moduleMarvessaLobby")) {
        gotoLobby();
    } else if (module == qor::Value("moduleMainGame")) {
        later(kMainGameDelay, &LoadingSceneCtrller::startMainGameSocket);
    }
}

void LoadingSceneCtrller::enterLobby() {
    if (gBaseLogic && gBaseLogic->lobbyLogic) {
        gBaseLogic->lobbyLogic->EnterLobby();
    }
}

void LoadingSceneCtrller::startMainGameSocket() {
    if (gBaseLogic && gBaseLogic->gameLogic) {
        gBaseLogic->gameLogic->startGamesocket();
    }
}

std::shared_ptr<qorFW::UpdaterLogic> LoadingSceneCtrller::updater() const {
    return std::dynamic_pointer_cast<qorFW::UpdaterLogic>(logic.lock());
}

void LoadingSceneCtrller::startUpdate() {
    // The listener has to be in place before the update manager runs, or an early result would be
    // missed.
    addLogicEvent(std::string(kDownloadEvent), [](BaseCtrller& self, const qor::Value& event) {
        static_cast<LoadingSceneCtrller&>(self).onResDownload(event);
    });
    if (const auto logic = updater(); logic && logic->updateManager) {
        logic->updateManager->run();
    }
}

qor::Value LoadingSceneCtrller::gameRecord() const {
    qor::Value record;
    if (qor::miniGameManager) {
        record = qor::miniGameManager->getMiniGame(gameId);
    }
    // The private-room manager is asked only when the first lookup gave no table, and a result
    // that is not a table is returned as nil, so callers need to test for nil alone.
    if (!record.isTable() && qor::privateRoomManager) {
        record = qor::privateRoomManager->getMiniGame(gameId);
    }
    return record.isTable() ? record : qor::Value();
}

std::shared_ptr<qorFW::DownloadListener> LoadingSceneCtrller::downloadOwner() const {
    if (gameId == DZPK_GAME_ID) {
        return qor::privateRoomManager;
    }
    return qor::miniGameManager;
}

void LoadingSceneCtrller::resetDownload() const {
    // Has to pick the same manager as downloadOwner, or the reset would miss the one that runs the
    // download.
    if (gameId == DZPK_GAME_ID) {
        if (qor::privateRoomManager) {
            qor::privateRoomManager->resetDownload(gameId);
        }
    } else if (qor::miniGameManager) {
        qor::miniGameManager->resetDownload(gameId);
    }
}

void LoadingSceneCtrller::startBatch(const qor::Value& record) {
    // A nil record is accepted and starts nothing, so callers can pass gameRecord() without
    // testing it.
    if (!qor::resourceManager || !record.isTable()) {
        return;
    }
    qor::resourceManager->startBatchDownload(
        record["versionFiles"], qorFW::ResourceManager::kMiniGameTag, gameId, downloadOwner());
}

void LoadingSceneCtrller::startModuleRoad() {
    addLogicEvent(std::string(kDownloadEvent), [](BaseCtrller& self, const qor::Value& event) {
        static_cast<LoadingSceneCtrller&>(self).onResDownload(event);
    });
    if (const auto screen = loadingView()) {
        screen->state = "init";
    }
    platform::Director::shared().textureCache().removeAllTextures();
    // Only "miniGame" goes on to the checks below; with another module name the screen stays in
    // its "init" state.
    if (enterModule != qor::Value("miniGame")) {
        return;
    }
    if (const auto screen = loadingView()) {
        for (const auto name : {"btnCancel", "btnCancelText"}) {
            if (const auto node = screen->member(name)) {
                node->setVisible(true);
            }
        }
    }
    const qor::Value record = gameRecord();
    if (record.isNil()) {
        qorFW::echoInfo("LoadingSceneCtrller: no game record for game %d", gameId);
        cannotStart();
        return;
    }
    // In development mode the module runs straight from its record, with no version check,
    // download or mount.
    if (app::MINIGAME_IN_DEVELOP) {
        if (gBaseLogic) {
            gBaseLogic->runModule(qorFW::fieldText(record["gameModule"]), record);
        }
        return;
    }
    // An up-to-date game skips the download but still passes through the finish step, which checks
    // and mounts its code.
    if (record["versionReady"].isTrue()) {
        onResDownloadFinish();
        return;
    }
    if (isIos()) {
        if (const auto screen = loadingView()) {
            screen->state = "downloading";
        }
        later(kMainGameDelay, &LoadingSceneCtrller::startIosDownload);
        return;
    }
    // The total is not known until startDownload works it out; the flag leaves that start to
    // onEnter.
    allDownloadSize = 0;
    downloadAfterEnter_ = true;
}

void LoadingSceneCtrller::onEnter() {
    if (downloadAfterEnter_) {
        // Cleared first, so that entering the page again does not schedule a second download.
        downloadAfterEnter_ = false;
        later(kDownloadDelay, &LoadingSceneCtrller::startDownload);
    }
}

void LoadingSceneCtrller::startIosDownload() {
    const qor::Value record = gameRecord();
    if (record.isNil() || !qor::resourceManager) {
        return;
    }
    allDownloadSize = qor::resourceManager->getBatchDownloadSize(record["versionFiles"]);
    // A download already under way is not started again; the screen only joins it, and the size
    // set above gives its progress a total.
    if (!record["isDownloading"].isTrue()) {
        startBatch(record);
    }
}

void LoadingSceneCtrller::startDownload() {
    const qor::Value record = gameRecord();
    // The record is fetched anew because the delay has passed since it was last looked at: the
    // game may have become ready, and then there is nothing to download.
    if (record.isNil() || record["versionReady"].isTrue() || !qor::resourceManager) {
        return;
    }
    allDownloadSize = qor::resourceManager->getBatchDownloadSize(record["versionFiles"]);
    if (const auto screen = loadingView()) {
        screen->state = "downloading";
    }
    if (!record["isDownloading"].isTrue()) {
        startBatch(record);
    }
}

void LoadingSceneCtrller::restartDownload() {
    // Retries without a reset, unlike downloadAgain, which first discards the installation.
    startBatch(gameRecord());
}

void LoadingSceneCtrller::hideBackBtn(const qor::Value& event) {
    if (!hidesBackButton(event["message"]["gameModule"])) {
        return;
    }
    // The lock is also tested in leave, so the back key stops working together with the button.
    backBtnLock = true;
    if (const auto screen = loadingView()) {
        screen->hideBackButton();
    }
}

void LoadingSceneCtrller::onResDownload(const qor::Value& event) {
    const bool succeeded = event["message"]["ret"] == qor::Value(0);
    if (loadType() == LOAD_TYP_UPDATE) {
        // The update takes no part in the retries below: a failed result is ignored here.
        if (succeeded) {
            onResDownloadFinish();
        }
        return;
    }
    if (succeeded) {
        onResDownloadFinish();
    } else if (reDownloadCounter < kMaxRetries) {
        ++reDownloadCounter;
        restartDownload();
    } else {
        onResDownloadFail();
    }
}

void LoadingSceneCtrller::onResDownloadFinish() {
    const auto screen = loadingView();
    if (screen) {
        screen->state = "finished";
    }
    // For the update there is no game record to launch, so the view's own finish is the last step.
    if (loadType() == LOAD_TYP_UPDATE) {
        if (screen) {
            screen->stopForFinish();
        }
        return;
    }
    const qor::Value record = gameRecord();
    if (record.isNil()) {
        cannotStart();
        return;
    }
    // A deep copy, so the launch fields added to the entry later do not end up in the manager's
    // record.
    qor::Value entry = record.deepCopy();
    const std::string code = qorFW::fieldText(entry["code"]);
    if (code.empty()) {
        qorFW::echoInfo("LoadingSceneCtrller: game %d has no installed code", gameId);
        resetDownload();
        cannotStart();
        return;
    }
    // Code that came with the app needs neither the file check nor the mount, only its resource
    // folder.
    if (code == kPreinstalled) {
        addResourceFolder(entry);
        launchModule(entry);
        return;
    }
    if (!platform::Files::shared().fileExists(code)) {
        downloadAgain();
        return;
    }
    // The code package is checked against its listed MD5 before its data is mounted.
    const std::weak_ptr<BaseCtrller> weak = weak_from_this();
    // The mount reports through a callback, by which time the screen may be gone; the callback
    // therefore keeps its own entry and only a weak pointer to the controller.
    qorFW::ModuleMount::mount(
        weak, code, codeToken(entry["versionFiles"]), [weak, entry](bool mounted) {
            const auto self = std::static_pointer_cast<LoadingSceneCtrller>(weak.lock());
            if (!self) {
                return;
            }
            if (!mounted) {
                self->downloadAgain();
                return;
            }
            // The folder has to be added before the launch, because the module looks for its
            // layouts there as it starts.
            addResourceFolder(entry);
            self->launchModule(entry);
        });
}

void LoadingSceneCtrller::downloadAgain() {
    // The reset comes first, so the batch below starts from the record as the reset left it.
    resetDownload();
    startBatch(gameRecord());
    if (const auto screen = loadingView()) {
        screen->state = "downloading";
    }
    // This uses up one of the retries counted in onResDownload: after one damaged package, only
    // two failed downloads are restarted before the third gives up.
    ++reDownloadCounter;
}

void LoadingSceneCtrller::launchModule(qor::Value entry) {
    if (const auto screen = loadingView()) {
        screen->showLoadingPercent(100, 100);
    }
    if (!gBaseLogic) {
        return;
    }
    const std::string module = qorFW::fieldText(entry["gameModule"]);
    // A launch that fails tells the player; once that message is closed, the screen goes back.
    gBaseLogic->onLaunchFailureClosed = backWhenClosed();
    // A table here means the launch came with a room's socket settings, which have to reach both
    // the game logic and the entry; without one the module runs from its record alone.
    if (socketConfigList.isTable()) {
        const std::string roomModule = qorFW::fieldText(socketConfigList["gameModule"]);
        if (gBaseLogic->gameLogic && gBaseLogic->currentGame == roomModule) {
            return;
        }
        // For every game but the private-room one, the room's logic is created here and given its
        // socket list before runModule starts the module. If the registry makes none, the current
        // logic stays in place.
        if (gameId != DZPK_GAME_ID) {
            if (const auto made = qorFW::ModuleRegistry::shared().createGameLogic(roomModule)) {
                gBaseLogic->gameLogic = made;
                gBaseLogic->currentGame = roomModule;
                made->curSocketConfigList = socketConfigList;
            }
        }
        takeLaunchRecord(entry, socketConfigList);
        gBaseLogic->runModule(module, entry, socketConfigList);
    } else {
        gBaseLogic->runModule(module, entry);
    }
    // Tested again because runModule has run since the first test.
    if (!gBaseLogic) {
        return;
    }
    // Cleared once runModule has returned, so that the failure of a later launch does not send
    // this screen back.
    gBaseLogic->onLaunchFailureClosed = nullptr;
    if (gBaseLogic->gameLogic) {
        gBaseLogic->gameLogic->resDir = qorFW::fieldText(entry["resDir"]);
    }
}

void LoadingSceneCtrller::cannotStart() {
    qorFW::qorMessageBox(qorFW::kModuleLaunchFailedMsg, "提示", backWhenClosed());
}

std::function<void()> LoadingSceneCtrller::backWhenClosed() {
    const std::weak_ptr<BaseCtrller> weak = weak_from_this();
    // The message box may outlive the screen, so the callback holds the controller weakly and does
    // nothing once it has gone.
    return [weak] {
        if (const auto self = std::static_pointer_cast<LoadingSceneCtrller>(weak.lock())) {
            self->backFromLaunch();
        }
    };
}

void LoadingSceneCtrller::backFromLaunch() {
    const auto lobby = lobbyLogic();
    // The message also goes when the screen itself is left first: then nothing is left to do.
    const bool shown = lobby && lobby->loadingScene && lobby->loadingScene->ctrller.get() == this;
    // Leaves only once, and only while the lobby still holds this very page; otherwise closing an
    // old message would pull the player out of another screen.
    if (willGoBack || !shown) {
        return;
    }
    willGoBack = true;
    if (gameId == DZPK_GAME_ID) {
        lobby->showSiRenPaiJuScene();
    } else {
        lobby->goBackToMain();
    }
}

void LoadingSceneCtrller::onResDownloadFail() {
    if (const auto screen = loadingView()) {
        screen->state = "failed";
    }
    if (willGoBack) {
        return;
    }
    // Set before the delay, so that neither a second failure nor a closed message box leaves the
    // screen again while "failed" is still showing.
    willGoBack = true;
    later(kFailureDelay, &LoadingSceneCtrller::enterLobby);
}

void LoadingSceneCtrller::gotoLobby() {
    later(kLobbyDelay, &LoadingSceneCtrller::enterLobby);
}

qor::Value LoadingSceneCtrller::downloadStatus() const {
    if (loadType() == LOAD_TYP_UPDATE) {
        // The update's figures come from its own manager, since it has no game id to ask the
        // resource manager about.
        const auto logic = updater();
        return logic && logic->updateManager ? logic->updateManager->checkDownloadStatus()
                                             : qor::Value();
    }
    // Except on iOS, progress is shown only while the record says a download is running; a missing
    // record also gives nil.
    if (!isIos() && !gameRecord()["isDownloading"].isTrue()) {
        return {};
    }
    qor::Value status = qor::resourceManager ? qor::resourceManager->checkDlStatus(gameId)
                                             : qorFW::ResourceManager::idleProgress();
    // The total is the batch size worked out when the download began, and it replaces any total in
    // the status.
    status["downloadTotal"] = allDownloadSize;
    return status;
}

void LoadingSceneCtrller::leave(bool byKey) {
    if (backBtnLock) {
        return;
    }
    // The game socket is closed before the choice of exit, so every way out from here drops the
    // connection.
    if (gBaseLogic && gBaseLogic->gameLogic && gBaseLogic->gameLogic->gameSocket) {
        gBaseLogic->gameLogic->gameSocket->close();
    }
    const int type = loadType();
    if (type == LOAD_TYP_UPDATE) {
        // The updater's screen has no lobby to go back to: the way out ends the app.
        if (const auto logic = updater()) {
            logic->exit();
        }
        return;
    }
    // The button always leads to the lobby. The key does so for the switch and mini-game loads,
    // and with any other type left here it asks whether to quit the app.
    const bool toLobby = !byKey || type == LOAD_TYP_SWITCH || type == LOAD_TYP_MINIGAME;
    if (!gBaseLogic) {
        return;
    }
    if (toLobby) {
        if (gBaseLogic->lobbyLogic) {
            gBaseLogic->lobbyLogic->goBackToMain();
        }
    } else {
        gBaseLogic->confirmExit();
    }
}

void LoadingSceneCtrller::later(double delay, void (LoadingSceneCtrller::*action)()) {
    // The scheduler gets a weak pointer, so a waiting action neither keeps a closed screen alive
    // nor runs on one that has been destroyed.
    const std::weak_ptr<BaseCtrller> weak = weak_from_this();
    platform::Scheduler::shared().scheduleOnce(
        [weak, action](double) {
            if (const auto self = std::static_pointer_cast<LoadingSceneCtrller>(weak.lock())) {
                ((*self).*action)();
            }
        },
        delay);
}

}  // namespace moduleMarvessaLobby
