#pragma once

#include <string>
#include <string_view>

namespace platform {

// The layout document that stands for the system's name of a compiled layout:
// "interfaces/Foo.ccbi" is read from "interfaces/Foo.json". Other names are kept.
std::string layoutDocumentName(std::string_view name);

}  // namespace platform
