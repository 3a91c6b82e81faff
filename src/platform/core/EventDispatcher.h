#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// The event mixin of the system's logics, controllers and managers. Listeners are called in
// the order they were added; any of them may add or remove listeners, or drop the dispatcher's
// owner, while a dispatch runs.
class EventDispatcher {
  public:
    using Handle = std::uint64_t;
    using Listener = std::function<void(const qor::Value& event)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    Handle addEventListener(std::string name, Listener listener);
    // An unknown handle is ignored.
    void removeEventListener(Handle handle);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& name) const;

    // Calls the listeners of event["name"] with the event record.
    void dispatchEvent(const qor::Value& event);

  private:
    struct Entry {
        Handle handle = 0;
        std::string name;
        std::shared_ptr<Listener> listener;
    };

    std::vector<Entry> entries_;
    Handle nextHandle_ = 1;
    // Tells a running dispatch that its dispatcher was destroyed.
    std::shared_ptr<bool> alive_;
};

}  // namespace platform
