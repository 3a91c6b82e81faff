/*
 * Makes layout readers and attaches event handlers to the nodes they report, refusing with a log
 * line what cannot be attached.
 */
#include "platform/layout/LayoutReaderProxy.h"

#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<LayoutReader> LayoutReaderProxy::createReader() const {
    return std::make_unique<LayoutReader>();
}

bool LayoutReaderProxy::registerControlHandler(const std::shared_ptr<Node>& node,
                                               ControlEvents events,
                                               Control::Handler handler) const {
    // The cast also yields nullptr for a null node, so that case is refused as no control.
    auto* control = dynamic_cast<Control*>(node.get());
    if (control == nullptr || events == 0 || !handler) {
        Log::error("layout callback not registered: " +
                   std::string(control == nullptr ? "the node is no control" : "nothing to call"));
        return false;
    }
    control->addHandler(events, std::move(handler));
    return true;
}

}  // namespace platform
