#include "platform/device/DesktopNativeBridge.h"

#include "platform/core/Log.h"

namespace platform {

NativeCallResult DesktopNativeBridge::callStaticMethod(std::string_view className,
                                                       std::string_view methodName,
                                                       const qor::Value&, Callback) {
    Log::error("host bridge: " + std::string(className) + "." + std::string(methodName) +
               " is not available on the desktop");
    return {};
}

}  // namespace platform
