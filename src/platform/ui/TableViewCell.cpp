/*
 * Makes cells under shared ownership, each starting without an index.
 */
#include "platform/ui/TableViewCell.h"

namespace platform {

std::shared_ptr<TableViewCell> TableViewCell::create() {
    return std::make_shared<TableViewCell>();
}

}  // namespace platform
