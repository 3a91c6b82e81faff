#include "qorFW/ResourceManager.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace qor {
std::shared_ptr<qorFW::ResourceManager> resourceManager;
}  // namespace qor

namespace qorFW {

ResourceManager::ResourceManager()
    : netState(platform::Device::shared().isNetworkReachable()),
      wifiState(platform::Device::shared().isWifi()) {}

void ResourceManager::imgFileDown(std::string_view address, bool, ImageDone, ImageFail) {
    echoError("ResourceManager:imgFileDown is not available yet (%s)", address);
}

void ResourceManager::startLazyDownload() {
    platform::Log::error("ResourceManager:startLazyDownload is not available yet");
}

}  // namespace qorFW
