#include "platform/scene/ResourceResolver.h"

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::string plainLookup(std::string_view name) {
    std::error_code error;
    const std::filesystem::path path(name);
    if (!name.empty() && std::filesystem::is_regular_file(path, error)) {
        return std::string(name);
    }
    return {};
}

ResourceResolver::Function& installed() {
    static ResourceResolver::Function function = plainLookup;
    return function;
}

}  // namespace

void ResourceResolver::install(Function function) {
    installed() = function ? std::move(function) : Function(plainLookup);
}

std::string ResourceResolver::fullPath(std::string_view name) {
    return installed()(name);
}

}  // namespace platform
