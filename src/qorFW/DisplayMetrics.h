#pragma once

#include <optional>

#include "platform/scene/Director.h"
#include "platform/scene/Geometry.h"

namespace qorFW {

// The sizes every screen lays itself out by: the design size with its centre and edges, the
// edges around the centre, the content scale and the frame in pixels. Rewritten by every
// orientation switch.
struct DisplayMetrics {
    double contentScaleFactor = 1;
    double width = platform::Director::kDesignWidth;
    double height = platform::Director::kDesignHeight;
    double cx = width / 2;
    double cy = height / 2;
    double left = 0;
    double right = width;
    double top = height;
    double bottom = 0;
    double c_left = -width / 2;
    double c_right = width / 2;
    double c_top = height / 2;
    double c_bottom = -height / 2;
    platform::Size sizeInPixels{platform::Director::kDesignWidth,
                                platform::Director::kDesignHeight};
    // The orientation of the run; unset until the first switch asks for one.
    std::optional<platform::Orientation> Orientation;
    // Portrait keeps the design height of 1136 instead of the width of 640; unset until the
    // first switch.
    std::optional<bool> FixHeight;

    // The metrics of the director's frame and design size, the scale being frame width / design
    // width; Orientation and FixHeight unset. What the framework starts with.
    static DisplayMetrics fromDirector();

    // The design size and what derives from it; the pixel size stays.
    void setDesignSize(double scale, const platform::Size& size);
    platform::Size size() const { return {width, height}; }
};

// The metrics of the run.
extern DisplayMetrics display;

}  // namespace qorFW
