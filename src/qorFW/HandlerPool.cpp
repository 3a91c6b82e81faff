#include "qorFW/HandlerPool.h"

namespace qorFW {

void HandlerPool::add(std::string eventName, Handle handle) {
    entries_.emplace_back(std::move(eventName), handle);
}

}  // namespace qorFW
