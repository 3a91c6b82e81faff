#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Value.h"

namespace platform {

// The host application's single native object through which the client loads native plugins by
// name and kind and uses them: login sessions, store and SMS payment, sharing, the avatar picker,
// analytics, push and device facts. Login, payment, share and avatar results come back later, on
// the main thread, through the global result callbacks, each given one JSON text; nothing here
// returns them. On the desktop a substitute stands in for the host's object.
class PluginProxy {
  public:
    // A record handed to the host: one text per scalar field; nested tables are left out.
    using Dictionary = std::map<std::string, std::string, std::less<>>;
    // What pay, paySMS and jumpToExtend receive: the record itself on the desktop, a
    // dictionary of texts elsewhere.
    using Order = std::variant<qor::Value, Dictionary>;

    // Analytics needs at least this framework version, remote size queries kRemoteSizeVersion.
    static constexpr std::int64_t kAnalyticsVersion = 14042901;
    static constexpr std::int64_t kRemoteSizeVersion = 14061101;

    virtual ~PluginProxy() = default;

    // The installed instance; empty when the host offers none.
    static std::shared_ptr<PluginProxy> getInstance();
    // Installs the host's object (or a substitute); nullptr removes it.
    static void install(std::shared_ptr<PluginProxy> proxy);

    // Makes a dictionary of a record: each field that is not a table becomes its text.
    static Dictionary toDictionary(const qor::Value& record);

    virtual std::int64_t getFrameworkVersion() = 0;
    // The server environment, 0 to 3; plugins use it from then on.
    virtual void switchPluginXRunEnv(int environment) = 0;
    // The plugin list as read; comes before any loadPlugin.
    virtual void setPluginConfig(const qor::Value& pluginList) = 0;
    virtual void setPackageName(std::string_view packageName) = 0;
    // Readies the plugin of that name and kind; true when it is ready.
    virtual bool loadPlugin(std::string_view name, int kind) = 0;

    // Session plugins: the result comes through onSessionResult.
    virtual void login(std::string_view sessionType) = 0;
    virtual void logout_login(std::string_view sessionType) = 0;
    virtual void logout() = 0;
    // The phone-account login is offered by some hosts only.
    virtual bool offersUserItemsLogin() const = 0;
    virtual void userItemsLogin(const Dictionary& items) = 0;

    // Pays through the store plugin loaded last, or the SMS plugin; the result comes through
    // onPayResult.
    virtual void pay(const Order& order) = 0;
    virtual void paySMS(const Order& order) = 0;

    // The result comes through onShareResult.
    virtual void shareWithItems(const Dictionary& items) = 0;
    virtual void share(const qor::Value& first, const qor::Value& second,
                       const qor::Value& third) = 0;
    // Opens the avatar picker; the result comes through onHeadImageResult.
    virtual void initHeadFace() = 0;

    // Kinds 0 to 7: plain, key-value, duration, labelled duration, begin, end, labelled begin,
    // labelled end.
    virtual void logEvent(int kind, std::string_view eventId, std::string_view text) = 0;
    virtual void jumpToExtend(int pageKind, const Order& parameters) = 0;

    virtual std::string getVersionName() = 0;
    // A number or a numeric text.
    virtual qor::Value getVersionCode() = 0;
    virtual std::int64_t getMilliseconds() = 0;
    // 0 no SIM, 1 China Mobile, 2 China Unicom, 3 China Telecom; a number or a numeric text.
    virtual qor::Value getSimType() = 0;
    virtual bool getSimStatue() = 0;
    virtual std::string getDeviceType() = 0;
    virtual std::string getDeviceIMEI() = 0;
    virtual std::string getDeviceIMSI() = 0;
    virtual std::string getMacAddress() = 0;
    virtual std::string getConfigStringParams(const qor::Value& value, std::string_view key,
                                              std::string_view fallback) = 0;
    virtual std::string getSDKVersion(std::string_view pluginName, int kind) = 0;
    virtual std::string getPluginVersion(std::string_view pluginName, int kind) = 0;

    virtual void StartPushSDK() = 0;
    virtual void createToolbar() = 0;
    virtual void onExit() = 0;
    virtual void enterSocial() = 0;
    virtual void copyToClipboard(std::string_view text) = 0;
    virtual qor::Value callPhone(std::string_view number) = 0;
    virtual void openApp(std::string_view address) = 0;
};

}  // namespace platform
