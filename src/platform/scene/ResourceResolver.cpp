/*
 * Sends each name lookup through one replaceable function, which starts as the search-folder
 * lookup and is shared by the whole process.
 */
#include "platform/scene/ResourceResolver.h"

#include <filesystem>
#include <system_error>

#include "platform/storage/Files.h"

namespace platform {
namespace {

std::string searchPathLookup(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    const auto path = Files::shared().fullPathFor(name);
    std::error_code error;
    // The error_code overload reports a failed file check without throwing; a folder or a failed
    // check gives "" like a missing file.
    if (!path || !std::filesystem::is_regular_file(*path, error)) {
        return {};
    }
    return *path;
}

ResourceResolver::Function& installed() {
    static ResourceResolver::Function function = searchPathLookup;
    return function;
}

}  // namespace

void ResourceResolver::install(Function function) {
    installed() = function ? std::move(function) : Function(searchPathLookup);
}

std::string ResourceResolver::fullPath(std::string_view name) {
    return installed()(name);
}

}  // namespace platform
