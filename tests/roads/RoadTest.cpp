#include "roads/RoadTest.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>

#include "app/AppMain.h"
#include "buildGlobals/config.h"
#include "platform/device/Device.h"
#include "platform/device/PluginProxy.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/net/Http.h"
#include "platform/scene/Director.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Label.h"
#include "platform/ui/EditBox.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace roads_test {
namespace {

// Clock time a wait may take at most; the wall-clock bound is the one that counts.
constexpr double kVirtualBound = 3600;
// The log lines shown with a failure.
constexpr std::size_t kShownLogLines = 300;

// Depth first, the node before its children, so the first match in child order wins. A hidden node
// ends the search of its whole subtree, even if a child's own flag says visible.
std::shared_ptr<platform::Node> visibleNamed(const std::shared_ptr<platform::Node>& node,
                                             std::string_view name) {
    if (!node || !node->isVisible()) {
        return nullptr;
    }
    if (node->name() == name) {
        return node;
    }
    for (const auto& child : node->children()) {
        if (auto found = visibleNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Visible, and every node above it too.
bool shownOnScreen(const platform::Node& node) {
    for (const platform::Node* n = &node; n != nullptr; n = n->parent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    // The visible flags do not tell whether the node is part of a running scene, so that is asked
    // separately.
    return node.isRunning();
}

// Matches a part of the string: "12" is also found in "120". The visibility of the starting node
// is left to the caller; below it, hidden children are skipped with all they contain.
bool holdsText(const platform::Node& node, std::string_view text) {
    const auto* label = dynamic_cast<const platform::Label*>(&node);
    if (label != nullptr && label->string().find(text) != std::string::npos) {
        return true;
    }
    for (const auto& child : node.children()) {
        if (child->isVisible() && holdsText(*child, text)) {
            return true;
        }
    }
    return false;
}

// Null until the application's logic and its scene manager exist, so callers check it and ask
// again on every look.
qorFW::SceneManager* scenes() {
    return gBaseLogic ? gBaseLogic->sceneManager.get() : nullptr;
}

}  // namespace

// The old folder is stored by the initializer before the body changes it. parent_path drops the
// last component: "/repo/res" gives "/repo", while "/repo/res/" would give "/repo/res", so the
// root must be named without a trailing slash.
RoadTest::RoadTest() : previousFolder_(std::filesystem::current_path().string()) {
    // The run command works in the repository's folder, which relative resource folders name.
    std::filesystem::current_path(std::filesystem::path(QOR_RESOURCE_ROOT).parent_path());
}

// The body runs before the members are destroyed, so the log and the services can still be read
// here. The client is ended first; services_ goes afterwards, and before servicesFolder_, which is
// declared earlier.
RoadTest::~RoadTest() {
    if (HasFailure()) {
        const auto& lines = log_.lines();
        // With 450 lines the output starts at index 150; with 120 it starts at 0. The comparison
        // keeps the unsigned subtraction from wrapping round.
        const std::size_t from = lines.size() > kShownLogLines ? lines.size() - kShownLogLines : 0;
        std::cout << "---- the client's last log lines\n";
        for (std::size_t i = from; i < lines.size(); ++i) {
            std::cout << lines[i] << "\n";
        }
        if (services_) {
            std::cout << "---- the services' output\n" << services_->output();
        }
    }
    if (clientStarted_) {
        app::endDesktop();
    }
    platform::PluginProxy::install(nullptr);
    qorFW::ccb.clear();
    qorFW::PageRegistry::shared().clear();
    platform::Device::shared().reset();
    platform::Director::shared().reset();
    app::installSettings({});
    std::filesystem::current_path(previousFolder_);
}

bool RoadTest::startRun() {
    services_ = std::make_unique<LocalServices>(servicesFolder_.path());
    if (!services_->started()) {
        ADD_FAILURE() << "the local services did not start";
        return false;
    }
    const app::DesktopStart start =
        app::startDesktop({"--headless", "--settings=" + services_->settingsFile()});
    // Noted before the checks below, so that a client that started in the wrong mode is still
    // ended by the destructor.
    clientStarted_ = start.started;
    if (start.status || start.windowed) {
        ADD_FAILURE() << "the client did not start headless";
        return false;
    }
    return true;
}

bool RoadTest::reachLobby() {
    return startRun() &&
           waitFor([this] { return currentPageName() == "LobbyScene"; }, "the lobby scene");
}

bool RoadTest::reachLobbyAtRest() {
    return reachLobby() && closeOpeningPopups();
}

bool RoadTest::closeOpeningPopups() {
    return waitForLobbyAtRest("the lobby at rest after the opening popups");
}

// A false answer also follows a successful close: the caller is expected to ask again until
// nothing is left to close.
bool RoadTest::closeChainPopupOrRest() {
    // Each popup and the control that closes it.
    static const std::pair<const char*, const char*> kOpening[] = {
        {"TuiSongZhanShiLayer", "btnClose"},
        {"LobbyAnnouncementLayer", "btnClose"},
        {"DengLuJiangLiLayer", "btn_Close"}};
    if (lobbyAtRest()) {
        return true;
    }
    const auto names = popupNames();
    for (const auto& [name, control] : kOpening) {
        // Names are listed oldest first, so back() is the popup on top. If that one is not in the
        // table nothing is tapped, and the surrounding wait runs on to its bound.
        if (!names.empty() && names.back() == name) {
            tapOn(*popup(name), control);
            // The popup's exit plays before the next look.
            settle();
            // The settling has stepped frames, so the list of names may be out of date; the next
            // call reads a new one.
            break;
        }
    }
    return false;
}

std::shared_ptr<platform::Node> RoadTest::shownNode(std::string_view name) {
    std::shared_ptr<platform::Node> found;
    waitFor(
        [this, name, &found] {
            // The page is fetched on every pass because the scene may change during the wait.
            // Popups are not searched here.
            const auto page = currentPage();
            found = page ? node(*page, name) : nullptr;
            return found != nullptr;
        },
        name);
    return found;
}

std::shared_ptr<qorFW::BasePage> RoadTest::walkInto(const std::vector<std::string>& taps,
                                                    std::string_view pageName) {
    for (const auto& name : taps) {
        const auto target = shownNode(name);
        if (!target) {
            return nullptr;
        }
        tap(*target);
        // Gives the tap half a second to take effect before the next name is looked up on whatever
        // page is then current.
        settle(0.5);
    }
    return opened(pageName);
}

bool RoadTest::waitFor(const std::function<bool()>& done, std::string_view what,
                       double realSeconds) {
    // Both bounds apply: 3600 seconds of the test's clock and realSeconds of wall-clock time.
    return pump_.until(done, what, kVirtualBound, realSeconds);
}

std::shared_ptr<qorFW::BasePage> RoadTest::currentPage() const {
    const auto* manager = scenes();
    return manager ? manager->currentPage : nullptr;
}

std::string RoadTest::currentPageName() const {
    const auto page = currentPage();
    return page ? page->pageName : std::string("<none>");
}

std::shared_ptr<qorFW::BasePage> RoadTest::popup(std::string_view name) const {
    const auto* manager = scenes();
    return manager ? manager->popUp(name) : nullptr;
}

std::vector<std::string> RoadTest::popupNames() const {
    std::vector<std::string> names;
    if (const auto* manager = scenes()) {
        for (const auto& page : manager->popUps()) {
            names.push_back(page->pageName);
        }
    }
    return names;
}

// A popup of the name is preferred to the scene, and the scene counts only when no transition is
// running. The lookup is repeated after settling, so the result is null if the page went away
// during that second.
std::shared_ptr<qorFW::BasePage> RoadTest::opened(std::string_view name) {
    const auto find = [this, name]() -> std::shared_ptr<qorFW::BasePage> {
        if (auto shown = popup(name)) {
            return shown;
        }
        const auto* manager = scenes();
        const auto page = currentPage();
        return page && page->pageName == name && manager && !manager->inTransition ? page : nullptr;
    };
    if (!waitFor([&find] { return find() != nullptr; }, name)) {
        return nullptr;
    }
    settle();
    return find();
}

// Holds at once for a page that was never open, so call it after the page has been seen.
bool RoadTest::closed(std::string_view name) {
    return waitFor([this, name] { return popup(name) == nullptr && currentPageName() != name; },
                   std::string(name) + " going away");
}

bool RoadTest::lobbyAtRest() const {
    const auto* manager = scenes();
    return manager && currentPageName() == "LobbyScene" && !manager->inTransition &&
           !manager->inBlockUI && manager->popUps().empty() &&
           platform::Http::shared().pendingCount() == 0;
}

// Builds a line such as "page LobbyScene, popup LobbyAnnouncementLayer, under the wait mask",
// followed by the state once the application's logic exists.
std::string RoadTest::screen() const {
    const auto* manager = scenes();
    std::string text = "page " + currentPageName();
    for (const auto& name : popupNames()) {
        text += ", popup " + name;
    }
    if (manager && manager->inTransition) {
        text += ", in a scene change";
    }
    if (manager && manager->inBlockUI) {
        text += ", under the wait mask";
    }
    if (gBaseLogic) {
        text += ", state " + gBaseLogic->currentState.toText();
    }
    return text;
}

bool RoadTest::waitForLobbyAtRest(std::string_view what) {
    // At rest, and still so once a second has played: a login's later requests may follow.
    const auto restsAfterASecond = [this] {
        // After closing a popup this pass ends with false, and the next pass starts over. Success
        // needs rest on two looks with a settled second between them.
        if (!closeChainPopupOrRest()) {
            return false;
        }
        settle();
        return lobbyAtRest();
    };
    if (!waitFor(restsAfterASecond, what)) {
        ADD_FAILURE() << "the screen: " << screen();
        return false;
    }
    return true;
}

// The bound member is tried first. If it is missing, hidden or not running, a visible node of the
// same name in the view's tree is taken instead.
std::shared_ptr<platform::Node> RoadTest::node(const qorFW::BasePage& page, std::string_view name) {
    if (!page.view) {
        return nullptr;
    }
    const auto member = page.view->member(std::string(name));
    if (member && shownOnScreen(*member)) {
        return member;
    }
    return visibleNamed(page.view->rootNode, name);
}

// The centre is computed in the node's own coordinates, {50, 20} for a size of 100 by 40, and then
// converted to world space. The dispatcher receives a point, not the node, so whatever accepts
// touches there gets the tap.
void RoadTest::tap(const platform::Node& node) {
    const auto size = node.contentSize();
    const auto centre = node.convertToWorldSpace({size.width / 2, size.height / 2});
    auto& touches = platform::Director::shared().touchDispatcher();
    touches.touchBegan(centre);
    touches.touchEnded(centre);
}

bool RoadTest::tapOn(const qorFW::BasePage& page, std::string_view name) {
    std::shared_ptr<platform::Node> target;
    if (!waitFor(
            [&] {
                target = node(page, name);
                return target != nullptr;
            },
            page.pageName + " showing " + std::string(name))) {
        return false;
    }
    tap(*target);
    return true;
}

void RoadTest::drag(const platform::Vec2& from, const platform::Vec2& by) {
    constexpr int kSteps = 5;
    auto& touches = platform::Director::shared().touchDispatcher();
    touches.touchBegan(from);
    for (int i = 1; i <= kSteps; ++i) {
        // For a drag by {100, 0} the moves land 20, 40, 60, 80 and 100 from the start. No frame is
        // stepped between them.
        touches.touchMoved({from.x + by.x * i / kSteps, from.y + by.y * i / kSteps});
    }
    touches.touchEnded({from.x + by.x, from.y + by.y});
}

// The search goes on below a match, so nested nodes of the same name are both returned, the outer
// one first.
std::vector<std::shared_ptr<platform::Node>> RoadTest::nodesNamed(
    const std::shared_ptr<platform::Node>& root, std::string_view name) {
    std::vector<std::shared_ptr<platform::Node>> found;
    if (!root || !root->isVisible()) {
        return found;
    }
    if (root->name() == name) {
        found.push_back(root);
    }
    for (const auto& child : root->children()) {
        for (auto& inner : nodesNamed(child, name)) {
            found.push_back(std::move(inner));
        }
    }
    return found;
}

std::vector<std::shared_ptr<platform::Node>> RoadTest::shownEditBoxes(const qorFW::BasePage& page) {
    std::vector<std::shared_ptr<platform::Node>> boxes;
    // A std::function, since a lambda cannot call itself by name; it captures itself by reference
    // and is used only within this call.
    const std::function<void(const std::shared_ptr<platform::Node>&)> walk =
        [&](const std::shared_ptr<platform::Node>& at) {
            if (!at || !at->isVisible()) {
                return;
            }
            if (std::dynamic_pointer_cast<platform::EditBox>(at)) {
                boxes.push_back(at);
            }
            for (const auto& child : at->children()) {
                walk(child);
            }
        };
    if (page.view) {
        walk(page.view->rootNode);
    }
    return boxes;
}

bool RoadTest::typeInto(const platform::Node& box, const std::string& text) {
    tap(box);
    const auto editing = platform::EditBox::editingBox();
    // Compares identity, so another box taking the focus counts as a failure too.
    if (!editing || editing.get() != &box) {
        ADD_FAILURE() << "a tap on the box " << box.name() << " begins no editing";
        return false;
    }
    // Ends only because deleteBackward shortens the text on each turn; a box that is already empty
    // skips it.
    while (!editing->text().empty()) {
        editing->deleteBackward();
    }
    editing->insertText(text);
    editing->endEditing();
    return true;
}

std::string RoadTest::lobbyLabel(const std::string& member) const {
    const auto page = currentPage();
    const auto label = page && page->view ? page->view->memberAs<platform::Label>(member) : nullptr;
    return label ? label->string() : std::string("<none>");
}

void RoadTest::pressBack() {
    platform::Director::shared().keypadDispatcher().keyPressed(platform::KeyCode::Back);
}

bool RoadTest::showsText(const platform::Node& node, std::string_view text) {
    return node.isVisible() && holdsText(node, text);
}

// Waits for the text and not just for the popup, whose name stays the same whatever it says. After
// settling the popup is fetched again by name, without another check of the text.
std::shared_ptr<qorFW::BasePage> RoadTest::commonPopupSaying(std::string_view text) {
    const auto says = [this, text] {
        const auto page = popup("LobbyCommonPopupLayer");
        return page && page->view && showsText(*page->view->rootNode, text);
    };
    if (!waitFor(says, text)) {
        return nullptr;
    }
    settle();
    return popup("LobbyCommonPopupLayer");
}

std::vector<std::string> RoadTest::errorLines() const {
    std::vector<std::string> errors;
    for (const auto& line : log_.lines()) {
        // rfind with position 0 tests index 0 alone, which makes it a prefix test: "[ERR] x"
        // counts, "x [ERR]" does not.
        if (line.rfind("[ERR]", 0) == 0) {
            errors.push_back(line);
        }
    }
    return errors;
}

}  // namespace roads_test
