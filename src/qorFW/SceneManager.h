#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/Node.h"

namespace platform {
class Scene;
class Sprite;
}  // namespace platform

namespace qorFW {

class BasePage;
class BaseView;

// How a popup is shown (SceneManager::addToScene).
struct PopupOptions {
    // Put up the wait mask after the popup is added.
    bool block = false;
    // A touch that began on the mask closes the popup when it is lifted.
    bool clickMaskToClose = true;
    // Added to the current page's view root node instead of its scene.
    bool isAddToView = false;
    // A full-screen mask under the popup takes every touch.
    bool isBlockTouch = true;
    // Over "LobbyScene" only: the loading background as the mask.
    bool isDark = false;
    // With a mask: the popup's root takes the touches on its own area.
    bool isTouchCurrLayer = true;
    // "none", "popup", "center", "bottom", "left", "right" or "up".
    std::string slideIn = "none";
    // End scale of the entrance "center"; 1 when absent.
    std::optional<double> slideScale;
    // Two more dark layers under the mask.
    bool isAddBlackBg = false;
    // Z-order of the mask and the popup's root in their parent.
    std::optional<int> zorder;
};

// How a scene page enters (SceneManager::enterScene).
struct SceneOptions {
    // "fade": a fade through black of 1 s.
    std::string slideIn;
};

// The wait mask (SceneManager::blockUI).
struct BlockUIOptions {
    // The scene that gets the mask; the current page's scene when not given.
    std::shared_ptr<platform::Scene> scene;
    // The mask with the cancel panel.
    bool hasCancel = false;
    // Replaces the default text.
    std::optional<std::string> msg;
    // Give up after a fixed time; false: stays until taken down.
    bool autoUnblock = true;
    // Called when the cancel button is pressed.
    std::function<void()> callback;
};

// What is on the screen: the page of the running scene, the popups opened over it in the order
// they were opened, the scene change under way and the wait mask. Made with make_shared: its
// masks' touch handlers hold it weakly.
class SceneManager : public std::enable_shared_from_this<SceneManager> {
  public:
    static constexpr int kBlockUITag = 1000;
    static constexpr int kBlockUIZOrder = 1000;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    std::shared_ptr<BasePage> currentPage;
    // The page that was current before the last enterScene.
    std::weak_ptr<BasePage> oldPage;
    // From a scene replacement until the new page's entrance has finished.
    bool inTransition = false;
    // A wait mask has been put up and not yet taken down.
    bool inBlockUI = false;
    std::shared_ptr<platform::Node> blockUILayer() const { return blockUILayer_.lock(); }

    // The popup the back key addresses: the most recently opened popup still open.
    std::shared_ptr<BasePage> currentPop() const;
    // The open popup of that name; nullptr when none is open.
    std::shared_ptr<BasePage> popUp(std::string_view pageName) const;
    // The open popups, oldest first.
    const std::vector<std::shared_ptr<BasePage>>& popUps() const { return popUps_; }

    void addToScene(const std::shared_ptr<BasePage>& page, PopupOptions options = {});
    void removePopUp(std::string_view pageName);
    // Closes every popup opened over another page than the current one.
    void removePopUps();
    void forceRemovePopUps();
    // Gives a list its touch back when no popup is open.
    void setScrollTouchEnabled(const std::shared_ptr<platform::Node>& list);
    void enterScene(const std::shared_ptr<BasePage>& page, bool block = false,
                    const SceneOptions& options = {});

    void blockUI(const BlockUIOptions& options = {});
    void unblockUI();
    bool onBlockMaskTouch(platform::TouchPhase phase, double x, double y);

    using WaitingCallback =
        std::function<void(const qor::Value& argument, platform::Node& node, platform::Sprite&)>;
    // A short wait animation on a node; then the callback, or else the sprite goes.
    void waitingAni(const std::shared_ptr<platform::Node>& node, WaitingCallback callback, int tag,
                    qor::Value argument = {});

    // For the page framework: forgets a page that is being removed (as a popup and as a scene).
    void forgetPage(const BasePage& page);

  private:
    void removePopUpPage(const std::shared_ptr<BasePage>& page);
    void restoreLobbyTouch();
    void restorePageListTouch();
    // Whether an open popup's root node is a child of `parent`.
    bool hasPopupIn(const platform::Node* parent) const;
    std::shared_ptr<platform::Node> makePopupMask(const BasePage& page,
                                                  const PopupOptions& options);
    void addBlackBackgrounds(BaseView& view, platform::Node& parent);
    void runEntrance(BasePage& page, const PopupOptions& options);
    std::shared_ptr<platform::Node> makeBlockMask(const BlockUIOptions& options);

    std::vector<std::shared_ptr<BasePage>> popUps_;
    // Scene pages entered and not yet removed: a page that left the screen stays alive until
    // its scene's exit has torn it down.
    std::vector<std::shared_ptr<BasePage>> scenePages_;
    std::weak_ptr<platform::Node> blockUILayer_;
    bool holdsBlockUILayer_ = false;
};

}  // namespace qorFW
