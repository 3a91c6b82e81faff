// The desktop window on a virtual X display: input from the X server (XTest through xdotool)
// and window events posted to SDL reach the director as touches, keys and notices; the window
// follows the director's frame size, and the X server shows the frame (read back with xwd).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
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
#include "support/Pump.h"
#include "support/TempDir.h"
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
// How long the X server may take to hand synthesized input to the window, or to show a change
// of its size: far beyond what a loaded machine takes, so that only a fault reaches it.
constexpr double kXServerSeconds = 30;

constexpr Size kPortrait{389, 691};
constexpr Size kLandscape{691, 389};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kBackground{40, 120, 200, 255};
constexpr Color4B kMarker{220, 30, 30, 255};

// The window's picture as the X server holds it.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<Color4B> pixels;
    // The window's top-left corner on the screen.
    int x = 0;
    int y = 0;

    Size size() const { return {1.0 * width, 1.0 * height}; }
    Vec2 centre() const { return {x + width / 2.0, y + height / 2.0}; }
    Color4B at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A 32-bit ZPixmap dump of xwd: big-endian header words, colour entries of 12 bytes, then rows.
std::optional<Capture> readXwd(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto word = [&bytes](std::size_t at) {
        return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
               std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
    };
    if (bytes.size() < 100 || word(8) != 2 || word(44) != 32) {
        return std::nullopt;
    }
    Capture capture{static_cast<int>(word(16)),
                    static_cast<int>(word(20)),
                    {},
                    static_cast<int>(word(88)),
                    static_cast<int>(word(92))};
    const bool mostFirst = word(28) != 0;
    const std::uint32_t masks[] = {word(56), word(60), word(64)};
    const std::size_t rowBytes = word(48);
    const std::size_t start = word(0) + std::size_t{word(76)} * 12;
    if (bytes.size() < start + rowBytes * capture.height) {
        return std::nullopt;
    }
    const auto channel = [](std::uint32_t value, std::uint32_t mask) {
        return static_cast<std::uint8_t>((value & mask) >> std::countr_zero(mask));
    };
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            const std::uint8_t* p = &bytes[start + y * rowBytes + x * 4];
            const std::uint32_t value =
                mostFirst ? word(static_cast<std::size_t>(p - bytes.data()))
                          : std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 |
                                std::uint32_t{p[1]} << 8 | std::uint32_t{p[0]};
            capture.pixels.push_back({channel(value, masks[0]), channel(value, masks[1]),
                                      channel(value, masks[2]), 255});
        }
    }
    return capture;
}

class DesktopWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string missing = XvfbServer::missingOf({"Xvfb", "xdotool", "xwd"});
        ASSERT_TRUE(missing.empty())
            << "not installed: " << missing << " (tools/setup.sh installs the X server's tools)";
        server = XvfbServer::start();
        ASSERT_TRUE(server) << "Xvfb did not start";
        server->becomeDisplay();
        window = DesktopWindow::open(renderer, kTitle);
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

    // Runs frames until the condition holds; fails naming `what` when the X server did not
    // deliver in time.
    bool framesUntil(const std::function<bool()>& done, std::string_view what) {
        return testing_support::framesUntil(
            done, [this] { window->frame(); }, what, kXServerSeconds);
    }

    static void post(Uint32 type, Uint8 windowEvent = 0, int data1 = 0, int data2 = 0) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        event.window.data1 = data1;
        event.window.data2 = data2;
        SDL_PushEvent(&event);
    }

    std::optional<Capture> capture() const {
        const std::string file = folder.file("window.xwd");
        if (!XvfbServer::run({"xwd", "-silent", "-name", kTitle, "-out", file})) {
            return std::nullopt;
        }
        return readXwd(file);
    }

    // Runs frames until the X server shows a picture that passes, each frame before its look,
    // for kXServerSeconds at most.
    template <typename Condition>
    std::optional<Capture> framesUntilShown(Condition shown) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kXServerSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            window->frame();
            if (auto picture = capture(); picture && shown(*picture)) {
                return picture;
            }
        }
        return std::nullopt;
    }

    std::optional<Capture> framesUntilShownAt(const Size& size) {
        return framesUntilShown([&size](const Capture& c) { return c.size() == size; });
    }

    // The whole design in one colour, with a marker in its bottom-left corner.
    void paintScene() {
        scene->addChild(LayerColor::create(kBackground, 2000, 2000));
        scene->addChild(LayerColor::create(kMarker, 200, 100));
    }

    // The X server's picture is the frame the renderer drew, pixel for pixel.
    void expectShowsTheFrame(const Capture& picture) const {
        const Image& frame = renderer->frame();
        ASSERT_EQ(picture.size(), (Size{1.0 * frame.width(), 1.0 * frame.height()}));
        for (int y = 0; y < picture.height; y += 17) {
            for (int x = 0; x < picture.width; x += 13) {
                ASSERT_EQ(picture.at(x, y), frame.pixel(x, y)) << x << ", " << y;
            }
        }
        EXPECT_EQ(picture.at(2, picture.height - 3), kMarker);
        EXPECT_EQ(picture.at(picture.width / 2, picture.height / 2), kBackground);
    }

    testing_support::TestClock time;
    testing_support::TempDir folder;
    std::shared_ptr<SoftwareRenderer> renderer = std::make_shared<SoftwareRenderer>(nullptr);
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
    ASSERT_TRUE(framesUntil([&] { return touches.size() >= 2; }, "the touch of the click"));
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
    EXPECT_TRUE(framesUntil([&] { return backs == 1; }, "the back key"));
}

