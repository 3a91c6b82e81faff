#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/core/Value.h"
#include "qorFW/HandlerPool.h"
#include "support/HttpPeer.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/RecordingPluginProxy.h"
#include "support/TestClock.h"
#include "support/TestPackage.h"
#include "support/WritableFolder.h"

namespace modules_test {

using moduleMarvessaLobby::LobbyLogic;
using qor::Value;

inline constexpr const char* kListPath = "/get/smallgame/showlist";
inline constexpr const char* kPrivatePath = "/get/game/config";

// The client of one test as far as the game modules need it: the application controller with
// its scene manager, plugin manager (the build's flags) and lobby logic, the framework's
// downloader and module managers, the web service (HttpPeer) behind the catalogue endpoints,
// and the virtual clock. The player record holds the account 10086.
class ModulesTest : public ::testing::Test {
  protected:
    ModulesTest();
    ~ModulesTest() override;

    LobbyLogic& lobby();
    // The catalogue reply of one installable module with a code and a resource package served
    // by the web peer.
    Value catalogueItem(std::int64_t gameId, const std::string& version) const;
    // Serves a catalogue list (JSON text) at the mini-game list endpoint.
    void serveList(const std::string& json);
    std::string listJson(const std::vector<Value>& items) const;
    // The events of that name heard on the lobby logic, in order.
    std::vector<Value> heard(std::string_view name) const;
    void listen(std::string_view name);
    bool waitFor(const std::function<bool()>& done, std::string_view what, double seconds = 30);
    // Asks for the list and runs until its reply was handled.
    void fetchList();
    // Starts the game's download as the loading screen does and runs until the batch ended.
    Value download(std::int64_t gameId);

    testing_support::WritableFolder folder_;
    testing_support::LogCapture log_;
    testing_support::TestClock clock_;
    testing_support::Pump pump_{clock_};
    testing_support::RecordingPluginProxy::Installed proxy_;
    testing_support::HttpPeer web_;
    qorFW::HandlerPool pool_;
    std::vector<Value> events_;
    testing_support::TestPackage script_;
    testing_support::TestPackage images_;
};

}  // namespace modules_test
