#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qorFW {

// The package downloader and image fetcher of the run (qor::resourceManager). What is here so
// far is the image fetcher's call, which reports that it is not available yet.
class ResourceManager {
  public:
    // Given the path of the stored picture.
    using ImageDone = std::function<void(const std::string& file)>;
    // Given the address that could not be fetched.
    using ImageFail = std::function<void(const std::string& address)>;

    // Fetches a picture once and stores it under the writable folder's "download/"; a stored
    // picture is handed to `done` at once when `useCache` is set.
    void imgFileDown(std::string_view address, bool useCache, ImageDone done, ImageFail fail);
};

}  // namespace qorFW

namespace qor {
// The downloader of the run; made by the first start-up script.
extern std::shared_ptr<qorFW::ResourceManager> resourceManager;
}  // namespace qor
