#include "platform/device/NotificationCenter.h"

namespace platform {

NotificationCenter::Handle NotificationCenter::addObserver(std::string_view name,
                                                           Observer observer) {
    return dispatcher_.addEventListener(std::string(name), std::move(observer));
}

void NotificationCenter::removeObserver(Handle handle) {
    dispatcher_.removeEventListener(handle);
}

void NotificationCenter::removeAllObservers() {
    dispatcher_.removeAllEventListeners();
}

bool NotificationCenter::hasObserver(std::string_view name) const {
    return dispatcher_.hasEventListener(std::string(name));
}

void NotificationCenter::postNotification(std::string_view name) {
    dispatcher_.dispatchEvent(qor::Value::record({{"name", qor::Value(name)}}));
}

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter centre;
    return centre;
}

}  // namespace platform
