#pragma once

#include <memory>

#include "platform/core/Value.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"
#include "platform/ui/TableView.h"
#include "qorFW/TableViewHandlers.h"

namespace qorFW {

// Replaces whatever the container held by a vertical table view of the size, filled from the
// top, that shows `data` through the handlers; keeps `type` and `data` on the container, loads
// the rows and returns the table view (anchor and position are the widget's own). Calling it
// again with another page's type and rows switches the list to that page.
std::shared_ptr<platform::TableView> createTabView(const std::shared_ptr<platform::Node>& container,
                                                   const platform::Size& size,
                                                   const qor::Value& type, const qor::Value& data,
                                                   const TableViewHandlers& handlers);

}  // namespace qorFW
