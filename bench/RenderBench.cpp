// Drawing one frame of a full 640 x 1136 lobby-like scene of about 200 nodes (a background,
// colour layers, nine-slice tiles, icons, coins and labels) on one core, at the design size
// and at the size of a window fitted to a 768-pixel-high screen.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/TextMetrics.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/ResourceResolver.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace {

using namespace platform;

Image picture(int width, int height, Color4B (*colorAt)(int, int, int, int)) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = colorAt(x, y, width, height);
            image.setPixel(x, y,
                           {static_cast<std::uint8_t>(c.r * c.a / 255),
                            static_cast<std::uint8_t>(c.g * c.a / 255),
                            static_cast<std::uint8_t>(c.b * c.a / 255), c.a});
        }
    }
    return image;
}

Color4B background(int x, int y, int, int h) {
    return {static_cast<std::uint8_t>(20 + x / 8), static_cast<std::uint8_t>(60 + y * 120 / h), 90,
            255};
}

Color4B panel(int x, int y, int w, int h) {
    const bool border = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
    return border ? Color4B{120, 80, 20, 255} : Color4B{250, 230, 180, 240};
}

Color4B round(int x, int y, int w, int h) {
    const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0);
    const double cover = std::clamp(w / 2.0 - d, 0.0, 1.0);
    return {static_cast<std::uint8_t>(200 + x % 50), 160, 40,
            static_cast<std::uint8_t>(255 * cover)};
}

// The pictures in a folder of their own, found by name.
class Resources {
  public:
    Resources()
        : folder_(std::filesystem::temp_directory_path() /
                  ("render-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
        writePng(picture(640, 1136, background), (folder_ / "bg.png").string());
        writePng(picture(48, 48, panel), (folder_ / "panel.png").string());
        writePng(picture(96, 96, round), (folder_ / "icon.png").string());
        writePng(picture(32, 32, round), (folder_ / "coin.png").string());
        ResourceResolver::install([this](std::string_view name) {
            const auto path = folder_ / std::string(name);
            return std::filesystem::exists(path) ? path.string() : std::string();
        });
        glyphs_ = FreeTypeTextMetrics::open(FreeTypeTextMetrics::defaultFontPath());
        TextMetrics::install(glyphs_);
    }
    ~Resources() {
        TextMetrics::install(nullptr);
        ResourceResolver::install(nullptr);
        std::filesystem::remove_all(folder_);
    }
    const std::shared_ptr<FreeTypeTextMetrics>& glyphs() const { return glyphs_; }

  private:
    std::filesystem::path folder_;
    std::shared_ptr<FreeTypeTextMetrics> glyphs_;
};

std::shared_ptr<Label> label(const std::string& text, double size, double x, double y) {
    auto l = Label::create(text, "Helvetica", size);
    l->setPosition(x, y);
    return l;
}

// A background, a header, 8 rows of 4 tiles (panel, icon, name; a badge on every fourth), 40
// coins, a list of 42 lines and a half-dark veil with a popup of 6 lines: 200 nodes.
std::shared_ptr<Scene> lobbyScene(int& nodes) {
    auto scene = Scene::create("Bench");
    auto bg = Sprite::create("bg.png");
    bg->setPosition(320, 568);
    scene->addChild(bg);
    auto header = LayerColor::create({10, 10, 30, 200}, 640, 120);
    header->setPosition(0, 1016);
    header->addChild(label("金币 1,234,567", 28, 160, 60));
    header->addChild(label("欢迎来到游戏大厅", 30, 470, 60));
    scene->addChild(header);
    nodes = 6;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 4; ++column) {
            const double x = 85 + column * 157;
            const double y = 940 - row * 118;
            auto tile = Scale9Sprite::create("panel.png");
            tile->setInsets({12, 12, 12, 12});
            tile->setPreferredSize({148, 110});
            tile->setPosition(x, y);
            scene->addChild(tile);
            auto icon = Sprite::create("icon.png");
            icon->setScale(0.8);
            icon->setPosition(x, y + 10);
            scene->addChild(icon);
            scene->addChild(label("斗地主 " + std::to_string(row * 4 + column), 18, x, y - 40));
            nodes += 3;
            if ((row + column) % 4 == 0) {
                // A "new" badge on every fourth tile.
                auto badge = LayerColor::create({230, 30, 30, 255}, 24, 24);
                badge->setPosition(x + 44, y + 25);
                scene->addChild(badge);
                ++nodes;
            }
        }
    }
    for (int i = 0; i < 40; ++i) {
        auto coin = Sprite::create("coin.png");
        coin->setPosition(20 + (i * 97) % 600, 40 + (i * 61) % 1000);
        coin->setRotation(i * 9.0);
        scene->addChild(coin);
        ++nodes;
    }
    for (int i = 0; i < 42; ++i) {
        scene->addChild(label("第" + std::to_string(i + 1) + "名 玩家" + std::to_string(1000 + i),
                              16, 120 + (i / 21) * 320, 60 + (i % 21) * 22));
        ++nodes;
    }
    auto veil = LayerColor::create({0, 0, 0, 150}, 640, 1136);
    auto popup = Scale9Sprite::create("panel.png");
    popup->setInsets({12, 12, 12, 12});
    popup->setPreferredSize({520, 420});
    popup->setPosition(320, 568);
    for (int i = 0; i < 6; ++i) {
        popup->addChild(label("每日登录领取金币奖励 " + std::to_string(i), 22, 260, 360 - i * 56));
    }
    veil->addChild(popup);
    scene->addChild(veil);
    nodes += 8;
    return scene;
}

void drawFrames(benchmark::State& state, const Size& frame) {
    Resources resources;
    auto& director = Director::shared();
    director.reset();
    director.setFrameSize(frame);
    int nodes = 0;
    director.runWithScene(lobbyScene(nodes));
    director.mainLoop(0);
    SoftwareRenderer renderer(resources.glyphs());
    renderer.drawFrame(director);
    for (auto _ : state) {
        renderer.drawFrame(director);
        benchmark::DoNotOptimize(renderer.frame().data());
    }
    state.counters["nodes"] = nodes;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    director.reset();
}

void RenderLobbySceneAtDesignSize(benchmark::State& state) {
    drawFrames(state, {640, 1136});
}
BENCHMARK(RenderLobbySceneAtDesignSize)->Unit(benchmark::kMillisecond)->UseRealTime();

void RenderLobbySceneInAFittedWindow(benchmark::State& state) {
    drawFrames(state, {389, 691});
}
BENCHMARK(RenderLobbySceneInAFittedWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
