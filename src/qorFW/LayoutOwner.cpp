#include "qorFW/LayoutOwner.h"

#include "platform/layout/TimelineManager.h"

namespace qorFW {

LayoutOwner::LayoutOwner() = default;

LayoutOwner::~LayoutOwner() = default;

void LayoutOwner::setCallback(std::string name, Callback callback) {
    callbacks_[std::move(name)] = std::move(callback);
}

bool LayoutOwner::hasCallback(std::string_view name) const {
    const auto it = callbacks_.find(name);
    return it != callbacks_.end() && it->second;
}

LayoutOwner::Callback LayoutOwner::callback(std::string_view name) const {
    const auto it = callbacks_.find(name);
    return it != callbacks_.end() ? it->second : Callback{};
}

bool LayoutOwner::call(std::string_view name, platform::Node* sender,
                       platform::ControlEvents event) {
    // A copy: the function may replace its own entry while it runs.
    const Callback function = callback(name);
    if (!function) {
        return false;
    }
    function(sender, event);
    return true;
}

void LayoutOwner::setMember(std::string name, const std::shared_ptr<platform::Node>& node) {
    members_[std::move(name)] = node;
}

std::shared_ptr<platform::Node> LayoutOwner::member(std::string_view name) const {
    const auto it = members_.find(name);
    return it != members_.end() ? it->second.lock() : nullptr;
}

bool LayoutOwner::hasMember(std::string_view name) const {
    return members_.find(name) != members_.end();
}

}  // namespace qorFW
