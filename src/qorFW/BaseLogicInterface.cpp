// The user-interface services of the application controller: the wait mask, keyed wait
// animations, the confirm and exit boxes, the wild-card rule tip, text tips, the top banner, the
// developer's environment switch and version display, and the avatar result.
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "platform/actions/Actions.h"
#include "platform/device/PluginProxy.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseFunctions/Animations.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/ConfirmBox.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LaiZiTipsBox.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/PageNodes.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

// Passed as the z order of the confirm box, so that it lies over boxes shown with a lower one.
constexpr int kConfirmMaskZOrder = 99999;
// Used in both directions by showTopTips: on a screen 720 high the banner waits at 740, slides
// down to 700 and returns to 740.
constexpr double kTopTipsOffset = 20;
constexpr double kTopTipsWidth = 888;
constexpr std::size_t kServicePhoneLength = 10;

// Gives null when the manager, its page or the page's view is missing, so callers need a single
// check.
std::shared_ptr<BaseView> currentView(const SceneManager* manager) {
    const auto page = manager ? manager->currentPage : nullptr;
    return page ? page->view : nullptr;
}

std::string environmentName() {
    if (app::PLUGIN_ENV == app::ENV_TEST) {
        return "测试环境";
    }
    if (app::PLUGIN_ENV == app::ENV_MIRROR) {
        return "镜像环境";
    }
    // Any value other than the test and mirror environments is shown as the live one.
    return "正式环境";
}

}  // namespace

void BaseLogic::blockUI() {
    sceneManager->blockUI();
}

void BaseLogic::blockUI(const BlockUIOptions& options) {
    sceneManager->blockUI(options);
}

void BaseLogic::unblockUI() {
    sceneManager->unblockUI();
}

// Keeps at most one animation per key: a second call with the same key replaces the first, even on
// another node. A null node therefore just stops the earlier animation.
void BaseLogic::waitingAni(const std::shared_ptr<platform::Node>& node, const std::string& key) {
    stopWaitingAni(key);
    if (!node) {
        return;
    }
    const auto animation = getAnimation("blockUI");
    // Without frames an empty sprite is used, so the rest of the method still has a node to place
    // and register.
    auto sprite = animation && !animation->frames().empty()
                      ? platform::Sprite::createWithSpriteFrame(animation->frames().front())
                      : platform::Sprite::create();
    sprite->setColor({166, 166, 166});
    const platform::Size size = node->contentSize();
    // Centred on the node but 40 higher: a node of 200 by 100 puts the sprite at (100, 90).
    sprite->setPosition(size.width / 2, size.height / 2 + 40);
    node->addChild(sprite);
    sprite->runAction(platform::actions::repeatForever(platform::actions::animate(animation)));
    // The map refers to the sprite weakly and the node owns it, so a node can be destroyed without
    // stopping its animation first.
    waitingAnis[key] = sprite;
}

// An unknown key is ignored. The entry is erased even when the sprite has already gone with its
// node.
void BaseLogic::stopWaitingAni(const std::string& key) {
    const auto found = waitingAnis.find(key);
    if (found == waitingAnis.end()) {
        return;
    }
    if (const auto sprite = found->second.lock()) {
        sprite->stopAllActions();
        sprite->removeFromParent();
    }
    waitingAnis.erase(found);
}

void BaseLogic::confirmBox(const ConfirmBoxOptions& options) {
    const auto view = currentView(sceneManager.get());
    if (!view) {
        echoError("BaseLogic:confirmBox: no page to show the box on");
        return;
    }
    // The month-card variant needs an exit box, a lobby logic and a visible card; the same flag
    // picks the layout and is given to ConfirmBox, so the two have to agree.
    const bool monthCard =
        options.newExit && lobbyLogic && lobbyLogic->monthCardStatus["bVisible"].isTrue();
    const char* layout = monthCard ? "interfaces/TanChu_1.ccbi" : "interfaces/TanChu.ccbi";
    view->showPopBoxCCB(layout, std::make_shared<ConfirmBox>(options, view, monthCard),
                        options.clickToClose, 0, kConfirmMaskZOrder);
}

