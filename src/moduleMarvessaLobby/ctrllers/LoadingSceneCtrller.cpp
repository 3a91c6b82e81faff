#include "moduleMarvessaLobby/ctrllers/LoadingSceneCtrller.h"

#include <string_view>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LoadingScene.h"
#include "platform/scene/Director.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr std::string_view kHideBackEvent = "MSG_hide_loadingscene_backbtn";
constexpr std::string_view kDownloadEvent = "MSG_RES_MODULE_BATCH_DOWNLOAD";

void notAvailable(std::string_view operation) {
    qorFW::echoError("LoadingSceneCtrller: %s is not available yet", operation);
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
    addLogicEvent(std::string(kHideBackEvent), [](BaseCtrller& self, const qor::Value& event) {
        static_cast<LoadingSceneCtrller&>(self).hideBackBtn(event);
    });
    switch (loadType()) {
        case LOAD_TYP_UPDATE:
            notAvailable("the start-up update (UpdateManager:run)");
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
    const qor::Value module = qor::Value(initParam)["moduleName"];
    if (module.isNil()) {
        if (gBaseLogic) {
            gBaseLogic->checkLogin();
        }
    } else if (module == qor::Value("moduleMarvessaLobby")) {
        later(kLobbyDelay, &LoadingSceneCtrller::enterLobby);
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

void LoadingSceneCtrller::startModuleRoad() {
    addLogicEvent(std::string(kDownloadEvent), [](BaseCtrller& self, const qor::Value& event) {
        static_cast<LoadingSceneCtrller&>(self).onResDownload(event);
    });
    if (const auto screen = loadingView()) {
        screen->state = "init";
    }
    platform::Director::shared().textureCache().removeAllTextures();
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
    notAvailable("MiniGameManager:getMiniGame and PrivateRoomManager:getMiniGame");
}

void LoadingSceneCtrller::onEnter() {
    if (loadType() == LOAD_TYP_MINIGAME && enterModule == qor::Value("miniGame")) {
        later(kDownloadDelay, &LoadingSceneCtrller::startDownload);
    }
}

void LoadingSceneCtrller::startDownload() {
    notAvailable("the game record of MiniGameManager and ResourceManager:startBatchDownload");
}

void LoadingSceneCtrller::hideBackBtn(const qor::Value& event) {
    if (!hidesBackButton(event["message"]["gameModule"])) {
        return;
    }
    backBtnLock = true;
    if (const auto screen = loadingView()) {
        screen->hideBackButton();
    }
}

void LoadingSceneCtrller::onResDownload(const qor::Value& event) {
    const bool succeeded = event["message"]["ret"] == qor::Value(0);
    if (loadType() == LOAD_TYP_UPDATE) {
        if (succeeded) {
            onResDownloadFinish();
        }
        return;
    }
    if (succeeded) {
        onResDownloadFinish();
    } else if (reDownloadCounter < kMaxRetries) {
        ++reDownloadCounter;
        startDownload();
    } else {
        onResDownloadFail();
    }
}

void LoadingSceneCtrller::onResDownloadFinish() {
    const auto screen = loadingView();
    if (screen) {
        screen->state = "finished";
    }
    if (loadType() == LOAD_TYP_UPDATE) {
        if (screen) {
            screen->stopForFinish();
        }
        return;
    }
    notAvailable("the installed game record of MiniGameManager (loading the module)");
}

void LoadingSceneCtrller::onResDownloadFail() {
    if (const auto screen = loadingView()) {
        screen->state = "failed";
    }
    if (willGoBack) {
        return;
    }
    willGoBack = true;
    later(kFailureDelay, &LoadingSceneCtrller::gotoLobby);
}

void LoadingSceneCtrller::gotoLobby() {
    enterLobby();
}

qor::Value LoadingSceneCtrller::downloadStatus() const {
    notAvailable(loadType() == LOAD_TYP_UPDATE ? "UpdateManager:checkDownloadStatus"
                                               : "ResourceManager:checkDlStatus");
    return {};
}

void LoadingSceneCtrller::leave(bool byKey) {
    if (backBtnLock) {
        return;
    }
    if (gBaseLogic && gBaseLogic->gameLogic && gBaseLogic->gameLogic->gameSocket) {
        gBaseLogic->gameLogic->gameSocket->close();
    }
    const int type = loadType();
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
