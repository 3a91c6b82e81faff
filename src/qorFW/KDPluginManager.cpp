#include "qorFW/KDPluginManager.h"

#include <array>
#include <utility>
#include <vector>

#include "buildGlobals/config.h"
#include "buildGlobals/distribution.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/storage/Files.h"
#include "platform/storage/Plist.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/ConsoleGameLogic.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/LogEventDefine.h"

namespace qorFW {
namespace {

constexpr std::string_view kConfigFile = "config.plist";
constexpr std::string_view kCommonPluginList = "plugins.plist";
constexpr double kLoginDelay = 0.5;
constexpr double kOnlineConfigTimeout = 20.0;

// The list keys of the host configuration, and the flag each one fills.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kListKeys = {{
    {"replace_text", "textstr"},
    {"trumpet_fliter_words", "trumpetFilterWords"},
    {"server_fliter_words", "serverFliterWords"},
    {"iosreview_gameid_fliter", "iosreviewGameIdFilter"},
    {"ply_fliter_uids", "plyFliterUids"},
}};

// "replace_text" items are from:to; an item without a to-part is skipped.
qor::Value replacementPairs(std::string_view text) {
    qor::Value pairs = qor::Value::table();
    for (const auto& item : split(text, "|")) {
        const auto parts = split(item, ":");
        if (parts.size() >= 2) {
            pairs[parts[0]] = parts[1];
        }
    }
    return pairs;
}

qor::Value wordList(std::string_view text) {
    qor::Value list = qor::Value::table();
    for (const auto& word : split(text, "|")) {
        list.push(word);
    }
    return list;
}

// The host writes "1" and "0" for its switches; any other value stays as written.
qor::Value hostFlagValue(const qor::Value& value) {
    const qor::Value number = value.toNumber();
    if (!number.isNil() && number.asNumber() == 1) {
        return true;
    }
    if (!number.isNil() && number.asNumber() == 0) {
        return false;
    }
    return value;
}

bool readsAsOne(const qor::Value& value) {
    const qor::Value number = value.toNumber();
    return !number.isNil() && number.asNumber() == 1;
}

int kindOf(const qor::Value& entry) {
    const qor::Value number = entry["type"].toNumber();
    return number.isInteger() ? static_cast<int>(number.asInteger()) : 0;
}

// A fresh map of a plugin entry's keys to their texts.
qor::Value pluginEntry(const qor::Value& entry) {
    qor::Value copy = qor::Value::table();
    entry.forEach([&copy](const qor::Value& key, const qor::Value& value) {
        if (!value.isTable()) {
            copy.set(key, value.toText());
        }
    });
    return copy;
}

qor::Value textOrEmpty(const qor::Value& value) {
    return value.isNil() ? qor::Value("") : qor::Value(value.toText());
}

bool isDesktop() {
    const auto& device = platform::Device::shared();
    return !device.isAndroid() && !device.isIos();
}

qor::Value elapsedRecord(double milliseconds) {
    return qor::Value::record({{"__ct__", milliseconds}});
}

std::string jsonText(const qor::Value& value) {
    const auto written = qor::toJson(value);
    if (!written.ok) {
        echoError("analytics value cannot be written as JSON: %s", written.error);
    }
    return written.text;
}

KDPluginManager::SkipPluginProxy& skipPluginProxy() {
    static KDPluginManager::SkipPluginProxy maker;
    return maker;
}

}  // namespace

void KDPluginManager::installSkipPluginProxy(SkipPluginProxy maker) {
    skipPluginProxy() = std::move(maker);
}

