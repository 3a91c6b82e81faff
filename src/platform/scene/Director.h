#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/actions/ActionManager.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/AnimationCache.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/scene/TextureCache.h"

namespace platform {

class Scene;
class SceneRenderer;

// How the design size is fitted to the frame (the drawing surface in pixels).
enum class ResolutionPolicy {
    // The design width stays; the design height follows the frame's shape.
    FixedWidth,
    // The design height stays; the design width follows the frame's shape.
    FixedHeight,
    // The design size fills the frame; what sticks out is cut off evenly on both sides.
    NoBorder,
};

enum class Orientation { Portrait = 0, Landscape = 1 };

// The engine's one director: the running scene and scene changes, the frame loop, the screen's
// sizes, and the action manager, input dispatchers and caches. Scene changes take effect in the
// frame loop: without a transition in the next frame, with a fade through black when the fade
// has run its time. Either way the scene that leaves gets its Exit and Cleanup notices, and
// then the new scene its EnterTransitionFinish notice, in that frame. Every method may be
// called from inside a callback of the frame loop.
class Director {
  public:
    static constexpr double kDesignWidth = 640;
    static constexpr double kDesignHeight = 1136;

    static Director& shared();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- scenes
    // The scene that runs, or is entering; nullptr before the first.
    std::shared_ptr<Scene> runningScene() const { return running_; }
    // Runs the first scene; with a scene running already, replaces it.
    void runWithScene(std::shared_ptr<Scene> scene);
    // Replaces the running scene in the next frame, or, with a fade time above 0, through a
    // fade through black of that time. A scene change asked for during another one ends the
    // scene that was entering as well.
    void replaceScene(std::shared_ptr<Scene> scene, double fadeSeconds = 0);
    // A fade between scenes is under way.
    bool isInTransition() const;
    // During a fade: the scene that leaves, and how far the fade has come (0 to 1; the first
    // half darkens the scene that leaves, the second brightens the new one).
    std::shared_ptr<Scene> outgoingScene() const;
    double transitionProgress() const;

    void setDepthTest(bool on) { depthTest_ = on; }
    bool depthTest() const { return depthTest_; }

    // ---- the frame loop
    // One frame: the HTTP and WebSocket polls, the frame pollers, the scheduler's timers, the
    // actions, the scene change that is due, then drawing; once a second also the collection of
    // cyclic tables. A paused director only draws; an ended one does nothing.
    void mainLoop(double dt);
    double deltaTime() const { return deltaTime_; }
    void pause();
    // The time paused does not count for the actions.
    void resume();
    bool isPaused() const { return paused_; }
    // Asks the app to end its run loop.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    // What the frame loop calls with the text of an exception that escaped a step of a frame
    // (a timer, an action, a completion, an input event) and the step it escaped; the frame goes
    // on with its next step. Without a handler the text is logged as an error.
    using ErrorHandler = std::function<void(std::string_view error, std::string_view where)>;
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    // Runs one step of a frame, catching what escapes it.
    void runGuarded(std::string_view where, const std::function<void()>& step);
    // Functions run first in every frame (the HTTP client's completions); returns a handle.
    int addFramePoller(std::function<void()> poller);
    void removeFramePoller(int handle);

    // ---- sizes
    const Size& frameSize() const { return frameSize_; }
    // Fits the design size again.
    void setFrameSize(const Size& size);
    void setDesignResolutionSize(double width, double height, ResolutionPolicy policy);
    // The design size after fitting (a fixed side stays, the other follows the frame).
    const Size& designResolutionSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    Size winSize() const { return designSize_; }
    Size visibleSize() const { return visibleSize_; }
    Vec2 visibleOrigin() const { return visibleOrigin_; }
    double contentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(double scale) { contentScale_ = scale; }
    // Turns the frame and the design size to the orientation (swapping width and height
    // where they do not match it).
    void setOrientation(Orientation orientation);
    Orientation orientation() const { return orientation_; }

    // ---- parts
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }
    KeypadDispatcher& keypadDispatcher() { return keys_; }
    TextureCache& textureCache() { return textures_; }
    SpriteFrameCache& spriteFrameCache() { return frames_; }
    AnimationCache& animationCache() { return animations_; }
    const std::shared_ptr<SceneRenderer>& renderer() const { return renderer_; }
    void setRenderer(std::shared_ptr<SceneRenderer> renderer) { renderer_ = std::move(renderer); }

    // Back to the state at start, without notices: no scene, no actions, no touch down, empty
    // caches, no frame pollers, the default sizes, not paused, not ended. What the app
    // installed (renderer, sheet reader) stays.
    void reset();

  private:
    struct SceneChange {
        std::vector<std::shared_ptr<Scene>> leaving;
        double start = 0;
        double fade = 0;
    };
    struct Poller {
        int handle = 0;
        std::shared_ptr<std::function<void()>> function;
    };

    void runPollers();
    void finishSceneChange();
    void fitDesignSize();

    // Declared first, destroyed last: a dying scene may still reach them.
    ActionManager actions_;
    TouchDispatcher touches_;
    KeypadDispatcher keys_;
    TextureCache textures_;
    SpriteFrameCache frames_;
    AnimationCache animations_;
    std::shared_ptr<SceneRenderer> renderer_;

    std::shared_ptr<Scene> running_;
    std::optional<SceneChange> change_;
    bool depthTest_ = true;

    double deltaTime_ = 0;
    bool paused_ = false;
    double pausedAt_ = 0;
    bool ended_ = false;
    std::vector<Poller> pollers_;
    int nextPoller_ = 1;
    ErrorHandler errorHandler_;
    double lastCollect_ = 0;

    Size frameSize_{kDesignWidth, kDesignHeight};
    Size requestedDesign_{kDesignWidth, kDesignHeight};
    Size designSize_{kDesignWidth, kDesignHeight};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    Size visibleSize_{kDesignWidth, kDesignHeight};
    Vec2 visibleOrigin_;
    double contentScale_ = 1;
    Orientation orientation_ = Orientation::Portrait;
};

}  // namespace platform
