#pragma once

#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"

namespace platform {

// The platform's notification centre: observers of a notice name, called in the order they
// were added when the notice is posted. An observer may add or remove observers while it runs.
class NotificationCenter {
  public:
    static constexpr std::string_view kAppEnterBackground = "APP_ENTER_BACKGROUND";
    static constexpr std::string_view kAppEnterForeground = "APP_ENTER_FOREGROUND";

    using Handle = EventDispatcher::Handle;
    // Receives the record {name = <notice>}.
    using Observer = EventDispatcher::Listener;

    Handle addObserver(std::string_view name, Observer observer);
    // An unknown handle is ignored.
    void removeObserver(Handle handle);
    void removeAllObservers();
    bool hasObserver(std::string_view name) const;

    void postNotification(std::string_view name);

    // The centre the host's notices go to.
    static NotificationCenter& shared();

  private:
    EventDispatcher dispatcher_;
};

}  // namespace platform