KDPluginManager::KDPluginManager(std::weak_ptr<BaseLogic> controller)
    : pluginConfigs(qor::Value::table()),
      allIApTyp(qor::Value::table()),
      allIAPSmsType(qor::Value::table()),
      IAPSmsNeedConfirm(0),
      allLoginTyp(qor::Value::table()),
      allLoginTypArr(qor::Value::table()),
      allTimers(qor::Value::table()),
      controller_(std::move(controller)) {
    if (app::SKIP_PLUGIN) {
        pluginProxy = skipPluginProxy() ? skipPluginProxy()() : nullptr;
        frameworkVersion = 0;
    } else {
        pluginProxy = platform::PluginProxy::getInstance();
        getFrameworkVersion();
    }
    if (auto* proxy = proxyFor("switchPluginXRunEnv")) {
        proxy->switchPluginXRunEnv(app::PLUGIN_ENV);
    }
}

KDPluginManager::~KDPluginManager() = default;

std::shared_ptr<BaseLogic> KDPluginManager::controller() const {
    auto logic = controller_.lock();
    if (!logic) {
        echoError("KDPluginManager: no application controller");
    }
    return logic;
}

platform::PluginProxy* KDPluginManager::proxyFor(std::string_view operation) const {
    if (!pluginProxy) {
        echoError("KDPluginManager: no plugin proxy for %s", operation);
    }
    return pluginProxy.get();
}

std::int64_t KDPluginManager::getFrameworkVersion() {
    if (auto* proxy = proxyFor("getFrameworkVersion")) {
        frameworkVersion = proxy->getFrameworkVersion();
    }
    return frameworkVersion;
}

// ---- Flags and the plugin list

void KDPluginManager::loadConfigPlist() {
    distributions = app::Distributions(app::distribution());
    for (const auto& [key, flag] : kListKeys) {
        distributions.set(flag, qor::Value::table());
    }
    const auto path = platform::Files::shared().fullPathFor(kConfigFile);
    if (!path) {
        echoError("%s not exists; the build's flags are kept", kConfigFile);
        return;
    }
    const auto read = platform::Plist::readFile(*path);
    const qor::Value config = read.value["config"];
    if (!read.ok || !config.isTable()) {
        echoError("%s holds no \"config\" dictionary", kConfigFile);
        return;
    }
    config.forEach([this](const qor::Value& key, const qor::Value& value) {
        const std::string name = key.toText();
        for (const auto& [listKey, flag] : kListKeys) {
            if (name != listKey) {
                continue;
            }
            distributions.set(name, value);
            if (value.isText() && !value.asText().empty()) {
                distributions.set(flag, name == "replace_text" ? replacementPairs(value.asText())
                                                               : wordList(value.asText()));
            }
            return;
        }
        distributions.set(name, hostFlagValue(value));
    });
}

void KDPluginManager::loadPluginsConfig() {
    loadConfigPlist();
    IAPSmsType.clear();
    IAPType.clear();
    allIAPSmsType = qor::Value::table();
    allIApTyp = qor::Value::table();

    const auto& device = platform::Device::shared();
    const std::string platformList = device.isIos() ? "plugins.ios.plist" : "plugins.android.plist";
    auto path = platform::Files::shared().fullPathFor(platformList);
    if (!path) {
        echoInfo("%s not exists", platformList);
        path = platform::Files::shared().fullPathFor(kCommonPluginList);
    }
    qor::Value list = qor::Value::table();
    if (!path) {
        echoError("%s not exists; no plugins are listed", kCommonPluginList);
    } else {
        const auto read = platform::Plist::readFile(*path);
        if (!read.ok || !read.value.isTable()) {
            echoError("%s is not a plugin list: %s", *path, read.error);
        } else {
            list = read.value;
        }
    }
    readPluginList(list);
    if (auto* proxy = proxyFor("setPluginConfig")) {
        proxy->setPluginConfig(list);
    }
}

