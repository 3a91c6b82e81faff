#pragma once

#include <string>

namespace platform {

// Removes the folder at `path` with everything below it, depth first. Links are removed as
// links and never followed, also when one replaces a folder while the removal runs. True when
// nothing is left at `path`; false, with a log line, when `path` is not a folder or an entry
// could not be removed.
bool removeTree(const std::string& path);

}  // namespace platform
