#pragma once

#include <memory>

#include "platform/core/Value.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"
#include "qorFW/TableViewHandlers.h"

namespace qorFW {

// A list layer offered to game modules (module qorFW.BasePageView): an existing node that holds
// one vertical table view, whose scroll reaches the handlers too. Holds its node weakly: the
// node belongs to its parent, and a layer whose node has gone does nothing.
class BasePageViewLayer {
  public:
    // The node, now answering the layer's operations.
    static std::shared_ptr<BasePageViewLayer> extend(const std::shared_ptr<platform::Node>& node);
    // The same as extend.
    static std::shared_ptr<BasePageViewLayer> create(const std::shared_ptr<platform::Node>& node);

    explicit BasePageViewLayer(const std::shared_ptr<platform::Node>& node) : node_(node) {}

    // Replaces what the node held by a table view of the size with anchor (0.5, 0.5) at (0, 0),
    // keeps `type` and `data` on the node, and loads the rows.
    void initdata(const platform::Size& size, const qor::Value& type, const qor::Value& data,
                  const TableViewHandlers& handlers);

    std::shared_ptr<platform::Node> node() const { return node_.lock(); }

  private:
    std::weak_ptr<platform::Node> node_;
};

}  // namespace qorFW
