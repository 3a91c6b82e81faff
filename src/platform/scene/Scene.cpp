/*
 * Gives each scene the director's visible size once, at construction, so that size must be settled
 * before a scene is made.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Director.h"

namespace platform {

std::shared_ptr<Scene> Scene::create(std::string name) {
    auto scene = std::make_shared<Scene>();
    scene->setName(std::move(name));
    return scene;
}

Scene::Scene() {
    setContentSize(Director::shared().visibleSize());
}

}  // namespace platform
