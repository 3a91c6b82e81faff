#include "qorFW/BasePage.h"

#include "platform/core/Log.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "qorFW/BaseCtrller.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BaseView.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/PageLogic.h"
#include "qorFW/PageNodes.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

constexpr std::string_view kLobbyModule = "moduleMarvessaLobby";
// The loading page's `loadType` that leaves held-back events for the page after it.
constexpr std::int64_t LOAD_TYP_SWITCH = 1;

std::shared_ptr<SceneManager> sceneManager() {
    return gBaseLogic ? gBaseLogic->sceneManager : nullptr;
}

// The analytics page events of the plugin manager.
void reportPageBegin(std::string_view pageName) {
    if (gBaseLogic && gBaseLogic->KDPluginManager) {
        gBaseLogic->KDPluginManager->logEventBegin(pageName);
    }
}

void reportPageEnd(std::string_view pageName) {
    if (gBaseLogic && gBaseLogic->KDPluginManager) {
        gBaseLogic->KDPluginManager->logEventEnd(pageName);
    }
}

void removeMask(const std::weak_ptr<platform::Node>& weak) {
    if (const auto mask = weak.lock()) {
        mask->removeTouchHandler();
        mask->removeFromParent(true);
    }
}

// The pages that game modules still ask for under their old names.
void mapLegacyPage(std::string& pageName, std::string& moduleName, PageOptions& options) {
    const platform::Vec2 centre = screenCentre();
    if (pageName == "YouXiTanChuLayer" && moduleName != "moduleMiniQelt" &&
        moduleName != "moduleMiniVesk") {
        PageOptions common;
        common.ccbController = "lobbyCommonPopupController";
        common.ccbFileName = "interfaces/LobbyCommonPopup.ccbi";
        common.pageType = BasePage::PAGE_TYP_CCB;
        common.targetX = centre.x;
        common.targetY = centre.y;
        common.initParam = qor::Value::record({{"btnConfirmText", "确定"},
                                               {"fontSize", 28},
                                               {"popupType", 1},
                                               {"msg", options.initParam["msg"]}});
        pageName = "LobbyCommonPopupLayer";
        moduleName = kLobbyModule;
        options = std::move(common);
    } else if (pageName == "SetupLayer") {
        PageOptions setting;
        setting.ccbController = "lobbySettingController";
        setting.ccbFileName = "interfaces/LobbySetting.ccbi";
        setting.pageType = BasePage::PAGE_TYP_CCB;
        setting.targetX = centre.x;
        setting.targetY = centre.y;
        pageName = "LobbySettingLayer";
        moduleName = kLobbyModule;
        options = std::move(setting);
    }
}

// The old loading stand-in of game modules: goes back to the lobby or into the main game.
void runFakeLoading(const PageOptions& options) {
    const std::string target = options.initParam["moduleName"].asText();
    if (target == "moduleLobby") {
        if (gBaseLogic && gBaseLogic->lobbyLogic) {
            gBaseLogic->lobbyLogic->goBackToMain();
        }
    } else if (target == "moduleMainGame" && gBaseLogic && gBaseLogic->gameLogic) {
        gBaseLogic->blockUI();
        gBaseLogic->gameLogic->startGamesocket();
    }
}

}  // namespace

BasePage::BasePage() = default;

BasePage::~BasePage() = default;

std::shared_ptr<BasePage> BasePage::create(const std::shared_ptr<PageLogic>& logic,
                                           std::string pageName, std::string moduleName,
                                           PageOptions options) {
    auto page = std::make_shared<BasePage>();
    if (pageName == "FakeLoadingSceneCode" && moduleName != "moduleMiniBaiRenNIUNIU") {
        page->pageName = std::move(pageName);
        page->inert_ = true;
        runFakeLoading(options);
        return page;
    }
    mapLegacyPage(pageName, moduleName, options);
    page->pageName = std::move(pageName);
    page->moduleName = std::move(moduleName);
    if (!page->build(logic, options)) {
        page->inert_ = true;
    }
    return page;
}

