#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "qorFW/BasePage.h"
#include "qorFW/PageLogic.h"
#include "support/LogCapture.h"
#include "support/RecordingPluginProxy.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

namespace screens_test {

// The page logic of the lobby's screens until the lobby logic takes that part: it raises the
// events the screens listen to, holding them back while a scene change runs.
class StubLogic : public qorFW::PageLogic, public platform::EventDispatcher {
  public:
    void dispatchLogicEvent(std::string name, qor::Value message = {});
    void dispatchCachedEvent() override;

  protected:
    platform::EventDispatcher& logicDispatcher() override { return *this; }

  private:
    std::vector<qor::Value> eventCache_;
};

// The real pages and scene manager of the lobby's screens, with the base resources, the
// recording plugin proxy and a virtual clock.
class ScreensTest : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;

    // Enters a layout page of the lobby as the running scene and runs its entrance.
    std::shared_ptr<qorFW::BasePage> showScene(const std::string& pageName,
                                               const std::string& layout, const std::string& owner,
                                               qor::Value initParam);
    void frames(int count = 1);
    // Runs frames for that many seconds of the virtual clock.
    void advance(double seconds);
    void backKey();
    static std::string textOf(const std::shared_ptr<platform::Node>& node);
    // The open popup of that name; nullptr when none is open.
    static std::shared_ptr<qorFW::BasePage> popup(const std::string& pageName);

    testing_support::TestClock clock_;
    testing_support::WritableFolder folder_;
    testing_support::LogCapture log_;
    testing_support::RecordingPluginProxy::Installed proxy_;
    std::shared_ptr<StubLogic> logic_;
};

}  // namespace screens_test
