// The desktop window on a virtual X display: input from the X server (XTest through xdotool)
// and window events posted to SDL reach the director as touches, keys and notices.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "XvfbServer.h"
#include "platform/device/NotificationCenter.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EditBox.h"
#include "platform/window/DesktopWindow.h"
#include "support/TestClock.h"

using namespace platform;
using render_test::XvfbServer;

// SDL opens a D-Bus connection with its video; libdbus keeps its shared connection's buffers
// until the process ends, and only an explicit dbus_shutdown() (which SDL leaves to the
// program) would free them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

constexpr const char* kTitle = "lobby-window-test";
// How long the X server may take to hand synthesized input to the window.
constexpr auto kInputWait = std::chrono::seconds(5);

class DesktopWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!XvfbServer::isInstalled("Xvfb") || !XvfbServer::isInstalled("xdotool")) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        server = XvfbServer::start();
        ASSERT_TRUE(server) << "Xvfb did not start";
        server->becomeDisplay();
        window = DesktopWindow::open(std::make_shared<SoftwareRenderer>(nullptr), kTitle);
        ASSERT_TRUE(window);
        scene = Scene::create("Window");
        Director::shared().runWithScene(scene);
        window->frame();
    }

    void TearDown() override {
        window.reset();
        server.reset();
    }

    // xdotool on the test's display, aimed at the window found by its title.
    static bool xdotool(const std::vector<std::string>& actions) {
        std::vector<std::string> command = {"xdotool", "search", "--name", kTitle};
        command.insert(command.end(), actions.begin(), actions.end());
        return XvfbServer::run(command);
    }

    // Runs frames until the condition holds or the X server had time enough to deliver.
    template <typename Condition>
    bool framesUntil(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + kInputWait;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            window->frame();
        }
        return done();
    }

    static void post(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    }

    testing_support::TestClock time;
    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<DesktopWindow> window;
    std::shared_ptr<Scene> scene;
};

TEST_F(DesktopWindowTest, OpensFittedToTheScreenWithTheDesignWidth) {
    auto& director = Director::shared();
    // 90 % of the 768 pixels of the screen's height, the design's shape kept.
    EXPECT_EQ(director.frameSize(), (Size{389, 691}));
    EXPECT_EQ(director.designResolutionSize().width, 640);
    EXPECT_NEAR(director.designResolutionSize().height, 1136, 2);
    EXPECT_NE(director.renderer(), nullptr);
}

TEST_F(DesktopWindowTest, AClickIsATouchAtItsDesignPoint) {
    auto target = LayerColor::create({200, 60, 60, 255}, 100, 100);
    target->setPosition(270, 518);
    target->setTouchEnabled(true);
    std::vector<std::pair<TouchPhase, Vec2>> touches;
    target->setTouchHandler([&touches](TouchPhase phase, const Vec2& world) {
        touches.emplace_back(phase, world);
        return true;
    });
    scene->addChild(target);
    const Vec2 at = window->windowPoint({320, 568});
    const int x = static_cast<int>(std::lround(at.x));
    const int y = static_cast<int>(std::lround(at.y));
    ASSERT_TRUE(xdotool(
        {"mousemove", "--window", "%1", std::to_string(x), std::to_string(y), "click", "1"}));
    ASSERT_TRUE(framesUntil([&] { return touches.size() >= 2; }));
    const Vec2 expected = window->designPoint({1.0 * x, 1.0 * y});
    EXPECT_EQ(touches[0].first, TouchPhase::Began);
    EXPECT_EQ(touches[0].second, expected);
    EXPECT_EQ(touches[1].first, TouchPhase::Ended);
    EXPECT_NEAR(expected.x, 320, 2);
    EXPECT_NEAR(expected.y, 568, 2);
}

TEST_F(DesktopWindowTest, EscapeIsTheBackKey) {
    auto layer = Layer::create();
    int backs = 0;
    layer->setKeypadEnabled(true);
    layer->setKeypadHandler([&backs](KeyCode key) { backs += key == KeyCode::Back ? 1 : 0; });
    scene->addChild(layer);
    // The keys go to the window under the pointer.
    ASSERT_TRUE(xdotool({"mousemove", "--window", "%1", "20", "20", "key", "Escape"}));
    EXPECT_TRUE(framesUntil([&] { return backs == 1; }));
}

TEST_F(DesktopWindowTest, TypedTextBackspaceAndReturnGoToTheBoxBeingEdited) {
    auto box = EditBox::create({300, 60}, nullptr);
    box->setPosition(320, 568);
    std::vector<EditBoxEvent> events;
    box->setHandler([&events](EditBoxEvent event, EditBox&) { events.push_back(event); });
    scene->addChild(box);
    box->beginEditing();
    ASSERT_TRUE(xdotool({"mousemove", "--window", "%1", "20", "20", "type", "ab1"}));
    ASSERT_TRUE(framesUntil([&] { return box->text() == "ab1"; })) << box->text();
    ASSERT_TRUE(xdotool({"mousemove", "--window", "%1", "20", "20", "key", "BackSpace"}));
    ASSERT_TRUE(framesUntil([&] { return box->text() == "ab"; })) << box->text();
    ASSERT_TRUE(xdotool({"mousemove", "--window", "%1", "20", "20", "key", "Return"}));
    EXPECT_TRUE(framesUntil([&] { return !box->isEditing(); }));
    EXPECT_NE(std::find(events.begin(), events.end(), EditBoxEvent::Return), events.end());
    // With no box being edited the keys type nothing.
    ASSERT_TRUE(xdotool({"mousemove", "--window", "%1", "20", "20", "type", "z"}));
    for (int i = 0; i < 20; ++i) {
        window->frame();
    }
    EXPECT_EQ(box->text(), "ab");
}

TEST_F(DesktopWindowTest, MinimisingAndRestoringPostTheNoticesAndClosingEnds) {
    auto& notices = NotificationCenter::shared();
    std::vector<std::string> heard;
    const auto record = [&heard](const qor::Value& notice) {
        heard.push_back(notice["name"].asText());
    };
    const auto back = notices.addObserver(NotificationCenter::kAppEnterBackground, record);
    const auto fore = notices.addObserver(NotificationCenter::kAppEnterForeground, record);
    post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    window->frame();
    EXPECT_TRUE(window->isMinimized());
    // Restored twice: the second is no return from the background.
    post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    window->frame();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(heard, (std::vector<std::string>{"APP_ENTER_BACKGROUND", "APP_ENTER_FOREGROUND"}));
    notices.removeObserver(back);
    notices.removeObserver(fore);
    EXPECT_FALSE(Director::shared().isEnded());
    post(SDL_QUIT);
    window->run();
    EXPECT_TRUE(Director::shared().isEnded());
}

}  // namespace
