/*
 * Handles a page's back key and its pop boxes, of which one is open at a time. showPopBoxCCB
 * closes an earlier box, loads the layout, scales the box in over a mask and records box, mask and
 * owner in the view. closePopBox plays the scale-out and ends in realClosePopBox, which removes
 * the nodes, clears the records and then tells the owner. currentPopBox() is the test for an open
 * box, so a change of owner has to go through setPopBoxOwner. Box and mask nodes are held weakly,
 * and the actions and touch handlers hold the view weakly too.
 */
#include "qorFW/BaseView.h"

#include "platform/actions/Actions.h"
#include "platform/core/Log.h"
#include "platform/scene/Sprite.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/PageNodes.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

namespace actions = platform::actions;
using platform::Node;

constexpr std::string_view kDarkMask = "images/bg.png";
constexpr std::string_view kClearMask = "images/null.png";
constexpr int kMaxVipLevel = 10;

const char* phaseName(platform::TouchPhase phase) {
    switch (phase) {
        case platform::TouchPhase::Began:
            return "began";
        case platform::TouchPhase::Moved:
            return "moved";
        case platform::TouchPhase::Ended:
            return "ended";
        case platform::TouchPhase::Cancelled:
            break;
    }
    return "cancelled";
}

// Null without base logic or without a lobby, so callers test the result.
std::shared_ptr<LobbyLogicInterface> lobbyLogic() {
    return gBaseLogic ? gBaseLogic->lobbyLogic : nullptr;
}

void removeNode(const std::weak_ptr<Node>& weak) {
    if (const auto node = weak.lock()) {
        node->removeTouchHandler();
        node->removeFromParent(true);
    }
}

}  // namespace

BaseView::BaseView(std::string pageName, std::string moduleName, qor::Value initParam)
    : pageName(std::move(pageName)),
      moduleName(std::move(moduleName)),
      initParam(std::move(initParam)) {}

BaseView::~BaseView() = default;

std::shared_ptr<LayoutOwner> BaseView::currentPopBox() const {
    return currentPopBox_.lock();
}

// The weak reference is set before the move empties owner. An owner other than the view is then
// kept alive by keptPopBox_ until the next call, and nullptr clears both.
void BaseView::setPopBoxOwner(std::shared_ptr<LayoutOwner> owner) {
    currentPopBox_ = owner;
    // A view that is its own pop-box owner does not hold itself.
    keptPopBox_ = owner.get() == this ? nullptr : std::move(owner);
}

bool BaseView::onTouch(platform::TouchPhase phase, double, double) {
    return phase == platform::TouchPhase::Began;
}

// Works down a fixed order: ignored during a transition or blocked UI, then an open game page,
// then the login and lobby pages, then the view's own hooks. Each case returns, so the hooks run
// only when none before them applied.
void BaseView::onPressKeyBack() {
    echoInfo("%s", "press back on " + pageName);
    const auto manager = gBaseLogic ? gBaseLogic->sceneManager : nullptr;
    if (manager && (manager->inTransition || manager->inBlockUI)) {
        return;
    }
    // An open game page takes the key even if its logic has no judgeExitGame; nothing further down
    // runs then.
    if (const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr; game && game->gamePage) {
        if (game->hasOperation("judgeExitGame")) {
            game->callOperation("judgeExitGame");
        }
        return;
    }
    if (pageName == "LoginScene" || pageName == "LobbyScene") {
        if (gBaseLogic) {
            gBaseLogic->confirmExit();
        }
        return;
    }
    // onPressExit is the fallback, tried only when the call of onPressBack returns false.
    if (!call("onPressBack")) {
        call("onPressExit");
    }
}

// ---- pop boxes --------------------------------------------------------------------------------

