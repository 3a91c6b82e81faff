#include "qorFW/LayoutBinder.h"

#include <string>

#include "platform/core/Log.h"

namespace qorFW {

std::shared_ptr<platform::Node> loadLayoutFile(std::string_view path,
                                               const std::shared_ptr<LayoutOwner>&) {
    platform::Log::error("layout reader is not available yet: " + std::string(path));
    return nullptr;
}

}  // namespace qorFW