void KDPluginManager::readPluginList(const qor::Value& list) {
    const qor::Value listedPackage = list["game"][1]["PacketName"];
    if (platform::Device::shared().isAndroid()) {
        const auto logic = controller();
        packetName = logic ? logic->getChannelName("ChannelName").asText() : std::string();
    } else {
        packetName = listedPackage.asText();
    }
    pluginConfigs = qor::Value::table();
    allLoginTyp = qor::Value::table();
    allLoginTypArr = qor::Value::table();
    loginTypNum = 0;

    std::string lastPayPlugin;
    bool hasWeiXin = false;
    const qor::Value plugins = list["plugins"];
    for (std::int64_t i = 1; i <= plugins.length(); ++i) {
        const qor::Value entry = plugins[i];
        const std::string name = entry["name"].toText();
        addPluginEntry(name, entry);
        if (kindOf(entry) == app::kPluginIAP) {
            lastPayPlugin = name;
        }
        hasWeiXin = hasWeiXin || name == "SocialWeiXin";
    }
    choosePayPlugin(lastPayPlugin);
    if (!hasWeiXin) {
        distributions.set("closeShareTask", true);
    }
}

void KDPluginManager::addPluginEntry(const std::string& name, const qor::Value& entry) {
    const qor::Value config = pluginEntry(entry);
    pluginConfigs[name] = config;
    switch (kindOf(entry)) {
        case app::kPluginIAP: {
            const qor::Value mid = entry["mid"].toNumber();
            if (!mid.isNil()) {
                allIApTyp.set(mid, qor::Value::record({{"pluginName", name},
                                                       {"znName", textOrEmpty(entry["znName"])}}));
            }
            break;
        }
        case app::kPluginIAPSms:
            addSmsPlugin(name, entry);
            break;
        case app::kPluginSession:
            allLoginTyp[name] = config;
            allLoginTypArr.push(config);
            ++loginTypNum;
            break;
        default:
            break;
    }
}

void KDPluginManager::addSmsPlugin(const std::string& name, const qor::Value& entry) {
    IAPSmsType = name;
    const qor::Value mid = entry["mid"].toNumber();
    if (mid.isNil()) {
        return;
    }
    const qor::Value carrier = entry["SmsTyp"].toNumber();
    if (carrier.isNil()) {
        echoError("SMS pay plugin %s names no carrier; it is left out", name);
        return;
    }
    const std::int64_t sim = carrier.asInteger();
    const bool usable = sim == 0 || (sim == 1 && distributions.isSet("yidong_sms")) ||
                        (sim == 2 && distributions.isSet("liantong_sms")) ||
                        (sim == 3 && distributions.isSet("dianxin_sms"));
    if (!usable) {
        return;
    }
    const qor::Value confirm = entry["needConfirm"].toNumber();
    const qor::Value needConfirm = confirm.isNil() ? qor::Value(0) : confirm;
    allIAPSmsType.push(qor::Value::record({{"mid", mid},
                                           {"pluginName", name},
                                           {"simTyp", carrier},
                                           {"needConfirm", needConfirm},
                                           {"znName", textOrEmpty(entry["znName"])}}));
    IAPSmsNeedConfirm = needConfirm;
}

void KDPluginManager::choosePayPlugin(const std::string& lastPayPlugin) {
    const std::int64_t chosen = platform::Preferences::shared().getInteger("UserPayMid", -1);
    const qor::Value entry = allIApTyp.get(qor::Value(chosen));
    IAPType = entry.isTable() ? entry["pluginName"].asText() : lastPayPlugin;
}

// ---- Loading passes

void KDPluginManager::runLoadingPass(std::string_view packageName, const qor::Value& names) {
    auto* proxy = proxyFor("loadPlugin");
    if (proxy == nullptr) {
        return;
    }
    proxy->switchPluginXRunEnv(app::PLUGIN_ENV);
    proxy->setPackageName(packageName);
    names.forEach([this, proxy](const qor::Value&, const qor::Value& name) {
        proxy->loadPlugin(name.asText(), kindOf(pluginConfigs[name.asText()]));
    });
    proxy->switchPluginXRunEnv(app::PLUGIN_ENV);
}

