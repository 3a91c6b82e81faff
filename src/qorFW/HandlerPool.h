#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace qorFW {

// The logic-event handles a listener owner (a page's controller) was given by its logic, with
// the event name of each. Every handle is kept, also when one name is registered twice, so that
// the owner can remove all of them when its page goes.
class HandlerPool {
  public:
    using Handle = platform::EventDispatcher::Handle;
    using Entry = std::pair<std::string, Handle>;

    void add(std::string eventName, Handle handle);
    // In the order they were added.
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace qorFW
