#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"

namespace qorFW {

class HandlerPool;

// What a page needs of the logic it belongs to (the lobby logic, a game module's logic, the
// updater): replaying the logic events held back during a scene change, and registering and
// removing the listeners of its controller on the logic's own event dispatcher.
class PageLogic {
  public:
    using Handle = platform::EventDispatcher::Handle;
    using Listener = platform::EventDispatcher::Listener;

    virtual ~PageLogic();

    // Delivers the logic events queued while a scene change was under way, in order.
    virtual void dispatchCachedEvent() = 0;

    // Registers the listener for the event on the logic's dispatcher and keeps the handle in
    // the owner's pool.
    virtual void addLogicEvent(std::string eventName, Listener listener, HandlerPool& owner);
    virtual void removeEventListener(const std::string& eventName, Handle handle);

  protected:
    // The dispatcher the logic's events go through.
    virtual platform::EventDispatcher& logicDispatcher() = 0;
};

}  // namespace qorFW
