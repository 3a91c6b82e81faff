/*
 * Switches the game between portrait and landscape and derives the design resolution from the
 * frame size. A switch runs in a fixed order: the device is rotated, the frame size is turned to
 * match, and only then is that size read back from the director to work out the scale and the
 * design size. The results go to the director and to the shared `display` record, which also
 * remembers the orientation and the fixed portrait side between calls. The scale helpers at the
 * end read that record, so they depend on a design size having been set.
 */
#include "qorFW/BaseFunctions/Orientation.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "buildGlobals/config.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "qorFW/BaseFunctions/HostBridge.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/PacketDefine.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

constexpr double kPortraitWidth = 640;
constexpr double kPortraitHeight = 1136;
constexpr double kLandscapeWidth = 1136;
constexpr double kSquareWidth = 768;
constexpr double kSquareHeight = 1024;
// Width of the name column of the settings listed after a switch.
constexpr std::size_t kNameColumn = 28;

// The enumerator's own value is sent to the Android host, so renumbering the enumeration would
// change what the host receives.
int orientationNumber(platform::Orientation orientation) {
    return static_cast<int>(orientation);
}

// Does nothing until a page exists. The page does not own its scene, so a scene that is already
// gone is skipped.
void hideCurrentPageScene() {
    if (!gBaseLogic || !gBaseLogic->sceneManager || !gBaseLogic->sceneManager->currentPage) {
        return;
    }
    if (const auto scene = gBaseLogic->sceneManager->currentPage->scene.lock()) {
        scene->setVisible(false);
    }
}

void rotateDevice(platform::Orientation orientation) {
    if (platform::Device::shared().isAndroid()) {
        // The host's answer is only logged: a failed call does not stop the switch, and the frame
        // and design size are still changed.
        const auto result = callHostBridge("changeOrientation",
                                           qor::Value::array({orientationNumber(orientation)}));
        printx("changeOrientation", result.ok, result.value);
        return;
    }
    platform::Director::shared().setOrientation(orientation);
}

// The frame turned to the orientation, set on the director and kept as the pixel size.
void turnFrame(platform::Orientation orientation) {
    auto& director = platform::Director::shared();
    platform::Size frame = director.frameSize();
    const bool portrait = orientation == platform::Orientation::Portrait;
    // Swaps only when the sides disagree with the orientation, so a frame that is already turned
    // is left alone. For portrait, 1920 x 1080 becomes 1080 x 1920, while 1080 x 1920 stays.
    if ((frame.height < frame.width && portrait) || (frame.height >= frame.width && !portrait)) {
        std::swap(frame.width, frame.height);
    }
    director.setFrameSize(frame);
    display.sizeInPixels = frame;
}

void logSetting(std::string_view name, const qor::Value& value) {
    std::string padded(name);
    // Taking the larger size pads short names without cutting names longer than the column.
    padded.resize(std::max(padded.size(), kNameColumn), ' ');
    echoInfo(value.isText() ? "# %s = %s" : "# %s = %0.2f", padded, value);
}

void logDisplay() {
    logSetting("CONFIG_SCREEN_AUTOSCALE", std::string(app::CONFIG_SCREEN_AUTOSCALE));
    logSetting("CONFIG_SCREEN_WIDTH", app::CONFIG_SCREEN_WIDTH);
    logSetting("CONFIG_SCREEN_HEIGHT", app::CONFIG_SCREEN_HEIGHT);
    logSetting("display.widthInPixels", display.sizeInPixels.width);
    logSetting("display.heightInPixels", display.sizeInPixels.height);
    logSetting("display.contentScaleFactor", display.contentScaleFactor);
    logSetting("display.width", display.width);
    logSetting("display.height", display.height);
    logSetting("display.cx", display.cx);
    logSetting("display.cy", display.cy);
    logSetting("display.left", display.left);
    logSetting("display.right", display.right);
    logSetting("display.top", display.top);
    logSetting("display.bottom", display.bottom);
    logSetting("display.c_left", display.c_left);
    logSetting("display.c_right", display.c_right);
    logSetting("display.c_top", display.c_top);
    logSetting("display.c_bottom", display.c_bottom);
    echoInfo("#");
}

// A call for the recorded orientation: only portrait's fixed side may change.
void keepOrientation(platform::Orientation orientation, std::optional<bool> fixHeight) {
    if (orientation != platform::Orientation::Portrait) {
        return;
    }
    // A missing fixHeight counts as false, so repeating a portrait call without it takes a
    // fixed-height screen back to fixed width. When both sides agree nothing is recomputed.
    const bool fixedHeight = display.FixHeight.value_or(false);
    const bool wantsHeight = fixHeight.value_or(false);
    if (fixedHeight && !wantsHeight) {
        changeToPortrait(false);
    } else if (!fixedHeight && wantsHeight) {
        changeToPortrait(true);
    }
}

