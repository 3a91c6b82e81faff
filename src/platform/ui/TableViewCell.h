#pragma once

#include <cstddef>
#include <limits>
#include <memory>

#include "platform/scene/Node.h"

namespace platform {

// A row (or column) of a table view. The table recycles cells that scroll out of sight: the
// data source takes them back with TableView::dequeueCell and fills them again.
class TableViewCell : public Node {
  public:
    static constexpr std::size_t kNoIndex = std::numeric_limits<std::size_t>::max();

    static std::shared_ptr<TableViewCell> create();

    // The index the cell shows; kNoIndex while it waits to be reused.
    std::size_t idx() const { return idx_; }
    void setIdx(std::size_t idx) { idx_ = idx; }
    void reset() { idx_ = kNoIndex; }

  private:
    std::size_t idx_ = kNoIndex;
};

}  // namespace platform
