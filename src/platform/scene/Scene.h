#pragma once

#include <memory>
#include <string>

#include "platform/scene/Node.h"

namespace platform {

// The root of what is on the screen; the director runs one at a time. Its notice handler
// (Node::setNoticeHandler) hears when it has finished entering, when it exits and when it is
// cleaned up.
class Scene : public Node {
  public:
    static std::shared_ptr<Scene> create(std::string name = {});

    // Of the visible size.
    Scene();
};

}  // namespace platform