bool BasePage::build(const std::shared_ptr<PageLogic>& pageLogic, PageOptions& options) {
    logic = pageLogic;
    if (options.initParam.isNil()) {
        options.initParam = qor::Value::table();
    }
    if (options.ccbController.empty()) {
        options.ccbController = pageName;
    }
    initParam = options.initParam;
    cback = options.cback;
    const auto& registry = PageRegistry::shared();
    view = registry.makeView(moduleName, pageName, initParam);
    ctrller = registry.makeCtrller(moduleName, pageName, initParam);
    if (!view || !ctrller) {
        echoError("%s", "no view or controller registered for " + moduleName + "." + pageName);
        view.reset();
        ctrller.reset();
        return false;
    }
    view->ctrller = ctrller;
    ctrller->view = view;
    view->logic = pageLogic;
    ctrller->logic = pageLogic;
    ctrller->running = false;
    slideIn = options.slideIn;
    targetX = options.targetX;
    targetY = options.targetY;
    block = false;
    buildRoot(options);
    return true;
}

void BasePage::buildRoot(const PageOptions& options) {
    if (options.pageType == PAGE_TYP_CCB) {
        ccbController_ = options.ccbController;
        ccb.set(ccbController_, view);
        auto root = loadLayoutFile(options.ccbFileName, view);
        if (!root) {
            echoError("%s", "page " + pageName + " has no layout; it shows an empty layer");
            root = platform::Layer::create();
        }
        view->rootNode = std::move(root);
        view->onDidLoadFromCCB();
        return;
    }
    if (options.isCodeScene) {
        view->rootNode = platform::Layer::create();
    } else {
        view->rootNode = platform::Node::create();
    }
    view->onDidLoadFromCode();
}

void BasePage::run() {
    const auto shownView = view;
    const auto shownCtrller = ctrller;
    if (!shownView || !shownCtrller) {
        return;
    }
    shownView->onInitView();
    shownCtrller->run();
    shownCtrller->running = true;
}

// ---- as a scene -------------------------------------------------------------------------------

void BasePage::enterScene(bool blockUI) {
    enterScene(blockUI, SceneOptions{});
}

void BasePage::enterScene(bool blockUI, const SceneOptions& options) {
    const auto manager = sceneManager();
    if (inert_ || !view || !manager) {
        return;
    }
    isScene = true;
    auto pageScene = platform::Scene::create(pageName);
    pageScene->addChild(view->rootNode);
    const std::weak_ptr<BasePage> weak = weak_from_this();
    pageScene->setNoticeHandler([weak](platform::NodeNotice notice) {
        if (const auto page = weak.lock()) {
            page->onCEvent(notice);
        }
    });
    scene = pageScene;
    reportPageBegin(pageName);
    manager->enterScene(shared_from_this(), blockUI, options);
}

void BasePage::onCEvent(platform::NodeNotice notice) {
    const auto self = shared_from_this();
    if (notice == platform::NodeNotice::EnterTransitionFinish) {
        onEnterFinished();
        return;
    }
    removePage();
    if (const auto manager = sceneManager(); manager && manager->oldPage.lock() == self) {
        manager->oldPage.reset();
    }
}

void BasePage::onEnterFinished() {
    listenToKeys();
    if (block && gBaseLogic) {
        gBaseLogic->blockUI();
    }
    run();
    if (cback) {
        const auto once = std::move(cback);
        cback = nullptr;
        once();
    }
    const bool holdsEvents =
        pageName == "LoadingScene" && initParam["loadType"] == qor::Value(LOAD_TYP_SWITCH);
    if (const auto pageLogic = logic.lock(); pageLogic && !holdsEvents) {
        pageLogic->dispatchCachedEvent();
    }
    if (const auto shown = ctrller) {
        shown->onEnter();
    }
    if (const auto shown = view) {
        shown->onFinishedTransition();
    }
    // A page that entered the next scene meanwhile leaves that change's flag alone.
    if (const auto manager = sceneManager(); manager && manager->currentPage.get() == this) {
        manager->inTransition = false;
    }
}

