/*
 * Runs the frame loop and owns the running scene, the change between scenes and the screen sizes.
 * A scene change is only recorded when asked for; mainLoop() finishes it once its fade time has
 * passed, which is when old scenes leave and the new one gets finishEnter(). Times come from the
 * monotonic clock, and resume() shifts them so that a pause doesn't count. The size setters store
 * what was asked for, and fitDesignSize() derives the rest.
 */
#include "platform/scene/Director.h"
#include "platform/net/Http.h"
#include "platform/net/WebSocket.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

namespace platform {
namespace {

// Tables that only cycles keep are freed this often: a collection walks every live table.
constexpr double kCollectInterval = 1.0;

}  // namespace

Director& Director::shared() {
    static Director director;
    return director;
}

Director::Director() {
    // Made first, the scheduler outlives the director: dying nodes cancel their timers.
    Scheduler::shared();
}

Director::~Director() = default;

// ---- scenes -----------------------------------------------------------------------------------

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    if (!scene) {
        Log::error("runWithScene: no scene given");
        return;
    }
    running_ = std::move(scene);
    running_->enterTree();
    // A change with nothing leaving and no fade, so that an unpaused mainLoop() calls
    // finishEnter() on the first scene as well.
    change_ = SceneChange{{}, Clock::current().monotonic(), 0};
}

// The new scene becomes the running one at once; the old one waits in `leaving` until the change
// is finished. A first scene goes through runWithScene(), without a fade.
void Director::replaceScene(std::shared_ptr<Scene> scene, double fadeSeconds) {
    if (!scene) {
        Log::error("replaceScene: no scene given");
        return;
    }
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    if (scene == running_) {
        Log::error("replaceScene: the scene is running already");
        return;
    }
    const double now = Clock::current().monotonic();
    // A change still under way is extended, not finished: going from A to B to C during a fade
    // leaves both A and B waiting, with the time started anew.
    if (!change_) {
        change_ = SceneChange{};
    }
    change_->leaving.push_back(running_);
    // Going back to a scene that was leaving keeps it.
    std::erase(change_->leaving, scene);
    change_->start = now;
    change_->fade = std::max(0.0, fadeSeconds);
    running_ = std::move(scene);
    running_->enterTree();
}

// A change without a fade is pending until the next unpaused frame but doesn't count as a
// transition.
bool Director::isInTransition() const {
    return change_ && change_->fade > 0;
}

std::shared_ptr<Scene> Director::outgoingScene() const {
    // After several quick changes this is the scene that was running last.
    return isInTransition() && !change_->leaving.empty() ? change_->leaving.back() : nullptr;
}

double Director::transitionProgress() const {
    if (!isInTransition()) {
        return 1;
    }
    // While paused, progress stays at the moment of the pause. With a start at 10 and a fade of 2,
    // a clock at 10.5 gives 0.25.
    const double now = paused_ ? pausedAt_ : Clock::current().monotonic();
    return std::clamp((now - change_->start) / change_->fade, 0.0, 1.0);
}

// Needs a pending change, which mainLoop() checks before calling.
void Director::finishSceneChange() {
    // Taken out first: a notice handler may ask for the next change.
    SceneChange change = std::move(*change_);
    change_.reset();
    // Holds the scene through the handlers below, which may replace running_, and lets the check
    // afterwards notice that.
    const auto incoming = running_;
    for (const auto& scene : change.leaving) {
        scene->exitTree();
        scene->cleanupTree();
    }
    change.leaving.clear();
    // Unless a handler has already replaced it again: the next change ends it.
    if (incoming && incoming == running_) {
        incoming->finishEnter();
    }
}

// ---- the frame loop ---------------------------------------------------------------------------

void Director::mainLoop(double dt) {
    // Only recorded here; the steps below are not handed this value.
    deltaTime_ = dt;
    if (ended_) {
        return;
    }
    // A pause stops polling, timers, actions and scene changes, while drawing and garbage
    // collection go on. Each step has its own guard, so an exception in one doesn't keep the later
    // ones from running.
    if (!paused_) {
        runGuarded("the HTTP poll", [] { Http::shared().poll(); });
        runGuarded("the WebSocket poll", [] { WebSocket::pollAll(); });
        runGuarded("a frame poller", [this] { runPollers(); });
        runGuarded("a timer", [] { Scheduler::shared().update(); });
        runGuarded("an action", [this] { actions_.update(); });
        // Comes after the actions and before drawing, so a change that is due is finished before
        // the frame is drawn.
        runGuarded("the scene change", [this] {
            if (change_ &&
                Clock::current().monotonic() >= change_->start + change_->fade - kActionEpsilon) {
                finishSceneChange();
            }
        });
    }
    if (renderer_) {
        runGuarded("drawing", [this] { renderer_->drawFrame(*this); });
    }
    const double now = Clock::current().monotonic();
    // The second test covers a clock that has gone backwards, which would otherwise hold off
    // collection until it caught up.
    if (now - lastCollect_ >= kCollectInterval - kActionEpsilon || now < lastCollect_) {
        lastCollect_ = now;
        qor::Value::collectGarbage();
    }
}

