#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/Node.h"

namespace platform {
class Scene;
}

namespace qorFW {

class BaseCtrller;
class BaseView;
class PageLogic;
struct PopupOptions;
struct SceneOptions;

// The record given to a page's constructor; a field left as it is keeps its default.
struct PageOptions {
    int pageType = 1;  // BasePage::PAGE_TYP_CODE
    // The layout file of a type-2 page ("interfaces/<name>.ccbi").
    std::string ccbFileName;
    // The layout's document-controller name; empty means the page name.
    std::string ccbController;
    // Type 1: the root is a layer (true) or a plain node (false).
    bool isCodeScene = false;
    // Nil means a new empty record.
    qor::Value initParam;
    double targetX = 0;
    double targetY = 0;
    std::string slideIn = "left";
    // Called once, after the first run of a scene page.
    std::function<void()> cback;
};

// A screen: one view, one controller and one root node, shown either as the running scene or
// as a popup over the current scene page. Pages are held by shared_ptr: by the logic that made
// them and by the scene manager while they are shown.
class BasePage : public std::enable_shared_from_this<BasePage> {
  public:
    static constexpr int PAGE_TYP_CODE = 1;
    static constexpr int PAGE_TYP_CCB = 2;

    // Builds view, controller and root of `<moduleName>.views.<pageName>` and
    // `<moduleName>.ctrllers.<pageName>`. Three legacy names of game modules build another page
    // or none. A page whose classes are not registered is built without view and controller
    // and shows nothing.
    static std::shared_ptr<BasePage> create(const std::shared_ptr<PageLogic>& logic,
                                            std::string pageName, std::string moduleName,
                                            PageOptions options = {});

    BasePage();
    ~BasePage();
    BasePage(const BasePage&) = delete;
    BasePage& operator=(const BasePage&) = delete;

    std::string pageName;
    std::string moduleName;
    std::weak_ptr<PageLogic> logic;
    // Cleared by the removal.
    std::shared_ptr<BaseView> view;
    std::shared_ptr<BaseCtrller> ctrller;
    // Shared with view and controller.
    qor::Value initParam;
    std::function<void()> cback;
    std::string slideIn;
    double targetX = 0;
    double targetY = 0;
    bool block = false;
    bool isBlockTouch = false;
    bool isKeyPadListen = false;
    bool isScene = false;
    std::weak_ptr<platform::Scene> scene;
    // Set when the page is shown as a popup: the scene page it was opened over.
    std::string targetPageName;
    std::weak_ptr<BasePage> targetPage;

    // onInitView, the controller's run, then the controller counts as running.
    void run();
    // Shows the page as the new running scene; `block` asks for the wait mask over it.
    void enterScene(bool block, const SceneOptions& options);
    void enterScene(bool block = false);
    // Shows the page as a popup over the current scene page; refused while a popup of this
    // name is open.
    void addToScene(const PopupOptions& options);
    void addToTargetNode(const std::shared_ptr<platform::Node>& node);
    void addToRootNode(const BaseView& target);
    // Tears the page down; may run more than once.
    void removePage();
    // The scene's notices.
    void onCEvent(platform::NodeNotice notice);
    // The back and menu keys of a scene page.
    void onKeypad(platform::KeyCode key);

    // Nothing was built: the page is a legacy stand-in or its classes are missing.
    bool isInert() const { return inert_; }

  private:
    bool build(const std::shared_ptr<PageLogic>& logic, PageOptions& options);
    void buildRoot(const PageOptions& options);
    void onEnterFinished();
    void listenToKeys();
    void onBackKey();
    void removeView();
    void removeCtrller();

    bool inert_ = false;
    // The name the view is registered under in ccb.
    std::string ccbController_;
};

}  // namespace qorFW
