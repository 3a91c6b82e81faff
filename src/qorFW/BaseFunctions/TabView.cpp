/*
 * Has fillListContainer build the table inside the container, then loads its rows explicitly
 * before returning it; a missing container gives null and neither step runs.
 */
#include "qorFW/BaseFunctions/TabView.h"

namespace qorFW {

std::shared_ptr<platform::TableView> createTabView(const std::shared_ptr<platform::Node>& container,
                                                   const platform::Size& size,
                                                   const qor::Value& type, const qor::Value& data,
                                                   const TableViewHandlers& handlers) {
    if (!container) {
        return nullptr;
    }
    auto table = fillListContainer(*container, size, type, data, handlers, false);
    table->reloadData();
    return table;
}

}  // namespace qorFW
