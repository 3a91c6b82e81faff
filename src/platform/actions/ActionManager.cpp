#include "platform/actions/ActionManager.h"

#include <algorithm>

#include "platform/core/FlagGuard.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/time/Clock.h"

namespace platform {

bool ActionManager::sameTarget(const Entry& entry, const Node& node) {
    // By ownership, so that a node made at the address of one that went is another node.
    const std::weak_ptr<const Node> other = node.weak_from_this();
    return !entry.target.owner_before(other) && !other.owner_before(entry.target);
}

void ActionManager::addAction(ActionPtr action, Node& target) {
    if (!action) {
        Log::error("runAction: no action given");
        return;
    }
    if (target.weak_from_this().expired()) {
        Log::error("runAction: the node is not held by a shared pointer");
        return;
    }
    if (action->hasStarted() && !action->isDone()) {
        Log::error("runAction: the action is already running");
        return;
    }
    action->start(target);
    Entry entry;
    entry.action = std::move(action);
    entry.target = target.weak_from_this();
    entry.last = Clock::current().monotonic();
    entry.addedInUpdate = updating_ ? updateCount_ : 0;
    entries_.push_back(std::move(entry));
    ++target.actionCount_;
}

void ActionManager::markRemoved(Entry& entry) {
    if (entry.removed) {
        return;
    }
    entry.removed = true;
    entry.action->stop();
    if (const auto node = entry.target.lock()) {
        --node->actionCount_;
    }
}

void ActionManager::removeAction(const Action& action) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].action.get() == &action) {
            markRemoved(entries_[i]);
            break;
        }
    }
    sweep();
}

void ActionManager::removeActionsByTag(int tag, const Node& target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.removed && e.action->tag() == tag && sameTarget(e, target)) {
            markRemoved(e);
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node& target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.removed && sameTarget(e, target)) {
            markRemoved(e);
        }
    }
    sweep();
}

void ActionManager::removeAll() {
    // Clearing first: dropping an action may drop a node whose teardown comes back here.
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries) {
        if (!e.removed) {
            e.removed = true;
            e.action->stop();
            if (const auto node = e.target.lock()) {
                --node->actionCount_;
            }
        }
    }
}

std::size_t ActionManager::numberOfRunningActions(const Node& target) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&target](const Entry& e) { return !e.removed && sameTarget(e, target); }));
}

std::size_t ActionManager::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::update() {
    if (updating_) {
        return;
    }
    {
        // Cleared however the steps end: a callback that throws leaves the loop able to run.
        const FlagGuard guard(updating_);
        ++updateCount_;
        const double now = Clock::current().monotonic();
        // By index: actions started by callbacks are appended while this runs.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].removed || entries_[i].addedInUpdate == updateCount_) {
                continue;
            }
            // Held for the step: a callback may remove the node or stop the action.
            const std::shared_ptr<Node> node = entries_[i].target.lock();
            const ActionPtr action = entries_[i].action;
            if (!node) {
                entries_[i].removed = true;
                continue;
            }
            const double dt = now - entries_[i].last;
            entries_[i].last = now;
            action->step(dt);
            // The list may have been emptied meanwhile (a reset from a callback).
            if (action->isDone() && i < entries_.size() && entries_[i].action == action) {
                markRemoved(entries_[i]);
            }
        }
    }
    sweep();
}

void ActionManager::restartTimes() {
    const double now = Clock::current().monotonic();
    for (auto& e : entries_) {
        e.last = now;
    }
}

void ActionManager::sweep() {
    if (updating_) {
        return;
    }
    // The actions go after the list is whole again: dropping one may drop a node.
    const auto kept = std::stable_partition(entries_.begin(), entries_.end(),
                                            [](const Entry& e) { return !e.removed; });
    std::vector<Entry> gone(std::make_move_iterator(kept), std::make_move_iterator(entries_.end()));
    entries_.erase(kept, entries_.end());
}

}  // namespace platform
