#include "platform/device/NativeBridge.h"

#include "platform/device/DesktopNativeBridge.h"

namespace platform {
namespace {

std::shared_ptr<NativeBridge>& slot() {
    static std::shared_ptr<NativeBridge> bridge = std::make_shared<DesktopNativeBridge>();
    return bridge;
}

}  // namespace

NativeBridge& NativeBridge::current() {
    return *slot();
}

std::shared_ptr<NativeBridge> NativeBridge::install(std::shared_ptr<NativeBridge> bridge) {
    auto previous = std::move(slot());
    slot() = bridge ? std::move(bridge) : std::make_shared<DesktopNativeBridge>();
    return previous;
}

}  // namespace platform