std::shared_ptr<Node> BaseView::makePopBoxMask(int kind, bool clickToClose) {
    // Another kind, such as 2, gives no mask, and showPopBoxCCB then shows the box alone.
    if (kind != 0 && kind != 1) {
        return nullptr;
    }
    auto mask = fullScreenNineSlice(kind == 0 ? kDarkMask : kClearMask);
    const std::weak_ptr<BaseView> weak = weakSelf<BaseView>();
    mask->setTouchHandler(
        [weak, clickToClose](platform::TouchPhase phase, const platform::Vec2&) {
            // Returning true claims the touch at its start, so that its later phases reach this
            // handler and can close the box.
            if (phase == platform::TouchPhase::Began) {
                return true;
            }
            echoInfo("%s", std::string(phaseName(phase)) + ":MASK!");
            if (const auto view = weak.lock(); view && clickToClose) {
                view->closePopBox();
            }
            return false;
        },
        {kMaskTouchPriority, true});
    return mask;
}

void BaseView::showPopBoxCCB(std::string_view layoutPath, std::shared_ptr<LayoutOwner> owner,
                             bool clickToClose, int maskKind, std::optional<int> zOrder,
                             const std::shared_ptr<Node>& parent) {
    // An earlier box is removed at once, without its scale-out, and before the new layout loads,
    // so it is closed even if the new one cannot be shown.
    if (currentPopBox()) {
        realClosePopBox();
    }
    const std::shared_ptr<Node> host = parent ? parent : rootNode;
    auto box = loadLayoutFile(layoutPath, owner);
    if (!box || !host || !owner) {
        echoError("%s", "showPopBoxCCB: cannot show " + std::string(layoutPath));
        return;
    }
    const platform::Vec2 centre = screenCentre();
    auto mask = makePopBoxMask(maskKind, clickToClose);
    if (mask) {
        // Centred on the screen also in a parent placed elsewhere, so that it covers the screen.
        mask->setPosition(parent ? parent->convertToNodeSpace(centre) : centre);
        (parent ? popMaskLayerColor : maskLayerColor) = mask;
    }
    box->setAnchorPoint({0.5, 0.5});
    box->setPosition(centre);
    claimTouches(*box);
    // The owner takes up its layout members before the box joins the host; onAddToScene follows
    // only when the scale-in has ended.
    owner->onAssignVars();

    box->setScale(0.1);
    box->setOpacity(0);
    // Held weakly, so the running action does not keep alive an owner whose box is closed before
    // the scale-in ends.
    const std::weak_ptr<LayoutOwner> weakOwner = owner;
    box->runAction(
        actions::spawn({actions::sequence({actions::easeExponentialOut(actions::scaleTo(0.1, 1)),
                                           actions::call([weakOwner] {
                                               if (const auto shown = weakOwner.lock()) {
                                                   shown->onAddToScene();
                                               }
                                           })}),
                        actions::fadeIn(0.1)}));

    // The box lies one above its mask: 9998 and 9999 by default, or 50 and 51 for a zOrder of 50.
    const int maskZ = zOrder.value_or(kPopBoxMaskZOrder);
    if (parent) {
        // Replaces the screen centre set above, as positions now count from the parent: a parent
        // of 400 by 300 puts the box at (200, 150).
        const platform::Size size = parent->contentSize();
        box->setPosition(size.width / 2, size.height / 2);
        popParentView = parent;
    }
    if (mask) {
        host->addChild(mask, maskZ);
    }
    host->addChild(box, maskZ + 1);
    nodePopBox = box;
    popBoxHasParent_ = parent != nullptr;
    // Comes after the other uses of owner, because the move empties it. From here on
    // currentPopBox() reports the box as open.
    setPopBoxOwner(std::move(owner));
    if (const auto lobby = lobbyLogic()) {
        lobby->enableScrollBarTouch(false);
    }
}

void BaseView::realClosePopBox() {
    const auto owner = currentPopBox();
    if (!owner) {
        return;
    }
    if (const auto box = nodePopBox.lock()) {
        box->removeFromParent(true);
    }
    nodePopBox.reset();
    // Has to read popBoxHasParent_ before it is reset below, or the mask of a box placed in a
    // parent would stay on screen.
    removeNode(popBoxHasParent_ ? popMaskLayerColor : maskLayerColor);
    // Cleared before the owner is told: a pop box it opens from there keeps its own state.
    popParentView.reset();
    popBoxHasParent_ = false;
    setPopBoxOwner(nullptr);
    // The local shared_ptr keeps the owner alive through onClosePopBox, now that the view has let
    // go of it.
    tempPopBox_ = owner;
    owner->onClosePopBox();
    tempPopBox_.reset();
}

