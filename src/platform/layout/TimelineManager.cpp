/*
 * Plays the timelines of one layout document by turning key frames into actions on its nodes.
 * Tracks are added while the document is built, each with the value its node had then. runTimeline
 * stops the previous actions, puts back properties the new timeline does not animate, then starts
 * one action sequence per track and schedules the timeline's callbacks and end on the root. These
 * actions share one tag, by which the next run finds them. Nodes are held weakly and locked at
 * each use, so one that has gone is skipped.
 */
#include "platform/layout/TimelineManager.h"

#include <algorithm>

#include "platform/actions/Actions.h"
#include "platform/core/Log.h"
#include "platform/layout/LayoutNodes.h"
#include "platform/scene/Sprite.h"

namespace platform {

namespace {

// These properties have no values in between, so they jump at the key frame's time instead of
// being tweened.
bool isInstant(LayoutProperty property) {
    return property == LayoutProperty::Visible || property == LayoutProperty::SpriteFrame;
}

std::optional<Easing> easingOf(LayoutEasing easing) {
    switch (easing) {
        case LayoutEasing::ExponentialIn:
            return Easing::ExponentialIn;
        case LayoutEasing::ExponentialOut:
            return Easing::ExponentialOut;
        case LayoutEasing::SineIn:
            return Easing::SineIn;
        case LayoutEasing::SineOut:
            return Easing::SineOut;
        case LayoutEasing::BackOut:
            return Easing::BackOut;
        case LayoutEasing::BounceOut:
            return Easing::BounceOut;
        // No easing wraps a linear tween. Instant steps are handled in segment before the easing
        // is looked up.
        case LayoutEasing::Linear:
        case LayoutEasing::Instant:
            break;
    }
    return std::nullopt;
}

void setValue(Node& node, LayoutProperty property, const LayoutKeyFrame& key,
              const SpriteFramePtr& frame) {
    switch (property) {
        case LayoutProperty::Position:
            node.setPosition(key.numbers[0], key.numbers[1]);
            break;
        case LayoutProperty::Scale:
            node.setScale(key.numbers[0], key.numbers[1]);
            break;
        case LayoutProperty::Rotation:
            node.setRotation(key.numbers[0]);
            break;
        case LayoutProperty::Opacity:
            // The cast drops the fraction: 127.9 becomes 127.
            node.setOpacity(static_cast<std::uint8_t>(key.numbers[0]));
            break;
        case LayoutProperty::Visible:
            node.setVisible(key.visible);
            break;
        case LayoutProperty::SpriteFrame:
            // A picture track on a node that is not a sprite changes nothing.
            if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
                sprite->setSpriteFrame(frame);
            }
            break;
    }
}

// Sets the key frame's value when the action is reached.
ActionPtr setAction(LayoutProperty property, const LayoutKeyFrame& key) {
    // The picture is looked up when the action is made, so it is ready before the key frame's time
    // comes.
    const SpriteFramePtr frame =
        property == LayoutProperty::SpriteFrame ? layoutSpriteFrame(key.frame) : nullptr;
    return actions::callWithNode(
        [property, key, frame](Node& node) { setValue(node, property, key, frame); });
}

// Moves a property from `from` (where the node is when the action starts) to `to`.
IntervalActionPtr tweenAction(LayoutProperty property, double from, const LayoutKeyFrame& to,
                              double duration) {
    // Only rotation uses the start value: from 30 to 390 it turns by 360, a full circle. The
    // others are given the target itself.
    switch (property) {
        case LayoutProperty::Position:
            return actions::moveTo(duration, {to.numbers[0], to.numbers[1]});
        case LayoutProperty::Scale:
            return actions::scaleTo(duration, to.numbers[0], to.numbers[1]);
        case LayoutProperty::Rotation:
            // By the difference: key frames may turn more than half a circle.
            return actions::rotateBy(duration, to.numbers[0] - from);
        case LayoutProperty::Opacity:
            return actions::fadeTo(duration, static_cast<std::uint8_t>(to.numbers[0]));
        case LayoutProperty::Visible:
        case LayoutProperty::SpriteFrame:
            break;
    }
    return actions::delay(duration);
}

// The step from key frame `from` to `to`.
ActionPtr segment(LayoutProperty property, const LayoutKeyFrame& from, const LayoutKeyFrame& to) {
    const double duration = to.time - from.time;
    // The easing belongs to the key frame the step leaves. An instant step holds the old value for
    // the whole duration and then jumps: keys at 1 and 3 wait 2 seconds before the second value is
    // set. Keys out of order give a negative duration, which is cut to 0.
    if (isInstant(property) || from.easing == LayoutEasing::Instant || duration <= 0) {
        return actions::sequence(
            {actions::delay(std::max(duration, 0.0)), setAction(property, to)});
    }
    auto tween = tweenAction(property, from.numbers[0], to, duration);
    const auto easing = easingOf(from.easing);
    return easing ? actions::ease(*easing, std::move(tween)) : tween;
}

}  // namespace

