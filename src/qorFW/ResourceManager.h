#pragma once

namespace qorFW {

// The package downloader and image fetcher of the client. What is here so far is what the
// start-up reads of it: the network state sampled when it is made, and the lazy downloads,
// which report that they are not available yet.
class ResourceManager {
  public:
    // Samples the device's reachability and wifi; both are always true on the desktop.
    ResourceManager();

    // Internet reachable, and local wifi available.
    bool netState = false;
    bool wifiState = false;

    // Fetches, checks and unpacks every stored lazy package.
    void startLazyDownload();
};

}  // namespace qorFW
