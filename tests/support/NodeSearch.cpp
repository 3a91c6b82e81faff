/*
 * Searches a node tree depth first, a parent before its children, and stops at the first match.
 */
#include "support/NodeSearch.h"

#include "platform/scene/Node.h"

namespace testing_support {

std::shared_ptr<platform::Node> findNamed(const std::shared_ptr<platform::Node>& root,
                                          std::string_view name) {
    // A null root is returned as it is, which reads as not found.
    if (!root || root->name() == name) {
        return root;
    }
    for (const auto& child : root->children()) {
        if (auto found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace testing_support