TimelineManager::TimelineManager(std::string controllerName, std::vector<LayoutTimeline> timelines,
                                 int autoPlayId)
    : controller_(std::move(controllerName)),
      timelines_(std::move(timelines)),
      autoPlay_(autoPlayId) {
    // The loop reads the member because the parameter has been moved from. Each callback name is
    // kept once, in order of first appearance: a, b, a gives a, b.
    for (const auto& timeline : timelines_) {
        for (const auto& callback : timeline.callbacks) {
            if (std::find(timelineCalls_.begin(), timelineCalls_.end(), callback.call) ==
                timelineCalls_.end()) {
                timelineCalls_.push_back(callback.call);
            }
        }
    }
}

void TimelineManager::addTrack(const std::shared_ptr<Node>& node, const LayoutTrack& track) {
    const auto* sprite = dynamic_cast<const Sprite*>(node.get());
    // The current value becomes the base that resetOthers returns to, so the node's layout
    // properties must be applied before its tracks are added. The sprite's picture is stored
    // apart, since valuesOf does not report it.
    tracks_.push_back(
        {node, track, valuesOf(*node, track.property), sprite ? sprite->spriteFrame() : nullptr});
}

void TimelineManager::addDocumentMember(std::string name, const std::shared_ptr<Node>& node) {
    memberNames_.push_back(std::move(name));
    memberNodes_.push_back(node);
}

void TimelineManager::addDocumentCallback(std::string name, const std::shared_ptr<Node>& node,
                                          std::optional<ControlEvents> events) {
    callbackNames_.push_back(std::move(name));
    callbackNodes_.push_back(node);
    callbackEvents_.push_back(events);
}

std::vector<std::shared_ptr<Node>> TimelineManager::documentCallbackNodes() const {
    std::vector<std::shared_ptr<Node>> nodes;
    for (const auto& node : callbackNodes_) {
        // A node that has gone gives nullptr rather than being left out, so the positions still
        // match the names and events.
        nodes.push_back(node.lock());
    }
    return nodes;
}

std::vector<std::shared_ptr<Node>> TimelineManager::documentMemberNodes() const {
    std::vector<std::shared_ptr<Node>> nodes;
    // As with the callbacks, a gone node keeps its place as nullptr.
    for (const auto& node : memberNodes_) {
        nodes.push_back(node.lock());
    }
    return nodes;
}

void TimelineManager::setTimelineCall(std::string_view callbackName, Call call) {
    // A second call under the same name replaces the first, and an empty one removes it.
    if (call) {
        calls_.insert_or_assign(std::string(callbackName), std::move(call));
    } else if (const auto it = calls_.find(callbackName); it != calls_.end()) {
        calls_.erase(it);
    }
}

bool TimelineManager::runTimeline(int id, double tweenDuration) {
    const LayoutTimeline* timeline = timelineById(id);
    const auto root = root_.lock();
    if (timeline == nullptr || !root) {
        Log::error("layout " + controller_ + ": no timeline " + std::to_string(id) + " to run");
        return false;
    }
    // Pending actions hold the manager through their callbacks. Stopping them may release the last
    // reference, so this one keeps the manager alive until the run is set up.
    const auto keep = shared_from_this();
    const double tween = std::max(tweenDuration, 0.0);
    // Stopping comes first so that an old action cannot overwrite the values reset next.
    // Properties the new timeline animates are not reset, so a tween starts from where the node
    // stands.
    stopAll();
    resetOthers(id);
    ++runs_;
    running_ = id;
    for (const auto& entry : tracks_) {
        const auto node = entry.node.lock();
        if (node && entry.track.timeline == id) {
            playTrack(*node, entry.track, tween);
        }
    }
    playCallbacks(*root, *timeline, tween);
    return true;
}

bool TimelineManager::runTimeline(std::string_view name, double tweenDuration) {
    // The first timeline with the name wins.
    for (const auto& timeline : timelines_) {
        if (timeline.name == name) {
            return runTimeline(timeline.id, tweenDuration);
        }
    }
    Log::error("layout " + controller_ + ": no timeline named " + std::string(name));
    return false;
}

const LayoutTimeline* TimelineManager::timelineById(int id) const {
    // The pointer leads into timelines_ and is valid only while that list is unchanged.
    for (const auto& timeline : timelines_) {
        if (timeline.id == id) {
            return &timeline;
        }
    }
    return nullptr;
}

