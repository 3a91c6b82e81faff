#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/Node.h"

namespace platform {
class LayoutReaderProxy;
}

namespace qorFW {

class LayoutOwner;

// Loads a layout file ("interfaces/<Name>.ccbi") with a reader of the proxy and binds what it
// names: its owner members and callbacks to `owner` (none when missing), and each of its
// documents' members, callbacks and timeline manager to the object registered in ccb under that
// document's controller name. Nothing is loaded without a proxy. Bound callbacks hold their
// objects weakly: the caller keeps the owner alive as long as its nodes may call it.
std::shared_ptr<platform::Node> loadLayoutFile(std::string_view path,
                                               const platform::LayoutReaderProxy* proxy,
                                               const std::shared_ptr<LayoutOwner>& owner);

// The same with a fresh proxy, as every caller in the client loads.
std::shared_ptr<platform::Node> loadLayoutFile(std::string_view path,
                                               const std::shared_ptr<LayoutOwner>& owner);

}  // namespace qorFW
