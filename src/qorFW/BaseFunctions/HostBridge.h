#pragma once

#include <string_view>

#include "platform/core/Value.h"
#include "platform/device/NativeBridge.h"

namespace qorFW {

// The class of the host bridge's static methods on each phone platform.
inline constexpr std::string_view kAndroidBridgeClass = "com/qorvath/utils/NativeBridge";
inline constexpr std::string_view kIosBridgeClass = "NativeBridge";

// Calls a static method of the host bridge class of the running platform.
platform::NativeCallResult callHostBridge(std::string_view method, const qor::Value& arguments,
                                          platform::NativeBridge::Callback callback = nullptr);

}  // namespace qorFW
