#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {

class TableView;

// What a table view asks for its cells. Missing functions count as no cells.
struct TableViewDataSource {
    std::function<std::size_t(TableView& table)> numberOfCells;
    // The size of cell `index` (from 0); a vertical table reads its height, a horizontal one
    // its width.
    std::function<Size(TableView& table, std::size_t index)> cellSize;
    // The cell that shows `index`: one taken back with dequeueCell, or a new one.
    std::function<std::shared_ptr<TableViewCell>(TableView& table, std::size_t index)> cellAt;
};

// A scroll view of cells in one row or column. A vertical table fills from the top (cell 0 is
// the top one); a horizontal one from the left. Only the cells in sight are asked for; those
// that leave the view wait in a queue for reuse. A touch that ends on a cell without dragging
// reaches the cell-touched handler.
class TableView : public ScrollView {
  public:
    using CellTouchedHandler = std::function<void(TableView& table, TableViewCell& cell)>;

    static std::shared_ptr<TableView> create(TableViewDataSource dataSource, const Size& viewSize,
                                             ScrollDirection direction = ScrollDirection::Vertical);

    TableView(TableViewDataSource dataSource, const Size& viewSize, ScrollDirection direction);

    // Replaces the data source; reloadData shows what it gives.
    void setDataSource(TableViewDataSource dataSource) { dataSource_ = std::move(dataSource); }
    void setCellTouchedHandler(CellTouchedHandler handler) { cellTouched_ = std::move(handler); }

    // Asks the data source again for everything. The first load shows the start (the top of a
    // vertical table); later loads keep the offset, within the new ends.
    void reloadData();
    // A cell that left the view, or nullptr when none waits.
    std::shared_ptr<TableViewCell> dequeueCell();
    // The cell in sight that shows `index`, or nullptr.
    std::shared_ptr<TableViewCell> cellAtIndex(std::size_t index) const;
    std::size_t numberOfCells() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    // The table shows one row or column: a direction of Both is taken as Vertical.
    bool isVertical() const { return direction() != ScrollDirection::Horizontal; }

  protected:
    void onScrolled() override;
    void onTap(const Vec2& world) override;

  private:
    // The distance from the start of the content (its top, or its left edge) of a point of
    // the container.
    double distanceOf(const Vec2& containerPoint) const;
    Vec2 positionOf(std::size_t index) const;
    // The index whose span holds the distance, or kNoIndex.
    std::size_t indexAt(double distance) const;
    void updateCells();
    void moveOutOfSight(std::size_t index);

    TableViewDataSource dataSource_;
    CellTouchedHandler cellTouched_;
    // starts_[i] is the distance of cell i from the start of the content; the last entry is
    // the whole length.
    std::vector<double> starts_;
    std::map<std::size_t, std::shared_ptr<TableViewCell>> used_;
    std::deque<std::shared_ptr<TableViewCell>> freed_;
    bool loaded_ = false;
};

}  // namespace platform
