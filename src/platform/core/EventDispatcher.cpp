/*
 * Keeps listeners in one list in the order added and calls those whose name matches the event. A
 * dispatch works on a copy of the matching entries and checks the live list and the alive flag
 * before each call, because a listener may change or destroy either.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>

namespace platform {

EventDispatcher::EventDispatcher() : alive_(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
    *alive_ = false;
}

EventDispatcher::Handle EventDispatcher::addEventListener(std::string name, Listener listener) {
    const Handle handle = nextHandle_++;
    // The listener is held by shared pointer so that the copy in a running dispatch keeps it
    // alive, even when it removes its own entry.
    entries_.push_back(
        Entry{handle, std::move(name), std::make_shared<Listener>(std::move(listener))});
    return handle;
}

void EventDispatcher::removeEventListener(Handle handle) {
    std::erase_if(entries_, [handle](const Entry& e) { return e.handle == handle; });
}

void EventDispatcher::removeAllEventListeners() {
    entries_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&name](const Entry& e) { return e.name == name; });
}

void EventDispatcher::dispatchEvent(const qor::Value& event) {
    const std::string name = event["name"].asText();
    // Going through entries_ itself would break when a listener adds or removes one. Listeners
    // added during this dispatch are not in the copy and wait for the next event.
    std::vector<Entry> snapshot;
    for (const auto& e : entries_) {
        if (e.name == name) {
            snapshot.push_back(e);
        }
    }
    // This copy of the pointer keeps the flag readable after the dispatcher and its member are
    // gone.
    const std::shared_ptr<bool> alive = alive_;
    for (const auto& e : snapshot) {
        // Must come before entries_ is used, which no longer exists once the dispatcher is
        // destroyed.
        if (!*alive) {
            return;
        }
        // A listener removed by an earlier one in this dispatch is not called.
        const bool stillThere = std::any_of(entries_.begin(), entries_.end(),
                                            [&e](const Entry& x) { return x.handle == e.handle; });
        if (stillThere) {
            (*e.listener)(event);
        }
    }
}

}  // namespace platform
