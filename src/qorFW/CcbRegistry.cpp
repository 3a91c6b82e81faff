/*
 * Maps names to layout owners held weakly, so being registered keeps no view alive and looking up
 * a view that is gone gives nullptr.
 */
#include "qorFW/CcbRegistry.h"

#include "qorFW/LayoutOwner.h"

namespace qorFW {

CcbRegistry ccb;

void CcbRegistry::set(std::string name, const std::shared_ptr<LayoutOwner>& view) {
    entries_[std::move(name)] = view;
}

std::shared_ptr<LayoutOwner> CcbRegistry::get(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    const auto it = entries_.find(name);
    return it != entries_.end() ? it->second.lock() : nullptr;
}

void CcbRegistry::remove(std::string_view name, const LayoutOwner& view) {
    const auto it = entries_.find(name);
    // Erases only an entry that still points at this very view, so one that another view has since
    // set under the same name stays.
    if (it != entries_.end() && it->second.lock().get() == &view) {
        entries_.erase(it);
    }
}

}  // namespace qorFW
