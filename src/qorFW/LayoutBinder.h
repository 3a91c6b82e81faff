#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/Node.h"

namespace qorFW {

class LayoutOwner;

// Loads a layout file and binds its members and callbacks to the owner and to the view
// registered in ccb under the file's document-controller name.
std::shared_ptr<platform::Node> loadLayoutFile(std::string_view path,
                                               const std::shared_ptr<LayoutOwner>& owner);

}  // namespace qorFW