// The checks run in order of priority: a pending forced upgrade blocks the exit, an open game list
// on the lobby page is left first, then an exit page of the platform takes over, and only then the
// own box appears.
void BaseLogic::confirmExit(bool fromCaller) {
    if (isForceUpgrade) {
        echoInfo("BaseLogic:confirmExit: a forced upgrade is pending");
        return;
    }
    const auto page = sceneManager->currentPage;
    // fromCaller skips this step back, so a caller passing true goes straight on to the exit
    // question.
    if (inGamelist != -1 && !fromCaller && page && page->pageName == "LobbyScene" && page->view) {
        page->view->call("onPressGameBack");
        return;
    }
    if (KDPluginManager && KDPluginManager->distributions.isSet("thirdplatformexitpage")) {
        KDPluginManager->confirmExit();
        return;
    }
    ConfirmBoxOptions options;
    // Lets confirmBox consider the month-card layout, which it does for exit boxes alone.
    options.newExit = true;
    options.callbackConfirm = [] {
        echoInfo("will exit game!!!");
        platform::Director::shared().end();
    };
    confirmBox(options);
}

void BaseLogic::showLaiZiTips(int gameType, int level, LaiZiTipsCalls calls) {
    // Once this preference is true the tip is skipped and the flow goes on directly with the same
    // game type, level and calls.
    if (platform::Preferences::shared().getBoolean("laizitip", false)) {
        LaiZiTipsBox::goOn(gameType, level, calls);
        return;
    }
    const auto view = currentView(sceneManager.get());
    if (!view) {
        echoError("BaseLogic:showLaiZiTips: no page to show the tip on");
        return;
    }
    view->showPopBoxCCB("interfaces/LaiZiTiShi.ccbi",
                        std::make_shared<LaiZiTipsBox>(gameType, level, std::move(calls), view));
}

// Shows a text over a full-screen mask until the touch ends. The integer argument is ignored, and
// a null node shows nothing.
void BaseLogic::showTips(const std::shared_ptr<platform::Node>& node, int, std::string_view text) {
    if (!node) {
        return;
    }
    const platform::Vec2 centre = screenCentre();
    auto mask = fullScreenNineSlice("images/bg.png");
    auto background = createScaleSpt("images/TongYong/BT_JieSuan_Lan1.png");
    background->setAnchorPoint({0.5, 0.5});
    background->setPreferredSize({400, 120});
    background->setPosition(centre);
    auto label = platform::Label::create(std::string(text), "Helvetica", 28);
    label->setDimensions({400, 120});
    label->setHorizontalAlignment(platform::TextHAlignment::Left);
    label->setVerticalAlignment(platform::TextVAlignment::Top);
    label->setAnchorPoint({0, 1});
    // The label hangs from its top left corner, 5 units inside the 400 by 120 background: with the
    // centre at (480, 320) it sits at (285, 375).
    label->setPosition(centre.x - 200 + 5, centre.y + 60 - 5);

    // The handler is stored in the mask, so a strong pointer to the mask in it would keep the mask
    // alive through itself.
    const std::weak_ptr<platform::Node> weakMask = mask;
    const std::weak_ptr<platform::Node> weakBackground = background;
    const std::weak_ptr<platform::Node> weakLabel = label;
    mask->setTouchHandler(
        [weakMask, weakBackground, weakLabel](platform::TouchPhase phase, const platform::Vec2&) {
            // Claims the touch at its start; the tip closes on whichever phase comes next, so a
            // moved finger closes it too.
            if (phase == platform::TouchPhase::Began) {
                return true;
            }
            // The list holds copies of the weak pointers, and the mask comes last, because
            // dropping its handler may release the captures while this lambda is still running.
            for (const auto& weak : {weakBackground, weakLabel, weakMask}) {
                if (const auto shown = weak.lock()) {
                    shown->removeTouchHandler();
                    shown->removeFromParent();
                }
            }
            return true;
        });
    // All three share z order 0 and are therefore added from back to front: mask, background,
    // text.
    node->addChild(mask, 0, "maskLayerColor");
    node->addChild(background, 0, "nodeTipsBg");
    node->addChild(label, 0, "nodeTipsmsg");
}

