/*
 * Forwards a page's listener registration to the dispatcher the derived logic supplies, and files
 * the returned handle in the owner's pool under the event name.
 */
#include "qorFW/PageLogic.h"

#include "qorFW/HandlerPool.h"

namespace qorFW {

PageLogic::~PageLogic() = default;

void PageLogic::addLogicEvent(std::string eventName, Listener listener, HandlerPool& owner) {
    const Handle handle = logicDispatcher().addEventListener(eventName, std::move(listener));
    owner.add(std::move(eventName), handle);
}

void PageLogic::removeEventListener(const std::string&, Handle handle) {
    logicDispatcher().removeEventListener(handle);
}

}  // namespace qorFW
