/*
 * Builds and shows the scenes that can precede the normal start. Each scene gets one layer, which
 * carries the timed callback or the key handling, and is handed to the director through show().
 * The static picture is tried first and the single-game flag only if no picture was shown, so the
 * callback is triggered by one route, not both.
 */
#include "qorFW/BaseFunctions/StartupScreens.h"

#include <memory>
#include <string>

#include "buildGlobals/Distributions.h"
#include "buildGlobals/distribution.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/LayoutOwner.h"

namespace qorFW {
namespace {

constexpr double kStartupPicSeconds = 2;

// The start-up screens may come before any scene is running, and the director takes its first
// scene through a different call than a replacement.
void show(const std::shared_ptr<platform::Scene>& scene) {
    auto& director = platform::Director::shared();
    if (director.runningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
}

// The picture stretched over the layer, width and height separately, centred.
void stretchOver(platform::Sprite& picture, const platform::Layer& layer) {
    const platform::Size screen = layer.contentSize();
    const platform::Size size = picture.contentSize();
    // Divides by the picture's size, so the caller must rule out empty pictures first. A 320 x 284
    // picture on a 640 x 1136 layer is scaled by 2 across and 4 down, changing its proportions.
    picture.setScale(screen.width / size.width, screen.height / size.height);
    picture.setPosition(screen.width / 2, screen.height / 2);
}

bool showStartupPic(const std::function<void()>& callback) {
    const auto name = app::Distributions(app::distribution()).text("staticStartupPic");
    // The refusals here and below happen before show(), so a false result leaves the director's
    // scene untouched.
    if (!callback || !name || name->empty()) {
        return false;
    }
    const std::string path = "thirdparty/" + *name;
    if (!isPictureFile(path)) {
        return false;
    }
    auto picture = platform::Sprite::create(path);
    // A file that exists may still give no usable picture; zero sides would break the division in
    // stretchOver.
    if (!picture->spriteFrame() || picture->contentSize().width <= 0 ||
        picture->contentSize().height <= 0) {
        return false;
    }
    auto scene = platform::Scene::create("StartupPicScene");
    auto layer = platform::Layer::create();
    stretchOver(*picture, *layer);
    layer->addChild(picture);
    scene->addChild(layer);
    layer->runAction(platform::actions::sequence(
        {platform::actions::delay(kStartupPicSeconds), platform::actions::call(callback)}));
    show(scene);
    return true;
}

}  // namespace

bool playStaticStartupPic(const std::function<void()>& callback) {
    if (showStartupPic(callback)) {
        return true;
    }
    // Gives true even without a callback, so the caller does not go on with its own start.
    if (app::Distributions(app::distribution()).isTrue("openSingleGame")) {
        if (callback) {
            callback();
        }
        return true;
    }
    return false;
}

void ChooseDanji(std::function<void()> onSingle, std::function<void()> onOnline) {
    auto scene = platform::Scene::create("ChooseDanjiScene");
    auto layer = platform::Layer::create();
    auto owner = std::make_shared<LayoutOwner>();
    // The layer keeps the owner of its buttons' callbacks until it is cleaned up.
    layer->setKeypadHandler([owner](platform::KeyCode key) {
        if (key == platform::KeyCode::Back) {
            platform::Director::shared().end();
        }
    });
    layer->setKeypadEnabled(true);
    layer->setTouchEnabled(true);
    owner->setCallback("onPressSingle",
                       [onSingle = std::move(onSingle)](platform::Node*, platform::ControlEvents) {
                           // Either choice may be passed empty; its button then does nothing.
                           if (onSingle) {
                               onSingle();
                           }
                       });
    owner->setCallback("onPressOnNet",
                       [onOnline = std::move(onOnline)](platform::Node*, platform::ControlEvents) {
                           if (onOnline) {
                               onOnline();
                           }
                       });
    // Both callbacks are already registered on the owner when the layout is loaded. Without a root
    // the scene is still shown, with just the back key handled.
    if (auto root = loadLayoutFile("interfaces/DaTing_Danji.ccbi", owner)) {
        layer->addChild(root);
    }
    scene->addChild(layer);
    show(scene);
}

}  // namespace qorFW
