#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "qorFW/BaseLogic.h"
#include "support/LogCapture.h"
#include "support/RecordingPluginProxy.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

namespace qorFW {
class BasePage;
}

namespace core_tests {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The plugin list of the tests' host: the four session plugins, two store payments (mid 101
// "IAPAlipay", 102 "IAPAppStore") and an SMS payment of China Unicom (mid 201, SIM type 2).
std::vector<Fields> standardPlugins();

// A controller that records the results handed to it, as they arrive.
class RecordingBaseLogic final : public qorFW::BaseLogic {
  public:
    struct Arrival {
        std::string handler;
        qor::Value result;
        // The virtual clock when it arrived, and the lobby address at that moment.
        double time = 0;
        qor::Value socketConfig;
    };

    void onSessionResult(const qor::Value& sessionRst) override;
    void onPayResult(const qor::Value& payRst) override;
    void onShareResult(const qor::Value& shareRst) override;
    void onHeadImageResult(const qor::Value& result) override;

    std::vector<Arrival> arrivals;

  private:
    void arrive(std::string handler, const qor::Value& result);
};

// A fresh client for each test: the start-up's globals reset, the virtual clock, a writable
// folder with a resource folder of its own first on the search path (host files), the client's
// own resources after it, the recording plugin proxy and the desktop platform.
class CoreFixture : public ::testing::Test {
  protected:
    CoreFixture();
    ~CoreFixture() override;

    void writeResource(const std::string& name, const std::string& text);
    // config.plist with the given "config" dictionary (distribution flags of the host).
    void writeHostConfig(const Fields& config);
    // plugins.plist with the package name and the plugins.
    void writePluginList(const std::string& packetName, const std::vector<Fields>& plugins);

    // gBaseLogic made and initialised as the entry scripts do, with its plugin manager.
    qorFW::BaseLogic& makeController();
    RecordingBaseLogic& makeRecordingController();
    // A scene page of the controller's scene manager, entered and shown; its view is a plain
    // BaseView.
    std::shared_ptr<qorFW::BasePage> showScenePage(const std::string& pageName);
    void frames(int count = 2);
    // The lines the stubs of later work logged, "LobbyLogic:<name> is not available yet".
    bool lobbyWasAsked(const std::string& operation) const;
    // The message of the common popup the lobby logic built last; empty when none.
    std::string lastPopupMessage() const;

    testing_support::TestClock clock_;
    testing_support::WritableFolder folder_;
    testing_support::LogCapture log_;
    testing_support::RecordingPluginProxy::Installed proxy_;
    std::string resources_;
};

}  // namespace core_tests