// Turns an exception into a message, copied before the exception object goes away, and passes it
// to the error handler, or to the log when none is set.
void Director::runGuarded(std::string_view where, const std::function<void()>& step) {
    std::string error;
    try {
        step();
        return;
    } catch (const std::exception& caught) {
        error = caught.what();
    } catch (...) {
        error = "an exception that is not a std::exception";
    }
    const std::string trace = "caught at the frame loop, in " + std::string(where);
    if (errorHandler_) {
        errorHandler_(error, trace);
    } else {
        Log::error(error + " (" + trace + ")");
    }
}

void Director::pause() {
    // A second pause keeps the first time, as resume() needs the whole length of the pause.
    if (!paused_) {
        paused_ = true;
        pausedAt_ = Clock::current().monotonic();
    }
}

void Director::resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    actions_.restartTimes();
    if (change_) {
        // Moves the start by the length of the pause. A fade begun at 10, paused at 11 and resumed
        // at 16 now starts at 15, so one second of it has still passed.
        change_->start += Clock::current().monotonic() - pausedAt_;
    }
}

int Director::addFramePoller(std::function<void()> poller) {
    const int handle = nextPoller_++;
    // The function is shared so that a copy of the list keeps it alive while it runs, even if it
    // removes itself.
    pollers_.push_back({handle, std::make_shared<std::function<void()>>(std::move(poller))});
    return handle;
}

void Director::removeFramePoller(int handle) {
    std::erase_if(pollers_, [handle](const Poller& p) { return p.handle == handle; });
}

void Director::runPollers() {
    // Pollers may add or remove pollers, which would invalidate iteration over the list itself.
    // One added during the run waits for the next frame.
    const auto snapshot = pollers_;
    for (const auto& poller : snapshot) {
        // The live list is asked again before each call, so a poller removed by an earlier one in
        // the same frame is not called.
        const bool stillThere = std::any_of(pollers_.begin(), pollers_.end(), [&](const Poller& p) {
            return p.handle == poller.handle;
        });
        if (stillThere && *poller.function) {
            (*poller.function)();
        }
    }
}

// ---- sizes ------------------------------------------------------------------------------------

void Director::setFrameSize(const Size& size) {
    // Empty sizes are refused because fitDesignSize() divides by both sides.
    if (size.width <= 0 || size.height <= 0) {
        Log::error("setFrameSize: the size must not be empty");
        return;
    }
    frameSize_ = size;
    fitDesignSize();
}

void Director::setDesignResolutionSize(double width, double height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        Log::error("setDesignResolutionSize: the size must not be empty");
        return;
    }
    // Kept apart from the fitted size, so that each later fit starts from the request and not from
    // an earlier result.
    requestedDesign_ = {width, height};
    policy_ = policy;
    fitDesignSize();
}

// Take a frame of 1080 by 2160 and a request of 720 by 1280. FixedWidth gives a design of 720 by
// 1440, FixedHeight one of 640 by 1280. NoBorder keeps the request and scales by the larger ratio,
// 1.6875, so 640 by 1280 is visible, starting at x = 40.
void Director::fitDesignSize() {
    const double fw = frameSize_.width;
    const double fh = frameSize_.height;
    const double dw = requestedDesign_.width;
    const double dh = requestedDesign_.height;
    visibleOrigin_ = {};
    switch (policy_) {
        case ResolutionPolicy::FixedWidth:
            designSize_ = {dw, fh * dw / fw};
            visibleSize_ = designSize_;
            break;
        case ResolutionPolicy::FixedHeight:
            designSize_ = {fw * dh / fh, dh};
            visibleSize_ = designSize_;
            break;
        case ResolutionPolicy::NoBorder: {
            const double scale = std::max(fw / dw, fh / dh);
            designSize_ = requestedDesign_;
            visibleSize_ = {fw / scale, fh / scale};
            visibleOrigin_ = {(dw - visibleSize_.width) / 2, (dh - visibleSize_.height) / 2};
            break;
        }
    }
}

void Director::setOrientation(Orientation orientation) {
    orientation_ = orientation;
    const bool portrait = orientation == Orientation::Portrait;
    // A square counts as portrait; for landscape the swap then changes nothing.
    if ((frameSize_.height >= frameSize_.width) != portrait) {
        std::swap(frameSize_.width, frameSize_.height);
    }
    // The request is turned as well, or the fit would pair a portrait design with a landscape
    // frame.
    if ((requestedDesign_.height >= requestedDesign_.width) != portrait) {
        std::swap(requestedDesign_.width, requestedDesign_.height);
    }
    fitDesignSize();
}

// ---- reset ------------------------------------------------------------------------------------

void Director::reset() {
    // Restores the starting state but keeps the renderer. The poller counter also runs on, so a
    // handle from before the reset can't remove a poller added later.
    actions_.removeAll();
    touches_.reset();
    change_.reset();
    running_.reset();
    textures_.removeAllTextures();
    frames_.removeAll();
    animations_.removeAll();
    pollers_.clear();
    errorHandler_ = nullptr;
    depthTest_ = true;
    deltaTime_ = 0;
    paused_ = false;
    ended_ = false;
    frameSize_ = {kDesignWidth, kDesignHeight};
    requestedDesign_ = {kDesignWidth, kDesignHeight};
    policy_ = ResolutionPolicy::FixedWidth;
    contentScale_ = 1;
    orientation_ = Orientation::Portrait;
    // Must follow the frame size, request and policy set above, since the design and visible sizes
    // are derived from them.
    fitDesignSize();
    lastCollect_ = Clock::current().monotonic();
}

}  // namespace platform
