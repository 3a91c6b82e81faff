#pragma once

#include <string_view>

namespace qorFW {

// Whether a name that came from a server may stand as one component of a path under the
// writable folder: letters, digits, "_", "-" and "." only, not empty, and not made of dots
// alone ("." and ".." name folders of their own).
bool isSafePathComponent(std::string_view name);

}  // namespace qorFW
