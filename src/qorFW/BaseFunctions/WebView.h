#pragma once

#include <string>

#include "platform/core/Value.h"
#include "platform/device/NativeBridge.h"

// The host application's embedded web view, reached through the host bridge.
namespace qorFW {

// A point of the device screen in pixels.
struct ScreenPoint {
    double x = 0;
    double y = 0;
};

// Opens the host's web view over the rectangle from `first` to the opposite corner `second`.
// With `local` set the URL is a resource path, handed over as a file address. The parameters
// (any table or text) go to the host as JSON text. The callback gets one text each time the page
// reports something. True on Android when the host made the call; false otherwise (iOS gives
// nothing back; the desktop has no web view).
bool openWebview(ScreenPoint first, ScreenPoint second, const std::string& url, bool local,
                 const qor::Value& params, platform::NativeBridge::Callback callback);
void closeWebview();

}  // namespace qorFW
