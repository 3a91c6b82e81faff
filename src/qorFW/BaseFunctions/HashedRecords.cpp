#include "qorFW/BaseFunctions/HashedRecords.h"

#include "buildGlobals/config.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace qorFW {
namespace {

constexpr std::int64_t kNoRecord = -1;

void store(std::string_view name, std::string_view bytes) {
    platform::Preferences& preferences = platform::Preferences::shared();
    preferences.setText(localDataKey(name), platform::crypto::base64Encode(bytes));
    preferences.flush();
}

std::string stored(std::string_view name) {
    return platform::Preferences::shared().getText(localDataKey(name), "");
}

}  // namespace

std::string localDataKey(std::string_view name) {
    const std::string salt = platform::crypto::md5Hex(app::PUBLIC_KEY());
    const std::string digest =
        platform::crypto::md5Hex(std::string(name) + salt + std::to_string(app::PLUGIN_ENV));
    return digest.substr(0, 10);
}

void setLocalData(std::string_view name, const qor::Value& value) {
    const qor::JsonWrite json = qor::toJson(value, qor::JsonMode::OwnFile);
    if (!json.ok) {
        echoError("setLocalData: the record %s cannot be written as JSON; nothing stored",
                  localDataKey(name));
        return;
    }
    store(name, json.text);
}

qor::Value getLocalData(std::string_view name) {
    const std::string text = stored(name);
    if (text.empty()) {
        return qor::Value(kNoRecord);
    }
    const auto bytes = platform::crypto::base64Decode(text);
    if (!bytes) {
        return {};
    }
    const qor::JsonRead json = qor::fromJson(*bytes, qor::JsonMode::OwnFile);
    return json.ok ? json.value : qor::Value();
}

void setSingleLocalData(std::string_view name, std::string_view text) {
    store(name, text);
}

qor::Value getSingleLocalData(std::string_view name) {
    const std::string text = stored(name);
    // The stored text can be a phone number: the line names the key, not the text.
    printx("itemStr", localDataKey(name));
    if (text.empty()) {
        return qor::Value(kNoRecord);
    }
    const auto bytes = platform::crypto::base64Decode(text);
    return bytes ? qor::Value(*bytes) : qor::Value();
}

}  // namespace qorFW
