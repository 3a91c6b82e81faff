#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/PluginProxy.h"

namespace testing_support {

// A plugin proxy that records every call, in order, and answers the queries from fields the test
// sets. Records and dictionaries handed in are kept as they came.
class RecordingPluginProxy final : public platform::PluginProxy {
  public:
    struct Call {
        std::string name;
        // The texts of the plain arguments, in order.
        std::vector<std::string> arguments;
        // A record or dictionary argument; nil when there was none.
        qor::Value record;
        // Whether `record` came as a dictionary of texts rather than as the record itself.
        bool dictionary = false;
    };

    // Installs a fresh recording proxy as the host's for the life of a test, then puts the
    // previous one back.
    class Installed {
      public:
        Installed();
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
        RecordingPluginProxy& proxy() { return *proxy_; }
        RecordingPluginProxy* operator->() { return proxy_.get(); }

      private:
        std::shared_ptr<RecordingPluginProxy> proxy_;
        std::shared_ptr<platform::PluginProxy> previous_;
    };

    // Answers of the queries.
    std::int64_t frameworkVersion = 14042901;
    std::int64_t milliseconds = 0;
    bool userItemsLoginOffered = true;
    bool loadSucceeds = true;
    qor::Value simType = 0;
    bool simPresent = false;
    std::string versionName = "1.0.1";
    qor::Value versionCode = "7";
    std::string deviceType = "desktop";
    std::string imei = "000000000000000";
    std::string imsi = "000000000000000";
    std::string macAddress = "00:00:00:00:00:00";
    std::string configString = "config";

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(std::string_view name) const;
    // The names of the calls, in order, joined by spaces.
    std::string callNames() const;
    void clear() { calls_.clear(); }

    std::int64_t getFrameworkVersion() override;
    void switchPluginXRunEnv(int environment) override;
    void setPluginConfig(const qor::Value& pluginList) override;
    void setPackageName(std::string_view packageName) override;
    bool loadPlugin(std::string_view name, int kind) override;
    void login(std::string_view sessionType) override;
    void logout_login(std::string_view sessionType) override;
    void logout() override;
    bool offersUserItemsLogin() const override { return userItemsLoginOffered; }
    void userItemsLogin(const Dictionary& items) override;
    void pay(const Order& order) override;
    void paySMS(const Order& order) override;
    void shareWithItems(const Dictionary& items) override;
    void share(const qor::Value& first, const qor::Value& second, const qor::Value& third) override;
    void initHeadFace() override;
    void logEvent(int kind, std::string_view eventId, std::string_view text) override;
    void jumpToExtend(int pageKind, const Order& parameters) override;
    std::string getVersionName() override;
    qor::Value getVersionCode() override;
    std::int64_t getMilliseconds() override;
    qor::Value getSimType() override;
    bool getSimStatue() override;
    std::string getDeviceType() override;
    std::string getDeviceIMEI() override;
    std::string getDeviceIMSI() override;
    std::string getMacAddress() override;
    std::string getConfigStringParams(const qor::Value& value, std::string_view key,
                                      std::string_view fallback) override;
    std::string getSDKVersion(std::string_view pluginName, int kind) override;
    std::string getPluginVersion(std::string_view pluginName, int kind) override;
    void StartPushSDK() override;
    void createToolbar() override;
    void onExit() override;
    void enterSocial() override;
    void copyToClipboard(std::string_view text) override;
    qor::Value callPhone(std::string_view number) override;
    void openApp(std::string_view address) override;

  private:
    void record(std::string name, std::vector<std::string> arguments = {});
    void recordOrder(std::string name, std::vector<std::string> arguments, const Order& order);
    void recordDictionary(std::string name, const Dictionary& dictionary);

    std::vector<Call> calls_;
};

}  // namespace testing_support
