#include "qorFW/ResourceManager.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace qorFW {

ResourceManager::ResourceManager()
    : netState(platform::Device::shared().isNetworkReachable()),
      wifiState(platform::Device::shared().isWifi()) {}

void ResourceManager::startLazyDownload() {
    platform::Log::error("ResourceManager:startLazyDownload is not available yet");
}

}  // namespace qorFW
