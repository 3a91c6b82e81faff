#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "roads/LocalServices.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TempDir.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

namespace qorFW {
class BasePage;
class BaseView;
}  // namespace qorFW
namespace platform {
class Node;
struct Vec2;
}  // namespace platform

namespace roads_test {

// The desktop client started as the run command starts it with "--headless": in the
// repository's folder, with the build's resource folders, its settings and the headless host
// configuration, against the local services of tools/ as processes of their own (moved onto
// free ports), from the app's own start. A road is walked as a player walks it: taps at the
// places of the nodes through the touch dispatcher, and the back key. Every wait is for a real
// answer or a state, bounded by wall-clock time.
class RoadTest : public ::testing::Test {
  protected:
    RoadTest();
    ~RoadTest() override;

    // Starts the services and the client; false, with the reason as a failure, when either
    // does not start.
    bool startRun();
    // The first start of a new player up to the lobby scene; false, with the reason, when it
    // does not come.
    bool reachLobby();
    // The run started and its lobby reached, the opening popups closed.
    bool reachLobbyAtRest();

    // The popups the lobby opens after a first login (the push notices, the announcements,
    // the login reward) closed by their own controls, one by one as they come, until the lobby
    // is at rest; false, with the reason, when it does not come to rest.
    bool closeOpeningPopups();
    // One step of that: true when the lobby is at rest, else the topmost such popup closed.
    bool closeChainPopupOrRest();
    // Taps the current page's nodes of those names in turn, each once it shows, then waits for
    // the page of that name to open; nullptr, with a failure, when a node or the page does not
    // come.
    std::shared_ptr<qorFW::BasePage> walkInto(const std::vector<std::string>& taps,
                                              std::string_view pageName);
    // A node of the current page of that name once it shows; nullptr, with a failure.
    std::shared_ptr<platform::Node> shownNode(std::string_view name);

    // Steps the frame loop until `done` holds; a failure naming `what` after `realSeconds` of
    // wall-clock time.
    bool waitFor(const std::function<bool()>& done, std::string_view what,
                 double realSeconds = kRealBound);
    // Steps the frame loop for `seconds` of clock time (an entrance or an exit playing).
    void settle(double seconds = 1.0) { pump_.run(seconds); }

    std::shared_ptr<qorFW::BasePage> currentPage() const;
    std::string currentPageName() const;
    std::shared_ptr<qorFW::BasePage> popup(std::string_view name) const;
    // The names of the open popups, oldest first.
    std::vector<std::string> popupNames() const;
    // The page of that name, as the running scene or as a popup, once it has come and its
    // entrance has played; nullptr, with a failure, when it does not come.
    std::shared_ptr<qorFW::BasePage> opened(std::string_view name);
    // Whether the page of that name goes away (the scene changed or the popup closed).
    bool closed(std::string_view name);
    // The lobby scene on screen with no popup over it, no scene change, no wait mask and no web
    // answer still to come (the chain's popups follow answers such as the notice list). (A
    // login again of the same player keeps the lobby scene and the application state of the
    // login, as a reconnect does: the state is not part of it.)
    bool lobbyAtRest() const;
    // Until the lobby is at rest. A chain popup left pending opens when the lobby scene is built
    // again (on the way back from a landscape scene or a game): it is closed as a player does.
    bool waitForLobbyAtRest(std::string_view what);
    // What is on the screen, for a failure's message.
    std::string screen() const;

    // A visible node of the page's view by member or node name; nullptr when it has none.
    static std::shared_ptr<platform::Node> node(const qorFW::BasePage& page, std::string_view name);
    // A touch down and up at the centre of the node, as a finger gives it.
    static void tap(const platform::Node& node);
    // Taps the page's node of that name once it shows; a failure when it does not come.
    bool tapOn(const qorFW::BasePage& page, std::string_view name);
    static void pressBack();
    // The page's edit boxes shown on screen, in drawing order.
    static std::vector<std::shared_ptr<platform::Node>> shownEditBoxes(const qorFW::BasePage& page);
    // A tap on the edit box, then the keyboard: its text replaced by `text`, and the editing
    // ended. False, with a failure, when the tap begins no editing.
    static bool typeInto(const platform::Node& box, const std::string& text);
    // The text of the lobby header's label member (the current page's view); "<none>" without.
    std::string lobbyLabel(const std::string& member) const;
    // A drag from `from` by `by`, as a finger moves it, in a few steps.
    static void drag(const platform::Vec2& from, const platform::Vec2& by);
    // The visible nodes of that name under the node, in drawing order.
    static std::vector<std::shared_ptr<platform::Node>> nodesNamed(
        const std::shared_ptr<platform::Node>& root, std::string_view name);
    // Whether a visible label under the node holds the text.
    static bool showsText(const platform::Node& node, std::string_view text);
    // The common popup showing the text, once it has come.
    std::shared_ptr<qorFW::BasePage> commonPopupSaying(std::string_view text);

    // The error lines the client logged so far.
    std::vector<std::string> errorLines() const;

    static constexpr double kRealBound = 60;

    testing_support::TempDir servicesFolder_;
    testing_support::WritableFolder folder_;
    testing_support::LogCapture log_;
    testing_support::TestClock clock_;
    testing_support::Pump pump_{clock_};
    std::unique_ptr<LocalServices> services_;

  private:
    std::string previousFolder_;
    bool clientStarted_ = false;
};

}  // namespace roads_test
