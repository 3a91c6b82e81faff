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

void store(const std::string& key, std::string_view value) {
    platform::Preferences& preferences = platform::Preferences::shared();
    preferences.setText(key, value);
    preferences.flush();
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
    return text(key("miniGamePkgVer_", gameId) + "_" + std::string(package));
}

void MiniGameRecords::setPackageToken(std::int64_t gameId, std::string_view package,
                                      std::string_view token) {
    store(key("miniGamePkgVer_", gameId) + "_" + std::string(package), token);
}

void MiniGameRecords::recordPreInstalled(std::int64_t gameId, const qor::Value& module) {
    setVersion(gameId, fieldText(module["version"]));
    setCode(gameId, fieldText(module["code"]));
    setResDir(gameId, fieldText(module["resDir"]));
}

void MiniGameRecords::reset(std::int64_t gameId) {
    setVersion(gameId, "");
    setCode(gameId, "");
    setResDir(gameId, "");
    for (const std::string_view package : kUsualPackages) {
        setPackageToken(gameId, package, "");
    }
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
