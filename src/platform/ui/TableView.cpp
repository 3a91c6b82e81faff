/*
 * Lays out cells of varying length along one axis and keeps only those in sight attached to the
 * container. reloadData adds the cell sizes up into starts_, sizes the container and sets the
 * offset; updateCells, run from onScrolled, then matches used_ to the visible span. Cells that
 * leave move from used_ to freed_, where the data source can pick them up again.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

namespace platform {

std::shared_ptr<TableView> TableView::create(TableViewDataSource dataSource, const Size& viewSize,
                                             ScrollDirection direction) {
    return std::make_shared<TableView>(std::move(dataSource), viewSize, direction);
}

TableView::TableView(TableViewDataSource dataSource, const Size& viewSize,
                     ScrollDirection direction)
    : ScrollView(viewSize, nullptr), dataSource_(std::move(dataSource)) {
    setDirection(direction == ScrollDirection::Horizontal ? ScrollDirection::Horizontal
                                                          : ScrollDirection::Vertical);
}

void TableView::reloadData() {
    // The callbacks below may drop the last outside reference, so this one keeps the table alive
    // to the end. It needs a table owned by a shared_ptr, as create makes it.
    const auto keep = shared_from_this();
    // Emptying used_ first makes updateCells ask for fresh cells even at indexes that stay in
    // sight.
    while (!used_.empty()) {
        moveOutOfSight(used_.begin()->first);
    }
    const bool complete = dataSource_.numberOfCells && dataSource_.cellSize && dataSource_.cellAt;
    const std::size_t count = complete ? dataSource_.numberOfCells(*this) : 0;
    // Sizes 40, 60 and 50 give {0, 40, 100, 150}. A negative size counts as 0, which keeps the
    // list ascending for the binary searches.
    starts_.assign(1, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const Size size = dataSource_.cellSize(*this, i);
        starts_.push_back(starts_.back() + std::max(0.0, isVertical() ? size.height : size.width));
    }
    const double length = starts_.back();
    setContainerSize(isVertical() ? Size{viewSize().width, length}
                                  : Size{length, viewSize().height});
    // The start of a vertical table is its top row.
    const Vec2 start = isVertical() ? Vec2{0, minContainerOffset().y} : Vec2{0, 0};
    const Vec2 offset = loaded_ ? clamped(contentOffset()) : start;
    loaded_ = true;
    setContentOffset(offset);
}

std::shared_ptr<TableViewCell> TableView::dequeueCell() {
    if (freed_.empty()) {
        return nullptr;
    }
    auto cell = std::move(freed_.front());
    freed_.pop_front();
    return cell;
}

std::shared_ptr<TableViewCell> TableView::cellAtIndex(std::size_t index) const {
    const auto it = used_.find(index);
    return it == used_.end() ? nullptr : it->second;
}

void TableView::onScrolled() {
    updateCells();
}

void TableView::onTap(const Vec2& world) {
    if (!cellTouched_) {
        return;
    }
    const std::size_t index = indexAt(distanceOf(container()->convertToNodeSpace(world)));
    if (const auto cell = cellAtIndex(index)) {
        // A copy, so the handler may replace cellTouched_ while it runs.
        const auto handler = cellTouched_;
        handler(*this, *cell);
    }
}

double TableView::distanceOf(const Vec2& containerPoint) const {
    return isVertical() ? containerSize().height - containerPoint.y : containerPoint.x;
}

Vec2 TableView::positionOf(std::size_t index) const {
    if (isVertical()) {
        // The cell hangs from its lower left corner, so its position is the end of its span: with
        // starts {0, 40, 100, 150}, cell 0 sits at y 110.
        return {0, containerSize().height - starts_[index + 1]};
    }
    return {starts_[index], 0};
}

std::size_t TableView::indexAt(double distance) const {
    if (numberOfCells() == 0 || distance < 0 || distance >= starts_.back()) {
        return TableViewCell::kNoIndex;
    }
    // The first start beyond the distance belongs to the next cell: 40 finds 100 at position 2,
    // hence cell 1.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), distance);
    return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

void TableView::updateCells() {
    const std::size_t count = dataSource_.cellAt ? numberOfCells() : 0;
    // The span of the content in sight, as distances from its start.
    const Vec2 offset = contentOffset();
    // With content 150 high and a view of 100, offset -50 gives 0 (the top) and offset 0 gives 50.
    const double first =
        isVertical() ? containerSize().height + offset.y - viewSize().height : -offset.x;
    const double last = first + (isVertical() ? viewSize().height : viewSize().width);
    const auto inSight = [&](std::size_t i) {
        return i < count && starts_[i + 1] > first && starts_[i] < last;
    };
    // Collected first, because moveOutOfSight erases from used_ and would break the loop over it.
    std::vector<std::size_t> leaving;
    for (const auto& [index, cell] : used_) {
        if (!inSight(index)) {
            leaving.push_back(index);
        }
    }
    for (const auto index : leaving) {
        moveOutOfSight(index);
    }
    // Skipping the leading 0 searches the cells' ends: 50 finds the end 100, hence cell 1.
    const auto begin = std::upper_bound(starts_.begin() + 1, starts_.end(), first);
    for (auto i = static_cast<std::size_t>(begin - starts_.begin()) - 1; inSight(i); ++i) {
        if (used_.contains(i)) {
            continue;
        }
        auto cell = dataSource_.cellAt(*this, i);
        // A missing cell leaves a gap and is asked for again at the next update.
        if (!cell) {
            continue;
        }
        cell->setIdx(i);
        cell->setAnchorPoint({0, 0});
        cell->setPosition(positionOf(i));
        if (cell->parent() != container().get()) {
            container()->addChild(cell);
        }
        used_[i] = std::move(cell);
    }
}

void TableView::moveOutOfSight(std::size_t index) {
    const auto it = used_.find(index);
    if (it == used_.end()) {
        return;
    }
    auto cell = std::move(it->second);
    used_.erase(it);
    cell->reset();
    // Without cleanup: the cell's own buttons keep their touch handlers for its next use.
    cell->removeFromParent(false);
    freed_.push_back(std::move(cell));
}

}  // namespace platform
