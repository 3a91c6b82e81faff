#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/actions/Action.h"

namespace platform {

class Node;

// Runs the nodes' actions on the installed clock, once a frame. An action started at time t
// has its time counted from t, whenever in the frame it was started. Every method may be
// called from inside an action's callback: an action added during an update first runs in
// the next one, and a stopped action does nothing more; stopped actions are swept after the
// update.
class ActionManager {
  public:
    // Starts the action on the node now. An action that is already running is refused.
    void addAction(ActionPtr action, Node& target);
    void removeAction(const Action& action);
    void removeActionsByTag(int tag, const Node& target);
    void removeAllActionsFromTarget(const Node& target);
    void removeAll();
    std::size_t numberOfRunningActions(const Node& target) const;
    std::size_t count() const;

    // Advances every running action to the clock's time.
    void update();
    // Counts the time from now on: a paused loop does not move the actions on resume.
    void restartTimes();

  private:
    struct Entry {
        ActionPtr action;
        std::weak_ptr<Node> target;
        double last = 0;
        bool removed = false;
        std::uint64_t addedInUpdate = 0;
    };

    static bool sameTarget(const Entry& entry, const Node& node);
    void markRemoved(Entry& entry);
    void sweep();

    std::vector<Entry> entries_;
    std::uint64_t updateCount_ = 0;
    bool updating_ = false;
};

}  // namespace platform
