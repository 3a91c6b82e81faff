/*
 * Swaps a trailing ".ccbi" for ".json"; a name that is nothing but ".ccbi" comes back as it is.
 */
#include "platform/layout/LayoutFiles.h"

namespace platform {

std::string layoutDocumentName(std::string_view name) {
    constexpr std::string_view kCompiled = ".ccbi";
    if (name.size() > kCompiled.size() && name.ends_with(kCompiled)) {
        name.remove_suffix(kCompiled.size());
        return std::string(name) + ".json";
    }
    return std::string(name);
}

}  // namespace platform