void BasePage::listenToKeys() {
    const auto layer = view ? std::dynamic_pointer_cast<platform::Layer>(view->rootNode) : nullptr;
    if (!layer) {
        echoError("%s", "the root of scene page " + pageName + " is not a layer: no keys");
        return;
    }
    const std::weak_ptr<BasePage> weak = weak_from_this();
    layer->setKeypadHandler([weak](platform::KeyCode key) {
        if (const auto page = weak.lock()) {
            page->onKeypad(key);
        }
    });
    layer->setKeypadEnabled(true);
    layer->setTouchEnabled(true);
    isKeyPadListen = true;
}

void BasePage::onKeypad(platform::KeyCode key) {
    const auto self = shared_from_this();
    if (key == platform::KeyCode::Back) {
        onBackKey();
    } else if (const auto shown = view) {
        shown->onPressKeyMenu();
    }
}

void BasePage::onBackKey() {
    const auto manager = sceneManager();
    if (!manager || manager->inTransition) {
        return;
    }
    const auto current = manager->currentPage;
    if (current && current->view && current->view->nodePopBox.lock()) {
        return;
    }
    if (const auto pop = manager->currentPop(); pop && pop->view) {
        const auto popView = pop->view;
        if (popView->call("onPressBack")) {
            return;
        }
    }
    const auto shown = view;
    if (!shown) {
        return;
    }
    if (const auto owner = shown->currentPopBox()) {
        if (!owner->call("onPressBack")) {
            owner->call("onPressExit");
        }
        return;
    }
    shown->onPressKeyBack();
}

// ---- as a popup -------------------------------------------------------------------------------

void BasePage::addToScene(const PopupOptions& options) {
    const auto manager = sceneManager();
    if (inert_ || !view || !manager) {
        return;
    }
    isScene = false;
    if (manager->popUp(pageName)) {
        return;
    }
    manager->addToScene(shared_from_this(), options);
    if (manager->popUp(pageName).get() != this) {
        return;
    }
    reportPageBegin(pageName);
    run();
}

void BasePage::addToTargetNode(const std::shared_ptr<platform::Node>& node) {
    if (inert_ || !view || !node) {
        return;
    }
    const auto shown = view;
    node->addChild(shown->rootNode);
    shown->onAddToScene();
    run();
}

void BasePage::addToRootNode(const BaseView& target) {
    if (inert_ || !view || !target.rootNode) {
        return;
    }
    isScene = false;
    const auto shown = view;
    target.rootNode->addChild(shown->rootNode);
    shown->onAddToScene();
    run();
}

// ---- teardown ---------------------------------------------------------------------------------

void BasePage::removePage() {
    const auto self = shared_from_this();
    reportPageEnd(pageName);
    const auto manager = sceneManager();
    if (manager && isScene) {
        manager->removePopUps();
    }
    if (manager) {
        manager->forgetPage(*this);
    }
    removeView();
    removeCtrller();
}

void BasePage::removeView() {
    const auto shown = view;
    if (!shown) {
        return;
    }
    shown->unschedule();
    if (shown->nodePopBox.lock()) {
        shown->realClosePopBox();
    }
    if (isBlockTouch && shown->maskLayerColor.lock()) {
        removeMask(shown->maskLayerColor);
        removeMask(shown->secondMask);
        removeMask(shown->thirdMask);
    }
    const auto root = shown->rootNode;
    if (isKeyPadListen) {
        if (const auto layer = std::dynamic_pointer_cast<platform::Layer>(root)) {
            layer->removeKeypadHandler();
            layer->setKeypadEnabled(false);
        }
    }
    shown->onRemovePage();
    if (root) {
        root->removeNoticeHandler();
        root->removeAllChildren();
        root->removeFromParent();
    }
    ccb.remove(ccbController_, *shown);
    shown->rootNode.reset();
    view.reset();
}

void BasePage::removeCtrller() {
    const auto shown = ctrller;
    if (!shown) {
        return;
    }
    shown->removeAllEvent();
    shown->running = false;
    ctrller.reset();
}

}  // namespace qorFW
