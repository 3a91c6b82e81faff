#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the client knows of the device it runs on. The platform name is injectable so that the
// system's Android and iOS branches can be reached on the desktop; the desktop is always
// reachable over wifi unless told otherwise.
class Device {
  public:
    static constexpr std::string_view kAndroid = "android";
    static constexpr std::string_view kIos = "ios";
    static constexpr std::string_view kDesktop = "desktop";

    const std::string& platformName() const { return platformName_; }
    void setPlatformName(std::string_view name) { platformName_ = name; }
    bool isAndroid() const { return platformName_ == kAndroid; }
    bool isIos() const { return platformName_ == kIos; }

    bool isNetworkReachable() const { return networkReachable_; }
    void setNetworkReachable(bool reachable) { networkReachable_ = reachable; }
    bool isWifi() const { return wifi_; }
    void setWifi(bool wifi) { wifi_ = wifi; }

    // The desktop has no browser hand-over: the address is logged and kept in openedUrls().
    // True when the address was taken.
    bool openUrl(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // Back to the desktop: platform name, reachable over wifi, no opened addresses.
    void reset();

    static Device& shared();

  private:
    std::string platformName_{kDesktop};
    bool networkReachable_ = true;
    bool wifi_ = true;
    std::vector<std::string> openedUrls_;
};

}  // namespace platform
