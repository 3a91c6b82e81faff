// The desktop start in a window on a virtual X display: the client's start reaches the login
// choice of a first start, and a click of the X server on its guest button is the touch that
// presses it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "XvfbServer.h"
#include "app/StageReset.h"
#include "app/main_entry.h"
#include "platform/device/Device.h"
#include "platform/device/PluginProxy.h"
#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/TextMetrics.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ControlButton.h"
#include "platform/window/DesktopWindow.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

using namespace platform;
using render_test::XvfbServer;

namespace {

constexpr const char* kTitle = "lobby-login-window-test";
constexpr const char* kChoice = "LoginSelectedLayer";
// Virtual seconds the start may take to reach the login choice.
constexpr double kStartBound = 30;
// How long the X server may take to hand synthesized input to the window.
constexpr auto kInputWait = std::chrono::seconds(5);

class LoginChoiceWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!XvfbServer::isInstalled("Xvfb") || !XvfbServer::isInstalled("xdotool")) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        server = XvfbServer::start();
        ASSERT_TRUE(server) << "Xvfb did not start";
        server->becomeDisplay();
        app::resetStage(app::StageReset::Everything);
        Device::shared().reset();
        // The window build's facilities come before the first screen, as in the run command.
        glyphs = FreeTypeTextMetrics::open(FreeTypeTextMetrics::defaultFontPath());
        ASSERT_TRUE(glyphs) << "the CJK font is missing";
        TextMetrics::install(glyphs);
        app::main(std::filesystem::path(QOR_RESOURCE_ROOT).parent_path().string());
        window = DesktopWindow::open(std::make_shared<SoftwareRenderer>(glyphs), kTitle);
        ASSERT_TRUE(window);
        if (!Director::shared().runningScene()) {
            Director::shared().runWithScene(Scene::create());
        }
    }

    void TearDown() override {
        window.reset();
        app::resetStage(app::StageReset::Everything);
        PluginProxy::install(nullptr);
        qorFW::ccb.clear();
        qorFW::PageRegistry::shared().clear();
        Director::shared().reset();
        Device::shared().reset();
        TextMetrics::install(nullptr);
        server.reset();
    }

    // One window frame, a sixtieth of a second later on the virtual clock.
    void frame() {
        time.clock().advance(1.0 / 60);
        window->frame();
    }

    static std::shared_ptr<qorFW::BasePage> choice() {
        return gBaseLogic ? gBaseLogic->sceneManager->popUp(kChoice) : nullptr;
    }

    // The choice's button of that session.
    static std::shared_ptr<ControlButton> sessionButton(const std::string& name) {
        const auto page = choice();
        const auto group = page && page->view ? page->view->member("nd_login") : nullptr;
        return group ? std::dynamic_pointer_cast<ControlButton>(group->childByName(name)) : nullptr;
    }

    testing_support::TestClock time;
    testing_support::WritableFolder folder;
    testing_support::LogCapture log;
    std::unique_ptr<XvfbServer> server;
    std::shared_ptr<FreeTypeTextMetrics> glyphs;
    std::unique_ptr<DesktopWindow> window;
};

TEST_F(LoginChoiceWindowTest, AClickOnTheGuestButtonOfTheLoginChoicePressesIt) {
    for (double waited = 0; waited < kStartBound && !choice(); waited += 1.0 / 60) {
        frame();
    }
    ASSERT_TRUE(choice()) << "no login choice on a first start";
    for (int i = 0; i < 30; ++i) {
        frame();  // the popup's entrance plays
    }
    const auto button = sessionButton("SessionGuest");
    ASSERT_TRUE(button);
    const Vec2 centre = button->convertToWorldSpace(
        {button->contentSize().width / 2, button->contentSize().height / 2});
    const Vec2 at = window->windowPoint(centre);
    ASSERT_TRUE(XvfbServer::run({"xdotool", "search", "--name", kTitle, "mousemove", "--window",
                                 "%1", std::to_string(std::lround(at.x)),
                                 std::to_string(std::lround(at.y)), "click", "1"}));
    const auto deadline = std::chrono::steady_clock::now() + kInputWait;
    while (choice() && std::chrono::steady_clock::now() < deadline) {
        frame();
    }
    // The button's handler ran: the choice closed and the guest login waits under the mask.
    EXPECT_FALSE(choice());
    EXPECT_TRUE(log.contains("sessionLogin SessionGuest"));
    EXPECT_TRUE(gBaseLogic->sceneManager->inBlockUI);
}

}  // namespace