void KDPluginManager::loadPlatformPlugins() {
    qor::Value names = qor::Value::table();
    pluginConfigs.forEach([&names](const qor::Value& name, const qor::Value& entry) {
        if (kindOf(entry) == app::kPluginPlatform) {
            names.push(name);
        }
    });
    runLoadingPass(packetName, names);
}

void KDPluginManager::loadSessionPlugins() {
    qor::Value names = qor::Value::table();
    pluginConfigs.forEach([&names](const qor::Value& name, const qor::Value& entry) {
        if (kindOf(entry) == app::kPluginSession) {
            names.push(name);
        }
    });
    runLoadingPass(packetName, names);
}

void KDPluginManager::loadPlugins() {
    hasSocial = false;
    qor::Value names = qor::Value::table();
    pluginConfigs.forEach([this, &names](const qor::Value& name, const qor::Value& entry) {
        const int kind = kindOf(entry);
        hasSocial = hasSocial || kind == app::kPluginSocial;
        if (readsAsOne(entry["default"]) || kind == app::kPluginSession) {
            names.push(name);
        }
    });
    const auto logic = controller();
    runLoadingPass(logic ? logic->packageName : std::string(), names);
}

void KDPluginManager::loadPluginsOfKind(int kind) {
    auto* proxy = proxyFor("loadPlugin");
    if (proxy == nullptr) {
        return;
    }
    pluginConfigs.forEach([proxy, kind](const qor::Value& name, const qor::Value& entry) {
        if (kindOf(entry) == kind) {
            proxy->loadPlugin(name.asText(), kind);
        }
    });
}

// ---- Texts, pictures and the online configuration

std::string KDPluginManager::replaceText(std::string_view text) const {
    std::string result(text);
    distributions.list("textstr").forEach([&result](const qor::Value& from, const qor::Value& to) {
        const std::string& pattern = from.asText();
        if (pattern.empty()) {
            return;
        }
        const std::string replacement = to.toText();
        for (size_t at = result.find(pattern); at != std::string::npos;
             at = result.find(pattern, at + replacement.size())) {
            result.replace(at, pattern.size(), replacement);
        }
    });
    return result;
}

std::optional<std::string> KDPluginManager::getLogoFile(std::string_view key) const {
    const auto name = distributions.text(key);
    if (!name || name->empty()) {
        return std::nullopt;
    }
    return platform::Files::shared().fullPathFor(*name);
}

bool KDPluginManager::replacelogo(std::string_view key,
                                  const std::shared_ptr<platform::Sprite>& sprite) {
    const auto file = getLogoFile(key);
    return file && setFrameTexture(sprite, *file);
}

void KDPluginManager::refreshConfig() {
    if (!distributions.isTrue("onlineConfig")) {
        return;
    }
    m_bLastOnlineConfig = false;
    const qor::Value& endpoints = app::URL;
    const qor::Value endpoint = endpoints["GETFUNCTIONSTATUS"];
    if (!endpoint.isText()) {
        echoError("refreshConfig: the endpoint table has no GETFUNCTIONSTATUS");
        return;
    }
    const auto logic = controller();
    const std::string packageName = logic ? logic->packageName : std::string();
    platform::HttpRequest request;
    request.url = supplant(endpoint.asText(), {"pName"},
                           qor::Value::record({{"pName", packageName + ".config"}}));
    request.timeout = kOnlineConfigTimeout;
    const std::weak_ptr<KDPluginManager> weak = weak_from_this();
    request.owner = std::weak_ptr<const void>(weak);
    request.onComplete = [weak](const platform::HttpResult& result) {
        const auto self = weak.lock();
        if (self) {
            self->takeOnlineConfig(result);
        }
    };
    platform::Http::shared().send(std::move(request));
}

void KDPluginManager::takeOnlineConfig(const platform::HttpResult& result) {
    if (result.outcome != platform::HttpOutcome::Completed || result.status != 200) {
        echoError("refreshConfig: %s, status %d %s", platform::outcomeName(result.outcome),
                  result.status, result.message);
        return;
    }
    const auto read = qor::fromJson(result.body);
    if (!read.ok) {
        echoError("refreshConfig: the online configuration is not JSON");
        return;
    }
    m_strOnlineConfig = read.value;
    m_bLastOnlineConfig = true;
}

