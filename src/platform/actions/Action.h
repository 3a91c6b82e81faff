#pragma once

#include <memory>

namespace platform {

class Node;

// Time within this margin of an action's end counts as the end: frame times are sums of
// decimal steps.
inline constexpr double kActionEpsilon = 1e-6;

// Something that changes a node over time. An action holds its node by weak reference: when
// the node goes, the action does nothing more. Time is given in steps; the part of a step left
// over after the action finished goes to whatever comes next (the next step of a sequence, the
// next loop of a repeat), so chained actions never drift by a frame.
class Action {
  public:
    static constexpr int kInvalidTag = -1;

    virtual ~Action() = default;
    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Begins (again) on the node; the action's time starts now.
    void start(Node& target);
    // Advances by dt seconds and returns what is left of dt after the action finished
    // (0 while it runs). A finished or stopped action takes no time.
    double step(double dt);
    // Ends the action where it is; it does nothing more.
    virtual void stop();

    bool isDone() const { return done_; }
    bool isStopped() const { return stopped_; }
    bool hasStarted() const { return started_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    std::shared_ptr<Node> target() const { return target_.lock(); }

  protected:
    virtual void onStart(Node& target) = 0;
    // Advances a started, unfinished action; calls finish() when it ends.
    virtual double advance(double dt) = 0;
    void finish() { done_ = true; }

  private:
    std::weak_ptr<Node> target_;
    int tag_ = kInvalidTag;
    bool started_ = false;
    bool done_ = false;
    bool stopped_ = false;
};

using ActionPtr = std::shared_ptr<Action>;

}  // namespace platform
