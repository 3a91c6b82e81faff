// Services of the application controller for the lobby and the game modules: the money
// shortfall, the two falling-coin animations, the message-result box and the re-adding of a
// game module's resource folders.
#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "buildGlobals/config.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrame.h"
#include "platform/storage/Files.h"
#include "platform/time/Scheduler.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Animations.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/ConsoleGameLogic.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/PrivateRoomManager.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

namespace actions = platform::actions;

// coinPicture appends a number from 1 to 5 and ".png" to this prefix, so the first picture is
// images/LobbyFreeCoin/ani_jinbi_1.png.
constexpr std::string_view kCoinPicture = "images/LobbyFreeCoin/ani_jinbi_";
constexpr int kShowerCoins = 30;
constexpr int kSpinAnimations = 5;
constexpr int kSpinFrames = 6;
constexpr double kSpinFrameSeconds = 0.1;
// Seconds a coin needs to fall one display height; coin_drop multiplies it by the start height
// measured in display heights.
constexpr double kShowerFallFactor = 1.4;
constexpr double kShowerSoundDelay = 0.6;
constexpr double kFallCoinsSoundDelay = 0.2;
constexpr int kSheetFrames = 6;
constexpr std::string_view kDropSound = "laba_drop";
constexpr std::string_view kMessageRstBoxLayout = "interfaces/MessageRstBox.ccbi";

// The fixed start points of the falling coins, around the screen centre, in order.
constexpr std::array<std::array<double, 2>, 13> kFallPoints = {{{105, 40},
                                                                {-150, 90},
                                                                {55, 160},
                                                                {215, 185},
                                                                {-165, 245},
                                                                {-220, 270},
                                                                {135, 270},
                                                                {-75, 310},
                                                                {220, 370},
                                                                {135, 390},
                                                                {-135, 390},
                                                                {-55, 455},
                                                                {65, 430}}};

// Seeded once, on first use, and shared by the two helpers below, so successive draws continue one
// sequence.
std::mt19937& randomGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// Both ends are included, and low must not be greater than high.
int randomInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(randomGenerator());
}

// A half of zero or less gives 0 instead of a draw, because the distribution needs its lower bound
// not to exceed the upper one. coin_drop gets there when a coin is at least as wide as nine tenths
// of the display.
double randomOffset(double half) {
    return half > 0 ? std::uniform_real_distribution<double>(-half, half)(randomGenerator()) : 0;
}

std::string coinPicture(int number) {
    return std::string(kCoinPicture) + std::to_string(number) + ".png";
}

// Spin animation k (1 to 5) shows the pictures k, k+1, ... k+5, counted round from 5 to 1.
platform::AnimationPtr spinAnimation(int k) {
    auto& cache = platform::Director::shared().animationCache();
    const std::string name = "jinbi_rotate_" + std::to_string(k);
    // A finished animation is kept in the director's cache under its name, so the pictures are
    // only read again when the cache has no entry for this k.
    if (auto cached = cache.animationByName(name)) {
        return cached;
    }
    std::vector<platform::SpriteFramePtr> frames;
    for (int i = 0; i < kSpinFrames; ++i) {
        // The subtraction and addition of 1 keep the modulo on the range 1 to 5: for k = 4 and i =
        // 2 it is (4 + 2 - 1) % 5 + 1 = 1. Six frames over five pictures make the last frame
        // repeat the first.
        const int number = (k + i - 1) % kSpinAnimations + 1;
        // The sprite serves only to load the picture and to supply its texture and rectangle for
        // the frame.
        const auto sprite = platform::Sprite::create(coinPicture(number));
        frames.push_back(platform::SpriteFrame::create(sprite->texture(), sprite->textureRect()));
    }
    auto animation = platform::Animation::create(std::move(frames), kSpinFrameSeconds);
    cache.addAnimation(animation, name);
    return animation;
}

// The page holds its scene weakly, so the result is null both without a page and after the scene
// has gone; callers must check it.
std::shared_ptr<platform::Scene> currentScene(const SceneManager& manager) {
    return manager.currentPage ? manager.currentPage->scene.lock() : nullptr;
}

