#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "support/HttpPeer.h"
#include "support/LobbyPeer.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

namespace qorFW {
class BasePage;
class BaseView;
}  // namespace qorFW
namespace platform {
class EditBox;
class Node;
}  // namespace platform
namespace moduleMarvessaLobby {
class LobbyLogic;
}

namespace scenario_tests {

using qor::Value;

// The player of the scenarios: the lobby peer's answer to the ticket login.
inline constexpr const char* kNickname = "快乐的小明同学呀";
inline constexpr std::int64_t kCoins = 123456;
inline constexpr std::int64_t kVouchers = 12;

// A record of the lobby protocol: the fields under their opcode.
Value opcodeRecord(std::string_view opcode,
                   std::initializer_list<std::pair<std::string_view, Value>> fields = {});

// The desktop client started in-process from the app's entry, against a lobby peer and a web
// peer on loopback ports named by a settings file of the test, with a host configuration of the
// test searched first, on the virtual clock.
class ScenarioTest : public ::testing::Test {
  protected:
    struct Start {
        // The host's distribution flags (config.plist); noFirstAutoLogin "0" by default.
        std::vector<std::pair<std::string, std::string>> hostFlags{{"noFirstAutoLogin", "0"}};
        testing_support::TcpPeer::Kind lobbyKind = testing_support::TcpPeer::Kind::Accepting;
        // The online parameters' reply body.
        std::string onlineParams = R"({"ver_code":6,"mainPushGameID":108,"openTask":1})";
        // The ticket answer's ret_.
        int ticketRet = 0;
    };

    ScenarioTest();
    ~ScenarioTest() override;

    // Serves the web routes and the lobby, writes the settings and the host configuration and
    // runs the app's desktop entry.
    void start(const Start& options);

    // The ticket answer of the peer for the login it got.
    static Value ticketAnswer(const Value& request, int ret);

    bool waitFor(const std::function<bool()>& done, std::string_view what,
                 double virtualSeconds = 60);
    void run(double seconds) { pump_.run(seconds); }
    // Runs until the web peer has had `count` requests for `path` and their answers have been
    // handled.
    bool webAnswered(const std::string& path, std::size_t count = 1) {
        return pump_.untilAnswered(web_, path, count);
    }
    // How many requests for `path` the web peer has had.
    std::size_t webRequestCount(const std::string& path) const;

    // Answers `path` by the value of its query field `key`: the JSON body of that value, else a
    // 404.
    void routeByQuery(const std::string& path, const std::string& key,
                      std::map<std::string, std::string> bodies);
    // A web answer of a JSON body; held back until the peer is released when `hold`.
    static testing_support::HttpPeerReply jsonReply(int status, std::string body,
                                                    bool hold = false);

    moduleMarvessaLobby::LobbyLogic& lobby() const;

    std::shared_ptr<qorFW::BasePage> currentPage() const;
    std::string currentPageName() const;
    // The open popup of that name, or nullptr.
    std::shared_ptr<qorFW::BasePage> popup(std::string_view name) const;
    // The popup of that name once it has come in and played its entrance; nullptr when it does
    // not come.
    std::shared_ptr<qorFW::BasePage> openedPopup(std::string_view name);
    // Whether the popup of that name goes away in time.
    bool popupClosed(std::string_view name);
    // Whether the common popup comes in showing the text within `virtualSeconds`.
    bool commonPopupSays(std::string_view text, double virtualSeconds = 60);
    bool inLobby() const;
    // The text of a label member of the current page's view; "<none>" when it has none.
    std::string memberText(std::string_view member) const;
    static bool treeHasText(const platform::Node& node, std::string_view text);
    // The wait mask's node while it is up, else nullptr.
    std::shared_ptr<platform::Node> waitMask() const;
    // The button of the open login choice that bears `caption`, or nullptr.
    std::shared_ptr<platform::Node> sessionButton(std::string_view caption) const;
    // Touches the centre of a node, as a finger would.
    static void tap(const platform::Node& node);
    // A member of a popup's view: whether it is shown, the text of its label ("<none>" when it
    // has none) and whether its button is enabled; a touch on its centre.
    static bool memberShown(const qorFW::BaseView& view, std::string_view member);
    static std::string memberLabel(const qorFW::BaseView& view, std::string_view member);
    static bool memberEnabled(const qorFW::BaseView& view, std::string_view button);
    static void pressMember(const qorFW::BaseView& view, std::string_view member);
    // Types a new entry into the box and ends its editing, as the keyboard does.
    static void retype(platform::EditBox& box, const std::string& text);
    // The lines logged so far that hold `text`.
    std::size_t logCount(std::string_view text) const;

    testing_support::WritableFolder folder_;
    testing_support::LogCapture log_;
    testing_support::TestClock clock_;
    testing_support::Pump pump_{clock_};
    testing_support::HttpPeer web_;
    std::unique_ptr<testing_support::LobbyPeer> lobby_;

  private:
    void serveWeb(const Start& options);
    void serveLobby(const Start& options);
    std::string writeSettings() const;
    void writeHostConfig(const Start& options) const;

    std::string host_;
};

}  // namespace scenario_tests
