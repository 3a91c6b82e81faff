#include "platform/device/Device.h"

#include "platform/core/Log.h"

namespace platform {

bool Device::openUrl(std::string_view url) {
    if (url.empty()) {
        Log::error("open URL: no address given");
        return false;
    }
    Log::info("open URL (desktop: not handed to a browser): " + std::string(url));
    openedUrls_.emplace_back(url);
    return true;
}

void Device::reset() {
    *this = Device();
}

Device& Device::shared() {
    static Device device;
    return device;
}

}  // namespace platform
