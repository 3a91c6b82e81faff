#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/ui/Control.h"

namespace platform {

enum class ControlState { Normal, Pressed, Disabled };

// A push button: a nine-slice background and a title for each state, the pressed and
// disabled ones falling back to the normal one. Sends touch down, drag inside and outside, up
// inside and outside, and cancel; pressed while a touch that began on it is inside it.
class ControlButton : public Control {
  public:
    static std::shared_ptr<ControlButton> create();
    static std::shared_ptr<ControlButton> create(std::shared_ptr<Scale9Sprite> background);
    static std::shared_ptr<ControlButton> create(std::string title, std::string font,
                                                 double fontSize);

    ControlButton();

    ControlState state() const;

    void setBackgroundForState(std::shared_ptr<Scale9Sprite> background, ControlState state);
    // The background of that state, or nullptr when it has none of its own.
    std::shared_ptr<Scale9Sprite> backgroundForState(ControlState state) const;
    void setTitleForState(std::string title, ControlState state);
    // The title that state shows (the normal one when it has none of its own).
    const std::string& titleForState(ControlState state) const;
    const std::shared_ptr<Label>& titleLabel() const { return title_; }
    void setTitleFont(std::string font, double fontSize);
    void setTitleColor(const Color3B& color) { title_->setColor(color); }

    // The button's size; when none is given, the normal background's, or the title's.
    void setPreferredSize(const Size& size);
    const Size& preferredSize() const { return preferred_; }

  protected:
    void onStateChanged() override;
    bool touchBegan(const Vec2& world) override;
    void touchMoved(const Vec2& world) override;
    void touchEnded(const Vec2& world) override;
    void touchCancelled(const Vec2& world) override;

  private:
    static std::size_t index(ControlState state) { return static_cast<std::size_t>(state); }
    void layout();

    std::array<std::shared_ptr<Scale9Sprite>, 3> backgrounds_;
    std::array<std::optional<std::string>, 3> titles_;
    std::shared_ptr<Label> title_;
    Size preferred_;
};

}  // namespace platform
