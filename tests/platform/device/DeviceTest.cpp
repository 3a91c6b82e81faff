/*
 * Checks the shared device object that tells the platform and network state and opens addresses.
 * On the desktop it starts from fixed defaults, which tests may override through setters, and it
 * keeps a list of the addresses it was asked to open. Because the object is shared by all tests,
 * reset has to bring back the defaults and empty that list.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using platform::Device;

namespace {

class DeviceTest : public ::testing::Test {
  protected:
    // Runs after each test, even a failed one, so an injected platform doesn't leak into the next.
    ~DeviceTest() override { Device::shared().reset(); }

    Device& device() { return Device::shared(); }
    testing_support::LogCapture log_;
};

}  // namespace

TEST_F(DeviceTest, TheDesktopIsReachableOverWifi) {
    EXPECT_EQ(device().platformName(), "desktop");
    EXPECT_FALSE(device().isAndroid());
    EXPECT_FALSE(device().isIos());
    EXPECT_TRUE(device().isNetworkReachable());
    EXPECT_TRUE(device().isWifi());
}

TEST_F(DeviceTest, ThePlatformAndTheNetworkAreInjectable) {
    device().setPlatformName(Device::kAndroid);
    EXPECT_TRUE(device().isAndroid());
    device().setPlatformName(Device::kIos);
    EXPECT_TRUE(device().isIos());
    EXPECT_EQ(device().platformName(), "ios");
    device().setNetworkReachable(false);
    device().setWifi(false);
    EXPECT_FALSE(device().isNetworkReachable());
    EXPECT_FALSE(device().isWifi());

    device().reset();
    EXPECT_EQ(device().platformName(), Device::kDesktop);
    EXPECT_TRUE(device().isNetworkReachable());
    EXPECT_TRUE(device().isWifi());
}

TEST_F(DeviceTest, TheUrlOpenerRecordsWhatItWasAsked) {
    EXPECT_TRUE(device().openUrl("https://example.com/app.apk"));
    EXPECT_TRUE(device().openUrl("itms-apps://itunes.apple.com/app/id1"));
    EXPECT_FALSE(device().openUrl(""));
    // The empty address was refused and left no entry, so two of three calls are listed.
    EXPECT_EQ(device().openedUrls(),
              (std::vector<std::string>{"https://example.com/app.apk",
                                        "itms-apps://itunes.apple.com/app/id1"}));
    EXPECT_TRUE(log_.contains("https://example.com/app.apk"));
    device().reset();
    EXPECT_TRUE(device().openedUrls().empty());
}
