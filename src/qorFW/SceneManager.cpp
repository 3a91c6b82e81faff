#include "qorFW/SceneManager.h"

#include <algorithm>

#include "platform/actions/Actions.h"
#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Animations.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/PageNodes.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

namespace actions = platform::actions;
using platform::Node;
using platform::Vec2;

constexpr std::string_view kLobbyScene = "LobbyScene";
constexpr std::string_view kMaskPicture = "images/bg.png";
constexpr std::string_view kLoadingBackground = "images/TongYong/gl_loading_bg.jpg";
constexpr std::string_view kCancelPanel = "images/TongYong/DengLuZhong_DiBan.png";
constexpr std::string_view kCancelNormal = "images/TongYong/DengLuZhong_QuXiao_1.png";
constexpr std::string_view kCancelPressed = "images/TongYong/DengLuZhong_QuXiao_2.png";
constexpr int kBlockUITouchPriority = -100;
constexpr std::string_view kPlainSpinner = "blockUI";
constexpr std::string_view kPanelSpinner = "ani_denglu";
constexpr int kGiveUpLoops = 8;
constexpr double kGiveUpPause = 0.2;
constexpr int kWaitingLoops = 6;

std::shared_ptr<Node> listOf(const BaseView& view) {
    if (auto table = view.tableView.lock()) {
        return table;
    }
    return view.scrollView.lock();
}

std::weak_ptr<BaseView> weakView(BaseView& view) {
    return std::static_pointer_cast<BaseView>(view.shared_from_this());
}

// A sprite showing the animation's first frame; an empty sprite without one.
std::shared_ptr<platform::Sprite> firstFrameSprite(const platform::AnimationPtr& animation) {
    if (animation && !animation->frames().empty()) {
        return platform::Sprite::createWithSpriteFrame(animation->frames().front());
    }
    return platform::Sprite::create();
}

// The cancel button of the wait mask's panel. It is asked for touches before the mask, which
// swallows every other touch.
void addWaitMaskCancelButton(Node& panel, std::function<void()> callback) {
    auto button = platform::ControlButton::create(platform::Scale9Sprite::create(kCancelNormal));
    button->setBackgroundForState(platform::Scale9Sprite::create(kCancelPressed),
                                  platform::ControlState::Pressed);
    button->setBackgroundForState(platform::Scale9Sprite::create(kCancelPressed),
                                  platform::ControlState::Disabled);
    button->setPosition(panel.contentSize().width - 95, panel.contentSize().height - 70);
    if (const auto& listener = button->touchListener()) {
        button->setTouchHandler(listener->handler, {kBlockUITouchPriority - 1, true});
    }
    if (callback) {
        button->addHandler(
            platform::CCControlEventTouchUpInside,
            [callback = std::move(callback)](platform::Control&, platform::ControlEvents,
                                             const std::optional<Vec2>&) {
                if (qor::baseAudio) {
                    qor::baseAudio->playSound("audio_menu");
                }
                callback();
            });
    }
    panel.addChild(std::move(button));
}

// One loop of a wait animation. Its time is the table's also when the sheet's picture is
// missing, so that a mask's give-up does not depend on the picture.
platform::ActionPtr spinAction(std::string_view name, platform::AnimationPtr animation) {
    if (animation) {
        return actions::animate(std::move(animation));
    }
    const qor::Value entry = pic_table_animation[name];
    return actions::delay(entry["nDuration"].asNumber() / 1000 * entry["nTotal"].asNumber());
}

// The wait mask's text line: the default text unless a message is given.
void addBlockText(Node& mask, std::string_view fallback, const std::optional<std::string>& msg,
                  bool onPanel) {
    const Vec2 centre = screenCentre();
    auto label =
        platform::Label::create(msg ? *msg : std::string(fallback), "Helvetica", 28, {380, 100},
                                platform::TextHAlignment::Center, platform::TextVAlignment::Center);
    label->setColor({254, 254, 254});
    label->setPosition(onPanel ? centre : Vec2{centre.x, centre.y - 50});
    mask.addChild(std::move(label));
}

// The wait mask's spinner: above the text, or in the panel's lower-right corner. With the
// give-up it plays 8 loops, waits and hands over to onBlockUIFail; else it spins for ever.
void addSpinner(Node& mask, const Node* panel, bool giveUp) {
    const std::string_view name = panel ? kPanelSpinner : kPlainSpinner;
    const auto animation = getAnimation(name);
    auto sprite = firstFrameSprite(animation);
    const Vec2 centre = screenCentre();
    if (panel) {
        const platform::Size box = panel->contentSize();
        sprite->setPosition(centre.x + box.width / 2 - 40, centre.y - box.height / 2 + 30);
    } else {
        sprite->setPosition(centre.x, centre.y + 40);
    }
    if (giveUp) {
        sprite->runAction(actions::sequence(
            {actions::repeat(spinAction(name, animation), kGiveUpLoops),
             actions::delay(kGiveUpPause), actions::call([] { onBlockUIFail(); })}));
    } else {
        sprite->runAction(actions::repeatForever(spinAction(name, animation)));
    }
    mask.addChild(std::move(sprite));
}

}  // namespace

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() = default;