void applyDesign(double scale, const platform::Size& size) {
    platform::Director::shared().setDesignResolutionSize(size.width, size.height,
                                                         platform::ResolutionPolicy::NoBorder);
    resetDisplay(scale, size);
}

}  // namespace

void setDisplayOrientation(std::optional<platform::Orientation> orientation,
                           std::optional<bool> force, std::optional<bool> fixHeight) {
    printx("setDisplayOrientation",
           orientation ? qor::Value(orientationNumber(*orientation)) : qor::Value());
    if (force) {
        printx("setDisplayOrientation force", *force);
    }
    if (!orientation) {
        return;
    }
    if (!display.FixHeight) {
        display.FixHeight = fixHeight.value_or(false);
    }
    // The first orientation is only recorded, even when forced: no rotation and no design size
    // come from this call.
    if (!display.Orientation) {
        display.Orientation = orientation;
        return;
    }
    const bool forced = force.value_or(false);
    if (*orientation == *display.Orientation && !forced) {
        keepOrientation(*orientation, fixHeight);
        return;
    }
    const bool portrait = *orientation == platform::Orientation::Portrait;
    // An unforced call gets this far only when the orientation differs from the recorded one, so a
    // repeated portrait call does not reload the schema.
    if (portrait && !forced) {
        // Drops what game modules added to the message schema.
        PacketDefine::shared().reload();
    }
    hideCurrentPageScene();
    display.Orientation = orientation;
    auto& director = platform::Director::shared();
    // Everything up to resume() runs with the director paused. A return added in between would
    // leave it paused.
    director.pause();
    rotateDevice(*orientation);
    // Must come before changeToPortrait or changeToLandscape, since both take their scale from the
    // director's frame size.
    turnFrame(*orientation);
    if (portrait) {
        changeToPortrait(fixHeight.value_or(false));
    } else {
        changeToLandscape();
    }
    logDisplay();
    director.resume();
}

void changeToPortrait(bool fixHeight) {
    const platform::Size frame = platform::Director::shared().frameSize();
    printx("changeToPortrait", frame.width, frame.height);
    display.FixHeight = fixHeight;
    if (fixHeight) {
        // The height is pinned and the width follows: a 1280 x 2560 frame gives a scale of about
        // 2.25 and a design size of 568 x 1136.
        const double scale = frame.height / kPortraitHeight;
        applyDesign(scale, {frame.width / scale, kPortraitHeight});
    } else {
        // The width is pinned and the height follows: the same 1280 x 2560 frame gives scale 2 and
        // a design size of 640 x 1280.
        const double scale = frame.width / kPortraitWidth;
        applyDesign(scale, {kPortraitWidth, frame.height / scale});
    }
}

// Leaves display.FixHeight as it was. A 2272 x 1280 frame gives scale 2 and a design size of 1136
// x 640.
void changeToLandscape() {
    const platform::Size frame = platform::Director::shared().frameSize();
    printx("changeToLandscape", frame.width, frame.height);
    const double scale = frame.width / kLandscapeWidth;
    applyDesign(scale, {kLandscapeWidth, frame.height / scale});
}

// The check is a negated "all above zero", so a NaN is refused as well as zero and negative
// values.
void resetDisplay(double scale, const platform::Size& size) {
    // The scale and both sides divide the layouts and the screen ratio.
    if (!(scale > 0 && size.width > 0 && size.height > 0)) {
        echoError("resetDisplay: the design size %s x %s at the scale %s is refused", size.width,
                  size.height, scale);
        return;
    }
    display.setDesignSize(scale, size);
}

double fixScreenScale(std::optional<double> value) {
    double referenceWidth = kPortraitWidth;
    double referenceHeight = kPortraitHeight;
    // Landscape sizes fall in this branch too: 1136 x 640 has a ratio of about 0.56 and is
    // measured against 768 x 1024, giving min(1.48, 0.625) = 0.625. A size of 640 x 1280 has ratio
    // 2 and gives min(1, 1.13) = 1.
    if (display.height / display.width <= 1.5) {
        referenceWidth = kSquareWidth;
        referenceHeight = kSquareHeight;
        if (value) {
            return *value;
        }
    }
    const double widthScale = display.width / referenceWidth;
    const double heightScale = display.height / referenceHeight;
    if (widthScale < heightScale) {
        printx("set widthScale", widthScale);
        return widthScale;
    }
    printx("set heightScale", heightScale);
    return heightScale;
}

bool isScreenSquare() {
    // 640 x 960 is exactly 1.5 and still counts as square; 1136 x 640 at about 0.56 does not.
    const double ratio = display.height / display.width;
    return ratio > 0.7 && ratio <= 1.5;
}

}  // namespace qorFW
