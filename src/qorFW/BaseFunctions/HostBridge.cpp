#include "qorFW/BaseFunctions/HostBridge.h"

#include "platform/device/Device.h"

namespace qorFW {

platform::NativeCallResult callHostBridge(std::string_view method, const qor::Value& arguments,
                                          platform::NativeBridge::Callback callback) {
    const std::string_view bridgeClass =
        platform::Device::shared().isIos() ? kIosBridgeClass : kAndroidBridgeClass;
    return platform::NativeBridge::current().callStaticMethod(bridgeClass, method, arguments,
                                                              std::move(callback));
}

}  // namespace qorFW
