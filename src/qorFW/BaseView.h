#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/Node.h"
#include "qorFW/LayoutOwner.h"

namespace platform {
class Sprite;
}

namespace qorFW {

class BaseCtrller;
class PageLogic;

// The drawn half of a page: it owns the page's root node, receives its layout's members and
// callbacks, reacts to the back key and shows at most one pop box at a time. The optional
// hooks "onPressBack" and "onPressExit" are entries of its callback table, so that a layout's
// button can be bound to the same function the back key calls.
class BaseView : public LayoutOwner {
  public:
    // Z-orders of a pop box's mask and box when the caller gives none.
    static constexpr int kPopBoxMaskZOrder = 9998;

    BaseView(std::string pageName, std::string moduleName, qor::Value initParam);
    ~BaseView() override;

    std::string pageName;
    std::string moduleName;
    qor::Value initParam;
    // Set by the page.
    std::weak_ptr<BaseCtrller> ctrller;
    std::weak_ptr<PageLogic> logic;
    std::shared_ptr<platform::Node> rootNode;

    // The open pop box's node; expired when none is open.
    std::weak_ptr<platform::Node> nodePopBox;
    // The mask behind a pop box without parent node, or a popup page's own mask.
    std::weak_ptr<platform::Node> maskLayerColor;
    // The mask behind a pop box placed in a parent node, and that parent.
    std::weak_ptr<platform::Node> popMaskLayerColor;
    std::weak_ptr<platform::Node> popParentView;
    // The dark backgrounds of a popup page.
    std::weak_ptr<platform::Node> secondMask;
    std::weak_ptr<platform::Node> thirdMask;
    // The lists whose touch the scene manager switches while popups are open.
    std::weak_ptr<platform::Node> tableView;
    std::weak_ptr<platform::Node> scrollView;

    // The owner of the open pop box, or a mask-only owner; nullptr when there is none.
    std::shared_ptr<LayoutOwner> currentPopBox() const;
    // The owner being told of a close, only during that call.
    std::shared_ptr<LayoutOwner> tempPopBox() const { return tempPopBox_.lock(); }

    // ---- hooks
    virtual void onInitView() {}
    virtual void onUpdateData() {}
    virtual void onEnter() {}
    virtual void onFinishedTransition() {}
    virtual void onRemovePage() {}
    virtual void onPressKeyMenu() {}
    // Views that run timers stop them here; called first when the page is torn down.
    virtual void unschedule() {}
    virtual void onDidLoadFromCCB() { onAssignVars(); }
    virtual void onDidLoadFromCode() { onAssignVars(); }
    // The default back-key policy.
    virtual void onPressKeyBack();
    // A touch handler for views that take touches: claims a touch at its start.
    bool onTouch(platform::TouchPhase phase, double x, double y);

    // ---- pop boxes
    // Opens a pop box from a layout, bound to `owner`. Mask kind 0 is dark, 1 clear.
    void showPopBoxCCB(std::string_view layoutPath, std::shared_ptr<LayoutOwner> owner,
                       bool clickToClose = false, int maskKind = 0,
                       std::optional<int> zOrder = std::nullopt,
                       const std::shared_ptr<platform::Node>& parent = nullptr);
    // Closes the open pop box at once.
    void realClosePopBox();
    // Closes the open pop box with its scale-out.
    void closePopBox();
    // A dark mask on the root node, with `owner` as the current pop-box owner.
    void addMaskLayer(const qor::Value& ignored, std::shared_ptr<LayoutOwner> owner,
                      bool clickToClose = false);
    void setCurrentPopBox(std::shared_ptr<LayoutOwner> owner);

    // ---- helpers offered to game modules
    void SliderMoveAction(const std::shared_ptr<platform::Node>& node, std::optional<double> x,
                          std::optional<double> y, double duration);
    void showVipIcon(const std::shared_ptr<platform::Sprite>& sprite, int level,
                     std::string_view note = {});

  private:
    void setPopBoxOwner(std::shared_ptr<LayoutOwner> owner);
    std::shared_ptr<platform::Node> makePopBoxMask(int kind, bool clickToClose);

    // The owner is held strongly unless it is this view itself.
    std::weak_ptr<LayoutOwner> currentPopBox_;
    std::shared_ptr<LayoutOwner> keptPopBox_;
    std::weak_ptr<LayoutOwner> tempPopBox_;
    // The open pop box was placed in a parent node: its mask is popMaskLayerColor.
    bool popBoxHasParent_ = false;
};

}  // namespace qorFW