void BaseView::closePopBox() {
    const auto owner = currentPopBox();
    if (!owner) {
        return;
    }
    // Touch returns when the close begins, not after the scale-out. realClosePopBox does not touch
    // this switch.
    if (const auto lobby = lobbyLogic()) {
        lobby->enableScrollBarTouch(true);
    }
    const auto box = nodePopBox.lock();
    if (!box) {
        // A mask-only owner has nothing to scale out.
        realClosePopBox();
        return;
    }
    const std::weak_ptr<BaseView> weak = weakSelf<BaseView>();
    const std::weak_ptr<LayoutOwner> closing = owner;
    box->runAction(actions::spawn(
        {actions::sequence({actions::easeExponentialIn(actions::scaleTo(0.1, 0.1)),
                            actions::call([weak, closing] {
                                const auto view = weak.lock();
                                // Only the pop box this close began on.
                                if (view && view->currentPopBox() == closing.lock()) {
                                    view->realClosePopBox();
                                }
                            })}),
         actions::fadeOut(0.09)}));
}

void BaseView::addMaskLayer(const qor::Value&, std::shared_ptr<LayoutOwner> owner,
                            bool clickToClose) {
    if (currentPopBox()) {
        // Closed at once: a scale-out still running would close the new owner's mask.
        closePopBox();
        // Removes the box and mask without waiting for the scale-out, and returns at once if
        // closePopBox found no box node and has already finished.
        realClosePopBox();
    }
    if (!rootNode) {
        return;
    }
    auto mask = makePopBoxMask(0, clickToClose);
    mask->setPosition(screenCentre());
    rootNode->addChild(mask, kPopBoxMaskZOrder);
    maskLayerColor = mask;
    popBoxHasParent_ = false;
    setPopBoxOwner(std::move(owner));
}

// Changes only the owner, not the box or mask nodes. If there is no box node, a later closePopBox
// goes straight to realClosePopBox.
void BaseView::setCurrentPopBox(std::shared_ptr<LayoutOwner> owner) {
    setPopBoxOwner(std::move(owner));
}

// ---- helpers ----------------------------------------------------------------------------------

void BaseView::SliderMoveAction(const std::shared_ptr<Node>& node, std::optional<double> x,
                                std::optional<double> y, double duration) {
    if (!node) {
        return;
    }
    // A missing coordinate keeps its present value: a node at (10, 20) given only y = 50 moves to
    // (10, 50).
    const platform::Vec2 to{x.value_or(node->position().x), y.value_or(node->position().y)};
    node->runAction(actions::easeExponentialOut(actions::moveTo(duration, to)));
}

void BaseView::showVipIcon(const std::shared_ptr<platform::Sprite>& sprite, int level,
                           std::string_view note) {
    if (!sprite) {
        return;
    }
    echoVerb("%s", "showVipIcon " + std::to_string(level) + " " + std::string(note));
    const auto plugins = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    // The "novip" setting hides the icon whatever the level; a negative level hides it too, while
    // level 0 still shows one.
    if ((plugins && plugins->distributions.isSet("novip")) || level < 0) {
        sprite->setVisible(false);
        return;
    }
    const auto lobby = lobbyLogic();
    // Levels above the highest share its picture, so 12 asks for 10. Without a lobby the name is
    // empty, and the sprite is shown with the texture it already has.
    const std::string picture = lobby ? lobby->vipIcon(std::min(level, kMaxVipLevel)) : "";
    sprite->setVisible(true);
    if (!picture.empty()) {
        sprite->setTexture(picture, platform::PictureSize::KeepDisplayed);
    }
}

}  // namespace qorFW
