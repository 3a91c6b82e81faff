#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Value.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace qorFW {

// The functions that drive a list's table view; each gets the table view first. Row indexes
// count from 0: row `index` shows item `index` + 1 of the container's `data`. The handlers reach
// their data through the table view's parent, the container, whose fields `type` and `data`
// the list builders set.
struct TableViewHandlers {
    std::function<std::size_t(platform::TableView& tableView)> numberOfCellsInTableView;
    // The row's height, then its width.
    std::function<std::pair<double, double>(platform::TableView& tableView, std::size_t index)>
        cellSizeForTable;
    // A cell taken back from the table view (emptied), or a new one, filled for the row.
    std::function<std::shared_ptr<platform::TableViewCell>(platform::TableView& tableView,
                                                           std::size_t index)>
        tableCellAtIndex;
    // Optional: called while the table view scrolls.
    std::function<void(platform::TableView& tableView)> onTableViewScroll;
};

// Empties the container (whatever it held), keeps `type` and `data` as its fields and adds a
// vertical table view of the size, filled from the top, driven by the handlers; with
// `withScroll` the scroll handler too, when there is one. The rows are not loaded yet.
std::shared_ptr<platform::TableView> fillListContainer(
    platform::Node& container, const platform::Size& size, const qor::Value& type,
    const qor::Value& data, const TableViewHandlers& handlers, bool withScroll);

}  // namespace qorFW
