#include "support/LocalSettings.h"

#include <fstream>
#include <string_view>

#include "buildGlobals/config.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"

namespace testing_support {
namespace {

using qor::Value;

constexpr std::string_view kBuildWebServices = "http://127.0.0.1:9090/";

Value movedOnto(const Value& node, const std::string& base) {
    if (node.isText()) {
        const std::string& text = node.asText();
        return text.rfind(kBuildWebServices, 0) == 0
                   ? Value(base + text.substr(kBuildWebServices.size()))
                   : node;
    }
    if (!node.isTable()) {
        return node;
    }
    Value moved = Value::table();
    for (const auto& [key, value] : node.entries()) {
        moved.set(key, movedOnto(value, base));
    }
    return moved;
}

}  // namespace

void writeLocalSettings(const std::string& path, const std::string& webBase,
                        const std::string& lobbyPort) {
    const Value settings = movedOnto(app::configSettingDefaults(), webBase);
    for (const auto& [environment, server] : settings["lobbyServers"].entries()) {
        Value moved = server;
        moved["socketPort"] = lobbyPort;
    }
    std::ofstream(path) << qor::toJson(settings).text;
}

}  // namespace testing_support
