#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qorFW {

// The package downloader and image fetcher of the run (qor::resourceManager). What is here so
// far is the network state the start-up reads, sampled when it is made, and the calls of the
// image fetcher and the lazy downloads, which report that they are not available yet.
class ResourceManager {
  public:
    // Given the path of the stored picture.
    using ImageDone = std::function<void(const std::string& file)>;
    // Given the address that could not be fetched.
    using ImageFail = std::function<void(const std::string& address)>;

    // Samples the device's reachability and wifi; both are always true on the desktop.
    ResourceManager();

    // Internet reachable, and local wifi available.
    bool netState = false;
    bool wifiState = false;

    // Fetches a picture once and stores it under the writable folder's "download/"; a stored
    // picture is handed to `done` at once when `useCache` is set.
    void imgFileDown(std::string_view address, bool useCache, ImageDone done, ImageFail fail);
    // Fetches, checks and unpacks every stored lazy package.
    void startLazyDownload();
};

}  // namespace qorFW

namespace qor {
// The downloader of the run; made by the first start-up script and kept by the second.
extern std::shared_ptr<qorFW::ResourceManager> resourceManager;
}  // namespace qor
