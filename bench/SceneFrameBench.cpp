// One frame of the director over a tree of 2,000 nodes with 500 running actions, against a
// plain loop that moves the same number of nodes by hand.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/time/Clock.h"

namespace {

constexpr int kNodes = 2000;
constexpr int kActions = 500;
constexpr double kFrame = 1.0 / 60;

namespace act = platform::actions;

// A scene of 20 layers of 99 sprites each (with the scene and layers, 2,000 nodes); every
// fourth sprite moves back and forth for ever.
std::shared_ptr<platform::Scene> lobbyLikeScene() {
    auto scene = platform::Scene::create("Bench");
    int made = 1;
    int moving = 0;
    while (made < kNodes) {
        auto layer = platform::Layer::create();
        scene->addChild(layer);
        ++made;
        for (int i = 0; i < 99 && made < kNodes; ++i, ++made) {
            auto sprite = platform::Sprite::create();
            sprite->setContentSize({40, 40});
            sprite->setPosition(i * 6.0, made * 0.5);
            layer->addChild(sprite, i % 3);
            if (i % 4 == 0 && moving < kActions) {
                sprite->runAction(act::repeatForever(
                    act::sequence({act::moveBy(0.5, {20, 0}), act::moveBy(0.5, {-20, 0})})));
                ++moving;
            }
        }
    }
    return scene;
}

void SceneFrame(benchmark::State& state) {
    auto clock = std::make_shared<platform::VirtualClock>();
    platform::Clock::install(clock);
    auto& director = platform::Director::shared();
    director.reset();
    director.runWithScene(lobbyLikeScene());
    clock->advance(kFrame);
    director.mainLoop(kFrame);
    for (auto _ : state) {
        clock->advance(kFrame);
        director.mainLoop(kFrame);
    }
    state.counters["actions"] = static_cast<double>(director.actionManager().count());
    director.reset();
    platform::Clock::install(nullptr);
}
BENCHMARK(SceneFrame)->Unit(benchmark::kMicrosecond);

void PlainLoopOverNodes(benchmark::State& state) {
    std::vector<std::shared_ptr<platform::Node>> nodes;
    for (int i = 0; i < kNodes; ++i) {
        nodes.push_back(platform::Sprite::create());
    }
    for (auto _ : state) {
        for (const auto& node : nodes) {
            node->setPosition(node->position().x + 1, node->position().y);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainLoopOverNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
