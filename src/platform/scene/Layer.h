#pragma once

#include <memory>

#include "platform/scene/Node.h"

namespace platform {

// A full-screen node (its size is the visible size) that can take touches and the back and
// menu keys. Both are off until enabled.
class Layer : public Node {
  public:
    static std::shared_ptr<Layer> create();

    Layer();

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool acceptsTouches() const override { return touchEnabled_; }

    // Keys reach the handler while the layer is in the running scene and keys are enabled.
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    void setKeypadHandler(KeypadHandler handler) { keypad_ = std::move(handler); }
    void removeKeypadHandler() { keypad_ = nullptr; }
    const KeypadHandler& keypadHandler() const { return keypad_; }

  protected:
    void onCleanup() override { keypad_ = nullptr; }

  private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    KeypadHandler keypad_;
};

}  // namespace platform