qor::Value KDPluginManager::getConfigParams(const qor::Value&, std::string_view key,
                                            const qor::Value& fallback) const {
    const qor::Value value = m_strOnlineConfig[key];
    if (!distributions.isTrue("onlineConfig") || value.isNil()) {
        return fallback;
    }
    return readsAsOne(value);
}

std::string KDPluginManager::getConfigStringParams(const qor::Value& value, std::string_view key,
                                                   std::string_view fallback) {
    auto* proxy =
        distributions.isTrue("onlineConfig") ? proxyFor("getConfigStringParams") : nullptr;
    return proxy != nullptr ? proxy->getConfigStringParams(value, key, fallback)
                            : std::string(fallback);
}

// ---- Sessions

void KDPluginManager::prepareSession(const std::string& name) {
    if (m_bPlatformLogined) {
        sessionLogout();
    }
    const auto logic = controller();
    if (logic) {
        logic->prepareRelogin();
    }
    sessionType = name;
    if (logic) {
        logic->onLogining = false;
    }
}

void KDPluginManager::sessionLogin(const std::string& name) {
    echoInfo("sessionLogin %s", name);
    prepareSession(name);
    const std::weak_ptr<KDPluginManager> weak = weak_from_this();
    platform::Scheduler::shared().scheduleOnce(
        [weak, name](double) {
            const auto self = weak.lock();
            auto* proxy = self ? self->proxyFor("login") : nullptr;
            if (proxy == nullptr) {
                return;
            }
            if (self->distributions.isSet("logoutwhenlogin")) {
                proxy->logout_login(name);
            } else {
                proxy->login(name);
            }
        },
        kLoginDelay);
    if (const auto logic = controller()) {
        logic->addLogEvent(2, logEventId("loginType"), name);
    }
}

void KDPluginManager::sessionLogout() {
    m_bPlatformLogined = false;
    if (auto* proxy = proxyFor("logout")) {
        proxy->logout();
    }
}

void KDPluginManager::userItemsLogin(const qor::Value& items) {
    auto* proxy = proxyFor("userItemsLogin");
    if (proxy == nullptr || !proxy->offersUserItemsLogin()) {
        echoInfo("userItemsLogin is not offered by the host");
        return;
    }
    const std::string name = items["sessionType"].toText();
    echoInfo("userItemsLogin %s", name);
    prepareSession(name);
    proxy->userItemsLogin(platform::PluginProxy::toDictionary(items));
}

// ---- Payments

bool KDPluginManager::paymentBlocked() {
    if (!distributions.isSet("banedpay")) {
        return false;
    }
    if (const auto logic = controller()) {
        logic->unblockUI();
    }
    qorMessageBox("支付尚未开放", "支付说明");
    return true;
}

// No native payment will answer: the wait mask of a purchase (on iOS it never gives up) comes
// down.
void KDPluginManager::releasePayMask() {
    if (const auto logic = controller()) {
        logic->unblockUI();
    }
}

bool KDPluginManager::payOfflineGame(const qor::Value& chest) {
    if (!chest["isdanji"].isSet()) {
        return false;
    }
    const auto logic = controller();
    const auto lobby = logic ? logic->lobbyLogic : nullptr;
    if (distributions.isTrue("openSingleGame") && lobby && lobby->consoleGameLogic) {
        lobby->consoleGameLogic->onPayResult(chest);
    } else {
        releasePayMask();
        qorMessageBox("单机支付失败", "提示");
    }
    return true;
}

