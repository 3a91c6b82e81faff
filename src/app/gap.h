#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/device/PluginProxy.h"

namespace app {

// Set when the desktop substitute is loaded; nothing reads it.
extern std::int64_t C_VERSION;

// The desktop substitute of the native plugin proxy that the desktop start installs as the
// host's object: fixed answers to the queries, and fixed login, payment, share and avatar results
// handed straight to the application controller after a delay. Its framework version is below
// the analytics version, so no analytics call reaches it.
class gap final : public platform::PluginProxy {
  public:
    // Loading the substitute sets C_VERSION and switches the sound on.
    gap();

    // The package name the plugin manager gave.
    std::string packageName;

    std::int64_t getFrameworkVersion() override { return 14032812; }
    void switchPluginXRunEnv(int) override {}
    void setPluginConfig(const qor::Value& pluginList) override;
    void setPackageName(std::string_view name) override { packageName = name; }
    bool loadPlugin(std::string_view name, int kind) override;

    // 2 s later a successful session of the sample player.
    void login(std::string_view sessionType) override;
    void logout_login(std::string_view) override {}
    void logout() override {}
    bool offersUserItemsLogin() const override { return true; }
    // 2 s later: the sample login for flag "login", the reset-done result for "reset".
    void userItemsLogin(const Dictionary& items) override;

    // 6 s later: success with the order as given; the paid order is reported to the address of
    // the setting "DESKTOP_PAID_ORDER_URL" then, when it is set.
    void pay(const Order& order) override;
    // 6 s later: result 7 (the SMS payment failed, another way is offered) for box 8319.
    void paySMS(const Order& order) override;

    // 2 s later a successful share.
    void shareWithItems(const Dictionary& items) override;
    void share(const qor::Value&, const qor::Value&, const qor::Value&) override {}
    // 1 s later the picture "zhaocaimao.png" of the download folder.
    void initHeadFace() override;

    void logEvent(int, std::string_view, std::string_view) override {}
    void jumpToExtend(int, const Order&) override {}

    std::string getVersionName() override { return "1.0.9"; }
    qor::Value getVersionCode() override { return 6; }
    std::int64_t getMilliseconds() override { return 1; }
    qor::Value getSimType() override { return 3; }
    bool getSimStatue() override { return false; }
    std::string getDeviceType() override { return "iPhone"; }
    std::string getDeviceIMEI() override { return "0000"; }
    std::string getDeviceIMSI() override { return "0000"; }
    std::string getMacAddress() override { return {}; }
    std::string getConfigStringParams(const qor::Value&, std::string_view,
                                      std::string_view fallback) override {
        return std::string(fallback);
    }
    std::string getSDKVersion(std::string_view, int) override { return {}; }
    std::string getPluginVersion(std::string_view, int) override { return {}; }

    void StartPushSDK() override {}
    void createToolbar() override {}
    void onExit() override {}
    void enterSocial() override {}
    // The small popup over the current page, which closes itself 3 s after it is bound.
    void copyToClipboard(std::string_view text) override;
    qor::Value callPhone(std::string_view) override { return {}; }
    void openApp(std::string_view) override {}
};

}  // namespace app
