#pragma once

#include <optional>
#include <string_view>

#include "platform/layout/LayoutDocument.h"

namespace platform {

// The names the layout format gives the values of its enumerations ("Sprite", "vertical",
// "password"...). Defined for every enumeration of LayoutDocument.h.
template <class E>
std::optional<E> layoutValueNamed(std::string_view name);

template <class E>
std::string_view layoutValueName(E value);

}  // namespace platform
