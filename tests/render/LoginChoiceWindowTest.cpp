// The desktop start in a window on a virtual X display: the client's start reaches the login
// choice of a first start, and a click of the X server on its guest button is the touch that
// presses it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "XvfbServer.h"
#include "app/StageReset.h"
#include "app/main_entry.h"
#include "buildGlobals/config.h"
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
#include "support/HttpPeer.h"
#include "support/LocalSettings.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

using namespace platform;
using render_test::XvfbServer;

namespace {

constexpr const char* kTitle = "lobby-login-window-test";
constexpr const char* kChoice = "LoginSelectedLayer";
// Virtual seconds the start may take to reach the login choice.
constexpr double kStartBound = 30;
// Real seconds the start may take, and the X server to hand synthesized input to the window:
// far beyond what a loaded machine takes, so that only a fault reaches them.
constexpr double kRealBound = 30;

class LoginChoiceWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string missing = XvfbServer::missingOf({"Xvfb", "xdotool"});
        ASSERT_TRUE(missing.empty())
            << "not installed: " << missing << " (tools/setup.sh installs the X server's tools)";
        server = XvfbServer::start();
        ASSERT_TRUE(server) << "Xvfb did not start";
        server->becomeDisplay();
        app::resetStage(app::StageReset::Everything);
        Device::shared().reset();
        // The window build's facilities come before the first screen, as in the run command.
        glyphs = FreeTypeTextMetrics::open(FreeTypeTextMetrics::defaultFontPath());
        ASSERT_TRUE(glyphs) << "the CJK font is missing";
        TextMetrics::install(glyphs);
        // The web services on a peer that knows none of their requests, whatever runs on the
        // build's own addresses.
        const std::string settings = folder.file("settings.json");
        testing_support::writeLocalSettings(settings, web.url("/"), "1");
        app::installSettings({"--settings=" + settings});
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
        app::installSettings({});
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
    testing_support::HttpPeer web;
    std::unique_ptr<XvfbServer> server;
    std::shared_ptr<FreeTypeTextMetrics> glyphs;
    std::unique_ptr<DesktopWindow> window;
};

TEST_F(LoginChoiceWindowTest, AClickOnTheGuestButtonOfTheLoginChoicePressesIt) {
    const double giveUp = time.now() + kStartBound;
    testing_support::framesUntil([&] { return choice() || time.now() >= giveUp; },
                                 [this] { frame(); }, "the login choice", kRealBound);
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
    testing_support::framesUntil([] { return !choice(); }, [this] { frame(); },
                                 "the click on the guest button", kRealBound);
    // The button's handler ran: the choice closed and the guest login waits under the mask.
    EXPECT_FALSE(choice());
    EXPECT_TRUE(log.contains("sessionLogin SessionGuest"));
    EXPECT_TRUE(gBaseLogic->sceneManager->inBlockUI);
}

}  // namespace
