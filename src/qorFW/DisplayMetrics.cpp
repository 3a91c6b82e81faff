#include "qorFW/DisplayMetrics.h"

namespace qorFW {

DisplayMetrics display;

DisplayMetrics DisplayMetrics::fromDirector() {
    const auto& director = platform::Director::shared();
    DisplayMetrics metrics;
    const platform::Size design = director.designResolutionSize();
    metrics.sizeInPixels = director.frameSize();
    metrics.setDesignSize(metrics.sizeInPixels.width / design.width, design);
    return metrics;
}

void DisplayMetrics::setDesignSize(double scale, const platform::Size& size) {
    contentScaleFactor = scale;
    width = size.width;
    height = size.height;
    cx = width / 2;
    cy = height / 2;
    left = 0;
    right = width;
    top = height;
    bottom = 0;
    c_left = -width / 2;
    c_right = width / 2;
    c_top = height / 2;
    c_bottom = -height / 2;
}

}  // namespace qorFW
