#pragma once

#include <memory>

#include "platform/core/Value.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"
#include "platform/ui/TableView.h"
#include "qorFW/TableViewHandlers.h"

namespace qorFW {

// A list layer offered to game modules (module qorFW.BaseTableView): an existing node that holds
// one vertical table view and can scroll it to either end. Holds its node and table view
// weakly: both belong to their parents, and a layer whose node has gone does nothing.
class BaseTableViewLayer {
  public:
    // The node, now answering the layer's operations.
    static std::shared_ptr<BaseTableViewLayer> extend(const std::shared_ptr<platform::Node>& node);
    // The same as extend.
    static std::shared_ptr<BaseTableViewLayer> create(const std::shared_ptr<platform::Node>& node);

    explicit BaseTableViewLayer(const std::shared_ptr<platform::Node>& node) : node_(node) {}

    // Replaces what the node held by a table view of the size with anchor (0.5, 0.5) at (0, 0),
    // keeps `type` and `data` on the node and the table view here, and loads the rows.
    void initdata(const platform::Size& size, const qor::Value& type, const qor::Value& data,
                  const TableViewHandlers& handlers);
    // Empties the node and forgets the table view, `type` and `data`.
    void resetdata();
    // Shows the last rows; rows shorter than the view stay aligned with its top.
    void goToEnd();
    // Shows the first rows.
    void goToBegin();

    std::shared_ptr<platform::Node> node() const { return node_.lock(); }
    // nullptr before initdata and after resetdata.
    std::shared_ptr<platform::TableView> tableView() const { return tableView_.lock(); }

  private:
    std::weak_ptr<platform::Node> node_;
    std::weak_ptr<platform::TableView> tableView_;
};

}  // namespace qorFW
