/*
 * Fills a node with a table view and scrolls that table to its first or last rows, which works
 * only between initdata and resetdata, while the weakly held table is alive.
 */
#include "qorFW/BaseTableView.h"

namespace qorFW {
namespace {

// The offset that puts the top of the content at the top of the view.
platform::Vec2 topOffset(const platform::TableView& table) {
    // A view 300 high over content 1000 high gives y = -700; content only 200 high gives y = 100,
    // which lifts it to the view's top edge.
    return {0, table.viewSize().height - table.containerSize().height};
}

}  // namespace

std::shared_ptr<BaseTableViewLayer> BaseTableViewLayer::extend(
    const std::shared_ptr<platform::Node>& node) {
    return std::make_shared<BaseTableViewLayer>(node);
}

std::shared_ptr<BaseTableViewLayer> BaseTableViewLayer::create(
    const std::shared_ptr<platform::Node>& node) {
    return extend(node);
}

void BaseTableViewLayer::initdata(const platform::Size& size, const qor::Value& type,
                                  const qor::Value& data, const TableViewHandlers& handlers) {
    const auto layer = node_.lock();
    if (!layer) {
        return;
    }
    auto table = fillListContainer(*layer, size, type, data, handlers, false);
    table->setAnchorPoint({0.5, 0.5});
    table->setPosition(0, 0);
    tableView_ = table;
    table->reloadData();
}

void BaseTableViewLayer::resetdata() {
    tableView_.reset();
    const auto layer = node_.lock();
    if (!layer) {
        return;
    }
    layer->removeAllChildren();
    qor::Value fields = layer->userData();
    fields.erase("type");
    fields.erase("data");
}

void BaseTableViewLayer::goToEnd() {
    const auto table = tableView();
    if (!table) {
        return;
    }
    // Offset 0 puts the content's bottom edge at the view's bottom, which shows the last rows only
    // when the content fills the view.
    if (table->viewSize().height <= table->containerSize().height) {
        table->setContentOffset({0, 0});
    } else {
        table->setContentOffset(topOffset(*table));
    }
}

void BaseTableViewLayer::goToBegin() {
    if (const auto table = tableView()) {
        table->setContentOffset(topOffset(*table));
    }
}

}  // namespace qorFW
