#pragma once

#include <memory>

#include "platform/layout/LayoutReader.h"
#include "platform/ui/Control.h"

namespace platform {

// What the binder of layouts is given for each load: it makes the reader, and registers
// callbacks on the controls the reader reports.
class LayoutReaderProxy {
  public:
    std::unique_ptr<LayoutReader> createReader() const;
    // Registers `handler` for `events` on a control. False, with a log line, for a node that
    // sends no control events, no events or no handler.
    bool registerControlHandler(const std::shared_ptr<Node>& node, ControlEvents events,
                                Control::Handler handler) const;
};

}  // namespace platform