TEST_F(DesktopWindowTest, TypedTextBackspaceAndReturnGoToTheBoxBeingEdited) {
    auto box = EditBox::create({300, 60}, nullptr);
    box->setPosition(320, 568);
    std::vector<EditBoxEvent> events;
    box->setHandler([&events](EditBoxEvent event, EditBox&) { events.push_back(event); });
    scene->addChild(box);
    box->beginEditing();
    ASSERT_TRUE(xdotool({"mousemove", "--window", "%1", "20", "20", "type", "ab1"}));
    ASSERT_TRUE(framesUntil([&] { return box->text() == "ab1"; }, "the typed text")) << box->text();
    ASSERT_TRUE(xdotool({"mousemove", "--window", "%1", "20", "20", "key", "BackSpace"}));
    ASSERT_TRUE(framesUntil([&] { return box->text() == "ab"; }, "the backspace")) << box->text();
    ASSERT_TRUE(xdotool({"mousemove", "--window", "%1", "20", "20", "key", "Return"}));
    EXPECT_TRUE(framesUntil([&] { return !box->isEditing(); }, "the return"));
    EXPECT_NE(std::find(events.begin(), events.end(), EditBoxEvent::Return), events.end());
    // With no box being edited the keys type nothing. The X server hands the keys over in
    // order: the "z" has come once the Escape typed after it has.
    auto layer = Layer::create();
    int backs = 0;
    layer->setKeypadEnabled(true);
    layer->setKeypadHandler([&backs](KeyCode key) { backs += key == KeyCode::Back ? 1 : 0; });
    scene->addChild(layer);
    ASSERT_TRUE(xdotool({"mousemove", "--window", "%1", "20", "20", "type", "z"}));
    ASSERT_TRUE(xdotool({"mousemove", "--window", "%1", "20", "20", "key", "Escape"}));
    ASSERT_TRUE(framesUntil([&] { return backs == 1; }, "the back key after the z"));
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

TEST_F(DesktopWindowTest, TheWindowTurnsWithTheFrameAndShowsTheNewFrame) {
    paintScene();
    struct Turn {
        Orientation orientation;
        Size frame;
    };
    for (const auto& [orientation, frame] :
         {Turn{Orientation::Landscape, kLandscape}, Turn{Orientation::Portrait, kPortrait}}) {
        SCOPED_TRACE(frame.width);
        Director::shared().setOrientation(orientation);
        const auto picture = framesUntilShownAt(frame);
        ASSERT_TRUE(picture) << "the window kept its size";
        EXPECT_EQ(Director::shared().frameSize(), frame);
        expectShowsTheFrame(*picture);
        // Turned about the screen's centre, so that it stays on the screen.
        EXPECT_NEAR(picture->centre().x, 512, 1);
        EXPECT_NEAR(picture->centre().y, 384, 1);
    }
}

TEST_F(DesktopWindowTest, AStaleSizeKeepsTheFrameWhichIsShownScaledUntilTheWindowFollows) {
    paintScene();
    auto& director = Director::shared();
    director.setOrientation(Orientation::Landscape);
    ASSERT_TRUE(framesUntilShownAt(kLandscape));
    // A late report of the portrait size, as SDL posts it.
    post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, 389, 691);
    auto picture = framesUntilShownAt(kLandscape);
    ASSERT_TRUE(picture);
    EXPECT_EQ(director.frameSize(), kLandscape);
    expectShowsTheFrame(*picture);

    // The X window itself back at the portrait size (moved so that it stays on the screen,
    // which xwd needs): the landscape frame, scaled to the window's width, between black bars.
    ASSERT_TRUE(xdotool({"windowmove", "%1", "0", "0", "windowsize", "%1", "389", "691"}));
    picture = framesUntilShown(
        [](const Capture& c) { return c.size() == kPortrait && c.at(194, 100) == kBlack; });
    ASSERT_TRUE(picture) << "no scaled picture";
    EXPECT_EQ(director.frameSize(), kLandscape);
    EXPECT_EQ(picture->at(194, 345), kBackground);
    EXPECT_EQ(picture->at(20, 445), kMarker);
    EXPECT_EQ(picture->at(194, 600), kBlack);
    // Clicks land on the scaled picture.
    EXPECT_NEAR(window->windowPoint({0, 0}).y, 455, 1);

    director.setOrientation(Orientation::Portrait);
    picture = framesUntilShown([](const Capture& c) { return c.at(194, 100) == kBackground; });
    ASSERT_TRUE(picture);
    EXPECT_EQ(director.frameSize(), kPortrait);
    expectShowsTheFrame(*picture);
}

TEST_F(DesktopWindowTest, ThePlayersResizeToANewSizeBecomesTheFrameSize) {
    paintScene();
    ASSERT_TRUE(xdotool({"windowsize", "%1", "500", "600"}));
    const auto picture = framesUntilShown([](const Capture& c) {
        return c.size() == Size{500, 600} && Director::shared().frameSize() == Size{500, 600};
    });
    ASSERT_TRUE(picture) << "the frame kept its size";
    expectShowsTheFrame(*picture);
}

}  // namespace
