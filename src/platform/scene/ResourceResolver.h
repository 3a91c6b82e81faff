#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Turns a resource name ("images/bg.png") into the path of the file that holds it, or "" when
// no such file exists: by default through the search folders of the file services.
class ResourceResolver {
  public:
    using Function = std::function<std::string(std::string_view name)>;

    // nullptr puts the search-folder lookup back.
    static void install(Function function);
    static std::string fullPath(std::string_view name);
};

}  // namespace platform