std::string KDPluginManager::fittingPayPlugin(const qor::Value& chest) const {
    const auto logic = controller();
    const qor::Value channels = logic ? logic->getPayMidList() : qor::Value();
    const auto sells = [&chest](const qor::Value& channel) {
        return chest.has(qor::Value("mid_" + channel["mid"].toText()));
    };
    for (std::int64_t i = 1; i <= channels.length(); ++i) {
        const qor::Value channel = channels[i];
        if (channel["imgPrev"].toText() == IAPType && sells(channel)) {
            return IAPType;
        }
    }
    if (distributions.isTrue("ios_review")) {
        return {};
    }
    for (std::int64_t i = 1; i <= channels.length(); ++i) {
        const qor::Value channel = channels[i];
        const std::string plugin = channel["imgPrev"].toText();
        if (channel["payTyp"].toText() == "Normal" && !plugin.empty() && sells(channel)) {
            return plugin;
        }
    }
    return {};
}

bool KDPluginManager::rebuildQuickPay(const qor::Value& chest) {
    const qor::Value content = chest["valueContent"];
    const auto logic = controller();
    const auto lobby = logic ? logic->lobbyLogic : nullptr;
    if (!content.isTable() || !lobby) {
        return false;
    }
    qor::Value box;
    for (const std::string_view index : {"0", "1", "51", "52", "53"}) {
        const qor::Value count = content[index];
        if (count.isNil()) {
            continue;
        }
        box = index == "0"
                  ? lobby->getItemForQuickpay(count, true)
                  : lobby->getPayInfoForProp(qor::Value(index).toNumber().asInteger(), true);
        break;
    }
    if (!box.isTable()) {
        return false;
    }
    qor::Value order = qor::Value::record({{"boxId", box["boxid"]},
                                           {"goodsLogo", box["icon"]},
                                           {"goodsName", box["boxname"]},
                                           {"desc", box["desc"]},
                                           {"serialno", box["serino"]},
                                           {"saleMoney", box["price"]},
                                           {"isSmsQuickPay", 3}});
    const qor::Value channels = box["pmList"];
    channels.forEach([&order](const qor::Value&, const qor::Value& channel) {
        order["mid_" + channel["mid"].toText()] = channel["serialno"];
    });
    order["havePhone"] = box["havePhone"];
    lobby->chest = order;
    pay(order);
    return true;
}

platform::PluginProxy::Order KDPluginManager::orderFor(const qor::Value& record) const {
    const qor::Value given = record.isTable() ? record : qor::Value::table();
    if (isDesktop()) {
        return given;
    }
    return platform::PluginProxy::toDictionary(given);
}

void KDPluginManager::pay(const qor::Value& chest) {
    if (paymentBlocked()) {
        return;
    }
    if (IAPType.empty()) {
        paySMS(chest);
        return;
    }
    if (payOfflineGame(chest)) {
        return;
    }
    const std::string plugin = fittingPayPlugin(chest);
    if (plugin.empty()) {
        if (!rebuildQuickPay(chest)) {
            echoInfo("pay: no pay plugin fits the order; nothing is paid");
            releasePayMask();
        }
        return;
    }
    auto* proxy = proxyFor("pay");
    if (proxy == nullptr) {
        releasePayMask();
        return;
    }
    echoInfo("pay through %s", plugin);
    proxy->loadPlugin(plugin, app::kPluginIAP);
    const auto logic = controller();
    if (logic) {
        logic->addLogEvent(2, logEventId("payType"), plugin);
    }
    const auto order = orderFor(chest);
    if (logic) {
        logic->resetOrderCheckSchedule();
    }
    proxy->pay(order);
}

void KDPluginManager::paySMS(const qor::Value& chest) {
    if (paymentBlocked()) {
        return;
    }
    if (s_pPurchaseSms.empty() && pluginProxy &&
        pluginProxy->loadPlugin(IAPSmsType, app::kPluginIAPSms)) {
        s_pPurchaseSms = IAPSmsType;
    }
    if (payOfflineGame(chest)) {
        return;
    }
    auto* proxy = proxyFor("paySMS");
    if (proxy == nullptr) {
        releasePayMask();
        return;
    }
    echoInfo("paySMS through %s", s_pPurchaseSms);
    const auto order = orderFor(chest);
    if (const auto logic = controller()) {
        logic->resetOrderCheckSchedule();
    }
    proxy->paySMS(order);
}

