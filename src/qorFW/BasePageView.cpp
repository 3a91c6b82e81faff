/*
 * Wraps an existing node, held weakly, and has fillListContainer build a table view in it, which
 * is then anchored, placed and loaded.
 */
#include "qorFW/BasePageView.h"

namespace qorFW {

std::shared_ptr<BasePageViewLayer> BasePageViewLayer::extend(
    const std::shared_ptr<platform::Node>& node) {
    return std::make_shared<BasePageViewLayer>(node);
}

std::shared_ptr<BasePageViewLayer> BasePageViewLayer::create(
    const std::shared_ptr<platform::Node>& node) {
    return extend(node);
}

void BasePageViewLayer::initdata(const platform::Size& size, const qor::Value& type,
                                 const qor::Value& data, const TableViewHandlers& handlers) {
    const auto layer = node_.lock();
    if (!layer) {
        return;
    }
    // The final true is the one difference in arguments from BaseTableViewLayer's call, which
    // passes false.
    auto table = fillListContainer(*layer, size, type, data, handlers, true);
    table->setAnchorPoint({0.5, 0.5});
    table->setPosition(0, 0);
    table->reloadData();
}

}  // namespace qorFW