void playDropSoundLater(double delay) {
    platform::Scheduler::shared().scheduleOnce(
        [](double) {
            // Looked up when the timer fires, not when it is set, because the audio manager may be
            // absent by then.
            if (qor::baseAudio) {
                qor::baseAudio->playSound(kDropSound);
            }
        },
        delay);
}

// Removes the coin, then calls the callback when one is given. (A removal stops the node's
// actions, so the call cannot be a step after a removeSelf.)
platform::ActionPtr removeAndReport(const std::function<void()>& callback) {
    return actions::callWithNode([callback](platform::Node& coin) {
        // The local copy keeps the callback usable even if removing the coin releases the action
        // that owns this lambda and its capture.
        const auto report = callback;
        coin.removeFromParent();
        if (report) {
            report();
        }
    });
}

std::shared_ptr<platform::Node> addContainer(platform::Scene& scene) {
    auto container = platform::Node::create();
    scene.addChild(container);
    return container;
}

}  // namespace

void BaseLogic::onNeedMoney(std::string_view, const qor::Value& needMoney,
                            const qor::Value& payType) {
    // Without a plugin manager the flag counts as off, and the request takes the lobby path below.
    const bool singleGame =
        KDPluginManager && KDPluginManager->distributions.isTrue("openSingleGame");
    if (singleGame && currentState == qor::Value(stateInSingleGame)) {
        if (lobbyLogic && lobbyLogic->consoleGameLogic) {
            lobbyLogic->consoleGameLogic->quickPay("pay10");
        } else {
            echoError("onNeedMoney: the offline console game is not running");
        }
        // Returns after the error as well, so a shortfall in the offline game is not passed on to
        // the lobby's payment.
        return;
    }
    if (lobbyLogic) {
        lobbyLogic->quickPay(needMoney, payType);
    }
}

// Lets 30 coins fall at random places and times. The callback is handed to each coin's own
// sequence, so it runs once per coin and must tolerate repeated calls; without a scene it is not
// called at all.
void BaseLogic::coin_drop(std::function<void()> callback) {
    const auto scene = currentScene(*sceneManager);
    if (!scene) {
        echoError("coin_drop: no scene to show the coins on");
        return;
    }
    const double width = display.width;
    const double height = display.height;
    // This sprite is made only to measure the coin's width and is never added to the scene.
    const double coinWidth = platform::Sprite::create(coinPicture(1))->contentSize().width;
    // An orientation that is not set counts as portrait. There, with height 960 and cx 320, base
    // is 960 + (960 - 320) / 2 = 1280; in landscape it is just the height.
    const bool portrait = display.Orientation.value_or(platform::Orientation::Portrait) ==
                          platform::Orientation::Portrait;
    // In portrait the coins start well above the screen.
    const double base = portrait ? height + (height - display.cx) / 2 : height;
    const auto container = addContainer(*scene);
    for (int tag = 1; tag <= kShowerCoins; ++tag) {
        // Half a coin is left free on both sides: with width 960 and a coin of 64 the offset is at
        // most (864 - 64) / 2 = 400, so the coin's edge stays within 432 of cx.
        const double x = display.cx + randomOffset((0.9 * width - coinWidth) / 2);
        // Adds up to half a display height, which spreads the coins vertically so that they don't
        // land together.
        const double y = base + randomInt(0, static_cast<int>(height)) / 2.0;
        auto coin = platform::Sprite::create(coinPicture(randomInt(1, kSpinAnimations)));
        // Hidden until the show step, which follows a random wait of 0.1 to 1.0 seconds.
        coin->setVisible(false);
        coin->setPosition(x, y);
        container->addChild(coin, 0, tag);
        // The endless spin runs as an action of its own beside the fall, since a step that never
        // ends would hold up a sequence.
        coin->runAction(
            actions::repeatForever(actions::animate(spinAnimation(randomInt(1, kSpinAnimations)))));
        // The fall time grows with the start height, which keeps the average speed nearly equal:
        // from y = 1440 on a display of 960 it is 1.5 * 1.4 = 2.1 seconds.
        coin->runAction(
            actions::sequence({actions::delay(randomInt(1, 10) / 10.0), actions::show(),
                               actions::easeBounceOut(actions::moveTo(
                                   y / height * kShowerFallFactor, platform::Vec2{x, -10})),
                               actions::delay(0.1), removeAndReport(callback)}));
    }
    playDropSoundLater(kShowerSoundDelay);
}

