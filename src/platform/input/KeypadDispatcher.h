#pragma once

#include "platform/input/InputEvents.h"

namespace platform {

// Hands the back and menu keys to the layers of the running scene that listen to keys, in
// tree order. Keys are ignored while the director fades between scenes. A handler may remove
// any layer, its own included.
class KeypadDispatcher {
  public:
    void keyPressed(KeyCode key);
};

}  // namespace platform
