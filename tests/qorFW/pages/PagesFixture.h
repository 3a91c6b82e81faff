#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/PageLogic.h"
#include "qorFW/SceneManager.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

namespace pages_test {

// What the pages of a test did, in order.
std::vector<std::string>& calls();
void record(std::string what);

// A logic that holds its events back while a scene change runs, as the system's logics do.
class TestLogic : public qorFW::PageLogic, public platform::EventDispatcher {
  public:
    void dispatchLogicEvent(const qor::Value& event);
    void dispatchCachedEvent() override;
    void removeEventListener(const std::string& eventName, PageLogic::Handle handle) override;
    std::size_t cachedCount() const { return eventCache_.size(); }

  protected:
    platform::EventDispatcher& logicDispatcher() override { return *this; }

  private:
    std::vector<qor::Value> eventCache_;
};

// A view that records its hooks; its root is what the page made.
class RecordingView : public qorFW::BaseView {
  public:
    RecordingView(const std::string& pageName, const std::string& moduleName,
                  const qor::Value& initParam);
    void onAssignVars() override;
    void onInitView() override;
    void onFinishedTransition() override;
    void onAddToScene() override;
    void unschedule() override;
    void onRemovePage() override;
    void onClosePopBox() override;
};

// A view with a back action of its own.
class BackView : public RecordingView {
  public:
    BackView(const std::string& pageName, const std::string& moduleName,
             const qor::Value& initParam);
};

// A controller that records its hooks and listens to "MSG_TEST" from its run on.
class RecordingCtrller : public qorFW::BaseCtrller {
  public:
    RecordingCtrller(const std::string& pageName, const std::string& moduleName,
                     const qor::Value& initParam);
    void run() override;
    void onEnter() override;
};

inline constexpr const char* kModule = "moduleTest";

class PagesTest : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;

    qorFW::SceneManager& manager();
    // A page of kModule with recording view and controller (registered on first use).
    std::shared_ptr<qorFW::BasePage> makePage(const std::string& pageName,
                                              qorFW::PageOptions options = {});
    std::shared_ptr<qorFW::BasePage> makeBackPage(const std::string& pageName,
                                                  qorFW::PageOptions options = {});
    // Enters a scene page and runs the frames of its entrance.
    std::shared_ptr<qorFW::BasePage> showScene(const std::string& pageName,
                                               qorFW::PageOptions options = {});
    void frames(int count = 1);
    void touch(double x, double y);
    void backKey();

    testing_support::TestClock clock_;
    testing_support::LogCapture log_;
    std::shared_ptr<TestLogic> logic_;
};

}  // namespace pages_test