void BaseLogic::showVersion(BaseView& view) {
    std::string text =
        getLog("INFO", "# %s%s on %s ;", packageName, app::SHOW_VERSION, environmentName()) + "\n";
    const std::int64_t frameworkVersion = KDPluginManager ? KDPluginManager->frameworkVersion : 0;
    text += getLog("INFO", "# DV:%s; PV:%d; FWV:%d;", app::VERSION, app::CASINO_VERSION_DEFAULT,
                   frameworkVersion) +
            "\n";
    const auto proxy = KDPluginManager ? KDPluginManager->pluginProxy : nullptr;
    // A proxy exists only when the plugin manager does, so the manager can be used below without
    // another check.
    if (proxy) {
        KDPluginManager->pluginConfigs.forEach([&](const qor::Value& name, const qor::Value& cfg) {
            const int kind = static_cast<int>(cfg["type"].toNumber().asInteger());
            text += getLog("INFO", "# %s on SDK %s-%s ", name,
                           proxy->getSDKVersion(name.toText(), kind),
                           proxy->getPluginVersion(name.toText(), kind)) +
                    "\n";
        });
    }
    if (qor::miniGameManager) {
        qor::miniGameManager->miniGameCfg.forEach([&](const qor::Value& id,
                                                      const qor::Value& game) {
            text += getLog("INFO", "# gameID:%d on %s:%s", id, game["gameName"], game["version"]) +
                    "\n";
        });
    }
    std::string shown;
    for (const auto& line : split(text, "\n")) {
        // The line break goes in front of a line, and only when text precedes it, so the first
        // line starts without one.
        shown += (shown.empty() ? "" : "\n") + line;
    }
    showTips(view.rootNode, 0, shown);
}

void BaseLogic::showTopTips(std::string_view text) {
    // The old banner goes before the scene is looked up, so a call that fails below still clears
    // it.
    if (const auto shown = topTips.lock()) {
        shown->stopAllActions();
        shown->removeFromParent();
    }
    topTips.reset();
    const auto page = sceneManager->currentPage;
    const auto scene = page ? page->scene.lock() : nullptr;
    if (!scene) {
        echoError("BaseLogic:showTopTips: no scene to show the banner on");
        return;
    }
    const platform::Size size = screenSize();
    const double centreX = size.width / 2;
    auto banner = platform::Node::create();
    banner->setPosition(centreX, size.height + kTopTipsOffset);
    auto background = createScaleSpt("images/DaTing/lobby_bg_gonggao.png");
    // Only the width is stretched; the height stays that of the picture.
    background->setPreferredSize({kTopTipsWidth, background->contentSize().height});
    background->setAnchorPoint({0.5, 0.5});
    auto label = platform::Label::create(std::string(text), "Helvetica", 28);
    label->setColor({254, 254, 254});
    label->setAnchorPoint({0.5, 0.5});
    banner->addChild(background);
    banner->addChild(label);
    scene->addChild(banner);
    namespace actions = platform::actions;
    // Slides in for 0.5 seconds, stays for 5, slides out for 0.5 and then removes itself, about 6
    // seconds in all.
    banner->runAction(actions::sequence({
        actions::easeExponentialOut(actions::moveTo(0.5, {centreX, size.height - kTopTipsOffset})),
        actions::delay(5),
        actions::easeExponentialOut(actions::moveTo(0.5, {centreX, size.height + kTopTipsOffset})),
        actions::removeSelf(),
    }));
    // Held weakly: after the banner has removed itself the next call finds nothing to clear.
    topTips = banner;
}

// The value also selects the entry of SOCKET_CONFIGS, so it has to be one that table knows. It is
// assigned first because getURL and loadPluginsConfig are not handed the environment.
void BaseLogic::switchEnv(int environment) {
    app::PLUGIN_ENV = environment;
    auto& preferences = platform::Preferences::shared();
    // Stored with 10 added, so environment 2 is saved as 12; whoever reads this preference has to
    // subtract it again.
    preferences.setInteger("LAST_PLUGIN_ENV", environment + 10);
    preferences.flush();
    app::URL = app::getURL();
    setSocketConfig(app::SOCKET_CONFIGS[environment]);
    if (KDPluginManager) {
        KDPluginManager->loadPluginsConfig();
        if (KDPluginManager->pluginProxy) {
            KDPluginManager->pluginProxy->switchPluginXRunEnv(environment);
        }
    }
    // Comes last, when addresses, socket settings and plugins already belong to the new
    // environment.
    lobbyLogic->reShowLoginScene();
}

void BaseLogic::onHeadImageResult(const qor::Value& result) {
    lobbyLogic->dispatchLogicEvent(qor::Value::record(
        {{"name", "MSG_headImage_rst_sendtoTouXiangGengXinLayerCtrller"}, {"message", result}}));
}

// Groups a ten-character number as 3-3-4, so "0123456789" becomes "012-345-6789"; any other length
// is returned unchanged, including an empty one.
std::string BaseLogic::getFormatServicePhone() const {
    if (servicePhone.size() != kServicePhoneLength) {
        return servicePhone;
    }
    return servicePhone.substr(0, 3) + "-" + servicePhone.substr(3, 3) + "-" +
           servicePhone.substr(6);
}

}  // namespace qorFW
