/*
 * Rebuilds a container as a scrolling list: the handlers are turned into the table view's data
 * source, the container takes the list's type and data, and the new table view becomes its child.
 */
#include "qorFW/TableViewHandlers.h"

namespace qorFW {
namespace {

platform::TableViewDataSource dataSourceOf(const TableViewHandlers& handlers) {
    platform::TableViewDataSource source;
    source.numberOfCells = handlers.numberOfCellsInTableView;
    if (handlers.cellSizeForTable) {
        source.cellSize = [size = handlers.cellSizeForTable](platform::TableView& table,
                                                             std::size_t index) {
            // The handler answers height first, so a row given as {40, 300} becomes Size{300, 40}.
            const auto [height, width] = size(table, index);
            return platform::Size{width, height};
        };
    }
    source.cellAt = handlers.tableCellAtIndex;
    return source;
}

}  // namespace

std::shared_ptr<platform::TableView> fillListContainer(
    platform::Node& container, const platform::Size& size, const qor::Value& type,
    const qor::Value& data, const TableViewHandlers& handlers, bool withScroll) {
    container.removeAllChildren();
    qor::Value fields = container.userData();
    fields["type"] = type;
    fields["data"] = data;
    auto table = platform::TableView::create(dataSourceOf(handlers), size,
                                             platform::ScrollDirection::Vertical);
    if (withScroll && handlers.onTableViewScroll) {
        // The downcast relies on the handler being set on this very table view, which is the one
        // that scrolls.
        table->setScrollHandler([scroll = handlers.onTableViewScroll](platform::ScrollView& view) {
            scroll(static_cast<platform::TableView&>(view));
        });
    }
    container.addChild(table);
    return table;
}

}  // namespace qorFW