// Drops 13 coins from fixed points, all taking 1.2 seconds. Unlike coin_drop, only the last coin
// carries the callback; with no scene it isn't called.
void BaseLogic::coin_drop_back(std::function<void()> callback) {
    const auto scene = currentScene(*sceneManager);
    if (!scene) {
        echoError("coin_drop_back: no scene to show the coins on");
        return;
    }
    const auto animation = getAnimation("ani_coin_drop");
    const auto container = addContainer(*scene);
    // The last coin's action captures the container weakly. A strong pointer would close a ring
    // from container to coin to action and back.
    const std::weak_ptr<platform::Node> weakContainer = container;
    for (int k = 1; k <= static_cast<int>(kFallPoints.size()); ++k) {
        const auto& point = kFallPoints[static_cast<std::size_t>(k - 1)];
        auto coin = platform::Sprite::create();
        if (animation && !animation->frames().empty()) {
            // Neighbouring coins start on different frames: k = 7 gives frame 1. The second modulo
            // keeps the index inside a shorter animation, so with 4 frames k = 5 gives frame 1.
            coin->setSpriteFrame(animation->frames()[static_cast<std::size_t>(k % kSheetFrames) %
                                                     animation->frames().size()]);
        }
        coin->setPosition(display.cx + point[0], display.cy + point[1]);
        container->addChild(coin, 0, k);
        coin->runAction(actions::repeatForever(actions::animate(animation)));
        std::vector<platform::ActionPtr> steps = {
            actions::moveTo(1.0, platform::Vec2{display.cx + point[0], -50}), actions::delay(0.2)};
        if (k == static_cast<int>(kFallPoints.size())) {
            // The last coin clears the container and reports once.
            steps.push_back(actions::call([weakContainer, callback] {
                if (const auto node = weakContainer.lock()) {
                    node->removeAllChildren();
                }
                if (callback) {
                    callback();
                }
            }));
        } else {
            steps.push_back(actions::removeSelf());
        }
        coin->runAction(actions::sequence(std::move(steps)));
    }
    playDropSoundLater(kFallCoinsSoundDelay);
}

// Shows nothing during the newbie guide, and otherwise needs both a current page with a view and
// the lobby logic; each refusal is logged.
void BaseLogic::showMessageRstBox(std::string_view message, int maskKind,
                                  std::optional<int> zOrder) {
    if (gameLogic && gameLogic->isNewbieGuide) {
        echoError("showMessageRstBox error !!! self.gameLogic.isNewbieGuide == true");
        return;
    }
    const auto page = sceneManager->currentPage;
    const auto view = page ? page->view : nullptr;
    if (!view) {
        echoError("showMessageRstBox: no page to show the box on");
        return;
    }
    if (!lobbyLogic) {
        echoError("showMessageRstBox: no lobby logic to make the box");
        return;
    }
    // The lobby logic makes the object behind the box, which is then handed over to the view
    // together with the layout.
    auto owner = lobbyLogic->newMessageRstBox(std::string(message), view);
    view->showPopBoxCCB(kMessageRstBoxLayout, std::move(owner), true, maskKind, zOrder);
}

void BaseLogic::resetRelativeSearchPath(const std::vector<std::string>& folders) {
    qor::Value game;
    if (qor::miniGameManager) {
        game = qor::miniGameManager->getMiniGame(app::DZPK_GAME_ID);
    }
    // The private-room manager is asked only when the mini-game manager is absent or has no entry
    // for the game.
    if (game.isNil() && qor::privateRoomManager) {
        game = qor::privateRoomManager->getMiniGame(app::DZPK_GAME_ID);
    }
    const std::string resDir = game["resDir"].toText();
    // An empty resDir is skipped, so no empty search path gets added.
    if (!resDir.empty() && qor::resourceManager) {
        qor::resourceManager->fileManager().addSearchPath(resDir);
    }
    // These folders are added after the game's own directory and in the order given; keep that
    // order, as it is the order in which the paths are registered.
    for (const auto& folder : folders) {
        platform::Files::shared().addSearchPath(folder);
    }
}

}  // namespace qorFW
