#include "thirdparty/niro/UxAnimTool.h"

#include <utility>
#include <vector>

#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrameCache.h"

namespace thirdparty::niro {

namespace {

constexpr int kSplashZOrder = 1000;

}  // namespace

platform::AnimationPtr UxAnimTool::CreateAnimByPng(std::string_view sheet,
                                                   const qor::Value& /*ignored*/,
                                                   std::string_view extension,
                                                   std::string_view prefix, int first, int last,
                                                   bool restore) {
    auto& cache = platform::Director::shared().spriteFrameCache();
    const std::string base = "thirdparty/" + std::string(sheet);
    const std::string list = base + ".plist";
    cache.addSpriteFramesWithFile(list, base + "." + std::string(extension));
    std::vector<platform::SpriteFramePtr> frames;
    for (int number = first;; ++number) {
        auto frame = cache.spriteFrameByName(std::string(prefix) + std::to_string(number) + ".png");
        if (!frame) {
            break;
        }
        frames.push_back(std::move(frame));
        if (last > 1 && number >= last) {
            break;
        }
    }
    auto animation = platform::Animation::create(std::move(frames), kFrameSeconds);
    animation->setRestoreOriginalFrame(restore);
    cache.removeSpriteFramesFromFile(list);
    return animation;
}

platform::ActionPtr UxAnimTool::CreateRptAnimByPng(std::string_view sheet,
                                                   const qor::Value& ignored,
                                                   std::string_view extension,
                                                   std::string_view prefix, int first, int last,
                                                   bool restore) {
    return platform::actions::repeatForever(platform::actions::animate(
        CreateAnimByPng(sheet, ignored, extension, prefix, first, last, restore)));
}

void UxAnimTool::PlayStartSplash(std::shared_ptr<platform::Scene> scene,
                                 std::function<void()> callback) {
    auto& director = platform::Director::shared();
    if (!scene) {
        scene = director.runningScene();
    }
    if (!scene) {
        if (callback) {
            callback();
        }
        return;
    }
    auto sprite = platform::Sprite::create();
    const auto size = director.winSize();
    sprite->setPosition({size.width / 2, size.height / 2});
    scene->addChild(sprite, kSplashZOrder);
    // The sprite goes first, then the callback runs (a removal stops the node's actions, so
    // the call cannot be a step after a removeSelf).
    sprite->runAction(platform::actions::sequence(
        {platform::actions::animate(CreateAnimByPng()),
         platform::actions::callWithNode([callback = std::move(callback)](platform::Node& splash) {
             const auto report = callback;
             splash.removeFromParent();
             if (report) {
                 report();
             }
         })}));
}

}  // namespace thirdparty::niro
