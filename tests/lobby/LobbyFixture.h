#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/core/Value.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/HandlerPool.h"
#include "support/LobbyPeer.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/RecordingPluginProxy.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

namespace qorFW {
class BasePage;
}
namespace platform {
class Node;
}

namespace lobby_tests {

using moduleMarvessaLobby::LobbyLogic;
using qor::Value;

// A record with an opcode and fields.
Value record(const std::string& opcode,
             std::initializer_list<std::pair<std::string_view, Value>> fields = {});
// A nested record of the schema, without a message name.
Value nested(std::initializer_list<std::pair<std::string_view, Value>> fields);

// The ticket answer of the peer for the account 10086.
Value ticketAnswer(int ret = 0, int seated = 0, int today = 0);

// The account of the tests' sessions and its ticket.
inline constexpr const char* kGuid = "10086";
inline constexpr const char* kTicket = "T1ck3tOfTheSession0000000000000";

// A game module's logic with nothing of its own.
class TestGameLogic : public qorFW::BaseGameLogic {
  public:
    void onSocketOpen() override {}
};

// The client of one test: the application controller with its scene manager and plugin manager
// (the build's distribution flags), the lobby logic, the virtual clock and the lobby peer, with
// the session part of the player record filled as a session login fills it.
class LobbyTest : public ::testing::Test {
  protected:
    LobbyTest();
    ~LobbyTest() override;

    LobbyLogic& lobby() { return *lobby_; }
    // The session result's part of the record.
    void session();
    // Enters the lobby scene page and runs its entrance.
    void enterLobbyScene();
    // Connects to the peer and runs until the ticket answer has been handled.
    void login();
    bool waitFor(const std::function<bool()>& done, std::string_view what, double seconds = 30);
    // Runs until the peer has received `count` requests of that name.
    bool waitForRequest(const std::string& opcode, std::size_t count = 1);
    void frames(int count);
    // Names of the requests the peer received from position `from` on, pings left out.
    std::vector<std::string> requestsFrom(std::size_t from) const;
    // The first received request of that name, or nil.
    Value received(std::string_view opcode) const;
    // The open popup of that name, or nullptr.
    std::shared_ptr<qorFW::BasePage> popup(std::string_view name) const;
    // The events of that name heard by the test's listener, in order.
    std::vector<Value> heard(const std::string& name) const;
    void listen(const std::string& name);
    static bool treeHasText(const platform::Node& node, std::string_view text);

    testing_support::WritableFolder folder_;
    testing_support::LogCapture log_;
    testing_support::TestClock clock_;
    testing_support::Pump pump_{clock_};
    testing_support::RecordingPluginProxy::Installed proxy_;
    testing_support::LobbyPeer peer_;
    std::shared_ptr<LobbyLogic> lobby_;
    qorFW::HandlerPool pool_;
    std::vector<Value> events_;
};

}  // namespace lobby_tests
