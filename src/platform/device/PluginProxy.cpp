#include "platform/device/PluginProxy.h"

namespace platform {
namespace {

std::shared_ptr<PluginProxy>& installed() {
    static std::shared_ptr<PluginProxy> proxy;
    return proxy;
}

}  // namespace

std::shared_ptr<PluginProxy> PluginProxy::getInstance() {
    return installed();
}

void PluginProxy::install(std::shared_ptr<PluginProxy> proxy) {
    installed() = std::move(proxy);
}

PluginProxy::Dictionary PluginProxy::toDictionary(const qor::Value& record) {
    Dictionary dictionary;
    record.forEach([&](const qor::Value& key, const qor::Value& value) {
        if (!value.isTable()) {
            dictionary[key.toText()] = value.toText();
        }
    });
    return dictionary;
}

}  // namespace platform
