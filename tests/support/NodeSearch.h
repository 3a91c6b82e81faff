#pragma once

#include <memory>
#include <string_view>

namespace platform {
class Node;
}  // namespace platform

namespace testing_support {

// The first node of that name in the tree under `root`, `root` included; nullptr when none.
std::shared_ptr<platform::Node> findNamed(const std::shared_ptr<platform::Node>& root,
                                          std::string_view name);

}  // namespace testing_support
