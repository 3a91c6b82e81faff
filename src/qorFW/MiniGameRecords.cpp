#include "qorFW/MiniGameRecords.h"

#include <array>

#include "platform/storage/Preferences.h"
#include "qorFW/RecordText.h"

namespace qorFW {
namespace {

constexpr std::array<std::string_view, 4> kUsualPackages = {"script", "images", "sounds",
                                                            "interfaces"};

std::string key(std::string_view name, std::int64_t gameId) {
    return std::string(name) + std::to_string(gameId);
}

std::string text(const std::string& key) {
    return platform::Preferences::shared().getText(key);
}

void put(const std::string& key, std::string_view value) {
    platform::Preferences::shared().setText(key, value);
}

void store(const std::string& key, std::string_view value) {
    put(key, value);
    platform::Preferences::shared().flush();
}

std::string packageKey(std::int64_t gameId, std::string_view package) {
    return key("miniGamePkgVer_", gameId) + "_" + std::string(package);
}

}  // namespace

std::string MiniGameRecords::version(std::int64_t gameId) {
    return text(key("miniGameVersion_", gameId));
}

void MiniGameRecords::setVersion(std::int64_t gameId, std::string_view version) {
    store(key("miniGameVersion_", gameId), version);
}

std::string MiniGameRecords::code(std::int64_t gameId) {
    return text(key("miniGameCode_", gameId));
}

void MiniGameRecords::setCode(std::int64_t gameId, std::string_view code) {
    store(key("miniGameCode_", gameId), code);
}

std::string MiniGameRecords::resDir(std::int64_t gameId) {
    return text(key("miniGameRes_", gameId));
}

void MiniGameRecords::setResDir(std::int64_t gameId, std::string_view resDir) {
    store(key("miniGameRes_", gameId), resDir);
}

std::string MiniGameRecords::packageToken(std::int64_t gameId, std::string_view package) {
    return text(packageKey(gameId, package));
}

void MiniGameRecords::setPackageToken(std::int64_t gameId, std::string_view package,
                                      std::string_view token) {
    store(packageKey(gameId, package), token);
}

void MiniGameRecords::recordPreInstalled(const qor::Value& modules, const Choice& chosen) {
    for (const auto& [field, module] : modules.entries()) {
        std::int64_t gameId = 0;
        if (!gameIdOf(field, gameId) || (chosen && !chosen(gameId, module))) {
            continue;
        }
        put(key("miniGameVersion_", gameId), fieldText(module["version"]));
        put(key("miniGameCode_", gameId), fieldText(module["code"]));
        put(key("miniGameRes_", gameId), fieldText(module["resDir"]));
    }
    platform::Preferences::shared().flush();
}

void MiniGameRecords::reset(std::int64_t gameId) {
    put(key("miniGameVersion_", gameId), "");
    put(key("miniGameCode_", gameId), "");
    put(key("miniGameRes_", gameId), "");
    for (const std::string_view package : kUsualPackages) {
        put(packageKey(gameId, package), "");
    }
    platform::Preferences::shared().flush();
}

bool MiniGameRecords::gameIdOf(const qor::Value& field, std::int64_t& gameId) {
    const qor::Value number = field.toNumber();
    if (!number.isInteger()) {
        return false;
    }
    gameId = number.asInteger();
    return true;
}

}  // namespace qorFW