std::shared_ptr<BasePage> SceneManager::currentPop() const {
    return popUps_.empty() ? nullptr : popUps_.back();
}

std::shared_ptr<BasePage> SceneManager::popUp(std::string_view pageName) const {
    const auto it = std::find_if(popUps_.begin(), popUps_.end(),
                                 [pageName](const auto& p) { return p->pageName == pageName; });
    return it != popUps_.end() ? *it : nullptr;
}

// ---- popups -----------------------------------------------------------------------------------

void SceneManager::addToScene(const std::shared_ptr<BasePage>& page, PopupOptions options) {
    if (!page || !page->view || !page->view->rootNode) {
        echoError("addToScene: the page has no view to show");
        return;
    }
    if (popUp(page->pageName)) {
        echoError("%s", "addToScene: a popup of this name is open: " + page->pageName);
        return;
    }
    const auto current = currentPage;
    std::shared_ptr<Node> parent;
    const auto scene = current ? current->scene.lock() : nullptr;
    // A popup meant for the page's view still shows above the popups open on the scene: in the
    // view's root it would open hidden under the popup that asked for it.
    if (current && options.isAddToView && !hasPopupIn(scene.get())) {
        parent = current->view ? current->view->rootNode : nullptr;
    } else {
        parent = scene;
    }
    if (!parent) {
        echoError("%s", "addToScene: no current page to show " + page->pageName + " over");
        return;
    }
    BaseView& view = *page->view;
    const bool overLobby = current->pageName == kLobbyScene;
    if (overLobby) {
        if (current->view) {
            setListTouchEnabled(current->view->tableView.lock(), false);
        }
        if (const auto below = currentPop(); below && below->view) {
            setListTouchEnabled(listOf(*below->view), false);
        }
    }
    page->targetPageName = current->pageName;
    page->targetPage = current;
    popUps_.push_back(page);
    if (options.isAddBlackBg) {
        addBlackBackgrounds(view, *parent);
    }
    if (options.isBlockTouch) {
        page->isBlockTouch = true;
        const auto mask = makePopupMask(*page, options);
        view.maskLayerColor = mask;
        if (options.isTouchCurrLayer) {
            claimTouches(*view.rootNode);
        }
        if (options.zorder) {
            parent->addChild(mask, *options.zorder);
        } else {
            parent->addChild(mask);
        }
    }
    if (options.zorder) {
        parent->addChild(view.rootNode, *options.zorder);
    } else {
        parent->addChild(view.rootNode);
    }
    runEntrance(*page, options);
    if (current->view) {
        setListTouchEnabled(current->view->scrollView.lock(), false);
        setListTouchEnabled(current->view->tableView.lock(), false);
    }
    if (options.block) {
        blockUI();
    }
}

bool SceneManager::hasPopupIn(const Node* parent) const {
    return parent != nullptr &&
           std::any_of(popUps_.begin(), popUps_.end(), [parent](const auto& page) {
               return page->view && page->view->rootNode &&
                      page->view->rootNode->parent() == parent;
           });
}

std::shared_ptr<Node> SceneManager::makePopupMask(const BasePage& page,
                                                  const PopupOptions& options) {
    const bool overLobby = currentPage && currentPage->pageName == kLobbyScene;
    auto mask = options.isDark && overLobby ? fullScreenPicture(kLoadingBackground)
                                            : fullScreenNineSlice(kMaskPicture);
    std::weak_ptr<SceneManager> weakManager = weak_from_this();
    std::weak_ptr<const BasePage> weakPage = page.shared_from_this();
    const bool clickToClose = options.clickMaskToClose;
    mask->setTouchHandler(
        [weakManager, weakPage, clickToClose](platform::TouchPhase phase, const Vec2&) {
            if (phase == platform::TouchPhase::Began) {
                return true;
            }
            if (phase != platform::TouchPhase::Ended || !clickToClose) {
                return false;
            }
            const auto shown = std::const_pointer_cast<BasePage>(weakPage.lock());
            if (!shown) {
                return false;
            }
            if (shown->view && shown->view->call("onPressBack")) {
                return false;
            }
            if (const auto manager = weakManager.lock()) {
                manager->removePopUpPage(shown);
            }
            return false;
        },
        {kMaskTouchPriority, true});
    return mask;
}