void TimelineManager::stopAll() {
    // The root is asked separately because callbacks and the end run on it even when no track
    // names it.
    if (const auto root = root_.lock()) {
        root->stopActionByTag(kActionTag);
    }
    for (const auto& entry : tracks_) {
        if (const auto node = entry.node.lock()) {
            node->stopActionByTag(kActionTag);
        }
    }
}

void TimelineManager::resetOthers(int id) {
    for (const auto& entry : tracks_) {
        if (entry.track.timeline == id) {
            continue;
        }
        const auto node = entry.node.lock();
        // If timeline 1 fades a node and timeline 2 moves it, starting 2 restores the opacity to
        // its base. If both move it, the position is left for the new track to take over.
        const bool animatedNow = std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& t) {
            return t.track.timeline == id && t.track.property == entry.track.property &&
                   t.node.lock() == node;
        });
        if (node && !animatedNow) {
            setValue(*node, entry.track.property, entry.base, entry.baseFrame);
        }
    }
}

void TimelineManager::playTrack(Node& node, const LayoutTrack& track, double tween) {
    // A track needs at least one key frame. The tween comes before the timeline's own time: with a
    // tween of 0.5 and keys at 1 and 3, the first value is reached at 0.5, held until 1.5, and the
    // second is reached at 3.5.
    const LayoutKeyFrame& first = track.keys.front();
    std::vector<ActionPtr> steps;
    if (tween <= 0) {
        const SpriteFramePtr frame = track.property == LayoutProperty::SpriteFrame
                                         ? layoutSpriteFrame(first.frame)
                                         : nullptr;
        setValue(node, track.property, first, frame);
    } else if (isInstant(track.property)) {
        steps.push_back(actions::delay(tween));
        steps.push_back(setAction(track.property, first));
    } else {
        steps.push_back(
            tweenAction(track.property, valuesOf(node, track.property).numbers[0], first, tween));
    }
    if (first.time > 0) {
        steps.push_back(actions::delay(first.time));
    }
    for (std::size_t i = 0; i + 1 < track.keys.size(); ++i) {
        steps.push_back(segment(track.property, track.keys[i], track.keys[i + 1]));
    }
    // A single key frame at time 0 without a tween has already been set above, which leaves
    // nothing to run.
    if (steps.empty()) {
        return;
    }
    auto action = actions::sequence(std::move(steps));
    action->setTag(kActionTag);
    node.runAction(std::move(action));
}

void TimelineManager::playCallbacks(Node& root, const LayoutTimeline& timeline, double tween) {
    const auto self = shared_from_this();
    for (const auto& callback : timeline.callbacks) {
        // The tween is added so that callbacks keep step with the tracks: one at 2 seconds fires
        // at 2.5 after a tween of 0.5. The captured pointer keeps the manager alive while the
        // action waits.
        auto action =
            actions::sequence({actions::delay(tween + callback.time),
                               actions::call([self, name = callback.call] { self->fire(name); })});
        action->setTag(kActionTag);
        root.runAction(std::move(action));
    }
    auto end = actions::sequence(
        {actions::delay(tween + timeline.duration), actions::call([self, run = runs_] {
             // The run number taken at the start is compared here, so an end left from run 2
             // cannot mark run 3 as finished.
             if (self->runs_ == run) {
                 self->running_ = -1;
             }
         })});
    end->setTag(kActionTag);
    root.runAction(std::move(end));
}

void TimelineManager::fire(const std::string& callbackName) {
    const auto it = calls_.find(callbackName);
    if (it == calls_.end()) {
        Log::info("layout " + controller_ + ": timeline callback " + callbackName + " has no call");
        return;
    }
    // The call is copied because it may replace or remove its own entry through setTimelineCall,
    // which would otherwise destroy the function while it runs.
    const Call call = it->second;
    call();
}

LayoutKeyFrame TimelineManager::valuesOf(const Node& node, LayoutProperty property) {
    LayoutKeyFrame key;
    switch (property) {
        case LayoutProperty::Position:
            key.numbers = {node.position().x, node.position().y};
            break;
        case LayoutProperty::Scale:
            key.numbers = {node.scaleX(), node.scaleY()};
            break;
        case LayoutProperty::Rotation:
            key.numbers[0] = node.rotation();
            break;
        case LayoutProperty::Opacity:
            key.numbers[0] = node.opacity();
            break;
        case LayoutProperty::Visible:
            key.visible = node.isVisible();
            break;
        // A key frame describes its picture as a layout image, which cannot be read back from the
        // node, so the key's picture stays unset.
        case LayoutProperty::SpriteFrame:
            break;
    }
    return key;
}

}  // namespace platform
