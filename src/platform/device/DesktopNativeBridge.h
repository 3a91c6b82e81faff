#pragma once

#include "platform/device/NativeBridge.h"

namespace platform {

// The desktop has no host application behind it: every call fails, never calls its callback,
// and says so in the log. The arguments are not logged.
class DesktopNativeBridge final : public NativeBridge {
  public:
    NativeCallResult callStaticMethod(std::string_view className, std::string_view methodName,
                                      const qor::Value& arguments, Callback callback) override;
};

}  // namespace platform