void SceneManager::addBlackBackgrounds(BaseView& view, Node& parent) {
    auto second = fullScreenNineSlice(kMaskPicture);
    auto third = fullScreenNineSlice(kMaskPicture);
    view.secondMask = second;
    view.thirdMask = third;
    parent.addChild(std::move(second));
    parent.addChild(std::move(third));
}

void SceneManager::runEntrance(BasePage& page, const PopupOptions& options) {
    const auto& root = page.view->rootNode;
    const Vec2 target{page.targetX, page.targetY};
    const platform::Size size = root->contentSize();
    const platform::Size screen = screenSize();
    const std::weak_ptr<BaseView> view = weakView(*page.view);
    const auto entered = [view] {
        if (const auto shown = view.lock()) {
            shown->onAddToScene();
        }
    };
    const std::string& kind = options.slideIn;
    root->setPosition(target);
    if (kind == "popup") {
        root->setScale(1.1);
        root->setOpacity(0);
        root->runAction(actions::sequence(
            {actions::spawn(
                 {actions::sequence({actions::scaleTo(0.2, 0.85), actions::scaleTo(0.2, 1.05),
                                     actions::scaleTo(0.1, 1)}),
                  actions::fadeIn(0.1)}),
             actions::call(entered)}));
        return;
    }
    if (kind == "center") {
        root->setScale(0.1);
        root->setOpacity(0);
        root->runAction(actions::sequence(
            {actions::spawn(
                 {actions::scaleTo(0.3, options.slideScale.value_or(1.0)), actions::fadeIn(0.1)}),
             actions::call(entered)}));
        return;
    }
    struct Slide {
        std::string_view kind;
        Vec2 start;
        double seconds;
    };
    const Slide slides[] = {
        {"bottom", {target.x, size.height - screen.height}, 0.1},
        {"left", {screen.width + size.width, target.y}, 0.1},
        {"right", {-size.width, target.y}, 0.4},
        {"up", {target.x, screen.height + size.height}, 0.4},
    };
    for (const auto& slide : slides) {
        if (slide.kind == kind) {
            root->setPosition(slide.start);
            root->runAction(actions::sequence(
                {actions::easeExponentialOut(actions::moveTo(slide.seconds, target)),
                 actions::call(entered)}));
            return;
        }
    }
    root->scheduleOnce([entered](double) { entered(); }, 0);
}

void SceneManager::removePopUp(std::string_view pageName) {
    if (const auto page = popUp(pageName)) {
        removePopUpPage(page);
    } else {
        qor::Value open = qor::Value::table();
        for (const auto& p : popUps_) {
            open.push(p->pageName);
        }
        echoInfo("don't have this %s%s", sub_var_dump(std::string(pageName)), sub_var_dump(open));
        restorePageListTouch();
    }
}

// Every way a popup is closed by the manager ends here, so the page's lists get their touch
// back once the last popup has gone.
void SceneManager::removePopUpPage(const std::shared_ptr<BasePage>& page) {
    page->removePage();
    forgetPage(*page);
    restoreLobbyTouch();
    restorePageListTouch();
}

void SceneManager::restorePageListTouch() {
    if (currentPage && currentPage->view) {
        setScrollTouchEnabled(currentPage->view->tableView.lock());
        setScrollTouchEnabled(currentPage->view->scrollView.lock());
    }
}

void SceneManager::restoreLobbyTouch() {
    if (!currentPage || currentPage->pageName != kLobbyScene || !currentPage->view) {
        return;
    }
    if (const auto pop = currentPop(); pop && pop->view) {
        setListTouchEnabled(pop->view->tableView.lock(), true);
        setListTouchEnabled(pop->view->scrollView.lock(), true);
    } else if (!pop) {
        setListTouchEnabled(currentPage->view->tableView.lock(), true);
    }
}

void SceneManager::removePopUps() {
    const auto open = popUps_;
    for (const auto& page : open) {
        if (page->targetPage.lock() != currentPage) {
            page->removePage();
            forgetPage(*page);
        }
    }
}

void SceneManager::forceRemovePopUps() {
    if (const auto pop = currentPop()) {
        removePopUpPage(pop);
    }
    const auto open = popUps_;
    for (const auto& page : open) {
        page->removePage();
        forgetPage(*page);
    }
}

void SceneManager::setScrollTouchEnabled(const std::shared_ptr<Node>& list) {
    if (list && popUps_.empty()) {
        setListTouchEnabled(list, true);
    }
}

void SceneManager::forgetPage(const BasePage& page) {
    const auto same = [&page](const auto& p) { return p.get() == &page; };
    std::erase_if(popUps_, same);
    std::erase_if(scenePages_, same);
}

