#pragma once

#include <memory>

#include "platform/scene/Sprite.h"
#include "platform/ui/Control.h"

namespace platform {

// A slider made of three pictures: the track (its size is the slider's), the filled part from
// the left end up to the value, and the thumb at the value. Touching or dragging on it moves
// the value; every value set, by a touch or by code, sends value-changed, also when the value
// stays the same.
class ControlSlider : public Control {
  public:
    static std::shared_ptr<ControlSlider> create(std::shared_ptr<Sprite> background,
                                                 std::shared_ptr<Sprite> progress,
                                                 std::shared_ptr<Sprite> thumb);

    ControlSlider(std::shared_ptr<Sprite> background, std::shared_ptr<Sprite> progress,
                  std::shared_ptr<Sprite> thumb);

    double minimumValue() const { return minimum_; }
    double maximumValue() const { return maximum_; }
    double value() const { return value_; }
    // A minimum at or above the maximum moves the maximum to the minimum + 1, and the other
    // way round; the value is then set again within the range.
    void setMinimumValue(double minimum);
    void setMaximumValue(double maximum);
    // Kept within the range.
    void setValue(double value);

    // The track's size (at first the track picture's); the pictures follow. A track or fill
    // without its picture takes that size, so that its placeholder shows the bar.
    void setPreferredSize(const Size& size);

    const std::shared_ptr<Sprite>& backgroundSprite() const { return background_; }
    const std::shared_ptr<Sprite>& progressSprite() const { return progress_; }
    const std::shared_ptr<Sprite>& thumbSprite() const { return thumb_; }

  protected:
    bool touchBegan(const Vec2& world) override;
    void touchMoved(const Vec2& world) override;
    void touchEnded(const Vec2& world) override;
    void touchCancelled(const Vec2& world) override;

  private:
    void applyValue(double value, const std::optional<Vec2>& touch);
    double valueAt(const Vec2& world) const;
    void layout();

    std::shared_ptr<Sprite> background_;
    std::shared_ptr<Sprite> progress_;
    std::shared_ptr<Sprite> thumb_;
    // The filled part's whole picture, cut to the value's share.
    SpriteFramePtr progressFrame_;
    Size progressSize_;
    double minimum_ = 0;
    double maximum_ = 1;
    double value_ = 0;
};

}  // namespace platform
