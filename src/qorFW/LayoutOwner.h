#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Node.h"
#include "platform/ui/ControlEvent.h"

namespace platform {
class TimelineManager;
}

namespace qorFW {

// An object that layouts are bound onto: a view, a pop-box owner, or a plain record for a list
// row. Its functions are entries of a table of callbacks, found by the names a layout (or the
// back key) gives; its members are node slots filled by name. Slots hold their nodes weakly:
// the nodes belong to their parents.
class LayoutOwner : public std::enable_shared_from_this<LayoutOwner> {
  public:
    // A button callback gets its node and the control event; other callers pass none.
    using Callback = std::function<void(platform::Node* sender, platform::ControlEvents event)>;

    LayoutOwner();
    virtual ~LayoutOwner();
    LayoutOwner(const LayoutOwner&) = delete;
    LayoutOwner& operator=(const LayoutOwner&) = delete;

    // ---- callbacks
    void setCallback(std::string name, Callback callback);
    bool hasCallback(std::string_view name) const;
    // Empty when the owner has no function of that name.
    Callback callback(std::string_view name) const;
    // Calls the function of that name; false when there is none.
    bool call(std::string_view name, platform::Node* sender = nullptr,
              platform::ControlEvents event = 0);

    // ---- members
    // Replaces the slot of that name.
    void setMember(std::string name, const std::shared_ptr<platform::Node>& node);
    // nullptr when there is no such member or its node has gone.
    std::shared_ptr<platform::Node> member(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> memberAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(member(name));
    }
    bool hasMember(std::string_view name) const;

    // The timeline manager of the layout whose document object this is.
    std::shared_ptr<platform::TimelineManager> mAnimationManager;

    // ---- hooks of a pop-box owner
    // Right after its layout is loaded and bound.
    virtual void onAssignVars() {}
    // When its entrance has ended.
    virtual void onAddToScene() {}
    // When its pop box has been removed.
    virtual void onClosePopBox() {}

  protected:
    // Binds the callback of that name to one of this owner's methods that takes nothing. The
    // owner keeps its callbacks, so the callback never outlives it.
    template <class T>
    void bindPress(std::string name, void (T::*press)()) {
        T* const self = static_cast<T*>(this);
        setCallback(std::move(name),
                    [self, press](platform::Node*, platform::ControlEvents) { (self->*press)(); });
    }

    template <class T>
    std::weak_ptr<T> weakSelf() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

  private:
    std::map<std::string, Callback, std::less<>> callbacks_;
    std::map<std::string, std::weak_ptr<platform::Node>, std::less<>> members_;
};

}  // namespace qorFW