// ---- scenes -----------------------------------------------------------------------------------

void SceneManager::enterScene(const std::shared_ptr<BasePage>& page, bool block,
                              const SceneOptions& options) {
    const auto scene = page ? page->scene.lock() : nullptr;
    if (!scene) {
        echoError("enterScene: the page has no scene");
        return;
    }
    oldPage = currentPage;
    currentPage = page;
    if (std::find(scenePages_.begin(), scenePages_.end(), page) == scenePages_.end()) {
        scenePages_.push_back(page);
    }
    auto& director = platform::Director::shared();
    if (director.runningScene()) {
        director.setDepthTest(false);
        director.replaceScene(scene, options.slideIn == "fade" ? 1.0 : 0.0);
        page->block = block;
        inTransition = true;
        return;
    }
    director.runWithScene(scene);
    if (block) {
        blockUI();
    }
    inTransition = false;
}

// ---- the wait mask ----------------------------------------------------------------------------

void SceneManager::blockUI(const BlockUIOptions& options) {
    echoInfo("Who Block ME!!!");
    auto scene = options.scene;
    if (!scene && currentPage) {
        scene = currentPage->scene.lock();
    }
    if (!scene) {
        echoInfo("Don't get running Scene!!!!!!");
        return;
    }
    if (inBlockUI) {
        echoInfo("---In Block UI already!");
        unblockUI();
    }
    inBlockUI = true;
    const auto mask = makeBlockMask(options);
    scene->addChild(mask, kBlockUIZOrder, kBlockUITag);
    blockUILayer_ = mask;
    holdsBlockUILayer_ = true;
}

std::shared_ptr<Node> SceneManager::makeBlockMask(const BlockUIOptions& options) {
    std::shared_ptr<Node> mask;
    if (options.hasCancel) {
        mask = fullScreenPicture(kLoadingBackground);
    } else {
        auto layer = platform::LayerColor::create({0, 0, 0, 130});
        layer->setTouchEnabled(true);
        mask = layer;
    }
    std::weak_ptr<SceneManager> weakManager = weak_from_this();
    mask->setTouchHandler(
        [weakManager](platform::TouchPhase phase, const Vec2& at) {
            const auto manager = weakManager.lock();
            return !manager || manager->onBlockMaskTouch(phase, at.x, at.y);
        },
        {kBlockUITouchPriority, true});
    std::shared_ptr<Node> panel;
    if (options.hasCancel) {
        panel = platform::Sprite::create(kCancelPanel);
        panel->setPosition(screenCentre());
        mask->addChild(panel);
    }
    addBlockText(*mask, options.hasCancel ? " " : "请稍候...", options.msg, panel != nullptr);
    addSpinner(*mask, panel.get(), options.autoUnblock);
    if (panel) {
        addWaitMaskCancelButton(*panel, options.callback);
    }
    return mask;
}

void SceneManager::unblockUI() {
    echoInfo("THANKS TO UNBlock ME!!!");
    if (holdsBlockUILayer_) {
        if (const auto mask = blockUILayer_.lock()) {
            mask->removeTouchHandler();
            mask->removeFromParent(true);
        }
        blockUILayer_.reset();
        holdsBlockUILayer_ = false;
    } else if (inBlockUI) {
        echoError("WTF!!!!!!!!!WHERE IS THE BLOCKUI?");
    } else {
        echoInfo("Who do me the favor to have unblock this?");
    }
    inBlockUI = false;
}

bool SceneManager::onBlockMaskTouch(platform::TouchPhase, double, double) {
    return true;
}

void SceneManager::waitingAni(const std::shared_ptr<Node>& node, WaitingCallback callback, int tag,
                              qor::Value argument) {
    if (!node) {
        return;
    }
    const auto animation = getAnimation(kPlainSpinner);
    auto sprite = firstFrameSprite(animation);
    sprite->setTag(tag);
    sprite->setPosition(node->contentSize().width / 2, node->contentSize().height / 2);
    node->addChild(sprite);
    platform::ActionPtr after;
    if (callback) {
        std::weak_ptr<Node> weakNode = node;
        after =
            actions::callWithNode([weakNode, callback = std::move(callback), argument](Node& self) {
                const auto target = weakNode.lock();
                auto* shown = dynamic_cast<platform::Sprite*>(&self);
                if (target && shown) {
                    callback(argument, *target, *shown);
                }
            });
    } else {
        after = actions::removeSelf();
    }
    sprite->runAction(
        actions::sequence({actions::repeat(spinAction(kPlainSpinner, animation), kWaitingLoops),
                           actions::delay(kGiveUpPause), after}));
}

}  // namespace qorFW
