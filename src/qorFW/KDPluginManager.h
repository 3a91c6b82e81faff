#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "buildGlobals/Distributions.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "platform/device/PluginProxy.h"

namespace platform {
class Sprite;
struct HttpResult;
}  // namespace platform

namespace qorFW {

class BaseLogic;

// The client's wrapper of the native plugin proxy: the distribution flags (the build's defaults
// with the host configuration laid over them), the host's plugin list and the tables derived
// from it, the loading passes, and the sessions, payments, shares, analytics and device queries
// that go through the loaded plugins. Results come back through the global result callbacks;
// nothing here waits for them. Made with std::make_shared by its controller; every method runs
// on the main thread and may be called from inside a callback.
class KDPluginManager : public platform::EventDispatcher,
                        public std::enable_shared_from_this<KDPluginManager> {
  public:
    // The framework version from which the analytics service is reached.
    static constexpr std::int64_t kAnalyticsVersion = platform::PluginProxy::kAnalyticsVersion;

    // Makes the desktop substitute of the plugin proxy that a build with SKIP_PLUGIN set uses in
    // place of the installed proxy; the app's entry installs it at start, nullptr takes it out.
    using SkipPluginProxy = std::function<std::shared_ptr<platform::PluginProxy>()>;
    static void installSkipPluginProxy(SkipPluginProxy maker);

    explicit KDPluginManager(std::weak_ptr<BaseLogic> controller = {});
    ~KDPluginManager() override;

    // Configuration, flags and plugin loading.
    std::int64_t getFrameworkVersion();
    // The flags, then the plugin list and its tables; hands the list to the proxy.
    void loadPluginsConfig();
    // The flags only: the defaults with config.plist's "config" dictionary laid over them.
    void loadConfigPlist();
    void loadPlatformPlugins();
    void loadSessionPlugins();
    void loadPlugins();
    std::string replaceText(std::string_view text) const;
    // The full path of the picture file the flag names; nothing when there is none.
    std::optional<std::string> getLogoFile(std::string_view key) const;
    // Gives the sprite the picture of the flag's file, keeping its shown size; true when it
    // now shows it.
    bool replacelogo(std::string_view key, const std::shared_ptr<platform::Sprite>& sprite);
    // With the flag onlineConfig true, fetches the online configuration into m_strOnlineConfig.
    void refreshConfig();
    qor::Value getConfigParams(const qor::Value& value, std::string_view key,
                               const qor::Value& fallback) const;
    std::string getConfigStringParams(const qor::Value& value, std::string_view key,
                                      std::string_view fallback);
    // Offered to game modules; they do nothing.
    void purgeKDPluginManager() {}
    void unloadPlugins() {}
    void startSession() {}
    void stopSession() {}

    // Sessions.
    void sessionLogin(const std::string& name);
    void sessionLogout();
    void userItemsLogin(const qor::Value& items);

    // Payments.
    void pay(const qor::Value& chest);
    void paySMS(const qor::Value& chest);

    // Sharing, pages and native services.
    void initHeadFace();
    void shareWithItems(const qor::Value& items);
    void share(const qor::Value& first, const qor::Value& second, const qor::Value& third);
    void jumpToExtend(int pageKind, const qor::Value& parameters);
    void copyToClipboard(std::string_view text);
    qor::Value callPhone(std::string_view number);
    void StartPushSDK();
    void createToolbar();
    void confirmExit();
    void enterSocial();

    // Device and app queries, asked of the proxy at every call.
    qor::Value getSimType();
    bool getSimStatue();
    std::string getDeviceType();
    std::string getDeviceIMEI();
    std::string getDeviceIMSI();
    std::string getMacAddress();
    // {version_name, version_code (a number)}.
    qor::Value getVersionInfo();

    // Analytics: every event ends in logEventC, which sends nothing below kAnalyticsVersion.
    void logEventC(int kind, std::string_view eventId, std::string_view text);
    void logEvent(std::string_view eventId);
    void logEventKV(std::string_view eventId, const qor::Value& table);
    void logEventDuration(std::string_view eventId, double milliseconds);
    void logEventLabelDuration(std::string_view eventId, std::string_view label,
                               double milliseconds);
    void logEventBegin(std::string_view eventId);
    void logEventEnd(std::string_view eventId);
    void logEventLabelBegin(std::string_view eventId, std::string_view label);
    void logEventLabelEnd(std::string_view eventId, std::string_view label);
    // Timed events on the proxy's millisecond clock. An End leaves its start in place; an End
    // without its Begin sends nothing.
    void logEventMyBegin(std::string_view eventId);
    void logEventLabelDurationMyBegin(std::string_view eventId);
    void logEventMyEnd(std::string_view eventId);
    void logEventLabelDurationMyEnd(std::string_view eventId, std::string_view label);
    void logEventLabelMyBegin(std::string_view eventId, std::string_view label);
    void logEventLabelMyEnd(std::string_view eventId, std::string_view label);
    // A two-level table: one event group_key {__ct__: value} for each entry.
    void logEventDurationTable(const qor::Value& table);

    std::shared_ptr<platform::PluginProxy> pluginProxy;
    std::int64_t frameworkVersion = 0;
    bool m_bPlatformLogined = false;
    bool hasSocial = false;
    app::Distributions distributions;
    // Plugin name to the map of its list keys to their texts.
    qor::Value pluginConfigs;
    // Pay channel id to {pluginName, znName} of a store pay plugin.
    qor::Value allIApTyp;
    // Usable SMS pay plugins: {mid, pluginName, simTyp, needConfirm, znName}, in list order.
    qor::Value allIAPSmsType;
    std::string IAPType;
    std::string IAPSmsType;
    qor::Value IAPSmsNeedConfirm;
    // Login plugin name to its pluginConfigs entry, and the same entries in list order.
    qor::Value allLoginTyp;
    qor::Value allLoginTypArr;
    // How many session plugins are offered.
    std::int64_t loginTypNum = 0;
    std::string packetName;
    qor::Value m_strOnlineConfig;
    bool m_bLastOnlineConfig = false;
    // The session plugin of the current login.
    std::string sessionType;
    // The SMS pay plugin loaded by the first paySMS; empty until then.
    std::string s_pPurchaseSms;
    // Analytics start times: event id to label to milliseconds ("main" without a label).
    qor::Value allTimers;

  private:
    std::shared_ptr<BaseLogic> controller() const;
    // The proxy, or nullptr with a log line naming the operation that needed it.
    platform::PluginProxy* proxyFor(std::string_view operation) const;
    void readPluginList(const qor::Value& list);
    void addPluginEntry(const std::string& name, const qor::Value& entry);
    void addSmsPlugin(const std::string& name, const qor::Value& entry);
    void choosePayPlugin(const std::string& lastPayPlugin);
    void runLoadingPass(std::string_view packageName, const qor::Value& names);
    void loadPluginsOfKind(int kind);
    void prepareSession(const std::string& name);
    bool paymentBlocked();
    void releasePayMask();
    bool payOfflineGame(const qor::Value& chest);
    std::string fittingPayPlugin(const qor::Value& chest) const;
    bool rebuildQuickPay(const qor::Value& chest);
    platform::PluginProxy::Order orderFor(const qor::Value& record) const;
    void sendElapsed(std::string_view eventId, const qor::Value& start);
    void takeOnlineConfig(const platform::HttpResult& result);

    std::weak_ptr<BaseLogic> controller_;
};

}  // namespace qorFW
