/*
 * Calls made on the proxy become Call entries appended to calls_, and the queries then answer from
 * public fields that a test can change beforehand. Plain arguments are turned into texts by
 * record(), while structured ones end up in the entry's record through recordOrder(),
 * recordDictionary() or, for setPluginConfig(), directly. Queries leave entries too, so they show
 * up in callNames() between the commands unless the test calls clear() first. Installed puts such
 * a proxy in the place that platform::PluginProxy::getInstance() reads from, so code under test
 * reaches it without being handed it.
 */
#include "support/RecordingPluginProxy.h"

namespace testing_support {
namespace {

// Copies the texts into a table value, so that a Call can hold either form of argument in the same
// field. An empty dictionary gives an empty table, not nil, and so still differs from a call that
// had no record.
qor::Value dictionaryRecord(const platform::PluginProxy::Dictionary& dictionary) {
    qor::Value record = qor::Value::table();
    for (const auto& [key, text] : dictionary) {
        record[key] = text;
    }
    return record;
}

}  // namespace

// The old instance has to be read before install() replaces it, and the member initializers
// guarantee that. Reading it afterwards would make the destructor put the recording proxy back
// instead of the host's own.
RecordingPluginProxy::Installed::Installed()
    : proxy_(std::make_shared<RecordingPluginProxy>()),
      previous_(platform::PluginProxy::getInstance()) {
    platform::PluginProxy::install(proxy_);
}

// Nested Installed objects must go in reverse order of creation. With A made before B, B remembers
// A's proxy; destroying A first and B second would leave A's proxy installed.
RecordingPluginProxy::Installed::~Installed() {
    platform::PluginProxy::install(previous_);
}

// Matches the whole name exactly and returns copies in call order, empty when there were none.
// Unlike the reference from calls(), the result does not change with later calls or clear().
std::vector<RecordingPluginProxy::Call> RecordingPluginProxy::callsOf(std::string_view name) const {
    std::vector<Call> found;
    for (const auto& call : calls_) {
        if (call.name == name) {
            found.push_back(call);
        }
    }
    return found;
}

std::string RecordingPluginProxy::callNames() const {
    std::string names;
    for (const auto& call : calls_) {
        // The space goes in front of a name once there is text before it, so "login" followed by
        // "logout" gives "login logout" with no space at either end.
        names += names.empty() ? call.name : " " + call.name;
    }
    return names;
}

// For calls with plain arguments only: the record stays nil and the dictionary flag false.
void RecordingPluginProxy::record(std::string name, std::vector<std::string> arguments) {
    calls_.push_back(Call{std::move(name), std::move(arguments), qor::Value(), false});
}

// Fills in the flag from the alternative that the order holds. The else branch relies on a
// qor::Value being the only other alternative; with any further one, std::get would throw
// std::bad_variant_access.
void RecordingPluginProxy::recordOrder(std::string name, std::vector<std::string> arguments,
                                       const Order& order) {
    if (const auto* dictionary = std::get_if<Dictionary>(&order)) {
        calls_.push_back(
            Call{std::move(name), std::move(arguments), dictionaryRecord(*dictionary), true});
    } else {
        calls_.push_back(
            Call{std::move(name), std::move(arguments), std::get<qor::Value>(order), false});
    }
}

void RecordingPluginProxy::recordDictionary(std::string name, const Dictionary& dictionary) {
    calls_.push_back(Call{std::move(name), {}, dictionaryRecord(dictionary), true});
}

std::int64_t RecordingPluginProxy::getFrameworkVersion() {
    record("getFrameworkVersion");
    return frameworkVersion;
}

void RecordingPluginProxy::switchPluginXRunEnv(int environment) {
    record("switchPluginXRunEnv", {std::to_string(environment)});
}

// Appends its entry itself because record() takes only texts, and the list is to be kept as a
// value.
void RecordingPluginProxy::setPluginConfig(const qor::Value& pluginList) {
    calls_.push_back(Call{"setPluginConfig", {}, pluginList, false});
}

void RecordingPluginProxy::setPackageName(std::string_view packageName) {
    record("setPackageName", {std::string(packageName)});
}

// The attempt is recorded even when loadSucceeds is false. A call with "abc" and 2 leaves the
// arguments {"abc", "2"}.
bool RecordingPluginProxy::loadPlugin(std::string_view name, int kind) {
    record("loadPlugin", {std::string(name), std::to_string(kind)});
    return loadSucceeds;
}

void RecordingPluginProxy::login(std::string_view sessionType) {
    record("login", {std::string(sessionType)});
}

// Leaves one entry under its own name, so callsOf("login") and callsOf("logout") do not find it.
void RecordingPluginProxy::logout_login(std::string_view sessionType) {
    record("logout_login", {std::string(sessionType)});
}

void RecordingPluginProxy::logout() {
    record("logout");
}

void RecordingPluginProxy::userItemsLogin(const Dictionary& items) {
    recordDictionary("userItemsLogin", items);
}

void RecordingPluginProxy::pay(const Order& order) {
    recordOrder("pay", {}, order);
}

void RecordingPluginProxy::paySMS(const Order& order) {
    recordOrder("paySMS", {}, order);
}

void RecordingPluginProxy::shareWithItems(const Dictionary& items) {
    recordDictionary("shareWithItems", items);
}

// Only the texts from toText() are kept, so a test cannot check the value types of these three
// arguments.
void RecordingPluginProxy::share(const qor::Value& first, const qor::Value& second,
                                 const qor::Value& third) {
    record("share", {first.toText(), second.toText(), third.toText()});
}

void RecordingPluginProxy::initHeadFace() {
    record("initHeadFace");
}

void RecordingPluginProxy::logEvent(int kind, std::string_view eventId, std::string_view text) {
    record("logEvent", {std::to_string(kind), std::string(eventId), std::string(text)});
}

// Fills both parts of the entry: the page kind becomes arguments[0] and the parameters become the
// record.
void RecordingPluginProxy::jumpToExtend(int pageKind, const Order& parameters) {
    recordOrder("jumpToExtend", {std::to_string(pageKind)}, parameters);
}

std::string RecordingPluginProxy::getVersionName() {
    record("getVersionName");
    return versionName;
}

qor::Value RecordingPluginProxy::getVersionCode() {
    record("getVersionCode");
    return versionCode;
}

std::int64_t RecordingPluginProxy::getMilliseconds() {
    record("getMilliseconds");
    return milliseconds;
}

qor::Value RecordingPluginProxy::getSimType() {
    record("getSimType");
    return simType;
}

bool RecordingPluginProxy::getSimStatue() {
    record("getSimStatue");
    return simPresent;
}

std::string RecordingPluginProxy::getDeviceType() {
    record("getDeviceType");
    return deviceType;
}

std::string RecordingPluginProxy::getDeviceIMEI() {
    record("getDeviceIMEI");
    return imei;
}

std::string RecordingPluginProxy::getDeviceIMSI() {
    record("getDeviceIMSI");
    return imsi;
}

std::string RecordingPluginProxy::getMacAddress() {
    record("getMacAddress");
    return macAddress;
}

// The answer is configString whatever the key; the fallback is recorded but never returned.
std::string RecordingPluginProxy::getConfigStringParams(const qor::Value& value,
                                                        std::string_view key,
                                                        std::string_view fallback) {
    record("getConfigStringParams", {value.toText(), std::string(key), std::string(fallback)});
    return configString;
}

// The answer is built from the name alone, so "abc" gives "sdk-abc" for any kind.
// getPluginVersion() uses another prefix, which lets a test tell the two answers apart.
std::string RecordingPluginProxy::getSDKVersion(std::string_view pluginName, int kind) {
    record("getSDKVersion", {std::string(pluginName), std::to_string(kind)});
    return "sdk-" + std::string(pluginName);
}

std::string RecordingPluginProxy::getPluginVersion(std::string_view pluginName, int kind) {
    record("getPluginVersion", {std::string(pluginName), std::to_string(kind)});
    return "plugin-" + std::string(pluginName);
}

void RecordingPluginProxy::StartPushSDK() {
    record("StartPushSDK");
}

void RecordingPluginProxy::createToolbar() {
    record("createToolbar");
}

void RecordingPluginProxy::onExit() {
    record("onExit");
}

void RecordingPluginProxy::enterSocial() {
    record("enterSocial");
}

void RecordingPluginProxy::copyToClipboard(std::string_view text) {
    record("copyToClipboard", {std::string(text)});
}

// The answer is fixed to true; there is no field to change it.
qor::Value RecordingPluginProxy::callPhone(std::string_view number) {
    record("callPhone", {std::string(number)});
    return true;
}

void RecordingPluginProxy::openApp(std::string_view address) {
    record("openApp", {std::string(address)});
}

}  // namespace testing_support