// ---- Sharing, pages and native services

void KDPluginManager::initHeadFace() {
    if (auto* proxy = proxyFor("initHeadFace")) {
        proxy->initHeadFace();
    }
}

void KDPluginManager::shareWithItems(const qor::Value& items) {
    loadPluginsOfKind(app::kPluginSocial);
    if (auto* proxy = proxyFor("shareWithItems")) {
        proxy->shareWithItems(platform::PluginProxy::toDictionary(items));
    }
}

void KDPluginManager::share(const qor::Value& first, const qor::Value& second,
                            const qor::Value& third) {
    if (auto* proxy = proxyFor("share")) {
        proxy->share(first, second, third);
    }
}

void KDPluginManager::jumpToExtend(int pageKind, const qor::Value& parameters) {
    loadPluginsOfKind(app::kPluginExend);
    if (const auto logic = controller()) {
        logic->resetOrderCheckSchedule();
    }
    if (auto* proxy = proxyFor("jumpToExtend")) {
        proxy->jumpToExtend(pageKind, orderFor(parameters));
    }
}

void KDPluginManager::copyToClipboard(std::string_view text) {
    if (auto* proxy = proxyFor("copyToClipboard")) {
        proxy->copyToClipboard(text);
    }
}

qor::Value KDPluginManager::callPhone(std::string_view number) {
    auto* proxy = proxyFor("callPhone");
    return proxy != nullptr ? proxy->callPhone(number) : qor::Value();
}

void KDPluginManager::StartPushSDK() {
    if (auto* proxy = proxyFor("StartPushSDK")) {
        proxy->StartPushSDK();
    }
}

void KDPluginManager::createToolbar() {
    if (!distributions.isSet("toolbar")) {
        return;
    }
    if (auto* proxy = proxyFor("createToolbar")) {
        proxy->createToolbar();
    }
}

void KDPluginManager::confirmExit() {
    if (auto* proxy = proxyFor("onExit")) {
        proxy->onExit();
    }
}

void KDPluginManager::enterSocial() {
    if (auto* proxy = proxyFor("enterSocial")) {
        proxy->enterSocial();
    }
}

// ---- Device and app queries

qor::Value KDPluginManager::getSimType() {
    auto* proxy = proxyFor("getSimType");
    return proxy != nullptr ? proxy->getSimType() : qor::Value();
}

bool KDPluginManager::getSimStatue() {
    auto* proxy = proxyFor("getSimStatue");
    return proxy != nullptr && proxy->getSimStatue();
}

std::string KDPluginManager::getDeviceType() {
    auto* proxy = proxyFor("getDeviceType");
    return proxy != nullptr ? proxy->getDeviceType() : std::string();
}

std::string KDPluginManager::getDeviceIMEI() {
    auto* proxy = proxyFor("getDeviceIMEI");
    return proxy != nullptr ? proxy->getDeviceIMEI() : std::string();
}

std::string KDPluginManager::getDeviceIMSI() {
    auto* proxy = proxyFor("getDeviceIMSI");
    return proxy != nullptr ? proxy->getDeviceIMSI() : std::string();
}

std::string KDPluginManager::getMacAddress() {
    auto* proxy = proxyFor("getMacAddress");
    return proxy != nullptr ? proxy->getMacAddress() : std::string();
}

qor::Value KDPluginManager::getVersionInfo() {
    auto* proxy = proxyFor("getVersionInfo");
    if (proxy == nullptr) {
        return qor::Value::table();
    }
    return qor::Value::record({{"version_name", proxy->getVersionName()},
                               {"version_code", proxy->getVersionCode().toNumber()}});
}

// ---- Analytics

void KDPluginManager::logEventC(int kind, std::string_view eventId, std::string_view text) {
    if (frameworkVersion < kAnalyticsVersion) {
        echoInfo("Don't support this function now");
        return;
    }
    if (!pluginProxy) {
        echoError("pluginProxy is nil now, please use manual method to log");
        return;
    }
    pluginProxy->logEvent(kind, eventId, text);
}

void KDPluginManager::logEvent(std::string_view eventId) {
    logEventC(0, eventId, "");
}

void KDPluginManager::logEventKV(std::string_view eventId, const qor::Value& table) {
    logEventC(1, eventId, jsonText(table));
}

void KDPluginManager::logEventDuration(std::string_view eventId, double milliseconds) {
    logEventC(2, eventId, qor::Value(milliseconds).toText());
}

void KDPluginManager::logEventLabelDuration(std::string_view eventId, std::string_view label,
                                            double milliseconds) {
    logEventC(3, eventId,
              jsonText(qor::Value::record({{"duration", milliseconds}, {"label", label}})));
}

void KDPluginManager::logEventBegin(std::string_view eventId) {
    logEventC(4, eventId, "");
}

void KDPluginManager::logEventEnd(std::string_view eventId) {
    logEventC(5, eventId, "");
}

void KDPluginManager::logEventLabelBegin(std::string_view eventId, std::string_view label) {
    logEventC(6, eventId, label);
}

void KDPluginManager::logEventLabelEnd(std::string_view eventId, std::string_view label) {
    logEventC(7, eventId, label);
}

void KDPluginManager::logEventMyBegin(std::string_view eventId) {
    logEventLabelMyBegin(eventId, "main");
}

void KDPluginManager::logEventLabelDurationMyBegin(std::string_view eventId) {
    logEventLabelMyBegin(eventId, "main");
}

void KDPluginManager::logEventLabelMyBegin(std::string_view eventId, std::string_view label) {
    auto* proxy = proxyFor("getMilliseconds");
    if (proxy == nullptr) {
        return;
    }
    if (!allTimers[eventId].isTable()) {
        allTimers[eventId] = qor::Value::table();
    }
    allTimers[eventId][label] = proxy->getMilliseconds();
}

void KDPluginManager::sendElapsed(std::string_view eventId, const qor::Value& start) {
    auto* proxy = proxyFor("getMilliseconds");
    if (proxy == nullptr) {
        return;
    }
    const double elapsed = static_cast<double>(proxy->getMilliseconds()) - start.asNumber();
    logEventC(1, eventId, jsonText(elapsedRecord(elapsed)));
}

void KDPluginManager::logEventMyEnd(std::string_view eventId) {
    const qor::Value start = allTimers[eventId]["main"];
    if (!start.isNil()) {
        sendElapsed(eventId, start);
    }
}

void KDPluginManager::logEventLabelDurationMyEnd(std::string_view eventId, std::string_view label) {
    const qor::Value start = allTimers[eventId]["main"];
    auto* proxy = start.isNil() ? nullptr : proxyFor("getMilliseconds");
    if (proxy == nullptr) {
        return;
    }
    logEventLabelDuration(eventId, label,
                          static_cast<double>(proxy->getMilliseconds()) - start.asNumber());
}

void KDPluginManager::logEventLabelMyEnd(std::string_view eventId, std::string_view label) {
    const qor::Value start = allTimers[eventId][label];
    if (!start.isNil()) {
        sendElapsed(std::string(eventId) + "_" + std::string(label), start);
    }
}

void KDPluginManager::logEventDurationTable(const qor::Value& table) {
    table.forEach([this](const qor::Value& group, const qor::Value& entries) {
        entries.forEach([this, &group](const qor::Value& key, const qor::Value& value) {
            logEventC(1, group.toText() + "_" + key.toText(),
                      jsonText(qor::Value::record({{"__ct__", value}})));
        });
    });
}

}  // namespace qorFW
